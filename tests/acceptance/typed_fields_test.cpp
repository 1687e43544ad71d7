// What the officer types into a field of numbers or dates, through the keyboard focus as a keyboard
// types it: a value of the field's kind is taken and shown in the form the job keeps; anything else
// is refused with a Polish message naming the field, which keeps its value; a result cell that shows
// nothing measured is not measured anywhere.
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <cmath>
#include <map>

#include "app/field_kinds.h"
#include "tests/acceptance/history_invariants.h"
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
    // Types `refused` into `field`, which must refuse it naming the field as `name` and go on showing
    // `kept`: the refusal's message, for what else it says.
    QString Refused(TEdit *field, const QString &refused, const QString &name, const QString &kept) {
        const QString message = TypeOver(field, refused);
        EXPECT_TRUE(message.startsWith("Pole „" + name + "” nie przyjmuje wpisu: "))
            << refused.toStdString() << ": " << message.toStdString();
        EXPECT_EQ(field->Text(), kept) << refused.toStdString();
        return message;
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
        {Num("654321,987"), nullptr, "120,000"},
        {Num("999999,999"), nullptr, "120,000"},
        {Num("16384,001"), nullptr, "120,000"},
        {Num("1,2345"), nullptr, "120,000"},
        {"ąę", nullptr, "120,000"},
        {" 7 ", "7", "7,000"},
        {Num("2,5"), "2,5", "2,500"},
        {Num("3,"), "3", "3,000"},
        {Num("16383,999"), "16383,999", "16383,999"},
        {"16384", "16384", "16384,000"},
    };
    for (const Case &c : cases) {
        const QString typed = QString::fromStdString(c.typed);
        if (c.shown == nullptr) {
            Refused(Cell(0, 0), typed, "NOM., wiersz 1", Cell(0, 0)->Text());
        } else {
            EXPECT_EQ(TypeOver(Cell(0, 0), typed), "") << c.typed;
            EXPECT_EQ(Cell(0, 0)->Text().toStdString(), Num(c.shown)) << c.typed;
        }
        EXPECT_EQ(Cell(kCorrectColumn, 0)->Text().toStdString(), Num(c.correct)) << c.typed;
        EXPECT_EQ(w.Edit8->Text(), "1,") << c.typed;
        if (c.shown != nullptr) TypeOver(Cell(0, 0), "120");
    }

    // A number the evaluation cannot hold exactly is refused naming the range the cell takes.
    EXPECT_TRUE(TypeOver(Cell(0, 0), QString::fromStdString(Num("654321,987"))).contains("od 0 do 16384"));
    // A long text refused is quoted cut at a whole letter.
    const QString polish = QString("ą").repeated(45);
    const QString quoted = TypeOver(Cell(0, 0), polish);
    EXPECT_TRUE(quoted.contains("wpisu: „" + polish.left(40) + "…” nie jest liczbą")) << quoted.toStdString();

    // The count N takes whole numbers only.
    EXPECT_TRUE(TypeOver(Cell(1, 0), QString::fromStdString(Num("1,5"))).startsWith("Pole „N, wiersz 1”"));
    EXPECT_EQ(Cell(1, 0)->Text(), "---");
    EXPECT_EQ(TypeOver(Cell(1, 0), "2"), "");
    EXPECT_EQ(Cell(1, 0)->Text(), "2");

    for (const QString &erase : {QString(" "), QString(FormatSettings.DecimalSeparator), QString("---"), QString("\b")}) {
        EXPECT_EQ(TypeOver(Cell(0, 0), erase), "") << erase.toStdString();
        EXPECT_EQ(Cell(0, 0)->Text(), "---") << "erased by \"" << erase.toStdString() << "\"";
        EXPECT_EQ(Cell(kCorrectColumn, 0)->Text(), "---") << erase.toStdString();
        EXPECT_EQ(w.Edit8->Text(), "") << erase.toStdString();
        EXPECT_TRUE(w.Label218->Visible()) << "Brak wyników!";
        TypeOver(Cell(0, 0), "120");
        EXPECT_EQ(w.Edit8->Text(), "1,");
    }
}

