/*
 * Draws the one-page certificate of reverification onto a canvas from a CertificateJob. The job
 * serves gathered texts and memos by control name, and a missing name throws instead of printing
 * blank. CertificatePage::Draw walks down the sheet with one cursor y_ in page units; each section
 * prints at it and advances it, and the annex section jumps to a fixed 27.0. Texts are fitted,
 * shrunk or cut before kRight. Centred and italic labels are placed from the screen label's
 * estimates, bounded by what the printer canvas itself measures. DateInWords and DeviceLines
 * format the validity date and the list of additional devices.
 */
#include "printing/certificate.h"

#include <algorithm>
#include <stdexcept>

#include "printing/check_protocol.h"
#include "printing/page_text.h"
#include "printing/page_units.h"

namespace printing {

namespace {

// A control the page reads but the window did not gather is a programming error, not a blank line.
template <class Value>
const Value &Gathered(const std::map<QString, Value> &gathered, const QString &name) {
    // Returns a reference into the job's map, so it stays valid as long as the job does.
    const auto it = gathered.find(name);
    if (it == gathered.end())
        throw std::logic_error("the certificate reads " + name.toStdString() + ", which is not gathered for it");
    return it->second;
}

}  // namespace

// Names of edit controls to gather into CertificateJob::texts before drawing; a read of a name
// missing from the map throws in Gathered.
QStringList CertificateEditNames() {
    return {"Edit7",  "Edit20",  "Edit21",  "Edit22",  "Edit23",  "Edit24",  "Edit35",  "Edit38",
            "Edit107", "Edit111", "Edit434", "Edit457", "Edit458", "Edit473", "Edit482", "Edit486"};
}

// Likewise the memos gathered into CertificateJob::memos.
QStringList CertificateMemoNames() {
    return {"Memo3", "Memo4", "Memo5", "Memo10", "Memo22"};
}

QString CertificateJob::Text(const QString &name) const {
    return Gathered(texts, name);
}

QStringList CertificateJob::Memo(const QString &memo) const {
    return Gathered(memos, memo);
}

QString CertificateJob::MemoLine(const QString &memo, int line) const {
    const QStringList lines = Memo(memo);
    // A line past the memo's end gives an empty text, so a short memo prints a blank line rather
    // than throwing.
    return line < lines.size() ? lines[line] : QString();
}

QString DateInWords(CalendarDate date) {
    static const std::array<const char *, 12> kMonths{"stycznia", "lutego",   "marca",    "kwietnia",
                                                      "maja",     "czerwca",  "lipca",    "sierpnia",
                                                      "września", "października", "listopada", "grudnia"};
    // A month outside 1 to 12 leaves the name empty, giving the day and the year with two blanks
    // between them.
    const QString month = date.month >= 1 && date.month <= 12 ? kMonths[date.month - 1] : "";
    return QString::number(date.day) + " " + month + " " + QString::number(date.year);
}

QStringList DeviceLines(const std::array<QString, 6> &devices) {
    QStringList filled;
    for (const QString &device : devices)
        if (!device.isEmpty() && device != "---") filled << device;
    if (filled.isEmpty()) return {};
    // The trailing blanks give the last window a blank at its end, so the rest of the text is
    // taken whole instead of having its last word split off.
    const QString joined = filled.join(", ") + "  ";
    QStringList lines;
    for (qsizetype start = 0; start < joined.size();) {
        const qsizetype window = std::min<qsizetype>(100, joined.size() - start);
        // Each line takes at most 100 characters and ends after the window's last blank; a window
        // with no blank is cut at 100. For 130 characters with the first window's last blank at
        // index 95, the first line has 96 characters and the next starts there.
        const qsizetype blank = joined.mid(start, window).lastIndexOf(' ');
        // length is never 0, so the loop always moves on.
        const qsizetype length = blank < 0 ? window : blank + 1;
        lines << joined.mid(start, length);
        start += length;
    }
    return lines;
}

namespace {

// The texts' left edge and, as far from the sheet's right edge, their right end; the second column.
constexpr double kLeft = 1.4, kRight = 19.6, kSecondColumn = 10.0;

// Draw runs the sections in the sheet's order from the cursor's start at 3.2. entrySize_ is the
// font size on entry, restored at the end.
class CertificatePage {
public:
    CertificatePage(TCanvas &canvas, int m, const CertificateJob &job, TLabel &templab, TPrinter *printer)
        : canvas_(canvas), m_(m), job_(job), templab_(templab), printer_(printer), entrySize_(canvas.Font().Size()) {}

