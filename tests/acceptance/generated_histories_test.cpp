// A job is the same job whatever the officer did before it, checked on histories drawn from a seed:
// starts, loads of saved jobs, "Leg.", "Ust.", "AUTO-Leg", the family buttons, readouts of every
// scenario (also as a meter of another serial or with its option bits set, or only the meter's
// course), typing into fields (also without select-all, left by Tab or a click, pasted) and erasing
// them by every means, "USUŃ wyniki", pages and tariffs looked at, tick panels, "MID", prints with
// any options, saves and cancelled saves, a job saved, the program started again and the job loaded,
// a course over a loaded job, "STOP" during a run, and the window's other commands: the scan screen
// and its intake, "CZYTAJ PLIK", "Z/U" by hand with its TAK/NIE items and before/after view, the
// inspection items, the saved jobs' list (a search by another field, its pages, a delete, a load of
// any row, an older version among them), the pick lists and the legal-text editor, a cancelled print,
// a run cut short or ended by a start, a memo typed in lines, a start on an earlier day, a result
// erased after "Ust.", and a click on any shown control the form resources bind a click to, drawn
// from the resources themselves (what no history can draw is listed in kUndrawn, with its reason).
// Every box a step raises (a question, a notice, an error, the print dialog) is answered by a drawn
// button, Esc or its closing, and while it is up the devices may send the next part of a run
// (history_boxes.h).
// After every step the history is checked: a command that only reads leaves the folder's files byte
// for byte as they were, no print holds a certificate for a job whose verdict is not positive, a job
// shown as saved and unchanged holds what its stored record holds, and every remembered station file
// holds only what its fields' checks take (history_invariants.h).
// Each history ends in a target job, compared with the same target done in a fresh program: every
// screen, the record, every printed page and code, and the reload. In both runs the print before the
// save (asked first when the job changed since an earlier save, and printed anyway), the print after
// it and the reprint after the reload read the same, page by page and code by code.
//
// A typed target begins as a job typed from nothing: a layout change under way ended with "Z/U",
// "Ust.", "Leg.", then the other family's button and back to its own, each of which gives that
// family's fresh job; so "Leg." keeping what the screens show (a re-verification of the meter
// shown) is not what a typed target checks.
//
// Four rules let the jobs differ, and the comparison states each once:
// - the station's texts (office, order, officer, stand, the applicant's kind, the extra devices and
//   the seals' names and counts, and the dates the folder remembers, jobcompare::kRememberedDates)
//   come from the job before: the target's fresh run is given those the history left, typed in
//   before the readout or the typing; a lone separator typed into a free text there is a text like
//   any other;
// - with "AUTO-Leg" off the runs of a meter make one job: a target starts with "AUTO-Leg" on, or
//   with it off after "Ust." and "Leg.", which begin a new job;
// - a readout of the meter the screens show is a re-verification that keeps the meter's and the
//   vehicle's texts its readout does not send (jobcompare::kMeterTexts): the fresh run is given them
//   in the meter's family; a text a fresh job keeps locked is left out of the comparison, where the
//   two runs show it, and the rest of the job compared (values_left_out.h); a history with
//   "AUTO-Leg" off whose job keeps a tariff page of the meter's job before that its run does not
//   send is not compared;
// - the legal basis the officer takes in its editor ("ZAKRES SPRAWDZEŃ", "WYMAGANIA") is the
//   station's, like its texts: the next jobs show it until the program starts again, which shows
//   slot 0's texts, and the editor's tables keep every text stored there. A loaded job shows its
//   own and changes no station state: the next job shows the station's legal basis and remembered
//   texts as they stood before the load. The target's fresh run visits the editor as the history
//   did, and starts again after it where the history did.
// A typed target may also begin by "Leg." alone in a program started again, in both runs.
//
// CI runs two seeds drawn from the commit under test (kCiSeeds). STATION_HISTORY_SEED=N replays seed N alone;
// STATION_HISTORY_SEEDS=FIRST:COUNT runs COUNT seeds from FIRST (scripts/generated_histories.sh).
// A failing history is shrunk to the shortest that still fails and printed with its seed.
#include <gtest/gtest-spi.h>

#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/cp1250.h"
#include "qrpayload/qr_text.h"
#include "app/command_table.h"
#include "tests/acceptance/bound_handlers.h"
#include "tests/acceptance/commit_seed.h"
#include "tests/acceptance/history_boxes.h"
#include "tests/acceptance/history_invariants.h"
#include "tests/acceptance/job_comparison.h"
#include "tests/acceptance/print_readings.h"
#include "tests/acceptance/values_left_out.h"

namespace {

using boundhandlers::Binding;
using jobcompare::kTargetCount;
using jobcompare::kTargets;

// What no history draws, and why: a handler by its name, every handler of an event by the event's
// name, a row of the command dispatch as "command N". Every other handler the forms bind is drawn:
// a click by Act::BoundClick, a change of an edit or a memo by the typing actions.
struct Undrawn {
    const char *what;
    const char *why;
};
const Undrawn kUndrawn[] = {
    {"OnTimer", "runs as time passes, which every action lets pass"},
    {"FormCreate", "runs when the program starts, as every history does"},
    {"FormClose", "closing the window ends the program, after which a history cannot go on"},
    {"Panel6Click", "the exit button ends the program"},
    {"command 0", "queued by no control: the program runs it at a start and a measuring run, which are drawn"},
    {"command 24", "the exit command ends the program"},
};
bool Listed(const std::string &what) {
    return std::any_of(std::begin(kUndrawn), std::end(kUndrawn), [&](const Undrawn &u) { return what == u.what; });
}
// The typing actions draw the edits and memos of the page shown, so their changes.
bool TypingDraws(const Binding &b) {
    return b.event == "OnChange" && (b.className == "TEdit" || b.className == "TMemo");
}

// The scenarios a history reads out; the own family's identity record can be varied.
const char *const kScenarios[] = {"own_family.txt",          "own_family_pass.txt",
                                  "own_family_pass_one_run.txt", "own_family_slow_tariff.txt",
                                  "novitius.txt",            "own_family_zt.txt",
                                  "own_family_zt_job.txt",   "own_family_two_part.txt",
                                  "own_family_fourth_page.txt", "layout_change.txt"};

enum class Act : int {
    Restart,
    Load,
    Leg,
    Ust,
    AutoLeg,
    Family,
    Readout,
    TypeField,
    EraseField,
    DeleteResults,
    ShowPage,
    ShowTariff,
    OtherLayout,
    Print,
    Save,
    SaveRestartLoad,
    CourseOverLoad,
    CancelledSave,
    Tick,
    Mid,
    PrintSome,
    TypeOtherWay,
    StopDuringRun,
    // The window's other commands (DoWindowCommand below).
    Scan,
    ReadFile,
    ChangeByHand,
    InspectionItem,
    JobList,
    SaveOften,
    PickList,
    LegalTexts,
    PrintCancelled,
    RunCutShort,
    RestartDuringRun,
    TypeMemo,
    AnotherDay,
    EraseResult,
    BoundClick,
    BoundWalk,
    Count
};

// How often each action is drawn, in the order of Act: the multi-step paths a job passes through
// (saved, the program started again, loaded; a course over a loaded job) weigh more than a single
// click.
// A walk through the bound controls weighs most: a history has few steps, and the form binds a click to
// some two hundred controls, many on screens that only an earlier click of the walk opens.
constexpr std::uint32_t kWeights[] = {2, 3, 2, 2, 2, 2, 4, 3, 3, 1, 1, 1, 1, 1, 2, 4, 3, 1, 2, 1, 1, 2, 2,
                                      1, 1, 2, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 8};
static_assert(std::size(kWeights) == static_cast<size_t>(Act::Count));

// The ways a target begins besides the usual one: with "AUTO-Leg" off ("Ust.", "Leg." first, which
// begin a new job), and a typed target begun in a program started again by "Leg." alone (without
// "Ust."), then its family chosen.
enum class Way : int { Usual, AutoLegOff, LegAlone };

// One action and its drawn choices; a choice is taken modulo what the window offers when it runs,
// so that an action means something whatever was dropped before it.
struct Action {
    Act act;
    std::uint32_t a = 0, b = 0;
};

// The ways a result or a text is erased.
const char *const kErasings[] = {"Delete", "Backspace", "Ctrl+X", "a blank", "a lone separator"};
// The texts typed into a field: a number in the user's form, a whole number, text, "---".
std::vector<QString> TypedTexts() {
    return {QString::fromStdString(Num("12,5")), "3", "abc", "---", QString::fromStdString(Num("60,000"))};
}
// The variants of a readout: as it is, another serial, the option bits 0x04 and 0x02 set, both,
// and the meter's course alone.
const char *const kVariants[] = {"", " serial 54321", " option pair 61", " serial 54321, option pair 61",
                                 " course only"};
// The ways of typing besides select-all and keys: keys added to the text there, select-all then Tab
// to leave, then a click on another field to leave, and a paste of the text over a selection.
const char *const kTypings[] = {"without select-all", "then Tab", "then a click elsewhere", "by paste"};

// The readout an action draws, and the text it types into which field.
std::string ReadoutName(const Action &x) {
    return std::string("readout ") + kScenarios[x.a % std::size(kScenarios)] + kVariants[x.b % std::size(kVariants)];
}
// How many clicks a walk through the bound controls makes.
std::uint32_t WalkLength(const Action &x) { return 2 + x.b % 9; }
std::string TypingName(const Action &x) {
    return "type \"" + TypedTexts()[x.b % TypedTexts().size()].toStdString() + "\" into field #" +
           std::to_string(x.a);
}

// The codes the scanner reads on the scan screen: the data text, enciphered or plain, whole or cut
// short where the scanner stopped.
struct ScannedCode {
    const char *name;
    const char *data;
    std::int32_t mode;  // 1 enciphered, 0 plain
    bool whole;
};
const ScannedCode kScannedCodes[] = {
    {"the identity of meter 54321",
     "Nr:54321\r\nOzn. typu:T-7\r\nMarka poj.:Škoda\r\nRozm. opon kół napędowych:195/65R15\r\n"
     "System obl.:D\r\nZlec.:Z/9\r\nData:2025-03-01",
     1, true},
    {"a tariff code",
     "Stala taryf C:2,5\nWartosc jednostki taryfowej:0,10\nOplata za 1 kilometr drogi:\nT1:3,50\nT2:4,50\n"
     "Okres poczatkowy czasu:\nT2:120",
     0, true},
    {"half of an identity code", "Nr:777\r\nOzn. typu:T-8\r\nSystem obl.:S", 0, false},
};
// The texts of several lines typed into a memo: a blank line among them, a line break at the end,
// Polish letters, more lines than some memos keep.
const char *const kMemoTexts[] = {"pierwszy wiersz\ndrugi wiersz", "Zażółć gęślą\n\njaźń\n",
                                  "jeden\ndwa\ntrzy\ncztery\npięć\nsześć\nsiedem"};
// What a visit to the saved jobs does there.
enum class JobListWay : int { SearchOtherField, Pages, Delete, LoadRow, PickForSearch, SearchAndLoad, Count };
const char *const kJobListWays[] = {"search by another field", "its pages", "delete a row", "load a row",
                                    "a pick for a search", "search by another field and load a row"};
static_assert(std::size(kJobListWays) == static_cast<size_t>(JobListWay::Count));
JobListWay WayInJobList(const Action &x) {
    return static_cast<JobListWay>(x.b % static_cast<std::uint32_t>(JobListWay::Count));
}
// The texts a search of the job list by another field than the serial looks for.
const char *const kSearchTexts[] = {"WX 7777", "VIN", "N777", "Taxi", "Z/", "Kowalski"};
const char *const kPickWays[] = {"POBIERZ", "USUŃ", "ANULUJ"};
constexpr int kDayMs = 24 * 60 * 60 * 1000;

// The window's other commands, told as the officer does them.
std::string DescribeWindowCommand(const Action &x) {
    const std::string scenario = kScenarios[x.a % std::size(kScenarios)];
    const std::string share = std::to_string(x.b % 100) + "% of it";
    switch (x.act) {
        case Act::Scan: {
            const ScannedCode &code = kScannedCodes[x.a % std::size(kScannedCodes)];
            return std::string("KOD: ") + code.name + (x.b % 2 == 0 ? " scanned into the job" : " scanned, only shown");
        }
        case Act::ReadFile:
            return "CZYTAJ PLIK: the interface's part of " + scenario +
                   (x.b % 4 == 0 ? ", the file dialog cancelled" : "");
        case Act::ChangeByHand: {
            const char *const then[] = {"", ", the before/after view", ", TAK/NIE item #", ", the view and item #"};
            const std::uint32_t more = (x.b / 2) % 4;
            return std::string("Z/U by hand, ") + (x.b % 2 == 0 ? "TAK" : "NIE") + then[more] +
                   (more >= 2 ? std::to_string(x.a % 16) : "");
        }
        case Act::InspectionItem:
            return "inspection item #" + std::to_string(x.a) + " clicked " + std::to_string(1 + x.b % 3) + " times";
        case Act::JobList:
            return std::string("CZYTAJ BD: ") + kJobListWays[static_cast<int>(WayInJobList(x))] + " (#" +
                   std::to_string(x.a) + (WayInJobList(x) == JobListWay::Delete ? ((x.b / 6) % 2 == 0 ? ", Tak" : ", Nie") : "") +
                   ")";
        case Act::SaveOften:
            return std::string("save 21 times, CZYTAJ BD, \">\"") + (x.a % 2 == 1 ? ", \"<\"" : "");
        case Act::PickList:
            return std::string("pick list of ") + (x.a % 2 == 0 ? "Param." : "the seals page") + " button #" +
                   std::to_string(x.a / 2) + ", row #" + std::to_string(x.b / 3) + ", " + kPickWays[x.b % 3];
        case Act::LegalTexts:
            return std::string("legal-text editor ") + (x.a % 2 == 0 ? "ZAKRES" : "WYMAGANIA") + ", slot " +
                   std::to_string((x.a / 2) % 8) + (x.b % 2 == 0 ? ", a text typed" : "") + ", " +
                   ((x.b / 2) % 2 == 0 ? "ANULUJ" : "POBIERZ") + ", " + ((x.b / 4) % 2 == 0 ? "TAK" : "NIE") +
                   " if asked";
        case Act::PrintCancelled:
            return x.b % 2 == 0 ? "print cancelled on the options screen" : "print cancelled in the print dialog";
        case Act::RunCutShort:
            return "readout " + scenario + " cut short after " + share + ", STOP if the run bar is up";
        case Act::RestartDuringRun:
            return "readout " + scenario + ", start again after " + share;
        case Act::TypeMemo: {
            std::string text = kMemoTexts[x.b % std::size(kMemoTexts)];
            for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "\\n");
            return "type \"" + text + "\" into memo #" + std::to_string(x.a);
        }
        case Act::AnotherDay:
            return "start again " + std::to_string(1 + x.a % 3) + " days earlier";
        case Act::EraseResult:
            return "Ust., Wyniki, tariff #" + std::to_string(x.a) + (x.b % 2 == 0 ? " czas" : " droga") +
                   ": erase result #" + std::to_string(x.a / 8) + " by " + kErasings[(x.b / 2) % std::size(kErasings)];
        default:
            return "?";
    }
}

