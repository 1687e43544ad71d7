// What the officer typed or erased before a meter is read: a job shown without the meter's serial is
// another meter's job, so its typed identity, vehicle and description give way to the meter's fresh
// job; and a field erased just before the readout took its focus is settled as erased, "---".
#include "tests/acceptance/job_comparison.h"

namespace {

class TextsBeforeTheMeter : public JobComparison {
protected:
    TEdit *Field(const char *name) const { return dynamic_cast<TEdit *>(form->FindComponent(name)); }
};

// Texts typed on the data page of a fresh program, then a readout of either family: each field
// shows what the same readout shows in a fresh program.
TEST_F(TextsBeforeTheMeter, ATypedJobWithoutASerialGivesWayToTheMeterRead) {
    struct Case {
        const char *scenario;
        bool novitiusPage;  // the tyre size in parts is on the NOVITIUS page only
        const char *field;
        QString typed;
    };
    const Case cases[] = {{"novitius.txt", true, "Edit458", "3"},
                          {"novitius.txt", true, "Edit457", "12"},
                          {"novitius.txt", true, "Edit11", "opis zlecenia"},
                          {"novitius.txt", true, "Edit22", "2020-06-15"},
                          {"own_family_pass_one_run.txt", false, "Edit11", QString::fromStdString(Num("60,000"))}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " " + c.field);
        FreshFolder();
        Start();
        Play(c.scenario);
        const QString fresh = Field(c.field)->Text();
        FreshFolder();
        TForm1 &w = Start();
        Click(w.Panel156);  // Param.
        Click(c.novitiusPage ? w.RadioButton2 : w.RadioButton1);
        TEdit *field = Field(c.field);
        TypeInto(field, c.typed);
        Click(w.Panel156);  // the field left
        ASSERT_EQ(field->Text(), c.typed);
        Play(c.scenario);
        EXPECT_EQ(field->Text(), fresh);
    }
}

// A blank typed into "Wydział zamiejscowy" and the field not left when the interface begins a layout
// change: the procedure keeps the station's texts aside and shows them again when it ends, as the
// field keeps them, "---" for a blank, never the unsettled text past the field's check.
TEST_F(TextsBeforeTheMeter, AStationTextStillTypedWhenALayoutChangeBeginsIsKeptAsItsFieldKeepsIt) {
    TForm1 &w = Start();
    Click(w.Panel156);  // Param.
    TypeInto(w.Edit482, " ");
    Play("layout_change.txt");
    if (w.Panel342->Color() == clWhite) Click(w.Panel342);  // Z/U: the procedure ended
    Click(w.Panel156);
    EXPECT_EQ(w.Edit482->Text(), "---");
    EXPECT_EQ(std::get<std::string>(w.CollectJob()[storage::kGenData].at(1)).substr(0, 3), "---");
}

