// The primitives against the published worked example of DES (key 133457799BBCDFF1, message
// 0123456789ABCDEF): the intermediate values of the key schedule, the first round and the end;
// then whole single-DES operations against OpenSSL on random blocks and keys.
#include "qrpayload/des_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "des_oracle.h"

namespace {

// Binary digits, spaces ignored, as a number (at most 64 digits).
std::uint64_t Bits(std::string_view digits) {
    std::uint64_t value = 0;
    for (char c : digits)
        if (c != ' ') value = value << 1 | (c == '1');
    return value;
}

// A 48-bit subkey written as its eight 6-bit groups, in the round function's form.
DesSubkey Subkey(std::string_view digits) {
    const std::uint64_t bits = Bits(digits);
    DesSubkey K;
    for (int group = 0; group < 8; ++group) {
        const auto six = static_cast<std::uint32_t>(bits >> (42 - 6 * group) & 63);
        (group % 2 == 0 ? K.odd : K.even) |= six << (8 * (3 - group / 2) + 2);
    }
    return K;
}

constexpr std::array<std::uint8_t, 8> kKey = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
constexpr std::array<std::uint8_t, 8> kMessage = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

TEST(DesPrimitives, KeyScheduleOfTheWorkedExample) {
    const std::array<DesSubkey, 16> K = DesSubkeys(kKey);
    EXPECT_EQ(K[0], Subkey("000110 110000 001011 101111 111111 000111 000001 110010"));
    EXPECT_EQ(K[1], Subkey("011110 011010 111011 011001 110110 111100 100111 100101"));
    EXPECT_EQ(K[15], Subkey("110010 110011 110110 001011 000011 100001 011111 110101"));
}

TEST(DesPrimitives, FirstRoundOfTheWorkedExample) {
    DesHalves halves = DesInitialPermutation(kMessage);
    EXPECT_EQ(halves.L, Bits("1100 1100 0000 0000 1100 1100 1111 1111"));
    EXPECT_EQ(halves.R, Bits("1111 0000 1010 1010 1111 0000 1010 1010"));

    const DesSubkey K1 = Subkey("000110 110000 001011 101111 111111 000111 000001 110010");
    EXPECT_EQ(DesRoundFunction(halves.R, K1), Bits("0010 0011 0100 1010 1010 1001 1011 1011"));

    const std::uint32_t R0 = halves.R;
    DesRounds(halves, std::span(&K1, 1));
    EXPECT_EQ(halves.L, R0);
    EXPECT_EQ(halves.R, Bits("1110 1111 0100 1010 0110 0101 0100 0100"));
}

TEST(DesPrimitives, EndOfTheWorkedExample) {
    DesHalves halves = DesInitialPermutation(kMessage);
    DesRounds(halves, DesSubkeys(kKey));
    EXPECT_EQ(halves.L, Bits("0100 0011 0100 0010 0011 0010 0011 0100"));
    EXPECT_EQ(halves.R, Bits("0000 1010 0100 1100 1101 1001 1001 0101"));
    // The final permutation takes R16 first.
    EXPECT_EQ(DesFinalPermutation(halves),
              (std::array<std::uint8_t, 8>{0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05}));
}

class DesPrimitivesAtRandom : public SeededBytes {
protected:
    DesPrimitivesAtRandom() : SeededBytes(7) {}
};

TEST_F(DesPrimitivesAtRandom, FinalPermutationInvertsTheInitialOne) {
    for (int trial = 0; trial < 200; ++trial) {
        std::array<std::uint8_t, 8> block;
        Fill(block);
        const DesHalves halves = DesInitialPermutation(block);
        ASSERT_EQ(DesFinalPermutation({halves.R, halves.L}), block);
    }
}

// Every S-box entry and subkey bit is reached by enough random blocks and keys: single DES from
// the primitives, and its inverse with the subkeys reversed, equal OpenSSL's.
TEST_F(DesPrimitivesAtRandom, SingleDesEqualsOpenSsl) {
    for (int trial = 0; trial < 300; ++trial) {
        Key8 key;
        std::array<std::uint8_t, 8> block;
        Fill(key);
        Fill(block);
        std::array<DesSubkey, 16> subkeys = DesSubkeys(key);

        DesHalves halves = DesInitialPermutation(block);
        DesRounds(halves, subkeys);
        ASSERT_EQ(DesFinalPermutation(halves), OpenSslDes(key, block, true));

        std::reverse(subkeys.begin(), subkeys.end());
        halves = DesInitialPermutation(block);
        DesRounds(halves, subkeys);
        ASSERT_EQ(DesFinalPermutation(halves), OpenSslDes(key, block, false));
    }
}

}  // namespace