    void Draw() {
        canvas_.Pen().SetColor(clBlack);
        canvas_.Pen().SetWidth(m_ / 50);
        // The page's size is a quarter larger than the entry size: 8 gives 10.
        pageSize_ = entrySize_ + entrySize_ / 4;
        canvas_.Font().SetSize(pageSize_);
        // The duplicate mark is drawn first, so the texts that follow paint over it.
        if (!job_.workingModeOn && job_.duplicate && job_.duplicateMark != nullptr)
            Picture(*job_.duplicateMark, 5.8, 12.2, 14.8, 22.2);
        canvas_.Font().SetName(kFace);
        if (job_.emblem != nullptr) Picture(*job_.emblem, 9.3, 1.2, 11.3, 3.1);

        Office();
        Instrument();
        Devices();
        Centred("Określony wyżej przyrząd pomiarowy spełnia wymagania określone", 0.3, true, 0.4);
        Centred("prawem i może być użytkowany zgodnie", 0.3, true, 0.4);
        Centred("z obowiązującym prawem w okresie ważności legalizacji.", 0.3, true, 0.6);
        Line("OKRES WAŻNOŚCI LEGALIZACJI", true, 0.4);
        const CalendarDate reference = CertificateReferenceDate(job_.recordSaveDate, job_.workingModeOn, job_.today);
        Line("Legalizacja jest ważna do dnia: " + DateInWords(CertificateValidityEnd(reference)), false, 0.6);
        Line("MIEJSCE UŻYTKOWANIA", true, 0.4);
        Line("Nazwa pojazdu: " + job_.Text("Edit38"), false, 0.4);
        Line("Numer identyfikacyjny  VIN: " + job_.Text("Edit7"), false, 0.4);
        TyreLine();
        Metrology();
        Applicant();
        Line("WYMAGANIA", true, 0);
        MemoLines("Memo22");
        y_ += 0.6;
        Line("ZAKRES SPRAWDZEŃ", true, 0);
        MemoLines("Memo10");
        y_ += 0.6;
        Seals();
        Line("LICZBA STRON ŚWIADECTWA", true, 0.4);
        Line("Świadectwo składa się z  1 strony.", false, 0.6);
        Line("ZNAK WNIOSKU", true, 0.4);
        Line(job_.Text("Edit35"), false, 0.4);
        Dates();
        // The annex section has a fixed place at 27.0, wherever the sections above ended.
        y_ = 27.0;
        Line("ZAŁĄCZNIK", true, 0.4);
        Line(job_.approvalRegime != 0
                 ? "Załącznik do świadectwa legalizacji ponownej taksometru."
                 : "Załącznik do świadectwa legalizacji ponownej taksometru elektronicznego.",
             false, 0.6);
        const QString footer = "Niniejsze świadectwo może być okazywane lub kopiowane tylko w całości";
        // The footer is centred by the screen label at size 8, shifted 0.3, and printed bold at
        // that size.
        Print(SetCenter(templab_, footer, 8) + 0.3, footer, true, 8);

        // Leaves the canvas in MS Sans Serif at the entry size.
        canvas_.Font().SetName("MS Sans Serif");
        canvas_.Font().SetSize(entrySize_);
    }

private:
    int Px(double units) const { return ToPixels(units, m_); }

