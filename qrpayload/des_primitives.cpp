/*
 * Implements DES on pairs of 32-bit words. Compile-time tables merge the S-boxes with P and split
 * PC-1 and PC-2 into byte-sized lookups. DesSubkeys turns an 8-byte key into 16 subkeys through
 * the PC-1 and PC-2 pieces and 28-bit rotations. DesInitialPermutation splits a block into halves,
 * DesRounds applies the round function once per subkey, and DesFinalPermutation swaps the halves
 * back and writes the bytes. IP and IP^-1 are done with a fixed series of masked bit exchanges
 * instead of a per-bit table.
 */
#include "qrpayload/des_primitives.h"

#include <bit>
#include <cstddef>

namespace {

// The tables of FIPS 46-3, with their 1-based bit positions.
constexpr std::array<std::uint8_t, 56> kPC1 = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                               10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                               63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                               14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// Each entry is a 1-based position in the 56 bits of C followed by D; the 48 entries are the
// subkey's bits in order.
constexpr std::array<std::uint8_t, 48> kPC2 = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// Output bit i of P is input bit kP[i-1], both 1-based from the most significant bit.
constexpr std::array<std::uint8_t, 32> kP = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                             2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// The shifts add up to 28, so after the 16 rounds C and D have turned all the way back to where
// PC-1 left them.
constexpr std::array<std::uint8_t, 16> kShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Indexed as box, then row, then column: the row comes from the outer two bits of the six-bit
// input, the column from the middle four.
constexpr std::uint8_t kSBoxes[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
                                             {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
                                             {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
                                             {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
                                            {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
                                             {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
                                             {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
                                             {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
                                            {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
                                             {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
                                             {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
                                             {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
                                            {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
                                             {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
                                             {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
                                             {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
                                            {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
                                             {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
                                             {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
                                             {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
                                            {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
                                             {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
                                             {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
                                             {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
                                            {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
                                             {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
                                             {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
                                             {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
                                            {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
                                             {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
                                             {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
                                             {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Bit `position` (1-based, 1 the most significant) of an n-bit number.
constexpr std::uint32_t Bit(std::uint64_t value, int position, int width) {
    // The shift is width - position, so position 1 of a 7-bit value reads bit 6 and position 7
    // reads bit 0.
    return static_cast<std::uint32_t>(value >> (width - position)) & 1;
}

// S-box g followed by P: for each 6-bit input, the 32-bit word S_g puts through P.
constexpr std::array<std::array<std::uint32_t, 64>, 8> MakeSP() {
    // The table is zero-initialised, as a constexpr function requires, before every entry is
    // written.
    std::array<std::array<std::uint32_t, 64>, 8> sp{};
    for (int g = 0; g < 8; ++g)
        for (std::uint32_t x = 0; x < 64; ++x) {
            // The row takes bit 5 of x as its high bit and bit 0 as its low bit; for x = 33
            // (binary 100001) the row is 3 and the column, bits 4 to 1, is 0.
            const int row = static_cast<int>((x >> 4 & 2) | (x & 1));
            const std::uint32_t nibble = kSBoxes[g][row][x >> 1 & 15];
            // S-box g's four output bits sit in bits 4g+1 to 4g+4 of the 32-bit S output, counted
            // from the most significant, so box 0 is shifted by 28 and box 7 by 0.
            const std::uint32_t s = nibble << (28 - 4 * g);
            std::uint32_t p = 0;
            // P only moves bits. The eight tables can therefore be XORed together after lookup,
            // and the result equals P applied to the whole S output.
            for (int i = 1; i <= 32; ++i) p |= Bit(s, kP[i - 1], 32) << (32 - i);
            sp[g][x] = p;
        }
    return sp;
}
// Built once at compile time, so a call to the round function does no table construction.
constexpr auto kSP = MakeSP();

// PC-1 in eight pieces: for each key byte and each value of its seven key bits (the eighth, its
// parity bit, drops out), the bits of C followed by D (56 bits, C's first the most significant)
// they give.
constexpr std::array<std::array<std::uint64_t, 128>, 8> MakePC1() {
    // Each entry starts at zero, because the loop below only ORs bits in.
    std::array<std::array<std::uint64_t, 128>, 8> pieces{};
    for (int byte = 0; byte < 8; ++byte)
        for (std::uint32_t v = 0; v < 128; ++v)
            for (int i = 0; i < 56; ++i) {
                // PC-1 takes no multiple of 8, so from % 8 stays in 0..6 and Bit always reads one
                // of v's seven bits.
                const int from = kPC1[i] - 1;  // 0..63 over the key, the parity bits never taken
                // v is the key byte shifted right by one, so bit position from % 8 + 1 of v is
                // that key byte's bit at the same 1-based position.
                if (from / 8 == byte && Bit(v, from % 8 + 1, 7) != 0)
                    pieces[byte][v] |= std::uint64_t{1} << (55 - i);
            }
    return pieces;
}
constexpr auto kPC1Pieces = MakePC1();

// PC-2 in eight pieces: for each 7-bit chunk of C followed by D (chunk 0 the first seven bits of
// C), the subkey bits those seven bits give, already in DesSubkey's form.
constexpr std::array<std::array<DesSubkey, 128>, 8> MakePC2() {
    // Zero-initialised so the ORs below build each piece from nothing.
    std::array<std::array<DesSubkey, 128>, 8> pieces{};
    for (int chunk = 0; chunk < 8; ++chunk)
        for (std::uint32_t v = 0; v < 128; ++v)
            for (int i = 0; i < 48; ++i) {
                // Chunks 0 to 3 cover C and chunks 4 to 7 cover D, seven bits each.
                const int from = kPC2[i] - 1;  // 0..55 over C followed by D
                if (from / 7 != chunk || Bit(v, from % 7 + 1, 7) == 0) continue;
                // Each group of six consecutive subkey bits is one S-box input.
                const int group = i / 6;
                // Groups 0 and 1 go to byte 3, the most significant; groups 2 and 3 to byte 2, and
                // so on. The +2 puts the six bits at the top of their byte, and 5 - i % 6 puts the
                // group's first bit highest. So i = 0 lands on bit 31 of odd, and i = 12 on bit
                // 23.
                const int shift = 8 * (3 - group / 2) + 2 + (5 - i % 6);
                (group % 2 == 0 ? pieces[chunk][v].odd : pieces[chunk][v].even) |= 1u << shift;
            }
    return pieces;
}
constexpr auto kPC2Pieces = MakePC2();

// Exchanges the bits of b selected by mask with those of a selected by mask << shift.
void SwapMove(std::uint32_t &a, std::uint32_t &b, int shift, std::uint32_t mask) {
    // t marks the bit places where a shifted down and b differ. XORing t into both words exchanges
    // those bits and leaves every other bit alone.
    const std::uint32_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
}

// The first byte becomes the most significant, matching the header's rule that a half's first bit
// is its top bit.
std::uint32_t LoadBigEndian(const std::uint8_t *bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           bytes[3];
}

void StoreBigEndian(std::uint32_t value, std::uint8_t *bytes) {
    for (int k = 0; k < 4; ++k) bytes[k] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
}

// The amount is 1 or 2 from kShifts, and the mask keeps the rotation inside 28 bits.
std::uint32_t Rotate28(std::uint32_t half, int amount) {
    return (half << amount | half >> (28 - amount)) & 0x0FFFFFFF;
}

}  // namespace

// The five exchanges together move every bit to its IP place. The order of the exchanges matters,
// because each works on the result of the one before.
DesHalves DesInitialPermutation(DesBlockBytes in) {
    // Bytes 0 to 3 form the first half and bytes 4 to 7 the second.
    std::uint32_t l = LoadBigEndian(in.data()), r = LoadBigEndian(in.data() + 4);
    SwapMove(l, r, 4, 0x0F0F0F0F);
    SwapMove(l, r, 16, 0x0000FFFF);
    SwapMove(r, l, 2, 0x33333333);
    SwapMove(r, l, 8, 0x00FF00FF);
    SwapMove(l, r, 1, 0x55555555);
    return {l, r};
}

std::array<std::uint8_t, 8> DesFinalPermutation(DesHalves halves) {
    // The steps of IP undone in reverse order, on R followed by L.
    std::uint32_t l = halves.R, r = halves.L;
    // These are the same exchanges as in DesInitialPermutation, in reverse order. Each exchange is
    // its own inverse, so the sequence undoes IP.
    SwapMove(l, r, 1, 0x55555555);
    SwapMove(r, l, 8, 0x00FF00FF);
    SwapMove(r, l, 2, 0x33333333);
    SwapMove(l, r, 16, 0x0000FFFF);
    SwapMove(l, r, 4, 0x0F0F0F0F);
    std::array<std::uint8_t, 8> out;
    // The words are written back big-endian, the first word first.
    StoreBigEndian(l, out.data());
    StoreBigEndian(r, out.data() + 4);
    return out;
}

std::array<DesSubkey, 16> DesSubkeys(DesBlockBytes key) {
    std::uint64_t CD = 0;
    // Dropping each byte's lowest bit, its parity bit, leaves the seven bits its PC-1 piece is
    // indexed by; the eight pieces cover disjoint bits, so OR joins them.
    for (std::size_t byte = 0; byte < 8; ++byte) CD |= kPC1Pieces[byte][key[byte] >> 1];
    // C is the top 28 of the 56 bits and D the low 28.
    std::uint32_t C = static_cast<std::uint32_t>(CD >> 28), D = static_cast<std::uint32_t>(CD) & 0x0FFFFFFF;
    std::array<DesSubkey, 16> subkeys;
    for (std::size_t round = 0; round < subkeys.size(); ++round) {
        // Both halves are rotated before the round's subkey is taken, so K1 already uses the first
        // shift.
        C = Rotate28(C, kShifts[round]);
        D = Rotate28(D, kShifts[round]);
        DesSubkey K;
        for (int chunk = 0; chunk < 8; ++chunk) {
            const std::uint32_t half = chunk < 4 ? C : D;
            // Within a half, chunk % 4 picks seven bits from the top down: chunk 0 takes bits 27
            // to 21, chunk 5 takes (D >> 14) & 127.
            const DesSubkey &piece = kPC2Pieces[chunk][half >> (21 - 7 * (chunk % 4)) & 127];
            K.odd |= piece.odd;
            K.even |= piece.even;
        }
        subkeys[round] = K;
    }
    return subkeys;
}

std::uint32_t DesRoundFunction(std::uint32_t R, DesSubkey K) {
    // The expansion's groups come out of R rotated: rotated right by one, groups 1, 3, 5 and 7
    // stand in the high six bits of its bytes; rotated left by three, groups 2, 4, 6 and 8.
    const std::uint32_t a = std::rotr(R, 1) ^ K.odd;
    const std::uint32_t b = std::rotl(R, 3) ^ K.even;
    // The top six bits of each byte feed one S-box: a gives boxes 1, 3, 5 and 7 (indexes 0, 2, 4,
    // 6), and b gives boxes 2, 4, 6 and 8.
    return kSP[0][a >> 26] ^ kSP[2][a >> 18 & 63] ^ kSP[4][a >> 10 & 63] ^ kSP[6][a >> 2 & 63] ^
           kSP[1][b >> 26] ^ kSP[3][b >> 18 & 63] ^ kSP[5][b >> 10 & 63] ^ kSP[7][b >> 2 & 63];
}

// Any number of subkeys is accepted; an empty span leaves the halves as they were.
void DesRounds(DesHalves &halves, std::span<const DesSubkey> subkeys) {
    std::uint32_t L = halves.L, R = halves.R;
    for (const DesSubkey &K : subkeys) {
        // The new right half is computed before L is overwritten, because it needs the old L.
        const std::uint32_t next = L ^ DesRoundFunction(R, K);
        L = R;
        R = next;
    }
    halves = {L, R};
}
