#pragma once
// The PBKDF2-HMAC-SHA256 iterations of several passwords run side by side on the CPU's SHA-256
// instructions. One chain of compressions waits on each round's result; the instructions of
// independent chains fill those waits: two passwords take little longer than one, four about
// twice as long.
// The lanes run on x86's SHA-256 instructions (sha256_lanes_x86.cpp). Other processors, and x86
// builds configured with STATION_SHA_LANES=OFF, have none (sha256_lanes_portable.cpp): there
// HasShaInstructions() is false and the keys are derived one after another through the library.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct SHA256state_st;  // the library's SHA256_CTX

namespace tables {

// Whether this build has the lanes and this CPU the SHA-256 and SSE4.1 instructions they run on.
bool HasShaInstructions();

constexpr size_t kMaxShaLanes = 4;

// One password's derivation as 32-bit words (A..H, the digest's big-endian words): the HMAC's
// inner and outer states after the padded key's block, the last U and the XOR of the U's so far.
struct HmacLane {
    std::array<uint32_t, 8> inner;
    std::array<uint32_t, 8> outer;
    std::array<uint32_t, 8> u;
    std::array<uint32_t, 8> sum;
};

// The chaining state A..H of a library SHA-256 context that has taken whole blocks: a lane's
// inner or outer state. Reads the context's internals. Only where HasShaInstructions().
std::array<uint32_t, 8> ChainingState(const SHA256state_st &context);

// Runs `rounds` more iterations U = HMAC(U), sum ^= U on up to kMaxShaLanes lanes at once.
// Only where HasShaInstructions().
void IterateHmacLanes(std::span<HmacLane> lanes, int rounds);

}  // namespace tables
