#pragma once
// Every printed code read back and held against its page: each line of the code, deciphered where
// it is enciphered, must say what the page it stands on prints under the same label, or, for a value
// the page does not print, what the job's record keeps. A "---" where the page or the record holds a
// value, or a value where they hold none, is a fault like any other difference.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/cp1250.h"
#include "qrpayload/qr_text.h"
#include "storage/field_values.h"
#include "storage/job_layout.h"
#include "storage/job_save.h"

namespace codecheck {

struct CodeLine {
    std::string label;  // the caption; a tariff's line as its section's caption, "/" and "T<k>"
    std::string value;
};

// The data of a QR text as the scanner intake reads it: the plain body, or the enciphered body's
// blocks deciphered and the zero fill of the last one dropped; in UTF-8.
inline std::string CodeData(const std::string &text) {
    const size_t start = text.find("\nSTART:\n");
    const size_t end = text.rfind("END");
    if (start == std::string::npos || end == std::string::npos || end < start + 8) return {};
    const std::string body = text.substr(start + 8, end - start - 8);
    if (text.find("\nSZYFR:3DES\n") == std::string::npos) return Cp1250ToUtf8(body);
    qrpayload::QrPayloadState cipher;
    std::string data;
    for (size_t at = 0; at < body.size();) {
        const size_t next = body.find('\n', at);
        const std::string line = body.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (!line.empty()) data += cipher.ReadQR(line);
        at = next == std::string::npos ? body.size() : next + 1;
    }
    while (!data.empty() && data.back() == '\0') data.pop_back();
    return Cp1250ToUtf8(data);
}

// The labelled lines of a code's data. A line ending in ":" opens a section of "T<k>:" lines.
inline std::vector<CodeLine> CodeLines(const std::string &data) {
    std::vector<CodeLine> lines;
    std::string section;
    size_t at = 0;
    while (at <= data.size()) {
        size_t next = data.find('\n', at);
        if (next == std::string::npos) next = data.size();
        std::string line = data.substr(at, next - at);
        at = next + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string label = line.substr(0, colon), value = line.substr(colon + 1);
        if (value.empty() && colon + 1 == line.size() && label.rfind('T', 0) != 0) {
            section = label;
            continue;
        }
        const bool tariff = label.size() == 2 && label[0] == 'T' && label[1] >= '1' && label[1] <= '8';
        lines.push_back({tariff ? section + "/" + label : label, value});
    }
    return lines;
}

// The text that follows `label` on a line of a page laid out by pdftotext: after the blanks that
// follow the label, up to the next gap of two blanks or the line's end. None when the page does
// not print the label.
inline std::optional<std::string> PrintedAfter(const std::string &page, const std::string &label) {
    const size_t at = page.find(label);
    if (at == std::string::npos) return std::nullopt;
    size_t from = at + label.size();
    while (from < page.size() && page[from] == ' ') ++from;
    const size_t lineEnd = std::min(page.find('\n', from), page.size());
    const size_t gap = page.find("  ", from);
    return page.substr(from, std::min(gap, lineEnd) - from);
}

// The text a page prints for `label`: after it on its line, or, where the label ends its line's
// text or stands before a wide gap, on the next line from the label's column; both up to a gap of
// two blanks. None when the page does not print the label.
inline std::optional<std::string> PrintedAtOrBelow(const std::string &page, const std::string &label) {
    const QStringList lines = QString::fromStdString(page).split('\n');
    const QString caption = QString::fromStdString(label);
    const auto upToGap = [](const QString &text) { return text.left(text.indexOf("  ")).trimmed(); };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype at = lines[i].indexOf(caption);
        if (at < 0) continue;
        const QString after = lines[i].mid(at + caption.size());
        if (!after.startsWith("  ") && !after.trimmed().isEmpty()) return upToGap(after.trimmed()).toStdString();
        if (i + 1 == lines.size()) return std::string();
        const QString &next = lines[i + 1];
        qsizetype from = std::min(at, next.size());
        while (from > 0 && next[from - 1] != ' ') --from;  // a value that starts a little to the left
        return upToGap(next.mid(from).trimmed()).toStdString();
    }
    return std::nullopt;
}