// A computed cell of the grid takes no keys: a fee typed over a measured row's "OPŁATA TAKSOMETR"
// or "OPŁATA STANOWISKO" changes nothing, and the computed fee stays.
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
    for (const int column : {kMeterFeeColumn, 5}) {
        const QString computed = Cell(column, 0)->Text();
        for (const std::string &typed : {Num("8,00") + "x240", std::string("7")}) {
            EXPECT_EQ(TypeOver(Cell(column, 0), QString::fromStdString(typed)), "") << typed;
            EXPECT_EQ(Cell(column, 0)->Text(), computed) << column << " " << typed;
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
    // The list of tested tariffs is the program's: it takes no keys.
    EXPECT_EQ(TypeOver(w.Edit8, "0x00"), "");
    EXPECT_EQ(w.Edit8->Text(), "");

    // In calculation system "S" the time test shows the speed the device ran it at: it is the
    // device's, and takes no keys.
    EXPECT_EQ(TypeOver(w.Edit108, "S"), "");
    Click(w.Panel159);  // Wyniki
    Click(w.Panel126);  // czas
    ASSERT_TRUE(w.Edit394->Widget()->isVisible());
    const QString shownSpeed = w.Edit394->Text();
    for (const std::string &typed : {Num("0,00abc"), Num("30,00")}) {
        EXPECT_EQ(TypeOver(w.Edit394, QString::fromStdString(typed)), "") << typed;
        EXPECT_EQ(w.Edit394->Text(), shownSpeed);
    }
}

// A change of a tariff's field selects every tariff in turn, which locks the other tariffs' fields
// for a moment: the field typed into keeps the keyboard focus, so every key of a number reaches it
// and the number is taken whole, the first tariff's field as well as another's, none of whose keys
// reach the first tariff's field that the turn unlocks on the way.
TEST_F(TypedFields, ATariffFieldKeepsTheFocusWhileANumberIsTyped) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel157);  // Tar.1-4
    TEdit *firstTariffs = w.TariffPanelEdits[8 * evaluation::kCps];
    for (const int tariff : {0, 2}) {
        SCOPED_TRACE(tariff);
        Click(w.TariffSelPanels[tariff]);
        const QString before = firstTariffs->Text();
        TEdit *field = w.TariffPanelEdits[8 * evaluation::kCps + tariff];
        EXPECT_EQ(TypeOver(field, QString::fromStdString(Num("12,5"))), "");
        EXPECT_EQ(FocusedControlOf(w), field);
        EXPECT_EQ(field->Text().toStdString(), Num("12,5"));
        EXPECT_EQ(w.TariffParams[evaluation::kCps][tariff], Num("12,5"));
        if (tariff != 0) EXPECT_EQ(firstTariffs->Text(), before) << "keys reached the first tariff's field";
    }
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
        const QString message = Refused(c.field, c.refused, c.name, c.taken);
        EXPECT_TRUE(message.contains(QString("wpisu: „%1”").arg(c.refused))) << message.toStdString();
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
    EXPECT_TRUE(Refused(again.Edit510, "xyz", "DATA", again.Edit510->Text()).contains("wpisu: „xyz”"));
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

// Every editable control of the window has one kind in the table: the walk over every control of
// the form names one that has none, or two. What the program fills or computes takes no keys; a
// field of numbers, days or choices judges what is typed; a field that takes keys has a place its
// value goes.
TEST_F(TypedFields, EveryEditableControlOfTheWindowHasOneKind) {
    TForm1 &w = Start();
    std::map<const gui::EditControl *, int> listed;
    std::map<const gui::EditControl *, FieldKind> kinds;
    std::map<const gui::EditControl *, FieldEntry> places;
    for (const FieldEntry &field : FieldKindTable(w)) {
        ++listed[field.control];
        kinds[field.control] = field.kind;
        places[field.control] = field;
    }
    int walked = 0;
    for (int i = 0; i < w.ComponentCount(); ++i) {
        const auto *control = dynamic_cast<const gui::EditControl *>(w.Components(i));
        if (control == nullptr) continue;
        ++walked;
        const std::string name = control->Name().toStdString();
        ASSERT_EQ(listed[control], 1) << name << (listed[control] == 0 ? " has no kind" : " has more than one kind");
        const FieldKind kind = kinds[control];
        EXPECT_EQ(control->ReadOnly(), kind == FieldKind::Nothing || kind == FieldKind::Computed) << name;
        if (!control->ReadOnly()) EXPECT_TRUE(HasAPlace(places[control])) << name << " sends its value nowhere";
        if (kind != FieldKind::Text && kind != FieldKind::Nothing && kind != FieldKind::Computed) {
            const auto *edit = dynamic_cast<const TEdit *>(control);
            ASSERT_NE(edit, nullptr) << name;
            EXPECT_TRUE(edit->Check) << name << " takes what is typed unjudged";
        }
    }
    EXPECT_EQ(walked, static_cast<int>(listed.size())) << "the table lists a control the form lacks";
}

// Every number a field takes, the evaluation holds exactly: the numbers at the top of each number
// field's range, at the range's decimals, come back as typed from the precision the evaluation
// holds them in, shown with the decimals it shows them with.
TEST_F(TypedFields, TheEvaluationHoldsEveryNumberAFieldTakes) {
    TForm1 &w = Start();
    int single = 0;
    for (const FieldEntry &field : FieldKindTable(w)) {
        if (field.kind != FieldKind::Number) continue;
        const int decimals = field.range.whole ? 0 : field.range.decimals;
        ASSERT_GE(decimals, 0) << field.name.toStdString() << " has no precision";
        const int shown = field.singleDecimals < 0 ? decimals : field.singleDecimals;
        ASSERT_GE(shown, decimals) << field.name.toStdString();
        const long double scale = std::pow(10.0L, decimals), shownScale = std::pow(10.0L, shown);
        single += field.singleDecimals >= 0;
        const long long top = std::llround(field.range.max * scale);
        for (long long units = top; units > top - 200 && units >= std::llround(field.range.min * scale); --units) {
            const long double typed = units / scale;
            const long double held = field.singleDecimals < 0 ? typed : static_cast<float>(typed);
            ASSERT_EQ(std::llround(held * shownScale), std::llround(typed * shownScale))
                << field.name.toStdString() << ": " << static_cast<double>(typed) << " is held as "
                << static_cast<double>(held);
        }
    }
    EXPECT_EQ(single, evaluation::kMeasuringRows + 3 * 8 + 2) << "NOM, OpłP, Dps, Cps and JT are held in single precision";
}

