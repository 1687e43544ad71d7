// What the officer types into a field of numbers or dates, through the keyboard focus as a keyboard
// types it: a value of the field's kind is taken and shown in the form the job keeps; anything else
// is refused with a Polish message naming the field, which keeps its value; a result cell that shows
// nothing measured is not measured anywhere.
#include "tests/acceptance/station_day.h"

namespace {

class TypedFields : public StationDay {
protected:
    // Types `text` over the field as the officer does, then Enter; gives the message it raised.
    QString TypeOver(TEdit *field, const QString &text) {
        const size_t before = boxes.size();
        Click(field);
        Type(field, text + "\n");
        return boxes.size() > before ? boxes.back().text : QString();
    }
    TEdit *Cell(int column, int row) const { return form->FareGridColumns[26 * column + row]; }
    // The NOM cell's number as the grid's "Poprawny" column evaluates it (three decimals).
    static constexpr int kCorrectColumn = 3;
    static constexpr int kMeterFeeColumn = 2;
    std::string Other() const { return FormatSettings.DecimalSeparator == '.' ? "," : "."; }
};

// The results grid's NOM cell (row 1 of tariff 1's time test): a plain number of the separator in
// force is taken and evaluated as shown; every other text is refused naming the cell, and the cell
// and its evaluation keep the value before; blanks, a lone separator, "---" and a cell emptied by
// Backspace are one "not measured": "---" on the screen, in the evaluation and in the tested list.
TEST_F(TypedFields, AResultCellTakesANumberOrNothingAndRefusesTheRest) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel159);  // Wyniki
    Click(w.Panel126);  // czas
    ASSERT_EQ(TypeOver(Cell(0, 0), "120"), "");
    ASSERT_EQ(Cell(kCorrectColumn, 0)->Text().toStdString(), Num("120,000"));
    ASSERT_EQ(w.Edit8->Text(), "1,");

    struct Case {
        std::string typed;
        const char *shown;    // what the cell shows after; nullptr: refused, the value before stays
        const char *correct;  // "Poprawny" of the row, in comma form
    };
    const Case cases[] = {
        {"abc", nullptr, "120,000"},
        {"1" + Other() + "5", nullptr, "120,000"},
        {"0x10", nullptr, "120,000"},
        {"1e3", nullptr, "120,000"},
        {"-5", nullptr, "120,000"},
        {"99999999999999999999", nullptr, "120,000"},
        {"ąę", nullptr, "120,000"},
        {" 7 ", "7", "7,000"},
        {Num("2,5"), "2,5", "2,500"},
        {Num("3,"), "3", "3,000"},
    };
    for (const Case &c : cases) {
        const QString before = Cell(0, 0)->Text();
        const QString message = TypeOver(Cell(0, 0), QString::fromStdString(c.typed));
        if (c.shown == nullptr) {
            EXPECT_TRUE(message.startsWith("Pole „NOM., wiersz 1” nie przyjmuje wpisu:")) << c.typed << ": " << message.toStdString();
            EXPECT_EQ(Cell(0, 0)->Text(), before) << c.typed;
            // Put the value the case expects back for the next one.
        } else {
            EXPECT_EQ(message, "") << c.typed;
            EXPECT_EQ(Cell(0, 0)->Text().toStdString(), Num(c.shown)) << c.typed;
        }
        EXPECT_EQ(Cell(kCorrectColumn, 0)->Text().toStdString(), Num(c.correct)) << c.typed;
        EXPECT_EQ(w.Edit8->Text(), "1,") << c.typed;
        if (c.shown != nullptr) TypeOver(Cell(0, 0), "120");
    }

    // The count N takes whole numbers only.
    EXPECT_TRUE(TypeOver(Cell(1, 0), QString::fromStdString(Num("1,5"))).startsWith("Pole „N, wiersz 1”"));
    EXPECT_EQ(Cell(1, 0)->Text(), "---");
    EXPECT_EQ(TypeOver(Cell(1, 0), "2"), "");
    EXPECT_EQ(Cell(1, 0)->Text(), "2");

    for (const QString erase : {QString(" "), QString(FormatSettings.DecimalSeparator), QString("---"), QString("\b")}) {
        EXPECT_EQ(TypeOver(Cell(0, 0), erase), "") << erase.toStdString();
        EXPECT_EQ(Cell(0, 0)->Text(), "---") << "erased by \"" << erase.toStdString() << "\"";
        EXPECT_EQ(Cell(kCorrectColumn, 0)->Text(), "---") << erase.toStdString();
        EXPECT_EQ(w.Edit8->Text(), "") << erase.toStdString();
        EXPECT_TRUE(w.Label218->Visible()) << "Brak wyników!";
        TypeOver(Cell(0, 0), "120");
        EXPECT_EQ(w.Edit8->Text(), "1,");
    }
}

