#pragma once
// The paper check of every printed page: reads each glyph of a PDF with ghostscript's text device
// and lists each pair of words whose boxes intersect (one printed over the other) and each word
// that leaves its page, wholly or in part; and
// renders it with ghostscript to find rules, bands and dotted lines drawn across a word's ink.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/gui/gui_test_support.h"

namespace printtest {

// A word as the reader boxes it, in points from the page's top left.
struct WordBox {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PageBoxes {
    double width = 0, height = 0;
    std::vector<WordBox> words;
};

// The size of each page of a PDF file in points, as poppler reports it.
inline std::vector<std::pair<double, double>> PdfPageSizes(const std::string &file) {
    const std::string info = RunCommand("pdfinfo -f 1 -l 100000 '" + file + "' 2>/dev/null");
    static const std::regex size(R"re(Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts)re");
    std::vector<std::pair<double, double>> sizes;
    for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it)
        sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return sizes;
}

// A character of the text device's XML: an entity ("&#x105;", "&amp;") or a plain character, in UTF-8.
inline std::string XmlCharacter(const std::string &c) {
    static const std::pair<const char *, const char *> named[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto &[entity, plain] : named)
        if (c == entity) return plain;
    if (c.size() < 4 || c.compare(0, 2, "&#") != 0 || c.back() != ';') return c;
    const bool hex = c[2] == 'x';
    const unsigned long code = std::stoul(c.substr(hex ? 3 : 2, c.size() - (hex ? 4 : 3)), nullptr, hex ? 16 : 10);
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

// The text device reports each glyph by its advance along the baseline; a word's box reaches from
// the baseline up and down by these parts of its size, as a face's ascent and descent do.
inline constexpr double kAscent = 0.89, kDescent = 0.22;
// The text device's resolution: its places are whole pixels, a tenth of a point at this one.
inline constexpr int kGlyphDpi = 720;

// The words of every page of each file read by one ghostscript run's text output `xml`, the pages
// in the order read, each with the size given in `sizes` for it.
inline std::vector<PageBoxes> WordBoxesOfText(const std::string &xml, const std::vector<std::pair<double, double>> &sizes) {
    static const std::regex item(
        R"re(<page>|<span bbox="[-0-9.]+ [-0-9.]+ [-0-9.]+ [-0-9.]+" font="[^"]*" size="([0-9.]+)">|<char bbox="([-0-9.]+) ([-0-9.]+) ([-0-9.]+) [-0-9.]+" c="([^"]*)"/>)re");
    constexpr double kPoint = 72.0 / kGlyphDpi;
    std::vector<PageBoxes> pages;
    double size = 0, baseline = 0;
    bool open = false;  // the last word may take the next glyph
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), item); it != std::sregex_iterator(); ++it) {
        const std::smatch &m = *it;
        if (!m[1].matched && !m[2].matched) {
            const size_t page = pages.size();
            pages.push_back({page < sizes.size() ? sizes[page].first : 0, page < sizes.size() ? sizes[page].second : 0, {}});
            open = false;
            continue;
        }
        if (pages.empty()) continue;
        if (m[1].matched) {
            size = std::stod(m[1]);
            continue;
        }
        const std::string c = XmlCharacter(m[5]);
        const double x0 = std::stod(m[2]) * kPoint, y = std::stod(m[3]) * kPoint, x1 = std::stod(m[4]) * kPoint;
        std::vector<WordBox> &words = pages.back().words;
        if (c == " " || c == "\t" || c == "\u00a0") {
            open = false;
            continue;
        }
        const bool joins = open && std::abs(y - baseline) < 0.1 * size &&
                           std::abs(x0 - words.back().xMax) < 0.15 * size;
        if (joins) {
            words.back().text += c;
            words.back().xMin = std::min(words.back().xMin, x0);
            words.back().xMax = std::max(words.back().xMax, x1);
            words.back().yMin = std::min(words.back().yMin, y - kAscent * size);
            words.back().yMax = std::max(words.back().yMax, y + kDescent * size);
        } else {
            words.push_back({c, std::min(x0, x1), y - kAscent * size, std::max(x0, x1), y + kDescent * size});
        }
        baseline = y;
        open = true;
    }
    return pages;
}

