// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/ScoreInput.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string PlayedCallOfLine(const std::string& line) {
    size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string::npos) return {};
    size_t j = i;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
    // A number with the call after it is a log line; anything else a bare call.
    if (j > i && j < line.size() && (line[j] == ' ' || line[j] == '\t')) {
        const size_t call = line.find_first_not_of(" \t\r", j);
        // A log line of a file named ".wav" alone has no call after its number.
        if (call == std::string::npos)
            return line.compare(j, 2, "  ") == 0 ? std::string() : line.substr(i, j - i);
        i = call;
    }
    std::string out = line.substr(i);
    while (!out.empty() && (out.back() == '\r' || out.back() == ' ' || out.back() == '\t'))
        out.pop_back();
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool ReadTextFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}
