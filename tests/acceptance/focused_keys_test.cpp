// Keys go to the field the officer sees focused, or nowhere: a click on a locked field or a page
// changed under a focused field leaves no field of a hidden page taking what is typed.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <map>

#include "tests/acceptance/station_day.h"

namespace {

class FocusedKeys : public StationDay {
protected:
    // What every field of the window holds, shown or not, by name: an edit's or a memo's text, whether
    // a radio button is chosen.
    std::map<std::string, QString> FieldTexts() const {
        std::map<std::string, QString> texts;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent *c = form->Components(i);
            if (auto *edit = dynamic_cast<TEdit *>(c))
                texts[edit->Name().toStdString()] = edit->Text();
            else if (auto *memo = dynamic_cast<TMemo *>(c))
                texts[memo->Name().toStdString()] = memo->Text();
            else if (auto *radio = dynamic_cast<TRadioButton *>(c))
                texts[radio->Name().toStdString()] = radio->Checked() ? "chosen" : "not chosen";
        }
        return texts;
    }
    // The fields whose text differs, one line each.
    static std::string Changed(const std::map<std::string, QString> &before,
                               const std::map<std::string, QString> &after) {
        std::string lines;
        for (const auto &[name, text] : before)
            if (after.at(name) != text)
                lines += name + ": \"" + text.toStdString() + "\" -> \"" + after.at(name).toStdString() + "\"\n";
        return lines;
    }
};

TEST_F(FocusedKeys, KeysTypedOnALockedCellChangeNoField) {
    TForm1 &w = Start();
    Click(w.Panel159);  // Wyniki
    TEdit *nominal = w.FareGridColumns[0];
    ASSERT_FALSE(nominal->Enabled()) << "a results cell is locked until a working mode is chosen";
    Click(nominal);
    const std::map<std::string, QString> before = FieldTexts();
    TypeKeys(w, "1 abc");  // a space chooses a focused radio button
    EXPECT_EQ(Changed(before, FieldTexts()), "");
    EXPECT_EQ(FocusedControlOf(w), nullptr) << FocusedControlOf(w)->Name().toStdString() << " holds the focus";
}

// A field focused on one page, then another page opened: the keys reach no field until the officer
// clicks one, and then only it.
TEST_F(FocusedKeys, APageClosedTakesTheFocusOfItsFieldWithIt) {
    TForm1 &w = Start();
    Click(w.Panel156);  // Param.
    Click(w.Edit473);   // the station's name
    ASSERT_EQ(FocusedControlOf(w), w.Edit473);
    Click(w.Panel157);  // the tariffs of the first page
    const std::map<std::string, QString> before = FieldTexts();
    TypeKeys(w, "7");
    EXPECT_EQ(Changed(before, FieldTexts()), "");
    Click(w.Panel156);
    Click(w.Edit473);
    Type(w.Edit473, "Stanowisko 7");
    EXPECT_EQ(w.Edit473->Text(), "Stanowisko 7");
}

// A tariff field erased, then another clicked: settling the first refreshes the tariff page, which
// locks its fields for a moment, and the field clicked still takes the focus and the keys.
TEST_F(FocusedKeys, TheFieldClickedAfterAnErasedTariffFieldTakesTheKeys) {
    TForm1 &w = Start();
    Click(w.Panel158);  // Tar.5-8
    Click(w.Edit47);
    Type(w.Edit47, "");
    PressKey(w, Qt::Key_Delete);
    gui::AdvanceTime(200);
    Click(w.Edit48);
    Type(w.Edit48, "5");  // fails when the keys would go to another field
    EXPECT_EQ(w.Edit48->Text(), "5");
}

// A date typed on "Poz." (in a folder where its file cannot be written, too, which raises a box at
// the first key), then "Param." opened: the keys reach no field of either page until the officer
// clicks one, whichever field the window system would hand the focus on to.
TEST_F(FocusedKeys, KeysAfterAPageChangeReachNoFieldUnclicked) {
    for (const bool unwritable : {false, true}) {
        SCOPED_TRACE(unwritable ? "poz.txt cannot be written" : "poz.txt written");
        QFile::remove(workDir.filePath("poz.txt"));
        if (unwritable) ASSERT_TRUE(QDir(workDir.path()).mkdir("poz.txt"));
        TForm1 &w = Start();
        Click(w.Panel163);  // Ust.
        Click(w.Panel161);  // Poz.
        Click(w.Edit484);   // do
        const size_t boxesBefore = boxes.size();
        Type(w.Edit484, "2026-03-01");
        EXPECT_EQ(boxes.size(), boxesBefore + (unwritable ? 1 : 0));
        Click(w.Panel156);  // Param.
        const std::map<std::string, QString> before = FieldTexts();
        TypeKeys(w, "77");
        EXPECT_EQ(Changed(before, FieldTexts()), "");
        EXPECT_EQ(FocusedControlOf(w), nullptr) << FocusedControlOf(w)->Name().toStdString() << " holds the focus";
        EXPECT_EQ(w.Edit484->Text(), "2026-03-01");
        QDir(workDir.path()).rmdir("poz.txt");
    }
}

// The box that a date's first key raises in a folder where "poz.txt" cannot be written, shown as
// the window system shows it: the officer's next keys, typed on, go to the box, which the officer
// then closes. The click on "Param." refuses the date left unfinished, in a box of its own; the keys
// typed at once after it, before the page has changed, reach no field. Keys then reach only the
// field clicked on the page shown: the station's name on "Param." takes every key, and no key
// reaches the hidden date, which "Poz." shows as it was.
TEST_F(FocusedKeys, KeysAfterABoxReachOnlyTheFieldClickedOnThePageShown) {
    ASSERT_TRUE(QDir(workDir.path()).mkdir("poz.txt"));
    TForm1 &w = Start();
    Application->ModalBoxResponder = nullptr;
    QStringList shown;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shown += box->text();
        if (shown.size() == 1) QTest::keyClicks(box, "026-12-01");
        box->button(QMessageBox::Ok)->click();
    });
    answering.start(20);
    Click(w.Panel163);  // Ust.
    Click(w.Panel161);  // Poz.
    Click(w.Edit484);   // do
    const QString date = w.Edit484->Text();
    Type(w.Edit484, "2");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("poz.txt")) << shown[0].toStdString();
    ClickOnScreen(w, w.Panel156);  // Param., whose page is shown once the queued command runs
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(FocusedControlOf(w), nullptr) << FocusedControlOf(w)->Name().toStdString() << " holds the focus";
    TypeKeys(w, "RO");
    gui::AdvanceTime(200);
    Click(w.Edit473);  // Nazwa stanowiska
    Type(w.Edit473, "Stanowisko RO");
    EXPECT_EQ(w.Edit473->Text(), "Stanowisko RO");
    Click(w.Panel161);  // Poz.
    EXPECT_EQ(w.Edit484->Text(), date);
    for (const QString &text : shown) EXPECT_FALSE(text.contains("RO")) << text.toStdString();
    answering.stop();
    QDir(workDir.path()).rmdir("poz.txt");
}

}  // namespace
