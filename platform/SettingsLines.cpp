// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SettingsLines.h"

#include "platform/ShownText.h"

// Splits a settings text into numbered key and value pairs, and helps callers judge and report the
// values. A line that can't be split goes to the problems and reading carries on, so one bad line
// doesn't cost the rest.
std::vector<SettingsLine> ReadSettingsLines(const std::string& text,
                                            std::vector<std::string>& problems) {
    std::vector<SettingsLine> lines;
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int number = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            problems.push_back("line " + std::to_string(number) + ": \"" + ShownText(line, 40) +
                               "\" is no setting (KEY=VALUE)");
            continue;
        }
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c". Spaces are kept on
        // both sides.
        lines.push_back({number, line.substr(0, eq), line.substr(eq + 1)});
    }
    return lines;
}

std::string SettingsLineProblem(const SettingsLine& line, const std::string& why) {
    return "line " + std::to_string(line.number) + ": " + ShownText(line.key, 24) + "=" +
           ShownText(line.value, 24) + ": " + why;
}

bool SettingsNumber(const std::string& value, int low, int high, int& number) {
    std::size_t i = value.size() > 0 && value[0] == '-' ? 1 : 0;
    // Refuses an empty value and a lone "-". Seven characters at most keep n within 9999999, so
    // the sum below can't overflow.
    if (i == value.size() || value.size() > 7) return false;
    long n = 0;
    for (; i < value.size(); ++i) {
        if (value[i] < '0' || value[i] > '9') return false;
        n = n * 10 + (value[i] - '0');
    }
    if (value[0] == '-') n = -n;
    if (n < low || n > high) return false;
    number = static_cast<int>(n);
    return true;
}
