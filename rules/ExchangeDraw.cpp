// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/ExchangeDraw.h"

#include <algorithm>
#include <iterator>

#include "rules/Places.h"

namespace {

// Makes up the exchange a simulated station sends, the same one again for the same station, seed
// and other inputs. DrawExchange starts a Draw from the seed and a hash of the call, prefers
// values from the call history, and fills the rest from the station's record, weighted tables and
// lists. The random choices share that one Draw, so their order is part of the result: adding,
// removing or moving a draw changes the values drawn after it.
const char* const kNames[] = {
    "BOB",  "JIM",   "JOHN",  "MIKE",  "DAVE",  "TOM",   "BILL", "STEVE", "DAN",   "RICK",
    "JOE",  "PAUL",  "MARK",  "GARY",  "KEN",   "RON",   "DON",  "JACK",  "LARRY", "FRANK",
    "ED",   "AL",    "RAY",   "CHRIS", "JEFF",  "SCOTT", "TIM",  "PETE",  "ANDY",  "GEORGE",
    "MARY", "SUE",   "ANN",   "LINDA", "KAREN", "NANCY", "LISA", "BETH",  "JOAN",  "KATHY",
    "HANS", "PETER", "KLAUS", "YURI",  "IVAN",  "JOSE",  "LUIS", "TONY",  "MARCO", "JAN"};

// Weights are relative to their table's sum, which Pick works out itself. The tables here each add
// up to 100, so a weight also reads as a percentage.
struct Weighted {
    const char* value;
    int weight;
};
const Weighted kPrecedences[] = {{"A", 35}, {"B", 20}, {"U", 12}, {"M", 13}, {"Q", 10}, {"S", 10}};
const Weighted kPowers[] = {{"100", 40}, {"KW", 30}, {"500", 8}, {"400", 6},
                            {"50", 6},   {"5", 4},   {"1500", 6}};
const Weighted kClasses[] = {{"1A", 18}, {"2A", 14}, {"3A", 10}, {"1D", 20},
                             {"1E", 10}, {"1B", 6},  {"4A", 6},  {"1C", 4},
                             {"2F", 3},  {"5A", 4},  {"6A", 3},  {"10A", 2}};
// Societies whose headquarters station calls "...HQ" in the IARU contest.
struct Society {
    const char* dxccPrefix;
    const char* society;
};
const Society kSocieties[] = {{"DL", "DARC"}, {"K", "ARRL"}, {"G", "RSGB"},   {"F", "REF"},
                              {"I", "ARI"},   {"EA", "URE"}, {"OE", "OEVSV"}, {"HB", "USKA"},
                              {"OK", "CRC"},  {"SP", "PZK"}, {"YU", "SRS"},   {"S5", "ZRS"},
                              {"9A", "HRS"},  {"OM", "SZR"}, {"LZ", "BFRA"},  {"YO", "FRR"},
                              {"JA", "JARL"}, {"VE", "RAC"}, {"PY", "LABRE"}, {"VK", "WIA"}};

// splitmix64: a small generator whose sequence is the same everywhere.
class Draw {
public:
    explicit Draw(std::uint64_t state) : m_state(state) {}
    std::uint64_t Next() {
        // Unsigned arithmetic wraps by definition, and the sequence relies on it in the additions
        // and multiplications here.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) {
        // Gives 0 to n - 1. For n of 0 or less it returns 0 without calling Next, so the sequence
        // does not advance.
        return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
    }
    template <std::size_t N>
    const char* Pick(const Weighted (&table)[N]) {
        int total = 0;
        for (const Weighted& w : table) total += w.weight;
        // Walks the table, taking off each weight passed. In kPrecedences a draw of 40 is not
        // below 35, leaves 5, and 5 is below 20, so "B" is chosen; draws 35 to 54 all give it.
        int r = Below(total);
        for (const Weighted& w : table) {
            if (r < w.weight) return w.value;
            r -= w.weight;
        }
        return table[0].value;
    }

private:
    std::uint64_t m_state;
};

// Written out rather than left to std::hash, whose results may differ between libraries and would
// change the exchanges. The cast below likewise makes the result independent of whether char is
// signed.
std::uint64_t Fnv(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

const char* SocietyOf(const StationRecord& s) {
    const std::size_t n = s.call.size();
    // The length test comes first because n - 2 would wrap around for a shorter call.
    if (n < 3 || s.call.compare(n - 2, 2, "HQ") != 0) return nullptr;
    for (const Society& society : kSocieties)
        if (s.dxccPrefix == society.dxccPrefix) return society.society;
    return nullptr;
}

// Holds for 0 to 99 only: 7 gives "07".
std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

}  // namespace

Exchange DrawExchange(const ContestDefinition& contest, const StationRecord& stationIn,
                      std::uint64_t seed, int serial, const DrawSources& sources) {
    // A copy, because the society found below is stored in it for contest.sends to see, while the
    // caller's record stays as it was.
    StationRecord station = stationIn;
    // Mixing in the call gives stations different draws under one seed, and makes a station's
    // draws independent of who was drawn before it.
    Draw draw(seed ^ Fnv(station.call));
    Exchange known;
    if (sources.history) {
        if (const CallHistory::Row* row = sources.history->Find(station.call))
            known = HistoryExchange(contest, station, *row);
    }
    // Headquarters stations are known before their fields are (they decide them).
    if (!station.sends.Has(ExchangeField::kSociety)) {
        // A society already in the record stands; next comes the history's, and last the table's,
        // for calls ending in HQ.
        if (known.Has(ExchangeField::kSociety))
            station.sends.Set(ExchangeField::kSociety, known.Get(ExchangeField::kSociety));
        else if (const char* society = SocietyOf(station))
            station.sends.Set(ExchangeField::kSociety, society);
    }
    const std::vector<std::string> states = StatesOfCall(station.dxccPrefix, station.call);
    // Drawn once, ahead of the loop, so that a state and a section in the same exchange agree. It
    // uses up a draw whenever there are states to choose from, even if neither field is sent.
    const std::string state =
        states.empty()
            ? ""
            : states[static_cast<std::size_t>(draw.Below(static_cast<int>(states.size())))];
    Exchange out;
    for (ExchangeField field : contest.sends(station)) {
        // A known value skips its draw, so adding one to the history can also change the fields
        // drawn after it.
        if (known.Has(field)) {
            out.Set(field, known.Get(field));
            continue;
        }
        std::string value;
        switch (field) {
            case ExchangeField::kRst:
                value = "59";
                break;
            case ExchangeField::kSerial:
                // A positive serial is used as given; otherwise one from 1 to 400 is drawn.
                value = std::to_string(serial > 0 ? serial : 1 + draw.Below(400));
                break;
            case ExchangeField::kCqZone:
                value = std::to_string(station.cqZone);
                break;
            case ExchangeField::kItuZone:
                value = std::to_string(station.ituZone);
                break;
            case ExchangeField::kState:
                value = state.empty() ? station.dxccPrefix : state;
                break;
            case ExchangeField::kSection: {
                const std::vector<std::string> sections = SectionsOfState(state);
                // A station whose state yields no sections sends "DX".
                value = sections.empty() ? "DX"
                                         : sections[static_cast<std::size_t>(
                                               draw.Below(static_cast<int>(sections.size())))];
                break;
            }
            case ExchangeField::kPower:
                value = draw.Pick(kPowers);
                break;
            case ExchangeField::kName:
                value = kNames[draw.Below(static_cast<int>(std::size(kNames)))];
                break;
            case ExchangeField::kPrecedence:
                value = draw.Pick(kPrecedences);
                break;
            case ExchangeField::kCheck: {
                // Licensed between 1950 and 2024, more of them lately.
                const int year = 1950 + std::max(draw.Below(75), draw.Below(75));
                // Draws of 20 and 60 keep the 60, giving 2010 and the check "10". The two calls
                // may run in either order, but the larger value is the same both ways.
                value = TwoDigits(year % 100);
                break;
            }
            case ExchangeField::kClass:
                value = draw.Pick(kClasses);
                break;
            case ExchangeField::kDok:
                // Without a list, a DOK is made from a letter and a number from 01 to 60, such as
                // "B07".
                if (!sources.doks.empty())
                    value = sources.doks[static_cast<std::size_t>(
                        draw.Below(static_cast<int>(sources.doks.size())))];
                else
                    value =
                        std::string(1, char('A' + draw.Below(26))) + TwoDigits(1 + draw.Below(60));
                break;
            case ExchangeField::kSociety:
                value = station.sends.Get(ExchangeField::kSociety);
                break;
        }
        out.Set(field, value);
    }
    return out;
}