    void Picture(const TGraphic &graphic, double x1, double y1, double x2, double y2) {
        canvas_.StretchDraw({Px(x1), Px(y1), Px(x2), Px(y2)}, graphic);
    }

    // A text placed with SetTextPrint at the cursor, in its place from x to a blank before `right`:
    // set smaller or cut where it is wider (FitText).
    void Print(double x, const QString &text, bool bold = false, int size = 10, double right = kRight) {
        // The width is the pixel span from x to right; Fit takes one blank off it.
        const FittedText fitted = Fit(text, bold, size, Px(right) - Px(x));
        SetTextPrint(canvas_, bold ? 1 : 0, x * m_, y_ * m_ + fitted.drop, fitted.size, clBlack, fitted.text,
                     kFace, m_);
    }
    FittedText Fit(const QString &text, bool bold, int size, int width) {
        TFont &font = canvas_.Font();
        const TFontStyles style = font.Style();
        // The text is measured in the style it will print in, and the previous style is put back
        // afterwards.
        font.SetStyle(bold ? TFontStyles(fsBold) : TFontStyles(0));
        const FittedText fitted = FitText(canvas_, text, size, width - canvas_.TextWidth(" "));
        font.SetStyle(style);
        return fitted;
    }
    void Line(const QString &text, bool bold, double advance) {
        Print(kLeft, text, bold);
        y_ += advance;
    }
    // Centred as the screen measures it, and kept between the texts' edges where that would leave them.
    void Centred(const QString &text, double offset, bool bold, double advance, int size = 10) {
        // Fitting to the span between kLeft and kRight, less a blank, keeps the width under kRight
        // - kLeft, so std::clamp gets a lower bound below its upper one.
        const FittedText fitted = Fit(text, bold, size, Px(kRight) - Px(kLeft));
        const int saved = canvas_.Font().Size();
        canvas_.Font().SetSize(fitted.size);
        canvas_.Font().SetStyle(bold ? TFontStyles(fsBold) : TFontStyles(0));
        const double width = static_cast<double>(canvas_.TextWidth(fitted.text)) / m_;
        canvas_.Font().SetStyle(0);
        canvas_.Font().SetSize(saved);
        // SetCenter gives the screen's centre; the clamp keeps the printed text from starting left
        // of kLeft or running past kRight.
        const double x =
            std::clamp(SetCenter(templab_, fitted.text, fitted.size) + offset, kLeft, kRight - width);
        SetTextPrint(canvas_, bold ? 1 : 0, x * m_, y_ * m_ + fitted.drop, fitted.size, clBlack, fitted.text,
                     kFace, m_);
        y_ += advance;
    }
    // A text in the page's own font, straight on the canvas, in its place up to kRight.
    void Direct(double x, double y, const QString &text) {
        // Uses the canvas's current font and size; FittedTextOut fits the text into the place up
        // to kRight.
        FittedTextOut(canvas_, Px(x), Px(y), Px(kRight), text);
    }
    void DirectAtPixel(double xPixels, double y, const QString &text) {
        canvas_.TextOut(TruncPixel(xPixels), Px(y), text);
    }

    void Office() {
        Centred("DYREKTOR", 0, true, 0.4);
        Centred("OKRĘGOWEGO URZĘDU MIAR " + job_.Text("Edit473"), 0, true, 0.4);
        Centred("Wydział Zamiejscowy " + job_.Text("Edit482"), 0, true, 0.4);
        Centred(job_.MemoLine("Memo4", 0), 0.3, false, 0.4);
        Centred(job_.MemoLine("Memo4", 1), 0.3, false, 0.6);
        Centred("ŚWIADECTWO LEGALIZACJI PONOWNEJ", 0.3, true, 0.9, 14);
    }