// Every field is named by its own caption, as a start shows it before any meter is read: the
// captions left of it on its line back to the field before it (a name and its unit), or, for a field
// that continues the one before (a tariff's after the first, a part of the tyre size), that field's
// caption. The walk over every field of the table finds the name beginning with that caption and
// holding none of the other captions of the line, which name the other fields there; no two fields
// that take keys share a name.
TEST_F(TypedFields, EveryFieldIsNamedByTheCaptionBesideIt) {
    TForm1 &w = Create(638, 458);
    w.Show();
    const auto onWindow = [&w](const TControl *control) {
        const QWidget *widget = control->Widget();
        return QRect(widget->mapTo(w.Widget(), QPoint(0, 0)), widget->size());
    };
    std::map<QString, std::string> named;
    int captioned = 0;
    for (const FieldEntry &field : FieldKindTable(w)) {
        const std::string control = field.control->Name().toStdString();
        if (field.kind != FieldKind::Nothing && field.kind != FieldKind::Computed)
            EXPECT_TRUE(named.emplace(field.name, control).second)
                << control << " and " << named[field.name] << " are both \"" << field.name.toStdString() << "\"";
        // The captions and the fields left of the field on its line, from the nearest on.
        const QRect place = onWindow(field.control);
        std::map<int, const TControl *, std::greater<>> line;
        for (int i = 0; i < w.ComponentCount(); ++i) {
            const auto *other = dynamic_cast<const TControl *>(w.Components(i));
            const auto *label = dynamic_cast<const TLabel *>(other);
            // Fields are shown together with those of their screen; a hidden one beside a shown one is not there.
            const bool shownField = dynamic_cast<const gui::EditControl *>(other) != nullptr &&
                                    (other->Visible() || !field.control->Visible());
            if (other == nullptr || other == field.control ||
                (!shownField && (label == nullptr || label->Caption().trimmed().isEmpty())) ||
                other->Widget()->parentWidget() != field.control->Widget()->parentWidget())
                continue;
            const QRect at = onWindow(other);
            if (at.right() < place.left() && std::abs(at.center().y() - place.center().y()) <= place.height() / 2)
                line[at.left()] = other;
        }
        QStringList runs{QString()};  // the captions between the fields, the nearest first
        for (const auto &[left, other] : line) {
            if (const auto *label = dynamic_cast<const TLabel *>(other))
                runs.back() = (label->Caption().trimmed() + ' ' + runs.back()).trimmed();
            else if (!runs.back().isEmpty())
                runs.append(QString());
        }
        runs.removeAll(QString());
        if (runs.isEmpty()) continue;
        ++captioned;
        QString own = runs.front();
        if (own.endsWith(':')) own.chop(1);
        EXPECT_TRUE(field.name.startsWith(own))
            << control << " is \"" << field.name.toStdString() << "\" beside \"" << own.toStdString() << "\"";
        for (const QString &other : runs.mid(1))
            EXPECT_FALSE(field.name.contains(other)) << control << " is \"" << field.name.toStdString()
                                                     << "\", with another field's caption \"" << other.toStdString() << "\"";
    }
    EXPECT_GT(captioned, 100);
}