// A computed cell of the grid takes nothing typed: a fee typed over a measured row's "OPŁATA
// TAKSOMETR" or "OPŁATA STANOWISKO" is refused naming the cell, and the computed fee stays.
TEST_F(TypedFields, ComputedCellsTakeNothingTyped) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel157);  // Tar.1-4
    ASSERT_EQ(TypeOver(dynamic_cast<TEdit *>(w.FindComponent("Edit352")), QString::fromStdString(Num("8,00"))), "");
    Click(w.Panel159);  // Wyniki
    Click(w.Panel126);  // czas
    ASSERT_EQ(TypeOver(Cell(0, 0), "120"), "");
    ASSERT_EQ(TypeOver(Cell(1, 0), "1"), "");
    ASSERT_EQ(Cell(kMeterFeeColumn, 0)->Text().toStdString(), Num("8,00"));
    for (const auto &[column, name] : {std::pair{kMeterFeeColumn, "OPŁATA TAKSOMETR"}, std::pair{5, "OPŁATA STANOWISKO"}}) {
        const QString computed = Cell(column, 0)->Text();
        for (const std::string typed : {Num("8,00") + "x240", std::string("7")}) {
            const QString message = TypeOver(Cell(column, 0), QString::fromStdString(typed));
            EXPECT_TRUE(message.startsWith(QString("Pole „%1, wiersz 1”").arg(name))) << typed << ": " << message.toStdString();
            EXPECT_EQ(Cell(column, 0)->Text(), computed) << name << " " << typed;
        }
    }
}

// Number fields of the job: the time generator's accuracy and the set speed of the time test take
// a number of their range and refuse text, naming the field.
TEST_F(TypedFields, NumberFieldsRefuseText) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel156);  // Param.
    EXPECT_TRUE(TypeOver(w.Edit437, "abc").startsWith("Pole „DOKŁADNOŚĆ GENERATORA WEWNĘTRZNEGO IMPULSÓW CZASU [%]”"));
    EXPECT_EQ(w.Edit437->Text(), "---");
    EXPECT_EQ(TypeOver(w.Edit437, QString::fromStdString(Num("-0,5"))), "");
    EXPECT_EQ(w.Edit437->Text().toStdString(), Num("-0,5"));
    EXPECT_NE(TypeOver(w.Edit437, "200"), "");
    EXPECT_EQ(w.Edit437->Text().toStdString(), Num("-0,5"));
    // The list of tested tariffs is the program's: nothing typed there is kept with the job.
    EXPECT_TRUE(TypeOver(w.Edit8, "0x00").startsWith("Pole „SPRAWDZANE TARYFY”"));
    EXPECT_EQ(w.Edit8->Text(), "");

    // In calculation system "S" the time test shows the speed the device ran it at: it is the
    // device's, and takes nothing typed.
    EXPECT_EQ(TypeOver(w.Edit108, "S"), "");
    Click(w.Panel159);  // Wyniki
    Click(w.Panel126);  // czas
    ASSERT_TRUE(w.Edit394->Widget()->isVisible());
    const QString shownSpeed = w.Edit394->Text();
    for (const std::string typed : {Num("0,00abc"), Num("30,00")}) {
        EXPECT_TRUE(TypeOver(w.Edit394, QString::fromStdString(typed)).startsWith("Pole „Prędkość dla testu czasu [km/h]”"))
            << typed;
        EXPECT_EQ(w.Edit394->Text(), shownSpeed);
    }
}

// A change of a tariff's field selects every tariff in turn, which locks the other tariffs' fields
// for a moment: the field typed into keeps the keyboard focus, so every key of a number reaches it
// and the number is taken whole.
TEST_F(TypedFields, ATariffFieldKeepsTheFocusWhileANumberIsTyped) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel157);  // Tar.1-4
    TEdit *field = w.TariffPanelEdits[8 * evaluation::kCps];
    EXPECT_EQ(TypeOver(field, QString::fromStdString(Num("12,5"))), "");
    EXPECT_EQ(FocusedControlOf(w), field);
    EXPECT_EQ(field->Text().toStdString(), Num("12,5"));
    EXPECT_EQ(w.TariffParams[evaluation::kCps][0], Num("12,5"));
}