// The text output of one ghostscript run over the files.
inline std::string GlyphText(const std::vector<std::string> &files) {
    std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -dNEWPDF=false -sDEVICE=txtwrite -dTextFormat=0 -r" +
                          std::to_string(kGlyphDpi) + " -sOutputFile=-";
    for (const std::string &file : files) command += " '" + file + "'";
    return RunCommand(command + " 2>/dev/null");
}

// A digest of the file's bytes; empty for a file that cannot be read.
inline QByteArray FileDigest(const std::string &file) {
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

// Every page of each PDF file with its words; empty for a file that cannot be read. The glyphs are
// read by ghostscript's text device, which reports every glyph drawn, those beyond the sheet's edges
// too: a word running off the page is seen whole. Its older PDF reader maps the embedded faces'
// glyphs to every Polish letter; the newer one keeps only the low byte of a character code. A word ends at a blank and where the next glyph
// stands apart from it by more than half a blank or on another baseline. Starting ghostscript's PDF
// reader costs more than reading a page: a file's words are kept by its bytes, so a file checked
// for overprints and then for rules is read once, and the files not read before are read in one
// run; when that run does not give each file its pages, each of them is read alone.
inline std::vector<std::vector<PageBoxes>> PdfWordBoxes(const std::vector<std::string> &files) {
    static std::map<QByteArray, std::vector<PageBoxes>> read;
    std::vector<QByteArray> digests;
    std::vector<std::vector<std::pair<double, double>>> sizes(files.size());
    std::vector<size_t> unread;  // the files to read, by their place in `files`
    std::vector<std::pair<double, double>> unreadSizes;
    for (size_t f = 0; f < files.size(); ++f) {
        digests.push_back(FileDigest(files[f]));
        if (digests[f].isEmpty() || read.count(digests[f]) != 0) continue;
        sizes[f] = PdfPageSizes(files[f]);
        if (sizes[f].empty()) continue;
        unread.push_back(f);
        unreadSizes.insert(unreadSizes.end(), sizes[f].begin(), sizes[f].end());
    }
    if (!unread.empty()) {
        std::vector<std::string> names;
        for (size_t f : unread) names.push_back(files[f]);
        const std::vector<PageBoxes> pages = WordBoxesOfText(GlyphText(names), unreadSizes);
        const bool together = unread.size() == 1 || pages.size() == unreadSizes.size();
        size_t next = 0;
        for (size_t f : unread) {
            if (!together) {
                read[digests[f]] = WordBoxesOfText(GlyphText({files[f]}), sizes[f]);
                continue;
            }
            const size_t count = unread.size() == 1 ? pages.size() : sizes[f].size();
            read[digests[f]].assign(pages.begin() + static_cast<std::ptrdiff_t>(next),
                                    pages.begin() + static_cast<std::ptrdiff_t>(next + count));
            next += count;
        }
    }
    std::vector<std::vector<PageBoxes>> boxes(files.size());
    for (size_t f = 0; f < files.size(); ++f)
        if (const auto found = read.find(digests[f]); found != read.end()) boxes[f] = found->second;
    return boxes;
}

inline std::vector<PageBoxes> PdfWordBoxes(const std::string &file) {
    return PdfWordBoxes(std::vector<std::string>{file}).front();
}

// Boxes that share less than this many points across only touch: rounding puts neighbours a hair
// into each other.
inline constexpr double kTouch = 0.3;
// A word's box spans its face's whole ascent and descent, more than the pitch of closely set
// lines; the boxes of two such lines share a strip where only a descender could meet an accent.
// Words overprint when their boxes share more than this part of the lower box's height.
inline constexpr double kLineShare = 0.25;

inline bool Intersect(const WordBox &a, const WordBox &b) {
    const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    const double lower = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
    return across > kTouch && down > std::max(kTouch, kLineShare * lower);
}

inline bool LeavesPage(const WordBox &w, const PageBoxes &page) {
    return w.xMin < -kTouch || w.yMin < -kTouch || w.xMax > page.width + kTouch ||
           w.yMax > page.height + kTouch;
}

// One line per fault: "page 2: "UWAGI:" overprints "brak"", "page 1: "x" leaves the page";
// nothing for clean paper.
inline std::vector<std::string> Overprints(const std::vector<PageBoxes> &pages) {
    std::vector<std::string> faults;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<WordBox> &words = pages[p].words;
        const std::string where = "page " + std::to_string(p + 1) + ": \"";
        for (size_t i = 0; i < words.size(); ++i) {
            if (LeavesPage(words[i], pages[p]))
                faults.push_back(where + words[i].text + "\" leaves the page");
            for (size_t j = i + 1; j < words.size(); ++j)
                if (Intersect(words[i], words[j]))
                    faults.push_back(where + words[i].text + "\" overprints \"" + words[j].text + "\"");
        }
    }
    return faults;
}

