// What each editable control takes from the keyboard, in one table of kinds. A text that is not of
// the field's kind is refused when the officer leaves the field, with a message naming the field,
// and the field keeps its value; a taken value is shown in the form the job keeps it in. Fields of
// text take any text; a text of blanks only is no value there, and so is a lone decimal separator in
// a part of a number kept as text (the tyre's rim). What the program computes (the grid's computed
// columns, the counters' computed rows, the tariffs' derived steps and speeds) or fills (the time
// test's speed display, the list of tested tariffs, the course's time a measuring run gives, what the
// scanned code's intake read), the legal texts the job chooses elsewhere and the buffers never shown
// are read-only: they take no keys.
#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include "app/field_kinds.h"
#include "app/form1.h"
#include "evaluation/cell_text.h"
#include "platform/runtime/cp1250.h"
#include "platform/runtime/typed_value.h"
#include "storage/job_layout.h"

namespace {

using namespace evaluation;
using runtime::NumberRange;

constexpr NumberRange kTariffValue{0, 999999.99L, false, 2};  // fees, steps, speeds of the tariff pages
constexpr NumberRange kSetSpeed{0, 300, false, 2};             // km/h
constexpr NumberRange kMeterConstant{0, 999999, true};         // imp/km, the station's St and the meter's k
constexpr NumberRange kTyreWidth{0, 999, true};                 // mm
constexpr NumberRange kTyreProfile{0, 99, true};                // %
constexpr NumberRange kGeneratorAccuracy{-100, 100, false, 3};  // %
constexpr NumberRange kMarkCount{0, 999, true};                // seals of one place
constexpr NumberRange kChangeCount{0, 999999, true};           // changes of a tariff layout
constexpr NumberRange kRegisterAmount{0, 999999999, false, 2};  // km and zł of a counter
constexpr NumberRange kRegisterCount{0, 999999999, true};       // units and courses of a counter
// What the evaluation rounds to single precision: every number of three decimals up to 2^14, and
// of two up to 2^17, is held there exactly and shown again as typed. The grid's nominal values
// and the initial steps Dps and Cps it shows with three decimals; OpłP and JT with two.
constexpr NumberRange kTypedNominal{0, 16384, false, 3};
constexpr NumberRange kInitialStep{0, 16384, false, 2};  // m, s
constexpr NumberRange kSingleFee{0, 131072, false, 2};   // zł
constexpr int kDerivedDecimals = 3;                     // the derived steps and speeds

QString Q(const std::string &text) {
    return QString::fromStdString(text);
}

QString Refused(const QString &field, const std::string &reason) {
    return QStringLiteral("Pole „") + field + QStringLiteral("” nie przyjmuje wpisu: ") + Q(reason) +
           QStringLiteral(". Pole zachowuje poprzednią wartość.");
}

void TakeNumbers(TEdit *edit, QString name, NumberRange range) {
    edit->Check = [name = std::move(name), range](QString &typed) {
        const runtime::TypedNumber read = runtime::ReadTypedNumber(typed.toStdString(), range);
        if (read.kind == runtime::TypedNumber::Refused) return Refused(name, read.refusal);
        typed = Q(read.text);
        return QString();
    };
}

void TakeChoice(TEdit *edit, QString name, std::vector<std::string> choices) {
    edit->Check = [name = std::move(name), choices = std::move(choices)](QString &typed) {
        const runtime::TypedChoice read = runtime::ReadTypedChoice(typed.toStdString(), choices);
        if (read.refused) return Refused(name, read.refusal);
        typed = Q(read.text);
        return QString();
    };
}

void TakeDates(TEdit *edit, QString name, bool withTime) {
    edit->Check = [name = std::move(name), withTime](QString &typed) {
        const runtime::TypedDate read = runtime::ReadTypedDate(typed.toStdString(), withTime);
        if (read.refused) return Refused(name, read.refusal);
        typed = Q(read.text);
        return QString();
    };
}

// A text field of `blankIsNone` left empty or with blanks only shows "---", as a fresh job shows a
// field without a value. A number kept as text (the tyre's rim) holds no
// blanks at its ends, which the job could not give back, and a lone separator in it is no value
// either. A text the station remembers in a file of code page 1250, or one the documents' QR codes
// carry in that code page, takes only the letters of that code page, so that the next start shows
// what was typed and a scanner reads what the page prints.
std::function<QString(QString &)> TextCheck(const FieldEntry &field) {
    return [field](QString &typed) {
        const std::string lost = Utf8NotInCp1250(typed.toStdString());
        if (!lost.empty() && (!field.rememberedIn.isEmpty() || field.coded))
            return Refused(field.name,
                           (!field.rememberedIn.isEmpty()
                                ? "plik „" + field.rememberedIn.toStdString() +
                                      "”, w którym stanowisko pamięta ten tekst, nie zapisze znaków „"
                                : std::string("kody QR dokumentów nie zapiszą znaków „")) +
                               lost + "”");
        if (!field.blankIsNone) return QString();
        const QString text = typed.trimmed();
        if (text.isEmpty() ||
            (field.numberPart && (text == QStringLiteral(".") || text == QStringLiteral(","))))
            typed = QStringLiteral("---");
        else if (field.numberPart)
            typed = text;
        return QString();
    };
}

// The caption the officer reads beside a field: the captions left of it on its line back to the
// field before it (a name and its unit), or, where none stands there (a field that continues the one
// before, as a tariff's after the first tariff's), the caption of the field before it. The captions
// further left name the fields before it on the line.
QString CaptionBeside(const TControl *field) {
    std::vector<const TControl *> line;
    const TWinControl *parent = field->Parent();
    for (int i = 0; parent != nullptr && i < parent->ControlCount(); ++i) {
        const TControl *control = parent->Controls(i);
        const auto *label = dynamic_cast<const TLabel *>(control);
        const bool caption = label != nullptr && !label->Caption().trimmed().isEmpty();
        // A field hidden while this one shows stands elsewhere for the officer: it parts no captions.
        const bool shownField = dynamic_cast<const gui::EditControl *>(control) != nullptr &&
                                (control->Visible() || !field->Visible());
        if ((caption || shownField) &&
            std::abs(control->Top() - field->Top()) <= 4 && control->Left() < field->Left())
            line.push_back(control);
    }
    std::sort(line.begin(), line.end(), [](const TControl *a, const TControl *b) { return a->Left() > b->Left(); });
    QStringList captions;
    for (const TControl *control : line) {
        if (const auto *label = dynamic_cast<const TLabel *>(control))
            captions.prepend(label->Caption().trimmed());
        else if (!captions.isEmpty())
            break;
    }
    return captions.isEmpty() ? field->Name() : captions.join(' ');
}

// A field of a row the tariffs of one page share, named with the tariffs that page shows.
QString SharedRowName(const TForm1 &w, const TEdit *edit) {
    return CaptionBeside(edit) + (edit->Parent() == w.TariffParamEdits[0]->Parent() ? QStringLiteral(", taryfy 1-4")
                                                                                     : QStringLiteral(", taryfy 5-8"));
}

// Builds the table: one entry per control.
class Table {
public:
    // `singleDecimals`: the evaluation holds the number in single precision, shown with so many decimals.
    void Number(gui::EditControl *control, const QString &name, NumberRange range, int singleDecimals = -1) {
        Add({control, FieldKind::Number, name, range});
        entries_.back().singleDecimals = singleDecimals;
    }
    void Choice(gui::EditControl *control, const QString &name, std::vector<std::string> choices) {
        Add({control, FieldKind::Choice, name});
        entries_.back().choices = std::move(choices);
    }
    void Computed(gui::EditControl *control, const QString &name, int decimals) {
        Add({control, FieldKind::Computed, name, {0, 0, false, decimals}});
    }
    void Day(gui::EditControl *control, const QString &name, bool withTime = false) {
        Add({control, withTime ? FieldKind::DayAndTime : FieldKind::Day, name});
    }
    // `blankIsNone`: blanks are "---"; `numberPart`: a number kept as text.
    void Text(gui::EditControl *control, bool blankIsNone = false, bool numberPart = false) {
        Add({control, FieldKind::Text, CaptionBeside(control), {}, blankIsNone, numberPart});
    }
    void Nothing(gui::EditControl *control) { Add({control, FieldKind::Nothing, CaptionBeside(control)}); }
    template <class Controls>
    void NothingIn(const Controls &controls) {
        for (gui::EditControl *control : controls) Nothing(control);
    }
    template <class Controls>
    void TextIn(const Controls &controls, bool blankIsNone = false) {
        for (gui::EditControl *control : controls) Text(control, blankIsNone);
    }
    // Texts in rows under one caption.
    template <class Controls>
    void TextRowsIn(const Controls &controls, const QString &caption) {
        int row = 0;
        for (gui::EditControl *control : controls) {
            Text(control, true);
            entries_.back().name = caption + QStringLiteral(", wiersz ") + QString::number(++row);
        }
    }
    // Marks the fields whose texts the station's files keep, by the files their texts are written to.
    void Remembered(const std::vector<TForm1::RememberedFile> &files) {
        for (const TForm1::RememberedFile &file : files)
            for (FieldEntry &entry : entries_)
                if (entry.control == file.memo ||
                    std::find(file.edits.begin(), file.edits.end(), entry.control) != file.edits.end())
                    entry.rememberedIn = QString::fromLatin1(file.name);
    }
    // Marks the texts the documents' QR codes carry.
    void Coded(const std::vector<TEdit *> &controls) { Mark(controls, &FieldEntry::coded); }
    // Marks the fields a document of every job prints.
    void Printed(const std::vector<gui::EditControl *> &controls) { Mark(controls, &FieldEntry::printed); }
    void Recorded(const std::vector<gui::EditControl *> &controls) { Mark(controls, &FieldEntry::recorded); }
    // Says where the value of fields the job does not keep goes.
    template <class Controls>
    void UsedBy(const Controls &controls, const char *use) {
        for (FieldEntry &entry : entries_)
            if (std::find(controls.begin(), controls.end(), entry.control) != controls.end()) entry.usedBy = use;
    }
    // Names the fields that no caption of their own names.
    void Name(std::initializer_list<std::pair<gui::EditControl *, QString>> names) {
        for (FieldEntry &entry : entries_)
            for (const auto &[control, name] : names)
                if (entry.control == control) entry.name = name;
    }
    bool Has(const gui::EditControl *control) const { return listed_.contains(control); }
    std::vector<FieldEntry> Entries() && { return std::move(entries_); }

private:
    template <class Control>
    void Mark(const std::vector<Control *> &controls, bool FieldEntry::*flag) {
        for (FieldEntry &entry : entries_)
            if (std::find(controls.begin(), controls.end(), entry.control) != controls.end()) entry.*flag = true;
    }
    void Add(FieldEntry entry) {
        listed_.insert(entry.control);
        entries_.push_back(std::move(entry));
    }
    std::vector<FieldEntry> entries_;
    std::set<const gui::EditControl *> listed_;
};

}  // namespace

