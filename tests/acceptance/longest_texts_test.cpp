// A job whose every text is as long as a station meets it, typed as the officer types it, of the
// own family in both regimes and of a NOVITIUS meter: every document printed keeps each text in its
// place (set smaller, then cut with "…"), clear of every other text, rule and the sheet's edge (the
// page check after every test), and every code on the paper, read at a scanner's resolution and
// deciphered, carries each value whole.
#include <algorithm>
#include <map>

#include "tests/acceptance/station_day.h"

namespace {

// A text of `length` characters with Polish letters, led by `lead`; without blanks when `oneWord`.
QString LongText(const QString &lead, int length, bool oneWord = false) {
    const QString filler = oneWord ? "ŻÓŁWGĘŚLĄJAŹŃ-zażółćgęślą-" : " Żółw gęśla jaźń, ul. Źródlana 12/34,";
    QString text = lead;
    while (text.size() < length) text += filler;
    text.truncate(length);
    return text.trimmed();
}

struct Family {
    const char *name;
    const char *scenario;
    bool autoLegOff;  // the scenario's runs make one job with "AUTO-Leg" off
    const char *regime;
    bool otherRegime = false;  // the regime caption clicked after the readout
};

class LongestTexts : public StationDay, public ::testing::WithParamInterface<Family> {
protected:
    // Clicks the control where it is shown and types the text over its contents. A field the readout
    // locked (the meter's identity, the interface's number) takes no keys: it keeps what was read.
    void TypeOver(TControl *control, const QString &text) {
        if (!control->Enabled()) return;
        Click(control);
        Type(control, text);
    }

    // Every text of the parameters page and of the seals page that a document prints, typed; the
    // single-line values by the name of the code line that carries them.
    void TypeLongestTexts() {
        TForm1 &w = *form;
        Click(w.Panel156);  // Param.
        const std::pair<TEdit *, const char *> values[] = {
            {w.Edit21, "Nr"},         {w.Edit35, "Zlec."},    {w.Edit102, "Data"},
            {w.Edit7, "VIN"},         {w.Edit10, "Wyk."},     {w.Edit15, "Nr USB"},
            {w.Edit22, "Data prod."}, {w.Edit23, "Nr cert."}, {w.Edit20, "Ozn. typu"},
            {w.Edit38, "Marka poj."}, {w.Edit110, "Nr rej."},
        };
        // The meter's identity, read from it, is not typed over.
        for (const auto &[edit, line] : values) {
            const QString text = LongText(edit->Name() + "/", 60, edit == w.Edit7);
            TypeOver(edit, text);
            typed[line] = edit->Text();
        }
        for (TEdit *edit : {w.Edit9, w.Edit14, w.Edit24, w.Edit25, w.Edit27, w.Edit28, w.Edit109, w.Edit434,
                            w.Edit437, w.Edit473, w.Edit482})
            TypeOver(edit, LongText(edit->Name() + "/", 60));
        if (w.MeterFamily == 1) TypeOver(w.Edit486, LongText("205/55R16/", 40));
        TypeOver(w.Memo3, LongText("Producent ", 60) + "\n" + LongText("ul. ", 60, true));
        TypeOver(w.Memo5, LongText("Wnioskodawca ", 60) + "\n" + LongText("ul. ", 60));
        TypeOver(w.Memo4, LongText("Stanowisko ", 60) + "\n" + LongText("ul. ", 60));
        TypeOver(w.Memo1, LongText("Uwaga ", 60) + "\n" + LongText("druga ", 60, true) + "\n" +
                              LongText("trzecia ", 60));
        Click(w.Panel161);  // the seals, the place of the check and the documents' texts
        for (TEdit *edit : w.MarkNameEdits) TypeOver(edit, LongText("Miejsce ", 60));
        for (TEdit *edit : w.ExtraDeviceEdits) TypeOver(edit, LongText("Urządzenie ", 60));
        TypeOver(w.Memo2, LongText("Miejsce sprawdzenia ", 60) + "\n" + LongText("ul. ", 60));
    }

    // The codes of a printed file, page by page, read from a rendering at 300 dpi.
    static std::vector<std::string> CodesOf(const QString &file) {
        std::vector<std::string> codes;
        const int pages = static_cast<int>(PageTexts(file).size());
        for (int page = 1; page <= pages; ++page)
            for (const std::string &code :
                 qrtest::ZxingAllBytes(qrtest::RenderPdfRegion(file, page, 300, 0, 0, 4000, 4000)))
                codes.push_back(code);
        return codes;
    }

    std::map<std::string, QString> typed;  // the typed value of each code line's label
};

TEST_P(LongestTexts, EveryDocumentKeepsItsTextsApartAndEveryCodeTheWholeValue) {
    TForm1 &w = Start();
    if (GetParam().autoLegOff) Click(w.Panel392);  // AUTO-Leg
    Play(GetParam().scenario);
    if (GetParam().otherRegime) Click(w.Panel13);
    ASSERT_EQ(w.Panel13->Caption(), GetParam().regime);
    TypeLongestTexts();
    Save();
    PrintEverything();

    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_FALSE(pages.empty());
    int codes = 0, resultsCodes = 0;
    for (const QString &file : {PdfName(printRun), PortraitName(printRun)})
        for (const std::string &code : CodesOf(file)) {
            ++codes;
            const std::vector<codecheck::CodeLine> lines = codecheck::CodeLines(codecheck::CodeData(code));
            ASSERT_FALSE(lines.empty()) << code;
            const auto carries = [&lines](const char *label) {
                return std::any_of(lines.begin(), lines.end(),
                                   [label](const codecheck::CodeLine &line) { return line.label == label; });
            };
            resultsCodes += carries("Nr USB") && !carries("Marka poj.");
            for (const codecheck::CodeLine &line : lines) {
                const auto value = typed.find(line.label);
                if (value != typed.end()) EXPECT_EQ(line.value, value->second.toStdString()) << line.label;
            }
        }
    // One code on each results page of annex B (the USB device's number without the vehicle's make),
    // and the own family's two on the tariff annex.
    EXPECT_EQ(resultsCodes, PagesWith(pages, "ZGŁASZAJĄCY:") - 1);
    EXPECT_EQ(codes, resultsCodes + (w.MeterFamily == 1 ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(Jobs, LongestTexts,
                         ::testing::Values(Family{"OwnFamilyMid", "own_family_pass.txt", true, "MID"},
                                           Family{"OwnFamilyZt", "own_family_zt_job.txt", false, "ZT"},
                                           Family{"NovitiusMid", "novitius.txt", false, "MID"},
                                           Family{"NovitiusZt", "novitius.txt", false, "ZT", true}),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