inline std::vector<std::string> Overprints(const QString &pdf) {
    return Overprints(PdfWordBoxes(pdf.toStdString()));
}

// A page rendered in grey, one byte a pixel from the top left, row by row.
struct GreyPage {
    int width = 0, height = 0;
    std::string pixels;
    bool Dark(int x, int y) const { return static_cast<unsigned char>(pixels[size_t(y) * width + x]) < 128; }
};

// Every page of the files in order, rendered by ghostscript at `dpi` with the given filter options
// ("-dFILTERTEXT": everything but text; "-dFILTERVECTOR -dFILTERIMAGE": the text alone). One run
// for all the files: starting ghostscript costs more than rendering a page.
inline std::vector<GreyPage> RenderedPages(const std::vector<std::string> &files, const std::string &filter, int dpi) {
    std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sstdout=%stderr -sDEVICE=pgmraw -r" +
                          std::to_string(dpi) + " " + filter + " -sOutputFile=-";
    for (const std::string &file : files) command += " '" + file + "'";
    const std::string out = RunCommand(command + " 2>/dev/null");
    std::vector<GreyPage> pages;
    size_t at = 0;
    while (at < out.size()) {
        // "P5", width, height, maximum, each after white space and comment lines, then one white
        // space and the pixels.
        int fields[3] = {};
        if (out.compare(at, 2, "P5") != 0) break;
        at += 2;
        for (int &field : fields) {
            while (at < out.size() && (std::isspace(static_cast<unsigned char>(out[at])) || out[at] == '#'))
                at = out[at] == '#' ? out.find('\n', at) : at + 1;
            const size_t start = at;
            while (at < out.size() && std::isdigit(static_cast<unsigned char>(out[at]))) ++at;
            field = at > start ? std::stoi(out.substr(start, at - start)) : 0;
        }
        ++at;
        const size_t size = size_t(fields[0]) * fields[1];
        if (fields[2] != 255 || size == 0 || at + size > out.size()) break;
        pages.push_back({fields[0], fields[1], out.substr(at, size)});
        at += size;
    }
    return pages;
}

// The resolution of the ink check: a pixel is a quarter of a millimetre. A line that keeps that
// much clear of every letter is never reported; one closer may share a pixel with a letter, and one
// that touches a letter always does.
inline constexpr int kInkDpi = 100;
// Pixels of ink under a drawing that mark a word as crossed: one may be the rounding of a line
// that only touches a letter.
inline constexpr int kCrossingPixels = 2;

// The widest gap between the dots of a dotted line, in pixels: a stroke of a letter standing in a
// gap is crossed by the line all the same.
inline constexpr int kDotGap = 3;

// The page with the gaps of its dotted lines filled: along each row, a run of at most kDotGap light
// pixels between dark ones turns dark.
inline GreyPage JoinDots(GreyPage page) {
    for (int y = 0; y < page.height; ++y) {
        int lastDark = -1;
        for (int x = 0; x < page.width; ++x) {
            if (!page.Dark(x, y)) continue;
            if (lastDark >= 0 && x - lastDark - 1 <= kDotGap)
                for (int g = lastDark + 1; g < x; ++g) page.pixels[size_t(y) * page.width + g] = 0;
            lastDark = x;
        }
    }
    return page;
}