    void Instrument() {
        Line("PRZYRZĄD POMIAROWY", true, 0.6);
        Line("Taksometr", false, 0.4);
        if (job_.meterFamily == 0) {
            // The type name ends before the second column, where the manufacturer starts.
            Print(kLeft, "Oznaczenie typu: " + job_.Text("Edit20"), false, 10, kSecondColumn);
        } else {
            Print(kLeft, "Oznaczenie typu: TIVAR");
            // Families other than 0 print a fixed type name followed by a "2" at two thirds of the
            // page size: a page size of 15 gives 10.
            canvas_.Font().SetSize(pageSize_ - pageSize_ / 3);
            Direct(5.3, y_, "2");
            canvas_.Font().SetSize(pageSize_);
        }
        Print(kSecondColumn, "Producent: " + job_.MemoLine("Memo3", 0));
        y_ += 0.4;
        Print(kLeft, "Numer fabryczny: " + job_.Text("Edit21"), false, 10, kSecondColumn);
        // Only the first four characters of Edit22 are printed.
        Print(kSecondColumn, "Rok produkcji: " + job_.Text("Edit22").left(4));
        y_ += 0.4;
        Line("Nr certyfikatu badania typu: " + job_.Text("Edit23"), false, 0.4);
    }

    void Devices() {
        const QStringList lines = DeviceLines(job_.devices);
        // With no devices the line reads "---" and the cursor moves 0.6.
        if (lines.isEmpty()) {
            Direct(kLeft, y_ + 0.1, "Urządzenia dodatkowe: ---");
            y_ += 0.2 + 0.4;
            return;
        }
        Direct(kLeft, y_ + 0.1, "Urządzenia dodatkowe: ");
        y_ += 0.4;
        // The page has room for two lines of devices above its fixed end: the devices beyond the
        // first line share the second, set smaller and then cut with "…".
        const QStringList shown{lines.front(), QStringList(lines.begin() + 1, lines.end()).join("")};
        const qsizetype rows = lines.size() > 1 ? 2 : 1;
        for (qsizetype r = 0; r < rows; ++r) Direct(kLeft, y_ + 0.1 + 0.4 * r, shown[r]);
        // The cursor has moved 0.4 for the label; it now moves 0.2 more plus 0.4 per shown line.
        y_ += 0.2 + 0.4 * rows;
    }

    void TyreLine() {
        QString tyre = JobTyreSize(job_.meterFamily, [this](const QString &name) { return job_.Text(name); });
        QString label = "Rozmiar opon kół napędowych: ";
        double base = 7.0;
        if (!tyre.isEmpty()) {
            // The last character names the drive. P, T and O pick their label and estimate base
            // and are then removed; any other last character stays in the size, with base 7.0.
            const QChar drive = tyre.back();
            if (drive == 'P') label = "Rozmiar opon kół napędowych (napęd na przód): ", base = 9.6;
            if (drive == 'T') label = "Rozmiar opon kół napędowych (napęd na tył): ", base = 9.1;
            if (drive == 'O') label = "Rozmiar opon kół napędowych (napęd 4x4): ", base = 8.9;
            if (base != 7.0) tyre.chop(1);
        }
        const QString line = label + tyre + ",  wartość stałej";
        const QString value = job_.Text("Edit107") + "[imp/km]";
        // k and the constant keep their place at the right margin's end: the line before them is
        // set smaller or cut where a long tyre size would push them off the sheet.
        canvas_.Font().SetStyle(fsItalic);
        const int kWidth = canvas_.TextWidth("k: ");
        canvas_.Font().SetStyle(0);
        // lineRight leaves room for k and the constant before the right margin.
        const int lineRight = Px(kRight) - canvas_.TextWidth(value) - kWidth;
        const int size = canvas_.Font().Size();
        const FittedText fitted = FitText(canvas_, line, size, lineRight - Px(kLeft) - canvas_.TextWidth(" "));
        canvas_.Font().SetSize(fitted.size);
        canvas_.TextOut(Px(kLeft), Px(y_) + fitted.drop, fitted.text);
        const int lineEnd = Px(kLeft) + canvas_.TextWidth(fitted.text + ' ');
        canvas_.Font().SetSize(size);
        templab_.SetCaption(tyre);
        // The screen's estimate of the line's end places k; it never stands inside the line as the
        // printer's face draws it, nor the constant inside k, nor either past the right margin.
        const double x = (templab_.Width() * 0.029 + base) * job_.printScale;
        const int kAt = std::min(std::max(Px(x + 1.4), lineEnd), lineRight);
        canvas_.Font().SetStyle(fsItalic);
        canvas_.TextOut(kAt, Px(y_), "k:");
        // The constant follows k through AfterLabel, wanting x + 1.8, but never starts where it
        // would pass kRight.
        const int valueAt = std::min(AfterLabel(canvas_, kAt, "k:", Px(x + 1.8)), Px(kRight) - canvas_.TextWidth(value));
        canvas_.Font().SetStyle(0);
        canvas_.TextOut(valueAt, Px(y_), value);
        y_ += 0.6;
    }

