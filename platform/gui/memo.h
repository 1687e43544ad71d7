#pragma once
// A multi-line text field. Its Lines are the logical lines (no word wrap); every change of the
// lines, Lines.Add included, runs OnChange at once.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/gui/edit_control.h"
#include "platform/gui/strings.h"

class QPlainTextEdit;
class TMemo;

namespace gui {
class MemoLines : public TStrings {
public:
    explicit MemoLines(TMemo &memo) : memo_(memo) {}

protected:
    void Changed() override;

private:
    TMemo &memo_;
};
}  // namespace gui

class TMemo : public gui::EditControl {
public:
    explicit TMemo(TComponent *owner);

    TStrings &Lines() { return lines_; }
    const TStrings &Lines() const { return lines_; }
    // The lines with CR LF after each, as Lines.Text.
    QString Text() const { return lines_.Text(); }
    void SetText(const QString &text) { lines_.SetText(text); }
    // The text as the memo shows it, with "\n" between lines; unlike Lines, it keeps a line break
    // typed after the last line.
    QString ShownText() const;
    // The shown text's length, and the shown text from a position on: a reader of text that keeps
    // arriving takes only what is new.
    int ShownLength() const;
    QString ShownTextFrom(int position) const;
    // Scrolls the memo so that the given line is its first shown one (as far as the text goes),
    // and the line shown first.
    void ScrollToLine(int line);
    int TopLine() const;
    // How many changes of the lines the program made (typing makes none): a writer that remembers
    // what it wrote tells by it whether anything but the officer's typing changed the lines since.
    long long ProgramWrites() const { return programWrites_; }
    // How many of its first lines the documents print (0: all): the lines below them are shown on
    // a grey ground, so that the officer sees what stays off the paper.
    void SetPrintedLines(int count);

    // As a one-line field's check, judges the lines the officer typed (given with "\n" between
    // them) once the memo is left: a refusal is shown and the lines before the typing come back.
    std::function<QString(QString &typed)> Check;
    void CommitTyped() override;
    // The lines the memo keeps if its typing settles now: the typed ones, or those before the
    // typing when the check refuses them.
    QStringList SettledLines() const;

protected:
    QWidget *MakeWidget() override;
    void ApplyReadOnly(bool value) override;

private:
    friend class gui::MemoLines;
    // The editing widget, made if it was not yet.
    QPlainTextEdit *Editor() const;
    void LinesChanged();
    void TextTyped();
    void MarkUnprintedLines();
    QString Judge() const;
    void EndTyping();

    QPlainTextEdit *editor_ = nullptr;
    gui::MemoLines lines_{*this};
    bool typing_ = false;
    // The lines before the officer began typing, while a checked typing is unsettled.
    std::optional<QStringList> beforeTyping_;
    long long programWrites_ = 0;
    int printedLines_ = 0;
};