std::string Describe(const Action &x) {
    switch (x.act) {
        case Act::Restart:
            return "start again";
        case Act::Load:
            return "load saved job #" + std::to_string(x.a);
        case Act::Leg:
            return "Leg.";
        case Act::Ust:
            return "Ust.";
        case Act::AutoLeg:
            return "AUTO-Leg";
        case Act::Family:
            return x.a % 2 == 0 ? "family NOVITIUS" : "family own";
        case Act::Readout:
            return ReadoutName(x);
        case Act::TypeField:
            return TypingName(x);
        case Act::EraseField:
            return std::string("erase field #") + std::to_string(x.a) + " by " + kErasings[x.b % std::size(kErasings)];
        case Act::DeleteResults:
            return "USUŃ wyniki";
        case Act::ShowPage:
            return "page #" + std::to_string(x.a);
        case Act::ShowTariff:
            return "tariff #" + std::to_string(x.a);
        case Act::OtherLayout:
            return "the other layout";
        case Act::Print:
            return "print";
        case Act::Save:
            return "save";
        case Act::SaveRestartLoad:
            return ReadoutName(x) + ", save, start again, load it";
        case Act::CourseOverLoad:
            return "load saved job #" + std::to_string(x.a) + ", then the course of " +
                   kScenarios[x.b % std::size(kScenarios)];
        case Act::CancelledSave:
            return "save cancelled";
        case Act::Tick:
            return "tick panel #" + std::to_string(x.a);
        case Act::Mid:
            return "MID";
        case Act::PrintSome:
            return "print with options " + std::to_string(x.a % 128);
        case Act::TypeOtherWay:
            return TypingName(x) + " " + kTypings[(x.b / 8) % std::size(kTypings)];
        case Act::StopDuringRun:
            return std::string("readout ") + kScenarios[x.a % std::size(kScenarios)] + ", STOP after " +
                   std::to_string(x.b % 100) + "% of it";
        case Act::Scan:
        case Act::ReadFile:
        case Act::ChangeByHand:
        case Act::InspectionItem:
        case Act::JobList:
        case Act::SaveOften:
        case Act::PickList:
        case Act::LegalTexts:
        case Act::PrintCancelled:
        case Act::RunCutShort:
        case Act::RestartDuringRun:
        case Act::TypeMemo:
        case Act::AnotherDay:
        case Act::EraseResult:
            return DescribeWindowCommand(x);
        case Act::BoundClick:
            return "click shown control #" + std::to_string(x.a) + " of those the form binds a click to";
        case Act::BoundWalk:
            return std::to_string(WalkLength(x)) + " clicks on shown controls the form binds a click to, from #" +
                   std::to_string(x.a) + ", each of a handler the history has not run when one is shown";
        case Act::Count:
            break;
    }
    return "?";
}

// The name of an action's kind, for the counts of a run of seeds.
std::string KindName(Act act) {
    static const char *const names[] = {"start again", "load", "Leg.", "Ust.", "AUTO-Leg", "family", "readout",
                                        "type", "erase", "USUŃ wyniki", "page", "tariff", "the other layout",
                                        "print", "save", "save, start again, load", "course over a load",
                                        "save cancelled", "tick panel", "MID", "print with options",
                                        "type another way", "STOP during a run", "scan screen", "CZYTAJ PLIK",
                                        "Z/U by hand", "inspection item", "job list", "21 saves and the list's pages",
                                        "pick list", "legal-text editor", "print cancelled", "run cut short",
                                        "start again during a run", "memo of several lines",
                                        "start on another day", "erase a result", "a control the form binds",
                                        "a walk through the controls the form binds"};
    static_assert(std::size(names) == static_cast<size_t>(Act::Count));
    return names[static_cast<int>(act)];
}

struct History {
    std::uint32_t seed = 0;
    std::vector<Action> actions;
    int target = 0;
    Way way = Way::Usual;
};

History Draw(std::uint32_t seed) {
    std::mt19937 random(seed);
    History h;
    h.seed = seed;
    h.target = static_cast<int>(random() % kTargetCount);
    const std::uint32_t way = random() % 8;  // one in four begins another way
    if (way == 0) h.way = Way::AutoLegOff;
    if (way == 1) h.way = jobcompare::kTargets[h.target].typed ? Way::LegAlone : Way::AutoLegOff;
    const int length = 1 + static_cast<int>(random() % 8);
    std::discrete_distribution<int> kind(std::begin(kWeights), std::end(kWeights));
    for (int i = 0; i < length; ++i) {
        Action x{static_cast<Act>(kind(random))};
        x.a = random() % 1000;
        x.b = random() % 1000;
        h.actions.push_back(x);
    }
    // STATION_HISTORY_STEPS=N keeps the first N steps: scripts/generated_histories.sh shrinks a
    // history that crashes the program by replaying shorter beginnings of it.
    if (const char *steps = std::getenv("STATION_HISTORY_STEPS"); steps != nullptr && *steps != '\0')
        h.actions.resize(std::min(h.actions.size(), static_cast<size_t>(std::stoul(steps))));
    return h;
}