// The fields that took any text: each refuses what its kind is not, naming the field, keeps its
// value, and takes a value of its kind.
TEST_F(TypedFields, FieldsOfEveryPageTakeOnlyTheirKind) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    struct Case {
        TPanel *page;
        TPanel *test;  // czas or droga of "Wyniki", or nullptr
        TEdit *field;
        const char *name;  // nullptr: the name its caption gives
        std::vector<std::string> refused;
        std::string taken;
    };
    const std::string pasted(70, '7');
    const Case cases[] = {
        {w.Panel159, w.Panel127, w.Edit29, "Stała „St” stanowiska [imp/km]",
         {"abc", "xyz", Num("0,00abc"), "-5", "1000000", "1e3", Num("2,5")}, "2500"},
        // The distance test (chosen above) shows the set speed on the tariff page.
        {w.Panel157, nullptr, w.TariffPanelEdits[8 * evaluation::kVset], "Prędkość zadana w pomiarach [km/h], taryfa 1",
         {Num("300,01"), "301", "1000"}, "300"},
        {w.Panel161, nullptr, w.MarkCountEdits[0], "Ilość, wiersz 1", {"abc", "-5", "1e3", Num("7,5"), "∞"}, "2"},
        {w.Panel156, nullptr, w.Edit102, "z dnia", {"2026-02-30", "z dnia 3 marca"}, "2026-02-28"},
        {w.Panel160, nullptr, w.CounterEdits[8 * evaluation::kStart + 5], "Stan początkowy, Liczba kursów",
         {Num("2,5"), "-1", "abc"}, "25"},
        {w.Panel157, nullptr, w.TariffPanelEdits[8 * evaluation::kOplD], "Opłata za 1 km (OpłD) [zł/km], taryfa 1",
         {Num("7,555"), "1000000"}, Num("7,55")},
        // The calculation mode is "S" or "D"; any other text would void every computed column.
        {w.Panel156, nullptr, w.Edit108, nullptr, {"s", "d", "abc", "SD", "S D", "1", "---"}, "D"},
        // So is the station's calculation system.
        {w.Panel156, nullptr, w.Edit12, nullptr, {"s", "abc", "SD", "1", "---", " "}, "D"},
        // The constant k is a whole number, as the evaluation reads it, of St's range.
        {w.Panel156, nullptr, w.Edit107, nullptr, {"abc", "-5", "1e3", Num("2,5"), "1000000", pasted}, "2500"},
        {w.Panel156, nullptr, w.Edit22, nullptr, {"abc", "2026-02-30", "2019"}, "2019-05-31"},
        {w.Panel156, nullptr, w.Edit111, nullptr, {"abc", "19a", "-5", Num("1,5")}, "195"},
        {w.Panel156, nullptr, w.Edit457, nullptr, {"ab", "6x", "-5"}, "65"},
    };
    for (const Case &c : cases) {
        const QString name = c.name != nullptr ? QString(c.name) : c.field->FieldName;
        SCOPED_TRACE(name.toStdString());
        Click(c.page);
        if (c.test != nullptr) Click(c.test);
        ASSERT_TRUE(c.field->Widget()->isVisible());
        ASSERT_EQ(TypeOver(c.field, QString::fromStdString(c.taken)), "");
        EXPECT_EQ(c.field->Text().toStdString(), c.taken);
        for (const std::string &typed : c.refused)
            Refused(c.field, QString::fromStdString(typed), name, QString::fromStdString(c.taken));
    }
    EXPECT_EQ(w.StalaStTaryf[0], "2500");
    EXPECT_EQ(w.TariffParams[evaluation::kVset][0], "300");
    // Blanks around the mode's letter are the letter.
    EXPECT_EQ(TypeOver(w.Edit108, " S "), "");
    EXPECT_EQ(w.Edit108->Text(), "S");

    // The layout change's "REJ. ZMIAN / LICZNIKI".
    Click(w.Panel342);  // Z/U
    Click(w.Panel385);  // TAK
    Click(w.Panel159);  // the results page shows the change's summary
    ASSERT_TRUE(w.Edit498->Widget()->isVisible());
    const Case change[] = {
        {nullptr, nullptr, w.Edit503, "Data zmiany, Parametrów ogólnych", {"2026-02-30", "abc"}, "2026-02-28 10:30:00"},
        {nullptr, nullptr, w.Edit499, "Liczba zmian, Układu Taryf 1", {"abc", "-5", Num("1,5")}, "3"},
        {nullptr, nullptr, w.Edit519, "Kilometry płatne:", {"abc", "-5", Num("1,555")}, Num("123,40")},
    };
    for (const Case &c : change) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(TypeOver(c.field, QString::fromStdString(c.taken)), "");
        for (const std::string &typed : c.refused)
            Refused(c.field, QString::fromStdString(typed), c.name, QString::fromStdString(c.taken));
    }
}

// What the program computes or fills on "Liczniki" and the tariff pages takes no keys: nothing
// typed there is shown, and no message follows keys that change nothing. The derived steps and
// speeds show the three decimals the program writes.
TEST_F(TypedFields, ComputedFieldsTakeNoKeys) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel160);  // Liczniki
    for (int row : {evaluation::kDifference, evaluation::kRealised, evaluation::kError}) {
        TEdit *cell = w.CounterEdits[8 * row];
        const QString shown = cell->Text();
        EXPECT_EQ(TypeOver(cell, "123"), "") << row;
        EXPECT_EQ(cell->Text(), shown) << row;
    }
    // The course's time is the measuring run's: a typed job keeps none, so the field takes none.
    const QString course = w.Edit448->Text();
    EXPECT_EQ(TypeOver(w.Edit448, "2026-02-28 23:59"), "");
    EXPECT_EQ(w.Edit448->Text(), course);

    Click(w.Panel157);  // Tar.1-4
    ASSERT_EQ(TypeOver(w.TariffParamEdits[96], QString::fromStdString(Num("1,00"))), "");  // JT
    ASSERT_EQ(TypeOver(w.TariffPanelEdits[8 * evaluation::kOplD], QString::fromStdString(Num("2,00"))), "");
    ASSERT_EQ(TypeOver(w.TariffPanelEdits[8 * evaluation::kOplC], QString::fromStdString(Num("36,00"))), "");
    std::map<const gui::EditControl *, int> computed;  // the decimals the program writes
    for (const FieldEntry &field : FieldKindTable(w))
        if (field.kind == FieldKind::Computed) computed[field.control] = field.range.decimals;
    // Vgp, Vgn, Dns and Cns of every tariff (rows 5 to 8 of the tariff edits) are computed.
    for (int i = 5 * 8; i < 9 * 8; ++i)
        EXPECT_EQ(computed.count(w.TariffParamEdits[i]), 1U) << w.TariffParamEdits[i]->Name().toStdString();
    const std::pair<int, const char *> derived[] = {{7 * 8, "500,000"}, {8 * 8, "100,000"}, {6 * 8, "18,000"}};  // Dns, Cns, Vgn
    for (const auto &[index, value] : derived) {
        TEdit *edit = w.TariffParamEdits[index];
        SCOPED_TRACE(edit->Name().toStdString());
        ASSERT_EQ(edit->Text().toStdString(), Num(value));
        EXPECT_EQ(computed[edit], 3);
        EXPECT_EQ(TypeOver(edit, "7"), "");
        EXPECT_EQ(edit->Text().toStdString(), Num(value));
    }
}

