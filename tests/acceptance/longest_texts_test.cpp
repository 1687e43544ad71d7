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
#include <regex>

#include "tests/acceptance/commit_seed.h"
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
    bool passes = true;        // the job's verdict is positive: the certificate and its annex are printed
    // Typed into "STC" after the regime switch: a NOVITIUS meter sends no tariff constant, and under
    // ZT the initial distance and time are STC times the unit's distance and time.
    const char *stc = nullptr;
};

class LongestTexts : public StationDay, public ::testing::WithParamInterface<Family> {
protected:
    // Clicks the control where it is shown and types the text over its contents. A field the readout
    // locked (the meter's identity, the interface's number) takes no keys: it keeps what was read; a
    // field the procedure's screen covers is not the officer's to type.
    void TypeOver(TControl *control, const QString &text) {
        if (!control->Enabled() || !ShownOnScreen(*form, control)) return;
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
        // The meter's identity, read from it, is not typed over; the order's date is a day.
        for (const auto &[edit, label] : values) {
            TypeOver(edit, edit == w.Edit102 ? QStringLiteral("2026-02-28") : line(edit->Name() + "/", edit == w.Edit7));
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
        for (TEdit *edit : w.MarkNameEdits) TypeOver(edit, line(edit->Name() + "/ Miejsce ", false));
        for (TEdit *edit : w.ExtraDeviceEdits) TypeOver(edit, line(edit->Name() + "/ Urządzenie ", false));
        memo(w.Memo2);
    }
    void TypeLongestTexts() {
        int memoLines = 1;
        TypeTexts([](const QString &lead, bool oneWord) { return LongText(lead, 60, oneWord); },
                  [&memoLines] { return memoLines = memoLines % 3 + 1; });
    }

    // The codes of the last print run, page by page, read off its renderings at 300 dpi; a page's one
    // code is read alike by a second reader.
    std::vector<std::string> CodesOfLastRun() const {
        std::vector<std::string> codes;
        const std::vector<QImage> readPages = RenderedPages(printRun, kCodeReadingDpi);
        for (size_t page = 0; page < readPages.size(); ++page) {
            const std::vector<std::string> read = qrtest::ZxingAllBytes(readPages[page]);
            if (read.size() == 1)
                EXPECT_EQ(qrtest::ZbarBytes(readPages[page], workDir.path()).value_or("(none)"), read[0])
                    << "page " << page + 1;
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
        if (family.stc != nullptr) {
            Click(w.Panel157);  // Taryfy
            Click(w.Edit99);  // STC
            Type(w.Edit99, QString::fromStdString(Num(family.stc)));
        }
        typed.clear();
        type();
        Save();
        PrintEverything();
    }

    // Every code of the last print carries each typed value whole: one code on each results page of
    // annex B (the USB device's number without the vehicle's make), and the own family's two on
    // the tariff annex, which a job that passes prints.
    void ExpectCodesCarryTheTypedValues(const Family &family) {
        const std::vector<std::string> pages = Printed(printRun);
        ASSERT_FALSE(pages.empty());
        int codes = 0, resultsCodes = 0;
        for (const std::vector<codecheck::CodeLine> &lines : CodeLinesCarryingTheTypedValues()) {
            ++codes;
            const auto carries = [&lines](const char *label) {
                return std::any_of(lines.begin(), lines.end(),
                                   [label](const codecheck::CodeLine &line) { return line.label == label; });
            };
            resultsCodes += carries("Nr USB") && !carries("Marka poj.");
        }
        EXPECT_EQ(resultsCodes, PagesWith(pages, "ZGŁASZAJĄCY:") - 1);
        const int annexes = PagesWith(pages, "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ TAKSOMETRU");
        EXPECT_EQ(annexes, family.passes ? 1 : 0);
        EXPECT_EQ(codes, resultsCodes + (form->MeterFamily == 1 ? 2 * annexes : 0));
    }
    // The lines of every code of the last print, each line that carries a typed value carrying it whole.
    std::vector<std::vector<codecheck::CodeLine>> CodeLinesCarryingTheTypedValues() {
        std::vector<std::vector<codecheck::CodeLine>> codes;
        for (const std::string &code : CodesOfLastRun()) {
            codes.push_back(codecheck::CodeLines(codecheck::CodeData(code)));
            EXPECT_FALSE(codes.back().empty()) << code;
            for (const codecheck::CodeLine &line : codes.back()) {
                const auto value = typed.find(line.label);
                if (value != typed.end()) EXPECT_EQ(line.value, value->second.toStdString()) << line.label;
            }
        }
        return codes;
    }

    std::map<std::string, QString> typed;  // the typed value of each code line's label
};

// Passing jobs, so that the certificate and its annex are printed with the rest. The NOVITIUS job is
// switched to ZT after its run and given the tariff constant: 4,38 units of 57,143 m make tariff 2's
// initial distance 250,286 m against the meter's 250 m, within tolerance.
const Family kFamilies[] = {Family{"OwnFamilyMid", "own_family_pass.txt", true, "MID"},
                            Family{"OwnFamilyZt", "own_family_zt_pass.txt", false, "ZT"},
                            Family{"NovitiusMid", "novitius_pass.txt", false, "MID"},
                            Family{"NovitiusZt", "novitius_pass.txt", false, "ZT", true, true, "4,38"}};

TEST_P(LongestTexts, EveryDocumentKeepsItsTextsApartAndEveryCodeTheWholeValue) {
    PrintJobOf(GetParam(), [this] { TypeLongestTexts(); });
    ExpectCodesCarryTheTypedValues(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Jobs, LongestTexts, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family> &family) {
                             return std::string(family.param.name);
                         });

// Each text that a document's code carries takes at most 60 characters at the window: typed longer
// into its shown field, it keeps the first 60, and the field's hint says why. Sixty read back whole
// from every code is what LongestTexts checks.
class CodeFieldLimit : public LongestTexts {
protected:
    // Types 75 characters into each field where it is shown: each keeps the first 60.
    void ExpectSixtyKept(std::initializer_list<TEdit *> edits) {
        Click(form->Panel156);  // Param.
        for (TEdit *edit : edits) {
            SCOPED_TRACE(edit->Name().toStdString());
            const QString text = LongText(edit->Name() + "/", 75, true);
            Click(edit);
            Type(edit, text);
            EXPECT_EQ(edit->Text(), text.left(60));
            EXPECT_TRUE(edit->Hint().contains("60 znaków")) << edit->Hint().toStdString();
        }
    }
};

TEST_F(CodeFieldLimit, EachCodesFieldKeepsTheFirstSixtyTypedCharactersAndItsHintSaysSo) {
    TForm1 &w = Start();
    // A fresh job takes the meter's and the order's texts; an own-family meter's readout shows the
    // vehicle's make and tyre size. The USB device's number is read from the interface alone.
    ExpectSixtyKept({w.Edit7, w.Edit10, w.Edit20, w.Edit21, w.Edit22, w.Edit23, w.Edit35, w.Edit102, w.Edit110});
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_pass.txt");
    ExpectSixtyKept({w.Edit38, w.Edit486});
}

// Jobs whose texts take lengths drawn from a seed: every field and memo line of 1 to 250 characters,
// with or without blanks, with Polish letters, memos of one to six lines; the kind of job by the
// seed: each family in each regime, or the change procedure with its protocol and annex. Each job
// printed whole, every page checked (words over words, off the sheet, under a rule), every code
// read at 300 dpi by two readers and held against its page and the typed values, and the job list
// keeps the saved job's texts in their columns. A failing job is shrunk to the shortest lengths
// that still fail (each divided by the same factor) and reported with its seed.
// STATION_LENGTH_SEEDS="first:count" names the seeds.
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
    // The kind of job a seed draws: a family in a regime, or the change procedure.
    static std::string KindOf(unsigned seed) {
        return seed % 5 < 4 ? kFamilies[seed % 5].name : "ChangeProcedure";
    }

private:
    void Job(unsigned seed, int shrink) {
        std::mt19937 draw(seed);
        const auto type = [&] {
            TypeTexts(
                [&](const QString &lead, bool oneWord) {
                    const int length = std::uniform_int_distribution<int>(1, 250)(draw);
                    const bool blanks = draw() % 2 == 0;
                    return LongText(lead, std::max(1, length / shrink), oneWord || !blanks);
                },
                [&] { return std::uniform_int_distribution<int>(1, 6)(draw); });
        };
        if (seed % 5 < 4) {
            PrintJobOf(kFamilies[seed % 5], type);
            ExpectCodesCarryTheTypedValues(kFamilies[seed % 5]);
        } else {
            PrintChangeJob(type);
            EXPECT_EQ(CodeLinesCarryingTheTypedValues().size(), 1u) << "the change annex's code";
        }
        ExpectCleanRun();
        ExpectTheJobListKeepsItsColumns();
    }

    // A tariff change read from the meter in the change procedure, its texts typed by `type`,
    // saved, and its protocol and annex printed.
    void PrintChangeJob(const std::function<void()> &type) {
        TForm1 &w = Start();
        Click(w.Panel342);  // "Z/U"
        Click(w.Panel385);  // "TAK"
        ASSERT_TRUE(TForm1::Lit(w.Panel342));
        Play("layout_change.txt");
        typed.clear();
        type();
        Click(w.Panel35);  // ZAPISZ BD
        ASSERT_TRUE(w.Panel150->Visible());
        Click(w.Panel151);  // ZAPISZ
        Print({w.Panel246, w.Panel247});
        EXPECT_EQ(PagesWith(Printed(printRun), "Załącznik A - Sprawdzenie zmiany"), 1);
    }

    // The job list with the saved jobs: on every row the date, serial and description each end before
    // the next column, and the version before the row's button.
    void ExpectTheJobListKeepsItsColumns() {
        TForm1 &w = *form;
        Click(w.Panel36);  // CZYTAJ BD
        ASSERT_TRUE(w.Panel38->Visible());
        for (size_t row = 0; row < 20 && !w.JobListLabels[row]->Caption().isEmpty(); ++row) {
            const auto label = [&w, row](size_t column) { return w.JobListLabels[20 * column + row]; };
            for (size_t column = 1; column < 4; ++column)
                EXPECT_LT(label(column)->Left() + label(column)->Width(), label(column + 1)->Left())
                    << "the job list's row " << row << " shows \"" << label(column)->Caption().toStdString()
                    << "\" over the next column";
            EXPECT_LE(label(4)->Left() + label(4)->Width(), w.JobHidePanels[row]->Left())
                << "the job list's row " << row << " runs its version under the row's button";
        }
    }

    // No word of the last print lies on another, leaves its page or lies under a rule. Each fault
    // names the document and its page, the word and the typed field it belongs to.
    void ExpectCleanRun() {
        std::vector<std::string> files;
        for (const QString &file : {PdfName(printRun), PortraitName(printRun)})
            if (QFile::exists(file)) {
                paperChecked << file;
                files.push_back(file.toStdString());
            }
        const std::vector<std::vector<printtest::PageBoxes>> wordBoxes = printtest::PdfWordBoxes(files);
        const std::vector<std::string> texts = Printed(printRun);
        const std::vector<std::vector<std::string>> crossed = printtest::RulesAcrossWords(files, wordBoxes);
        std::string faults;
        size_t firstPage = 0;  // the file's first page among the run's
        for (size_t f = 0; f < files.size(); ++f) {
            std::vector<std::string> found = printtest::Overprints(wordBoxes[f]);
            found.insert(found.end(), crossed[f].begin(), crossed[f].end());
            for (const std::string &fault : found) faults += Named(fault, wordBoxes[f], texts, firstPage) + "\n";
            firstPage += wordBoxes[f].size();
        }
        EXPECT_EQ(faults, "");
    }

    // A fault of the page check ("page 2: a rule runs through "gę"") with the document the page
    // belongs to and the field whose text holds the word.
    static std::string Named(const std::string &fault, const std::vector<printtest::PageBoxes> &pages,
                             const std::vector<std::string> &texts, size_t firstPage) {
        static const std::regex said(R"re(page ([0-9]+): .*?"(.*?)")re");
        std::smatch m;
        if (!std::regex_search(fault, m, said)) return fault;
        const size_t page = std::stoul(m[1]) - 1;
        const std::string document =
            firstPage + page < texts.size() ? printread::DocumentOf(texts[firstPage + page]) : std::string("a page");
        std::string field = "a printed label";
        if (page < pages.size()) field = FieldOf(pages[page].words, m[2]);
        return document + ", " + fault + " (" + field + ")";
    }


    // The field whose typed text holds `word`: the nearest lead ("Edit35/", "Memo5/2") on its line
    // at or before it, each typed text beginning with its control's name; the tyre size leads with
    // one of its own.
    static std::string FieldOf(const std::vector<printtest::WordBox> &words, const std::string &word) {
        static const std::regex lead(R"re(^(Edit[0-9]+|Memo[0-9]+)/)re");
        const auto at = std::find_if(words.begin(), words.end(),
                                     [&word](const printtest::WordBox &w) { return w.text == word; });
        if (at == words.end()) return "a printed label";
        const printtest::WordBox *nearest = nullptr;
        for (const printtest::WordBox &w : words) {
            const bool sameLine = std::abs(w.yMax - at->yMax) < 0.5 * (at->yMax - at->yMin);
            const bool leads = std::regex_search(w.text, lead) || w.text.rfind("205/55R16/", 0) == 0;
            if (sameLine && leads && w.xMin <= at->xMin && (nearest == nullptr || w.xMin > nearest->xMin))
                nearest = &w;
        }
        if (nearest == nullptr) return "a printed label or a line of a text begun above";
        std::smatch m;
        return std::regex_search(nearest->text, m, lead) ? "typed in " + m[1].str() : "typed in Edit486";
    }
};

// The seeds named by STATION_LENGTH_SEEDS ("first:count"); without it two drawn from the commit
// under test, of the kinds 3 and 0 (a NOVITIUS job in the other regime and an own-family MID job);
// STATION_LENGTH_SEEDS=N:1 replays the seed N printed.
std::vector<unsigned> LengthSeeds() {
    const char *named = std::getenv("STATION_LENGTH_SEEDS");
    unsigned first = 0, count = 0;
    if (named == nullptr || std::sscanf(named, "%u:%u", &first, &count) != 2) {
        const unsigned base = CommitSeed() - CommitSeed() % 5;
        return {base + 3, base + 5};
    }
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed < first + count; ++seed) seeds.push_back(seed);
    return seeds;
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
    for (const unsigned seed : LengthSeeds()) {
        const std::string faults = Faults(seed, 1);
        std::printf("seed %u: %s, %s\n", seed, KindOf(seed).c_str(), faults.empty() ? "clean" : "fails");
        std::fflush(stdout);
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
        ADD_FAILURE() << "seed " << seed << " (" << KindOf(seed) << "), lengths divided by " << shortest
                      << ":\n" << shortestFaults;
    }
}

