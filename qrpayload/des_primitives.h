#pragma once
// DES on 32-bit words. A half block is a number whose most significant bit is the half's first
// bit; the key schedule is worked out once per key, and the round function looks its eight S-boxes
// and the permutation P up in combined tables, one per S-box.
#include <array>
#include <cstdint>
#include <span>

using DesBlockBytes = std::span<const std::uint8_t, 8>;

// A round's 48-bit subkey in the form the round function XORs it in: of its eight 6-bit groups,
// groups 1, 3, 5 and 7 fill the high six bits of the bytes of `odd`, groups 2, 4, 6 and 8 those of
// `even`, the first group of each in the most significant byte.
struct DesSubkey {
    std::uint32_t odd = 0;
    std::uint32_t even = 0;
    bool operator==(const DesSubkey &) const = default;
};

struct DesHalves {
    std::uint32_t L = 0;
    std::uint32_t R = 0;
};

// The block through IP; L is its first half, R its second.
DesHalves DesInitialPermutation(DesBlockBytes in);

// The 64 bits R followed by L through IP^-1: the halves go out swapped, as DES ends.
std::array<std::uint8_t, 8> DesFinalPermutation(DesHalves halves);

// The subkeys K1..K16 of an 8-byte key (its parity bits drop out in PC-1).
std::array<DesSubkey, 16> DesSubkeys(DesBlockBytes key);

// The round function f(R, K): expansion, XOR with the subkey, the S-boxes and P.
std::uint32_t DesRoundFunction(std::uint32_t R, DesSubkey K);

// One Feistel round per subkey, in the given order: (L, R) becomes (R, L ^ f(R, K)).
void DesRounds(DesHalves &halves, std::span<const DesSubkey> subkeys);
