// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/PhoneDictionary.h"

#include <algorithm>
#include <fstream>

namespace {

// Each wanted word's pronunciations, alternates after the first.
bool ReadEach(const std::string& path, const std::vector<std::string>& words,
              std::vector<std::vector<Pronunciation>>& found) {
    std::ifstream in(path);
    if (!in) return false;
    // One list per wanted word, at the same index as in words; a list still empty at the end means
    // the word was not found.
    found.assign(words.size(), {});
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string::npos || space == 0) continue;
        const std::string entry = line.substr(0, space);
        // The search stops at the first match, so a word given twice collects its entries under
        // its first place only.
        const auto it = std::find(words.begin(), words.end(), BaseWord(entry));
        if (it == words.end()) continue;
        std::size_t from = line.find_first_not_of(" \t", space);
        std::size_t to = line.find_last_not_of(" \t\r");
        // Skips entries without phones. In "zero \r" the first non-blank after the word is the
        // "\r", while the last character kept is the "o", so to is less than from.
        if (from == std::string::npos || to < from) continue;
        found[static_cast<std::size_t>(it - words.begin())].push_back(
            {entry, line.substr(from, to - from + 1)});
    }
    return true;
}

}  // namespace

std::string BaseWord(const std::string& entry) {
    const std::size_t open = entry.find('(');
    // Only a closing ")" at the end marks an alternate: "zero(2)" has its "(" at 4 and gives
    // "zero". An entry starting with "(" stays whole, so the result is not cut to nothing.
    if (open == std::string::npos || open == 0 || entry.back() != ')') return entry;
    return entry.substr(0, open);
}

bool FindPronunciations(const std::string& path, const std::vector<std::string>& words,
                        std::vector<Pronunciation>& out) {
    std::vector<std::vector<Pronunciation>> found;
    if (!ReadEach(path, words, found)) return false;
    // Cleared only after a successful read. The result is grouped by wanted word, in the order of
    // words, and follows the file only within a word.
    out.clear();
    for (std::vector<Pronunciation>& f : found)
        for (Pronunciation& p : f) out.push_back(std::move(p));
    return true;
}

int ReadPronunciations(const std::string& path, const std::vector<std::string>& words,
                       std::vector<Pronunciation>& out, std::string& error) {
    std::vector<std::vector<Pronunciation>> found;
    if (!ReadEach(path, words, found)) {
        error = "Cannot read the pronunciation dictionary " + path;
        return 0;
    }
    // Gathered apart from out, which therefore keeps its old contents when a word turns out to be
    // missing.
    std::vector<Pronunciation> all;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (found[i].empty()) {
            error = "The dictionary " + path + " has no word \"" + words[i] + "\"";
            return 0;
        }
        for (Pronunciation& p : found[i]) all.push_back(std::move(p));
    }
    out = std::move(all);
    return 1;
}