// Texts typed on the data page, the last field not left, when the interface begins a layout change:
// when "Z/U" ends the procedure, the remarks ("UWAGI") come back with the applicant and the address
// as typed; a text its field's check refuses is refused at that moment with the field's message, as
// leaving the field does, and the field keeps its value before.
TEST_F(TextsBeforeTheMeter, TextsTypedWhenALayoutChangeBeginsComeBackOrAreRefusedWithTheFieldsMessage) {
    struct Case {
        const char *field;
        QString typed;
        bool taken;
    };
    const Case cases[] = {{"Memo1", "uwaga inspektora", true},
                          {"Edit102", "2025-02-30", false},
                          {"Edit10", QStringLiteral("Kowalski ж"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        FreshFolder();
        TForm1 &w = Start();
        Click(w.Panel156);  // Param.
        const std::pair<TMemo *, QString> memos[] = {{w.Memo5, "Wnioskodawca\nul. Polna 1"},
                                                     {w.Memo4, "ul. Długa 2\n00-001 Warszawa"}};
        for (const auto &[memo, text] : memos) {
            Click(memo);
            Type(memo, text);
        }
        auto *field = dynamic_cast<TControl *>(w.FindComponent(c.field));
        auto *edit = dynamic_cast<TEdit *>(field);
        const QString before = edit != nullptr ? edit->Text() : QString();
        Click(field);
        Type(field, c.typed);
        const size_t boxesBefore = boxes.size();
        Play("layout_change.txt");
        ASSERT_TRUE(TForm1::Lit(w.Panel342)) << "the interface began a layout change";
        if (c.taken) {
            EXPECT_EQ(boxes.size(), boxesBefore);
        } else {
            EXPECT_EQ(boxes.size(), boxesBefore + 1) << "the refused text is named in a box";
            if (boxes.size() > boxesBefore)
                EXPECT_TRUE(boxes.back().text.startsWith("Pole „" + edit->FieldName + "” nie przyjmuje wpisu: "))
                    << boxes.back().text.toStdString();
        }
        Click(w.Panel342);  // Z/U: the procedure ended
        Click(w.Panel156);  // Param.
        for (const auto &[memo, text] : memos)
            EXPECT_EQ(memo->Lines().Lines().join('\n').toStdString(), text.toStdString()) << memo->Name().toStdString();
        if (edit != nullptr)
            EXPECT_EQ(edit->Text().toStdString(), before.toStdString());
        else
            EXPECT_EQ(w.Memo1->Lines().Lines().join('\n').toStdString(), c.typed.toStdString());
    }
}

// A value typed into the list of tested tariffs, which takes nothing typed, the field still focused
// when the meter is read: the readout's list stands, as in a fresh program, and leaving the field
// takes nothing back.
TEST_F(TextsBeforeTheMeter, AReadoutWritesOverWhatWasBeingTypedInTheField) {
    Start();
    Play("novitius.txt");
    const QString fresh = form->Edit8->Text();
    ASSERT_FALSE(fresh.isEmpty());
    FreshFolder();
    TForm1 &w = Start();
    Click(w.Panel156);  // Param.
    TypeInto(w.Edit8, QString::fromStdString(Num("60,000")));
    Play("novitius.txt");
    Click(w.Panel156);  // the field left
    EXPECT_EQ(w.Edit8->Text(), fresh);
}

// The generator's accuracy typed on "Ust." and still open when the meter's run reports it: the
// field shows, keeps and settles the signed value the run writes, as the same run in a fresh program.
TEST_F(TextsBeforeTheMeter, TheRunsAccuracyReplacesOneTypedBefore) {
    Start();
    Play("own_family_pass_one_run.txt");
    const QString fresh = form->Edit437->Text();
    ASSERT_TRUE(fresh.startsWith('+')) << fresh.toStdString();
    FreshFolder();
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    TypeInto(w.Edit437, "3");
    Play("own_family_pass_one_run.txt");
    EXPECT_EQ(w.Edit437->Text().toStdString(), fresh.toStdString());
    Click(w.Panel156);  // Param.: a click settles what was typed
    EXPECT_EQ(w.Edit437->Text().toStdString(), fresh.toStdString());
    const storage::FieldValue kept = w.CollectJob()[storage::kGenData].at(32);  // the accuracy's field
    EXPECT_EQ(kept, storage::FieldValue(fresh.toStdString()));
}

// A station's text erased by each means, its field still focused when the meter is read: the next
// click settles it as no value, as the officer leaving the field does.
TEST_F(TextsBeforeTheMeter, AFieldErasedAsTheMeterIsReadIsSettledAsNoValue) {
    struct Erasing {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const Erasing erasings[] = {{"Delete", Qt::Key_Delete, Qt::NoModifier, {}},
                                {"Backspace", Qt::Key_Backspace, Qt::NoModifier, {}},
                                {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18")}};
    for (const char *name : {"Edit28"})
        for (const Erasing &e : erasings) {
            SCOPED_TRACE(std::string(name) + " by " + e.name);
            FreshFolder();
            TForm1 &w = Start();
            Click(w.Panel156);  // Param.
            TEdit *field = Field(name);
            TypeInto(field, "X");
            Click(field);
            Type(field, "");  // selected whole
            PressKey(w, e.key, e.modifiers, e.text);
            ASSERT_EQ(field->Text(), "");
            Play("novitius.txt");
            Click(w.Panel163);  // Ust.
            EXPECT_EQ(field->Text(), "---");
        }
}

// The job's description, an extra device, a seal and a seal's count typed and erased, each by
// another means: each shows "---" again, and the job's record holds the extra devices as a fresh
// job does.
TEST_F(TextsBeforeTheMeter, AnErasedDescriptionDeviceOrSealIsNoValue) {
    TForm1 &w = Start();
    const storage::JobRecord fresh = w.CollectJob();
    const QString separator(QChar(FormatSettings.DecimalSeparator));
    struct Case {
        TEdit *edit;
        const char *page;
        QString erasing;  // typed over the selected text; empty: Delete
    };
    const Case cases[] = {{w.Edit11, "Panel156", {}}, {w.Edit461, "Panel161", {}}, {w.Edit16, "Panel161", " "},
                          {w.Edit451, "Panel161", separator}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit->Name().toStdString());
        Click(dynamic_cast<TControl *>(w.FindComponent(c.page)));
        TypeInto(c.edit, "7");
        Click(c.edit);
        Type(c.edit, c.erasing);
        if (c.erasing.isEmpty()) PressKey(w, Qt::Key_Delete);
        Click(w.Panel156);  // the field left
        EXPECT_EQ(c.edit->Text(), "---");
    }
    EXPECT_EQ(RecordDifferences(fresh, w.CollectJob()), std::vector<std::string>{});
}

}  // namespace