// A value of the record: the field the save fills from control `name`, of table `table`.
inline std::optional<std::string> RecordControl(const storage::JobRecord &record, int table, std::string_view name) {
    for (const storage::FieldSpec &entry : storage::LayoutOf(table)) {
        if (entry.source != storage::Source::ControlText || entry.name != name) continue;
        const auto found = record[table].find(entry.field);
        if (found == record[table].end()) return std::string();
        if (const auto *text = std::get_if<std::string>(&found->second)) return *text;
    }
    return std::nullopt;
}

// A value of the record: the field of `source` at `row` and `slot`.
inline std::optional<std::string> RecordStore(const storage::JobRecord &record, int table, storage::Source source,
                                              int row, int slot) {
    for (const storage::FieldSpec &entry : storage::LayoutOf(table)) {
        if (entry.source != source || entry.row != row || entry.slot != slot) continue;
        const auto found = record[table].find(entry.field);
        if (found == record[table].end()) return std::string();
        if (const auto *text = std::get_if<std::string>(&found->second)) return *text;
    }
    return std::nullopt;
}

// "Nothing" as a page or a record shows it.
inline bool Blank(const std::string &value) {
    const QString trimmed = QString::fromStdString(value).trimmed();
    return trimmed.isEmpty() || trimmed == "---";
}

// The first match on a line of the page of one of the patterns, each with one group: the value.
inline std::optional<std::string> PrintedValue(const std::string &page, std::initializer_list<const char *> patterns) {
    for (const char *pattern : patterns) {
        const std::regex re(pattern);
        size_t at = 0;
        while (at < page.size()) {
            const size_t end = std::min(page.find('\n', at), page.size());
            const std::string line = page.substr(at, end - at);
            std::smatch match;
            if (std::regex_search(line, match, re)) return match[1].str();
            at = end + 1;
        }
    }
    return std::nullopt;
}

// A value as a page sets it: words with single blanks between them, up to a gap of two or more, or
// up to the "…" that cuts a value its place cannot hold.
#define CODECHECK_VALUE "((?:\\S+ )*?\\S*…|\\S+(?: \\S+)*)"

// A tariff slot's parameter as the record keeps it: in a field of its own, or as a line of the
// parameter row's list (the own family's initial fees).
inline std::optional<std::string> RecordParam(const storage::JobRecord &record, int row, int slot) {
    for (const int table : {storage::kGenData, storage::kGenData2}) {
        for (const storage::FieldSpec &entry : storage::LayoutOf(table)) {
            const auto found = record[table].find(entry.field);
            if (found == record[table].end() || entry.row != row) continue;
            const auto *text = std::get_if<std::string>(&found->second);
            if (entry.source == storage::Source::TariffParam && entry.slot == slot) return *text;
            if (entry.source == storage::Source::TariffParamList && entry.slot <= slot && slot < entry.slot + entry.column)
                return storage::LineOf(storage::SplitLines(*text), static_cast<size_t>(slot - entry.slot));
        }
    }
    return std::nullopt;
}

// An integer or flag field of the record; 0 when it is empty.
inline int RecordInteger(const storage::JobRecord &record, int table, int field) {
    const auto found = record[table].find(field);
    if (found == record[table].end()) return 0;
    if (const auto *flag = std::get_if<bool>(&found->second)) return *flag ? 1 : 0;
    const auto *value = std::get_if<int32_t>(&found->second);
    return value == nullptr ? 0 : *value;
}

