// The generated typing check: from a seed, typings into the editable fields of every page, each
// through the keyboard focus as a keyboard types it, of numbers of either separator, signs,
// exponents, hexadecimal, huge and tiny numbers, blanks, letters, Polish letters, dates that are not
// days and long texts; then the job is looked through, saved, printed, reloaded and printed again.
// It fails where a message is English or names no field, where a refused text stays in its field,
// where a result cell shows a number its evaluation does not hold, where a page prints a refused
// text, or where the reload or the reprint differ from what was shown and printed. A failure is
// shrunk to its shortest typing and printed with its seed.
//
// STATION_TYPING_SEEDS="first count" runs `count` seeds from `first`; without it two seeds drawn from
// the commit under test run.
#include <QDirIterator>
#include <QRegularExpression>
#include <random>

#include "tests/acceptance/commit_seed.h"
#include "tests/acceptance/station_day.h"

namespace {

// The pages the officer types on, by their tab, and for the results page the test chosen.
struct Page {
    const char *tab;
    const char *test;  // "czas", "droga" or nullptr
};
const Page kPages[] = {{"Panel156", nullptr}, {"Panel157", nullptr}, {"Panel158", nullptr},
                       {"Panel159", "Panel126"}, {"Panel159", "Panel127"}, {"Panel160", nullptr},
                       {"Panel161", nullptr}, {"Panel9", nullptr}};

// The serial number the job is saved under and found by after the restart; it is not drawn.
const QString kSerial = QStringLiteral("77123");

struct Typing {
    int page = 0;
    QString field;  // the control's name
    QString text;   // "\b" is a Backspace
};

std::string Describe(const std::vector<Typing> &typings) {
    std::string text;
    for (const Typing &t : typings) {
        QString shown = t.text;
        shown.replace("\b", "<Backspace>");
        text += "  page " + std::to_string(t.page) + " " + t.field.toStdString() + " <- \"" + shown.toStdString() + "\"\n";
    }
    return text;
}

// A value of one of the kinds the officer may type, right or wrong.
QString DrawText(std::mt19937 &random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto digits = [&](int n) {
        QString d;
        for (int i = 0; i < n; ++i) d += QChar('0' + pick(10));
        return d;
    };
    const QString separator = pick(2) == 0 ? "." : ",";
    switch (pick(14)) {
        case 0: return digits(1 + pick(4));
        case 1: return digits(1 + pick(4)) + separator + digits(1 + pick(3));
        case 2: return (pick(2) == 0 ? "-" : "+") + digits(1 + pick(3)) + separator + digits(pick(3));
        case 3: return digits(1 + pick(2)) + (pick(2) == 0 ? "e" : "E") + (pick(2) == 0 ? "-" : "") + digits(1);
        case 4: return pick(2) == 0 ? "0x" + digits(2) : "$" + digits(2);
        case 5: return pick(2) == 0 ? "99999999999999999999" : "0" + separator + "000000000" + digits(1);
        case 6: return QString(" ").repeated(1 + pick(3)) + (pick(2) == 0 ? digits(2) + " " : QString());
        case 7: return QStringList{"abc", "x", "12a", "0" + separator + "00abc", "N/A"}[pick(5)];
        case 8: return QStringList{"ąęśćżźółń", "ĄĘŚĆŻŹÓŁŃ", "Łódź", "żółw 12"}[pick(4)];
        case 9: return QStringList{"2026-02-30", "31.13.2026", "2026-13-01", "2025-02-29", "2026-1-1", "xyz"}[pick(6)];
        case 10: return QStringList{"2023-07-15", "2024-02-29", "2026-12-31"}[pick(3)];  // not the day of the run, which pages print
        case 11: {
            QString text;
            const QString letters = QStringLiteral("abcdefghijklmnoprstuwyząęśćżźółń ABCĄĘŁ0123456789");
            const int length = 60 + pick(141);
            for (int i = 0; i < length; ++i) text += letters[pick(static_cast<int>(letters.size()))];
            return text;
        }
        case 12: return QStringList{",", ".", "---", "\b"}[pick(4)];
        default: return digits(1 + pick(6));
    }
}

// English a message must not hold.
bool LooksEnglish(const QString &text) {
    static const QRegularExpression words(
        "\\b(the|invalid|error|cannot|failed|value|not|is|of|file|exception|argument)\\b",
        QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

class TypingCheck : public StationDay {
protected:
    TPanel *PanelNamed(const char *name) const { return dynamic_cast<TPanel *>(form->FindComponent(name)); }

    void OpenPage(int page) {
        Click(PanelNamed(kPages[page].tab));
        if (kPages[page].test != nullptr) Click(PanelNamed(kPages[page].test));
    }

    // The fields the officer can type into on the open page, by name.
    QStringList EditableFields() const {
        QStringList names;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            auto *edit = dynamic_cast<gui::EditControl *>(form->Components(i));
            if (edit == nullptr || edit->Widget() == nullptr || !edit->Widget()->isVisible() ||
                !edit->EnabledInTree() || edit->ReadOnly() || edit == form->Edit21)
                continue;
            names += edit->Name();
        }
        names.sort();
        return names;
    }

    static QString TextOf(TComponent *field) {
        if (auto *edit = dynamic_cast<TEdit *>(field)) return edit->Text();
        return dynamic_cast<TMemo *>(field)->Lines().Lines().join('\n');
    }

    // The sequence of a seed: a field of a page drawn among those the page offers in a fresh job.
    std::vector<Typing> Draw(unsigned seed, int count) {
        std::mt19937 random(seed);
        std::vector<QStringList> fields;
        StartJob();
        for (int page = 0; page < static_cast<int>(std::size(kPages)); ++page) {
            OpenPage(page);
            fields.push_back(EditableFields());
        }
        std::vector<Typing> typings;
        while (static_cast<int>(typings.size()) < count) {
            Typing t;
            t.page = static_cast<int>(random() % std::size(kPages));
            if (fields[t.page].isEmpty()) continue;
            t.field = fields[t.page][static_cast<int>(random() % fields[t.page].size())];
            t.text = DrawText(random);
            typings.push_back(t);
        }
        return typings;
    }

    // A fresh program in an empty folder, set to type a job ("Ust.") with its serial number.
    void StartJob() {
        form.reset();
        QDirIterator files(workDir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        while (files.hasNext()) QFile::remove(files.next());
        boxes.clear();
        printRun = 0;
        TForm1 &w = Start();
        Click(w.Panel163);  // Ust.
        Click(w.Panel156);  // Param.
        Click(w.Edit21);
        Type(w.Edit21, kSerial + "\n");
    }

    // Every document ticked that can be, printed; the codes are read by the suite's other days.
    void PrintEverythingOffered() {
        ++printRun;
        Click(form->Panel33);  // DRUKUJ
        for (TPanel *tick : PrintTicks())
            if (tick->Visible() && tick->Enabled() && tick->Color() != clBlack) Click(tick);
        Click(form->Panel251);  // DRUKUJ on the options screen
    }

    // The row-0 "Poprawny" of the shown grid holds the NOM cell's number, or nothing when it shows none.
    std::string GridAgreesWithItsEvaluation() const {
        const QString nominal = form->FareGridColumns[0]->Text();
        const QString correct = form->FareGridColumns[26 * 3]->Text();
        QString plain = nominal;
        plain.replace(FormatSettings.DecimalSeparator, '.');
        bool number = false;
        const double value = plain.toDouble(&number);
        const bool plainNumber = number && !nominal.contains(QRegularExpression("[eExX$ +]"));
        if (!plainNumber) return correct == "---" ? "" : "NOM shows \"" + nominal.toStdString() + "\" but Poprawny is " + correct.toStdString() + "\n";
        QString expected = QString::number(value, 'f', 3);
        expected.replace('.', FormatSettings.DecimalSeparator);
        return correct == expected ? "" : "NOM shows \"" + nominal.toStdString() + "\" but Poprawny is " + correct.toStdString() + "\n";
    }

    // Runs one sequence; gives what went wrong, empty when nothing did.
    std::string Run(const std::vector<Typing> &typings) {
        StartJob();
        std::string faults;
        QStringList refused, taken;
        for (const Typing &t : typings) {
            OpenPage(t.page);
            TComponent *field = form->FindComponent(t.field);
            auto *control = dynamic_cast<TControl *>(field);
            if (control == nullptr || !control->Widget()->isVisible() || !control->EnabledInTree()) continue;
            const QString before = TextOf(field);
            const size_t boxesBefore = boxes.size();
            Click(control);
            if (FocusedControlOf(*form) != control) {
                faults += t.field.toStdString() + " takes no focus on a click\n";
                continue;
            }
            PressKey(*form, Qt::Key_A, Qt::ControlModifier);
            TypeKeys(*form, t.text);
            if (FocusedControlOf(*form) == nullptr)
                faults += t.field.toStdString() + " lost the focus to no field while \"" + t.text.toStdString() +
                          "\" was typed\n";
            if (dynamic_cast<TEdit *>(field) != nullptr)
                TypeKeys(*form, "\n");
            else
                OpenPage(t.page);  // a click elsewhere leaves a memo
            const QString after = TextOf(field);
            bool wasRefused = false;
            for (size_t b = boxesBefore; b < boxes.size(); ++b) {
                const QString &message = boxes[b].text;
                if (LooksEnglish(message)) faults += "an English message: " + message.toStdString() + "\n";
                if (message.startsWith(QStringLiteral("Pole „"))) wasRefused = true;
                else faults += "a message that names no field: " + message.toStdString() + "\n";
            }
            if (wasRefused) {
                if (after != before)
                    faults += t.field.toStdString() + " refused \"" + t.text.toStdString() + "\" yet shows \"" +
                              after.toStdString() + "\" instead of \"" + before.toStdString() + "\"\n";
                refused += t.text.trimmed();
            } else {
                taken += after;
            }
            if (kPages[t.page].test != nullptr) faults += GridAgreesWithItsEvaluation();
            if (!faults.empty()) return faults;
        }

        const ShownJob shown = LookThroughJob();
        Save();
        PrintEverythingOffered();
        const std::vector<std::string> pages = Printed(printRun);
        if (pages.empty()) return "nothing printed\n";
        for (const QString &text : refused) {
            // Only a text of some length that no field took can be told apart on paper.
            if (text.size() < 4 || std::any_of(taken.begin(), taken.end(), [&](const QString &t) { return t.contains(text); }))
                continue;
            for (size_t p = 0; p < pages.size(); ++p)
                if (Has(pages[p], text.toStdString()))
                    faults += "page " + std::to_string(p + 1) + " prints the refused \"" + text.toStdString() + "\"\n";
        }

        const int firstRun = printRun;
        TForm1 &w = Start();
        Click(w.Panel36);  // CZYTAJ BD
        Click(w.Edit466);
        Type(w.Edit466, kSerial);
        Click(w.Panel238);  // Q
        if (w.JobListLabels[2 * 20]->Caption() != kSerial) return faults + "the saved job is not listed\n";
        Click(w.JobRowPanels[0]);
        const std::string differences = ShownDifferences(shown, LookThroughJob());
        if (!differences.empty()) faults += "the reload shows otherwise:\n" + differences;
        PrintEverythingOffered();
        const std::vector<std::string> again = Printed(printRun);
        const std::vector<std::string> first = Printed(firstRun);
        if (again.size() != first.size()) faults += "the reprint has another number of pages\n";
        for (size_t p = 0; p < std::min(again.size(), first.size()); ++p)
            if (again[p] != first[p]) faults += "the reprint's page " + std::to_string(p + 1) + " differs\n";
        for (const TModalBox &box : boxes)
            if (LooksEnglish(box.text)) faults += "an English message: " + box.text.toStdString() + "\n";
        return faults;
    }

    // The shortest part of a failing sequence that still fails: typings are left out one at a time
    // while the rest fails.
    std::vector<Typing> Shrink(std::vector<Typing> typings) {
        for (size_t i = 0; i < typings.size();) {
            std::vector<Typing> shorter = typings;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
            if (!Run(shorter).empty())
                typings = std::move(shorter);
            else
                ++i;
        }
        return typings;
    }
};

std::pair<unsigned, unsigned> TypingSeeds() {
    const char *asked = std::getenv("STATION_TYPING_SEEDS");
    unsigned first = CommitSeed(), count = 2;
    if (asked != nullptr && *asked != '\0') std::sscanf(asked, "%u %u", &first, &count);
    return {first, count};
}

TEST_F(TypingCheck, WhatAFieldShowsIsWhatTheJobHolds) {
#ifdef STATION_SANITIZED
    if (std::getenv("STATION_TYPING_SEEDS") == nullptr) GTEST_SKIP() << "generated: the normal stage runs it";
#endif
    constexpr int kTypings = 12;
    const auto [first, count] = TypingSeeds();
    int typed = 0;
    for (unsigned seed = first; seed < first + count; ++seed) {
        const std::vector<Typing> typings = Draw(seed, kTypings);
        const std::string faults = Run(typings);
        typed += kTypings;
        if (faults.empty()) continue;
        const std::vector<Typing> shortest = Shrink(typings);
        ADD_FAILURE() << "seed " << seed << " (STATION_TYPING_SEEDS=\"" << seed << " 1\"), shortest typing:\n"
                      << Describe(shortest) << Run(shortest);
    }
    std::printf("typings: %d in %u sequences from seed %u\n", typed, count, first);
}

}  // namespace
