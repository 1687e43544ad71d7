// A job whose every text is as long as a station meets it, typed as the officer types it, of the
// own family in both regimes and of a NOVITIUS meter: every document printed keeps each text in its
// place (set smaller, then cut with "…"), clear of every other text, rule and the sheet's edge (the
// page check after every test), and every code on the paper, read at a scanner's resolution and
// deciphered, carries each value whole.
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>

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
    // single-line values by the name of the code line that carries them. `line` gives the text of
    // a field or of a memo's line, led by its name, one word where asked; `lines` a memo's count.
    using LineOf = std::function<QString(const QString &lead, bool oneWord)>;
    void TypeTexts(const LineOf &line, const std::function<int()> &lines) {
        TForm1 &w = *form;
        Click(w.Panel156);  // Param.
        const std::pair<TEdit *, const char *> values[] = {
            {w.Edit21, "Nr"},         {w.Edit35, "Zlec."},    {w.Edit102, "Data"},
            {w.Edit7, "VIN"},         {w.Edit10, "Wyk."},     {w.Edit15, "Nr USB"},
            {w.Edit22, "Data prod."}, {w.Edit23, "Nr cert."}, {w.Edit20, "Ozn. typu"},
            {w.Edit38, "Marka poj."}, {w.Edit110, "Nr rej."},
        };
        // The meter's identity, read from it, is not typed over.
        for (const auto &[edit, label] : values) {
            TypeOver(edit, line(edit->Name() + "/", edit == w.Edit7));
            typed[label] = edit->Text();
        }
        for (TEdit *edit : {w.Edit9, w.Edit14, w.Edit24, w.Edit25, w.Edit27, w.Edit28, w.Edit109, w.Edit434,
                            w.Edit437, w.Edit473, w.Edit482})
            TypeOver(edit, line(edit->Name() + "/", false));
        if (w.MeterFamily == 1) TypeOver(w.Edit486, line("205/55R16/", false));
        const auto memo = [&](TMemo *control) {
            QStringList text;
            for (int i = lines(); i > 0; --i) text << line(control->Name() + "/" + QString::number(i) + " ", i % 2 == 0);
            TypeOver(control, text.join('\n'));
        };
        for (TMemo *control : {w.Memo3, w.Memo5, w.Memo4, w.Memo1}) memo(control);
        Click(w.Panel161);  // the seals, the place of the check and the documents' texts
        for (TEdit *edit : w.MarkNameEdits) TypeOver(edit, line("Miejsce ", false));
        for (TEdit *edit : w.ExtraDeviceEdits) TypeOver(edit, line("Urządzenie ", false));
        memo(w.Memo2);
    }
    void TypeLongestTexts() {
        int memoLines = 1;
        TypeTexts([](const QString &lead, bool oneWord) { return LongText(lead, 60, oneWord); },
                  [&memoLines] { return memoLines = memoLines % 3 + 1; });
    }

    // The codes of a printed file, page by page, read from a rendering at 300 dpi; a page's one
    // code is read alike by a second reader.
    std::vector<std::string> CodesOf(const QString &file) const {
        std::vector<std::string> codes;
        const int pages = static_cast<int>(PageTexts(file).size());
        for (int page = 1; page <= pages; ++page) {
            const QImage image = qrtest::RenderPdfRegion(file, page, 300, 0, 0, 4000, 4000);
            const std::vector<std::string> read = qrtest::ZxingAllBytes(image);
            if (read.size() == 1)
                EXPECT_EQ(qrtest::ZbarBytes(image, workDir.path()).value_or("(none)"), read[0]) << "page " << page;
            codes.insert(codes.end(), read.begin(), read.end());
        }
        return codes;
    }

    // The family's job read from the meter, its texts typed by `type`, saved and printed whole.
    void PrintJobOf(const Family &family, const std::function<void()> &type) {
        TForm1 &w = Start();
        if (family.autoLegOff) Click(w.Panel392);  // AUTO-Leg
        Play(family.scenario);
        if (family.otherRegime) Click(w.Panel13);
        ASSERT_EQ(w.Panel13->Caption(), family.regime);
        typed.clear();
        type();
        Save();
        PrintEverything();
    }

    // Every code of the last print carries each typed value whole: one code on each results page of
    // annex B (the USB device's number without the vehicle's make), and the own family's two on
    // the tariff annex.
    void ExpectCodesCarryTheTypedValues() {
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
        EXPECT_EQ(resultsCodes, PagesWith(pages, "ZGŁASZAJĄCY:") - 1);
        EXPECT_EQ(codes, resultsCodes + (form->MeterFamily == 1 ? 2 : 0));
    }

    std::map<std::string, QString> typed;  // the typed value of each code line's label
};