// The job's tyre size as its record keeps it: the own family's one text, or NOVITIUS's plate of
// width (three places), profile (two) and rim (three) joined as width/profileRrim.
inline std::string RecordTyre(const storage::JobRecord &record) {
    if (RecordInteger(record, storage::kGenData, 44) != 0)
        return RecordControl(record, storage::kGenData2, "Edit486").value_or("");
    const auto found = record[storage::kGenData].find(16);
    const std::string plate =
        found == record[storage::kGenData].end() ? std::string(8, ' ') : std::get<std::string>(found->second);
    const auto part = [&plate](size_t at, size_t length) {
        return QString::fromStdString(plate.substr(std::min(at, plate.size()), length)).trimmed().toStdString();
    };
    return part(0, 3) + "/" + part(3, 2) + "R" + part(5, 3);
}

// The n-th (0-based) row of the tariff annex labelled `label` and its value in zł, in page order.
inline std::optional<std::string> AnnexRow(const std::string &page, const std::string &label, int n) {
    const std::regex re("(?:^|\\s)" + label + "\\s{2,}(\\S+) zł");
    int seen = 0;
    size_t at = 0;
    while (at < page.size()) {
        const size_t end = std::min(page.find('\n', at), page.size());
        const std::string line = page.substr(at, end - at);
        std::smatch match;
        if (std::regex_search(line, match, re) && seen++ == n) return match[1].str();
        at = end + 1;
    }
    return std::nullopt;
}

struct Expectation {
    std::string value;
    const char *from;  // "page" or "record"
};

