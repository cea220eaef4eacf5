// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/MasterScp.h"

#include <unordered_set>

// Reads a list of calls line by line: ParseMasterScp trims a line, passes over blanks and
// comments, raises it to upper case, and keeps it if IsWorldCall accepts its shape and it is new.
bool IsWorldCall(std::string_view text) {
    if (text.empty() || text.size() > 20 || text.front() == '/' || text.back() == '/') return false;
    bool digit = false;
    char last = '\0';
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '/') {
            // Refuses "K1ABC//P"; slashes at the ends were refused above.
            if (last == '/') return false;
        } else if (c < 'A' || c > 'Z') {
            return false;
        }
        last = c;
    }
    return digit;
}

MasterScp ParseMasterScp(std::string_view text) {
    MasterScp scp;
    std::unordered_set<std::string> seen;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        // The last line may lack a newline.
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string call(line);
        for (char& c : call)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Must follow the change to upper case, since lower case letters are refused.
        if (!IsWorldCall(call)) {
            ++scp.skipped;
            continue;
        }
        // A repeated call is dropped without counting as skipped.
        if (seen.insert(call).second) scp.calls.push_back(std::move(call));
    }
    return scp;
}
