// Our LZW coder against the plainest one: every dictionary it may choose must give the bytes of
// the classic coder with one fixed table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "coder_util.h"
#include "graphics/lzw.h"
#include "test_images.h"

namespace {

// GIF image data (code size byte, sub-blocks, terminator) of `pixels` by the classic coder: one
// table of a code per string and pixel for all 4096 codes, cleared whole when it is full; codes
// widen once the next code no longer fits, packed from the lowest bit.
std::vector<uint8_t> ReferenceEncode(int minimumCodeSize, const std::vector<uint8_t> &pixels) {
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::vector<std::array<uint16_t, 256>> table(4096);  // 0: no such string
    int next = 0, width = 0;
    const auto start = [&] {
        for (auto &row : table) row.fill(0);
        next = end + 1;
        width = minimumCodeSize + 1;
    };
    std::vector<uint8_t> packed;
    uint32_t bits = 0;
    int held = 0;
    const auto put = [&](int code) {
        bits |= static_cast<uint32_t>(code) << held;
        for (held += width; held >= 8; held -= 8, bits >>= 8) packed.push_back(static_cast<uint8_t>(bits));
    };
    start();
    put(clear);
    int string = pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        const uint8_t pixel = pixels[i];
        if (table[string][pixel] != 0) {
            string = table[string][pixel];
            continue;
        }
        put(string);
        table[string][pixel] = static_cast<uint16_t>(next++);
        if (next == 4096) {
            put(clear);
            start();
        } else if (next > 1 << width) {
            ++width;
        }
        string = pixel;
    }
    put(string);
    put(end);
    if (held > 0) packed.push_back(static_cast<uint8_t>(bits));
    std::vector<uint8_t> data{static_cast<uint8_t>(minimumCodeSize)};
    for (size_t at = 0; at < packed.size(); at += 255) {
        const size_t length = std::min<size_t>(255, packed.size() - at);
        data.push_back(static_cast<uint8_t>(length));
        data.insert(data.end(), packed.begin() + static_cast<ptrdiff_t>(at),
                    packed.begin() + static_cast<ptrdiff_t>(at + length));
    }
    data.push_back(0);
    return data;
}

// Each image through the hash table, the plain table of narrow images and the run lists of large
// ones, told its pixel count, fewer pixels (the tables grow) or more than it has (a small image
// sized for a large one: lists kept, tables larger than its codes need).
TEST(LzwReference, EveryDictionaryCodesAsTheClassicCoder) {
    struct Case {
        const char *name;
        TDIBFormat format;
        int minimumCodeSize;
        int bits;  // the bits the image's pixel values take
        int width, height;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        {"one pixel", dtMonochrome, 2, 1, 1, 1, {1}},
        {"monochrome noise", dtMonochrome, 2, 1, 61, 47, test_images::Noise(61, 47, 1)},
        {"16 colours runs", dt4bit, 4, 4, 97, 300, test_images::Runs(97, 300, 2)},
        {"32 colours noise", dt8bit, 8, 5, 200, 90, test_images::Noise(200, 90, 5)},
        {"256 colours noise", dt8bit, 8, 8, 211, 173, test_images::Noise(211, 173, 8)},
        {"flat", dt8bit, 8, 3, 300, 200, test_images::Flat(300, 200)},
        {"runs of a few colours", dt8bit, 8, 4, 173, 601, test_images::Runs(173, 601)},
        {"photo-like", dt8bit, 8, 8, 257, 190, test_images::PhotoLike(257, 190)},
        {"single column", dt8bit, 8, 3, 1, 700, test_images::Noise(1, 700, 3)},
    };
    for (const Case &c : cases) {
        const std::vector<uint8_t> expected = ReferenceEncode(c.minimumCodeSize, c.pixels);
        const TDeviceIndependentBitmap dib = coder_util::IndexedDIB(c.format, c.width, c.height, c.pixels);
        const int64_t count = int64_t{c.width} * c.height;
        for (const int64_t announced : {count, int64_t{1}, count * 4 + (1 << 14)}) {
            for (const int indexBits : {8, c.bits}) {
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(announced) + " pixels announced, " +
                             std::to_string(indexBits) + " index bits");
                EXPECT_EQ(coder_util::EncodeDIB(dib, announced, indexBits), expected);
            }
        }
    }
}

}  // namespace