// Whether a drawn line through (x, y), running along its row from `from` to `to` (points), is the
// face's own strike-out of text set on that line: across the middle of the words' boxes, it starts
// where a word starts and ends at the end of a word of the line, touching no word after it. The
// face draws the line as long as the text's own measure, which may run a little past the last
// glyph (a tenth of the line at most).
inline bool StruckOut(const std::vector<WordBox> &words, double from, double to, double y, double tolerance) {
    const auto across = [y](const WordBox &w) {
        const double quarter = (w.yMax - w.yMin) / 4;
        return y > w.yMin + quarter && y < w.yMax - quarter;
    };
    const double slack = tolerance + (to - from) / 10;
    bool starts = false;
    double lastEnd = -1;  // the end of the last word the line reaches
    for (const WordBox &w : words) {
        if (!across(w)) continue;
        starts = starts || std::abs(w.xMin - from) <= tolerance;
        if (w.xMin < to - tolerance) lastEnd = std::max(lastEnd, w.xMax);
    }
    const bool ends = lastEnd >= to - slack && lastEnd <= to + tolerance;
    return starts && ends;
}

// Rules, bands, dotted lines and pictures drawn across the ink of a word, glyph outlines and italic
// overhang included: each page is rendered twice, its text alone and everything but its text, and
// a pixel dark in both is a drawing over a letter. Text set white on a black band leaves no ink in
// the first rendering, a grey band none in the second; a word struck out by its face is meant.
// Each such pixel belongs to the nearest word box. The faults of each file, one line each:
// "page 2: a rule runs through "MIAR"".
inline std::vector<std::vector<std::string>> RulesAcrossWords(const std::vector<std::string> &files,
                                                              const std::vector<std::vector<PageBoxes>> &boxes) {
    if (files.empty()) return {};
    const std::vector<GreyPage> text = RenderedPages(files, "-dFILTERVECTOR -dFILTERIMAGE", kInkDpi);
    const std::vector<GreyPage> drawing = RenderedPages(files, "-dFILTERTEXT", kInkDpi);
    std::vector<std::vector<std::string>> faults(files.size());
    size_t rendered = 0;
    constexpr double kPoints = 72.0 / kInkDpi;
    for (size_t f = 0; f < files.size(); ++f) {
        for (size_t p = 0; p < boxes[f].size(); ++p, ++rendered) {
            const std::string where = "page " + std::to_string(p + 1) + ": ";
            if (rendered >= text.size() || rendered >= drawing.size() ||
                text[rendered].width != drawing[rendered].width || text[rendered].height != drawing[rendered].height) {
                faults[f].push_back(where + "not rendered");
                continue;
            }
            const GreyPage &ink = text[rendered];
            const GreyPage lines = JoinDots(drawing[rendered]);
            const std::vector<WordBox> &words = boxes[f][p].words;
            std::vector<int> crossed(words.size());
            for (int y = 0; y < ink.height; ++y) {
                for (int x = 0; x < ink.width; ++x) {
                    if (!ink.Dark(x, y) || !lines.Dark(x, y)) continue;
                    int from = x, to = x;
                    while (from > 0 && lines.Dark(from - 1, y)) --from;
                    while (to + 1 < lines.width && lines.Dark(to + 1, y)) ++to;
                    if (StruckOut(words, from * kPoints, (to + 1) * kPoints, (y + 0.5) * kPoints, 2 * kPoints)) continue;
                    const double px = (x + 0.5) * kPoints, py = (y + 0.5) * kPoints;
                    size_t nearest = words.size();
                    double best = 0;
                    for (size_t i = 0; i < words.size(); ++i) {
                        const double dx = std::max({words[i].xMin - px, 0.0, px - words[i].xMax});
                        const double dy = std::max({words[i].yMin - py, 0.0, py - words[i].yMax});
                        if (nearest == words.size() || dx * dx + dy * dy < best) {
                            nearest = i;
                            best = dx * dx + dy * dy;
                        }
                    }
                    if (nearest < words.size()) ++crossed[nearest];
                }
            }
            for (size_t i = 0; i < words.size(); ++i)
                if (crossed[i] >= kCrossingPixels)
                    faults[f].push_back(where + "a rule runs through \"" + words[i].text + "\"");
        }
    }
    return faults;
}

inline std::vector<std::string> RulesAcrossWords(const QString &pdf) {
    const std::string file = pdf.toStdString();
    return RulesAcrossWords({file}, {PdfWordBoxes(file)}).front();
}

}  // namespace printtest