// OpłP, JT and the initial steps enter the evaluation in single precision: each field takes the
// numbers that precision holds, and the grid shows what was typed; a number beyond is refused
// naming the range.
TEST_F(TypedFields, TheGridShowsTheFeesAndStepsAsTyped) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel157);  // Tar.1-4
    TEdit *oplP = w.TariffPanelEdits[8 * evaluation::kOplP], *jt = w.TariffParamEdits[96],
          *cps = w.TariffPanelEdits[8 * evaluation::kCps];
    for (TEdit *field : {oplP, jt})
        EXPECT_TRUE(TypeOver(field, QString::fromStdString(Num("200000,01"))).contains("od 0 do 131072"))
            << field->Name().toStdString();
    EXPECT_TRUE(TypeOver(cps, QString::fromStdString(Num("16384,01"))).contains("od 0 do 16384"));
    ASSERT_EQ(TypeOver(oplP, QString::fromStdString(Num("131071,99"))), "");
    ASSERT_EQ(TypeOver(jt, QString::fromStdString(Num("65535,99"))), "");
    ASSERT_EQ(TypeOver(cps, QString::fromStdString(Num("16383,99"))), "");
    Click(w.Panel159);  // Wyniki
    Click(w.Panel126);  // czas
    ASSERT_EQ(TypeOver(Cell(0, 0), "120"), "");
    ASSERT_EQ(TypeOver(Cell(1, 0), "1"), "");
    EXPECT_EQ(Cell(kMeterFeeColumn, 0)->Text().toStdString(), Num("131071,99"));
    EXPECT_EQ(Cell(4, 0)->Text().toStdString(), Num("16383,990"));  // Nominalny
}

// Every field whose text a station file keeps takes only the letters the file holds. The walk over
// every remembered file's text fields, on the screens that show them ("Poz.", its change-procedure
// fields, the print options), finds each refusing "∞" naming the field and its file, keeping the
// text before, and taking a Polish text; no file gets "?", and a start shows the Polish texts again.
TEST_F(TypedFields, ARememberedTextTakesOnlyTheLettersItsFileHolds) {
    TForm1 &w = Start();
    std::map<const gui::EditControl *, FieldEntry> entries;
    for (const FieldEntry &field : FieldKindTable(w)) entries[field.control] = field;
    struct Field {
        gui::EditControl *control;
        const char *file;
    };
    std::vector<Field> remembered;
    for (const TForm1::RememberedFile &file : w.RememberedFiles()) {
        std::vector<gui::EditControl *> fields(file.edits.begin(), file.edits.end());
        if (file.memo != nullptr) fields.push_back(file.memo);
        for (gui::EditControl *control : fields)
            if (entries[control].kind == FieldKind::Text) remembered.push_back({control, file.name});
    }
    const auto textOf = [](const gui::EditControl *control) {
        if (const auto *edit = dynamic_cast<const TEdit *>(control)) return edit->Text();
        return dynamic_cast<const TMemo *>(control)->Lines().Lines().join('\n');
    };
    // Types over the field, then leaves it (Enter, or Tab from a memo): the message it raised.
    const auto typeOver = [&](gui::EditControl *control, const QString &text) {
        const size_t before = boxes.size();
        Click(control);
        Type(control, text);
        PressKey(w, dynamic_cast<TMemo *>(control) != nullptr ? Qt::Key_Tab : Qt::Key_Return);
        return boxes.size() > before ? boxes.back().text : QString();
    };
    const std::vector<std::vector<TPanel *>> screens = {
        {w.Panel163, w.Panel161},             // Ust., Poz.
        {w.Panel33},                          // DRUKUJ: the annex titles of the print options
        {w.Panel39, w.Panel342, w.Panel385, w.Panel161}};  // ANULUJ; Z/U, TAK, Poz.: the change's sign
    std::map<const gui::EditControl *, QString> taken;
    for (const std::vector<TPanel *> &screen : screens) {
        for (TPanel *click : screen) Click(click);
        for (const Field &field : remembered) {
            if (taken.contains(field.control) || !field.control->Widget()->isVisible()) continue;
            const std::string name = entries[field.control].name.toStdString();
            SCOPED_TRACE(name);
            const QString polish = QString("Plomba Żółć %1").arg(taken.size() + 1);
            ASSERT_EQ(typeOver(field.control, polish), "");
            const QString message = typeOver(field.control, "Plomba ∞");
            EXPECT_TRUE(message.startsWith(QString("Pole „%1” nie przyjmuje wpisu: plik „%2”")
                                               .arg(entries[field.control].name, field.file)))
                << message.toStdString();
            EXPECT_TRUE(message.contains("„∞”")) << message.toStdString();
            EXPECT_EQ(textOf(field.control), polish);
            taken[field.control] = polish;
        }
    }
    for (const Field &field : remembered)
        EXPECT_TRUE(taken.contains(field.control) || !field.control->Visible())
            << field.control->Name().toStdString() << " of " << field.file << " was not walked";
    EXPECT_GE(taken.size(), 16u);
    for (const TForm1::RememberedFile &file : w.RememberedFiles()) {
        QFile kept(workDir.filePath(file.name));
        if (kept.open(QIODevice::ReadOnly)) EXPECT_FALSE(kept.readAll().contains('?')) << file.name;
    }
    TForm1 &again = Start();
    for (const auto &control : {again.MarkNameEdits[0], again.ExtraDeviceEdits[0], again.Edit508})
        EXPECT_TRUE(control->Text().startsWith("Plomba Żółć")) << control->Name().toStdString();
    EXPECT_TRUE(again.Memo2->Lines().Lines().join("").startsWith("Plomba Żółć"));
}

