/*
 * Draws the two pages of a taximeter test report onto a canvas through a UnitPage, with every text
 * and rule placed in layout units. Page 1 has the header of applicant and device data, then a
 * tariff table of sixteen slots in four groups, then the general parameters, the station and the
 * first list of test stages. Page 2 has the second list of stages, the marking and seal notes, the
 * annexes and the signature lines. Each page function builds its own UnitPage, so the canvas's
 * font face and size are changed for the page and set back when the function returns. All values
 * are read from a TestReportData that the caller fills.
 */
#include "printing/test_report.h"

#include <vector>

#include "platform/gui/graphic.h"
#include "printing/page_text.h"
#include "printing/page_units.h"
#include "printing/unit_page.h"

namespace printing {
namespace {

// Width factors passed to HorizRule and VertRule: kThin for inner rules, kThick for the table's
// outline, its head and the boundaries between groups.
constexpr int kThin = 1, kThick = 2;

// Stages prints these lines twice: under the S mode heading on page 1 and under the D mode heading
// on page 2.
const char *const kStages[] = {"badanie dokładności generatora impulsów czasu taksometru",
                               "wyznaczenie błędów wskazań dla okresów czasu,",
                               "wyznaczenie błędów wskazań dla odcinków drogi,",
                               "wyznaczenie błędów wskazań dla obliczenia opłaty,",
                               "badanie właściwości metrologicznych - liczniki sumujące"};

// Turns a page code byte into a one-character string. A code of 0 gives an empty string, so a slot
// label is then only its number. For example, code 65 gives "A", and the third slot of that group
// is labelled "A3".
QString Letter(std::uint8_t code) {
    return code == 0 ? QString() : QString(QChar(code));
}

// The five test stages as bulleted lines from y, 0.4 apart.
void Stages(UnitPage &page, double y) {
    // Each stage takes one 0.4 step. From 24.6 on page 1, the five lines stand at 24.6 to 26.2,
    // clear of the page label at 28.0.
    for (const char *stage : kStages) {
        page.Text(kRegular, 1.0, y, 9, "-");
        page.Text(kRegular, 1.7, y, 9, stage);
        y += 0.4;
    }
}

// Stretches the graphic over the rectangle given in units. A null or empty picture draws nothing,
// and the layout around it stays the same.
void Picture(UnitPage &page, const TGraphic *picture, double left, double top, double right, double bottom) {
    if (picture == nullptr || picture->Empty()) return;
    page.Canvas().StretchDraw({page.Px(left), page.Px(top), page.Px(right), page.Px(bottom)}, *picture);
}

// Entries whose last field is true are fitted. Through Row they shrink or are cut so that they end
// before the next entry of the same line, or before the right margin when none follows.
void Header(UnitPage &page, const TestReportData &data) {
    page.Text(kBold, 7.0, 2.0, 11, "PROTOKÓŁ BADAŃ TAKSOMETRU");
    page.Text(kRegular, 1.1, 2.8, 10, ReportDateLine(data.today));
    page.Line(3.3, {{1.1, "Zgłaszający:", kRegular, 10}, {3.0, data.applicant, kBold, 10, true}});
    page.Line(3.8, {{1.1, "Miejsce sprawdzenia:", kRegular, 10},
                    {4.3, "Stacja Legalizacji Taksometrów, ul. Pomiarowa 7, 00-950 Warszawa", kBold, 10}});
    page.Line(4.3, {{1.1, "Przedmiot sprawdzenia:", kRegular, 10}, {4.6, "taksometr", kBold, 10}});
    page.Line(4.8, {{1.1, "Nazwa lub znak producenta:", kRegular, 10}, {5.3, data.maker, kBold, 10, true}});
    // The make mark is a fixed text, and a "2" at size 6 stands just after it. The production year
    // is the first four characters of productionDate.
    page.Line(5.3, {{1.1, "Znak fabryczny:", kRegular, 10},
                    {3.7, "TIVAR", kBold, 10},
                    {5.0, "2", kBold, 6},
                    {7.9, "Nr fabryczny:", kRegular, 10},
                    {10.1, data.serialNumber, kBold, 10, true},
                    {14.0, "Rok produkcji:", kRegular, 10},
                    {16.4, data.productionDate.left(4), kBold, 10}});
    // The certificate value is fitted to end before the label at 7.9, and the software value to
    // end at the page's right margin.
    page.Line(5.8, {{1.1, "Nr certyfikaty typu UE:", kRegular, 10},
                    {4.6, data.certificate, kBold, 10, true},
                    {7.9, "Wersja oprogramowania / suma kontrolna:", kRegular, 10},
                    {14.2, data.software, kBold, 10, true}});
}

// `right` is the table's right edge in pixels. The table ends at the y where the last group's rows
// end, and its column lines are drawn last down to that y.
void TariffTable(UnitPage &page, const TestReportData &data, int right) {
    page.Text(kRegular, 1.0, 7.3, 10, "1.");
    page.Text(kRegular, 1.7, 7.3, 10, "UKŁAD TARYF:");
    // This thick rule at 7.8 is the table's top. The column lines listed with top 7.8 start here.
    page.HorizRule(7.8, page.Px(1.0), right, kThick);

    struct Head {
        double x, y, size;
        const char *text;
    };
    // Each head is given as x, y, size and text. Several columns stack two or three words at
    // different y; for example, the 12.0 column has words at 8.0, 8.2 and 8.4.
    static const Head kHeads[] = {
        {8.8, 7.85, 8, "OPŁATA"},      {12.0, 8.0, 6, "PIERWSZY"},   {13.2, 8.0, 6, "PIERWSZY"},
        {14.5, 8.05, 8, "JEDNOSTKA"},  {16.3, 8.05, 8, "JEDNOSTKA"}, {18.4, 8.05, 8, "MAX."},
        {1.7, 8.2, 13, "UKŁAD TARYF"}, {12.05, 8.2, 6, "ODCINEK"},   {13.4, 8.2, 6, "OKRES"},
        {14.6, 8.3, 8, "DOPŁATY"},     {16.3, 8.3, 8, "TARYFOWA"},   {18.1, 8.3, 8, "DOPŁATY"},
        {6.9, 8.35, 8, "POCZĄTKOWA"},  {9.2, 8.35, 8, "za 1 km"},    {10.6, 8.35, 8, "za 1 godz."},
        {12.2, 8.4, 6, "DROGI"},       {13.4, 8.4, 6, "CZASU"},
    };
    // The head picture fills the narrow column between 6.2 and 6.8, across the head rows.
    Picture(page, data.headPicture, 6.35, 7.95, 6.65, 9.05);
    for (const Head &head : kHeads) page.Text(kRegular, head.x, head.y, head.size, head.text);
    // The thin rule at 8.2 spans only the fee columns from 6.8 to 11.9 and splits their common
    // head from the sub-heads. The rule at 8.8 runs to the right edge above the units row.
    page.HorizRule(8.2, page.Px(6.8), page.Px(11.9), kThin);
    page.HorizRule(8.8, page.Px(6.8), right, kThin);
    static const std::pair<double, const char *> kUnits[] = {{7.7, "[zł]"},  {9.5, "[zł]"}, {10.9, "[zł]"},
                                                             {12.3, "[m]"},  {13.5, "[s]"}, {15.05, "[zł]"},
                                                             {16.9, "[zł]"}, {18.6, "[zł]"}};
    for (const auto &[x, unit] : kUnits) page.Text(kRegular, x, 8.8, 8, unit);
    page.HorizRule(9.2, page.Px(1.0), right, kThick);
    // The side picture stands in the leftmost column, from 1.0 to 1.7, which the group rules leave
    // open.
    Picture(page, data.sidePicture, 1.2, 11.8, 1.55, 16.5);

    // Row returns the y of the rule it drew, and that y becomes the base of the next row.
    double y = 9.2;
    // The sixteen slots form four groups of four. For example, slot 6 is group 1, place 2, and it
    // is labelled with group 1's letter and "3".
    for (int slot = 0; slot < 16; ++slot) {
        const int group = slot / 4, place = slot % 4;
        // These are the right ends of the five parameter columns. tariffParams is indexed first by
        // parameter row and then by slot.
        static const double kColumns[] = {8.0, 9.8, 11.3, 12.6, 13.8};
        std::vector<RowText> texts{
            {6.3, Letter(data.pageCode[group]) + QString::number(place + 1), kBold, 9}};
        for (int row = 0; row < 5; ++row)
            texts.push_back({kColumns[row], data.tariffParams[row][slot], kBoldRight, 9});
        texts.push_back({15.35, data.surchargeUnit[slot], kBoldRight, 9});
        // The texts stand 0.15 below the previous rule, and the row's thin rule is 0.5 lower, from
        // 6.2 to 16.2 only. Each slot therefore takes 0.65: the first rule is at 9.85, and after
        // four slots y is 11.8.
        y = page.Row(y + 0.15, 0.5, texts, page.Px(6.2), page.Px(16.2), kThin);
        // The group's block is drawn only after its fourth slot, when y is the group's bottom.
        if (place != 3) continue;

        // The group's block beside its four slots.
        const double e = y, y0 = e - 2.2, y1 = y0 + 0.56, y2 = y1 + 0.28, y3 = y2 + 0.28, y4 = y3 + 0.28;
        // A group whose start date begins with "2000" counts as inactive. It then prints "NIE"
        // instead of dates, and its active tariff count shows as 0. For group 0, e is 11.8, so y0
        // is 9.6, y1 is 10.16, y2 is 10.44, y3 is 10.72 and y4 is 11.0.
        const bool active = data.groupDates[2 * group].left(4) != "2000";
        page.Text(kRegular, 3.3, y0, 8, "UKŁAD TARYF JEST");
        page.Text(kRegular, 3.8, y0 + 0.28, 8, "AKTYWNY:");
        if (active) {
            page.Text(kRegular, 3.7, y1, 8, "od");
            page.Text(kBold, 4.1, y1, 8, data.groupDates[2 * group]);
        } else {
            page.Text(kBold, 4.1, y1, 8, "NIE");
        }
        // The group letter and number are drawn large in the 1.7 to 2.3 column. The tariff unit
        // and the maximum surcharge are printed once per group, right-aligned at 17.2 and 18.9.
        page.Text(kBold, 2.5, y1 + 0.1, 12, Letter(data.pageCode[group]));
        page.Text(kRegular, 1.9, y1 + 0.1, 12, QString::number(group + 1));
        page.Text(kBoldRight, 17.2, y1 + 0.1, 9, data.tariffUnit[group]);
        page.Text(kBoldRight, 18.9, y1 + 0.1, 9, data.groupMaxSurcharge[group]);
        if (active) {
            page.Text(kRegular, 3.7, y2, 8, "do");
            page.Text(kBold, 4.1, y2, 8, data.groupDates[2 * group + 1]);
        }
        page.Text(kRegular, 3.4, y3, 8, "Odc. pocz. wł.:");
        page.Text(kBold, 5.2, y3, 8, YesNo(data.initialSegmentFlag[group] != 0));
        page.Text(kRegular, 3.3, y4, 8, "Ilość tar. aktywnych:");
        // A count of 5 or more leaves the field empty.
        if (data.groupActiveTariffs[group] < 5)
            page.Text(kBold, 5.75, y4, 8, active ? QString::number(data.groupActiveTariffs[group]) : "0");
        // The group's lower edge is thick from 2.3 rightwards and thin across the 1.7 to 2.3
        // column. The column from 1.0 to 1.7 is not crossed.
        page.HorizRule(e, page.Px(2.3), right, kThick);
        page.HorizRule(e, page.Px(1.7), page.Px(2.3), kThin);
    }

    // The column lines down to the end of the table.
    struct Column {
        // x is in units. top is where the line starts, in units. The line always ends at the
        // table's bottom.
        double x, top;
        int weight;
    };
    // Lines with top 7.8 run through the head, lines with top 8.2 start below the fee head's
    // split, and lines with top 9.2 cross only the body.
    static const Column kColumnLines[] = {{1.0, 7.8, kThick}, {1.7, 9.2, kThick},   {2.3, 9.2, kThick},
                                          {3.0, 9.2, kThin},  {6.2, 7.8, kThick},   {6.8, 7.8, kThick},
                                          {8.9, 8.2, kThin},  {10.4, 8.2, kThin},   {11.9, 7.8, kThick},
                                          {13.1, 7.8, kThin}, {14.35, 7.8, kThick}, {16.2, 7.8, kThick},
                                          {18.0, 7.8, kThick}};
    for (const Column &column : kColumnLines) page.VertRule(page.Px(column.x), column.top, y, column.weight);
    // The right edge is already in pixels, so it is drawn outside the table above.
    page.VertRule(right, 7.8, y, kThick);
    // With all sixteen slots, this bottom rule is at 9.2 + 16 × 0.65 = 19.6, just above section 2
    // at 20.2.
    page.HorizRule(y, page.Px(1.0), right, kThick);
}

}  // namespace

// The month and day are zero-padded to two digits. For example, month 3 and day 5 give "-03-05"
// after the year.
QString ReportDateLine(TDateTime today) {
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    return QString("Data: %1-%2-%3").arg(year).arg(month, 2, 10, QChar('0')).arg(day, 2, 10, QChar('0'));
}

// m is the pixel length of the base length, of which the page is 21 wide. Positions are in the
// unit given by WidenedUnit(m), while the right edge is counted from the page width in m.
void DrawTestReportPage1(TCanvas &canvas, int m, const TestReportData &data) {
    UnitPage page(canvas, m, WidenedUnit(m));
    // The table's right edge stands one layout unit in from the page's right edge, truncated to a
    // pixel. For example, at m 100 and a unit of 105 it is 1995.
    const int right = TruncPixel(21.0L * m - page.Unit());
    Header(page, data);
    TariffTable(page, data, right);

    page.Text(kRegular, 1.0, 20.2, 9, "2.");
    page.Text(kRegular, 1.7, 20.2, 9,
              "PARAMETRY OGÓLNE - USTAWIENIA OBOWIĄZUJĄCE DLA WSZYSTKICH UKŁADÓW TARYF.");
    // optionFlags[1] drives the tariff change during a ride, and optionFlags[0] drives tariff
    // choice in the free state. Any nonzero value prints as yes.
    page.Line(20.6, {{1.9, "TRYB FISKALNY:", kRegular, 8},
                     {5.3, data.fiscalMode, kBold, 8},
                     {6.8, "ZMIANA TARYFY PODCZAS KURSU:", kRegular, 8},
                     {11.7, YesNo(data.optionFlags[1] != 0), kBold, 8},
                     {13.4, "WYBÓR TARYFY W STANIE WOLNY:", kRegular, 8},
                     {18.4, YesNo(data.optionFlags[0] != 0), kBold, 8}});
    page.Line(21.0, {{1.9, "UDZIELANIE RABATU:", kRegular, 8},
                     {5.3, YesNo(data.discount), kBold, 8},
                     {6.8, "CENA UMOWNA:", kRegular, 8},
                     {11.7, YesNo(data.contractPrice), kBold, 8},
                     {13.4, "TRYB OBLICZANIA OPŁATY:", kRegular, 8},
                     {18.4, data.calculationMode, kBold, 10, true}});
    page.Line(21.4, {{1.9, "STAŁA \"k\"[imp/km]:", kRegular, 8},
                     {5.3, data.meterConstant, kBold, 8, true},
                     {6.8, "TARYFA W KASIE:", kRegular, 8},
                     {9.8, data.cashRegisterTariff, kBold, 8, true}});
    page.Text(kRegular, 1.0, 22.2, 9, "3.");
    page.Text(kRegular, 1.7, 22.2, 9, "Zastosowane stanowisko pomiarowe -");
    // The station name is fitted from 6.8 to the text right margin, 0.8 units in from the page
    // edge.
    page.Fitted(kBold, 6.8, 22.2, 8, page.TextRight(), data.station);
    page.Text(kRegular, 1.0, 23.0, 9, "4.");
    page.Text(kRegular, 1.7, 23.0, 9, "Wyniki badań etapów:");
    page.Text(kRegular, 1.0, 23.4, 9, "-");
    page.Text(kRegular, 1.7, 23.4, 9, "kontrola wizualna,");
    page.Text(kRegular, 1.0, 23.8, 9, "-");
    page.Text(kRegular, 1.7, 23.8, 9, "kontrola urządzeń zewnętrznych,");
    page.Text(kBold, 1.7, 24.2, 9, "zwykły tryb obliczania S");
    Stages(page, 24.6);
    page.Text(kRegular, 10.0, 28.0, 9, "STRONA 1/2");
}

// Page 2 reads only the annex texts from data. Its own UnitPage restores the canvas font when the
// function returns.
void DrawTestReportPage2(TCanvas &canvas, int m, const TestReportData &data) {
    UnitPage page(canvas, m, WidenedUnit(m));
    page.Text(kBold, 1.7, 2.0, 9, "zwykły tryb obliczania D");
    Stages(page, 2.4);
    page.Text(kBold, 1.7, 4.4, 9,
              "są wykazane w postaci wydruków ze stanowiska kontrolnego i stanowią załączniki do niniejszego "
              "protokołu.");
    page.Text(kRegular, 1.0, 5.2, 9, "5.");
    page.Text(kRegular, 1.7, 5.2, 9, "Umiejscowienie cech zabezpieczających i oznaczeń.");
    page.Text(kRegular, 1.0, 5.6, 9, "-");
    page.Text(kRegular, 1.7, 5.6, 9,
              "Oznaczenia CE, dodatkowe oznaczenie metrologiczne oraz numer Jednostki Notyfikowanej \"1446\" "
              "umieszczono na:");
    page.Text(kRegular, 1.7, 6.0, 9, "tabliczce na przedniej części obudowy taksometru.");
    page.Text(kRegular, 1.0, 6.4, 9, "-");
    page.Text(kRegular, 1.7, 6.4, 9,
              "Cechy zabezpieczające o wizerunku  „tq”  umieszczono w miejscach: na plombie zatrzaskowej "
              "zabezpieczającej");
    page.Text(kRegular, 1.7, 6.8, 9, "dostęp do śruby dwuczęściowej obudowy taksometru - 1 szt.");
    page.Text(kRegular, 1.0, 7.6, 9, "6.");
    page.Text(kRegular, 1.7, 7.6, 9, "Załączniki:");
    // Three annex lines are drawn at 8.0, 8.4 and 8.8, each fitted to the right margin.
    for (int i = 0; i < 3; ++i)
        page.Fitted(kRegular, 1.7, 8.0 + 0.4 * i, 9, page.TextRight(), data.annexes[static_cast<size_t>(i)]);
    page.Text(kRegular, 1.0, 9.8, 9, "Wynik badań: pozytywny / negatywny *");
    // Two runs of 67 dots serve as signature lines, one for each signer.
    page.Text(kRegular, 1.0, 13.8, 9, QString(67, '.'));
    page.Text(kRegular, 11.0, 13.8, 9, QString(67, '.'));
    page.Text(kRegular, 2.0, 14.3, 9, "Pomiary wykonał (data, podpis)");
    page.Text(kRegular, 12.0, 14.3, 9, "Pomiary sprawdził (data, podpis)");
    page.Text(kRegular, 1.0, 26.0, 9, "* - niepotrzebne skreślić");
    page.Text(kRegular, 10.0, 28.0, 9, "STRONA 2/2");
}

}  // namespace printing