// The captions of the grid's columns in the order of the grid store; the paid columns name the
// test shown when the message is given.
QString TForm1::GridColumnName(int column) const {
    switch (column) {
        case kNom: return QStringLiteral("NOM.");
        case kUnits: return QStringLiteral("N");
        case kFeeMeter: return QStringLiteral("OPŁATA TAKSOMETR");
        case kFeeStation: return QStringLiteral("OPŁATA STANOWISKO");
        case kFeeError: return QStringLiteral("BŁĄD OPŁATY [zł]");
        case kFeeErrorPct: return QStringLiteral("BŁĄD OPŁATY [%]");
        case kPaidCorrect: return Label401->Caption() + ' ' + Label402->Caption();
        case kPaidNominal: return Label401->Caption() + ' ' + Label403->Caption();
        case kPaidError: return Label406->Caption();
        default: return Label406->Caption() + QStringLiteral(" [%]");
    }
}

namespace {

// The fields the job's record keeps: those whose text its field list names, those whose texts it
// keeps in a memo its field list names (the extra devices and the seals), those of the texts it puts
// together (the station's heading, the tyre size, the check's period and the protocol's date, the
// change's registers), and the tariffs', counters' and grid's, whose numbers it keeps from the
// evaluation's stores.
std::vector<gui::EditControl *> RecordedFields(TForm1 &w) {
    std::vector<gui::EditControl *> recorded;
    const auto add = [&recorded](const auto &controls) { recorded.insert(recorded.end(), controls.begin(), controls.end()); };
    const std::vector<TForm1::RememberedFile> files = w.RememberedFiles();
    for (int table = 0; table < storage::kJobTableCount; ++table)
        for (const storage::FieldSpec &column : storage::LayoutOf(table)) {
            if (column.source == storage::Source::ControlText) {
                auto *control = dynamic_cast<gui::EditControl *>(
                    w.FindComponent(QString::fromUtf8(column.name.data(), static_cast<qsizetype>(column.name.size()))));
                recorded.push_back(control);
                for (const TForm1::RememberedFile &file : files)
                    if (file.buffer != nullptr && file.buffer == control) add(file.edits);
            } else if (column.source == storage::Source::ProtocolDates)
                add(std::initializer_list<gui::EditControl *>{w.Edit483, w.Edit484, w.Edit485});
            else if (column.source == storage::Source::Heading)
                add(std::initializer_list<gui::EditControl *>{w.Edit473, w.Memo4, w.Edit482});
            else if (column.source == storage::Source::Plate)
                add(std::initializer_list<gui::EditControl *>{w.Edit111, w.Edit457, w.Edit458});
        }
    add(std::initializer_list<gui::EditControl *>{w.Edit498, w.Edit499, w.Edit500, w.Edit501, w.Edit502, w.Edit503,
                                                  w.Edit504, w.Edit505, w.Edit506, w.Edit507, w.Edit518, w.Edit519,
                                                  w.Edit520, w.Edit521, w.Edit522, w.Edit523, w.Edit524, w.Edit29});
    add(w.TariffParamEdits);
    add(w.TariffPanelEdits);
    add(w.TariffJdoplEdits);
    add(w.CounterEdits);
    add(w.FareGridColumns);
    return recorded;
}

}  // namespace

