// The generated typing check: from a seed, typings into the editable fields of every page, in a
// fresh job, a job measured from the meter or a layout change, each through the keyboard focus as a keyboard types it (over the
// selected text or into it, or pasted) and left by Enter, Tab or a click elsewhere; of numbers of
// either separator, signs (a Unicode minus too), exponents, hexadecimal, numbers at and past the
// fields' bounds, blanks (a no-break one too), "∞", letters, Polish letters, dates that are not days
// and long texts; then the job is looked through, saved, printed, reloaded and printed again.
// It fails where a message is English or names no field, where a refused text stays in its field,
// where a result cell shows a number its evaluation does not hold, where a page prints a refused
// text or no page prints the value of a field that every job prints, where a document or a code line
// that takes a text field (found for each kind of job by giving every text field a mark of its own
// and printing) does not hold the field's value, or where the reload or the reprint differ from
// what was shown and printed. A no-break blank on a page is read as a blank. A failure is shrunk to
// its shortest typing and printed with its seed.
//
// STATION_TYPING_SEEDS="first count" runs `count` seeds from `first`; without it two seeds drawn from
// the commit under test run.
#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <cctype>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "app/field_kinds.h"
#include "tests/acceptance/commit_seed.h"
#include "tests/acceptance/station_day.h"

