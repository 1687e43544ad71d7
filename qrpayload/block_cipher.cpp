/*
 * Builds the 48 subkeys of a 24-byte key once and runs blocks through them in either direction.
 * The one-shot functions build a new schedule on every call, so a DesKeySchedule3 kept alive
 * serves many blocks under one key without recomputing. The file also turns a byte into two hex
 * digits and two characters back into a byte.
 */
#include "qrpayload/block_cipher.h"

#include <algorithm>

namespace {

// One block through IP, the given 48 rounds and the swap of halves with IP^-1.
DesBlock RunRounds(const DesBlock &in, const std::array<DesSubkey, 48> &subkeys) {
    DesHalves halves = DesInitialPermutation(in);
    DesRounds(halves, subkeys);
    return DesFinalPermutation(halves);
}

int HexNibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

}  // namespace

DesKeySchedule3::DesKeySchedule3(DesKey3 key) {
    for (std::size_t third = 0; third < 3; ++third) {
        // Third t takes key bytes 8t to 8t+7, and its 16 subkeys fill slots 16t to 16t+15.
        const std::array<DesSubkey, 16> subkeys = DesSubkeys(key.subspan(8 * third).first<8>());
        const auto into = encrypting_.begin() + 16 * third;
        // Reversing the middle third's subkeys gives K16..K1 of bytes 8-15, which is the order the
        // construction needs there.
        if (third == 1)
            std::reverse_copy(subkeys.begin(), subkeys.end(), into);
        else
            std::copy(subkeys.begin(), subkeys.end(), into);
    }
    // Reversed as a whole, the 48 become K16..K1 of the last third, then K1..K16 of the middle
    // one, then K16..K1 of the first.
    std::reverse_copy(encrypting_.begin(), encrypting_.end(), decrypting_.begin());
}

DesBlock DesKeySchedule3::Encrypt(const DesBlock &in) const {
    return RunRounds(in, encrypting_);
}

// A Feistel network is undone by the same network with its subkeys in reverse order.
DesBlock DesKeySchedule3::Decrypt(const DesBlock &in) const {
    return RunRounds(in, decrypting_);
}

DesBlock EncryptBlock3DES(const DesBlock &in, DesKey3 key) {
    return DesKeySchedule3(key).Encrypt(in);
}

DesBlock DecryptBlock3DES(const DesBlock &in, DesKey3 key) {
    return DesKeySchedule3(key).Decrypt(in);
}

std::string ConvUchHEX(std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // value >> 4 and value & 0x0F both lie in 0..15, so each index stays inside the digit table;
    // 0xA7 gives "a7".
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::uint8_t Char2ToUCH(std::string_view text) {
    const int high = text.size() > 0 ? HexNibble(text[0]) : 0;
    const int low = text.size() > 1 ? HexNibble(text[1]) : 0;
    // For "3f" the high nibble is 3 and the low nibble 15, giving 0x3F.
    return static_cast<std::uint8_t>(high << 4 | low);
}
