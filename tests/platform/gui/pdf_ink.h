#pragma once
// Where a PDF page is inked, as a rendering at 72 dpi shows it: in points from the page's top
// left, and the page's size.
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "tests/support/command_output.h"

struct PdfInk {
    QSize page;  // points
    QRect ink;   // empty: a blank page
};

inline PdfInk InkOf(const QString &pdf, int page) {
    QTemporaryDir dir;
    const std::string png = dir.filePath("page").toStdString();
    RunCommand("pdftoppm -r 72 -gray -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
               " '" + pdf.toStdString() + "' '" + png + "'");
    const QImage image(QString::fromStdString(png + ".png"));
    PdfInk result{image.size(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) result.ink |= QRect(x, y, 1, 1);
    return result;
}