std::string Describe(const History &h) {
    const char *const ways[] = {"", " with AUTO-Leg off", " begun by Leg. alone after a start"};
    std::string text = "seed " + std::to_string(h.seed) + ", target " + kTargets[h.target].name +
                       ways[static_cast<int>(h.way)] + ":\n";
    for (size_t i = 0; i < h.actions.size(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + Describe(h.actions[i]) + "\n";
    return text;
}

// A scenario varied: its own-family identity records given another serial or option pair, or only
// the meter's course kept.
std::string Varied(const std::string &scenario, std::uint32_t variant) {
    const std::string v = kVariants[variant % std::size(kVariants)];
    if (v == " course only") return jobcompare::CourseOnly(scenario);
    return jobcompare::WithIdentity(scenario, v.find("61") != std::string::npos ? "61" : nullptr,
                                    v.find("54321") != std::string::npos ? "54321" : nullptr);
}

class GeneratedHistories : public JobComparison {
protected:
    // The visible and enabled edits and memos of the page shown, in the order of the components.
    std::vector<TControl *> ShownFields() const {
        std::vector<TControl *> fields;
        TForm1 &w = *form;
        for (int i = 0; i < w.ComponentCount(); ++i) {
            auto *c = dynamic_cast<TControl *>(w.Components(i));
            if (c == nullptr || !c->Widget()->isVisible() || !c->Widget()->isEnabled()) continue;
            if (dynamic_cast<TEdit *>(c) != nullptr || dynamic_cast<TMemo *>(c) != nullptr) fields.push_back(c);
        }
        return fields;
    }
    std::vector<TPanel *> ShownTabs() const {
        TForm1 &w = *form;
        std::vector<TPanel *> tabs;
        for (TPanel *tab : {w.Panel156, w.Panel157, w.Panel158, w.Panel159, w.Panel160, w.Panel161, w.Panel9})
            if (tab->Widget()->isVisible() && tab->Widget()->isEnabled()) tabs.push_back(tab);
        return tabs;
    }
    // "Ust.", "Leg.", the other family's button and back to the target's: the family's fresh job,
    // whichever meter or family the history left shown. A layout change under way hides "Ust." and
    // "Leg.": the officer ends it first with "Z/U".
    void BeginTypedJob(bool own) override {
        if (form->Panel342->Color() == clWhite) Click(form->Panel342);
        if (way == Way::LegAlone) {
            Click(form->Panel162);  // Leg.
            Click(form->Panel156);  // Param.
            Click(own ? form->RadioButton1 : form->RadioButton2);
            return;
        }
        JobComparison::BeginTypedJob(!own);
        Click(own ? form->RadioButton1 : form->RadioButton2);
    }
    // The target begun the history's way: "AUTO-Leg" set, and a readout with it off begun as a new
    // job by "Ust." and "Leg.", where the runs of the meter before would otherwise go on.
    void BeginTargetWay(const History &h) {
        way = h.way;
        const bool autoLeg = h.way != Way::AutoLegOff;
        if ((form->Panel392->Color() == clBlack) != autoLeg) Click(form->Panel392);
        BeginTarget(h.target);
        if (h.way == Way::AutoLegOff && !kTargets[h.target].typed) {
            if (form->Panel342->Color() == clWhite) Click(form->Panel342);  // Z/U
            Click(form->Panel163);  // Ust.
            Click(form->Panel162);  // Leg.
        }
    }
    // The main screen is up: no other screen (saved jobs, save, print options) stands over it, and
    // no question of the slot picker.
    bool OnMainScreen() const {
        return form->Panel239->Widget()->isVisible() && ScreenUp().empty();
    }
    // What stands over the main screen, for a history that cannot go on: a screen or a question a
    // drawn click opened and left; nothing when the main screen is up.
    std::string ScreenUp() const {
        const std::pair<TControl *, const char *> screens[] = {
            {form->Panel38, "the saved jobs"}, {form->Panel150, "the save screen"}, {form->Panel7, "the print options"},
            {form->Panel325, "the slot choice"}, {form->Panel384, "the question of Z/U"},
            {form->Panel279, "the inspection notice"}, {form->Panel236, "a pick list"},
            {form->Panel411, "the legal-text editor"}, {form->Panel413, "the legal-text editor's question"},
            {form->Panel228, "the scan screen"}};
        for (const auto &[panel, name] : screens)
            if (panel->Widget()->isVisible()) return name;
        return form->Panel239->Widget()->isVisible() ? "" : "a screen other than the main one";
    }

    // A key as the keyboard sends it: to the field the window has focused, which the click before made
    // the erased field.
    void Key(TControl *, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {}) {
        PressKey(*form, key, modifiers, text);
    }
    // A command may queue another one, which runs a tick later and may turn the page: the officer's
    // next click on a field comes after the window has settled.
    void SettleQueuedCommands() {
        for (int tick = 0; tick < 10 && form->Timer6->Enabled(); ++tick) gui::AdvanceTime(200);
    }
    // A click on the field the step types into: whether the field still shows to take the keys. The
    // click settles the field typed before, whose refusal may stand in a box while the devices begin
    // a run, which shows its own page: the officer then types into no field.
    bool ClickToType(TControl *field) {
        Click(field);
        if (field->Widget()->isVisible() && field->Widget()->isEnabled()) return true;
        Reached("a field clicked while a run began behind a box: no field to type into");
        return false;
    }
    void EraseBy(TControl *field, std::uint32_t means) {
        Typed(field);
        if (!ClickToType(field)) return;
        switch (means % std::size(kErasings)) {
            case 0:
                Type(field, "");
                Key(field, Qt::Key_Delete);
                break;
            case 1:
                Type(field, "");
                Key(field, Qt::Key_Backspace);
                break;
            case 2:
                Type(field, "");
                Key(field, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
                break;
            case 3:
                Type(field, " ");
                break;
            default:
                Type(field, QString(QChar(FormatSettings.DecimalSeparator)));
                break;
        }
        gui::AdvanceTime(200);
    }

    void SaveIfOffered(bool cancel = false) {
        Click(form->Panel35);  // ZAPISZ BD
        if (!form->Panel150->Widget()->isVisible()) return;
        const QString serial = form->Edit21->Text();
        if (!cancel) Click(form->Panel151);  // ZAPISZ
        if (!form->Panel150->Widget()->isVisible()) {
            saved.push_back(serial);
            if (readOut) savedReadout = true;
        } else {
            Click(form->Panel152);  // back without saving
        }
    }
    // Whether a saved job was loaded.
    bool LoadIfListed(std::uint32_t which) {
        TForm1 &w = *form;
        if (saved.empty()) return false;
        const QString serial = saved[which % saved.size()];
        Click(w.Panel36);  // CZYTAJ BD
        if (!w.Panel38->Widget()->isVisible()) return false;
        TypeInto(w.Edit466, serial);
        Click(w.Panel238);  // Q
        // A row that lists a job shows its place in the list; the empty rows below it show "---" in
        // every column, the meter's number among them, as a job saved without that number does.
        for (int r = 19; r >= 0; --r)
            if (w.JobRowPanels[r]->Widget()->isVisible() && w.JobListLabels[r]->Caption() != "---" &&
                w.JobListLabels[2 * 20 + r]->Caption() == serial) {
                Click(w.JobRowPanels[r]);
                Reached("a load that loaded a job");
                if (restartedAfterSave) Reached("a readout saved, the program started again and the job loaded");
                loaded = true;
                return true;
            }
        Click(w.Panel149);  // WYJDZ
        return false;
    }
    void Restart() {
        Start();
        legal.startAfter = true;
        restartedAfterSave = savedReadout;
        loaded = readOut = false;
    }
    void ReadOut(const std::string &scenario) {
        devicesSending = true;
        PlayText(scenario);
        devicesSending = false;
        if (loaded && scenario.find("record ") != std::string::npos) Reached("a course over a loaded job");
        readOut = true;
        loaded = false;
    }
    // A readout with "STOP" clicked at the first step past `share` percent of its steps at which the
    // run bar is up. The interface is not told by it and sends the rest of the scenario.
    void ReadOutStopped(const std::string &scenario, std::uint32_t share) {
        std::vector<d2xx::ScenarioStep> steps;
        std::string error;
        ASSERT_TRUE(d2xx::ParseScenario(scenario, runtime::WallClockMs(), steps, error)) << error;
        const size_t cut = steps.size() * (share % 100) / 100;
        TControl *stop = form->ButtonPanels[22];
        bool stopped = false;
        devicesSending = true;
        std::uint64_t played = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!stopped && i >= cut && stop->Widget()->isVisible() && stop->Widget()->isEnabled()) {
                Click(stop);
                Reached("STOP during a run");
                stopped = true;
            }
            gui::AdvanceTime(static_cast<int>(steps[i].at - played));
            played = steps[i].at;
            sim_push(steps[i].meter ? meter : interface, steps[i].bytes.data(), steps[i].bytes.size());
        }
        gui::AdvanceTime(1000);
        devicesSending = false;
        // A point sent after "STOP" opens the run bar again, and the run it opens waits for its end
        // readout: the officer, seeing nothing more come, clicks "STOP" again.
        if (stop->Widget()->isVisible() && stop->Widget()->isEnabled()) {
            Click(stop);
            Reached("STOP clicked again on a run reopened after STOP");
        }
        readOut = true;
        loaded = false;
        AnswerSlotChoice(share / 100);
    }
    // The slot picker ("Podaj TARYFĘ do wprowadzenia wyników") that the run's end opens after "STOP"
    // answered as the officer answers it: a click on one of the tariffs it offers, drawn.
    void AnswerSlotChoice(std::uint32_t choice) {
        if (!form->Panel325->Widget()->isVisible()) return;
        std::vector<TPanel *> offered;
        for (TPanel *slot : form->ResultSlotPanels)
            if (slot->Widget()->isVisible() && slot->Widget()->isEnabled()) offered.push_back(slot);
        if (offered.empty()) return;
        Click(offered[choice % offered.size()]);
        Reached("the slot choice after STOP answered");
    }
    void TypeAnotherWay(TControl *field, const QString &text, std::uint32_t typing,
                        const std::vector<TControl *> &fields) {
        Typed(field);
        if (!ClickToType(field)) return;
        switch (typing % std::size(kTypings)) {
            case 0:
                Type(field, text, false);
                break;
            case 1:
                Type(field, text);
                Key(field, Qt::Key_Tab);
                break;
            case 2:
                Type(field, text);
                Click(fields[(typing + 1) % fields.size()]);
                break;
            default:
                QGuiApplication::clipboard()->setText(text);
                Type(field, "");
                Key(field, Qt::Key_V, Qt::ControlModifier);
                break;
        }
        gui::AdvanceTime(200);
    }
    // The tick panels the main screen shows, "AUTO-Leg" (an action of its own) left out.
    std::vector<TControl *> ShownTicks() const {
        std::vector<TControl *> ticks;
        for (const TForm1::TickOption &option : form->TickOptions())
            if (option.panel != form->Panel392 && option.source->Widget()->isVisible() &&
                option.source->Widget()->isEnabled())
                ticks.push_back(option.source);
        return ticks;
    }
    static bool IsResultCell(const TForm1 &w, const TControl *field) {
        return std::find(w.FareGridColumns.begin(), w.FareGridColumns.end(), field) != w.FareGridColumns.end();
    }
    void Reached(const std::string &pattern) { reached.insert(pattern); }

    // The window's other commands: the scan screen, "CZYTAJ PLIK", the layout-change procedure by
    // hand, the inspection items, the saved jobs' list, the pick list, the legal-text editor, a
    // cancelled print, runs cut short or ended by a start, memos of several lines, a start on
    // another day and an erased result. Each leaves the main screen up, as the officer does.
    static bool Shown(const TControl *control) {
        return control->Widget()->isVisible() && control->Widget()->isEnabled();
    }
    void ClickIfShown(TControl *control) {
        if (Shown(control)) Click(control);
    }
    // The command each control bound to the dispatch's click queues, by the control's name: found once
    // per process on the program shown, each control clicked with its command taken back before it
    // runs. The program is started again after it.
    static std::map<std::string, std::int32_t> &QueuedCommands() {
        static std::map<std::string, std::int32_t> commands;
        return commands;
    }
    // What must hold after every step of a history, each check counted by its name.
    // A command that only reads: a load, the saved jobs' list without a delete, a page or a tariff
    // looked at, a print cancelled.
    static bool ReadsOnly(const Action &x) {
        switch (x.act) {
            case Act::Load:
            case Act::ShowPage:
            case Act::ShowTariff:
            case Act::PrintCancelled:
                return true;
            case Act::JobList:
                // A pick list builds its kind's dictionary in GenData2.db the first time it is listed.
                return WayInJobList(x) != JobListWay::Delete && WayInJobList(x) != JobListWay::PickForSearch;
            default:
                return false;
        }
    }
    // The field typed into and not left is settled, as a click elsewhere settles it.
    void SettleTyping() {
        for (TWinControl *typed : {form->ActiveControl(), form->OpenTyping()})
            if (typed != nullptr) typed->CommitTyped();
    }
    // The files of the folder, a print's own aside, by name: their contents' hashes.
    std::map<QString, QByteArray> FolderContents() const {
        std::map<QString, QByteArray> contents;
        for (const QString &name : QDir(workDir.path()).entryList(QDir::Files)) {
            if (name.startsWith("print")) continue;
            QFile file(workDir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                contents[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
        return contents;
    }
    // The print files by name: when each was last written, and its size.
    std::map<QString, std::pair<qint64, qint64>> PrintFiles() const {
        std::map<QString, std::pair<qint64, qint64>> files;
        for (const QFileInfo &file : QDir(workDir.path()).entryInfoList({"print*.pdf"}, QDir::Files))
            files[file.fileName()] = {file.lastModified().toMSecsSinceEpoch(), file.size()};
        return files;
    }
    // The step done with the checks around it: a command that only reads leaves every file of the
    // folder as it was; no print of the step holds a certificate or its annex for a job whose
    // verdict is not positive.
    void DoChecked(const Action &x, size_t step) {
        std::map<QString, QByteArray> before;
        const auto printsBefore = PrintFiles();
        sentWhileABoxWasUp = false;
        {
            std::seed_seq drawn{static_cast<std::uint32_t>(x.act), x.a, x.b};
            std::mt19937 random(drawn);
            const historyboxes::DrawnAnswers answers(random, [this, &random] { SendWhileABoxIsUp(random); });
            if (ReadsOnly(x)) {
                // The step's first click settles the field typed into before, whose file then takes the
                // officer's typing: settled first, so that what the command alone writes is seen.
                SettleTyping();
                before = FolderContents();
            }
            Do(x);
        }
        // The verdict a print of the step printed with: before the rest of a run the devices began
        // during one of its boxes arrives.
        const bool positiveAtThePrint = form && form->GetPrzekroczenie() == 0;
        runInParts.SendRest(SendToDevice());
        const std::string where = "after step " + std::to_string(step) + " (" + Describe(x) + "): ";
        // A run the devices sent meanwhile is a step of its own, which writes what a readout writes.
        if (ReadsOnly(x) && !sentWhileABoxWasUp) {
            ++checks["a command that only reads left the folder as it was"];
            const std::map<QString, QByteArray> after = FolderContents();
            for (const auto &[name, hash] : after)
                if (const auto was = before.find(name); was == before.end() || was->second != hash)
                    ADD_FAILURE() << where << name.toStdString() << " written by a command that only reads";
            for (const auto &[name, hash] : before)
                if (after.count(name) == 0)
                    ADD_FAILURE() << where << name.toStdString() << " removed by a command that only reads";
        }
        if (form) CheckSavedJobAndRememberedFiles(where);
        if (!form || positiveAtThePrint) return;
        for (const auto &[name, written] : PrintFiles()) {
            if (const auto was = printsBefore.find(name); was != printsBefore.end() && was->second == written) continue;
            ++checks["a print for a job not positive holds no certificate nor its annex"];
            for (const std::string &page : printread::PageTexts(workDir.filePath(name)))
                for (const char *title : {"ŚWIADECTWO LEGALIZACJI PONOWNEJ", "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ"})
                    if (page.find(title) != std::string::npos)
                        ADD_FAILURE() << where << name.toStdString() << " prints \"" << title
                                      << "\" for a job whose verdict is not positive";
        }
    }
    void CheckSavedJobAndRememberedFiles(const std::string &where) {
        if (historyinvariants::ShowsAnUnchangedSavedJob(*form)) {
            ++checks["a job shown as saved and unchanged holds what its record holds"];
            std::string faults;
            for (const std::string &fault : historyinvariants::UnchangedSavedJobFaults(*form)) faults += "\n  " + fault;
            if (!faults.empty()) ADD_FAILURE() << where << "a job shown as saved and unchanged:" << faults;
        }
        ++checks["every remembered file holds only what its field's check takes"];
        for (const std::string &fault : historyinvariants::RememberedFileFaults(*form, workDir.path()))
            ADD_FAILURE() << where << fault;
    }
    // The devices send the next part of a run while a box is up: of the run an earlier box of the
    // step began, or of a scenario drawn. They send the rest after the step.
    void SendWhileABoxIsUp(std::mt19937 &random) {
        if (devicesSending || !form) return;
        if (!runInParts.UnderWay()) {
            std::vector<d2xx::ScenarioStep> steps;
            std::string error;
            const std::string scenario = jobcompare::Scenario(kScenarios[random() % std::size(kScenarios)]);
            if (!d2xx::ParseScenario(scenario, runtime::WallClockMs(), steps, error)) {
                ADD_FAILURE() << error;
                return;
            }
            runInParts.Begin(std::move(steps));
        }
        runInParts.SendSome(random() % 100, SendToDevice());
        sentWhileABoxWasUp = true;
        Reached("device bytes while a box was up");
        readOut = true;
        loaded = false;
    }
    historyboxes::RunInParts::Send SendToDevice() {
        return [this](const d2xx::ScenarioStep &step) {
            sim_push(step.meter ? meter : interface, step.bytes.data(), step.bytes.size());
        };
    }
    void FindQueuedCommands() {
        if (!QueuedCommands().empty()) return;
        TForm1 &w = *form;
        for (const Binding &b : boundhandlers::Bindings()) {
            auto *control = dynamic_cast<TControl *>(w.FindComponent(QString::fromStdString(b.component)));
            if (b.handler != "CommandPanelClick" || control == nullptr) continue;
            w.ButtonId = -1;
            control->Click();
            w.Timer6->SetEnabled(false);
            if (w.ButtonId >= 0) QueuedCommands()[b.component] = w.ButtonId;
        }
        Start();
    }
    // Whether a history may click a control: neither its handler nor the command it queues is listed
    // in kUndrawn.
    static bool Drawable(const Binding &b) {
        const auto command = QueuedCommands().find(b.component);
        return b.event == "OnClick" && !Listed(b.handler) && !Listed(b.event) &&
               (command == QueuedCommands().end() || !Listed("command " + std::to_string(command->second)));
    }
    // The name a drawn click's handler is counted by: a command panel's as the command it queues.
    static std::string RanName(const Binding &b) {
        const auto command = QueuedCommands().find(b.component);
        return command == QueuedCommands().end() ? b.handler : "command " + std::to_string(command->second);
    }
    // Every name a history's drawn clicks and typing can run, for scripts/generated_histories.sh to
    // tell the handlers no history reached.
    static std::set<std::string> DrawnNames() {
        std::set<std::string> names;
        for (const Binding &b : boundhandlers::Bindings())
            if (Drawable(b) || (TypingDraws(b) && !Listed(b.handler))) names.insert(Drawable(b) ? RanName(b) : b.handler);
        return names;
    }
    // A field typed or erased: its change handler, when the form binds one, counted as run.
    void Typed(const TControl *field) {
        for (const Binding &b : boundhandlers::Bindings())
            if (countingRuns && TypingDraws(b) && b.component == field->Name().toStdString()) ran.push_back(b.handler);
    }
    // A click as the officer makes it; during the history's steps the handler the forms bind to the
    // control's click is counted as run, whichever action clicked it.
    void Click(TControl *control) {
        if (countingRuns)
            for (const Binding &b : boundhandlers::Bindings())
                if (b.event == "OnClick" && b.component == control->Name().toStdString()) ran.push_back(RanName(b));
        JobComparison::Click(control);
    }
    // A click on one of the controls the forms bind a click to that the officer sees, whatever screen
    // is up; with `unrunFirst`, one whose handler the history has not run yet, when one is shown. The
    // handler it ran is counted by scripts/generated_histories.sh.
    void ClickBoundControl(std::uint32_t which, bool unrunFirst = false) {
        std::vector<std::pair<TControl *, const Binding *>> shown, unrun;
        for (const Binding &b : boundhandlers::Bindings())
            if (auto *control = dynamic_cast<TControl *>(form->FindComponent(QString::fromStdString(b.component)));
                control != nullptr && Drawable(b) && Shown(control) && ShownOnScreen(*form, control)) {
                shown.emplace_back(control, &b);
                if (std::find(ran.begin(), ran.end(), RanName(b)) == ran.end()) unrun.emplace_back(control, &b);
            }
        if (unrunFirst && !unrun.empty()) shown = unrun;
        if (shown.empty()) return;
        TControl *control = shown[which % shown.size()].first;
        // A file dialog the click opens is cancelled: "CZYTAJ PLIK" reading a file is an action of its own.
        Application->FileDialogResponder = [](TOpenDialog &) {
            historyboxes::Count(historyboxes::kOpenDialog, "Anuluj");
            return false;
        };
        Click(control);
        Application->FileDialogResponder = nullptr;
    }
    // Clicks one after another, each drawn among the handlers the history has not run: a click that
    // opens a screen lets the next ones reach the controls there.
    void WalkBoundControls(const Action &x) {
        std::seed_seq drawn{x.a, x.b};
        std::mt19937 random(drawn);
        for (std::uint32_t i = 0; i < WalkLength(x) && form; ++i) ClickBoundControl(random(), true);
    }
    void DoWindowCommand(const Action &x) {
        const auto scenario = [&x] { return jobcompare::Scenario(kScenarios[x.a % std::size(kScenarios)]); };
        switch (x.act) {
            case Act::Scan:
                ScanCode(kScannedCodes[x.a % std::size(kScannedCodes)], x.b % 2 == 0);
                break;
            case Act::ReadFile:
                ReadCaptureFile(scenario(), x.b % 4 != 0);
                break;
            case Act::ChangeByHand:
                ChangeLayoutByHand(x);
                break;
            case Act::InspectionItem:
                ClickInspectionItem(x.a, 1 + x.b % 3);
                break;
            case Act::JobList:
                VisitJobList(x);
                break;
            case Act::SaveOften:
                // More jobs than a page of the list holds, and the list's pages looked through.
                for (int i = 0; i < 21; ++i) SaveIfOffered();
                VisitJobList({Act::JobList, x.a, static_cast<std::uint32_t>(JobListWay::Pages)});
                break;
            case Act::PickList:
                UsePickList(x);
                break;
            case Act::LegalTexts:
                EditLegalTexts(x);
                break;
            case Act::PrintCancelled:
                CancelPrint(x.b % 2 == 0);
                break;
            case Act::RunCutShort:
                // The window waits for the rest of a run the devices no longer send; the officer
                // ends it by "STOP".
                ReadOut(jobcompare::CutShort(scenario(), x.b));
                if (TControl *stop = form->ButtonPanels[22]; Shown(stop)) {
                    Click(stop);
                    Reached("a run cut short, then STOP");
                } else {
                    Reached("a run cut short");
                }
                break;
            case Act::RestartDuringRun:
                ReadOut(jobcompare::CutShort(scenario(), x.b));
                Restart();
                Reached("a start again during a run");
                break;
            case Act::TypeMemo:
                TypeIntoMemo(x.a, QString::fromUtf8(kMemoTexts[x.b % std::size(kMemoTexts)]));
                break;
            case Act::AnotherDay:
                form.reset();
                runtime::UseVirtualClock(jobcompare::kMorning - static_cast<int64_t>(1 + x.a % 3) * kDayMs);
                Restart();
                Reached("a start on another day");
                break;
            case Act::EraseResult:
                EraseAResult(x);
                break;
            default:
                break;
        }
    }
    // "KOD", the load tick when asked and shown, the code typed as the scanner types it, and back.
    void ScanCode(const ScannedCode &code, bool intoTheJob) {
        TForm1 &w = *form;
        if (!Shown(w.Panel229)) return;
        Click(w.Panel229);
        if (!w.Panel228->Widget()->isVisible()) return;
        if (intoTheJob) ClickIfShown(w.Panel254);
        qrpayload::QrPayloadState cipher;
        QString text = QString::fromStdString(Cp1250ToUtf8(cipher.WriteQR(Utf8ToCp1250(code.data), 0, code.mode)));
        text.replace("\r\n", "\n").replace('\r', '\n');
        if (!code.whole) text.truncate(text.size() / 2);
        // The scanner types a line and pauses.
        for (qsizetype at = 0; at < text.size(); at += 16) {
            Type(w.Memo11, text.mid(at, 16), false);
            gui::AdvanceTime(50);
        }
        gui::AdvanceTime(1000);
        const bool taken = w.Panel254->Color() == clBlack;
        Click(w.Panel230);
        Reached(taken ? "a code scanned into the job" : "a code scanned and only shown");
    }
    // "CZYTAJ PLIK" on a capture of the interface's bytes of a scenario, read to its end.
    void ReadCaptureFile(const std::string &scenario, bool chosen) {
        if (!Shown(form->Panel235)) return;
        historyboxes::Count(historyboxes::kOpenDialog, chosen ? "Otwórz" : "Anuluj");
        devicesSending = true;
        ReadCapture(scenario, chosen);
        devicesSending = false;
        if (!chosen) return;
        Reached("a capture file read (CZYTAJ PLIK)");
        readOut = true;
        loaded = false;
    }
    // "Z/U" clicked: a procedure under way left, or its question answered; in the procedure the
    // before/after view switched on the tariff page and an item of its inspection answered.
    void ChangeLayoutByHand(const Action &x) {
        TForm1 &w = *form;
        if (!Shown(w.Panel342)) return;
        if (TForm1::Lit(w.Panel342)) {
            Click(w.Panel342);
            Reached("a layout change left by Z/U");
            return;
        }
        Click(w.Panel342);
        if (!w.Panel384->Widget()->isVisible()) return;
        const bool yes = x.b % 2 == 0;
        Click(yes ? w.Panel385 : w.Panel386);
        Reached(yes ? "Z/U by hand, TAK" : "Z/U by hand, NIE");
        if (!TForm1::Lit(w.Panel342)) return;
        const std::uint32_t more = (x.b / 2) % 4;
        if (more % 2 == 1) {
            ClickIfShown(w.Panel157);
            if (Shown(w.Panel343)) {
                Click(w.Panel343);
                Reached("the before/after view of a layout change");
            }
        }
        if (more >= 2) {
            ClickIfShown(w.Panel9);
            TPanel *item = w.ButtonPanels[TForm1::kFirstInspectionPanel + x.a % 16];
            if (Shown(item)) {
                Click(item);
                Reached("a TAK/NIE item of a layout change");
            }
        }
    }
    // "Ogl." and one of the items it shows clicked `clicks` times: the 34 items of a verification
    // or the TAK/NIE items of a layout change.
    void ClickInspectionItem(std::uint32_t which, std::uint32_t clicks) {
        TForm1 &w = *form;
        ClickIfShown(w.Panel9);
        std::vector<TPanel *> items;
        for (TPanel *item : w.InspectionItemPanels)
            if (Shown(item)) items.push_back(item);
        const size_t verification = items.size();
        for (int i = 0; i < 16; ++i)
            if (TPanel *item = w.ButtonPanels[TForm1::kFirstInspectionPanel + i]; Shown(item)) items.push_back(item);
        if (items.empty()) return;
        const size_t chosen = which % items.size();
        for (std::uint32_t i = 0; i < clicks; ++i) Click(items[chosen]);
        Reached(chosen < verification ? "an inspection item of a verification" : "a TAK/NIE item of a layout change");
    }
    // The rows the saved jobs' list shows.
    std::vector<int> ListedRows() const {
        std::vector<int> rows;
        for (int r = 0; r < 20; ++r)
            if (form->JobRowPanels[r]->Widget()->isVisible() && form->JobListLabels[r]->Caption() != "---")
                rows.push_back(r);
        return rows;
    }
    // "CZYTAJ BD" and one thing done there; the list left by "WYJDZ" unless a job was loaded.
    void VisitJobList(const Action &x) {
        TForm1 &w = *form;
        Click(w.Panel36);  // CZYTAJ BD
        if (!w.Panel38->Widget()->isVisible()) return;
        const JobListWay visit = WayInJobList(x);
        if (visit == JobListWay::SearchOtherField || visit == JobListWay::SearchAndLoad) SearchByAnotherField(x.a);
        if (visit == JobListWay::PickForSearch) PickForASearch(x.a);
        if (visit == JobListWay::Pages) {
            Click(w.Panel148);  // >
            if (w.JobListPage > 0 && !ListedRows().empty()) Reached("the job list's second page");
            if (x.a % 2 == 1) Click(w.Panel147);  // <
        }
        const std::vector<int> rows = ListedRows();
        if (visit == JobListWay::Delete && !rows.empty()) DeleteListedJob(rows[x.a % rows.size()], (x.b / 6) % 2 == 0);
        if ((visit == JobListWay::LoadRow || visit == JobListWay::SearchAndLoad) && !rows.empty()) {
            const int row = rows[x.a % rows.size()];
            const QString serial = w.JobListLabels[2 * 20 + row]->Caption();
            const bool newerListed = std::any_of(rows.begin(), rows.end(), [&](int r) {
                return r > row && w.JobListLabels[2 * 20 + r]->Caption() == serial;
            });
            Click(w.JobRowPanels[row]);
            if (!w.Panel38->Widget()->isVisible()) {
                Reached("a load that loaded a job");
                if (newerListed) Reached("an older version of a serial loaded");
                loaded = true;
            }
        }
        if (w.Panel38->Widget()->isVisible()) Click(w.Panel149);  // WYJDZ
    }
    // A search edit other than the serial's clicked and typed, then "Q": the date of a listed job,
    // or a text of the typed jobs.
    void SearchByAnotherField(std::uint32_t choice) {
        TForm1 &w = *form;
        TEdit *edit = w.SzukajEdits[1 + choice % 7];
        const std::vector<int> rows = ListedRows();
        const QString text = edit == w.Edit465 && !rows.empty() ? w.JobListLabels[20 + rows[0]]->Caption()
                                                                : kSearchTexts[(choice / 8) % std::size(kSearchTexts)];
        Click(edit);
        Type(edit, text);
        Click(w.Panel238);  // Q
        Reached("a search of the job list by another field");
    }
    // The pick list of an applicant or an officer for a search edit, its row taken, then "Q".
    void PickForASearch(std::uint32_t choice) {
        TForm1 &w = *form;
        Click(choice % 2 == 0 ? w.Button18 : w.Button19);
        if (!w.Panel236->Widget()->isVisible()) return;
        ClickGridRow(*w.StringGrid1, static_cast<int>((choice / 2) % static_cast<std::uint32_t>(w.StringGrid1->RowCount())));
        Click(w.Panel407);  // POBIERZ
        if (w.Panel236->Widget()->isVisible()) Click(w.Panel237);
        Click(w.Panel238);  // Q
        Reached("a pick for a search of the job list");
    }
    // The row's delete button, and the question answered "Tak" or "Nie".
    void DeleteListedJob(int row, bool yes) {
        TForm1 &w = *form;
        if (!Shown(w.JobHidePanels[row])) return;
        const TModalBoxResponder answer = Application->ModalBoxResponder;
        Application->ModalBoxResponder = [this, yes](const TModalBox &box) {
            boxes.push_back(box);
            historyboxes::Count(historyboxes::NameOf(box.text), yes ? "Tak" : "Nie");
            return yes ? IDYES : IDNO;
        };
        Click(w.JobHidePanels[row]);
        Application->ModalBoxResponder = answer;
        Reached(yes ? "a listed job deleted" : "a listed job's delete declined");
    }
    // A ">" button of the page chosen, a row of its pick list, and "POBIERZ", "USUŃ" or "ANULUJ".
    void UsePickList(const Action &x) {
        TForm1 &w = *form;
        ClickIfShown(x.a % 2 == 0 ? w.Panel156 : w.Panel161);
        std::vector<TControl *> buttons;
        for (int n = 2; n <= 17; ++n)
            if (auto *button = dynamic_cast<TControl *>(w.FindComponent(QString("Button%1").arg(n)));
                button != nullptr && Shown(button))
                buttons.push_back(button);
        if (buttons.empty()) return;
        Click(buttons[(x.a / 2) % buttons.size()]);
        if (!w.Panel236->Widget()->isVisible()) return;
        ClickGridRow(*w.StringGrid1, static_cast<int>((x.b / 3) % static_cast<std::uint32_t>(w.StringGrid1->RowCount())));
        const std::uint32_t pick = x.b % 3;
        if (pick < 2) Click(pick == 0 ? w.Panel407 : w.Panel408);
        Reached(std::string("the pick list, ") + kPickWays[pick]);
        if (w.Panel236->Widget()->isVisible()) Click(w.Panel237);  // ANULUJ
    }
    // The editor of the scope or the requirements: a slot chosen, a text typed into it, left by
    // "ANULUJ" or "POBIERZ", and its question answered.
    void EditLegalTexts(const Action &x) {
        TForm1 &w = *form;
        ClickIfShown(w.Panel161);
        TControl *open = x.a % 2 == 0 ? w.Button21 : w.Button22;
        if (!Shown(open)) return;
        Click(open);
        if (!w.Panel411->Widget()->isVisible()) return;
        legal.visits.push_back(x);
        legal.startAfter = false;
        TEdit *slot = w.ZakresNameEdits[(x.a / 2) % 8];
        if (Shown(slot)) Click(slot);
        if (x.b % 2 == 0) {
            Click(w.Memo23);
            Type(w.Memo23, "Tekst z historii\nwiersz drugi");
            Typed(w.Memo23);
        }
        Click((x.b / 2) % 2 == 0 ? w.Panel412 : w.Panel436);  // ANULUJ, POBIERZ
        if (w.Panel413->Widget()->isVisible()) Click((x.b / 4) % 2 == 0 ? w.Panel414 : w.Panel415);  // TAK, NIE
        Reached("the legal-text editor");
    }
    // "DRUKUJ", then "ANULUJ" on the options, or the print dialog cancelled.
    void CancelPrint(bool onOptions) {
        TForm1 &w = *form;
        Click(w.Panel33);  // DRUKUJ
        if (!w.Panel7->Widget()->isVisible()) return;
        if (onOptions) {
            Click(w.Panel39);  // ANULUJ
            Reached("a print cancelled on its options screen");
            return;
        }
        if (Shown(w.Panel247) && w.Panel247->Color() != clBlack) Click(w.Panel247);
        const TPrintDialogResponder answer = Application->PrintDialogResponder;
        Application->PrintDialogResponder = [] {
            historyboxes::Count(historyboxes::kPrintDialog, "Anuluj");
            return std::optional<TPrintDialogAnswer>();
        };
        Click(w.Panel251);  // DRUKUJ
        Application->PrintDialogResponder = answer;
        if (w.Panel7->Widget()->isVisible()) Click(w.Panel39);  // ANULUJ
        Reached("a print cancelled in the print dialog");
    }
    // A memo of the page shown (or of "Param." when it shows none) typed in lines.
    void TypeIntoMemo(std::uint32_t which, const QString &text) {
        const auto memos = [this] {
            std::vector<TControl *> shown;
            for (TControl *field : ShownFields())
                if (dynamic_cast<TMemo *>(field) != nullptr) shown.push_back(field);
            return shown;
        };
        std::vector<TControl *> shown = memos();
        if (shown.empty()) {
            ClickIfShown(form->Panel156);
            shown = memos();
        }
        if (shown.empty()) return;
        TControl *memo = shown[which % shown.size()];
        Click(memo);
        Type(memo, text);
        Typed(memo);
        Reached("a memo typed in several lines");
    }
    // "Ust.", "Wyniki", a tariff and a test, and a result cell erased; an empty cell is typed first.
    void EraseAResult(const Action &x) {
        TForm1 &w = *form;
        if (Shown(w.Panel163) && !TForm1::Lit(w.Panel163)) Click(w.Panel163);  // Ust.
        if (!Shown(w.Panel159)) return;
        Click(w.Panel159);  // Wyniki
        std::vector<TPanel *> tariffs;
        for (TPanel *tariff : w.TariffSelPanels)
            if (Shown(tariff)) tariffs.push_back(tariff);
        if (!tariffs.empty()) Click(tariffs[x.a % tariffs.size()]);
        ClickIfShown(x.b % 2 == 0 ? w.Panel126 : w.Panel127);
        // The measured columns the officer types: the nominal value and the meter's reading.
        std::vector<TEdit *> cells;
        for (size_t i = 0; i < 2 * 26; ++i)
            if (Shown(w.FareGridColumns[i])) cells.push_back(w.FareGridColumns[i]);
        if (cells.empty()) return;
        TEdit *cell = cells[(x.a / 8) % cells.size()];
        if (cell->Text().isEmpty() || cell->Text() == "---") {
            Click(cell);
            Type(cell, QString::fromStdString(Num("12,5")));
        }
        if (!cell->Text().isEmpty() && cell->Text() != "---") Reached("an erased result cell that held a value");
        EraseBy(cell, x.b / 2);
    }

    void Do(const Action &x) {
        TForm1 &w = *form;
        if (x.act == Act::BoundClick) return ClickBoundControl(x.a);
        if (x.act == Act::BoundWalk) return WalkBoundControls(x);
        if (x.act != Act::Restart && !OnMainScreen()) {
            Reached("an action that found " + ScreenUp() + " up and could not go on");
            return;
        }
        const auto clickShown = [this](TControl *control) {
            if (control->Widget()->isVisible() && control->Widget()->isEnabled()) Click(control);
        };
        switch (x.act) {
            case Act::Restart:
                Restart();
                break;
            case Act::Load:
                LoadIfListed(x.a);
                break;
            case Act::SaveRestartLoad:
                ReadOut(Varied(jobcompare::Scenario(kScenarios[x.a % std::size(kScenarios)]), x.b));
                SaveIfOffered();
                Restart();
                if (!saved.empty()) LoadIfListed(static_cast<std::uint32_t>(saved.size() - 1));
                break;
            case Act::CourseOverLoad:
                if (LoadIfListed(x.a))
                    ReadOut(jobcompare::CourseOnly(jobcompare::Scenario(kScenarios[x.b % std::size(kScenarios)])));
                break;
            case Act::CancelledSave:
                SaveIfOffered(true);
                break;
            case Act::Tick: {
                const std::vector<TControl *> ticks = ShownTicks();
                if (!ticks.empty()) Click(ticks[x.a % ticks.size()]);
                break;
            }
            case Act::Mid:
                clickShown(w.Panel13);
                break;
            case Act::PrintSome: {
                std::vector<TPanel *> ticks = PrintTicks();
                printedTicks.clear();
                for (size_t i = 0; i < ticks.size(); ++i) printedTicks.push_back((x.a >> i) % 2 == 1);
                PrintTicked();
                break;
            }
            case Act::StopDuringRun:
                ReadOutStopped(jobcompare::Scenario(kScenarios[x.a % std::size(kScenarios)]), x.b);
                break;
            case Act::Leg:
                clickShown(w.Panel162);
                break;
            case Act::Ust:
                clickShown(w.Panel163);
                break;
            case Act::AutoLeg:
                clickShown(w.Panel392);
                break;
            case Act::Family:
                clickShown(w.Panel156);
                clickShown(x.a % 2 == 0 ? static_cast<TControl *>(w.RadioButton2) : w.RadioButton1);
                break;
            case Act::Readout: {
                ReadOut(Varied(jobcompare::Scenario(kScenarios[x.a % std::size(kScenarios)]), x.b));
                break;
            }
            case Act::TypeField:
            case Act::TypeOtherWay:
            case Act::EraseField: {
                SettleQueuedCommands();
                const std::vector<TControl *> fields = ShownFields();
                if (fields.empty()) break;
                TControl *field = fields[x.a % fields.size()];
                if (x.act == Act::EraseField) {
                    if (IsResultCell(w, field) && !static_cast<TEdit *>(field)->Text().isEmpty())
                        Reached("an erased result cell that held a value");
                    EraseBy(field, x.b);
                } else if (x.act == Act::TypeOtherWay) {
                    TypeAnotherWay(field, TypedTexts()[x.b % TypedTexts().size()], x.b / 8, fields);
                } else if (ClickToType(field)) {
                    Type(field, TypedTexts()[x.b % TypedTexts().size()]);
                    Typed(field);
                }
                break;
            }
            case Act::DeleteResults:
                clickShown(w.Panel8);
                break;
            case Act::ShowPage: {
                const std::vector<TPanel *> tabs = ShownTabs();
                if (!tabs.empty()) Click(tabs[x.a % tabs.size()]);
                break;
            }
            case Act::ShowTariff: {
                std::vector<TPanel *> tariffs;
                for (TPanel *tariff : w.TariffSelPanels)
                    if (tariff->Widget()->isVisible() && tariff->Enabled()) tariffs.push_back(tariff);
                if (!tariffs.empty()) Click(tariffs[x.a % tariffs.size()]);
                for (TPanel *test : {w.Panel126, w.Panel127})
                    if (x.b % 2 == (test == w.Panel127 ? 1u : 0u)) clickShown(test);
                break;
            }
            case Act::OtherLayout:
                clickShown(w.Panel318);
                clickShown(w.Panel317);
                break;
            case Act::Print:
                PrintEverything();
                break;
            case Act::Save:
                SaveIfOffered();
                break;
            default:
                DoWindowCommand(x);
                break;
        }
    }

    // The visits to the legal-text editor that opened it, and whether the program started again after
    // the last one.
    struct LegalBasis {
        std::vector<Action> visits;
        bool startAfter = false;
    };
    // The station's texts the history left: what the fresh run of a target is given by hand. Held
    // by the controls' names: the window that showed them is gone when the fresh run starts.
    struct KeptText {
        QString tab, field, text;
    };
    // A typed job shows the station's calculation system too, which a meter's readout changes for the
    // station once a job is saved; the officer sets it by typing "S" or "D" into Edit12.
    std::vector<KeptText> StationTexts(bool typedJob) const {
        std::vector<KeptText> kept;
        for (const char *name : {"Edit473", "Memo4", "Edit482", "Memo5", "Edit35", "Edit102", "Edit9", "Edit10",
                                 "Edit27", "Edit28"})
            kept.push_back({"Panel156", name, FieldText(dynamic_cast<TControl *>(form->FindComponent(name)))});
        // The applicant's kind, remembered like the texts: its black panel is clicked.
        for (TPanel *kind : {form->Panel232, form->Panel233, form->Panel234})
            kept.push_back({"Panel156", kind->Name(), FieldText(kind)});
        // The print options' "Data sporządzenia protokołu", which stays as the officer left it until
        // the program starts again, and which a job takes when it is off (no protocol date).
        kept.push_back({"Panel33", "Panel282", FieldText(form->Panel282)});
        if (typedJob) kept.push_back({"Panel156", "Edit12", form->Edit12->Text()});
        // The remembered files' texts are the station's, which a loaded job shown sets aside.
        const auto station = [this](TControl *field) { return FieldText(field, form->StationTextOf(field)); };
        for (const auto *edits : {&form->ExtraDeviceEdits, &form->MarkNameEdits, &form->MarkCountEdits})
            for (TEdit *edit : *edits) kept.push_back({"Panel161", edit->Name(), station(edit)});
        kept.push_back({"Panel161", "Memo2", station(form->Memo2)});  // the place of the check
        for (const char *name : jobcompare::kRememberedDates)
            kept.push_back({"Panel161", name, station(dynamic_cast<TControl *>(form->FindComponent(name)))});
        return kept;
    }
    // The meter's and vehicle's texts the screens show when the target reads that same meter
    // (jobcompare::kMeterTexts); none for another meter's readout, a readout that switches the family
    // (which forgets the meter shown) or a typed target.
    std::vector<KeptText> ShownMeterTexts(int target) {
        std::vector<KeptText> kept;
        if (kTargets[target].typed || form->Edit21->Text() != kTargets[target].serial ||
            form->MeterFamily != (OwnFamilyReadout(target) ? 1 : 0))
            return kept;
        Reached("a readout of the meter shown");
        for (const char *name : jobcompare::kMeterTexts)
            kept.push_back({"Panel156", name, FieldText(dynamic_cast<TControl *>(form->FindComponent(name)))});
        return kept;
    }
    // "Leg." keeps the tariff pages the screens show: with "AUTO-Leg" off, the run of the meter shown
    // writes over the pages it sends, and a page it does not send stays, which no fresh job can be
    // given.
    bool KeepsAPageItsRunDoesNotSend(const History &h) const {
        if (h.way != Way::AutoLegOff || !reverification) return false;
        for (size_t k = 0; k < pageCodes.size(); ++k)
            if (pageCodes[k] != 0 && freshPageCodes[k] == 0) return true;
        return false;
    }
    static bool IsMeterText(const KeptText &k) {
        return std::any_of(std::begin(jobcompare::kMeterTexts), std::end(jobcompare::kMeterTexts),
                           [&](const char *name) { return k.field == QLatin1String(name); });
    }
    static QString FieldText(TControl *field) {
        if (auto *memo = dynamic_cast<TMemo *>(field)) return memo->Lines().Lines().join('\n');
        if (auto *tick = dynamic_cast<TPanel *>(field)) return tick->Color() == clBlack ? "black" : "white";
        return static_cast<TEdit *>(field)->Text();
    }
    // A field's `text` as FieldText gives it: a memo's lines joined by line breaks.
    static QString FieldText(const TControl *field, const QString &text) {
        if (dynamic_cast<const TMemo *>(field) == nullptr) return text;
        TStringList lines;
        lines.SetText(text);
        return lines.Lines().join('\n');
    }
    void TypeKept(const std::vector<KeptText> &kept) {
        for (const KeptText &k : kept) {
            auto *tab = dynamic_cast<TControl *>(form->FindComponent(k.tab));
            auto *field = dynamic_cast<TControl *>(form->FindComponent(k.field));
            if (!tab->Widget()->isVisible() || FieldText(field) == k.text) continue;
            Click(tab);
            if (tab == form->Panel33) {  // DRUKUJ: the tick set on the options screen, left by ANULUJ
                if (!form->Panel7->Widget()->isVisible()) continue;
                Click(field);
                Click(form->Panel39);
                continue;
            }
            if (!field->Widget()->isVisible() || !field->Widget()->isEnabled()) continue;
            if (dynamic_cast<TPanel *>(field) != nullptr) {
                if (k.text == "black") Click(field);
                continue;
            }
            Click(field);
            Type(field, k.text);
            if (k.text.isEmpty()) Key(field, Qt::Key_Delete);
        }
    }

    // The history's target after the history, its text; `kept` gets the station's texts it left.
    std::string AfterHistory(const History &h, std::vector<KeptText> &kept) {
        FreshFolder();
        saved.clear();
        reached.clear();
        legal = {};
        ran.clear();
        checks.clear();
        savedReadout = restartedAfterSave = loaded = readOut = false;
        Start();
        FindQueuedCommands();
        historyboxes::Take();
        countingRuns = true;
        for (size_t i = 0; i < h.actions.size(); ++i) DoChecked(h.actions[i], i + 1);
        countingRuns = false;
        answered = historyboxes::Take();
        if (!OnMainScreen()) {
            Reached("a history that ended with " + ScreenUp() + " up, started again");
            Restart();
        }
        if (h.way == Way::LegAlone) {
            Restart();
            Reached("a target begun by Leg. alone");
        }
        if (h.way == Way::AutoLegOff) Reached("a target with AUTO-Leg off");
        BeginTargetWay(h);
        const std::vector<KeptText> meterTexts = ShownMeterTexts(h.target);
        reverification = !meterTexts.empty();
        kept = StationTexts(kTargets[h.target].typed);
        kept.insert(kept.end(), meterTexts.begin(), meterTexts.end());
        // A layout change under way shows texts of its own and sets the station's back when the
        // target's run ends it: those are the station's texts of the target's job.
        const bool changeUnderWay = TForm1::Lit(form->Panel342);
        FinishTarget(h.target);
        if (changeUnderWay) {
            kept = StationTexts(kTargets[h.target].typed);
            kept.insert(kept.end(), meterTexts.begin(), meterTexts.end());
        }
        pageCodes = form->TariffPageCode;
        return JobText(kTargets[h.target], Prints::AroundSaveAndReload);
    }
    // The target in a fresh program, given the station's texts the history left. Its job and the
    // failures on the way depend on nothing else, so each is done once per process and locale, and
    // its failures given again with every later history that ends in it.
    // A meter's text the fresh program cannot be given (a field a loaded job opens to typing, which a
    // fresh job keeps locked) is named with what each run shows there.
    struct FreshJob {
        std::string text;
        std::vector<leftout::Value> leftOut;
    };
    FreshJob Fresh(int target, Way targetWay, const std::vector<KeptText> &kept, const LegalBasis &basis) {
        struct Done {
            FreshJob job;
            std::vector<std::string> failures;
            std::array<std::uint8_t, 4> pageCodes{};
        };
        static std::map<std::string, Done> done;
        std::string key = std::to_string(target) + " " + std::to_string(static_cast<int>(targetWay)) + " " + LocaleName();
        for (const KeptText &k : kept) key += "\n" + (k.tab + " " + k.field + ": " + k.text).toStdString();
        for (const Action &visit : basis.visits) key += "\n" + Describe(visit);
        if (!basis.visits.empty() && basis.startAfter) key += "\nstart again";
        auto found = done.find(key);
        if (found == done.end()) {
            ::testing::TestPartResultArray failures;
            Done fresh;
            {
                const ::testing::ScopedFakeTestPartResultReporter catcher(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
                FreshFolder();
                Start();
                for (const Action &visit : basis.visits) EditLegalTexts(visit);
                if (!basis.visits.empty() && basis.startAfter) Start();
                History h;
                h.target = target;
                h.way = targetWay;
                BeginTargetWay(h);
                // The meter's texts are typed where the meter's family shows them, as the history
                // showed them.
                if (std::any_of(kept.begin(), kept.end(), IsMeterText)) {
                    ClickIfShown(form->Panel156);  // Param.
                    TRadioButton *family = OwnFamilyReadout(target) ? form->RadioButton1 : form->RadioButton2;
                    if (!family->Checked()) Click(family);
                }
                TypeKept(kept);
                const auto shown = [this](const KeptText &k) {
                    return FieldText(dynamic_cast<TControl *>(form->FindComponent(k.field)));
                };
                std::vector<KeptText> notGiven;
                for (const KeptText &k : kept)
                    if (IsMeterText(k) && shown(k) != k.text) notGiven.push_back(k);
                FinishTarget(target);
                for (const KeptText &k : notGiven)
                    fresh.job.leftOut.push_back(
                        {k.field.toStdString(), shown(k).toStdString(), k.text.toStdString()});
                fresh.job.text = JobText(kTargets[target], Prints::AroundSaveAndReload);
                fresh.pageCodes = form->TariffPageCode;
            }
            for (int i = 0; i < failures.size(); ++i) fresh.failures.push_back(failures.GetTestPartResult(i).message());
            found = done.emplace(key, fresh).first;
        }
        for (const std::string &failure : found->second.failures) ADD_FAILURE() << "the fresh program: " << failure;
        freshPageCodes = found->second.pageCodes;
        return found->second.job;
    }

    // The differences of the history's job from the fresh program's, and any failure on the way;
    // nothing when they are the same job. Failures are caught here, so that a history can be shrunk.
    std::string Differences(const History &h) {
        ::testing::TestPartResultArray failures;
        std::string diff;
        {
            const ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            std::vector<KeptText> kept;
            const std::string after = AfterHistory(h, kept);
            const std::set<std::string> patterns = reached;
            const LegalBasis basis = legal;
            const FreshJob fresh = Fresh(h.target, h.way, kept, basis);
            reached = patterns;
            // M28 (b): a re-verification keeps the meter's texts the screens show, also one a loaded
            // job opened to typing, which a fresh job keeps locked: that text is left out, the rest
            // of the job compared.
            if (!fresh.leftOut.empty())
                Reached("a re-verification keeping a meter's text a fresh job cannot be given: compared without it");
            if (KeepsAPageItsRunDoesNotSend(h))
                Reached("a re-verification keeping a tariff page its run does not send: not compared");
            else
                diff = leftout::Beyond(Diff(fresh.text, after), fresh.leftOut);
        }
        for (int i = 0; i < failures.size(); ++i) diff += std::string("\n") + failures.GetTestPartResult(i).message();
        return diff;
    }

    // The history, and when its job differs, the shortest history that still differs, with its seed.
    void Check(std::uint32_t seed) {
        History h = Draw(seed);
        std::string diff = Differences(h);
        historyReached = reached;
        historyRan = ran;
        historyChecks = checks;
        historyAnswered = answered;
        if (diff.empty()) return;
        for (size_t i = 0; i < h.actions.size();) {
            History shorter = h;
            shorter.actions.erase(shorter.actions.begin() + static_cast<std::ptrdiff_t>(i));
            if (std::string again = Differences(shorter); !again.empty()) {
                h = shorter;
                diff = again;
            } else {
                ++i;
            }
        }
        ADD_FAILURE() << "replay with STATION_HISTORY_SEED=" << seed << "\n"
                      << Describe(h) << "the fresh program's job (-) and this one (+):\n"
                      << diff;
    }

    std::vector<QString> saved;  // the serial numbers of the jobs the history saved, in order
    LegalBasis legal;            // the history's visits to the legal-text editor
    bool reverification = false;  // the target reads the meter the history's screens show
    std::array<std::uint8_t, 4> pageCodes{}, freshPageCodes{};  // the tariff pages the target's jobs hold
    Way way = Way::Usual;        // how the target begins
    // The patterns the history has reached, and the history's state they are told by.
    std::set<std::string> reached, historyReached;
    // The handlers the history's clicks and typing ran (a command panel's as its command), in order.
    std::vector<std::string> ran, historyRan;
    bool countingRuns = false;  // the history's steps are under way
    // How many times each check after a step was made in the history.
    std::map<std::string, int> checks, historyChecks;
    // The boxes the history's steps raised and how each was answered ("box: NAME | ANSWER").
    std::vector<std::string> answered, historyAnswered;
    // A run the devices began while a box was up; the fixture's own readouts play theirs whole.
    historyboxes::RunInParts runInParts;
    bool devicesSending = false;
    // Whether the devices sent part of a run while a box of the current step was up.
    bool sentWhileABoxWasUp = false;
    bool savedReadout = false, restartedAfterSave = false, loaded = false, readOut = false;
};

// The seeds CI runs, one under each decimal separator, are drawn from the commit under test.
struct CiSeed {
    std::uint32_t offset;  // from the commit's number
    char separator;
    const char *name;
};
const CiSeed kCiSeeds[] = {{0, '.', "DecimalPoint"}, {1, ',', "DecimalComma"}};

class CiSeeds : public GeneratedHistories, public ::testing::WithParamInterface<CiSeed> {};

TEST_P(CiSeeds, TheTargetIsTheJobOfAFreshProgram) {
    if (!STATION_GENERATED_SEEDS_IN_CI) GTEST_SKIP() << "the normal stage runs the seeds";
    if (FormatSettings.DecimalSeparator != GetParam().separator) GTEST_SKIP() << "the other locale's seed";
    const std::uint32_t seed = CommitSeed() + GetParam().offset;
    std::printf("%s(STATION_HISTORY_SEED=%u replays it)\n", Describe(Draw(seed)).c_str(), seed);
    std::fflush(stdout);
    Check(seed);
}

INSTANTIATE_TEST_SUITE_P(GeneratedHistories, CiSeeds, ::testing::ValuesIn(kCiSeeds),
                         [](const ::testing::TestParamInfo<CiSeed> &seed) {
                             return std::string(seed.param.name);
                         });

// Every handler the forms bind and every row of the command dispatch is drawn by some action of a
// history, or listed in kUndrawn with the reason it cannot be; a listed row names something there.
TEST_F(GeneratedHistories, EveryBoundHandlerIsDrawnOrListed) {
    Start();
    FindQueuedCommands();
    std::set<std::string> names, drawn;
    std::set<std::int32_t> drawnCommands;
    for (const Binding &b : boundhandlers::Bindings()) {
        names.insert({b.handler, b.event});
        const auto command = QueuedCommands().find(b.component);
        if (Drawable(b) && command != QueuedCommands().end()) drawnCommands.insert(command->second);
        if (Drawable(b) || TypingDraws(b) || Listed(b.handler) || Listed(b.event)) continue;
        ADD_FAILURE() << b.component << "." << b.event << " = " << b.handler
                      << " is drawn by no action of a history and not listed in kUndrawn";
    }
    for (std::int32_t command = 0; command < commands::kCommandCount; ++command) {
        const std::string name = "command " + std::to_string(command);
        if (commands::Find(command) == nullptr) continue;
        names.insert(name);
        EXPECT_TRUE(drawnCommands.count(command) == 1 || Listed(name))
            << name << " of the dispatch is queued by no control a history clicks and not listed in kUndrawn";
    }
    for (const Undrawn &u : kUndrawn)
        EXPECT_EQ(names.count(u.what), 1u) << "kUndrawn lists " << u.what << ", which nothing binds";
}

// The seeds the environment asks for: one to replay, or a run of them.
TEST_F(GeneratedHistories, SeedsAskedFor) {
    std::uint32_t first = 0, count = 0;
    if (const char *one = std::getenv("STATION_HISTORY_SEED"); one != nullptr && *one != '\0') {
        first = static_cast<std::uint32_t>(std::stoul(one));
        count = 1;
    } else if (const char *run = std::getenv("STATION_HISTORY_SEEDS"); run != nullptr && *run != '\0') {
        const std::string text = run;
        const size_t colon = text.find(':');
        first = static_cast<std::uint32_t>(std::stoul(text.substr(0, colon)));
        count = colon == std::string::npos ? 1 : static_cast<std::uint32_t>(std::stoul(text.substr(colon + 1)));
    } else {
        GTEST_SKIP() << "no seeds asked for: STATION_HISTORY_SEED=N or STATION_HISTORY_SEEDS=FIRST:COUNT";
    }
    Start();
    FindQueuedCommands();
    for (const std::string &name : DrawnNames()) std::printf("bound: %s\n", name.c_str());
    for (std::uint32_t seed = first; seed < first + count; ++seed) {
        std::printf("seed %u: %s", seed, Describe(Draw(seed)).c_str());
        std::fflush(stdout);
        Check(seed);
        // What the history drew and reached, for the counts of scripts/generated_histories.sh.
        for (const Action &x : Draw(seed).actions) std::printf("drawn: %s\n", KindName(x.act).c_str());
        for (const std::string &pattern : historyReached) std::printf("reached: %s\n", pattern.c_str());
        for (const std::string &handler : historyRan) std::printf("ran: %s\n", handler.c_str());
        for (const auto &[check, times] : historyChecks) std::printf("checked %d times: %s\n", times, check.c_str());
        for (const std::string &box : historyAnswered) std::printf("%s\n", box.c_str());
        ExpectCleanPaper();  // the history's prints, while they are few
    }
}

}  // namespace
