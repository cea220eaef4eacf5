// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/ScoreInput.h"

std::string PlayedCallOfLine(std::string_view line) {
    size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string_view::npos) return {};
    size_t j = i;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
    // A number with the call after it is a log line; anything else a bare call.
    if (j > i && j < line.size() && (line[j] == ' ' || line[j] == '\t')) {
        const size_t call = line.find_first_not_of(" \t\r", j);
        // A log line of a file named ".wav" alone has no call after its number.
        if (call == std::string_view::npos)
            return line.compare(j, 2, "  ") == 0 ? std::string() : std::string(line.substr(i, j - i));
        i = call;
    }
    std::string_view out = line.substr(i);
    while (!out.empty() && (out.back() == '\r' || out.back() == ' ' || out.back() == '\t'))
        out.remove_suffix(1);
    return std::string(out);
}

void ForEachLine(std::string_view text, const std::function<void(std::string_view, size_t)>& f) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t number = 0;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            f(text.substr(begin), ++number);
            break;
        }
        f(text.substr(begin, end - begin), ++number);
        begin = end + 1;
        if (text[end] == '\r' && begin < text.size() && text[begin] == '\n') ++begin;
    }
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line, size_t) { lines.emplace_back(line); });
    return lines;
}
