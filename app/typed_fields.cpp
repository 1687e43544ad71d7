// What each field of numbers or dates takes from the keyboard. A text that is not of the field's
// kind is refused when the officer leaves the field, with a message naming the field, and the field
// keeps its value; a taken value is shown in the form the job keeps it in. Fields of text take any
// text; a text of blanks only is no value there, and so is a lone decimal separator in a part of a
// number kept as text (the meter's constant, the tyre size's parts). The grid's computed columns, the time test's speed display and the list of tested tariffs
// take nothing typed: the program fills them from the measurement; the legal texts are chosen.
#include <algorithm>
#include <vector>

#include "app/form1.h"
#include "evaluation/cell_text.h"
#include "platform/runtime/typed_value.h"

namespace {

using namespace evaluation;
using runtime::NumberRange;

constexpr NumberRange kTariffValue{0, 999999.99L, false};   // fees, steps, speeds of the tariff pages
constexpr NumberRange kSetSpeed{0, 300, false};             // km/h
constexpr NumberRange kCounterValue{0, 999999999, false};   // a counter's reading
constexpr NumberRange kMeterConstant{0, 999999, false};     // imp/km
constexpr NumberRange kGeneratorAccuracy{-100, 100, false};  // %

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

void TakeDates(TEdit *edit, QString name) {
    edit->Check = [name = std::move(name)](QString &typed) {
        const runtime::TypedDate read = runtime::ReadTypedDate(typed.toStdString());
        if (read.refused) return Refused(name, read.refusal);
        typed = Q(read.text);
        return QString();
    };
}

void TakeNothing(TEdit *edit, QString name) {
    edit->Check = [name = std::move(name)](QString &) {
        return QStringLiteral("Pole „") + name +
               QStringLiteral("” program wypełnia z pomiaru: nie przyjmuje wpisu. Pole zachowuje swoją wartość.");
    };
}

// A text field left empty or with blanks only shows "---", as a fresh job shows a field without a
// value. A number kept as text (the constant k, the tyre size's parts) holds no blanks at its ends,
// which the job could not give back, and a lone separator in it is no value either.
void TakeText(TEdit *edit, bool number) {
    edit->Check = [number](QString &typed) {
        const QString text = typed.trimmed();
        if (text.isEmpty() || (number && (text == QStringLiteral(".") || text == QStringLiteral(","))))
            typed = QStringLiteral("---");
        else if (number)
            typed = text;
        return QString();
    };
}

// The captions left of a field on its line, left to right: the name the officer reads for it.
QString CaptionBeside(const TControl *field) {
    std::vector<const TLabel *> beside;
    const TWinControl *parent = field->Parent();
    for (int i = 0; parent != nullptr && i < parent->ControlCount(); ++i) {
        const auto *label = dynamic_cast<const TLabel *>(parent->Controls(i));
        if (label == nullptr || label->Caption().trimmed().isEmpty()) continue;
        if (std::abs(label->Top() - field->Top()) <= 4 && label->Left() < field->Left()) beside.push_back(label);
    }
    std::sort(beside.begin(), beside.end(), [](const TLabel *a, const TLabel *b) { return a->Left() < b->Left(); });
    QStringList captions;
    for (const TLabel *label : beside) captions += label->Caption().trimmed();
    return captions.isEmpty() ? field->Name() : captions.join(' ');
}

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

void TForm1::BindFieldChecks() {
    // The grid: the screen column of each store column, as the evaluator writes them.
    constexpr int kShownColumn[kGridColumns] = {0, 1, 2, 5, 6, 7, 3, 4, 8, 9};
    for (int column = 0; column < kGridColumns; ++column)
        for (int row = 0; row < kMeasuringRows; ++row) {
            TEdit *cell = FareGridColumns[kGridRows * kShownColumn[column] + row];
            cell->Check = [this, column, row](QString &typed) {
                const QString name = GridColumnName(column) + QStringLiteral(", wiersz ") + QString::number(row + 1);
                if (column != kNom && column != kUnits)
                    return QStringLiteral("Pole „") + name +
                           QStringLiteral("” program wylicza z NOM. i N: nie przyjmuje wpisu. Pole zachowuje "
                                          "swoją wartość.");
                const runtime::TypedNumber read =
                    runtime::ReadTypedNumber(typed.toStdString(), CellRange(column == kUnits));
                if (read.kind == runtime::TypedNumber::Refused) return Refused(name, read.refusal);
                typed = Q(read.text);
                return QString();
            };
        }
    TakeNothing(Edit394, Label365->Caption() + QStringLiteral(" [km/h]"));
    TakeNothing(Edit8, QStringLiteral("SPRAWDZANE TARYFY"));

    // The tariff pages: the nine parameter rows of each tariff, the mode-D steps and the group units.
    for (int i = 0; i < 9 * 8; ++i)
        TakeNumbers(TariffParamEdits[i],
                    CaptionBeside(TariffParamEdits[i - i % 8]) + QStringLiteral(", taryfa ") + QString::number(i % 8 + 1),
                    kTariffValue);
    for (int i = 92; i < 102; ++i) TakeNumbers(TariffParamEdits[i], CaptionBeside(TariffParamEdits[i]), kTariffValue);
    for (int t = 0; t < 8; ++t) {
        TakeNumbers(TariffPanelEdits[8 * kVset + t],
                    QStringLiteral("Prędkość zadana w pomiarach [km/h], taryfa ") + QString::number(t + 1), kSetSpeed);
        TakeNumbers(TariffPanelEdits[8 * kOpw + t],
                    QStringLiteral("Odcinek w poz. WOLNY (Opw) [km], taryfa ") + QString::number(t + 1), kTariffValue);
    }
    for (int row : {kStart, kEnd})
        for (int c = 0; c < kCounters; ++c)
            TakeNumbers(CounterEdits[8 * row + c],
                        (row == kStart ? QStringLiteral("Stan początkowy") : QStringLiteral("Stan końcowy")) +
                            QStringLiteral(", licznik ") +
                            QString::number(c + 1),
                        kCounterValue);
    TakeNumbers(Edit29, QStringLiteral("Stała „St” stanowiska [imp/km]"), kMeterConstant);
    TakeNumbers(Edit437, QStringLiteral("DOKŁADNOŚĆ GENERATORA WEWNĘTRZNEGO IMPULSÓW CZASU [%]"), kGeneratorAccuracy);

    // The scope and the requirements show the legal texts chosen for the job, which the job keeps
    // as its choice: they are chosen and changed with their ">" editor, not typed on the page.
    for (TMemo *memo : {Memo10, Memo22}) {
        memo->SetReadOnly(true);
        memo->SetHint(QStringLiteral("Tekst wybiera się i zmienia przyciskiem „>” obok."));
    }

    // The job's and the station's texts; Edit8 takes nothing, and Edit12's value is the station's
    // calculation system, which a start reads.
    for (TEdit *edit : MainFieldEdits)
        if (edit != Edit8 && edit != Edit12)
            TakeText(edit, edit == Edit107 || edit == Edit111 || edit == Edit457 || edit == Edit458);
    // The job's description, its extra devices and its seals: texts too, the seals' counts numbers.
    TakeText(Edit11, false);
    for (const auto *texts : {&ExtraDeviceEdits, &MarkNameEdits})
        for (TEdit *edit : *texts) TakeText(edit, false);
    for (TEdit *edit : MarkCountEdits) TakeText(edit, true);

    // Dates, in the form the documents print them.
    TakeDates(Edit483, QStringLiteral("od"));
    TakeDates(Edit484, QStringLiteral("do"));
    TakeDates(Edit485, QStringLiteral("Data sporządzenia protokołu"));
    TakeDates(Edit510, QStringLiteral("DATA"));

}
