/*
 * Loading and saving go through a QFile that is handed to the subclass's stream methods. A failure
 * to open, write or flush becomes an Exception that carries the file name and Qt's error text.
 */
#include "platform/gui/graphic.h"

#include <QFile>

void TGraphic::LoadFromFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QString("Nie można otworzyć pliku „%1”: %2").arg(fileName, file.errorString()).toStdString());
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString &fileName) const {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(
            QString("Nie można utworzyć pliku „%1”: %2").arg(fileName, file.errorString()).toStdString());
    SaveToStream(file);
    if (!file.flush())
        throw Exception(
            QString("Nie można zapisać pliku „%1”: %2").arg(fileName, file.errorString()).toStdString());
}

void TGraphic::WriteAll(QIODevice &stream, const QByteArray &data) {
    // A short write counts as a failure as well as -1, so a partly written stream never passes
    // silently.
    if (stream.write(data) != data.size()) throw Exception("Błąd zapisu strumienia");
}