    void Metrology() {
        Line("WŁAŚCIWOŚCI METROLOGICZNE", true, 0.4);
        Print(kLeft, "Liczba taryf: " + QString::number(job_.activeTariffs));
        // Regimes other than 0 add the program version and checksum on the same line.
        if (job_.approvalRegime != 0) {
            Print(4.9, "wersja programu: " + job_.Text("Edit24") + ",", false, 10, kSecondColumn);
            Print(kSecondColumn, "suma kontrolna: " + job_.Text("Edit434"));
        }
        y_ += 0.4;
        QString range = "(1000 - 16000)[imp/km]";
        // Regime 0 prints 1000 to 16000; otherwise meter family 0 prints 600 to 100000 and other
        // families 1000 to 64000.
        if (job_.approvalRegime != 0) range = job_.meterFamily == 0 ? "(600 - 100000)[imp/km]" : "(1000 - 64000)[imp/km]";
        // The italic k stands in the gap after the label, or one blank after its end where the gap
        // falls inside it as the printer's face draws it; the range keeps a blank after k.
        const QString label = "Zakres wartości stałej taksometru";
        Print(kLeft, label);
        canvas_.Font().SetSize(10);
        // Both places are measured at size 10, Print's default size, and then the size returns to
        // the page's.
        const int labelEnd = Px(1.4) + canvas_.TextWidth(label + ' ');
        const int rangeX = Px(1.4) + canvas_.TextWidth(label + "       ");
        canvas_.Font().SetSize(pageSize_);
        canvas_.Font().SetStyle(fsItalic);
        // k stands at 6.3 units scaled by printScale, or one blank after the label's end where the
        // label reaches that far.
        const int kAt = std::max(labelEnd, TruncPixel(6.3 * job_.printScale * m_));
        canvas_.TextOut(kAt, Px(y_), "k:");
        // AfterLabel places the range from k's position and rangeX, the label's end plus seven
        // blanks.
        const int rangeAt = AfterLabel(canvas_, kAt, "k:", rangeX);
        canvas_.Font().SetStyle(0);
        canvas_.Font().SetSize(10);
        canvas_.TextOut(rangeAt, Px(y_), range);
        canvas_.Font().SetSize(pageSize_);
        y_ += 0.6;
    }

    void Applicant() {
        static const std::array<const char *, 3> kRoles{"Wykonawca naprawy przyrządu pomiarowego",
                                                        "Instalator przyrządu pomiarowego",
                                                        "Użytkownik przyrządu pomiarowego"};
        QString role;
        // The first role that is set wins; with none set the line ends in " - " and an empty role.
        for (size_t i = 0; i < 3; ++i) {
            if (job_.roles[i]) {
                role = kRoles[i];
                break;
            }
        }
        Line("WNIOSKODAWCA", true, 0.4);
        Line(job_.MemoLine("Memo5", 0) + " - " + role, false, 0.4);
        Line(job_.MemoLine("Memo5", 1), false, 0.6);
    }

