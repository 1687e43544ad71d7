// Results the officer types in the setting mode, six integer digits wide: annex B and the protocol
// print every number the screen shows, each apart from its neighbours.
#include "tests/acceptance/station_day.h"

#include <QRegularExpression>

namespace {

class TypedResults : public StationDay {
protected:
    // Clicks the edit where it is shown and types over its text.
    void TypeOver(TEdit *edit, const QString &text) {
        Click(edit);
        Type(edit, text);
        ASSERT_EQ(edit->Text(), text) << edit->Name().toStdString();
    }
    // The numbers shown in the grid's measuring rows, column by column.
    QStringList ShownNumbers() const {
        QStringList numbers;
        for (int column = 0; column < 10; ++column)
            for (int row = 0; row < 10; ++row) {
                const QString text = form->FareGridColumns[26 * column + row]->Text();
                if (text != "---" && !text.isEmpty()) numbers += text;
            }
        return numbers;
    }
};

// The words of a printed page.
QStringList Words(const std::string &page) {
    return QString::fromStdString(page).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// Takes the number's word off the page's words: the number whole, or, where its column cannot hold
// it at the smallest size, cut at the column's end with "…" (in the narrow count column of the time
// test nothing but the "…" is left of six digits).
bool RemovePrinted(QStringList &words, const QString &number) {
    if (words.removeOne(number)) return true;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        if (word.endsWith(u'…') && number.startsWith(word.chopped(1))) {
            words.removeAt(i);
            return true;
        }
    }
    return false;
}

// Tariffs typed as wide as their fields take them, nominal values as wide as the cells take them,
// after counts of six digits:
// annex B prints every number of both tests as the screen shows it (cut with "…" where its column
// cannot hold it at the smallest size), each a word of its own, and no
// page of annex B or the protocol has a text on another (the page check after every test).
TEST_F(TypedResults, SixDigitResultsPrintApartAsTheScreenShowsThem) {
    TForm1 &w = Start();
    Click(w.Panel163);  // "Ust.": the officer types the job
    Click(w.Panel157);  // the tariffs of the first page: JT, Opł P, Opł D, Opł C, Dps, Cps
    for (const auto &[name, value] : {std::pair{"Edit98", "9,99"}, std::pair{"Edit352", "131071,99"},
                                      std::pair{"Edit40", "999,99"}, std::pair{"Edit41", "999,99"},
                                      std::pair{"Edit42", "16383,99"}, std::pair{"Edit73", "16383,99"}})
        TypeOver(dynamic_cast<TEdit *>(w.FindComponent(name)), QString::fromStdString(Num(value)));

    Click(w.Panel159);  // Wyniki
    QStringList shown;
    for (TPanel *test : {w.Panel126, w.Panel127}) {  // czas, droga
        Click(test);
        for (int row = 0; row < 10; ++row) {
            TypeOver(w.FareGridColumns[row], QString::fromStdString(Num("16383,999")));
            TypeOver(w.FareGridColumns[26 + row], "999999");
        }
        shown += ShownNumbers();
    }
    ASSERT_EQ(shown.size(), 200) << "every cell of both tests holds a number";

    Print({w.Panel246, w.Panel247});  // annex B and the protocol
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_TRUE(Has(pages[1], "TARYFA 1"));
    QStringList printed = Words(pages[1]);
    for (const QString &number : shown)
        EXPECT_TRUE(RemovePrinted(printed, number)) << number.toStdString() << " not printed apart";
}

// A tariff the officer types under "Ust." right after the start stays with the "Leg." that follows:
// only a run that begins a new job begins it without tariffs.
TEST_F(TypedResults, ATariffTypedUnderUstAfterTheStartStaysWithLeg) {
    TForm1 &w = Start();
    Click(w.Panel163);  // Ust.
    Click(w.Panel157);  // the tariffs of the first page
    const QString fee = QString::fromStdString(Num("7,50"));
    TypeOver(w.Edit352, fee);  // Opł P of tariff 1
    Click(w.Panel162);  // Leg.
    Click(w.Panel157);
    EXPECT_EQ(w.Edit352->Text(), fee);
}

}  // namespace