// The generated histories' check of the remembered files finds every line its field's check would
// refuse, and a line no field holds; the lines the fields take pass.
TEST_F(TypedFields, TheHistoriesFindARememberedLineItsFieldRefuses) {
    TForm1 &w = Start();
    const struct {
        const char *file;
        QStringList lines;
        const char *found;  // the fault's beginning, nothing when the file passes
    } cases[] = {
        {"ems.txt", {"3", "abc"}, "ems.txt, line 2 \"abc\": "},
        {"poz.txt", {"2025-02-30"}, "poz.txt, line 1 \"2025-02-30\": "},
        {"ee.txt", {"a", "b", "c", "d", "e", "f", "g"}, "ee.txt, line 7 \"g\": no field of the file holds it"},
        {"em.txt", {"Plomba Żółć", "---"}, nullptr},
    };
    for (const auto &c : cases) WriteTextFileLines(workDir.filePath(c.file), c.lines);
    const std::vector<std::string> faults = historyinvariants::RememberedFileFaults(w, workDir.path());
    for (const auto &c : cases) {
        const auto found = std::find_if(faults.begin(), faults.end(), [&](const std::string &fault) {
            return fault.rfind(std::string(c.file) + ",", 0) == 0;
        });
        if (c.found == nullptr) {
            EXPECT_EQ(found, faults.end()) << *found;
            continue;
        }
        ASSERT_NE(found, faults.end()) << c.file;
        EXPECT_EQ(found->rfind(c.found, 0), 0u) << *found;
    }
    EXPECT_EQ(faults.size(), 3u);
}

// A text the documents' QR codes carry takes only the letters a code holds: each field refuses a
// text with others, naming the field and the letters, and keeps its value; Polish and the other
// letters of its code page are taken.
TEST_F(TypedFields, ACodedTextTakesOnlyTheLettersItsCodeCarries) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel156);  // Param.
    struct Case {
        TEdit *field;
        const char *taken, *refused, *lost;
    };
    const Case cases[] = {
        {w.Edit35, "ZL/Łódź/€/ő/1", "ZL/Жук/ñ/€/ő/ÿ/1", "„Жукñÿ”"},
        {w.Edit10, "Jan Müller-Łoś", "Jan Müller-Łoś Ёлка", "„Ёлка”"},
        {w.Edit38, "Škoda Ž ő ŕ", "Škoda Ž ő ŕ Ø", "„Ø”"},
        {w.Edit110, "WX 1Ż", "WX 1∞", "„∞”"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.taken);
        ASSERT_FALSE(c.field->FieldName.isEmpty());
        ASSERT_EQ(TypeOver(c.field, c.taken), "");
        const QString message = Refused(c.field, c.refused, c.field->FieldName, c.taken);
        EXPECT_TRUE(message.contains("wpisu: kody QR")) << message.toStdString();
        EXPECT_TRUE(message.contains(c.lost)) << message.toStdString();
    }
}

// A memo takes more lines than the documents print: the lines below those printed stand on a grey
// ground, and annex B prints the lines above them and none of those.
TEST_F(TypedFields, AMemoShowsWhichOfItsLinesTheDocumentsPrint) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel156);  // Param.
    struct Case {
        TMemo *memo;
        QStringList lines;
        int printed;
    };
    const Case cases[] = {
        {w.Memo1, {"Uwaga1", "Uwaga2", "Uwaga3", "Uwaga4"}, 3},
        {w.Memo4, {"Czwarty1", "Czwarty2", "Czwarty3"}, 2},
        {w.Memo5, {"Piaty1", "Piaty2", "Piaty3", "Piaty4"}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.memo->Name().toStdString());
        Click(c.memo);
        Type(c.memo, c.lines.join('\n'));
        ASSERT_EQ(c.memo->Lines().Lines(), c.lines);
        std::vector<int> grey;
        for (const QTextEdit::ExtraSelection &mark :
             static_cast<QPlainTextEdit *>(c.memo->Widget())->extraSelections())
            grey.push_back(mark.cursor.blockNumber());
        std::vector<int> unprinted;
        for (int line = c.printed; line < c.lines.size(); ++line) unprinted.push_back(line);
        EXPECT_EQ(grey, unprinted);
        EXPECT_TRUE(c.memo->Hint().contains(QString::number(c.printed))) << c.memo->Hint().toStdString();
    }
    Print({w.Panel246});  // annex B
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_FALSE(pages.empty());
    for (const Case &c : cases)
        for (int line = 0; line < c.lines.size(); ++line)
            EXPECT_EQ(Has(pages[0], c.lines[line].toStdString()), line < c.printed)
                << c.lines[line].toStdString();
}