// The legal texts taken in their editor at every line count from one to five: the protocol prints
// the scope's first four lines, the certificate every line of both texts; each keeps every line clear
// of the bands and rules around it and of every other text, a one-line scope above the band of the
// results among them.
class LegalTextLines : public StationDay {
protected:
    // The text of `lines` lines taken into the job from the editor opened by `editor`, and kept.
    void TakeLegalText(TButton *editor, int lines) {
        TForm1 &w = *form;
        QStringList text;
        for (int k = 1; k < lines; ++k)
            text << QString("Rozporządzenie nr %1 Ministra w sprawie wymagań, którym powinny odpowiadać taksometry "
                            "(Dz. U. z 2019 r. poz. 1173) §%1")
                        .arg(k);
        text << QString("Rozporządzenie STARE z 2007 r. §%1").arg(lines);
        Click(w.Panel161);  // Poz.
        Click(editor);
        Click(w.Memo23);
        Type(w.Memo23, text.join('\n'));
        Click(w.Panel436);  // POBIERZ
        ASSERT_TRUE(w.Panel413->Widget()->isVisible());
        Click(w.Panel414);  // TAK: the text stored in its slot
    }
};

TEST_F(LegalTextLines, EachLineCountOfEachLegalTextStaysClearOfBandsRulesAndTexts) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_pass.txt");
    for (int lines = 1; lines <= 5; ++lines) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        TakeLegalText(w.Button21, lines);  // ZAKRES SPRAWDZEŃ
        TakeLegalText(w.Button22, lines);  // WYMAGANIA
        ASSERT_EQ(w.Memo10->Lines().Count(), lines);
        ASSERT_EQ(w.Memo22->Lines().Count(), lines);
        Print({w.Panel247, w.Panel249});  // the protocol, the certificate
        std::vector<std::string> files;
        for (const QString &file : PrintedFiles())
            if (!paperChecked.contains(workDir.filePath(file))) {
                paperChecked << workDir.filePath(file);
                files.push_back(workDir.filePath(file).toStdString());
            }
        ASSERT_FALSE(files.empty());
        const std::vector<std::string> faults = printread::PaperFaults(files);
        for (size_t f = 0; f < files.size(); ++f) EXPECT_EQ(faults[f], "") << files[f];
    }
}

}  // namespace