const Family kFamilies[] = {Family{"OwnFamilyMid", "own_family_pass.txt", true, "MID"},
                            Family{"OwnFamilyZt", "own_family_zt_job.txt", false, "ZT"},
                            Family{"NovitiusMid", "novitius.txt", false, "MID"},
                            Family{"NovitiusZt", "novitius.txt", false, "ZT", true}};

TEST_P(LongestTexts, EveryDocumentKeepsItsTextsApartAndEveryCodeTheWholeValue) {
    PrintJobOf(GetParam(), [this] { TypeLongestTexts(); });
    ExpectCodesCarryTheTypedValues();
}

INSTANTIATE_TEST_SUITE_P(Jobs, LongestTexts, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             return std::string(info.param.name);
                         });

// Jobs whose texts take lengths drawn from a seed: every field and memo line of 1 to 250 characters,
// with or without blanks, with Polish letters, memos of one to six lines; the family and regime by
// the seed. Each job printed whole, every page checked (words over words, off the sheet, under a
// rule), every code read at 300 dpi by two readers and held against its page and the typed values.
// A failing job is shrunk to the shortest lengths that still fail (each divided by the same
// factor) and reported with its seed. STATION_LENGTH_SEEDS="first:count" names the seeds.
class GeneratedLengths : public LongestTexts {
protected:
    // The failures of the job of `seed` with its lengths divided by `shrink`, one message a line.
    std::string Faults(unsigned seed, int shrink) {
        ::testing::TestPartResultArray results;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            Job(seed, shrink);
        }
        std::string faults;
        for (int i = 0; i < results.size(); ++i)
            if (results.GetTestPartResult(i).failed())
                faults += std::string(results.GetTestPartResult(i).message()) + "\n";
        return faults;
    }

private:
    void Job(unsigned seed, int shrink) {
        std::mt19937 draw(seed);
        PrintJobOf(kFamilies[seed % 4], [&] {
            TypeTexts(
                [&](const QString &lead, bool oneWord) {
                    const int length = std::uniform_int_distribution<int>(1, 250)(draw);
                    const bool blanks = draw() % 2 == 0;
                    return LongText(lead, std::max(1, length / shrink), oneWord || !blanks);
                },
                [&] { return std::uniform_int_distribution<int>(1, 6)(draw); });
        });
        ExpectCodesCarryTheTypedValues();
        ExpectCleanRun();
    }

    // No word of the last print lies on another, leaves its page or lies under a rule.
    void ExpectCleanRun() const {
        std::vector<std::string> files;
        std::vector<std::vector<printtest::PageBoxes>> boxes;
        for (const QString &file : {PdfName(printRun), PortraitName(printRun)})
            if (QFile::exists(file)) {
                files.push_back(file.toStdString());
                boxes.push_back(printtest::PdfWordBoxes(files.back()));
            }
        const std::vector<std::vector<std::string>> crossed = printtest::RulesAcrossWords(files, boxes);
        std::string faults;
        for (size_t f = 0; f < files.size(); ++f) {
            for (const std::string &fault : printtest::Overprints(boxes[f])) faults += fault + "\n";
            for (const std::string &fault : crossed[f]) faults += fault + "\n";
        }
        EXPECT_EQ(faults, "");
    }
};

// The seeds named by STATION_LENGTH_SEEDS ("first:count"), 3 and 4 without it (an own-family and a NOVITIUS job).
std::pair<unsigned, unsigned> SeedRange() {
    const char *named = std::getenv("STATION_LENGTH_SEEDS");
    unsigned first = 3, count = 2;
    if (named != nullptr && *named != '\0') std::sscanf(named, "%u:%u", &first, &count);
    return {first, count};
}

// Whether the suite runs under the sanitizers, whose stage leaves the generated jobs out.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
    __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
    false;
#endif

TEST_F(GeneratedLengths, EveryDocumentKeepsTextsOfAnyLengthApartAndEveryCodeTheWholeValue) {
    if (kSanitized && std::getenv("STATION_LENGTH_SEEDS") == nullptr) GTEST_SKIP() << "left to the normal stage";
    const auto [first, count] = SeedRange();
    for (unsigned seed = first; seed < first + count; ++seed) {
        const std::string faults = Faults(seed, 1);
        if (faults.empty()) continue;
        // The largest divisor of the lengths that still fails gives the shortest texts.
        int shortest = 1;
        std::string shortestFaults = faults;
        for (int shrink = 2; shrink <= 128; shrink *= 2) {
            const std::string smaller = Faults(seed, shrink);
            if (smaller.empty()) break;
            shortest = shrink;
            shortestFaults = smaller;
        }
        ADD_FAILURE() << "seed " << seed << " (" << kFamilies[seed % 4].name << "), lengths divided by " << shortest
                      << ":\n" << shortestFaults;
    }
}

}  // namespace
