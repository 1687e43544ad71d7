/*
 * Turns scenario text into timed steps, reading one line at a time and keeping a running clock in
 * milliseconds. A pause line only moves that clock on. A wait line becomes a step that carries a
 * prompt. Every other line has its "now" words replaced by clock bytes and is then parsed as a
 * one-line capture description. Each step takes one kScenarioStepMs slot, and the caller's vector
 * is replaced only when every line parses.
 */
#include "platform/d2xx/sim_scenario.h"

#include <time.h>

#include <charconv>
#include <cstdio>

#include "platform/d2xx/capture_description.h"

namespace d2xx {
namespace {

std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The local time at wallClockMs as the hexadecimal text of six BCD bytes: minute, hour, day, month,
// year of the century, century.
std::string NowBytes(std::int64_t wallClockMs) {
    // Integer division drops the milliseconds, so 1999 ms gives second 1.
    const time_t seconds = static_cast<time_t>(wallClockMs / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    // For the year 2024, the last two fields come out as "24" and "20".
    const int year = local.tm_year + 1900;
    char text[64];  // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "%02d %02d %02d %02d %02d %02d", local.tm_min, local.tm_hour, local.tm_mday,
                  local.tm_mon + 1, year % 100, year / 100 % 100);
    return text;
}

// The line with every word "now" outside quotes and comments turned into NowBytes.
std::string WithNow(std::string_view line, std::int64_t wallClockMs) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash inside quotes is copied here, and the character after it is copied
            // below, so an escaped quote does not end the quoted part.
            if (c == '\\' && i + 1 < line.size()) out += line[i++];
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '#') {
            // A comment is copied as it stands, so any "now" inside it is kept.
            out.append(line.substr(i));
            break;
        } else if (line.substr(i, 3) == "now" && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t') &&
                   (i + 3 == line.size() || line[i + 3] == ' ' || line[i + 3] == '\t' || line[i + 3] == '#')) {
            out += NowBytes(wallClockMs);
            // The loop's own increment skips the third letter, so all three letters are replaced.
            i += 2;
            continue;
        }
        out += line[i];
    }
    return out;
}

}  // namespace

bool ParseScenario(std::string_view text, std::int64_t wallClockMs, std::vector<ScenarioStep> &steps,
                   std::string &error) {
    std::vector<ScenarioStep> parsed;
    // The time of the next step; only steps and pauses move it forward.
    std::uint64_t at = 0;
    // Line numbers start at 1, so errors name the line the way an editor counts it.
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line with no newline uses up the rest of the text and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.rfind("pause", 0) == 0) {
            const std::string_view value = Trimmed(line.substr(5));
            std::uint32_t ms = 0;
            // from_chars rejects an empty value, a sign or trailing text, and anything too large
            // for 32 bits, all with the same message.
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
            if (ec != std::errc() || ptr != value.data() + value.size()) {
                error = "line " + std::to_string(number) + ": pause needs milliseconds";
                return false;
            }
            // For example, after two steps at 0 and 200 the clock is at 400, and "pause 500" makes
            // the next step come at 900.
            at += ms;
            continue;
        }
        if (line == "wait" || line.rfind("wait ", 0) == 0) {
            // A bare "wait" gives an empty prompt; the wait takes a time slot of its own, like any
            // other step.
            parsed.push_back({false, at, {}, true, std::string(Trimmed(line.substr(4)))});
            at += kScenarioStepMs;
            continue;
        }
        Bytes bytes;
        std::string lineError;
        if (!ParseCaptureDescription(WithNow(line, wallClockMs), bytes, lineError)) {
            // The description counts this one line as line 1.
            error = "line " + std::to_string(number) + lineError.substr(lineError.find(':'));
            return false;
        }
        // Blank lines and lines that hold only a comment make no step and take no time.
        if (bytes.empty() && (line.empty() || line[0] == '#')) continue;
        parsed.push_back({line.rfind("record", 0) == 0, at, std::move(bytes), false, {}});
        at += kScenarioStepMs;
    }
    // On an error, steps keeps whatever it held before.
    steps = std::move(parsed);
    return true;
}

}  // namespace d2xx
