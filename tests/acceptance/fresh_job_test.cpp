// A new job after a loaded one, as the officer begins it ("Leg.", a readout, typed results): it
// holds nothing of the loaded job that no screen shows, and what it shows and prints is what the
// same job shows and prints in a fresh program.
#include <QDir>
#include <QFile>
#include <functional>
#include <sstream>

#include "tests/acceptance/job_comparison.h"

namespace {

class FreshJobs : public StationDay {
protected:
    // The program ended and its folder emptied but for the prints; then started again.
    TForm1 &StartInAnEmptyFolder() {
        form.reset();
        for (const QString &name : QDir(workDir.path()).entryList(QDir::Files))
            if (!name.startsWith("print")) EXPECT_TRUE(QFile::remove(workDir.filePath(name))) << name.toStdString();
        return Start();
    }
    // CZYTAJ BD, and the first job of the list loaded.
    void LoadFirstJob() {
        Click(form->Panel36);
        ASSERT_TRUE(form->Panel38->Visible());
        Click(form->JobRowPanels[0]);
        ASSERT_FALSE(form->Panel38->Visible());
    }
    // The job of a scenario saved, then loaded: the job shown is a loaded one.
    void SaveAndLoad() {
        Save();
        LoadFirstJob();
    }
    void TypeOver(TEdit *edit, const QString &text) {
        Click(edit);
        Type(edit, text);
        ASSERT_EQ(edit->Text(), text) << edit->Name().toStdString();
    }
    // Selects the whole text of the edit and deletes it.
    void Erase(TEdit *edit) {
        Click(edit);
        Type(edit, QString());
        PressKey(*form, Qt::Key_Backspace);
        ASSERT_EQ(edit->Text(), "") << edit->Name().toStdString();
    }
    // The items of a scenario whose line holds `what`, as a scenario of their own.
    static std::string ScenarioItems(const char *name, const char *what) {
        std::ifstream file(std::string(STATION_SCENARIO_DIR) + "/" + name);
        std::string items;
        for (std::string line; std::getline(file, line);)
            if (Has(line, what)) items += line + "\n";
        return items;
    }
    // The officer's look at the verdict: "SPRAWDZANE TARYFY", the regime caption red, the
    // "no results" label, and whether the certificate can be ticked.
    std::string VerdictShown() {
        TForm1 &w = *form;
        Click(w.Panel33);  // DRUKUJ: the print options
        const bool certificate = w.Panel249->Enabled();
        Click(w.Panel39);  // ANULUJ
        std::ostringstream shown;
        shown << "tested \"" << w.Edit8->Text().toStdString() << "\""
              << (w.Panel13->Font().Color() == clRed ? ", red" : ", black")
              << (w.Label218->Visible() ? ", no results" : "") << (certificate ? ", certificate" : "");
        return shown.str();
    }
};

// "Leg." over a loaded job, positive or negative, and a new meter typed on the data page: the
// reasons and the printed-files line of the loaded job are gone at once, and the new job's record
// and annex B hold no set speed, side number or tested tariff of the loaded one.
TEST_F(FreshJobs, LegOverALoadedJobLeavesNothingOfItThatNoScreenShows) {
    struct Case {
        const char *scenario;
        bool negative;
    };
    for (const Case &c : {Case{"own_family_pass.txt", false}, Case{"own_family.txt", true}}) {
        SCOPED_TRACE(c.scenario);
        TForm1 &w = StartInAnEmptyFolder();
        if (!c.negative) Click(w.Panel392);  // AUTO-Leg off: the four runs make one job
        Play(c.scenario);
        ASSERT_EQ(w.Edit21->Text(), "12345");
        SaveAndLoad();
        ASSERT_EQ(w.Edit21->Text(), "12345");
        ASSERT_NE(w.Edit8->Text(), "");
        Print({w.Panel246});
        ASSERT_TRUE(w.PrintedFilesLabel->Caption().startsWith("Zapisano:"));
        Click(w.Panel156);  // Param.
        ASSERT_EQ(w.Memo1->Text().trimmed().isEmpty(), !c.negative) << w.Memo1->Text().toStdString();

        Click(w.Panel162);  // Leg.: a new job
        EXPECT_EQ(w.Memo1->Text().trimmed(), "") << "no reason of the loaded job stays in UWAGI";
        EXPECT_EQ(w.PrintedFilesLabel->Caption(), "") << "no file of the loaded job is named";
        TypeOver(w.Edit21, "N777");
        TypeOver(w.Edit110, "WX 7777");
        EXPECT_EQ(w.Edit8->Text(), "");

        const storage::JobRecord record = w.CollectJob();
        for (int i = 0; i < 8; ++i) {
            const auto speed = record[storage::kGenData].find(50 + 9 * i + 6);  // Vj of tariff i
            if (speed != record[storage::kGenData].end())
                EXPECT_EQ(std::get<std::string>(speed->second), "---") << "tariff " << i + 1;
        }
        const auto side = record[storage::kGenData].find(14);
        if (side != record[storage::kGenData].end()) EXPECT_EQ(std::get<std::string>(side->second), "");

        Print({w.Panel246, w.Panel247});  // annex B and the protocol
        const std::vector<std::string> pages = Printed(printRun);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(Has(pages[0], "N777")) << pages[0];
        EXPECT_EQ(PagesWith(pages, "Prędkość zadana w pomiarach"), 1);
        for (const std::string &page : pages) {
            std::istringstream lines(page);
            for (std::string line; std::getline(lines, line);)
                if (Has(line, "Prędkość zadana w pomiarach"))
                    EXPECT_EQ(line.find_first_of("0123456789"), std::string::npos) << line;
            EXPECT_FALSE(Has(page, "BOK00012")) << page;
            EXPECT_FALSE(Has(page, "SPRAWDZANE TARYFY: A")) << page;
        }
    }
}

// Results typed on the results page and erased again, wholly or in part, and a nominal value that
// only begins with a number (refused, the value before kept): the tariffs listed as tested, the verdict and the certificate box are
// those the same job shows when it is loaded again.
TEST_F(FreshJobs, ATariffIsTestedByItsResultsAloneWhileTypingAndOnLoad) {
    const char other = FormatSettings.DecimalSeparator == ',' ? '.' : ',';
    struct Case {
        const char *name;
        QString tariff1, tariff2;  // the first NOM cell of the time test as left; empty: erased
        const char *tested;
    };
    const Case cases[] = {
        {"typed and erased", "", "", ""},
        {"one kept, one erased", QString::fromStdString(Num("1,000")), "", "1,"},
        // Refused at the field: the number typed before stays, and so does the tariff's test.
        {"a number and more", QString("1") + other + "5", "", "1,"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TForm1 &w = StartInAnEmptyFolder();
        Click(w.Panel163);  // "Ust.": the officer types the job
        Click(w.Panel156);  // Param.
        TypeOver(w.Edit21, "N777");
        Click(w.Panel159);  // Wyniki
        Click(w.Panel126);  // czas
        for (const auto &[tariff, left] : {std::pair{0, c.tariff1}, std::pair{1, c.tariff2}}) {
            Click(w.TariffSelPanels[tariff]);
            TypeOver(w.FareGridColumns[0], QString::fromStdString(Num("1,000")));
            TypeOver(w.FareGridColumns[26], "1");
            ASSERT_NE(w.Edit8->Text(), "") << "a typed nominal value marks the tariff";
            if (left.isEmpty()) {
                Erase(w.FareGridColumns[0]);
                Erase(w.FareGridColumns[26]);
            } else {
                TypeOver(w.FareGridColumns[0], left);
            }
        }
        EXPECT_EQ(w.Edit8->Text(), c.tested);
        const std::string shown = VerdictShown();
        if (std::string(c.tested).empty())
            EXPECT_EQ(shown, "tested \"\", red, no results") << "no positive verdict without a measurement";

        Save();
        TForm1 &again = Start();
        Click(again.Panel36);  // CZYTAJ BD
        Click(again.JobRowPanels[0]);
        ASSERT_EQ(again.Edit21->Text(), "N777");
        EXPECT_EQ(VerdictShown(), shown) << "the reloaded job";
    }
}

// A readout over a loaded job shows the interface the station has connected, on the screen and
// on every annex B page, not the one the loaded job was measured with.
TEST_F(FreshJobs, AReadoutAfterALoadShowsTheConnectedInterface) {
    Start();
    Play("own_family.txt");
    Save();
    interfaceVersion = "V2.00.07";
    TForm1 &w = Start();
    ASSERT_EQ(w.Label155->Caption(), "SOFT:V2.00.07");
    LoadFirstJob();
    ASSERT_EQ(w.Label155->Caption(), "SOFT:V1.04.02");
    Play("novitius.txt");
    ASSERT_EQ(w.Edit21->Text(), "ABC12345");
    EXPECT_EQ(w.Label155->Caption(), "SOFT:V2.00.07");
    Print({w.Panel246});
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(PagesWith(pages, "SOFT:V2.00.07"), static_cast<int>(pages.size()));
    EXPECT_EQ(PagesWith(pages, "V1.04.02"), 0);
}

// Another meter read over a loaded own-family job, by its totaliser record (a ZT test) or by a
// NOVITIUS readout that sends no identity, only its counters or its trip: the window shows what
// the same readout shows in a fresh program started in the same folder, nothing of the loaded meter.
TEST_F(FreshJobs, AnotherMetersReadoutWithoutAnIdentityMessageForgetsTheLoadedMeter) {
    struct Case {
        const char *name;
        std::string items;
    };
    const Case cases[] = {
        {"own-family ZT totaliser test", ScenarioItems("own_family_zt.txt", "kline")},
        {"NOVITIUS counters", ScenarioItems("novitius.txt", "2E F2 15")},
        {"NOVITIUS trip", ScenarioItems("novitius.txt", "2E F2 14")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.items.empty());
        StartInAnEmptyFolder();
        Play("own_family.txt");
        Save();
        Start();
        PlayText(c.items);
        const ShownJob fresh = LookThroughJob();

        TForm1 &w = Start();
        LoadFirstJob();
        ASSERT_EQ(w.Edit21->Text(), "12345");
        PlayText(c.items);
        ShownJob shown = LookThroughJob();
        // The check period's dates: a fresh program shows those it remembers from the last meter
        // read, the job of another meter has none until its clock gives them.
        for (const char *date : {"seals/Edit483", "seals/Edit484"}) {
            if (fresh.count(date) == 0) continue;  // the page not shown
            EXPECT_EQ(shown[date], "---");
            shown[date] = fresh.at(date);
        }
        EXPECT_EQ(ShownDifferences(fresh, shown), "");
    }
}

// A load is a look at a saved job: meter 12345's job saved with slot 0's scope text, then slot 0's
// text replaced and taken in its editor and the seals page's remembered texts typed anew; the old
// job loaded shows its own text and texts. The next job, begun by another meter's readout or by
// "Leg.", shows the station's, as a fresh program does: the text last taken in the editor, on the
// screen and on the protocol and the certificate, and the texts typed after the save.
TEST_F(FreshJobs, TheNextJobAfterALoadTakesTheStationsLegalBasisAndRememberedTexts) {
    const QString scope = "Rozporządzenie NOWE z 2026 r.\no zakresie sprawdzeń";
    const auto shownScope = [this] {
        return form->Memo10->Lines().Lines().join('\n').trimmed().toStdString();
    };
    for (const bool readout : {true, false}) {
        SCOPED_TRACE(readout ? "meter 54321 read" : "Leg.");
        TForm1 &w = StartInAnEmptyFolder();
        Click(w.Panel392);  // AUTO-Leg off: the runs make one job
        Play("own_family_pass.txt");
        ASSERT_EQ(w.Edit21->Text(), "12345");
        const QString oldScope = w.Memo10->Text();
        Save();
        Click(w.Panel161);  // Poz.
        Click(w.Button21);  // the scope texts' editor, on slot 0
        Click(w.Memo23);
        Type(w.Memo23, scope);
        Click(w.Panel436);  // POBIERZ
        Click(w.Panel414);  // TAK
        ASSERT_EQ(shownScope(), scope.toStdString());
        TypeOver(w.MarkNameEdits[0], "plomba stacji");
        TypeOver(w.ExtraDeviceEdits[0], "urządzenie stacji");
        const auto station = [&w] {
            return (w.MarkNameEdits[0]->Text() + "|" + w.ExtraDeviceEdits[0]->Text()).toStdString();
        };
        const std::string stationTexts = station();

        LoadFirstJob();
        ASSERT_EQ(w.Edit21->Text(), "12345");
        EXPECT_EQ(w.Memo10->Text().toStdString(), oldScope.toStdString())
            << "the old job shows its own scope";
        EXPECT_NE(station(), stationTexts) << "the old job shows its own texts";
        if (readout) {
            PlayText(jobcompare::WithIdentity(jobcompare::Scenario("own_family_pass.txt"), nullptr, "54321"));
            ASSERT_EQ(w.Edit21->Text(), "54321");
        } else {
            Click(w.Panel162);  // Leg.
        }
        EXPECT_EQ(shownScope(), scope.toStdString());
        EXPECT_EQ(station(), stationTexts);
        if (!readout) continue;
        Print({w.Panel247, w.Panel249});  // the protocol and the certificate
        const std::vector<std::string> pages = Printed(printRun);
        EXPECT_EQ(PagesWith(pages, "NOWE"), 2);
        EXPECT_EQ(PagesWith(pages, "§28, §29"), 0) << "the old job's scope";
    }
}

// The calculation system the station shows is kept by the folder's first job: the first save keeps
// "S" as shown, so a start, and a family button's fresh job, show "S" again, as before the save.
TEST_F(FreshJobs, TheFirstSavedJobKeepsTheStationsCalculationSystem) {
    TForm1 &w = StartInAnEmptyFolder();
    Click(w.Panel156);  // Param.
    ASSERT_EQ(w.Edit12->Text(), "S");
    TypeOver(w.Edit21, "N777");
    Save();
    Click(w.Panel163);  // Ust.
    Click(w.Panel162);  // Leg.
    for (TRadioButton *family : {w.RadioButton2, w.RadioButton1}) {
        Click(family);
        EXPECT_EQ(w.Edit12->Text().toStdString(), "S") << family->Name().toStdString();
    }
    Click(Start().Panel156);  // Param. of the program started again
    EXPECT_EQ(form->Edit12->Text().toStdString(), "S") << "after a start";
}

// The small service panel on "Param." hides the second flag row of both tariff pages for the job
// shown; the next job, begun by a readout, by "Ust." and "Leg." or by a load, shows the row again as
// a fresh program does.
TEST_F(FreshJobs, TheTariffFlagsHiddenForAJobShowAgainInTheNext) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");
    Save();
    const std::pair<const char *, std::function<void()>> nextJobs[] = {
        {"a readout", [this] { Play("own_family_pass_one_run.txt"); }},
        {"\"Ust.\" and \"Leg.\"",
         [&w, this] {
             Click(w.Panel163);  // Ust.
             Click(w.Panel162);  // Leg.
         }},
        {"a load", [this] { Load("12345"); }},
    };
    // Each tariff page's flags as the officer sees them: "s" shown, "-" hidden.
    const auto flagsShown = [&w, this] {
        std::string shown;
        for (TPanel *page : {w.Panel157, w.Panel158}) {  // Tar.1-4, Tar.5-8
            Click(page);
            for (TPanel *flag : w.TariffFlagPanels2)
                if (flag->Parent()->Visible()) shown += flag->Visible() ? 's' : '-';
        }
        return shown;
    };
    ASSERT_EQ(flagsShown(), "ssssssss");
    for (const auto &[name, begin] : nextJobs) {
        Click(w.Panel156);  // Param.
        Click(w.Panel12);
        EXPECT_EQ(flagsShown(), "--------") << "within the job before " << name;
        begin();
        EXPECT_EQ(flagsShown(), "ssssssss") << "after " << name;
    }
}

}  // namespace
