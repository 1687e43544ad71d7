/*
 * Checks the three-key block cipher four ways: against an oracle built from OpenSSL's single DES,
 * as its own inverse, through one shared key schedule, and as distinct from both standard TDEA and
 * single DES. It also checks that the low bit of each key byte is ignored, and it checks the two
 * hex helpers. Random keys and blocks come from SeededBytes, so every run sees the same inputs.
 */
#include "qrpayload/block_cipher.h"

#include <gtest/gtest.h>

#include <random>

#include "des_oracle.h"

namespace {

class BlockCipher : public SeededBytes {
protected:
    // The fixed seed makes a failing trial recur on the next run with the same key and block.
    BlockCipher() : SeededBytes(2024) {}
};

TEST_F(BlockCipher, AgreesWithTheCompositionOfOpenSslDes) {
    for (int trial = 0; trial < 300; ++trial) {
        Key24 key;
        DesBlock block;
        Fill(key);
        Fill(block);
        // ASSERT stops at the first mismatching trial, so one bad key does not flood the log with
        // 300 failures.
        ASSERT_EQ(EncryptBlock3DES(block, key), OracleEncrypt3(key, block));
        ASSERT_EQ(DecryptBlock3DES(block, key), OracleDecrypt3(key, block));
    }
}

TEST_F(BlockCipher, DecryptInvertsEncrypt) {
    for (int trial = 0; trial < 300; ++trial) {
        Key24 key;
        DesBlock block;
        Fill(key);
        Fill(block);
        ASSERT_EQ(DecryptBlock3DES(EncryptBlock3DES(block, key), key), block);
        // Both orders are checked, so each direction must invert the other on arbitrary blocks,
        // not only on the other's outputs.
        ASSERT_EQ(EncryptBlock3DES(DecryptBlock3DES(block, key), key), block);
    }
}

// A schedule keeps nothing from one block to the next: blocks in any order under one schedule
// come out as under a schedule of their own.
TEST_F(BlockCipher, OneScheduleServesManyBlocks) {
    Key24 key;
    Fill(key);
    // The schedule is built once and reused for all 100 blocks, so any state left over from one
    // block would show in the next comparison.
    const DesKeySchedule3 schedule(key);
    for (int trial = 0; trial < 100; ++trial) {
        DesBlock block;
        Fill(block);
        ASSERT_EQ(schedule.Encrypt(block), EncryptBlock3DES(block, key));
        ASSERT_EQ(schedule.Decrypt(block), DecryptBlock3DES(block, key));
    }
}

TEST_F(BlockCipher, IsNeitherSingleDesNorStandardTdea) {
    for (int trial = 0; trial < 50; ++trial) {
        Key24 key;
        DesBlock block;
        Fill(key);
        Fill(block);
        // Standard DES-EDE3 under the same 24-byte key must give a different block, because the
        // construction leaves out the swap of halves between its stages.
        EXPECT_NE(EncryptBlock3DES(block, key), OpenSslTdea(key, block, true));

        const Key8 third = KeyThird(key, 0);
        Key24 equalThirds;
        for (int t = 0; t < 3; ++t) std::copy(third.begin(), third.end(), equalThirds.begin() + 8 * t);
        // With three equal thirds, standard EDE collapses to single DES; this construction must
        // not collapse that way.
        EXPECT_NE(EncryptBlock3DES(block, equalThirds), OpenSslDes(third, block, true));
    }
}

TEST_F(BlockCipher, ParityBitsOfTheKeyDoNotMatter) {
    Key24 key;
    DesBlock block;
    Fill(key);
    Fill(block);
    const DesBlock enciphered = EncryptBlock3DES(block, key);
    for (std::size_t i = 0; i < key.size(); ++i) {
        Key24 flipped = key;
        // XOR 1 flips bit 0 of one key byte, the DES parity position, and both directions must
        // give the same results as before.
        flipped[i] ^= 1;
        EXPECT_EQ(EncryptBlock3DES(block, flipped), enciphered) << "key byte " << i;
        EXPECT_EQ(DecryptBlock3DES(enciphered, flipped), block) << "key byte " << i;
    }
}

TEST(HexConversion, ByteToTwoLowerCaseDigits) {
    EXPECT_EQ(ConvUchHEX(0x00), "00");
    EXPECT_EQ(ConvUchHEX(0xAB), "ab");
    EXPECT_EQ(ConvUchHEX(0x0F), "0f");
    EXPECT_EQ(ConvUchHEX(0xF0), "f0");
    // Every byte value must survive a round trip through two digits and back.
    for (int value = 0; value < 256; ++value)
        ASSERT_EQ(Char2ToUCH(ConvUchHEX(static_cast<std::uint8_t>(value))), value);
}

TEST(HexConversion, TwoCharactersToByte) {
    const struct {
        std::string_view text;
        int value;
    } cases[] = {
        {"AB", 0xAB}, {"ab", 0xAB}, {"aB", 0xAB}, {"x1", 0x01}, {"1x", 0x10},   {"gG", 0x00},
        {"09", 0x09}, {"fF", 0xFF}, {"1", 0x10},  {"", 0x00},   {"12ff", 0x12},
    };
    // The cases fix the rules: case is ignored; a non-hex character counts as 0 ("x1" gives 0x01,
    // "gG" gives 0); a missing character counts as 0 ("1" gives 0x10, "" gives 0); and only the
    // first two characters are read ("12ff" gives 0x12).
    for (const auto &c : cases) EXPECT_EQ(Char2ToUCH(c.text), c.value) << c.text;
}

}  // namespace
