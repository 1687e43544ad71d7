/*
 * Tests the edit and memo controls on a shown form, driven by clicks and keys as a user makes
 * them, and the string list behind a memo's lines. The fixture builds a form with one edit and one
 * memo and records the text each control holds at each OnChange. Checks about messages read
 * `boxes`, the modal boxes the program raised. The last two tests need no window: they cover the
 * string list's bounds, line breaks and its files in code page 1250.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "gui_fixture.h"
#include "platform/gui/controls.h"
#include "platform/runtime/cp1250.h"
#include "platform/runtime/errors.h"

namespace {

class TextControls : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form = CreateForm<TForm>();
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        memo = new TMemo(form.get());
        memo->SetParent(form.get());
        edit->SetBounds(10, 10, 120, 24);
        memo->SetBounds(10, 50, 200, 80);
        form->Show();
        // The handlers are set after the bounds and Show, so the lists hold only what the tests
        // themselves cause.
        edit->OnChange = [this](TObject *) { editChanges.push_back(edit->Text()); };
        memo->OnChange = [this](TObject *) { memoChanges.push_back(memo->Text()); };
    }
    // The officer clicks the field and types.
    void ClickAndType(TControl *field, const QString &text) {
        ClickOnScreen(*form, field);
        TypeKeys(*form, text);
    }
    std::unique_ptr<TForm> form;
    TEdit *edit = nullptr;
    TMemo *memo = nullptr;
    QStringList editChanges, memoChanges;
};

}  // namespace

// OnChange fires only when the new text differs, and the handler already reads the new text. A
// second "---" therefore adds nothing.
TEST_F(TextControls, EditChangeFiresOnceInsideADifferingWriteAndNeverForTheSameText) {
    edit->SetText("---");
    EXPECT_EQ(editChanges, QStringList{"---"});
    edit->SetText("---");
    EXPECT_EQ(editChanges.size(), 1);
    edit->SetText("12,50");
    EXPECT_EQ(editChanges, (QStringList{"---", "12,50"}));
    EXPECT_EQ(static_cast<QLineEdit *>(edit->Widget())->text(), "12,50");
}

// A limit of 3 leaves the program's "123456" whole. Typing "12345" keeps "123": one change for
// each accepted key and none for the two refused. The change from resetting to "" is cleared first
// so it is not counted.
TEST_F(TextControls, MaxLengthLimitsTypingButNotTheProgramsText) {
    edit->SetMaxLength(3);
    edit->SetText("123456");
    EXPECT_EQ(edit->Text(), "123456");
    edit->SetText("");
    editChanges.clear();
    ClickAndType(edit, "12345");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(editChanges, (QStringList{"1", "12", "123"}));
}

// A paste keeps what fits before the limit, wherever the cursor stands, and says what was cut.
TEST_F(TextControls, APasteKeepsWhatFitsAndSaysWhatWasCut) {
    edit->SetMaxLength(5);
    edit->FieldName = "Nr zlecenia";
    edit->SetText("");
    QGuiApplication::clipboard()->setText("1234567");
    // The click gives the edit the focus, so the Ctrl+V that follows goes to it.
    ClickOnScreen(*form, edit);
    PressKey(*form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "12345");
    ASSERT_EQ(boxes.size(), 1u);
    // Pasting "1234567" into an empty field with a limit of 5 keeps "12345". The box names the
    // field by FieldName and quotes the cut "67".
    EXPECT_EQ(boxes[0].text, "Pole „Nr zlecenia” mieści najwyżej 5 znaków: z wklejonego tekstu pominięto „67”.");

    // Home and two Deletes leave "345" with the cursor at its start. There is room for two more
    // characters, so "abc" pastes as "ab" before "345" and "c" is cut.
    PressKey(*form, Qt::Key_Home);
    PressKey(*form, Qt::Key_Delete);
    PressKey(*form, Qt::Key_Delete);  // "345", the cursor before it
    QGuiApplication::clipboard()->setText("abc");
    PressKey(*form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "ab345");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.endsWith("pominięto „c”.")) << boxes[1].text.toStdString();

    // A paste that fits says nothing; a key past the limit is refused as before.
    PressKey(*form, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects all five characters, so the paste replaces them and "abc" fits without a box.
    // Typing "defg" then stops at "abcde".
    PressKey(*form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "abc");
    TypeKeys(*form, "defg");
    EXPECT_EQ(edit->Text(), "abcde");
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(TextControls, ExceptionInATypedChangeIsReportedAndTypingGoesOn) {
    edit->OnChange = [](TObject *) { throw EConvertError("'x' nie jest liczbą całkowitą"); };
    ClickAndType(edit, "xy");
    EXPECT_EQ(edit->Text(), "xy");
    // Each of the two typed letters raises one error box, yet both letters stay. The shown message
    // gains a full stop.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].kind, TModalBox::Error);
    EXPECT_EQ(boxes[0].text, "'x' nie jest liczbą całkowitą.");
}

// Text ends every line with CRLF, while the widget joins lines with bare newlines and no final
// break. Clearing an already empty list fires no change.
TEST_F(TextControls, MemoLinesAddFiresChangeAndTextEndsEveryLineWithCrLf) {
    memo->Lines().Add("---");
    memo->Lines().Add("---");
    EXPECT_EQ(memoChanges, (QStringList{"---\r\n", "---\r\n---\r\n"}));
    EXPECT_EQ(static_cast<QPlainTextEdit *>(memo->Widget())->toPlainText(), "---\n---");
    memo->SetText("---\r\n---\r\n");  // same lines: no change
    EXPECT_EQ(memoChanges.size(), 2);
    memo->Lines().Clear();
    memo->Lines().Clear();
    EXPECT_EQ(memoChanges.size(), 3);
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(TextControls, TypingIntoAMemoUpdatesItsLines) {
    ClickAndType(memo, "ab\n");
    // The typed break is shown but starts no line until "c" is typed, which makes it the second
    // line.
    EXPECT_EQ(memo->Lines().Count(), 1);
    EXPECT_EQ(memo->ShownText(), "ab\n");  // the typed break is kept
    TypeKeys(*form, "c");
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->ShownText(), "ab\nc");
    EXPECT_EQ(memo->Lines()[1], "c");
    EXPECT_EQ(memoChanges.back(), "ab\r\nc\r\n");
}

TEST(Strings, IndexPastTheEndRaisesAListErrorWhileTheSafeGetterGivesEmpty) {
    TStringList list;
    // CRLF, LF and CR each end a line, so "a\r\nb\nc\rd" gives 4 lines, and Text rewrites every
    // break as CRLF.
    list.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    // Indexes from 0 to Count-1 are valid, so 4 and -1 throw. Insert at Count (4) appends.
    EXPECT_THROW(list.Strings(4), EListError);
    EXPECT_THROW(list.Strings(-1), EListError);
    EXPECT_THROW(list.SetStrings(4, "x"), EListError);
    EXPECT_THROW(list.Delete(4), EListError);
    EXPECT_EQ(list.StringOrEmpty(4), "");
    list.SetStrings(3, "D");
    list.Insert(4, "e");
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nD\r\ne\r\n");
    // Two breaks make two empty lines, not a third after the last break.
    list.SetText("\r\n\r\n");
    EXPECT_EQ(list.Count(), 2);
}

TEST(Strings, FilesAreCodePage1250WithCrLf) {
    const QString polish = QString::fromUtf8("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    QTemporaryDir folder;  // of its own: other builds' test programs may run this test meanwhile
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("strings_cp1250_test.txt");
    TStringList list;
    list.Add(polish);
    list.Add("");
    list.Add("mp");
    list.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, QByteArray::fromStdString(Utf8ToCp1250(polish.toStdString())) + "\r\n\r\nmp\r\n");
    // The 18 letters take one byte each, and the three CRLF breaks plus "mp" add 8: 26 bytes.
    EXPECT_EQ(bytes.size(), polish.size() + 8);
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Lines(), list.Lines());
    QFile::remove(path);
    EXPECT_THROW(back.LoadFromFile(path), Exception);
    EXPECT_THROW(back.SaveToFile(folder.filePath("no/such/dir/x.txt")), Exception);
    EXPECT_EQ(back.Count(), 3);  // a failed load keeps the lines
}