// What the page prints for a code's label, or else what the record keeps; none for a label this
// check does not know.
inline std::optional<Expectation> Expected(const CodeLine &line, const std::string &page,
                                           const storage::JobRecord &record) {
    const std::string &label = line.label;
    const auto printed = [&](std::initializer_list<const char *> patterns,
                             const std::optional<std::string> &kept) -> std::optional<Expectation> {
        if (const auto value = PrintedValue(page, patterns)) return Expectation{*value, "page"};
        if (kept) return Expectation{*kept, "record"};
        return std::nullopt;
    };
    // A value the page may set below its caption.
    const auto printedAtOrBelow = [&](const char *caption, const std::optional<std::string> &kept)
        -> std::optional<Expectation> {
        if (const auto value = PrintedAtOrBelow(page, caption)) return Expectation{*value, "page"};
        if (kept) return Expectation{*kept, "record"};
        return std::nullopt;
    };
    const auto control = [&](const char *name) { return RecordControl(record, storage::kGenData, name); };
    // A serial set small to end a blank before the registration's label beside it.
    if (label == "Nr")
        return printed({"Nr\\.Taksometru:\\s+(.*?)\\s+Nr\\. Rejestracyjny:", "Nr\\.Taksometru:\\s+" CODECHECK_VALUE},
                       control("Edit21"));
    if (label == "Zlec.")
        return printed({"Zlecenie Nr: (.*?) z dnia", "o znaku wniosku " CODECHECK_VALUE}, control("Edit35"));
    if (label == "Data")
        return printed({"Zlecenie Nr: .* z dnia (\\S+)", "^\\s*z dnia (\\S+) , o znaku wniosku"}, control("Edit102"));
    if (label == "VIN") return printed({"VIN:\\s+(\\S+)", "o numerze VIN (\\S+) posiada"}, control("Edit7"));
    if (label == "Wyk.") return printed({}, control("Edit10"));
    if (label == "Nr USB") return printed({"Urządzenie USB:\\s+.*nr\\.(\\S+)"}, control("Edit15"));
    if (label == "Data prod.") return printed({"Data produkcji:\\s+(\\S+)"}, control("Edit22"));
    if (label == "Nr cert.")
        return printed({"Nr certyfikatu (?:badania|zatwierdzenia) typu:\\s+" CODECHECK_VALUE}, control("Edit23"));
    if (label == "Ozn. typu") return printed({"Oznaczenie typu:\\s+" CODECHECK_VALUE}, control("Edit20"));
    if (label == "Stała k") return printed({"Stała k \\[imp/km\\]:\\s+(\\S+)"}, control("Edit107"));
    if (label == "System obl.") {
        // The record keeps only whether the system is "S".
        const bool s = RecordInteger(record, storage::kGenData, 41) == 0;
        return printed({"Tryb obliczania opłaty\\s{2,}(\\S+)"},
                       s ? "S" : line.value != "S" && !Blank(line.value) ? line.value : "(not S)");
    }
    if (label == "Rozm. opon kół napędowych") return printed({"Rozmiar opon:\\s+(\\S+)"}, RecordTyre(record));
    if (label == "Marka poj.") return printedAtOrBelow("Marka poj.:", control("Edit38"));
    if (label == "Nr rej.") return printed({"Nr\\. Rejestracyjny:\\s+" CODECHECK_VALUE}, control("Edit110"));

    // The plain tariff code: the first layout's values as the annex lists them (group 0, its slots
    // and those of group 1), or the record's where the annex does not list them.
    const auto found = record[storage::kGenData].find(2);
    const std::string letters =
        found == record[storage::kGenData].end() ? std::string() : std::get<std::string>(found->second);
    const auto groupLabel = [&](int group) {
        return group < static_cast<int>(letters.size()) && letters[group] != '\0'
                   ? "Taryfa " + std::string(1, letters[group])
                   : std::string("\x01");  // no letter: the annex has no row of it
    };
    const auto row = [&](const std::optional<std::string> &listed, const std::optional<std::string> &kept) {
        if (listed) return std::optional<Expectation>(Expectation{*listed, "page"});
        return kept ? std::optional<Expectation>(Expectation{*kept, "record"}) : std::nullopt;
    };
    // During the layout change the tariff code speaks of the layout after the change, which the
    // record keeps in the change table: rows 0..4 of its parameters as lines of fields 7..11,
    // its tariff units in field 12, its surcharge units in field 14 and its enabled slots as the mask of integer field 25.
    const bool change = RecordInteger(record, storage::kGenData2, 44) != 0;
    const auto recordLine = [&](int table, int field, int index) {
        const auto kept = record[table].find(field);
        if (kept == record[table].end()) return std::string();
        return storage::LineOf(storage::SplitLines(std::get<std::string>(kept->second)), static_cast<size_t>(index));
    };
    const auto param = [&](int paramRow, int slot) {
        return change ? std::optional<std::string>(recordLine(storage::kLegZU, 7 + paramRow, slot))
                      : RecordParam(record, paramRow, slot);
    };
    if (label == "Oplata poczatkowa") return row(AnnexRow(page, groupLabel(0), 0), param(0, 0));
    if (label == "Wartosc jednostki taryfowej")
        return row(AnnexRow(page, groupLabel(0), 1),
                   change ? recordLine(storage::kLegZU, 12, 4)  // the units of the groups before, then after
                          : RecordStore(record, storage::kGenData, storage::Source::GroupUnit, 0, 0));
    if (label == "Wartosc jednostki doplaty") {
        // The surcharge units of the 16 slots.
        const std::string first = change ? recordLine(storage::kLegZU, 14, 0) : recordLine(storage::kGenData2, 13, 0);
        return row(AnnexRow(page, groupLabel(0), 2), first);
    }
    if (label == "Stala taryf C")
        return row(std::nullopt, RecordStore(record, storage::kGenData, storage::Source::GroupUnit, 1, 0));
    const struct {
        const char *section;
        int row;
        int annexRow;  // the occurrence of the slot's row on the annex; -1 when the annex has none
    } sections[] = {{"Oplata za 1 kilometr drogi", 1, 0},
                    {"Oplata za 1 godzine postoju", 2, 1},
                    {"Odcinek poczatkowy drogi", 3, -1},
                    {"Okres poczatkowy czasu", 4, -1}};
    for (const auto &section : sections) {
        const std::string prefix = std::string(section.section) + "/T";
        if (label.rfind(prefix, 0) != 0 || label.size() != prefix.size() + 1) continue;
        const int slot = label.back() - '1';
        const std::string slotLabel = groupLabel(slot / 4) + std::to_string(slot % 4 + 1);
        const bool enabled = change ? (RecordInteger(record, storage::kAddInt64, 25) >> slot & 1) != 0
                                    : RecordInteger(record, storage::kGenData, 50 + 9 * slot) != 0;
        const std::optional<std::string> kept = enabled ? param(section.row, slot) : "---";
        return row(section.annexRow < 0 ? std::nullopt : AnnexRow(page, slotLabel, section.annexRow), kept);
    }
    return std::nullopt;
}