namespace {

// The pages the officer types on, by their tab, and for the results page the test chosen; in a
// layout change that page shows the changes' registers, with no test to choose.
struct Page {
    const char *tab;
    const char *test;  // "czas", "droga" or nullptr
};
const Page kPages[] = {{"Panel156", nullptr}, {"Panel157", nullptr}, {"Panel158", nullptr},
                       {"Panel159", "Panel126"}, {"Panel159", "Panel127"}, {"Panel160", nullptr},
                       {"Panel161", nullptr}, {"Panel9", nullptr}, {"Panel159", nullptr}};

// The serial number the job is saved under and found by after the restart; it is not drawn. In a
// measured job and a layout change the meter's readout gives it.
const QString kSerial = QStringLiteral("77123");
const QString kMeterSerial = QStringLiteral("12345");

// The job a sequence types in.
enum class Mode { Fresh, Change, Measured };
const char *const kModeNames[] = {"in a fresh job", "in a layout change", "in a measured job"};

// How a value comes into a field and how the officer leaves the field (a memo is left by a click).
enum class Entry { OverSelection, IntoText, Paste };
enum class Leave { Enter, Tab, ClickElsewhere };
const char *const kEntryNames[] = {"typed over all", "typed into", "pasted over all"};
const char *const kLeaveNames[] = {"Enter", "Tab", "a click elsewhere"};

struct Typing {
    int page = 0;
    QString field;  // the control's name
    QString text;   // "\b" is a Backspace
    Entry entry = Entry::OverSelection;
    Leave leave = Leave::Enter;
};

// What the typings of one field came to: of its last value, whether the reload shows it again and,
// where it is long enough to be told apart (four characters or more), whether a printed page holds
// it as shown.
struct FieldCount {
    int drawn = 0, taken = 0, refused = 0, cut = 0;
    int kept = 0, reloaded = 0, printable = 0, printed = 0;
};
using FieldCounts = std::map<QString, FieldCount>;  // by the control's name

// A no-break blank (U+00A0, U+202F) read as the blank it is, and blanks side by side as one: the
// paper and a paste bring either, and the layout of a page spaces the words of a line freely.
QString Blanked(QString text) {
    static const QRegularExpression blanks(QStringLiteral("[ \u00A0\u202F]+"));
    return text.replace(blanks, QStringLiteral(" "));
}
std::string Blanked(const std::string &text) {
    return Blanked(QString::fromStdString(text)).toStdString();
}
std::vector<std::string> Blanked(std::vector<std::string> pages) {
    for (std::string &page : pages) page = Blanked(page);
    return pages;
}

// The kind of a field as the table of kinds gives it, in words for the script's table.
QString KindLabel(const FieldEntry &entry) {
    switch (entry.kind) {
        case FieldKind::Number:
            return QStringLiteral("number %1..%2%3")
                .arg(static_cast<double>(entry.range.min), 0, 'f', 0)
                .arg(static_cast<double>(entry.range.max), 0, 'f', entry.range.whole ? 0 : 2)
                .arg(entry.range.whole ? QStringLiteral(" whole") : QStringLiteral(", %1 decimals").arg(entry.range.decimals));
        case FieldKind::Choice: {
            QStringList choices;
            for (const std::string &choice : entry.choices) choices += QString::fromStdString(choice);
            return QStringLiteral("one of ") + choices.join(", ");
        }
        case FieldKind::Day: return QStringLiteral("day");
        case FieldKind::DayAndTime: return QStringLiteral("day and time");
        case FieldKind::Text:
            return QStringLiteral("text") + (!entry.rememberedIn.isEmpty() ? QStringLiteral(", remembered") : QString()) +
                   (entry.coded ? QStringLiteral(", coded") : QString()) +
                   (entry.numberPart ? QStringLiteral(", number part") : QString());
        case FieldKind::Computed: return QStringLiteral("computed, %1 decimals").arg(entry.range.decimals);
        case FieldKind::Nothing: return QStringLiteral("nothing typed");
    }
    return {};
}

// A text on one line, its line breaks shown as "\n".
std::string Escaped(QString text) {
    return text.replace('\n', QStringLiteral("\\n")).toStdString();
}

std::string Describe(const std::vector<Typing> &typings) {
    std::string text;
    for (const Typing &t : typings) {
        QString shown = t.text;
        shown.replace("\b", "<Backspace>");
        text += "  page " + std::to_string(t.page) + " " + t.field.toStdString() + " <- \"" + shown.toStdString() +
                "\" " + kEntryNames[static_cast<int>(t.entry)] + ", left by " + kLeaveNames[static_cast<int>(t.leave)] + "\n";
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
    switch (pick(17)) {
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
        case 13: {  // at and past the bounds of the table's ranges, six whole digits with decimals
            const QStringList bounds{"0", "300", "300" + separator + "01", "999", "1000", "16384", "16384" + separator + "001",
                                     "100", "-100" + separator + "001", "999999", "1000000", "999999" + separator + "99",
                                     "999999" + separator + "999", digits(6) + separator + digits(1 + pick(3)),
                                     "999999999", "1000000000", "-0", "-1"};
            return bounds[pick(static_cast<int>(bounds.size()))];
        }
        case 14: {  // blanks and signs a keyboard layout or a paste brings
            const QString nbsp = QStringLiteral("\u00A0");
            return QStringList{"1 000", "1" + nbsp + "000", nbsp + digits(2), digits(2) + nbsp, QStringLiteral("\u2212") + digits(1 + pick(2)),
                               QStringLiteral("∞"), QStringLiteral("−∞"), "12" + separator + "5 zł", QStringLiteral("½")}[pick(9)];
        }
        case 15: return QStringList{"2026-02-28 23:59", "2026-02-30 10:00", "2024-02-29 25:61", "2026-02-28 10:30:00",
                                    "2026-02-28T10:30", "2026-02-28  10:30"}[pick(6)];
        default: return digits(1 + pick(6));
    }
}

// English a message must not hold, outside the officer's own text it quotes („…”).
bool LooksEnglish(QString text) {
    static const QRegularExpression quoted(QStringLiteral("„[^”]*”"));
    static const QRegularExpression words(
        "\\b(the|invalid|error|cannot|failed|value|not|is|of|file|exception|argument)\\b",
        QRegularExpression::CaseInsensitiveOption);
    return words.match(text.remove(quoted)).hasMatch();
}

class TypingCheck : public StationDay {
protected:
    TPanel *PanelNamed(const char *name) const { return dynamic_cast<TPanel *>(form->FindComponent(name)); }

    // Opens a page; false where the mode shows no tab or no test for it.
    bool OpenPage(int page) {
        TPanel *tab = PanelNamed(kPages[page].tab);
        if (!ShownOnScreen(*form, tab)) return false;
        Click(tab);
        if (kPages[page].test == nullptr) return true;
        TPanel *test = PanelNamed(kPages[page].test);
        if (!ShownOnScreen(*form, test)) return false;
        Click(test);
        return true;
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

    // The sequence of a seed: a fresh job, a measured one or a layout change, then fields of a page drawn among those
    // the page offers there, each entered and left in a drawn way.
    std::vector<Typing> Draw(unsigned seed, int count) {
        std::mt19937 random(seed);
        std::vector<QStringList> fields;
        mode = static_cast<Mode>(random() % 4 % 3);
        StartJob();
        for (int page = 0; page < static_cast<int>(std::size(kPages)); ++page)
            fields.push_back(OpenPage(page) ? EditableFields() : QStringList());
        std::vector<Typing> typings;
        while (static_cast<int>(typings.size()) < count) {
            Typing t;
            t.page = static_cast<int>(random() % std::size(kPages));
            if (fields[t.page].isEmpty()) continue;
            t.field = fields[t.page][static_cast<int>(random() % fields[t.page].size())];
            t.text = DrawText(random);
            t.entry = static_cast<Entry>(random() % 3);
            t.leave = static_cast<Leave>(random() % 3);
            if (t.entry == Entry::Paste && t.text.contains('\b')) t.entry = Entry::OverSelection;
            typings.push_back(t);
        }
        return typings;
    }

    // A fresh program in an empty folder, set to type a job ("Ust.") with its serial number, or with
    // the job of a measuring run, or in a layout change ("Z/U") read from the meter.
    void StartJob() {
        form.reset();
        QDirIterator files(workDir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        while (files.hasNext()) QFile::remove(files.next());
        boxes.clear();
        printRun = 0;
        TForm1 &w = Start();
        if (mode == Mode::Measured) {
            Play("own_family_pass_one_run.txt");  // the meter's four tests in one run
        } else {
            Click(w.Panel163);  // Ust.
            if (mode == Mode::Change) {
                Click(w.Panel342);  // Z/U
                Click(w.Panel385);  // TAK
                Play("layout_change.txt");  // the meter's layouts before and after the change
            } else {
                Click(w.Panel156);  // Param.
                Click(w.Edit21);
                Type(w.Edit21, kSerial + "\n");
            }
        }
        kinds.clear();
        printedFields.clear();
        for (const FieldEntry &entry : FieldKindTable(w)) {
            kinds[entry.control->Name()] = KindLabel(entry);
            if (entry.printed) printedFields.insert(entry.control->Name());
        }
    }

    // Every document ticked that can be, printed; the codes are read by the suite's other days.
    void PrintEverythingOffered() {
        ++printRun;
        Click(form->Panel33);  // DRUKUJ
        for (TPanel *tick : PrintTicks())
            if (tick->Visible() && tick->Enabled() && tick->Color() != clBlack) Click(tick);
        Click(form->Panel251);  // DRUKUJ on the options screen
    }

    // The NOM cell's number of a measuring row of the shown grid, if it shows a plain one.
    std::optional<double> Nominal(int row) const {
        const QString nominal = form->FareGridColumns[row]->Text();
        QString plain = nominal;
        plain.replace(FormatSettings.DecimalSeparator, '.');
        bool number = false;
        const double value = plain.toDouble(&number);
        if (!number || nominal.contains(QRegularExpression("[eExX$ +]"))) return std::nullopt;
        return value;
    }

    // The "Poprawny" of a measuring row of the shown grid holds its NOM cell's number exactly (to the
    // three decimals shown), or for a row after the first its distance from row 1's, or nothing when
    // a number it needs is not shown.
    std::string GridAgreesWithItsEvaluation(int row) const {
        const QString correct = form->FareGridColumns[26 * 3 + row]->Text();
        const std::optional<double> value = Nominal(row), first = Nominal(0);
        auto shown = [](double number) {
            QString text = QString::number(number, 'f', 3);
            return text.replace('.', FormatSettings.DecimalSeparator);
        };
        QStringList expected;
        if (!value) expected += "---";
        else expected += shown(*value);
        if (value && row > 0) expected += first ? shown(*value - *first) : QStringLiteral("---");
        if (expected.contains(correct)) return "";
        return "row " + std::to_string(row + 1) + ": NOM shows \"" + form->FareGridColumns[row]->Text().toStdString() +
               "\" but Poprawny is " + correct.toStdString() + "\n";
    }

    // Whether `page` holds `text` as a whole: not as a part of a longer number or word ("1000" in
    // "10000" or "1000.000").
    static bool HasWhole(const std::string &page, const std::string &text) {
        const auto joins = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == ',' || (c & 0x80) != 0;
        };
        for (size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1))
            if ((at == 0 || !joins(page[at - 1])) &&
                (at + text.size() == page.size() || !joins(page[at + text.size()])))
                return true;
        return false;
    }
    // Whether `page` prints `text`, or as much of it as its place holds, cut at a whole letter
    // and ended by "…".
    static bool PrintsWhole(const std::string &page, const std::string &text) {
        if (Has(page, text)) return true;
        // A long text a document breaks into lines at its blanks (the certificate's extra devices).
        if (Has(Blanked(QString::fromStdString(page).replace('\n', ' ')).toStdString(), text)) return true;
        const QString letters = QString::fromStdString(text);
        for (qsizetype kept = letters.size() - 1; kept >= 4; --kept)
            if (Has(page, (letters.left(kept).trimmed() + QStringLiteral("…")).toStdString())) return true;
        return false;
    }
    // The pages of the job of this sequence's kind with nothing typed, printed once per kind, no-break
    // blanks read as blanks.
    const std::vector<std::string> &UntypedPages() {
        static std::map<Mode, std::vector<std::string>> printed;
        auto found = printed.find(mode);
        if (found == printed.end()) {
            StartJob();
            Save();
            PrintEverythingOffered();
            found = printed.emplace(mode, Blanked(Printed(printRun))).first;
        }
        return found->second;
    }
    // The documents of a print run, page by page: a page without a title of its own continues the
    // document before it.
    static std::vector<std::string> DocumentsOfPages(const std::vector<std::string> &pages) {
        std::vector<std::string> documents;
        for (const std::string &page : pages) {
            const std::string document = printread::DocumentOf(page);
            documents.push_back(document.starts_with("a page titled") && !documents.empty() ? documents.back() : document);
        }
        return documents;
    }
    // Types `mark` over the field on its page and leaves it by a click elsewhere; whether it was taken.
    bool TypeMark(int page, const QString &name, const QString &mark) {
        OpenPage(page);
        auto *control = dynamic_cast<TControl *>(form->FindComponent(name));
        Click(control);
        PressKey(*form, Qt::Key_A, Qt::ControlModifier);
        TypeKeys(*form, mark);
        OpenPage(page);
        return TextOf(control) == mark;
    }
    // The lines of the codes of a print run's pages, each under its page's document.
    std::vector<std::pair<std::string, codecheck::CodeLine>> CodeLinesOf(int run,
                                                                         const std::vector<std::string> &documents) const {
        std::vector<std::pair<std::string, codecheck::CodeLine>> lines;
        const std::vector<printread::PageCodes> codes = PrintedCodes(run);
        for (size_t p = 0; p < codes.size() && p < documents.size(); ++p)
            for (const std::string &code : codes[p].codes)
                for (const codecheck::CodeLine &line : codecheck::CodeLines(codecheck::CodeData(code)))
                    lines.emplace_back(documents[p], line);
        return lines;
    }
    // Where the program puts each text field of the job of this sequence's kind: the documents
    // that print it and the documents' code lines (document and label) that carry it. Every text
    // field is given a mark of its own, the job printed, and each mark looked for page by page and
    // code by code. Found once per kind.
    struct Places {
        std::map<QString, std::set<std::string>> documents;
        std::map<QString, std::set<std::pair<std::string, std::string>>> codeLines;
    };
    static std::map<Mode, Places> &FoundPlaces() {
        static std::map<Mode, Places> found;
        return found;
    }
    const Places &PlacesOfTexts() {
        std::map<Mode, Places> &found = FoundPlaces();
        if (const auto known = found.find(mode); known != found.end()) return known->second;
        StartJob();
        std::map<QString, QString> marks;
        for (int page = 0; page < static_cast<int>(std::size(kPages)); ++page) {
            if (!OpenPage(page)) continue;
            for (const QString &name : EditableFields()) {
                auto *control = dynamic_cast<TControl *>(form->FindComponent(name));
                const auto *edit = dynamic_cast<TEdit *>(control);
                if (marks.contains(name) || !kinds.value(name).startsWith("text") ||
                    (edit != nullptr && edit->MaxLength() > 0 && edit->MaxLength() < 4))
                    continue;
                const int n = static_cast<int>(marks.size());
                const QString mark = QStringLiteral("Wq") + QChar('A' + n / 26) + QChar('A' + n % 26);
                if (TypeMark(page, name, mark)) marks[name] = mark;
            }
        }
        Save();
        PrintEverythingOffered();
        const std::vector<std::string> pages = Blanked(Printed(printRun));
        const std::vector<std::string> documents = DocumentsOfPages(pages);
        const auto codeLines = CodeLinesOf(printRun, documents);
        Places &places = found[mode];
        for (const auto &[name, mark] : marks) {
            for (size_t p = 0; p < pages.size(); ++p)
                if (Has(pages[p], mark.toStdString())) places.documents[name].insert(documents[p]);
            for (const auto &[document, line] : codeLines)
                if (Has(line.value, mark.toStdString())) places.codeLines[name].emplace(document, line.label);
        }
        return places;
    }
    // Runs one sequence; gives what went wrong, empty when nothing did. `counts`, where given, adds
    // what each field took and refused.
    std::string Run(const std::vector<Typing> &typings, FieldCounts *counts = nullptr) {
        const std::vector<std::string> &untyped = UntypedPages();
        const Places &places = PlacesOfTexts();
        StartJob();
        FieldCounts none;
        FieldCounts &count = counts != nullptr ? *counts : none;
        std::string faults;
        QStringList refused, taken;
        std::map<QString, int> lastPage;
        for (const Typing &t : typings) {
            if (!OpenPage(t.page)) continue;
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
            FieldCount &kind = count[t.field];
            ++kind.drawn;
            if (t.entry != Entry::IntoText) PressKey(*form, Qt::Key_A, Qt::ControlModifier);
            if (t.entry == Entry::Paste) {
                QGuiApplication::clipboard()->setText(t.text);
                PressKey(*form, Qt::Key_V, Qt::ControlModifier);
            } else {
                TypeKeys(*form, t.text);
            }
            if (FocusedControlOf(*form) == nullptr)
                faults += t.field.toStdString() + " lost the focus to no field while \"" + t.text.toStdString() +
                          "\" was typed\n";
            // Keys that fill a field of a fixed length go on to the next field (the tyre size's parts):
            // a refusal may then be the next field's, and this field is judged by what it shows.
            const bool movedOn = FocusedControlOf(*form) != control;
            // What the field holds as it is left: the typing over or into its text, which a refusal refuses.
            const QString typed = TextOf(field);
            if (t.leave == Leave::ClickElsewhere || dynamic_cast<TEdit *>(field) == nullptr)
                OpenPage(t.page);  // a click elsewhere, which is how a memo is left
            else if (t.leave == Leave::Tab)
                PressKey(*form, Qt::Key_Tab);
            else
                TypeKeys(*form, "\n");
            const QString after = TextOf(field);
            bool wasRefused = false;
            for (size_t b = boxesBefore; b < boxes.size(); ++b) {
                const QString &message = boxes[b].text;
                if (LooksEnglish(message)) faults += "an English message: " + message.toStdString() + "\n";
                if (!message.startsWith(QStringLiteral("Pole „")))
                    faults += "a message that names no field: " + message.toStdString() + "\n";
                else if (message.contains(QStringLiteral("pominięto")))
                    ++kind.cut;  // a paste longer than the field: what fits is kept
                else
                    wasRefused = true;
            }
            if (movedOn && after != before) wasRefused = false;
            lastPage[t.field] = t.page;
            if (wasRefused) {
                ++kind.refused;
                if (after != before)
                    faults += t.field.toStdString() + " refused \"" + t.text.toStdString() + "\" yet shows \"" +
                              after.toStdString() + "\" instead of \"" + before.toStdString() + "\"\n";
                refused += Blanked(typed).trimmed();
            } else {
                ++kind.taken;
                taken += Blanked(after);
            }
            for (int row = 0; row < evaluation::kMeasuringRows; ++row)
                if (kPages[t.page].test != nullptr && form->FareGridColumns[row] == field)
                    faults += GridAgreesWithItsEvaluation(row);
            if (!faults.empty()) return faults;
        }
        // The last value of every field typed into, as its page shows it.
        std::map<QString, QString> last;
        for (const auto &[name, page] : lastPage) {
            OpenPage(page);
            last[name] = TextOf(form->FindComponent(name));
        }

        const ShownJob shown = LookThroughJob();
        Save();
        PrintEverythingOffered();
        const std::vector<std::string> pages = Blanked(Printed(printRun));
        if (pages.empty()) return "nothing printed\n";
        const std::vector<std::string> documents = DocumentsOfPages(pages);
        struct Unprinted {
            QString field;
            std::string document, shown;
        };
        std::vector<Unprinted> unprinted;  // a value a document that prints its field did not print
        for (const auto &[name, text] : last) {
            FieldCount &kind = count[name];
            ++kind.kept;
            if (text.trimmed().size() < 4 || text.contains('\n')) continue;
            ++kind.printable;
            const std::string blanked = Blanked(text).trimmed().toStdString();
            if (std::any_of(pages.begin(), pages.end(), [&](const std::string &p) { return PrintsWhole(p, blanked); }))
                ++kind.printed;
            else if (printedFields.contains(name))
                faults += "no page prints " + name.toStdString() + "'s \"" + blanked + "\"\n";
            // Each document of this print that prints the field prints its value.
            const auto printing = places.documents.find(name);
            if (printing == places.documents.end()) continue;
            for (const std::string &document : printing->second) {
                bool present = false, prints = false;
                for (size_t p = 0; p < pages.size(); ++p)
                    if (documents[p] == document) {
                        present = true;
                        prints = prints || PrintsWhole(pages[p], blanked);
                    }
                if (present && !prints) unprinted.push_back({name, document, blanked});
            }
        }
        // Each code line of this print that carries a field holds its value; the codes are read only
        // where a field they carry was typed.
        if (std::any_of(last.begin(), last.end(), [&](const auto &field) { return places.codeLines.contains(field.first); })) {
            const auto codeLines = CodeLinesOf(printRun, documents);
            for (const auto &[name, text] : last) {
                const auto carrying = places.codeLines.find(name);
                if (carrying == places.codeLines.end() || text.contains('\n')) continue;
                for (const auto &[document, line] : codeLines)
                    if (carrying->second.contains({document, line.label}) &&
                        !Has(Blanked(line.value), Blanked(text).trimmed().toStdString()))
                        faults += document + "'s code carries \"" + line.value + "\" as " + line.label + ", where " +
                                  name.toStdString() + " shows \"" + text.toStdString() + "\"\n";
            }
        }
        for (const QString &text : refused) {
            // Only a text of some length that no field took and the job does not print untyped can be
            // told apart on paper.
            const std::string whole = text.toStdString();
            if (text.size() < 4 || std::any_of(taken.begin(), taken.end(), [&](const QString &t) { return t.contains(text); }) ||
                std::any_of(untyped.begin(), untyped.end(), [&](const std::string &p) { return HasWhole(p, whole); }))
                continue;
            for (size_t p = 0; p < pages.size(); ++p)
                if (HasWhole(pages[p], text.toStdString()))
                    faults += "page " + std::to_string(p + 1) + " prints the refused \"" + text.toStdString() + "\"\n";
        }

        const int firstRun = printRun;
        TForm1 &w = Start();
        Click(w.Panel36);  // CZYTAJ BD
        Click(w.Edit466);
        const QString serial = mode == Mode::Fresh ? kSerial : kMeterSerial;
        Type(w.Edit466, serial);
        Click(w.Panel238);  // Q
        if (w.JobListLabels[2 * 20]->Caption() != serial) return faults + "the saved job is not listed\n";
        Click(w.JobRowPanels[0]);
        for (const auto &[name, text] : last) {
            OpenPage(lastPage[name]);
            const QString reloaded = TextOf(w.FindComponent(name));
            if (reloaded == text)
                ++count[name].reloaded;
            else  // for the script's list of the values reloaded otherwise
                std::printf("reloaded\t%s\t%s\t%s\t%s\n", name.toUtf8().constData(), kModeNames[static_cast<int>(mode)],
                            Escaped(text).c_str(), Escaped(reloaded).c_str());
        }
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
        // A document prints some fields only beside others (the station's name with its number): a
        // value it did not print is a fault where, with the other fields as they are, it prints a
        // mark typed into the field in the value's place.
        for (const Unprinted &u : unprinted) {
            const QString mark = QStringLiteral("WqZZ");
            if (!TypeMark(lastPage[u.field], u.field, mark)) continue;
            PrintEverythingOffered();
            const std::vector<std::string> marked = Blanked(Printed(printRun));
            const std::vector<std::string> markedDocuments = DocumentsOfPages(marked);
            for (size_t p = 0; p < marked.size(); ++p)
                if (markedDocuments[p] == u.document && Has(marked[p], mark.toStdString())) {
                    faults += u.document + " does not print " + u.field.toStdString() + "'s \"" + u.shown + "\"\n";
                    break;
                }
        }
        return faults;
    }

    // The shortest part of a failing sequence that still fails, in the mode it was drawn in: typings
    // are left out one at a time while the rest fails.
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

    Mode mode = Mode::Fresh;         // the job the sequence types in
    QMap<QString, QString> kinds;    // each control's kind of the table, by name
    QSet<QString> printedFields;     // the controls whose value a document of every job prints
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
    FieldCounts counts;
    for (unsigned seed = first; seed < first + count; ++seed) {
        const std::vector<Typing> typings = Draw(seed, kTypings);
        const std::string faults = Run(typings, &counts);
        typed += kTypings;
        if (faults.empty()) continue;
        const std::vector<Typing> shortest = Shrink(typings);
        ADD_FAILURE() << "seed " << seed << " (STATION_TYPING_SEEDS=\"" << seed << " 1\"), shortest typing "
                      << kModeNames[static_cast<int>(mode)] << ":\n"
                      << Describe(shortest) << Run(shortest);
    }
    std::printf("typings: %d in %u sequences from seed %u\n", typed, count, first);
    // Where the program put each text field, per kind of job, for the script's list of places.
    for (const auto &[kind, places] : FoundPlaces())
        for (const auto &[field, documents] : places.documents) {
            std::string where;
            for (const std::string &document : documents) where += (where.empty() ? "" : ", ") + document;
            for (const auto &[document, label] : places.codeLines.contains(field) ? places.codeLines.at(field)
                                                                                  : std::set<std::pair<std::string, std::string>>())
                where += "; " + document + "'s code: " + label;
            std::printf("places\t%s\t%s\t%s\n", field.toUtf8().constData(), kModeNames[static_cast<int>(kind)], where.c_str());
        }
    // One line per field, with its kind, for scripts/typing_check.sh to add up.
    for (const auto &[field, c] : counts)
        std::printf("field\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", field.toUtf8().constData(),
                    kinds.value(field).toUtf8().constData(), c.drawn, c.taken, c.refused, c.cut, c.kept, c.reloaded,
                    c.printable, c.printed);
}

}  // namespace
