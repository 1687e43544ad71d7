#include "platform/gui/edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/typing_widget.h"
#include "platform/gui/widgets.h"
#include "platform/runtime/polish_text.h"

namespace {

// Refuses typing beyond the length limit; a paste keeps what fits and notes the end it cut.
// QLineEdit::setText does not consult a validator, so the program's own writes are never cut.
class LengthValidator : public QValidator {
public:
    LengthValidator(int *limit, QObject *parent) : QValidator(parent), limit_(limit) {}
    State validate(QString &input, int &cursor) const override {
        if (*limit_ <= 0 || input.size() <= *limit_) return Acceptable;
        // The pasted text ends at the cursor: its end beyond the limit is cut. A key typed into a
        // full field, or a field the program filled beyond the limit, is refused.
        const qsizetype excess = input.size() - *limit_;
        if (excess > pasted_ || excess > cursor) return Invalid;
        cut_ += input.mid(cursor - excess, excess);
        input.remove(cursor - excess, excess);
        cursor -= static_cast<int>(excess);
        return Acceptable;
    }
    // Runs a paste of `text`; gives what did not fit.
    template <class Paste>
    QString Pasting(const QString &text, Paste paste) {
        pasted_ = text.size();
        cut_.clear();
        paste();
        pasted_ = 0;
        return std::exchange(cut_, QString());
    }

private:
    const int *limit_;
    qsizetype pasted_ = 0;
    mutable QString cut_;
};

// An empty value shows as "---": a field holding only that is selected whole when it gets the
// focus, by Tab or by a click, so that what the officer types replaces it.
class LineEditWidget : public gui::TypingWidget<QLineEdit> {
public:
    using TypingWidget::TypingWidget;

protected:
    void focusInEvent(QFocusEvent *event) override {
        ForwardingWidget::focusInEvent(event);
        if (!HoldsEmptyMark()) return;
        // The click that gives the focus places the cursor when its button comes up.
        if (event->reason() == Qt::MouseFocusReason)
            selectOnRelease_ = true;
        else
            selectAll();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::MiddleButton)
            Paste(QClipboard::Selection, [&] { ForwardingWidget::mouseReleaseEvent(event); });
        else
            ForwardingWidget::mouseReleaseEvent(event);
        if (std::exchange(selectOnRelease_, false) && HoldsEmptyMark()) selectAll();
    }
    // A paste, by the keys, the context menu or the middle button, keeps what fits in the field.
    void keyPressEvent(QKeyEvent *event) override {
        if (event->matches(QKeySequence::Paste))
            Paste(QClipboard::Clipboard, [&] { ForwardingWidget::keyPressEvent(event); });
        else
            ForwardingWidget::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent *event) override {
        Paste(QClipboard::Clipboard, [&] { ForwardingWidget::contextMenuEvent(event); });
    }

private:
    bool HoldsEmptyMark() const { return text() == QLatin1String("---"); }
    template <class Run>
    void Paste(QClipboard::Mode mode, Run run) {
        auto *limit = static_cast<LengthValidator *>(const_cast<QValidator *>(validator()));
        const QString cut = limit->Pasting(QGuiApplication::clipboard()->text(mode), run);
        if (!cut.isEmpty()) static_cast<const TEdit *>(control_)->ReportPasteCut(cut);
    }

    bool selectOnRelease_ = false;
};

}  // namespace

TEdit::TEdit(TComponent *owner) : EditControl(owner) {
    SetBounds(0, 0, 121, 21);
}

TEdit::~TEdit() {
    EndTyping();
}

QWidget *TEdit::MakeWidget() {
    edit_ = new LineEditWidget(this);
    edit_->setValidator(new LengthValidator(&maxLength_, edit_));
    edit_->setText(text_);
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString &text) { TextTyped(text); });
    QObject::connect(edit_, &QLineEdit::returnPressed, edit_, [this] { CommitTyped(); });
    return UseEditor(edit_);
}

void TEdit::SetText(const QString &text) {
    if (text == text_) return;
    EndTyping();
    text_ = text;
    if (edit_ != nullptr) edit_->setText(text);
    Changed(false);
}

void TEdit::TextTyped(const QString &text) {
    if (text == text_) return;
    if (!beforeTyping_) {
        beforeTyping_ = text_;
        if (TForm *form = ParentForm()) {
            // One field is typed at a time: one left unsettled is settled before another begins.
            if (TWinControl *open = form->OpenTyping(); open != nullptr && open != this) open->CommitTyped();
            form->NoteOpenTyping(this);
        }
    }
    text_ = text;
    Changed(true);
}

void TEdit::EndTyping() {
    if (!beforeTyping_) return;  // the form notes only a field whose typing is open
    beforeTyping_.reset();
    if (TForm *form = ParentForm(); form != nullptr && form->OpenTyping() == this) form->NoteOpenTyping(nullptr);
}

QString TEdit::Judge(QString &taken) const {
    taken = text_;
    return Check && text_ != beforeTyping_ ? Check(taken) : QString();
}

QString TEdit::SettledText() const {
    if (!beforeTyping_) return text_;
    QString taken;
    return Judge(taken).isEmpty() ? taken : *beforeTyping_;
}

void TEdit::CommitTyped() {
    if (!beforeTyping_) return;
    const QString before = *beforeTyping_;
    QString taken;
    const QString refusal = Judge(taken);
    EndTyping();
    if (refusal.isEmpty()) {
        SetText(taken);
        return;
    }
    SetText(before);
    Application->MessageBox(refusal, QStringLiteral("Wartość nie przyjęta"), MB_OK | MB_ICONWARNING);
}

void TEdit::ReportPasteCut(const QString &cut) const {
    constexpr size_t kShown = 40;
    Application->MessageBox(QStringLiteral("Pole „%1” mieści najwyżej %2: z wklejonego tekstu pominięto „%3”.")
                                .arg(FieldName.isEmpty() ? Name() : FieldName)
                                .arg(QString::fromStdString(runtime::CountOf(maxLength_, runtime::kLetterNoun)))
                                .arg(QString::fromStdString(runtime::CutAtLetter(cut.toStdString(), kShown))),
                            QStringLiteral("Tekst skrócony"), MB_OK | MB_ICONWARNING);
}

void TEdit::SelectAll() {
    if (edit_ != nullptr) edit_->selectAll();
}

void TEdit::SetMaxLength(int length) {
    maxLength_ = length < 0 ? 0 : length;
}

void TEdit::ApplyReadOnly(bool value) {
    if (edit_ != nullptr) edit_->setReadOnly(value);
}