bool HasAPlace(const FieldEntry &field) {
    return field.recorded || field.printed || field.coded || !field.rememberedIn.isEmpty() || field.usedBy != nullptr;
}

std::vector<FieldEntry> FieldKindTable(TForm1 &w) {
    Table table;
    // The grid: NOM and N of the measuring rows are typed; the columns computed from them and the
    // rows below the measuring rows are the program's.
    for (int shown = 0; shown < kGridColumns; ++shown)
        for (int row = 0; row < kGridRows; ++row) {
            TEdit *cell = w.FareGridColumns[kGridRows * shown + row];
            const QString line = QStringLiteral(", wiersz ") + QString::number(row + 1);
            if (row < kMeasuringRows && shown == kNom)
                table.Number(cell, w.GridColumnName(kNom) + line, kTypedNominal, 3);
            else if (row < kMeasuringRows && shown == kUnits)
                table.Number(cell, w.GridColumnName(kUnits) + line, CellRange(true));
            else
                table.Nothing(cell);
        }
    table.NothingIn(std::initializer_list<gui::EditControl *>{w.Edit394, w.Edit8});

    // The tariff pages: the nine parameter rows of each tariff (fees, steps, and the steps and
    // speeds derived from them), the set speeds, the group units and the rows never shown; the
    // mode-D steps are derived too. Edit38, which the tariff edits' table lists in a row never
    // shown, is the job's text field.
    for (int i = 0; i < 9 * 8; ++i) {
        TEdit *edit = w.TariffParamEdits[i];
        const QString name = CaptionBeside(w.TariffParamEdits[i - i % 8]) + QStringLiteral(", taryfa ") + QString::number(i % 8 + 1);
        const int row = i / 8;  // OpłP, OpłD, OpłC, Dps, Cps, then the derived Vgp, Vgn, Dns, Cns
        if (row == 0)
            table.Number(edit, name, kSingleFee, 2);
        else if (row == 3 || row == 4)
            table.Number(edit, name, kInitialStep, 3);
        else if (row >= 5)
            table.Computed(edit, name, kDerivedDecimals);
        else
            table.Number(edit, name, kTariffValue);
    }
    for (TEdit *edit : {w.Edit117, w.Edit118, w.Edit119, w.Edit120}) table.Computed(edit, CaptionBeside(edit), kDerivedDecimals);
    for (TEdit *edit : {w.Edit98, w.Edit88}) table.Number(edit, SharedRowName(w, edit), kSingleFee, 2);  // JT
    for (int t = 0; t < 8; ++t) {
        table.Number(w.TariffPanelEdits[8 * kVset + t],
                     QStringLiteral("Prędkość zadana w pomiarach [km/h], taryfa ") + QString::number(t + 1), kSetSpeed);
        table.Number(w.TariffPanelEdits[8 * kOpw + t],
                     QStringLiteral("Odcinek w poz. WOLNY (Opw) [km], taryfa ") + QString::number(t + 1), kTariffValue);
        table.Number(w.TariffJdoplEdits[t], CaptionBeside(w.TariffJdoplEdits[0]) + QStringLiteral(", taryfa ") + QString::number(t + 1),
                     kTariffValue);
    }
    // The maximum surcharge and the initial segment of a layout, which the layout change shows of
    // its copy and never takes back.
    table.NothingIn(std::initializer_list<gui::EditControl *>{w.Edit525, w.Edit526, w.Edit527, w.Edit528});
    for (TEdit *edit : w.TariffParamEdits)
        if (!table.Has(edit) && edit != w.Edit38)
            table.Number(edit, SharedRowName(w, edit), kTariffValue);

    // "Liczniki": the start and end readings of each counter are typed, the rows computed from them
    // and the buffers below them are the program's; the course's start is a day and a time.
    const QString counters[kCounters] = {
        QStringLiteral("Suma przejechanych kilometrów [km]"), QStringLiteral("Suma kilometrów płatnych [km]"),
        QStringLiteral("Suma jednostek taryfowych"),          QStringLiteral("Suma opłat [zł]"),
        QStringLiteral("Suma dopłat [zł]"),                   QStringLiteral("Liczba kursów"),
        QStringLiteral("Suma opłat i dopłat [zł]"),           QStringLiteral("Suma jednostek dopłat")};
    for (int row = 0; row < kCounterRows; ++row)
        for (int c = 0; c < kCounters; ++c) {
            TEdit *edit = w.CounterEdits[8 * row + c];
            const bool count = c == 2 || c == 5 || c == 7;
            if (row == kStart || row == kEnd)
                table.Number(edit,
                             (row == kStart ? QStringLiteral("Stan początkowy, ") : QStringLiteral("Stan końcowy, ")) +
                                 counters[c],
                             count ? kRegisterCount : kRegisterAmount);
            else
                table.Nothing(edit);
        }
    table.NothingIn(std::initializer_list<gui::EditControl *>{w.Edit389, w.Edit390, w.Edit395, w.Edit422, w.Edit423,
                                                            w.Edit427, w.Edit428, w.Edit432, w.Edit433});
    // The course's time is the measuring run's: a typed job keeps none.
    table.Nothing(w.Edit448);
    table.Number(w.Edit29, QStringLiteral("Stała „St” stanowiska [imp/km]"), kMeterConstant);

    // "Param.": the job's and the station's texts. Edit12 is the station's calculation system and
    // Edit108 the job's, each "S" or "D"; the order's and the production's dates are days; the
    // constant k and the tyre's width and profile whole numbers; the rim a number kept as text, as a
    // letter after it names the driven axle.
    for (TEdit *edit : w.MainFieldEdits) {
        if (table.Has(edit)) continue;
        if (edit == w.Edit102)
            table.Day(edit, QStringLiteral("z dnia"));
        else if (edit == w.Edit22)
            table.Day(edit, CaptionBeside(edit));
        else if (edit == w.Edit12 || edit == w.Edit108)
            table.Choice(edit, CaptionBeside(edit), {"S", "D"});
        else if (edit == w.Edit107 || edit == w.Edit111 || edit == w.Edit457)
            table.Number(edit, CaptionBeside(edit),
                         edit == w.Edit107 ? kMeterConstant : edit == w.Edit111 ? kTyreWidth : kTyreProfile);
        else
            table.Text(edit, true, edit == w.Edit458);
    }
    table.TextIn(w.MainMemos);
    table.TextIn(std::initializer_list<gui::EditControl *>{w.Edit14, w.Edit15});
    table.Text(w.Edit11, true);
    table.Number(w.Edit437, QStringLiteral("DOKŁADNOŚĆ GENERATORA WEWNĘTRZNEGO IMPULSÓW CZASU [%]"), kGeneratorAccuracy);
    table.NothingIn(std::initializer_list<gui::EditControl *>{w.Edit26, w.Edit36, w.Edit435, w.Edit436});

    // "Poz.": the extra devices and the seals' places are texts, the seals' counts whole numbers;
    // the dates are days; the scope and the requirements are chosen with their ">" editor.
    table.TextRowsIn(w.ExtraDeviceEdits, QStringLiteral("Elementy i urządzenia dodatkowe"));
    table.TextRowsIn(w.MarkNameEdits, QStringLiteral("Miejsca cech zabezpieczających"));
    for (size_t i = 0; i < w.MarkCountEdits.size(); ++i)
        table.Number(w.MarkCountEdits[i], QStringLiteral("Ilość, wiersz ") + QString::number(i + 1), kMarkCount);
    table.Day(w.Edit483, QStringLiteral("od"));
    table.Day(w.Edit484, QStringLiteral("do"));
    table.Day(w.Edit485, QStringLiteral("Data sporządzenia protokołu"));
    table.Day(w.Edit510, QStringLiteral("DATA"));
    table.TextIn(std::initializer_list<gui::EditControl *>{w.Edit508, w.Memo2});
    table.NothingIn(std::initializer_list<gui::EditControl *>{w.Memo10, w.Memo22});

    // The layout change's "REJ. ZMIAN / LICZNIKI": the changes of each layout, their days, and the
    // registers; the edits below them are never shown.
    TEdit *const changeCounts[] = {w.Edit498, w.Edit499, w.Edit500, w.Edit501, w.Edit502};
    TEdit *const changeDays[] = {w.Edit503, w.Edit504, w.Edit505, w.Edit506, w.Edit507};
    for (int g = 0; g < 5; ++g) {
        const QString layout = g == 0 ? QStringLiteral(", Parametrów ogólnych") : QStringLiteral(", Układu Taryf ") + QString::number(g);
        table.Number(changeCounts[g], QStringLiteral("Liczba zmian") + layout, kChangeCount);
        table.Day(changeDays[g], QStringLiteral("Data zmiany") + layout, true);
    }
    for (TEdit *edit : {w.Edit518, w.Edit519, w.Edit520, w.Edit522, w.Edit523, w.Edit524})
        table.Number(edit, CaptionBeside(edit), kRegisterAmount);
    table.Number(w.Edit521, CaptionBeside(w.Edit521), kRegisterCount);
    table.NothingIn(std::initializer_list<gui::EditControl *>{w.Edit509, w.Edit511, w.Edit512, w.Edit513, w.Edit514,
                                                            w.Edit515, w.Edit516, w.Edit517});

    // The other screens: the job list's search, the legal texts' editor, the annex titles and the
    // office lines of the print options, the scanner's input, the keyboard's line; the buffers the
    // window keeps its files and records in are never shown.
    table.TextIn(w.SzukajEdits);
    table.TextIn(w.ZakresNameEdits);
    table.TextIn(std::initializer_list<gui::EditControl *>{w.Memo23, w.Edit495, w.Edit496, w.Edit497, w.Memo19,
                                                         w.Memo11, w.Edit13});
    // What the scanned code's intake read (Memo12, Memo17) and the course's line captions (Memo20)
    // are the program's: keys there would go nowhere.
    table.NothingIn(std::initializer_list<gui::EditControl *>{w.Memo7, w.Memo8, w.Memo9, w.Memo13, w.Memo14, w.Memo16,
                                                            w.Memo18, w.Memo21, w.Memo12, w.Memo17, w.Memo20});
    table.Coded(CodedTexts(w));
    table.Printed(PrintedInEveryJob(w));
    table.Recorded(RecordedFields(w));
    table.UsedBy(w.SzukajEdits, "the job list's search");
    table.UsedBy(w.ZakresNameEdits, "the names of the legal texts");
    table.UsedBy(std::initializer_list<gui::EditControl *>{w.Memo23}, "the legal texts");
    table.UsedBy(std::initializer_list<gui::EditControl *>{w.Edit13}, "the field the keyboard types into");
    table.UsedBy(std::initializer_list<gui::EditControl *>{w.Memo11}, "the scanned code's intake");
    table.Remembered(w.RememberedFiles());
    // Fields side by side after one caption are named by it and their part; the annex titles stand
    // in rows under theirs.
    const auto part = [](const TControl *field, const char *which) {
        return CaptionBeside(field) + ' ' + QString::fromUtf8(which);
    };
    table.Name({{w.Edit111, part(w.Edit111, "szerokość")},
                {w.Edit457, part(w.Edit457, "profil")},
                {w.Edit458, part(w.Edit458, "średnica obręczy")},
                {w.Edit15, part(w.Edit15, "numer")},
                {w.Edit14, part(w.Edit14, "nazwa")},
                {w.Edit495, QStringLiteral("Załączniki, wiersz 1")},
                {w.Edit496, QStringLiteral("Załączniki, wiersz 2")},
                {w.Edit497, QStringLiteral("Załączniki, wiersz 3")}});
    return std::move(table).Entries();
}

