// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/CountryFile.h"

#include <charconv>

namespace {

// Turns the text of a country file into three tables and places calls by them. Parse cuts the text
// at semicolons and ParseBlock adds each block's country, prefixes and exact calls. Lookup needs a
// parsed file: it tries the exact calls, then chooses the part of a slashed call that tells the
// place and gives it to LongestPrefix, and Place builds the record. Prefixes and exact calls refer
// to their country by its position in m_countries, so the tables must be filled and cleared
// together.
std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be a number: "14x" fails because reading stops before the end,
// though out may already hold 14 by then.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool IsContinent(std::string_view c) {
    return c == "EU" || c == "NA" || c == "SA" || c == "AS" || c == "AF" || c == "OC";
}

// Changes ASCII letters alone, whatever the locale. File entries and looked-up calls both go
// through it, so their keys match.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool HasDigit(std::string_view s) {
    for (char c : s)
        if (c >= '0' && c <= '9') return true;
    return false;
}

// A part after the home call that says how, not where: portable, mobile, QRP.
bool IsManner(std::string_view part) {
    return part == "P" || part == "M" || part == "QRP" || part == "A" || part == "B" ||
           part == "LH" || part == "J" || part == "R" || part == "T" || part == "X";
}

}  // namespace

bool CCountryFile::Parse(std::string_view text, std::string& error) {
    // Everything goes first, so a failed read leaves no countries from an earlier file.
    m_countries.clear();
    m_prefixes.clear();
    m_exact.clear();
    m_nLongestPrefix = 0;
    m_nSkipped = 0;
    // A block: a header line of eight fields ending in ':', then entries up
    // to ';'.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t semi = text.find(';', pos);
        if (semi == std::string_view::npos) {
            // Text after the last ';' is an unfinished block and counts as one skipped; trailing
            // blanks do not count.
            if (!Trim(text.substr(pos)).empty()) ++m_nSkipped;
            break;
        }
        const std::string_view block = Trim(text.substr(pos, semi - pos));
        pos = semi + 1;
        if (block.empty()) continue;
        // The header must fit on the block's first line. A block of one line has no entries and is
        // skipped.
        const std::size_t eol = block.find('\n');
        if (eol == std::string_view::npos ||
            !ParseBlock(block.substr(0, eol), block.substr(eol + 1)))
            ++m_nSkipped;
    }
    if (m_countries.empty()) {
        error = "no country could be read";
        return false;
    }
    return true;
}

// Takes a block whole or not at all: the tables are touched after the last check, so a false
// return leaves them as they were.
bool CCountryFile::ParseBlock(std::string_view header, std::string_view entries) {
    std::vector<std::string_view> f;
    std::size_t from = 0;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] != ':') continue;
        f.push_back(Trim(header.substr(from, i - from)));
        from = i + 1;
    }
    // Each field must be closed by its own ':', and nothing but blanks may follow the eighth.
    if (f.size() != 8 || !Trim(header.substr(from)).empty()) return false;
    CountryEntry c;
    c.name = std::string(f[0]);
    c.continent = std::string(f[3]);
    std::string_view prefix = f[7];
    // The star has to come off before the prefix is stored, and a star with nothing behind it
    // fails the empty check below.
    if (!prefix.empty() && prefix.front() == '*') {
        c.waeOnly = true;
        prefix.remove_prefix(1);
    }
    c.prefix = Upper(prefix);
    if (c.name.empty() || c.prefix.empty() || !IsContinent(c.continent) ||
        !ParseInt(f[1], c.cqZone) || !ParseInt(f[2], c.ituZone) || c.cqZone < 1 || c.cqZone > 40 ||
        c.ituZone < 1 || c.ituZone > 90)
        return false;

    // Every entry must be good before the country is taken.
    std::vector<std::pair<std::string, Placement>> prefixes, exact;
    // The position the country will get when it is pushed below; nothing else may be added to
    // m_countries in between.
    const std::size_t index = m_countries.size();
    from = 0;
    // Runs one step past the end so that the last entry, which has no comma after it, is read too.
    for (std::size_t i = 0; i <= entries.size(); ++i) {
        if (i < entries.size() && entries[i] != ',') continue;
        std::string_view e = Trim(entries.substr(from, i - from));
        from = i + 1;
        if (e.empty()) continue;
        // Starts from the country's own continent and zones; an override then replaces just the
        // value it names.
        Placement p{index, c.continent, c.cqZone, c.ituZone};
        const bool isExact = e.front() == '=';
        if (isExact) e.remove_prefix(1);
        // The overrides follow the text: (CQ) [ITU] <lat/lon> {continent} ~tz~.
        const std::size_t mark = e.find_first_of("([<{~");
        // For "KL7(1)[2]" the name is "KL7" and rest is "(1)[2]"; with no mark the whole entry is
        // the name.
        std::string_view rest = mark == std::string_view::npos ? "" : e.substr(mark);
        const std::string name = Upper(e.substr(0, std::min(mark, e.size())));
        if (name.empty()) return false;
        // Takes one override a pass. Position and time zone are stepped over unread, while any
        // other character between overrides, even a blank, fails the block.
        while (!rest.empty()) {
            const char open = rest.front();
            const char close = open == '('   ? ')'
                               : open == '[' ? ']'
                               : open == '<' ? '>'
                               : open == '{' ? '}'
                               : open == '~' ? '~'
                                             : '\0';
            if (close == '\0') return false;
            // The search starts after the opening mark because '~' closes itself and would
            // otherwise be found at once.
            const std::size_t end = rest.find(close, 1);
            if (end == std::string_view::npos) return false;
            const std::string_view inside = rest.substr(1, end - 1);
            if (open == '(' && !ParseInt(inside, p.cqZone)) return false;
            if (open == '[' && !ParseInt(inside, p.ituZone)) return false;
            if (open == '{') {
                if (!IsContinent(inside)) return false;
                p.continent = std::string(inside);
            }
            rest.remove_prefix(end + 1);
        }
        (isExact ? exact : prefixes).emplace_back(name, std::move(p));
    }
    if (prefixes.empty() && exact.empty()) return false;
    m_countries.push_back(std::move(c));
    // A prefix or call named twice keeps its first place.
    for (auto& [name, p] : prefixes) {
        // Kept so that LongestPrefix need not try keys longer than any stored prefix.
        if (name.size() > m_nLongestPrefix) m_nLongestPrefix = name.size();
        m_prefixes.emplace(name, std::move(p));
    }
    for (auto& [name, p] : exact) m_exact.emplace(name, std::move(p));
    return true;
}

