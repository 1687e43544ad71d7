/*
 * Reads QR symbols out of images for tests. ZXing decodes one symbol or every symbol from a
 * greyscale copy of the image, and ZxingSymbolBoxes grows each symbol's corner points out to its
 * dark extent and estimates the module size. ZbarBytes saves the image as a PNG and asks zbarimg
 * to decode it, while RenderPdfRegion has pdftoppm draw a grey region of a PDF page. Every ZXing
 * path converts to Grayscale8 first because GreyView passes the pixels on as one-byte luminance.
 */
#include "barcode/component/qr_image_oracles.h"

#include <ZXing/ReadBarcode.h>

#include <QDir>
#include <algorithm>

#include "platform/gui/gui_test_support.h"

namespace qrtest {

namespace {

// Single-quotes a path so that blanks in it stay one shell argument.
std::string Quoted(const QString &path) {
    return "'" + path.toStdString() + "'";
}

// Views the grey pixels without copying them; bytesPerLine is passed because Qt pads each
// scanline, so the width alone would skew the rows.
ZXing::ImageView GreyView(const QImage &grey) {
    return ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                            static_cast<int>(grey.bytesPerLine()));
}

// Restricts decoding to QR codes, so other barcode formats in the image are ignored.
ZXing::DecodeHints QrHints() {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    return hints;
}

// Returns the raw decoded bytes rather than the text, so binary payloads compare exactly.
std::string BytesOf(const ZXing::Result &result) {
    const ZXing::ByteArray &bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Yields nullopt when ZXing finds no valid QR symbol; otherwise the bytes of the single result
// ReadBarcode returns.
std::optional<std::string> ZxingBytes(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::Result result = ZXing::ReadBarcode(GreyView(grey), QrHints());
    if (!result.isValid()) return std::nullopt;
    return BytesOf(result);
}

// Sorted so that the result does not depend on the order ZXing finds the symbols in; an image
// without symbols gives an empty vector.
std::vector<std::string> ZxingAllBytes(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::string> codes;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(GreyView(grey), QrHints())) codes.push_back(BytesOf(result));
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<SymbolBox> ZxingSymbolBoxes(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // Points outside the image count as light; grey values below 128 count as dark.
    const auto dark = [&grey](int x, int y) { return grey.valid(x, y) && qGray(grey.pixel(x, y)) < 128; };
    const auto darkInRow = [&](const QRect &r, int y) {
        for (int x = r.left(); x <= r.right(); ++x)
            if (dark(x, y)) return true;
        return false;
    };
    const auto darkInColumn = [&](const QRect &r, int x) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (dark(x, y)) return true;
        return false;
    };
    std::vector<SymbolBox> boxes;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(GreyView(grey), QrHints())) {
        const ZXing::Position &corners = result.position();
        QRect ink;
        for (const auto &corner : corners) ink |= QRect(corner.x, corner.y, 1, 1);
        // Each pass moves every side out by one pixel when the row or column just beyond it holds
        // a dark pixel within the box's span, and stops after a pass in which no side moved.
        for (bool grown = true; grown;) {
            grown = false;
            if (ink.top() > 0 && darkInRow(ink, ink.top() - 1)) ink.setTop(ink.top() - 1), grown = true;
            if (ink.bottom() + 1 < grey.height() && darkInRow(ink, ink.bottom() + 1))
                ink.setBottom(ink.bottom() + 1), grown = true;
            if (ink.left() > 0 && darkInColumn(ink, ink.left() - 1)) ink.setLeft(ink.left() - 1), grown = true;
            if (ink.right() + 1 < grey.width() && darkInColumn(ink, ink.right() + 1))
                ink.setRight(ink.right() + 1), grown = true;
        }
        // Corners found in the quiet zone: the box shrinks to the ink.
        while (ink.height() > 1 && !darkInRow(ink, ink.top())) ink.setTop(ink.top() + 1);
        while (ink.height() > 1 && !darkInRow(ink, ink.bottom())) ink.setBottom(ink.bottom() - 1);
        while (ink.width() > 1 && !darkInColumn(ink, ink.left())) ink.setLeft(ink.left() + 1);
        while (ink.width() > 1 && !darkInColumn(ink, ink.right())) ink.setRight(ink.right() - 1);
        // The dark run along the top edge from the top-left corner spans the finder pattern's 7
        // modules, so a run of 21 pixels gives 3 pixels per module.
        int run = 0;
        while (dark(ink.left() + run, ink.top())) ++run;
        boxes.push_back({ink, run / 7.0});
    }
    return boxes;
}

// Writes symbol.png into the folder, replacing any earlier one, and gives nullopt if the save
// fails.
std::optional<std::string> ZbarBytes(const QImage &image, const QString &folder) {
    const QString file = QDir(folder).filePath("symbol.png");
    if (!image.save(file)) return std::nullopt;
    // The exit status is lost in the pipe; a marker line tells a read symbol from none. With
    // -Sbinary zbarimg writes the bytes alone, without a line feed after them.
    std::string output = RunCommand("zbarimg --raw -q -Sbinary " + Quoted(file) + " && echo; echo ZBAR-END");
    // A read of payload AB prints "AB\nZBAR-END\n", which is cut to "AB". A failed read skips the
    // echo and prints only "ZBAR-END\n", which is shorter than the marker plus one byte and so
    // gives nullopt.
    const std::string marker = "\nZBAR-END\n";
    if (output.size() < marker.size() + 1 ||
        output.compare(output.size() - marker.size(), marker.size(), marker))
        return std::nullopt;
    output.resize(output.size() - marker.size());
    return output;
}

QImage RenderPdfRegion(const QString &pdf, int page, int dpi, int x, int y, int width, int height) {
    const QString stem = pdf + "-region";
    RunCommand("pdftoppm -gray -aa no -aaVector no -singlefile -r " + std::to_string(dpi) + " -f " +
               std::to_string(page) + " -l " + std::to_string(page) + " -x " + std::to_string(x) + " -y " +
               std::to_string(y) + " -W " + std::to_string(width) + " -H " + std::to_string(height) + " " +
               Quoted(pdf) + " " + Quoted(stem));
    return QImage(stem + ".pgm");
}

}  // namespace qrtest
