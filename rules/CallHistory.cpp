// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/CallHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>

#include "rules/FieldText.h"

namespace {

// Turns a comma-separated call history into rows keyed by call, and rows into contest exchanges.
// ReadCallHistory loads the file within a byte limit and hands its text to ParseCallHistory, which
// keeps the good lines and reports the damaged ones. HistoryExchange maps a row's columns onto
// exchange fields, keeping what the contest accepts, and HistoryValues applies it to every row to
// collect one field's values. Column names, calls and values are upper-cased while parsing, so
// later lookups can compare exactly.
constexpr std::size_t kMaxLine = 1024;
constexpr std::size_t kMaxColumns = 64;

struct ColumnField {
    const char* column;
    ExchangeField field;
};
// Column names loggers use for each field.
const ColumnField kColumns[] = {
    {"NAME", ExchangeField::kName},
    {"STATE", ExchangeField::kState},
    {"LOC1", ExchangeField::kState},
    {"SECT", ExchangeField::kSection},
    {"SECTION", ExchangeField::kSection},
    {"CK", ExchangeField::kCheck},
    {"CHECK", ExchangeField::kCheck},
    {"PREC", ExchangeField::kPrecedence},
    {"PRECEDENCE", ExchangeField::kPrecedence},
    {"CQZONE", ExchangeField::kCqZone},
    {"CQZ", ExchangeField::kCqZone},
    {"ITUZONE", ExchangeField::kItuZone},
    {"ITUZ", ExchangeField::kItuZone},
    {"POWER", ExchangeField::kPower},
    {"PWR", ExchangeField::kPower},
    {"DOK", ExchangeField::kDok},
    {"CLASS", ExchangeField::kClass},
    {"SOCIETY", ExchangeField::kSociety},
    {"HQ", ExchangeField::kSociety},
};

std::string Upper(std::string s) {
    // The cast matters: toupper is undefined for the negative values a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A carriage return is dropped at the end only, which lets files with CRLF line ends parse like
// the others.
std::string Trim(const std::string& s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// Empty values keep their place, so "K1ABC,,CT" gives three values and CT still lines up with the
// third column. The result has at least one element even for an empty line, which makes values[0]
// valid for the caller.
std::vector<std::string> SplitCommas(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        out.push_back(Trim(line.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Expects upper case. "DL1ABC/P" passes; "BOB" fails because a call needs a digit.
bool IsCall(const std::string& s) {
    if (s.size() < 3 || s.size() > 15) return false;
    bool digit = false;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (!std::isupper(static_cast<unsigned char>(c)) && c != '/')
            return false;
    }
    return digit;
}

// Bytes from 0x80 up pass, so accented names in UTF-8 are kept. The cast is needed for that, since
// a signed char would make them negative and thus below 0x20.
bool Printable(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    return true;
}

void Report(CallHistory& history, std::size_t lineNumber, const std::string& why) {
    // Once the list is full, one closing note is added. That takes the size past the limit, so
    // neither branch matches again and further reports are dropped.
    if (history.problems.size() < kCallHistoryMaxProblems)
        history.problems.push_back("line " + std::to_string(lineNumber) + ": " + why);
    else if (history.problems.size() == kCallHistoryMaxProblems)
        history.problems.push_back("further damaged lines not listed");
}

}  // namespace

// The pointer leads into the map, so it is good only while this history lives and the row is not
// removed.
const CallHistory::Row* CallHistory::Find(const std::string& call) const {
    auto it = rows.find(call);
    return it == rows.end() ? nullptr : &it->second;
}

CallHistory ParseCallHistory(const std::string& text, const std::vector<std::string>& given) {
    CallHistory history;
    std::vector<std::string> columns;
    for (const std::string& c : given) columns.push_back(Upper(c));
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that reported numbers match those
        // in a text editor.
        ++lineNumber;
        // A UTF-8 byte order mark would hide a leading "#" or "!!Order!!", so it goes before
        // either is looked for.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line.size() > kMaxLine) {
            Report(history, lineNumber, "longer than " + std::to_string(kMaxLine) + " characters");
            continue;
        }
        if (!Printable(line)) {
            Report(history, lineNumber, "holds control characters");
            continue;
        }
        std::vector<std::string> values = SplitCommas(line);
        // An order line may come anywhere and more than once; it names the columns for the lines
        // after it. A bad one is reported and leaves the previous columns in force.
        if (Upper(values[0]) == "!!ORDER!!") {
            values.erase(values.begin());
            while (!values.empty() && values.back().empty()) values.pop_back();
            // Call must come first because the data lines below take values[0] as the call and
            // never look up columns[0].
            if (values.empty() || Upper(values[0]) != "CALL" || values.size() > kMaxColumns) {
                Report(history, lineNumber, "an !!Order!! line must name Call first");
                continue;
            }
            columns.clear();
            for (const std::string& v : values) columns.push_back(Upper(v));
            continue;
        }
        while (values.size() > columns.size() && values.back().empty()) values.pop_back();
        // This also keeps columns[i] below in range. A line with fewer values than columns is
        // fine; the missing ones are simply absent from the row.
        if (values.size() > columns.size()) {
            Report(history, lineNumber,
                   std::to_string(values.size()) + " values for " + std::to_string(columns.size()) +
                       " columns");
            continue;
        }
        const std::string call = Upper(values[0]);
        if (!IsCall(call)) {
            Report(history, lineNumber, Quoted(values[0]) + " is not a call");
            continue;
        }
        CallHistory::Row row;
        for (std::size_t i = 1; i < values.size(); ++i)
            if (!values[i].empty()) row[columns[i]] = Upper(values[i]);
        // A later line for the same call replaces the whole earlier row; the two are not merged.
        history.rows[call] = std::move(row);
    }
    return history;
}

CallHistory ReadCallHistory(const std::string& path, const std::vector<std::string>& columns) {
    CallHistory history;
    // Non-blocking, so that a FIFO named here cannot hang the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        history.error = path + ": " + std::strerror(errno);
        return history;
    }
    struct stat st {};
    // Checking the open descriptor rather than the path means the file examined is the very one
    // that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        history.error = path + ": not a regular file";
        return history;
    }
    if (static_cast<std::size_t>(st.st_size) > kCallHistoryMaxBytes) {
        ::close(fd);
        history.error = path + ": larger than " + std::to_string(kCallHistoryMaxBytes >> 20) +
                        " MB, not a call history";
        return history;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before close, which may itself change errno.
            history.error = path + ": " + std::strerror(errno);
            ::close(fd);
            return history;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The size from fstat is only a first check: the file can grow during the read, so the
        // limit is applied again after each block.
        if (text.size() > kCallHistoryMaxBytes) {
            ::close(fd);
            history.error = path + ": grew past the size limit while read";
            return history;
        }
    }
    ::close(fd);
    return ParseCallHistory(text, columns);
}