// Cuts the text to the longest stored length and drops a character at a time until a key fits.
// With "K" and "KH6" stored, "KH6XX" finds "KH6" and "KA1XX" goes through "KA1" and "KA" to "K".
// The pointer is into m_prefixes, so it must not be kept across a Parse.
const CCountryFile::Placement* CCountryFile::LongestPrefix(std::string_view text) const {
    std::string key(text.substr(0, std::min(text.size(), m_nLongestPrefix)));
    while (!key.empty()) {
        const auto it = m_prefixes.find(key);
        if (it != m_prefixes.end()) return &it->second;
        key.pop_back();
    }
    return nullptr;
}

// Name and main prefix come from the country, but continent and zones from the placement, so that
// an entry's overrides win.
std::optional<StationRecord> CCountryFile::Place(const std::string& call,
                                                 const Placement& p) const {
    const CountryEntry& c = m_countries[p.country];
    StationRecord r;
    r.call = call;
    r.country = c.name;
    r.dxccPrefix = c.prefix;
    r.continent = p.continent;
    r.cqZone = p.cqZone;
    r.ituZone = p.ituZone;
    return r;
}

std::optional<StationRecord> CCountryFile::Lookup(std::string_view callText) const {
    const std::string call = Upper(Trim(callText));
    if (call.empty()) return std::nullopt;
    // The full call is tried before it is split, so an entry that itself contains a slash can
    // match.
    if (const auto it = m_exact.find(call); it != m_exact.end()) return Place(call, it->second);

    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= call.size(); ++i) {
        if (i < call.size() && call[i] != '/') continue;
        // The parts are views into call, which must stay unchanged while they are in use.
        parts.push_back(std::string_view(call).substr(from, i - from));
        from = i + 1;
    }
    for (std::string_view part : parts) {
        // A slash at either end or two in a row leaves an empty part, and the call is not placed.
        if (part.empty()) return std::nullopt;
        if (part == "MM" || part == "AM") return std::nullopt;
    }
    // The home call without what says how it is worked.
    while (parts.size() > 1 && IsManner(parts.back())) parts.pop_back();
    std::string where(parts.front());
    if (parts.size() >= 2) {
        // Of two parts, the one that is a place: a short one, or the one
        // without a call's shape; a lone digit moves the home call's area.
        const std::string_view a = parts[0], b = parts[1];
        if (b.size() == 1 && b[0] >= '0' && b[0] <= '9') {
            where = std::string(a);
            // "K1ABC/4" becomes "K4": the first digit is replaced and what follows it is dropped.
            const std::size_t digit = where.find_first_of("0123456789");
            if (digit != std::string::npos) {
                where[digit] = b[0];
                where.erase(digit + 1);
            }
        } else if (!HasDigit(a) || a.size() < b.size()) {
            where = std::string(a);
        } else {
            where = std::string(b);
        }
        // The chosen part may be listed as an exact call itself. The record still carries the full
        // call, slashes included.
        if (const auto it = m_exact.find(where); it != m_exact.end())
            return Place(call, it->second);
    }
    const Placement* p = LongestPrefix(where);
    if (!p) return std::nullopt;
    return Place(call, *p);
}
