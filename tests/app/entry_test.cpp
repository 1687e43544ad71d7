/*
 * Checks the program's entry run inside a fresh temporary folder under a Qt application, with
 * every modal box recorded instead of shown. SetUp installs a responder that stores each box and
 * answers IDOK, so no dialog blocks a test. TearDown removes it, destroys the components and
 * returns to the previous folder. One test runs the start with the message loop ended beforehand
 * and checks both windows and the picture formats. The other checks that an exception escaping the
 * entry is shown as an error box while RunEntry still returns 0.
 */
#include "app/entry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/form1.h"
#include "app/form2.h"
#include "platform/gui/picture.h"
#include "platform/runtime/errors.h"

namespace {

// The program starts in a folder of its own: a program beside it in the same folder (another test's)
// would refuse it the folder's tables.
class Entry : public ::testing::Test {
protected:
    void SetUp() override {
        QDir::setCurrent(workDir.path());
        gui::EnsureQtApplication();
        // Each box is appended to `boxes` and answered with IDOK, so a test can assert on the
        // texts afterwards.
        Application->ModalBoxResponder = [this](const TModalBox &box) {
            boxes.push_back(box);
            return IDOK;
        };
    }
    void TearDown() override {
        // The responder is cleared before the components are destroyed, so no box raised during
        // destruction reaches `boxes` after the test.
        Application->ModalBoxResponder = nullptr;
        Application->DestroyComponents();
        QDir::setCurrent(previousDir);
    }
    // Initialised when the fixture is constructed, before SetUp changes the folder, so it holds
    // the folder the test started in.
    const QString previousDir = QDir::currentPath();
    QTemporaryDir workDir;
    std::vector<TModalBox> boxes;
};

}  // namespace

TEST_F(Entry, CreatesTheMainWindowAndAHiddenSecondWindow) {
    int argc = 1;
    char name[] = "kestrium";
    char *argv[] = {name, nullptr};
    Application->Terminate();  // the loop ends at once
    EXPECT_EQ(RunEntry([&] { StartStation(argc, argv); }), 0);
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Form1->Caption(), "Kestrium v1.04.02");
    EXPECT_EQ((std::array{Form1->Left(), Form1->Top()}), (std::array{0, 0}));
    EXPECT_TRUE(Form1->AutoSize());
    EXPECT_EQ(Form1->Color(), clGray);
    EXPECT_TRUE(Form1->Visible());
    ASSERT_NE(Form2, nullptr);
    EXPECT_EQ(Form2->Caption(), "Form2");
    EXPECT_EQ((std::array{Form2->Left(), Form2->Top(), Form2->Width(), Form2->Height()}),
              (std::array{274, 143, 253, 87}));
    EXPECT_FALSE(Form2->Visible());
    // No box was recorded, so the start reported no error.
    EXPECT_TRUE(boxes.empty());
    // The program reads the picture formats of its documents.
    for (const char *format : {"bmp", "jpg", "gif"})
        EXPECT_FALSE(TPicture::FileFormatDescription(format).isEmpty()) << format;
}

TEST_F(Entry, AnEscapingExceptionIsShownInTheErrorBoxAndTheEntryReturnsZero) {
    EXPECT_EQ(RunEntry([] { throw EDatabaseError("Invalid password"); }), 0);
    EXPECT_EQ(RunEntry([] { throw std::bad_alloc(); }), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].kind, TModalBox::Error);
    // The exception's message gains a full stop: "Invalid password" is shown as "Invalid
    // password.".
    EXPECT_EQ(boxes[0].text, "Invalid password.");
    // An exception without a database message, here std::bad_alloc, still gives a box, but with
    // empty text.
    EXPECT_EQ(boxes[1].text, "");
}
