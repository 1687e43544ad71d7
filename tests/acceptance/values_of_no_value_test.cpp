// A value that is not there prints as a fresh job prints it, whatever left it out: a tariff page the
// meter never sent, a field typed and erased, a field typed as blanks only. And a job's tariffs are
// named on paper as the screen names them.
#include "tests/acceptance/job_comparison.h"

namespace {

class NoValue : public JobComparison {
protected:
    // Annex B as printed, word by word.
    std::string AnnexB() {
        Print({form->Panel246});  // WYZNACZENIE BŁĘDÓW WSKAZAŃ TAKSOMETRU
        std::string text;
        for (const std::string &page : Printed(printRun)) text += jobcompare::Words(page);
        return text;
    }
    // The field's text erased: selected and deleted, or typed over with a blank.
    void EraseBy(TEdit *edit, bool blank) {
        Click(edit);
        Type(edit, blank ? " " : "");
        if (!blank) PressKey(*form, Qt::Key_Delete);
    }
};

// The first part of a two-part readout sends the second layout's tariffs no mode-D steps: the first
// print shows them as the reprint of the reloaded job does.
TEST_F(NoValue, ModeDStepsOfTariffsNotSentPrintFirstAsOnTheReprint) {
    Start();
    Play("own_family_two_part.txt");
    const ShownJob shown = LookThroughJob();
    Save();
    Print({form->Panel246});  // WYZNACZENIE BŁĘDÓW WSKAZAŃ TAKSOMETRU
    ExpectReloadAndReprintEqual(shown, "12345");
}

// The meter's calculation mode and the tariff of its cash register typed and erased on the data page
// of either family before "Leg.": the job typed next prints "---" there, as the same job typed in a
// fresh program.
TEST_F(NoValue, FieldsErasedBeforeLegPrintAsInAFreshJob) {
    // An own-family meter typed after "Leg.", the fields erased by Delete; a NOVITIUS one, by a blank.
    for (const auto &[target, blank] : {std::pair{3, false}, std::pair{4, true}}) {
        SCOPED_TRACE(jobcompare::kTargets[target].name);
        FreshFolder();
        Start();
        DoTarget(target);
        const std::string fresh = AnnexB();
        FreshFolder();
        TForm1 &w = Start();
        Click(w.Panel156);  // Param.
        Click(OwnFamilyTarget(target) ? w.RadioButton1 : w.RadioButton2);
        for (TEdit *edit : {w.Edit108, w.Edit25}) {
            TypeInto(edit, "X");
            EraseBy(edit, blank);
        }
        DoTarget(target);
        EXPECT_EQ(AnnexB(), fresh);
    }
}

// Results typed into tariffs whose page letter is not known: the tariff's button reads "---", but the
// tested list names the tariff by its place on the page, on the screen and on annex B's list and
// results pages ("---" there would read as "no value"). A page of a readout the meter has not sent,
// and an own-family job typed after "Leg." with two tariffs.
TEST_F(NoValue, ATestedTariffOfAPageWithoutALetterIsNamedByItsPlace) {
    struct Case {
        bool typedJob;                      // else the readout's other layout, whose page was not sent
        std::vector<int> tariffs;           // buttons whose time results are typed
        const char *listed;                 // Edit8
        std::vector<const char *> printed;  // lines of annex B
    };
    const Case cases[] = {
        {false, {7}, "4,", {"SPRAWDZANE TARYFY: 4\n", "TARYFA 4\n"}},
        {true, {0, 1}, "1,2,", {"SPRAWDZANE TARYFY: 1,2\n", "TARYFA 1\n", "TARYFA 2\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.listed);
        FreshFolder();
        TForm1 &w = Start();
        if (c.typedJob) {
            DoTarget(3);  // OwnTypedAfterLeg
        } else {
            Click(w.Panel392);  // AUTO-Leg off: the typed results join the meter's job
            Play("own_family_two_part.txt");
        }
        Click(w.Panel163);  // Ust.
        Click(w.Panel159);  // Wyniki
        Click(w.Panel126);  // czas
        if (!c.typedJob) Click(w.Panel318);  // the other layout
        for (const int tariff : c.tariffs) {
            Click(w.TariffSelPanels[tariff]);
            EXPECT_EQ(w.TariffSelPanels[tariff]->Caption(), "---") << "the button keeps its caption";
            TypeInto(w.FareGridColumns[0], QString::fromStdString(Num("60,000")));
            TypeInto(w.FareGridColumns[26], "1");
        }
        EXPECT_EQ(w.Edit8->Text(), c.listed);
        const std::string annex = AnnexB();
        for (const char *line : c.printed) EXPECT_TRUE(Has(annex, line)) << line << " not in:\n" << annex;
        EXPECT_FALSE(Has(annex, "TARYFA ---\n")) << "a results page headed by no name";
    }
}

// The time test's first point erased on a passing readout: the test is not measured, so it gives no
// reason and none of its rows a result, while the distance test keeps the tariff tested and the job
// positive, on the screen and on annex B.
TEST_F(NoValue, ATestWithoutItsFirstPointIsNotMeasured) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");
    const QString listed = w.Edit8->Text();
    ASSERT_FALSE(listed.isEmpty());
    Click(w.Panel163);  // Ust.
    Click(w.Panel159);  // Wyniki
    Click(w.TariffSelPanels[0]);
    Click(w.Panel126);  // czas
    Erase(w.FareGridColumns[0]);
    Erase(w.FareGridColumns[26]);
    EXPECT_EQ(w.Edit8->Text(), listed) << "the distance test keeps the tariff tested";
    EXPECT_EQ(w.Memo1->Text().trimmed(), "") << "no reason";
    EXPECT_NE(w.Panel13->Font().Color(), clRed);
    for (int row = 0; row < 10; ++row)
        for (int column = 2; column < 10; ++column) {
            TEdit *cell = w.FareGridColumns[26 * column + row];
            EXPECT_EQ(cell->Text(), "---") << "row " << row << ", column " << column;
            EXPECT_NE(cell->Color(), clRed) << "row " << row << ", column " << column;
        }
    const std::string annex = AnnexB();
    EXPECT_FALSE(Has(annex, "błąd pomiaru")) << annex;
    EXPECT_FALSE(Has(annex, "NEGATYWNY")) << annex;
}

// A NOVITIUS job in calculation mode "D", whose tests are typed with counts other than each other's, in
// either order, and one time test without its first point: annex B prints the fees the job holds, the
// same on the first print and on the reprint of the job reloaded in the program started again, whose
// load evaluates the tests in an order of its own.
TEST_F(NoValue, ModeDFeesPrintTheSameBeforeTheSaveAndAfterTheReload) {
    TForm1 &w = Start();
    DoTarget(4);  // NovitiusTypedAfterLeg
    TypeInto(w.Edit108, "D");
    Click(w.Panel157);  // the tariffs: JT, Opł P, and the first tariff's rates and steps
    TypeInto(w.Edit98, QString::fromStdString(Num("1,00")));
    const std::pair<int, const char *> firstTariff[] = {{evaluation::kOplP, "5,33"},
                                                        {evaluation::kOplD, "2,00"},
                                                        {evaluation::kOplC, "36,00"},
                                                        {evaluation::kDps, "1000"},
                                                        {evaluation::kCps, "120"}};
    for (const auto &[row, value] : firstTariff)
        TypeInto(w.TariffPanelEdits[8 * row], QString::fromStdString(Num(value)));
    Click(w.Panel163);  // Ust.
    Click(w.Panel159);  // Wyniki
    // The rows typed into a test: czas (Panel126) or droga (Panel127).
    const auto typeRows = [&](TPanel *test, const std::vector<std::pair<const char *, const char *>> &rows) {
        Click(test);
        for (size_t row = 0; row < rows.size(); ++row) {
            TypeInto(w.FareGridColumns[row], QString::fromStdString(Num(rows[row].first)));
            TypeInto(w.FareGridColumns[26 + row], rows[row].second);
        }
    };
    const std::vector<std::pair<const char *, const char *>> time = {{"60", "1"}, {"160", "2"}, {"260", "3"}};
    const std::vector<std::pair<const char *, const char *>> distance = {
        {"500", "1"}, {"700", "3"}, {"900", "5"}};
    // The first tariff's set speed, which the mode-D steps need, then its time test before its
    // distance test; the other two tariffs the other way round.
    Click(w.TariffSelPanels[0]);
    Click(w.Panel157);
    TypeInto(w.TariffPanelEdits[8 * evaluation::kVset], "30");
    Click(w.Panel159);
    typeRows(w.Panel126, time);
    typeRows(w.Panel127, distance);
    for (const int tariff : {1, 2}) {
        Click(w.TariffSelPanels[tariff]);
        typeRows(w.Panel127, distance);
        typeRows(w.Panel126, time);
    }
    Erase(w.FareGridColumns[0]);  // the third tariff's time test loses its first point
    Erase(w.FareGridColumns[26]);
    const std::string first = AnnexB();
    Save();
    Start();
    Load("N777");
    EXPECT_EQ(Diff(first, AnnexB()), "");
}

// Blanks typed into a field of text, or a lone separator into a number kept as text, are no value:
// "---" as in a fresh job, on the screen and on the paper of the meter read next. In a free text a
// lone separator is the text typed.
TEST_F(NoValue, BlanksAreNoValueAndSoIsALoneSeparatorInANumber) {
    Start();
    Play("novitius.txt");
    const std::string fresh = AnnexB();
    FreshFolder();
    TForm1 &w = Start();
    Click(w.Panel156);  // Param.
    Click(w.RadioButton2);  // NOVITIUS: its page shows the tyre size in parts
    const QString separator(QChar(FormatSettings.DecimalSeparator));
    struct Case {
        TEdit *edit;
        QString typed, shown;
    };
    const Case cases[] = {{w.Edit102, " ", "---"},      {w.Edit10, "   ", "---"},    {w.Edit482, " ", "---"},
                          {w.Edit458, " ", "---"},      {w.Edit458, separator, "---"}, {w.Edit107, separator, "---"},
                          {w.Edit28, separator, separator}, {w.Edit28, "---", "---"}};
    for (const Case &c : cases) {
        TypeInto(c.edit, c.typed);
        Click(w.Edit35);  // the field left
        EXPECT_EQ(c.edit->Text(), c.shown) << c.edit->Name().toStdString() << " \"" << c.typed.toStdString() << "\"";
    }
    Play("novitius.txt");
    EXPECT_EQ(AnnexB(), fresh);
}

}  // namespace