// A page cuts a value too wide for its place with "…": the code, which keeps the whole value, then
// says the same when it begins with what the page shows before the mark.
inline bool SaysTheSame(const std::string &code, const std::string &expected) {
    if (Blank(code) && Blank(expected)) return true;
    static const std::string cut = "\u2026";
    if (expected.size() > cut.size() && expected.compare(expected.size() - cut.size(), cut.size(), cut) == 0)
        return code.rfind(expected.substr(0, expected.size() - cut.size()), 0) == 0;
    return code == expected;
}

// Each line of the code that does not say what its page or the record says, one line each.
inline std::string CodeFaults(const std::string &qrText, const std::string &page, const storage::JobRecord &record) {
    std::string faults;
    const std::vector<CodeLine> lines = CodeLines(CodeData(qrText));
    if (lines.empty()) return "a code without data lines: " + qrText + "\n";
    for (const CodeLine &line : lines) {
        const auto expected = Expected(line, page, record);
        if (!expected) {
            faults += "\"" + line.label + "\": a label the check does not know\n";
            continue;
        }
        if (!SaysTheSame(line.value, expected->value))
            faults += "\"" + line.label + "\": the code says \"" + line.value + "\", the " + expected->from +
                      " says \"" + expected->value + "\"\n";
    }
    return faults;
}

// A QR finder pattern seen on a page: its centre and the side of one module, in pixels.
struct FinderPattern {
    QPointF centre;
    double module = 0;
};

// Runs of five alternating widths from dark in the ratio 1:1:3:1:1, as a finder pattern crosses a
// line; the module they give, or 0.
inline double FinderModule(const int (&widths)[5]) {
    const double module = (widths[0] + widths[1] + widths[2] + widths[3] + widths[4]) / 7.0;
    if (module < 1.5) return 0;
    const double slack = module / 2 + 0.75;
    for (const int i : {0, 1, 3, 4})
        if (std::abs(widths[i] - module) > slack) return 0;
    return std::abs(widths[2] - 3 * module) <= 3 * slack ? module : 0;
}

