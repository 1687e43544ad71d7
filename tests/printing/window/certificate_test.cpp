// The certificate printed to PDF: its blocks in place, the dates it derives from the saved job
// and the working mode, the family and regime variants, the seals and the duplicate.
#include "printing/certificate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "annex_page_fixture.h"
#include "printing/window/annex_b_pages.h"

namespace {

class CertificateTest : public PrintedPageTest {
protected:
    std::vector<PdfWord> Print() {
        pdf = PrintPages(poPortrait, {[this](TCanvas &c, int m) { window->SetPrintAddingPage6(c, m, 2, 2, 0); }});
        return PdfPageWords(pdf.toStdString(), 1);
    }
    // The pictures on the page, as pdfimages lists them.
    int Pictures() const {
        const std::string list = RunCommand("pdfimages -list '" + pdf.toStdString() + "' 2>&1");
        int lines = 0;
        for (char c : list) lines += c == '\n';
        return lines - 2;  // two heading lines
    }
    QString pdf;
};

// A saved own-family MID job printed with both working modes off.
TEST_F(CertificateTest, SavedOwnFamilyJob) {
    TForm1 &w = *window;
    w.MeterFamily = 1;
    w.ApprovalRegime = 1;
    w.RecordSaveDate = {2024, 1, 31};
    TForm1::SetLit(w.Panel162, false);
    TForm1::SetLit(w.Panel163, false);
    w.Panel383->SetColor(clWhite);
    SetTexts({{w.Edit473, "W WARSZAWIE"},
              {w.Edit21, "00123456"},
              {w.Edit22, "2019-05-01"},
              {w.Edit486, "205/55R16O"},
              {w.Edit107, "1000"},
              {w.Edit24, "1.04"},
              {w.Edit35, "WN/17/2026"}});
    w.Memo22->Lines().Clear();
    w.Memo22->Lines().Add("Ustawa z dnia 11 maja 2001 r. Prawo o miarach");
    w.Memo22->Lines().Add("");
    w.Memo22->Lines().Add("Rozporządzenie w sprawie wymagań");
    w.Panel232->SetColor(clWhite);
    w.Panel233->SetColor(clBlack);
    w.Panel234->SetColor(clBlack);
    w.Memo10->Lines().Clear();
    w.Memo5->Lines().Clear();
    w.Memo5->Lines().Add("Jan Kowalski");
    w.TariffEnabledFlags[0] = w.TariffEnabledFlags[9] = 1;
    for (int i = 0; i < 6; ++i) {
        w.MarkNameEdits[i]->SetText("miejsce " + QString::number(i + 1));
        w.MarkCountEdits[i]->SetText("---");
    }
    w.MarkCountEdits[0]->SetText("2");
    w.MarkCountEdits[2]->SetText("x");  // not a number: listed, not counted
    w.MarkCountEdits[3]->SetText("3");

    const std::vector<PdfWord> words = Print();
    ASSERT_EQ(baseUnit, 236);
    ExpectPlaces(
        words,
        {
            {"PRZYRZĄD POMIAROWY", 1.4, 6.3},
            {"Taksometr", 1.4, 6.9},
            {"Oznaczenie typu: TIVAR", 1.4, 7.3},
            {"Numer fabryczny: 00123456", 1.4, 7.7},
            {"Rok produkcji: 2019", 10.0, 7.7},
            {"Urządzenia dodatkowe: ---", 1.4, 8.6},
            {"OKRES WAŻNOŚCI LEGALIZACJI", 1.4, 10.5},
            {"Legalizacja jest ważna do dnia: 28 lutego 2026", 1.4, 10.9},
            {"Rozmiar opon kół napędowych (napęd 4x4): 205/55R16, wartość stałej k: 1000[imp/km]", 1.4, 12.7},
            {"Liczba taryf: 2", 1.4, 13.7},
            {"wersja programu: 1.04,", 4.9, 13.7},
            {"Zakres wartości stałej taksometru k: (1000 - 64000)[imp/km]", 1.4, 14.1},
            {"Jan Kowalski - Instalator przyrządu pomiarowego", 1.4, 15.1},
            {"WYMAGANIA", 1.4, 16.1},
        });
    ExpectAt(words, "Rozporządzenie w sprawie wymagań", 1.4, 16.9);  // the empty line takes no room
    ExpectPlaces(words, {
                            {"Cechy zabezpieczające w liczbie 5 umieszczono na:", 1.4, 18.5},
                            {"1) miejsce 1, szt. 2", 1.9, 18.9},
                            {"3) miejsce 3, szt. x", 1.9, 19.3},
                            {"4) miejsce 4, szt. 3", 1.9, 19.7},
                            {"LICZBA STRON ŚWIADECTWA", 1.4, 20.2},
                            {"Data wystawienia: 31 stycznia 2024 r.", 1.4, 22.0},
                            {"ZAŁĄCZNIK", 1.4, 27.0},
                            {"Załącznik do świadectwa legalizacji ponownej taksometru.", 1.4, 27.4},
                        });
    ExpectPresent(words, "DYREKTOR");
    ExpectPresent(words, "OKRĘGOWEGO URZĘDU MIAR W WARSZAWIE");
    ExpectPresent(words, "ŚWIADECTWO LEGALIZACJI PONOWNEJ");
    ExpectPresent(words, "Niniejsze świadectwo może być okazywane lub kopiowane tylko w całości");
    ExpectAbsent(words, "2) miejsce 2, szt. ---");
    ExpectAbsent(words, "Data wystawienia duplikatu:");
    EXPECT_EQ(Pictures(), 0);  // no emblem is held by the window, no watermark without a duplicate
    // A duplicate of the saved job carries the watermark.
    w.Panel383->SetColor(clBlack);
    ExpectPresent(Print(), "Data wystawienia duplikatu: " + printing::DateInWords(printing::Today()).toStdString() + " r.");
    EXPECT_EQ(Pictures(), 1);
}

// NOVITIUS, ZT, printed in verification mode as a duplicate: the validity runs from today, the
// issue date stays the saved one, and the duplicate names today.
TEST_F(CertificateTest, DuplicateInVerificationMode) {
    TForm1 &w = *window;
    w.MeterFamily = 0;
    w.ApprovalRegime = 0;
    w.RecordSaveDate = {2024, 1, 31};
    TForm1::SetLit(w.Panel162, true);
    w.Panel383->SetColor(clBlack);
    SetTexts({{w.Edit20, "N-TAX 3"}, {w.Edit111, "195"}, {w.Edit457, "65"}, {w.Edit458, "15"}});
    for (int i = 0; i < 6; ++i) w.MarkCountEdits[i]->SetText("---");
    const printing::CalendarDate today = printing::Today();
    const std::vector<PdfWord> words = Print();
    ExpectPresent(words, "Oznaczenie typu: N-TAX 3");
    ExpectPresent(words, "Legalizacja jest ważna do dnia: " +
                             printing::DateInWords(printing::CertificateValidityEnd(today)).toStdString());
    ExpectPresent(words, "Rozmiar opon kół napędowych: 195/65R15, wartość stałej k:");
    ExpectPresent(words, "Zakres wartości stałej taksometru k: (1000 - 16000)[imp/km]");
    ExpectPresent(words, "BRAK");
    ExpectPresent(words, "Data wystawienia: 31 stycznia 2024 r.");
    ExpectPresent(words, "Data wystawienia duplikatu: " + printing::DateInWords(today).toStdString() + " r.");
    ExpectPresent(words, "Załącznik do świadectwa legalizacji ponownej taksometru elektronicznego.");
    ExpectAbsent(words, "wersja programu:");
    EXPECT_EQ(Pictures(), 0) << "no watermark while a working mode is on";
}

// The italic k and the constant stand after the tyre line's "stałej" for every drive and a
// constant of four digits, and before the right margin after a tyre size of any length, the line
// before them set smaller or cut (the page itself is checked for words over words and off the
// sheet as it is printed).
TEST_F(CertificateTest, ConstantStandsAfterTheTyreLine) {
    TForm1 &w = *window;
    w.MeterFamily = 1;
    w.Edit107->SetText("2500");
    const QString longest = QString("205/55R16-").repeated(6);
    for (const QString &tyre : {QString("205/55R16O"), QString("195/65R15P"), QString("195/65R15T"),
                                QString("195/65R15"), QString(), longest, longest + "P",
                                QString("205 / 55 R16 ").repeated(5)}) {
        SCOPED_TRACE(tyre.toStdString());
        w.Edit486->SetText(tyre);
        const std::vector<PdfWord> words = Print();
        const auto value = std::find_if(words.begin(), words.end(),
                                        [](const PdfWord &word) { return word.text == "2500[imp/km]"; });
        ASSERT_NE(value, words.end());
        ASSERT_GE(value - words.begin(), 2);
        EXPECT_EQ(value[-1].text, "k:");
        if (tyre.size() < 20) EXPECT_EQ(value[-2].text, "stałej");
        EXPECT_GT(value[-1].xMin, value[-2].xMax);
        EXPECT_GT(value->xMin, value[-1].xMax);
        EXPECT_LE(value->xMax, Points(19.6 * baseUnit) + 1.0);
    }
}

// However long the additional devices are, the page keeps its end: the order number, the date of
// issue and "z up." stand above the fixed footer, the devices beyond the first line set smaller
// and cut with "…" on the second.
TEST_F(CertificateTest, LongDevicesKeepTheDatesAboveTheFooter) {
    TForm1 &w = *window;
    w.Edit35->SetText("WN/17/2026");
    for (const int length : {30, 100, 250}) {
        SCOPED_TRACE(length);
        for (TEdit *edit : w.ExtraDeviceEdits) edit->SetText(QString("Urządzenie ").repeated(25).left(length));
        const std::vector<PdfWord> words = Print();
        const std::vector<Found> footer = FindText(words, "ZAŁĄCZNIK");
        ASSERT_EQ(footer.size(), 1u);
        for (const char *last : {"WN/17/2026", "Data wystawienia:", "z up."}) {
            const std::vector<Found> found = FindText(words, last);
            ASSERT_EQ(found.size(), 1u) << last;
            EXPECT_LT(found[0].y, footer[0].y - Points(0.4 * baseUnit)) << last;
        }
    }
}

// A control the page reads that the window did not gather (a misspelt name) stops the print with
// an error naming it, as the save does, instead of printing a blank line; a memo line beyond the
// memo's end is a blank line of a gathered memo. The pages printed above gather every name read.
TEST(CertificateJobTest, AControlNotGatheredIsAnErrorNotABlank) {
    printing::CertificateJob job;
    for (const QString &name : printing::CertificateEditNames()) job.texts[name] = name + " text";
    job.memos["Memo3"] = {"line 0"};
    EXPECT_EQ(job.Text("Edit21"), "Edit21 text");
    EXPECT_EQ(job.MemoLine("Memo3", 1), "");
    for (const char *name : {"Edit2l", "Edit15"}) {
        try {
            job.Text(name);
            ADD_FAILURE() << name << " read as a text";
        } catch (const std::logic_error &error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(job.MemoLine("Memo4", 0), std::logic_error);
}

// The italic k of the constant's range stands after its label and the range after k, each a gap
// from the one before, whatever scale the printer's page width gives (1200, 600 and 300 dpi).
TEST_F(CertificateTest, RangeConstantStandsAfterItsLabelOnEveryPrinter) {
    TForm1 &w = *window;
    for (const float scale : {4961.0f / 9922.0f, 1.0f, 4961.0f / 2480.0f}) {
        SCOPED_TRACE(scale);
        w.PrintScale = scale;
        Print();
        const std::vector<printtest::PageBoxes> pages = printtest::PdfWordBoxes(pdf.toStdString());
        ASSERT_FALSE(pages.empty());
        const std::vector<printtest::WordBox> &words = pages[0].words;
        const auto label = std::find_if(words.begin(), words.end(),
                                        [](const printtest::WordBox &word) { return word.text == "Zakres"; });
        ASSERT_NE(label, words.end());
        std::vector<printtest::WordBox> line;
        for (const printtest::WordBox &word : words) {
            if (std::abs(word.yMax - label->yMax) < 2) line.push_back(word);
        }
        std::sort(line.begin(), line.end(),
                  [](const printtest::WordBox &a, const printtest::WordBox &b) { return a.xMin < b.xMin; });
        std::vector<std::string> texts;
        for (size_t i = 0; i < line.size(); ++i) {
            texts.push_back(line[i].text);
            if (i > 0) {
                EXPECT_GT(line[i].xMin, line[i - 1].xMax) << line[i].text;
            }
        }
        EXPECT_THAT(texts, ::testing::ElementsAre("Zakres", "wartości", "stałej", "taksometru", "k:", "(600", "-",
                                                  "100000)[imp/km]"));
    }
}

TEST(CertificateDevicesTest, FilledLinesJoinedAndBrokenAfterBlanks) {
    EXPECT_TRUE(printing::DeviceLines({"---", "", "---", "", "", "---"}).isEmpty());
    EXPECT_EQ(printing::DeviceLines({"kasa", "", "---", "drukarka", "", ""}), QStringList{"kasa, drukarka  "});
    // 150 characters of words: lines of at most 100 characters, each ending with its blank.
    std::array<QString, 6> long_{};
    long_[0] = QString("słowo ").repeated(25);
    const QStringList lines = printing::DeviceLines(long_);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.join(""), long_[0] + "  ");
    for (const QString &line : lines) {
        EXPECT_LE(line.size(), 100);
        EXPECT_TRUE(line.endsWith(' '));
    }
    // No blank within 100 characters: cut at 100.
    long_[0] = QString(130, QChar('x'));
    EXPECT_EQ(printing::DeviceLines(long_), (QStringList{QString(100, QChar('x')), QString(30, QChar('x')) + "  "}));
}

// The longest texts in both families and regimes: every line ends a blank before the right margin
// (the maker's, beside the type, among them), set smaller and then cut with "…"; a legal text's
// line wider than the page is set the same way instead of justified.
TEST_F(CertificateTest, LongestTextsEndBeforeTheRightMargin) {
    TForm1 &w = *window;
    FillLongTexts();
    const QString wideLine = QString(
                                 "Rozporządzenie Ministra w sprawie wymagań metrologicznych, którym powinny "
                                 "odpowiadać taksometry elektroniczne, i ") +
                             kLongWord;
    for (TMemo *memo : {w.Memo22, w.Memo10}) {
        memo->Lines().Clear();
        memo->Lines().Add(wideLine);
        memo->Lines().Add(kLongWord);
    }
    for (int i = 0; i < 6; ++i) w.MarkCountEdits[i]->SetText("1");
    w.Panel232->SetColor(clBlack);
    for (const std::uint8_t family : {1, 0})
        for (const std::uint8_t regime : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "family " << int(family) << ", regime " << int(regime));
            w.MeterFamily = family;
            w.ApprovalRegime = regime;
            const std::vector<PdfWord> words = Print();
            EXPECT_THAT(WordsBeyond(pdf, 19.6), ::testing::IsEmpty());
            const std::vector<Found> maker = FindText(words, "Producent:");
            ASSERT_EQ(maker.size(), 1u);
            EXPECT_NEAR(maker[0].x, Points(10.0 * baseUnit), 2.0);
        }
}

}  // namespace
