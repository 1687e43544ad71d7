/*
 * A multi-line field whose lines live in MemoLines and are mirrored into a QPlainTextEdit. Every
 * change of the lines ends in LinesChanged. Typed changes leave the editor alone, while program
 * writes are counted and pushed into it. When Check is set, the first keystroke snapshots the
 * lines and CommitTyped later judges them, restoring the snapshot on refusal.
 */
#include "platform/gui/memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/typing_widget.h"

void gui::MemoLines::Changed() {
    TStrings::Changed();
    memo_.LinesChanged();
}

TMemo::TMemo(TComponent *owner) : EditControl(owner) {
    SetBounds(0, 0, 185, 89);
}

QWidget *TMemo::MakeWidget() {
    editor_ = new gui::TypingWidget<QPlainTextEdit>(this);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves to the next field; it is not typed into the text.
    editor_->setTabChangesFocus(true);
    editor_->setPlainText(lines_.Lines().join('\n'));
    // Each edit copies the whole editor text into the lines through TextTyped.
    QObject::connect(editor_, &QPlainTextEdit::textChanged, editor_, [this] { TextTyped(); });
    MarkUnprintedLines();
    return UseEditor(editor_);
}

QPlainTextEdit *TMemo::Editor() const {
    return static_cast<QPlainTextEdit *>(Widget());
}

QString TMemo::ShownText() const {
    return Editor()->toPlainText();
}

int TMemo::ShownLength() const {
    return Editor()->document()->characterCount() - 1;  // the document ends in a paragraph separator
}

QString TMemo::ShownTextFrom(int position) const {
    QTextCursor cursor(Editor()->document());
    // Clamped so that a stale position past the end, after the text shrank, yields an empty
    // string.
    cursor.setPosition(std::clamp(position, 0, ShownLength()));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // A selection marks line breaks as paragraph separators; the shown text has "\n" there and
    // blanks for no-break spaces.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::Nbsp, u' ');
    return text;
}

void TMemo::ScrollToLine(int line) {
    Editor()->verticalScrollBar()->setValue(line);
}

int TMemo::TopLine() const {
    return Editor()->verticalScrollBar()->value();
}

void TMemo::LinesChanged() {
    // Typed text is already in the editor; a handler's own writes during it are shown again.
    const bool typed = std::exchange(typing_, false);
    if (!typed) {
        // A program write drops any unsettled typing, so a later CommitTyped finds nothing to
        // judge.
        ++programWrites_;
        EndTyping();
    }
    if (!typed && editor_ != nullptr) {
        // Blocked so setPlainText does not fire textChanged and loop back through TextTyped.
        const QSignalBlocker block(editor_);
        editor_->setPlainText(lines_.Lines().join('\n'));
    }
    MarkUnprintedLines();
    Changed(typed);
}

void TMemo::TextTyped() {
    // Only the first keystroke of a checked typing takes the snapshot and claims the form's open
    // typing, committing another control's typing first.
    if (Check && !beforeTyping_) {
        beforeTyping_ = lines_.Lines();
        if (TForm *form = ParentForm()) {
            if (TWinControl *open = form->OpenTyping(); open != nullptr && open != this) open->CommitTyped();
            form->NoteOpenTyping(this);
        }
    }
    // Tells LinesChanged, reached from SetText through MemoLines::Changed, that the editor already
    // shows these lines.
    typing_ = true;
    lines_.SetText(editor_->toPlainText());
    typing_ = false;
}

QString TMemo::Judge() const {
    QString typed = lines_.Lines().join('\n');
    // Lines equal to the snapshot are not judged and give an empty result, meaning accepted.
    return Check && lines_.Lines() != beforeTyping_ ? Check(typed) : QString();
}

QStringList TMemo::SettledLines() const {
    return beforeTyping_ && !Judge().isEmpty() ? *beforeTyping_ : lines_.Lines();
}

void TMemo::EndTyping() {
    if (!beforeTyping_) return;
    beforeTyping_.reset();
    if (TForm *form = ParentForm(); form != nullptr && form->OpenTyping() == this) form->NoteOpenTyping(nullptr);
}

void TMemo::CommitTyped() {
    if (!beforeTyping_) return;
    const QStringList before = *beforeTyping_;
    const QString refusal = Judge();
    EndTyping();
    if (refusal.isEmpty()) return;
    // Written back as a program write, so the editor shows the restored lines.
    lines_.Replace(before);
    Application->MessageBox(refusal, QStringLiteral("Wartość nie przyjęta"), MB_OK | MB_ICONWARNING);
}

void TMemo::SetPrintedLines(int count) {
    printedLines_ = count;
    MarkUnprintedLines();
}

void TMemo::MarkUnprintedLines() {
    if (editor_ == nullptr) return;
    QList<QTextEdit::ExtraSelection> marks;
    // At 0 nothing is marked; otherwise marking starts at the zero-based block printedLines_, so 3
    // greys the fourth line onward.
    if (printedLines_ > 0)
        for (QTextBlock line = editor_->document()->findBlockByNumber(printedLines_); line.isValid();
             line = line.next()) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(line);
            mark.format.setBackground(QColor(0xC8, 0xC8, 0xC8));
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            marks.append(mark);
        }
    // Set even when empty, so earlier marks are cleared.
    editor_->setExtraSelections(marks);
}

void TMemo::ApplyReadOnly(bool value) {
    if (editor_ != nullptr) editor_->setReadOnly(value);
}
