#pragma once
// Pages of the main window printed straight to a PDF through the framework's printer, checked for
// overprinted words, and read back: words with their places (pdftotext -bbox) and regions rendered
// as pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window_fixture.h"
#include "platform/gui/gui_test_support.h"
#include "platform/gui/print_dialog.h"
#include "printing/print_job.h"
#include "tests/printing/overprint_check.h"
#include "tests/printing/pdf_printer.h"

class PrintedPageTest : public MainWindowTest {
protected:
    void SetUp() override {
        window = &Create();
        // STATION_KEEP_PAGES=1 keeps the printed files to look at.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("STATION_KEEP_PAGES"));
    }

    // Prints one job of the given pages; returns the file.
    QString PrintPages(TPrinterOrientation orientation, const std::vector<std::function<void(TCanvas &, int)>> &pages,
                       const QString &name = "page.pdf") {
        const QString pdf = dir.filePath(name);
        TPrinter &printer = PdfPrinter(pdf, orientation);
        window->PrintDevice = &printer;
        window->PrintPageWidth = printer.PageWidth();
        baseUnit = printer.PageWidth() / (orientation == poPortrait ? 21 : 30);
        printing::PrintJobScope job(printer);
        TCanvas &canvas = *printer.Canvas();
        canvas.Font().SetName("Times New Roman");
        canvas.Font().SetSize(9);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) printer.NewPage();
            pages[i](canvas, baseUnit);
        }
        job.End();
        if (checkPaper) {
            EXPECT_THAT(printtest::Overprints(pdf), ::testing::IsEmpty()) << name.toStdString();
        }
        return pdf;
    }

    // Every run of words reading `text` on a page, by where its first word starts (pdftotext puts
    // a word's box at its glyphs, so a little right of and below the point the text was drawn at).
    struct Found {
        double x = 0, y = 0;
    };
    static std::vector<Found> FindText(const std::vector<PdfWord> &words, const std::string &text) {
        std::vector<Found> found;
        for (size_t i = 0; i < words.size(); ++i) {
            std::string joined;
            for (size_t j = i; j < words.size() && joined.size() < text.size(); ++j) {
                joined += (j > i ? " " : "") + words[j].text;
                if (joined == text) found.push_back({words[i].xMin, words[i].yMin});
            }
        }
        return found;
    }
    // `text` stands at (x, y) in base units: within 0.15 unit across and 0.25 unit down.
    void ExpectAt(const std::vector<PdfWord> &words, const std::string &text, double x, double y) const {
        const std::vector<Found> found = FindText(words, text);
        ASSERT_FALSE(found.empty()) << "missing: " << text;
        const double px = Points(x * baseUnit), py = Points(y * baseUnit);
        const auto distance = [&](const Found &f) { return std::abs(f.x - px) + std::abs(f.y - py); };
        const Found best = *std::min_element(found.begin(), found.end(),
                                             [&](const Found &a, const Found &b) { return distance(a) < distance(b); });
        EXPECT_NEAR(best.x, px, Points(0.15 * baseUnit)) << text;
        EXPECT_NEAR(best.y, py, Points(0.25 * baseUnit)) << text;
        EXPECT_GE(best.y, py - 0.5) << text;
    }
    // A text and where it stands, in base units.
    struct Place {
        const char *text;
        double x, y;
    };
    // Every text at its place; the places multiplied by `scale` for a page laid out in another unit.
    void ExpectPlaces(const std::vector<PdfWord> &words, std::initializer_list<Place> places,
                      double scale = 1) const {
        for (const Place &p : places) ExpectAt(words, p.text, p.x * scale, p.y * scale);
    }
    void ExpectPresent(const std::vector<PdfWord> &words, const std::string &text) const {
        EXPECT_FALSE(FindText(words, text).empty()) << "missing: " << text;
    }
    void ExpectAbsent(const std::vector<PdfWord> &words, const std::string &text) const {
        EXPECT_TRUE(FindText(words, text).empty()) << "present: " << text;
    }
    // The job's texts typed into their edits.
    static void SetTexts(std::initializer_list<std::pair<TEdit *, const char *>> texts) {
        for (const auto &[edit, text] : texts) edit->SetText(QString::fromUtf8(text));
    }
    static void SetLines(TMemo *memo, std::initializer_list<const char *> lines) {
        memo->Lines().Clear();
        for (const char *line : lines) memo->Lines().Add(QString::fromUtf8(line));
    }
    // Long texts as a station meets them, in every free text a page prints: a maker, an applicant
    // and an office named in full over several lines, with Polish letters, and a word without blanks.
    static constexpr const char *kLongWord =
        "Zażółćgęśląjaźń-ŻAŻÓŁĆGĘŚLĄJAŹŃ-Zażółćgęśląjaźń-ŻAŻÓŁĆGĘŚLĄJAŹŃ";
    void FillLongTexts() {
        TForm1 &w = *window;
        SetLines(w.Memo3, {"Zakłady Urządzeń Pomiarowych i Elektronicznych „Taksometria” S.A.",
                           "ul. Bardzo Długa 123/45, 02-495 Warszawa-Śródmieście, Mazowieckie"});
        SetLines(w.Memo5, {"Przedsiębiorstwo Usług Taksówkowych Grzegorz Brzęczyszczykiewicz i Wspólnicy, "
                           "Spółka Komandytowa, Oddział w Nowym Dworze Mazowieckim",
                           "ul. Świętokrzyska 1234/567, 00-950 Warszawa, skrytka pocztowa 12, " "Zażółćgęśląjaźń-"
                           "ŻAŻÓŁĆGĘŚLĄJAŹŃ-Zażółćgęśląjaźń-ŻAŻÓŁĆGĘŚLĄJAŹŃ",
                           "00-950 Warszawa-Śródmieście, wejście od podwórza, Mazowieckie"});
        SetLines(w.Memo1, {"błąd pomiaru czasu, błąd pomiaru drogi, błąd liczników, błąd oględzin", kLongWord,
                           "uwaga trzecia o długiej treści, którą zgłaszający wpisał w całości"});
        SetLines(w.Memo4, {"ul. Elektoralna 2, 00-139 Warszawa, Laboratorium Taksometrów nr 2", kLongWord});
        SetTexts({{w.Edit473, "W WARSZAWIE Z SIEDZIBĄ PRZY ULICY ELEKTORALNEJ 2, WYDZIAŁ TAKSOMETRÓW"},
                  {w.Edit482, "w Nowym Dworze Mazowieckim, Punkt Legalizacyjny Taksometrów nr 12"},
                  {w.Edit437, kLongWord}});
        for (TEdit *edit : {w.Edit7, w.Edit9, w.Edit10, w.Edit14, w.Edit15, w.Edit20, w.Edit21, w.Edit22,
                            w.Edit23, w.Edit24, w.Edit25, w.Edit27, w.Edit28, w.Edit35, w.Edit38, w.Edit102,
                            w.Edit109, w.Edit110, w.Edit434})
            edit->SetText(edit->Name() + "-" + kLongWord);
        for (TEdit *edit : w.MarkNameEdits) edit->SetText(QString("Miejsce ") + kLongWord);
    }
    // Every word of every page stays left of x (in base units); the words found there.
    std::vector<std::string> WordsBeyond(const QString &pdf, double x) const {
        std::vector<std::string> beyond;
        for (const printtest::PageBoxes &page : printtest::PdfWordBoxes(pdf.toStdString()))
            for (const printtest::WordBox &word : page.words)
                if (word.xMax > Points(x * baseUnit) + printtest::kTouch) beyond.push_back(word.text);
        return beyond;
    }

    TForm1 *window = nullptr;
    QTemporaryDir dir;
    int baseUnit = 0;  // the page's base unit in pixels
    bool checkPaper = true;  // every printed page is checked for overprinted words
};
