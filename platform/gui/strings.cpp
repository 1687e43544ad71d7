/*
 * Keeps a list of text lines and calls OnChange after each edit that alters it; an edit that
 * leaves the lines as they were calls nothing. Whole-list changes (Clear, Assign, SetText,
 * LoadFromFile) all go through Replace. The free functions read and write text files as lines in
 * UTF-8 through textfile.
 */
#include "platform/gui/strings.h"

#include <QRegularExpression>

#include "platform/gui/application.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_file.h"

// `count` is the exclusive bound: Insert passes Count() + 1, so an index equal to Count() appends.
void TStrings::CheckIndex(int index, int count) const {
    if (index < 0 || index >= count)
        throw EListError("Indeks listy poza zakresem (" + std::to_string(index) + ")");
}

QString TStrings::Strings(int index) const {
    CheckIndex(index, Count());
    return lines_[index];
}

void TStrings::SetStrings(int index, const QString &line) {
    CheckIndex(index, Count());
    if (lines_[index] == line) return;
    lines_[index] = line;
    Changed();
}

QString TStrings::StringOrEmpty(int index) const {
    return index >= 0 && index < Count() ? lines_[index] : QString();
}

int TStrings::Add(const QString &line) {
    lines_.append(line);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const QString &line) {
    CheckIndex(index, Count() + 1);
    lines_.insert(index, line);
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index, Count());
    lines_.removeAt(index);
    Changed();
}

void TStrings::Clear() {
    Replace({});
}

int TStrings::IndexOf(const QString &line) const {
    return static_cast<int>(lines_.indexOf(line));
}

void TStrings::Assign(const TStrings &other) {
    Replace(other.lines_);
}

QString TStrings::Text() const {
    QString text;
    // Every line ends with CRLF, the last too; an empty list gives empty text.
    for (const QString &line : lines_) text += line + QStringLiteral("\r\n");
    return text;
}

void TStrings::SetText(const QString &text) {
    static const QRegularExpression kBreak("\r\n|\n|\r");
    QStringList lines = text.split(kBreak);
    // A closing break leaves an empty last piece: "a\nb\n" splits into "a", "b", "" and gives two
    // lines.
    if (!text.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    // Splitting empty text gives one empty line; it is cleared so that empty text gives no lines.
    if (text.isEmpty()) lines.clear();
    Replace(std::move(lines));
}

void TStrings::Replace(QStringList lines) {
    // An unchanged list calls no OnChange, so Clear on an empty list notifies nothing.
    if (lines == lines_) return;
    lines_ = std::move(lines);
    Changed();
}

void TStrings::LoadFromFile(const QString &fileName) {
    Replace(ReadTextFileLines(fileName));
}

void TStrings::SaveToFile(const QString &fileName) const {
    WriteTextFileLines(fileName, lines_);
}

QStringList ReadTextFileLines(const QString &fileName) {
    QStringList lines;
    for (const std::string &line : textfile::ReadLines(fileName.toStdString()))
        lines.append(QString::fromStdString(line));
    return lines;
}

std::optional<QStringList> ReadOptionalTextFile(const QString &fileName) {
    try {
        return ReadTextFileLines(fileName);
    } catch (const textfile::ENotRegularFile &error) {
        Application->HandleException(error);
    } catch (const Exception &) {
    }
    return std::nullopt;
}

void WriteTextFileLines(const QString &fileName, const QStringList &lines) {
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<size_t>(lines.size()));
    for (const QString &line : lines) utf8.push_back(line.toStdString());
    textfile::WriteLines(fileName.toStdString(), utf8);
}

void TStrings::Changed() {
    if (OnChange) OnChange(this);
}
