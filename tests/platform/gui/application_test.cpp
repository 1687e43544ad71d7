/*
 * These tests cover the application layer that sits under the forms, driven through the GuiTest
 * fixture. Modal boxes and file dialogs are answered by responders; in this fixture the reply
 * comes from reply and every box is recorded in boxes. An exception thrown from a click, a
 * dispatch or deferred paint work becomes exactly one error box, and the events after it still
 * run. Separate tests cover a real message box wrapping very long text, closing the main form
 * ending the application, auto-sized forms and work that runs once after the next paint.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "gui_fixture.h"
#include "platform/gui/controls.h"
#include "platform/runtime/errors.h"

namespace {

// This empty subclass only gives these tests their own suite name on top of GuiTest.
class ApplicationTest : public GuiTest {};

}  // namespace

TEST_F(ApplicationTest, ModalBoxesAreAnsweredByTheResponder) {
    // The value set in reply before each call is what the responder returns from MessageBox. Each
    // box is appended to boxes in call order.
    reply = IDNO;
    EXPECT_EQ(Application->MessageBox("Czy chcesz usunąć wybrany REKORD?", "Usuń REKORD!!!", MB_YESNO), IDNO);
    reply = IDOK;
    EXPECT_EQ(Application->MessageBox("Brak biblioteki", "INFO", MB_OK), IDOK);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Usuń REKORD!!!");
    EXPECT_EQ(boxes[0].flags & 0x0F, MB_YESNO);
    EXPECT_EQ(boxes[1].kind, TModalBox::Message);
}

TEST_F(ApplicationTest, AnExceptionInAClickIsReportedOnceAndTheNextEventRuns) {
    auto form = CreateForm<TForm>();
    auto *panel = new TPanel(form.get());
    panel->SetParent(form.get());
    int clicks = 0;
    panel->OnClick = [&](TObject *) {
        if (++clicks == 1) throw EConvertError("'---' nie jest liczbą");
    };
    // The first click throws and the second runs normally. Only one error box appears, and the
    // converted message gets a full stop added.
    panel->Click();
    panel->Click();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, TModalBox::Error);
    EXPECT_EQ(boxes[0].text, "'---' nie jest liczbą.");
}

// The real box, shown: a message with two 250-letter runs (a structure mismatch) wraps within the
// screen and still shows every letter.
TEST_F(ApplicationTest, AnErrorBoxWithLongUnbrokenTextWrapsWithinTheScreen) {
    // Without the responder the real QMessageBox opens. The zero-delay timer fires inside its
    // modal loop, takes its measurements and accepts the box so that HandleException can return.
    Application->ModalBoxResponder = nullptr;
    const QString structure = "T" + QString(249, 'B');
    const QString message = "GenData.db: układ pól w pliku „" + structure + "” różni się od oczekiwanego „" +
                            QString(250, 'I') + "\"";
    int width = 0, screenWidth = 0, textWidth = 0, labelWidth = 0;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->frameGeometry().width();
        screenWidth = box->screen()->availableGeometry().width();
        const auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        textWidth = label->minimumSizeHint().width();  // its widest unbreakable piece
        labelWidth = label->width();
        shown = box->text();
        box->accept();
    });
    Application->HandleException(EDatabaseError(message.toStdString()));
    EXPECT_GT(width, 0);
    EXPECT_LE(width, screenWidth);
    EXPECT_LE(textWidth, labelWidth);  // no letter cut off
    // Zero-width spaces may be inserted as break points in the long runs. Once they are removed,
    // the text must match the message exactly.
    EXPECT_EQ(shown.remove(QChar(0x200B)).toStdString(), message.toStdString());
}

TEST_F(ApplicationTest, ExceptionTextGetsAFullStopOnlyWhenItEndsInALetterOrDigit) {
    const std::pair<const char *, const char *> cases[] = {
        {"abc", "abc."}, {"abc.", "abc."}, {"Uwaga!", "Uwaga!"}, {"", ""}, {"5", "5."}};
    for (auto [message, shown] : cases) Application->HandleException(Exception(message));
    ASSERT_EQ(boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(boxes[i].text, cases[i].second);
}

TEST_F(ApplicationTest, OtherExceptionsAreShownTooAndNothingEscapesADispatch) {
    // Exceptions outside the Exception family are also caught. A std::runtime_error shows its
    // what() text with a full stop, and a thrown int shows an empty box.
    gui::Dispatch([] { throw std::runtime_error("bad"); });
    gui::Dispatch([] { throw 42; });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "bad.");
    EXPECT_EQ(boxes[1].text, "");
}

TEST_F(ApplicationTest, FileDialogsAskTheResponder) {
    TOpenDialog dialog(nullptr);
    Application->FileDialogResponder = [](TOpenDialog &d) {
        d.SetFileName("/tmp/capture.bin");
        return true;
    };
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/tmp/capture.bin");
    // When the responder returns false, Execute reports a cancel and the earlier file name "kept"
    // stays in place.
    Application->FileDialogResponder = [](TOpenDialog &) { return false; };
    dialog.SetFileName("kept");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "kept");
    // Each "name|pattern" pair becomes "name (patterns)" with semicolons turned into spaces, and
    // the pairs are joined with ";;". A name that already ends in parentheses is kept as it is.
    EXPECT_EQ(gui::ToQtFilter("Pliki (*.bin)|*.bin|Wszystkie|*.*;*"), "Pliki (*.bin);;Wszystkie (*.* *)");
}

TEST_F(ApplicationTest, DesktopRectangleCanBeFixedForTests) {
    Application->SetDesktopRect(QRect(0, 0, 1276, 916));
    EXPECT_EQ(Application->DesktopRect(), QRect(0, 0, 1276, 916));
    // Passing nullopt drops the fixed rectangle, so the real desktop, which is not empty, is
    // reported again.
    Application->SetDesktopRect(std::nullopt);
    EXPECT_FALSE(Application->DesktopRect().isEmpty());
}

TEST_F(ApplicationTest, CloseAsksOnCloseAndClosingTheMainFormTerminates) {
    TForm *form = nullptr;
    Application->CreateForm(form);
    ASSERT_EQ(Application->MainForm(), form);
    form->Show();
    TCloseAction answer = caNone;
    form->OnClose = [&](TObject *, TCloseAction &action) {
        EXPECT_EQ(action, caHide);
        action = answer;
    };
    // OnClose receives caHide. Answering caNone keeps the form visible and the application
    // running. Answering caHide hides the main form and terminates the application.
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(Application->Terminated());
    answer = caHide;
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(Application->Terminated());
    // DestroyComponents also clears MainForm, so no dangling form is left behind.
    Application->DestroyComponents();
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ApplicationTest, AutoSizedFormFollowsItsControls) {
    auto form = CreateForm<TForm>();
    auto *panel = new TPanel(form.get());
    panel->SetParent(form.get());
    form->SetAutoSize(true);
    // The auto-sized form grows to the panel's far edges: 10 + 638 = 648 wide and 20 + 458 = 478
    // high.
    panel->SetBounds(10, 20, 638, 458);
    EXPECT_EQ(form->Width(), 648);
    EXPECT_EQ(form->Height(), 478);
}

// Work waiting for the window's paint runs once, after the paint, in the order given; an error it
// raises goes to the error box and the work after it still runs.
TEST_F(ApplicationTest, WorkAfterTheNextPaintRunsOnceAfterThePaintAndReportsItsError) {
    auto form = CreateForm<TForm>();
    std::vector<std::string> ran;
    form->AfterNextPaint([&] { ran.push_back("first"); });
    form->AfterNextPaint([&] { throw EDatabaseError("GenData.db: błędne hasło lub plik nie jest tabelą"); });
    form->AfterNextPaint([&] { ran.push_back("third"); });
    // Before Show there is no paint, so processing events runs none of the three queued tasks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.empty()) << "not before the window shows";

    form->Show();
    // The loop is capped at 1000 turns and stops once both tasks that do not throw have run. The
    // throwing task in between produces the one error box.
    for (int turn = 0; turn < 1000 && ran.size() < 2; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "GenData.db: błędne hasło lub plik nie jest tabelą.");

    // The queue is used up by the first paint, so a forced repaint runs nothing again.
    form->Widget()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.size(), 2u) << "a later paint runs nothing again";
}
