// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CCallListParser.h"

#include <set>
#include <sstream>

#include "platform/UserFile.h"

// Turns text with one call a line into CCallSign values and collects the lines that are not calls.
// The BadCallLine overload of Parse does the work; this one runs it and flattens each problem to a
// line of text. The two ReadFile overloads are paired the same way and fetch the text from a file
// first. Results are appended, so calls already in the vector stay and count when duplicates are
// dropped.
void CCallListParser::Parse(const std::string& text, const std::string& source,
                            std::vector<CCallSign>& calls, std::vector<std::string>& badLines) {
    std::vector<BadCallLine> bad;
    Parse(text, source, calls, bad);
    for (const BadCallLine& b : bad) badLines.push_back(b.where + ": " + b.problem.Text());
}

void CCallListParser::Parse(const std::string& text, const std::string& source,
                            std::vector<CCallSign>& calls, std::vector<BadCallLine>& badLines) {
    std::set<std::string> stems;
    // Seeded from the caller's calls, so a second list does not repeat a file name of the first.
    for (const CCallSign& call : calls) stems.insert(call.FileStem());
    std::istringstream in(text);
    std::string line;
    int nLine = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so that the reported number matches the file.
        ++nLine;
        // With the byte order mark left on, the first call would be refused for its characters.
        if (nLine == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        CCallSign call;
        CallSignProblem problem;
        if (!CCallSign::Parse(line, call, problem)) {
            badLines.push_back({source + ":" + std::to_string(nLine), problem});
            continue;
        }
        if (stems.insert(call.FileStem()).second) calls.push_back(call);
    }
}

int CCallListParser::ReadFile(const std::string& path, std::vector<CCallSign>& calls,
                              std::vector<std::string>& badLines, std::string& error) {
    std::vector<BadCallLine> bad;
    if (!ReadFile(path, calls, bad, error)) return 0;
    for (const BadCallLine& b : bad) badLines.push_back(b.where + ": " + b.problem.Text());
    return 1;
}

int CCallListParser::ReadFile(const std::string& path, std::vector<CCallSign>& calls,
                              std::vector<BadCallLine>& badLines, std::string& error) {
    std::string text;
    if (ReadUserFile(path, UserFileKind::CallList, text, error) != UserFileStatus::Read) {
        // ReadUserFile has put its own reason into error; it is kept behind the prefix.
        error = "Cannot read the call list " + error;
        return 0;
    }
    Parse(text, path, calls, badLines);
    return 1;
}