std::vector<TEdit *> CodedTexts(TForm1 &w) {
    // Annex B's results and the change annex carry some of them, the tariff annex's identity code
    // every one; the tyre size is one of Edit486 or the three parts Edit111, Edit457 and Edit458.
    return {w.Edit7,  w.Edit10,  w.Edit12,  w.Edit15,  w.Edit20,  w.Edit21,  w.Edit22,  w.Edit23, w.Edit35,
            w.Edit38, w.Edit102, w.Edit107, w.Edit110, w.Edit111, w.Edit457, w.Edit458, w.Edit486};
}

std::vector<gui::EditControl *> PrintedInEveryJob(TForm1 &w) {
    // The heading, the order, the meter, the vehicle, the officer and the check's period and place
    // (annex B and the protocol); the extra devices (the protocol), each as much of it as its line
    // holds. The other fields print in some jobs only: the tariffs and counters where they are
    // tested; the seals, the instrument and the starting tariff outside a layout change.
    std::vector<gui::EditControl *> printed = {w.Edit473, w.Edit482, w.Edit35,  w.Edit102, w.Edit23,
                                               w.Edit28,  w.Edit110, w.Edit7,   w.Edit38,  w.Edit9,
                                               w.Edit10,  w.Edit483, w.Edit484, w.Edit485, w.Memo1,
                                               w.Memo2,   w.Memo4,   w.Memo5};
    printed.insert(printed.end(), w.ExtraDeviceEdits.begin(), w.ExtraDeviceEdits.end());
    return printed;
}