Exchange HistoryExchange(const ContestDefinition& contest, const StationRecord& station,
                         const CallHistory::Row& row) {
    Exchange out;
    // The first valid value for a field wins. An invalid one does not claim the field, so a later
    // column can still fill it.
    auto take = [&](ExchangeField field, const std::string& value) {
        if (!out.Has(field) && ContestValueProblem(contest, field, value, station).empty())
            out.Set(field, value);
    };
    // Taken before the named columns, so a valid EXCH1 has priority over them.
    if (contest.historyExch1) {
        auto it = row.find("EXCH1");
        if (it != row.end()) take(*contest.historyExch1, it->second);
    }
    // The order of kColumns is a ranking: with both STATE and LOC1 valid in a row, STATE is used.
    for (const ColumnField& c : kColumns) {
        auto it = row.find(c.column);
        if (it != row.end()) take(c.field, it->second);
    }
    return out;
}

std::vector<std::string> HistoryValues(const ContestDefinition& contest, const CallHistory& history,
                                       ExchangeField field) {
    std::set<std::string> values;
    for (const auto& [call, row] : history.rows) {
        // Only the call is filled in, so a contest check that looks at the sender's other details
        // sees their defaults here.
        StationRecord station;
        station.call = call;
        const Exchange e = HistoryExchange(contest, station, row);
        if (e.Has(field)) values.insert(e.Get(field));
    }
    return {values.begin(), values.end()};
}

const char* DefaultDokFile() { return "/usr/share/hamradio-files/WAG_call_history.txt"; }