// Every finder pattern of a QR code on a grey image, found without a reader's help: three of them
// stand at the corners of every code, read or not. A pattern is taken where the ratio holds across,
// down and diagonally through its centre with one module size, on rows over most of its core's
// height, and where its rings are squares; letters of bold type meet some of these, not all.
inline std::vector<FinderPattern> FinderPatterns(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const uchar *const bits = grey.constBits();
    const qsizetype stride = grey.bytesPerLine();
    const int width = grey.width(), height = grey.height();
    const auto dark = [=](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && bits[y * stride + x] < 128;
    };
    // The five runs along (dx, dy) through the dark point (x, y), the middle one through it; the
    // start of the middle run along the line, in steps from (x, y) (negative).
    const auto runs = [&](int x, int y, int dx, int dy, int (&widths)[5], int &middleStart) {
        int back = 0, ahead = 0;
        while (dark(x - (back + 1) * dx, y - (back + 1) * dy)) ++back;
        while (dark(x + (ahead + 1) * dx, y + (ahead + 1) * dy)) ++ahead;
        widths[2] = back + ahead + 1;
        middleStart = -back;
        for (const int side : {-1, 1}) {
            int at = side < 0 ? -back : ahead;
            for (int k = 1; k <= 2; ++k) {
                const bool wantDark = k == 2;
                int length = 0;
                while (length <= widths[2] && grey.valid(x + (at + side) * dx, y + (at + side) * dy) &&
                       dark(x + (at + side) * dx, y + (at + side) * dy) == wantDark)
                    at += side, ++length;
                if (length == 0) return 0.0;
                widths[side < 0 ? 2 - k : 2 + k] = length;
            }
        }
        return FinderModule(widths);
    };
    const auto alike = [](double a, double b) { return std::abs(a - b) <= 0.25 * std::max(a, b); };
    // The square of side 2r around (cx, cy) all but a tenth dark or light: a pattern's rings are
    // squares, which no letter draws.
    const auto square = [&](double cx, double cy, double r, bool wantDark) {
        int matching = 0, total = 0;
        for (double t = -r; t <= r; t += 1) {
            for (const auto &[x, y] : {std::pair{cx + t, cy - r}, {cx + t, cy + r}, {cx - r, cy + t}, {cx + r, cy + t}}) {
                ++total;
                matching += dark(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))) == wantDark;
            }
        }
        return matching >= 0.9 * total;
    };
    struct Candidate {
        FinderPattern pattern;
        int rows = 0;
    };
    std::vector<Candidate> found;
    std::vector<int> starts;
    for (int y = 0; y < grey.height(); ++y) {
        starts.clear();
        const uchar *const line = bits + y * stride;
        for (int x = 0; x < width; ++x)
            if (x == 0 || (line[x] < 128) != (line[x - 1] < 128)) starts.push_back(x);
        starts.push_back(grey.width());
        for (size_t k = dark(0, y) ? 0 : 1; k + 5 < starts.size(); k += 2) {
            int across[5], column[5], row[5], diagonal[5], start = 0;
            for (int i = 0; i < 5; ++i) across[i] = starts[k + i + 1] - starts[k + i];
            const double module = FinderModule(across);
            if (module == 0) continue;
            const int x = starts[k + 2] + across[2] / 2;
            const double downModule = runs(x, y, 0, 1, column, start);
            if (downModule == 0 || !alike(module, downModule)) continue;
            const int cy = y + start + column[2] / 2;
            const double rowModule = runs(x, cy, 1, 0, row, start);
            if (rowModule == 0 || !alike(module, rowModule)) continue;
            const int cx = x + start + row[2] / 2;
            const double diagonalModule = runs(cx, cy, 1, 1, diagonal, start);
            if (diagonalModule == 0 || !alike(module, diagonalModule)) continue;
            if (!square(cx, cy, module, true) || !square(cx, cy, 2 * module, false) || !square(cx, cy, 3 * module, true))
                continue;
            const QPointF centre(cx, cy);
            const auto near = std::find_if(found.begin(), found.end(), [&](const Candidate &c) {
                return std::abs(c.pattern.centre.x() - cx) < 2 * module && std::abs(c.pattern.centre.y() - cy) < 2 * module;
            });
            if (near == found.end()) found.push_back({{centre, module}, 1});
            else ++near->rows;
        }
    }
    std::vector<FinderPattern> patterns;
    for (const Candidate &c : found)
        if (c.rows >= 1.5 * c.pattern.module) patterns.push_back(c.pattern);
    return patterns;
}

// The finder patterns that belong to no code a reader read (`read`: the boxes of the codes' ink):
// each marks a code on the page that cannot be read.
inline std::vector<FinderPattern> UnreadFinders(const std::vector<FinderPattern> &finders, const std::vector<QRect> &read) {
    std::vector<FinderPattern> unread;
    for (const FinderPattern &finder : finders) {
        const bool inRead = std::any_of(read.begin(), read.end(), [&](const QRect &box) {
            const int margin = static_cast<int>(std::ceil(2 * finder.module));
            return box.adjusted(-margin, -margin, margin, margin).contains(finder.centre.toPoint());
        });
        if (!inRead) unread.push_back(finder);
    }
    return unread;
}

}  // namespace codecheck