    // The memo's lines under a heading: empty lines skipped, the last left-aligned, the others
    // justified across the page.
    void MemoLines(const QString &memo) {
        const QStringList lines = job_.Memo(memo);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].isEmpty()) continue;
            // Each non-empty line first moves the cursor 0.4, so the first line stands 0.4 below
            // the heading.
            y_ += 0.4;
            canvas_.Font().SetSize(10);
            // Measured at size 10, the size Print uses.
            const bool wider = canvas_.TextWidth(lines[i]) > Px(kRight) - Px(kLeft);
            canvas_.Font().SetSize(pageSize_);
            // A line is justified only when it is not the memo's last, a printer is given and the
            // line fits the span; otherwise it is printed left-aligned and fitted.
            if (i == lines.size() - 1 || printer_ == nullptr || wider)
                Print(kLeft, lines[i]);
            else
                SetJustify(lines[i], 10, Px(1.4), Px(1.4), *printer_, y_ * m_);
        }
    }

    void Seals() {
        Line("MIEJSCA UMIESZCZENIA CECH", true, 0.4);
        int total = 0;
        for (const QString &count : job_.markCounts) {
            bool ok = false;
            // Counts are summed where they parse as integers after trimming; "---" and other text
            // add nothing.
            const int value = count.trimmed().toInt(&ok);
            if (ok) total += value;
        }
        Line(total != 0 ? "Cechy zabezpieczające w liczbie " + QString::number(total) + " umieszczono na:" : "BRAK",
             false, 0.4);
        const double top = y_;
        int r = 0;
        for (size_t i = 0; i < 6; ++i) {
            // Each kept item keeps its 1-based place number on its own line, so with the second
            // count "---" the list reads 1), 3) and on.
            if (job_.markCounts[i] == "---") continue;
            y_ = top + 0.4 * r;
            Print(1.9, QString::number(i + 1) + ")  " + job_.markNames[i] + ", szt. " + job_.markCounts[i]);
            ++r;
        }
        y_ = top;
        // The cursor ends 0.5 below the last item's line; with no items it stays under the count
        // line.
        if (r > 0) y_ += 0.4 * (r - 1) + 0.5;
    }

    void Dates() {
        // The saved record's date is used when its year is above 2000; otherwise today's date is
        // used.
        const CalendarDate issued = job_.recordSaveDate[0] > 2000 ? CalendarDate{job_.recordSaveDate[0],
                                                                                 job_.recordSaveDate[1],
                                                                                 job_.recordSaveDate[2]}
                                                                  : job_.today;
        Line("Data wystawienia: " + DateInWords(issued) + " r.", false, 0.4);
        // A duplicate adds its own issue date, today, on the next line.
        if (job_.duplicate) Print(kLeft, "Data wystawienia duplikatu: " + DateInWords(job_.today) + " r.");
        y_ += 0.4;
        canvas_.Font().SetStyle(fsItalic);
        // Scaled for a 600 dpi sheet; on a coarser printer it keeps to the right margin.
        DirectAtPixel(std::min<double>(13.3 * job_.printScale * m_, Px(kRight) - canvas_.TextWidth("z up.")), y_,
                      "z up.");
        canvas_.Font().SetStyle(0);
    }

    TCanvas &canvas_;
    int m_;
    const CertificateJob &job_;
    TLabel &templab_;
    TPrinter *printer_;
    int entrySize_;
    int pageSize_ = 0;
    // The cursor starts at 3.2, just under the emblem, which ends at 3.1.
    double y_ = 3.2;
};

}  // namespace

void DrawCertificate(TCanvas &canvas, int m, const CertificateJob &job, TLabel &templab, TPrinter *printer) {
    // A null printer only turns off justified memo lines.
    CertificatePage(canvas, m, job, templab, printer).Draw();
}

}  // namespace printing