// A typed job begins with no calculation system; the first value typed into the set speed (on the
// tariff page) or the constant St (on the results page) makes it "S". The pages are laid out for
// that system from the start, so that in either test a field the officer types into stays under
// the keys and takes every one of them.
TEST_F(TypedFields, TheSetSpeedAndStTakeEveryKeyBeforeTheSystemIsSet) {
    for (const char *test : {"Panel126", "Panel127"}) {  // czas, droga
        SCOPED_TRACE(test);
        TForm1 &w = Start();
        Click(w.Panel163);  // Ust.
        ASSERT_EQ(w.Edit108->Text(), "---");
        struct Field {
            TEdit *edit;
            TPanel *page;
            QString typed;
            const std::string *store;
        };
        const Field fields[] = {{w.Edit29, w.Panel159, "2500", &w.StalaStTaryf[0]},
                                {w.Edit353, w.Panel157, "40", &w.TariffParams[evaluation::kVset][0]}};
        int typedInto = 0;
        for (const Field &f : fields) {
            Click(w.Panel159);  // Wyniki, where the test is chosen
            Click(dynamic_cast<TPanel *>(w.FindComponent(test)));
            if (f.page != w.Panel159) Click(f.page);
            if (!f.edit->Widget()->isVisible()) continue;
            ++typedInto;
            EXPECT_EQ(TypeOver(f.edit, f.typed), "");
            EXPECT_TRUE(f.edit->Widget()->isVisible()) << f.edit->Name().toStdString() << " hid under the keys";
            EXPECT_EQ(f.edit->Text(), f.typed);
            EXPECT_EQ(*f.store, f.typed.toStdString());
        }
        if (std::string(test) == "Panel127") EXPECT_EQ(typedInto, 2) << "the distance test shows both";
    }
}

// The dates of "Poz." take a real day in the form they show, YYYY-MM-DD; anything else is refused
// naming the field, kept neither in the field nor in poz.txt for the next start.
TEST_F(TypedFields, DatesAreRealDaysOrRefused) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel161);  // Poz.
    struct Case {
        TEdit *field;
        const char *name;
        const char *refused;
        const char *taken;
    };
    const Case cases[] = {{w.Edit483, "od", "2026-02-30", "2026-02-28"},
                          {w.Edit484, "do", "abc", "2027-02-28"},
                          {w.Edit485, "Data sporządzenia protokołu", "31.13.2026", "2026-12-12"}};
    for (const Case &c : cases) {
        EXPECT_EQ(TypeOver(c.field, c.taken), "") << c.name;
        const QString message = TypeOver(c.field, c.refused);
        EXPECT_TRUE(message.startsWith(QString("Pole „%1” nie przyjmuje wpisu: „%2”").arg(c.name, c.refused)))
            << message.toStdString();
        EXPECT_EQ(c.field->Text(), c.taken) << c.name;
    }
    // The legal texts the page shows are the job's choice, changed with their ">" editor: typing
    // there changes nothing, so no print shows a text the job does not keep.
    for (TMemo *memo : {w.Memo10, w.Memo22}) {
        const QString shown = memo->Text();
        Click(memo);
        PressKey(*form, Qt::Key_A, Qt::ControlModifier);
        TypeKeys(*form, "Łódź");
        EXPECT_EQ(memo->Text(), shown) << memo->Name().toStdString();
    }
    QFile places(workDir.filePath("poz.txt"));
    ASSERT_TRUE(places.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(places.readAll());
    for (const Case &c : cases) {
        EXPECT_TRUE(kept.contains(c.taken)) << kept.toStdString();
        EXPECT_FALSE(kept.contains(c.refused)) << kept.toStdString();
    }
    TForm1 &again = Start();
    EXPECT_EQ(again.Edit483->Text(), "2026-02-28");
    EXPECT_EQ(again.Edit484->Text(), "2027-02-28");

    // The date of the application in the layout change procedure, beside its sign.
    Click(again.Panel342);  // Z/U
    Click(again.Panel385);  // TAK
    Click(again.Panel161);  // Poz.
    const QString before = again.Edit510->Text();
    EXPECT_TRUE(TypeOver(again.Edit510, "xyz").startsWith("Pole „DATA” nie przyjmuje wpisu: „xyz”"));
    EXPECT_EQ(again.Edit510->Text(), before);
    EXPECT_EQ(TypeOver(again.Edit510, "2026-03-01"), "");
    EXPECT_EQ(again.Edit510->Text(), "2026-03-01");
}

// Results erased by a blank over the first point of a failing test: the tariff is no longer
// tested and its failure is no reason, on the screen, on annex B and after a reload alike.
TEST_F(TypedFields, AnErasedTestGivesNoReasonOnScreenPaperOrReload) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_slow_tariff.txt");
    ASSERT_EQ(w.Memo1->Lines().Lines(), QStringList{"błąd pomiaru czasu"});
    Click(w.Panel163);  // Ust.
    Click(w.Panel159);  // Wyniki
    Click(w.TariffSelPanels[1]);
    Click(w.Panel127);  // droga
    EXPECT_EQ(TypeOver(Cell(0, 0), " "), "");
    Click(w.Panel126);  // czas
    EXPECT_EQ(TypeOver(Cell(0, 0), " "), "");
    EXPECT_EQ(Cell(0, 0)->Text(), "---");
    EXPECT_EQ(w.Edit8->Text(), "A1,");
    EXPECT_EQ(w.Memo1->Lines().Lines().join("").toStdString(), "");
    EXPECT_EQ(w.Panel13->Font().Color(), clBlack);

    const ShownJob shown = LookThroughJob();
    Save();
    Print({w.Panel246});  // annex B
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(Has(pages[0], "błąd pomiaru")) << pages[0];
    ExpectReloadAndReprintEqual(shown, "12345");
}

}  // namespace