void TForm1::BindFieldChecks() {
    for (const FieldEntry &field : FieldKindTable(*this)) {
        auto *edit = dynamic_cast<TEdit *>(field.control);
        if (edit != nullptr) edit->FieldName = field.name;
        switch (field.kind) {
            case FieldKind::Number: TakeNumbers(edit, field.name, field.range); break;
            case FieldKind::Day:
            case FieldKind::DayAndTime: TakeDates(edit, field.name, field.kind == FieldKind::DayAndTime); break;
            case FieldKind::Text:
                if (!field.blankIsNone && field.rememberedIn.isEmpty() && !field.coded) break;
                if (edit != nullptr)
                    edit->Check = TextCheck(field);
                else if (auto *memo = dynamic_cast<TMemo *>(field.control))
                    memo->Check = TextCheck(field);
                break;
            case FieldKind::Choice: TakeChoice(edit, field.name, field.choices); break;
            case FieldKind::Computed:
            case FieldKind::Nothing: field.control->SetReadOnly(true); break;
        }
    }
    // The till's tariff "0" is the meter's code for its last active tariff: a readout shows it, and a
    // saved job loads it, as "OSTATNIA AKTYWNA", and so does the field when "0" is typed.
    Edit25->Check = [check = Edit25->Check](QString &typed) {
        const QString refused = check(typed);
        if (refused.isEmpty() && typed.trimmed() == QStringLiteral("0")) typed = QStringLiteral("OSTATNIA AKTYWNA");
        return refused;
    };
    // The documents print only the first lines of the job's memos, as many as their places hold.
    for (const auto &[memo, lines] : {std::pair{Memo1, 3}, {Memo2, 2}, {Memo3, 2}, {Memo4, 2}, {Memo5, 3}}) {
        memo->SetPrintedLines(lines);
        memo->SetHint(
            QStringLiteral("Dokumenty drukują %1 pierwsze wiersze tego pola; wiersze na szarym tle nie są "
                           "drukowane.")
                .arg(lines));
    }
    // The scope and the requirements show the legal texts chosen for the job, which the job keeps
    // as its choice: they are chosen and changed with their ">" editor, not typed on the page.
    for (TMemo *memo : {Memo10, Memo22}) memo->SetHint(QStringLiteral("Tekst wybiera się i zmienia przyciskiem „>” obok."));
}
