#pragma once
// A one-line text field. Writing Text runs OnChange at once, and only when the text differs;
// MaxLength limits what the operator types or pastes, never the text the program writes: a paste
// keeps what fits and the field says what was cut.
#include <QString>
#include <functional>
#include <optional>

#include "platform/gui/edit_control.h"

class QLineEdit;

class TEdit : public gui::EditControl {
public:
    explicit TEdit(TComponent *owner);
    ~TEdit() override;

    QString Text() const { return text_; }
    // A text the program writes, unlike one typed, is the field's value at once: it ends the
    // officer's unsettled typing, which no check judges after it.
    void SetText(const QString &text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    // Selects the whole text, so that the next key typed replaces it.
    void SelectAll();

    // Judges a text the operator typed once the field is left (Enter, the focus moving on, a click
    // on another control; not the program locking the field for a moment): an empty answer takes it, in the form the check may have put it in;
    // any other answer is the message that refuses it, and the field takes back its value.
    std::function<QString(QString &typed)> Check;
    void CommitTyped() override;
    // The text the field keeps if its typing settles now: the typed text in the form the check
    // takes it in, or the value before the typing when the check refuses it. What the program
    // keeps of a field while the officer is still typing in it.
    QString SettledText() const;
    // The field's name as the officer reads it, for its messages; the control's name when empty.
    QString FieldName;
    // Tells the officer that a paste was cut at the length limit, and what was left out.
    void ReportPasteCut(const QString &cut) const;

protected:
    QWidget *MakeWidget() override;
    void ApplyReadOnly(bool value) override;

private:
    void TextTyped(const QString &text);
    // The open typing judged by the check: the refusal, empty when the text is taken in `taken`.
    QString Judge(QString &taken) const;
    // The typing, open or not, is over: nothing is left to settle.
    void EndTyping();

    QLineEdit *edit_ = nullptr;
    QString text_;
    // The value the field held before the operator began typing, while the typing is unsettled.
    std::optional<QString> beforeTyping_;
    int maxLength_ = 0;
};
