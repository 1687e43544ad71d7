/*
 * Holds one TGraphic and picks its concrete type by file extension from a lazily built registry
 * keyed by lower-case extension. The registry starts with bmp and with jpg and jpeg, which share
 * one factory. Loading builds a fresh graphic and replaces the held one only after it loaded, so a
 * throwing load leaves the picture as it was. Each replacement, and each canvas change of the
 * bitmap handed out, is reported through OnChange.
 */
#include "platform/gui/picture.h"

#include <QFileInfo>
#include <map>

#include "platform/gui/jpeg.h"

namespace {

struct FileFormat {
    QString description;
    TPicture::GraphicFactory factory;
};

std::map<QString, FileFormat> &FileFormats() {
    // A function-local static, so the registry exists before any registration call, whatever the
    // order of static initialisation.
    static std::map<QString, FileFormat> formats = [] {
        std::map<QString, FileFormat> built;
        built["bmp"] = {"Bitmaps", [] { return std::make_unique<TBitmap>(); }};
        const TPicture::GraphicFactory jpeg = [] { return std::make_unique<TJPEGImage>(); };
        built["jpg"] = {"JPEG Image File", jpeg};
        built["jpeg"] = {"JPEG Image File", jpeg};
        return built;
    }();
    return formats;
}

}  // namespace

void TPicture::SetGraphic(const TGraphic *graphic) {
    graphic_ = graphic ? graphic->Clone() : nullptr;
    Changed();
}

TBitmap *TPicture::Bitmap() {
    auto *bitmap = dynamic_cast<TBitmap *>(graphic_.get());
    if (!bitmap) {
        graphic_ = std::make_unique<TBitmap>();
        bitmap = static_cast<TBitmap *>(graphic_.get());
        Changed();
    }
    // Rebound on each call, so drawing on the canvas reports a change of the picture.
    bitmap->Canvas()->OnChange = [this] { Changed(); };
    return bitmap;
}

void TPicture::LoadFromFile(const QString &fileName) {
    // Matched lower-case, so "Scan.JPG" finds the jpg entry.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    const auto format = FileFormats().find(extension);
    if (format == FileFormats().end())
        throw EInvalidGraphic(
            QString("Nieznane rozszerzenie pliku obrazu (.%1)").arg(extension).toStdString());
    std::unique_ptr<TGraphic> graphic = format->second.factory();
    graphic->LoadFromFile(fileName);
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::SaveToFile(const QString &fileName) const {
    if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::RegisterFileFormat(const QString &extension, const QString &description,
                                  GraphicFactory factory) {
    FileFormats()[extension.toLower()] = {description, std::move(factory)};
}

void TPicture::UnregisterFileFormat(const QString &extension) {
    FileFormats().erase(extension.toLower());
}

QString TPicture::FileFormatDescription(const QString &extension) {
    const auto format = FileFormats().find(extension.toLower());
    return format == FileFormats().end() ? QString() : format->second.description;
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}
