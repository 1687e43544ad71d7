// The lanes start from the chaining state inside the library's SHA-256 context, a struct the
// library may lay out anew in an update: the state read must be the standard one.
#include <gtest/gtest.h>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include <array>
#include <cstdint>

#include "platform/tables/sha256_lanes.h"

namespace tables_test {
namespace {

using State = std::array<uint32_t, 8>;

// A fresh context holds the standard initial state; after one whole block (bytes 0..63) the state
// of one compression of that block, worked out apart from the library. A context that has taken
// more than whole blocks keeps the rest aside: its chaining state stays that of the whole blocks.
TEST(Sha256LanesTest, TheChainingStateReadFromTheLibrarysContextIsTheStandardOne) {
    const State initial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const State afterBlock = {0xfc99a2df, 0x88f42a7a, 0x7bb9d180, 0x33cdc6a2,
                              0x0256755f, 0x9d5b9a50, 0x44a9cc31, 0x5abe84a7};
    std::array<unsigned char, 70> bytes;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i);

    SHA256_CTX context;
    ASSERT_EQ(SHA256_Init(&context), 1);
    EXPECT_EQ(tables::ChainingState(context), initial);
    ASSERT_EQ(SHA256_Update(&context, bytes.data(), SHA256_CBLOCK), 1);
    EXPECT_EQ(tables::ChainingState(context), afterBlock);
    ASSERT_EQ(SHA256_Update(&context, bytes.data() + SHA256_CBLOCK, bytes.size() - SHA256_CBLOCK), 1);
    EXPECT_EQ(tables::ChainingState(context), afterBlock);
}

}  // namespace
}  // namespace tables_test
