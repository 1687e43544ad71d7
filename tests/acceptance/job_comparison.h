#pragma once
// A job done after other work against the same job done in a fresh program in an empty folder.
// Each run of a job is written as one text (every screen, the record, every printed page and the
// data of every code on it, and the same after a reload), so a difference reads as a diff of two
// texts. The targets are the jobs compared: readouts of a meter, and jobs typed after "Leg.".
#include <QDir>
#include <QFile>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance/print_comparison.h"
#include "tests/acceptance/station_day.h"
#include "tests/support/record_differences.h"

namespace jobcompare {

// 2025-03-03 10:05 UTC, inside the validity of the meters' tariff layouts; every target starts half
// an hour later, whatever its history took, so that its dates and times are those of the fresh run.
inline constexpr int64_t kMorning = 1740996300000;
inline constexpr int64_t kTargetStart = kMorning + 30 * 60 * 1000;

struct Target {
    const char *name;
    const char *serial;       // the number the reloaded job is found by
    const char *otherFamily;  // a readout of another meter for a history
    bool typed;               // begins with "Leg." and the family's button, then types the job
};
inline constexpr Target kTargets[] = {
    {"PassingOwnRun", "12345", "novitius.txt", false},
    {"OwnZtRun", "12345", "novitius.txt", false},
    {"NovitiusReadout", "ABC12345", "own_family.txt", false},
    {"OwnTypedAfterLeg", "N777", "novitius.txt", true},
    {"NovitiusTypedAfterLeg", "N777", "own_family.txt", true},
    {"TypedThenPartlyErased", "N777", "novitius.txt", true},
};
inline constexpr int kTargetCount = static_cast<int>(std::size(kTargets));

// The check period's dates ("od", "do") and the protocol's date are texts the folder remembers, as it
// remembers the station's texts: each change is written to a file, a start shows them again, and "Leg."
// keeps them as it keeps what the screens show; a family button or another meter's readout clears
// them. A job begun by "Leg." alone in a program started again therefore shows the dates the last job
// left, where an empty folder shows "---": the fresh run of a target is given them as the history
// left them (on the seals page, "Poz.").
inline constexpr const char *kRememberedDates[] = {"Edit483", "Edit484", "Edit485"};

// A readout of the meter the screens show is a re-verification of that meter: "Leg." keeps the meter's
// and the vehicle's texts, and the readout writes over only those it sends, so a tyre size or VIN the
// officer typed for the meter stays. The fresh run of such a target is given them as the history left
// them (on "Param."), the meter's number first; another meter's readout clears them in both runs.
inline constexpr const char *kMeterTexts[] = {"Edit21",  "Edit20",  "Edit110", "Edit22", "Edit111", "Edit24",
                                              "Edit457", "Edit434", "Edit458", "Edit486", "Edit38", "Edit7",
                                              "Edit25",  "Edit109", "Edit107", "Edit23",  "Memo3"};

// A printed page's lines with each run of blanks made one blank: a text wider or narrower than the
// other run's moves the columns after it, which is not a difference of its own.
inline std::string Words(const std::string &page) {
    std::string text;
    for (const char c : page)
        if (c != ' ' || (!text.empty() && text.back() != ' ' && text.back() != '\n')) text += c;
    return text;
}

// The text of a scenario of the simulator.
inline std::string Scenario(const char *name) {
    std::ifstream file(std::string(STATION_SCENARIO_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
// The scenario's own-family identity records with the option pair `options` (two characters, low
// digit first) and the serial number `serial` (up to six digits), where given.
inline std::string WithIdentity(std::string scenario, const char *options, const char *serial) {
    const std::string identity = "kline 01 2E F7 01 \"U0";
    for (size_t at = scenario.find(identity); at != std::string::npos; at = scenario.find(identity, at + 1)) {
        const size_t record = at + identity.size() - 2;  // the record's first character
        if (options != nullptr) scenario.replace(record + 2, 2, options);
        if (serial != nullptr) {
            // Six decimal digits, the last digit first.
            std::string digits(serial);
            digits.insert(0, 6 - digits.size(), '0');
            scenario.replace(record + 4, 6, std::string(digits.rbegin(), digits.rend()));
        }
    }
    return scenario;
}
// Only the meter's course records of a scenario: a course sent without a run.
inline std::string CourseOnly(const std::string &scenario) {
    std::istringstream in(scenario);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("record ", 0) == 0) kept += line + "\n";
    return kept;
}
// The first `share` percent of a scenario's items: the devices fall silent there.
inline std::string CutShort(const std::string &scenario, std::uint32_t share) {
    std::istringstream in(scenario);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string kept;
    for (size_t i = 0; i < lines.size() * (share % 100) / 100; ++i) kept += lines[i] + "\n";
    return kept;
}

}  // namespace jobcompare

class JobComparison : public StationDay {
protected:
    void SetUp() override {
        StationDay::SetUp();
        runtime::UseVirtualClock(jobcompare::kMorning);
    }

    // The program started again in an emptied folder, on the morning's clock: a fresh program.
    void FreshFolder() {
        form.reset();
        for (const QString &name : QDir(workDir.path()).entryList(QDir::Files))
            if (!name.startsWith("print")) {
                ASSERT_TRUE(QFile::remove(workDir.filePath(name))) << name.toStdString();
            }
        runtime::UseVirtualClock(jobcompare::kMorning);
    }

    void TypeInto(TEdit *edit, const QString &text) {
        Click(edit);
        Type(edit, text);
    }
    // Select all and the Delete key: the edit left empty.
    void Erase(TEdit *edit) {
        Click(edit);
        Type(edit, "");
        PressKey(*form, Qt::Key_Delete);
        ASSERT_EQ(edit->Text(), "") << edit->Name().toStdString();
    }

    // "Ust.", "Leg." and the family clicked on "Param.": where a typed target begins, a new job
    // whatever the window showed ("Leg." clicked while lit goes on with the job shown).
    virtual void BeginTypedJob(bool own) {
        TForm1 &w = *form;
        Click(w.Panel163);  // Ust.
        Click(w.Panel162);  // Leg.
        Click(w.Panel156);  // Param.
        Click(own ? w.RadioButton1 : w.RadioButton2);
    }
    // The meter typed: its number, registration and every other text of its identity that "Leg."
    // keeps on the screen for a verification of the same meter.
    void TypeMeter(bool own) {
        TForm1 &w = *form;
        Click(w.Panel156);  // Param.
        if (!own) TypeInto(w.Edit20, "Taxi e");
        const std::pair<TEdit *, const char *> identity[] = {{w.Edit21, "N777"},
                                                             {w.Edit110, "WX 7777"},
                                                             {w.Edit22, "2024010100"},
                                                             {w.Edit23, "ZT 1/2024"},
                                                             {w.Edit24, "V9.99"},
                                                             {w.Edit434, "CAFE0001"},
                                                             {w.Edit7, "VIN00000000000001"},
                                                             {w.Edit107, "3000"}};
        for (const auto &[edit, text] : identity) TypeInto(edit, text);
        if (own) TypeInto(w.Edit486, "195/65R15");  // the tyre size: only the own family's page shows it
    }
    static bool OwnFamilyTarget(int target) { return target != 4; }
    // Whether a readout target reads the own family's meter.
    static bool OwnFamilyReadout(int target) { return target != 2; }

    // The target's clock set; for a typed target, "Leg." and its family's button clicked.
    void BeginTarget(int target) {
        runtime::AdvanceVirtualClock(jobcompare::kTargetStart - runtime::WallClockMs());
        gui::AdvanceTime(200);
        if (jobcompare::kTargets[target].typed) BeginTypedJob(OwnFamilyTarget(target));
    }

    // The rest of the target after BeginTarget.
    void FinishTarget(int target) {
        TForm1 &w = *form;
        switch (target) {
            case 0:
                Play("own_family_pass_one_run.txt");
                break;
            case 1:
                Play("own_family_zt_job.txt");
                break;
            case 2:
                Play("novitius.txt");
                break;
            case 3:
            case 4:
                TypeMeter(OwnFamilyTarget(target));
                break;
            case 5: {
                TypeMeter(true);
                Click(w.Panel163);  // Ust.: results typed by hand
                Click(w.Panel159);  // Wyniki
                Click(w.Panel126);  // czas
                Click(w.TariffSelPanels[0]);
                TypeInto(w.FareGridColumns[0], QString::fromStdString(Num("60,000")));
                TypeInto(w.FareGridColumns[26], "1");
                Click(w.TariffSelPanels[1]);
                TypeInto(w.FareGridColumns[0], QString::fromStdString(Num("55,385")));
                TypeInto(w.FareGridColumns[26], "1");
                Erase(w.FareGridColumns[0]);
                Erase(w.FareGridColumns[26]);
                break;
            }
        }
    }
    void DoTarget(int target) {
        BeginTarget(target);
        FinishTarget(target);
    }

    // What a job shows on every screen and keeps in its record, the moment it began left out: that
    // is its own.
    struct ShownAndKept {
        ShownJob screens;
        storage::JobRecord record;
    };
    ShownAndKept ShownAndKeptJob() {
        ShownAndKept job{LookThroughJob(), form->CollectJob()};
        job.record[storage::kLegZU].erase(20);
        return job;
    }
    // A job after a history against the same job in a fresh program: screens and record alike.
    static void ExpectSameJob(const ShownAndKept &fresh, const ShownAndKept &after, const std::string &history) {
        EXPECT_EQ(ShownDifferences(fresh.screens, after.screens), "") << history;
        EXPECT_EQ(RecordDifferences(fresh.record, after.record), std::vector<std::string>{}) << history;
    }

    // The prints JobText makes: the print after the save, or also the print before it and the
    // reprint after the reload, which must read as the print after the save does.
    enum class Prints { AfterSave, AroundSaveAndReload };

    // Every document printed, a question whether to print a job changed since its save answered so
    // that it prints; the print as read.
    printcompare::PrintedJob PrintEverythingAnyway() {
        const TModalBoxResponder answer = Application->ModalBoxResponder;
        Application->ModalBoxResponder = [this, answer](const TModalBox &box) -> int {
            if (!box.text.startsWith("Zlecenie zmieniło się od zapisu")) return answer(box);
            boxes.push_back(box);
            return IDYES;
        };
        PrintEverything();
        Application->ModalBoxResponder = answer;
        return printcompare::Read(Printed(printRun), PrintedCodes(printRun));
    }

    // The job as one text: every screen, the record, every printed page with the data of its codes,
    // and the screens and the record of the job saved and loaded in the program started again.
    std::string JobText(const jobcompare::Target &target, Prints prints = Prints::AfterSave) {
        std::string text;
        // Each line of a multi-line text under its own heading, so that a differing line says where it
        // stands.
        const auto add = [&](const std::string &heading, const std::string &lines) {
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);) text += heading + line + "\n";
        };
        const auto screens = [&](const char *when) {
            for (const auto &[name, state] : LookThroughJob()) add(std::string(when) + " " + name + ": ", state);
        };
        const auto record = [&](const char *when) {
            storage::JobRecord job = form->CollectJob();
            job[storage::kLegZU].erase(20);  // the moment the job began is its own
            for (std::string line : RecordDifferences({}, job)) {
                for (size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
                    line.replace(at, 1, "\\n");
                text += std::string(when) + " record " + line + "\n";
            }
        };
        screens("shown");
        record("shown");
        const bool around = prints == Prints::AroundSaveAndReload;
        const printcompare::PrintedJob before = around ? PrintEverythingAnyway() : printcompare::PrintedJob{};
        Save();
        PrintEverything();
        const printcompare::PrintedJob printed = printcompare::Read(Printed(printRun), PrintedCodes(printRun));
        for (size_t p = 0; p < printed.pages.size(); ++p) {
            const std::string page = "page " + std::to_string(p + 1);
            add(page + "| ", jobcompare::Words(printed.pages[p]));
            if (p < printed.codes.size())
                for (const std::string &code : printed.codes[p]) add(page + " code| ", code);
        }
        Start();
        Load(target.serial);
        screens("reloaded");
        record("reloaded");
        if (around) {
            EXPECT_EQ(printcompare::Differences(printed, before), "")
                << "the print after the save (first) and the print before it";
            EXPECT_EQ(printcompare::Differences(printed, PrintEverythingAnyway()), "")
                << "the print after the save (first) and the reprint after a reload";
        }
        return text;
    }

    // The two texts compared line by line, as `diff -u` shows them (fresh run first).
    std::string Diff(const std::string &fresh, const std::string &after) const {
        const QString a = workDir.filePath("fresh.txt"), b = workDir.filePath("after.txt");
        for (const auto &[name, text] : {std::pair{a, &fresh}, std::pair{b, &after}}) {
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text->data(), static_cast<qint64>(text->size()));
        }
        return RunCommand("diff -U1 '" + a.toStdString() + "' '" + b.toStdString() + "'");
    }
};