// Every memo the job's record keeps, typed a line longer than the documents print, then saved,
// printed and reloaded: each memo shows what its record holds (the station's address the two lines
// printed, the others every line), no line reaches another field ("Wydział zamiejscowy" among
// them), and the reprint equals the print.
TEST_F(TypedFields, AMemoLongerThanThePaperReloadsIntoItselfAlone) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_pass.txt");
    const std::pair<TPanel *, TMemo *> memos[] = {
        {w.Panel156, w.Memo4}, {w.Panel156, w.Memo3}, {w.Panel156, w.Memo5}, {w.Panel156, w.Memo1}, {w.Panel161, w.Memo2}};
    for (const auto &[page, memo] : memos) {
        Click(page);
        Click(memo);
        Type(memo, memo->Name() + " pierwszy\ndrugi\ntrzeci\nczwarty");
    }
    ShownJob shown = LookThroughJob();
    ASSERT_EQ(shown["parameters/Memo4"], "Memo4 pierwszy\ndrugi\ntrzeci\nczwarty");
    shown["parameters/Memo4"] = "Memo4 pierwszy\ndrugi";  // what the station's heading keeps of it
    Save();
    Print({w.Panel246, w.Panel247, w.Panel249});  // annex B, the protocol, the certificate
    ExpectReloadAndReprintEqual(shown, "12345");
}

// The station's address typed in fewer lines than the two its record keeps reloads as typed, with
// no empty line after it: one line, none, and two lines the first of them empty.
TEST_F(TypedFields, TheStationsAddressReloadsInTheLinesTyped) {
    int serial = 77120;
    for (const QString &typed : {QString("ul. Polna 1"), QString(), QString("\nul. Polna 1")}) {
        SCOPED_TRACE(typed.toStdString());
        TForm1 &w = Start();
        Click(w.Panel163);  // Ust.
        Click(w.Panel156);  // Param.
        Click(w.Edit21);
        Type(w.Edit21, QString::number(++serial) + "\n");
        Click(w.Memo4);
        Type(w.Memo4, typed.isEmpty() ? QString("\b") : typed);
        Click(w.Edit21);
        ASSERT_EQ(w.Memo4->Lines().Lines().join('\n'), typed);
        Save();
        Start();
        Load(QString::number(serial));
        EXPECT_EQ(form->Memo4->Lines().Lines().join('\n').toStdString(), typed.toStdString());
    }
}

// A text pasted into a field longer than its length limit keeps what fits, as typing does, and the
// officer is told what was cut, in words of the limit's number, the cut end quoted whole letters
// long; the value before is not kept in its place. Each part of the tyre size is named.
TEST_F(TypedFields, APasteLongerThanItsFieldKeepsWhatFitsAndSaysWhatWasCut) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel156);  // Param.
    QString coded;
    for (int i = 0; coded.size() < 60; ++i) coded += QString("ZL/%1/").arg(i);
    coded.truncate(60);
    const QString polish = QString("ą").repeated(45);
    struct Case {
        TEdit *field;
        QString pasted;
        const char *name;
        const char *limit;
        QString kept, quoted;
    };
    const Case cases[] = {
        {w.Edit35, coded + polish, "Nr wniosku", "60 znaków", coded, polish.left(40) + "…"},
        {w.Edit111, "19565", "Rozmiar opon: szerokość", "3 znaki", "195", "65"},
        {w.Edit457, "655", "Rozmiar opon: profil", "2 znaki", "65", "5"},
        {w.Edit458, "15R16", "Rozmiar opon: średnica obręczy", "3 znaki", "15R", "16"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.field->Widget()->isVisible());
        QGuiApplication::clipboard()->setText(c.pasted);
        const size_t before = boxes.size();
        Click(c.field);
        PressKey(w, Qt::Key_A, Qt::ControlModifier);
        PressKey(w, Qt::Key_V, Qt::ControlModifier);
        PressKey(w, Qt::Key_Return);
        EXPECT_EQ(c.field->Text(), c.kept);
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().text.toStdString(),
                  QString("Pole „%1” mieści najwyżej %2: z wklejonego tekstu pominięto „%3”.")
                      .arg(c.name, c.limit, c.quoted)
                      .toStdString());
    }
}

// The till's tariff "0" is the meter's code for its last active tariff, which a readout shows and a
// saved job loads as "OSTATNIA AKTYWNA": typed, it is shown and kept so too, and the reload agrees.
TEST_F(TypedFields, TheTillTariffZeroIsTheLastActiveTariff) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel156);  // Param.
    for (const auto &[typed, shown] : {std::pair{"0", "OSTATNIA AKTYWNA"}, {" 0 ", "OSTATNIA AKTYWNA"}, {"02", "02"}}) {
        EXPECT_EQ(TypeOver(w.Edit25, typed), "") << typed;
        EXPECT_EQ(w.Edit25->Text().toStdString(), shown) << typed;
    }
}

// Every number, day and choice field of the pages of a typed job, typed at and past its bounds in one
// program start: the bound is taken, and the job's record then holds the text the field shows; what
// is past it is refused and leaves the record and the station's files as they were; the next start
// shows the bounds the station's files keep, and the job saved and loaded shows every bound again.
TEST_F(TypedFields, TheRecordKeepsEveryBoundAFieldTakesAndNothingItRefuses) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel156);  // Param.
    Click(w.Edit21);
    Type(w.Edit21, "77123\n");
    // The pages by their tab and, on "Wyniki", the test: czas, droga.
    const std::pair<const char *, const char *> pages[] = {{"Panel156", nullptr}, {"Panel157", nullptr},
                                                           {"Panel158", nullptr}, {"Panel159", "Panel126"},
                                                           {"Panel159", "Panel127"}, {"Panel160", nullptr},
                                                           {"Panel161", nullptr}};
    const auto open = [this](const std::pair<const char *, const char *> &page) {
        Click(dynamic_cast<TPanel *>(form->FindComponent(page.first)));
        if (page.second != nullptr) Click(dynamic_cast<TPanel *>(form->FindComponent(page.second)));
    };
    const auto number = [](long double value, const runtime::NumberRange &range) {
        return QString::fromStdString(Num(QString::number(static_cast<double>(value), 'f', range.whole ? 0 : range.decimals)
                                              .replace('.', ',')
                                              .toStdString()));
    };
    // Whether the record holds `text` as a field of its own or a line of a field's lines.
    const auto holds = [](const storage::JobRecord &record, const QString &text) {
        for (const storage::RecordValues &values : record)
            for (const auto &[field, value] : values)
                if (const auto *kept = std::get_if<std::string>(&value))
                    if (QString::fromStdString(*kept).split("\r\n").contains(text)) return true;
        return false;
    };
    std::map<QString, std::pair<size_t, QString>> taken;  // by the field's name: the page and the text shown
    std::map<QString, QString> remembered;                // of those the station's files keep
    const auto stationFile = [this](const FieldEntry &field) {
        QFile file(workDir.filePath(field.rememberedIn));
        return field.rememberedIn.isEmpty() || !file.open(QIODevice::ReadOnly) ? QByteArray() : file.readAll();
    };
    int plateField = 0;
    for (const storage::FieldSpec &column : storage::LayoutOf(storage::kGenData))
        if (column.source == storage::Source::Plate) plateField = column.field;
    for (size_t p = 0; p < std::size(pages); ++p) {
        open(pages[p]);
        for (const FieldEntry &field : FieldKindTable(w)) {
            auto *edit = dynamic_cast<TEdit *>(field.control);
            if (edit == nullptr || taken.contains(edit->Name()) || !field.recorded || !edit->Widget()->isVisible() ||
                !edit->EnabledInTree() || edit->ReadOnly())
                continue;
            QStringList in, past;
            switch (field.kind) {
                case FieldKind::Number: {
                    const long double unit = field.range.whole ? 1 : std::pow(10.0L, -field.range.decimals);
                    in = {number(field.range.min, field.range), number(field.range.max, field.range)};
                    past = {number(field.range.max + unit, field.range), number(field.range.min - unit, field.range)};
                    break;
                }
                case FieldKind::Day: in = {"2024-02-29"}, past = {"2025-02-29"}; break;
                case FieldKind::DayAndTime: in = {"2024-02-29 23:59"}, past = {"2024-02-29 24:00"}; break;
                case FieldKind::Choice:
                    for (const std::string &choice : field.choices) in += QString::fromStdString(choice);
                    past = {"x"};
                    break;
                default: continue;
            }
            SCOPED_TRACE(edit->Name().toStdString() + " " + field.name.toStdString());
            // The tyre size's width and profile the record keeps side by side in its size of eight
            // characters, from characters 1 and 4 on.
            const int part = edit == w.Edit111 ? 0 : edit == w.Edit457 ? 3 : -1;
            for (const QString &value : in) {
                EXPECT_EQ(TypeOver(edit, value), "") << value.toStdString();
                const storage::JobRecord record = w.CollectJob();
                EXPECT_TRUE(part < 0 ? holds(record, edit->Text())
                                     : std::get<std::string>(record[storage::kGenData].at(plateField))
                                               .substr(part, edit->Text().size()) == edit->Text().toStdString())
                    << value.toStdString() << " shown as " << edit->Text().toStdString();
            }
            const QString shown = edit->Text();
            const storage::JobRecord before = w.CollectJob();
            const QByteArray fileBefore = stationFile(field);
            for (const QString &value : past) {
                // Keys past the field's length go on to the next field: only what fits is typed.
                if (edit->MaxLength() > 0 && value.size() > edit->MaxLength()) continue;
                Refused(edit, value, field.name, shown);
                EXPECT_TRUE(w.CollectJob() == before) << value.toStdString() << " refused changed the record";
                EXPECT_EQ(stationFile(field), fileBefore) << value.toStdString() << " refused changed the station's file";
            }
            taken[edit->Name()] = {p, shown};
            if (!field.rememberedIn.isEmpty()) remembered[edit->Name()] = shown;
        }
    }
    EXPECT_GT(taken.size(), 50u);
    EXPECT_GE(remembered.size(), 9u);  // the seals' counts and the check's days
    Save();
    // The next start shows what the station's files kept of the bounds taken, before any job is loaded.
    TForm1 &again = Start();
    for (const auto &[name, shown] : remembered)
        EXPECT_EQ(dynamic_cast<TEdit *>(again.FindComponent(name))->Text(), shown) << name.toStdString() << " after the restart";
    Load("77123");
    for (const auto &[name, shown] : taken) {
        open(pages[shown.first]);
        EXPECT_EQ(dynamic_cast<TEdit *>(form->FindComponent(name))->Text(), shown.second) << name.toStdString();
    }
}

}  // namespace
