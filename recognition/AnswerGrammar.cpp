// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/AnswerGrammar.h"

#include <algorithm>
#include <cstdio>

#include "recognition/PhoneticWords.h"

namespace {

// One substitution, insertion or deletion apart.
bool OneOff(const std::string& a, const std::string& b) {
    // Equal strings are no symbol apart; from here on a difference exists, so i below stops inside
    // the longer string.
    if (a == b) return false;
    const std::string& s = a.size() <= b.size() ? a : b;
    const std::string& l = a.size() <= b.size() ? b : a;
    if (l.size() - s.size() > 1) return false;
    std::size_t i = 0;
    while (i < s.size() && s[i] == l[i]) ++i;
    // Same length: skip the differing symbol in both and compare the tails. K1ABC and K1ADC differ
    // at i = 3, and the tails from 4 are both C.
    if (s.size() == l.size()) return s.compare(i + 1, std::string::npos, l, i + 1) == 0;
    // One symbol more in l: skip it there only. K1AB against K1ABC stops at i = 4, and what is
    // left of both is empty.
    return s.compare(i, std::string::npos, l, i + 1) == 0;
}

// Drops empty and repeated calls, keeping the order of the first ones. The constructor divides a
// share by the number of callers, so a repeat would count twice and an empty call would take a
// share that no arc carries.
void Unique(std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (std::string& c : calls)
        if (!c.empty() && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(std::move(c));
    calls = std::move(out);
}

}  // namespace

const std::vector<SpokenField>& ReportAndSerialWords() {
    static const std::vector<SpokenField> fields = {
        {ExchangeField::kRst, {{{"five", "nine"}, "59", 1.0}}}, {ExchangeField::kSerial, {}}};
    return fields;
}

std::vector<std::string> NearCalls(const std::vector<std::string>& callers,
                                   const std::vector<std::string>& known, std::size_t max) {
    std::vector<std::string> near;
    for (const std::string& k : known) {
        if (near.size() >= max) break;
        if (std::find(callers.begin(), callers.end(), k) != callers.end()) continue;
        if (std::find(near.begin(), near.end(), k) != near.end()) continue;
        for (const std::string& c : callers) {
            if (OneOff(c, k)) {
                near.push_back(k);
                break;
            }
        }
    }
    return near;
}

AnswerGrammar::AnswerGrammar(const AnswerContext& context, const AnswerWeights& w) {
    m_callers = context.callers;
    Unique(m_callers);
    const std::vector<std::string>& callers = m_callers;
    // The :: picks the free function; inside the class the plain name is the member that returns
    // m_near.
    m_near = ::NearCalls(callers, context.knownCalls, w.maxNear);
    const std::vector<std::string> mine = CallWords(context.myCall);

    const int callIn = NewState();
    const int callOut = NewState();
    // Shares of a part left empty go to the others.
    double listed = callers.empty() ? 0 : w.listed;
    double nearCall = m_near.empty() ? 0 : w.nearCall;
    const double anyCall = w.anyCall;
    // Dividing by this sum makes the parts add up to 1. With the default weights and no near call
    // it is 0.80 + 0.20 = 1.00, so two callers get 0.40 each; with near calls it is 1.15 and they
    // get about 0.35 each.
    const double callSum = listed + nearCall + anyCall;
    for (const std::string& c : callers)
        AddChain(callIn, callOut, CallWords(c),
                 listed / callSum / static_cast<double>(callers.size()));
    for (const std::string& c : m_near)
        AddChain(callIn, callOut, CallWords(c),
                 nearCall / callSum / static_cast<double>(m_near.size()));
    AddAnyCall(callIn, callOut, anyCall / callSum, w.anySymbol);

    // Kept as a member, since ExchangeWords() hands the same fields to whoever reads the words
    // back.
    m_exchange = context.exchange.empty() ? ReportAndSerialWords() : context.exchange;
    AddExchange(callOut, w.exchange, w);
    AddNull(callOut, Final(), 1 - w.exchange);

    const bool bMine = !mine.empty();
    // The own call's share is left out when there is none: the defaults then sum to 0.94 in place
    // of 1.00, and a call gets 0.70 / 0.94, about 0.74.
    const double total = w.call + w.again + w.qrz + w.cq + w.thanks + (bMine ? w.myCall : 0);
    AddNull(Start(), callIn, w.call / total);
    AddChain(Start(), Final(), {"again"}, w.again / total);
    AddChain(Start(), Final(), {"q", "r", "z"}, w.qrz / total);
    std::vector<std::string> cq = {"c", "q", "contest"};
    cq.insert(cq.end(), mine.begin(), mine.end());
    AddChain(Start(), Final(), cq, w.cq / total);
    AddChain(Start(), Final(), {"thank", "you"}, w.thanks / total);
    if (bMine) AddChain(Start(), Final(), mine, w.myCall / total);
}

int AnswerGrammar::WordId(const std::string& word) {
    const auto found = std::find(m_words.begin(), m_words.end(), word);
    if (found != m_words.end()) return static_cast<int>(found - m_words.begin());
    m_words.push_back(word);
    return static_cast<int>(m_words.size()) - 1;
}

void AnswerGrammar::AddWord(int from, int to, const std::string& word, double prob) {
    m_arcs.push_back({from, to, WordId(word), prob});
}

void AnswerGrammar::AddNull(int from, int to, double prob) {
    if (prob > 0) m_arcs.push_back({from, to, -1, prob});
}

void AnswerGrammar::AddChain(int from, int to, const std::vector<std::string>& words, double prob) {
    if (words.empty() || prob <= 0) return;
    int at = from;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int next = i + 1 == words.size() ? to : NewState();
        // Only the first arc carries the chain's share; the others have 1, so the product along
        // the chain is prob.
        AddWord(at, next, words[i], i == 0 ? prob : 1.0);
        at = next;
    }
}

void AnswerGrammar::AddAnyCall(int from, int to, double prob, double symbolProb) {
    if (prob <= 0) return;
    // One to three symbols of prefix, a digit, one to four letters: the shape
    // of nearly every call.
    const std::string& symbols = CallSymbols();
    // Relies on the 26 letters standing first in CallSymbols(), with the digits after them.
    const std::string letters = symbols.substr(0, 26);
    const std::string digits = symbols.substr(26);
    auto addSet = [&](int a, int b, const std::string& set, double p) {
        for (char c : set) AddWord(a, b, SymbolWord(c), p);
    };
    const int p0 = NewState();
    AddNull(from, p0, prob);
    int prefixEnd = NewState();
    int at = p0;
    for (int i = 0; i < 3; ++i) {
        const int next = i == 2 ? prefixEnd : NewState();
        addSet(at, next, symbols, symbolProb);
        // After one or two symbols the prefix may end. K1ABC takes one symbol, this exit, the
        // digit, three letters and the exit below: 0.25 to the fifth times 0.5 twice, about
        // 0.00024, before the share.
        if (i < 2) AddNull(next, prefixEnd, 0.5);
        at = next;
    }
    const int suffix = NewState();
    addSet(prefixEnd, suffix, digits, symbolProb);
    at = suffix;
    for (int i = 0; i < 4; ++i) {
        const int next = i == 3 ? to : NewState();
        addSet(at, next, letters, symbolProb);
        if (i < 3) AddNull(next, to, 0.5);
        at = next;
    }
}

void AnswerGrammar::AddSerial(int from, int to, double digitProb, double fourth) {
    // A serial of one to three digits; a fourth digit is rarer still, as the
    // synthesised answers showed one inserted after three more often than
    // any other slip.
    const std::string digits = CallSymbols().substr(26);
    int at = from;
    for (int i = 0; i < 4; ++i) {
        const int next = i == 3 ? to : NewState();
        // With the defaults a given serial of one digit weighs 0.1 x 0.01 = 0.001, of two 0.0001,
        // of three 0.001 and of four 0.000001, as the exit is free only after the third digit.
        const double p = i == 3 ? digitProb * fourth : digitProb;
        for (char c : digits) AddWord(at, next, SymbolWord(c), p);
        if (i < 3) AddNull(next, to, i < 2 ? fourth : 1.0);
        at = next;
    }
}

void AnswerGrammar::AddExchange(int from, double prob, const AnswerWeights& w) {
    // The fields one after the other; the first arc out of the call carries
    // the exchange's share.
    int at = from;
    for (std::size_t i = 0; i < m_exchange.size(); ++i) {
        const SpokenField& f = m_exchange[i];
        const int next = i + 1 == m_exchange.size() ? Final() : NewState();
        const double in = i == 0 ? prob : 1.0;
        if (f.IsNumber()) {
            // AddSerial takes no share, so a number in first place gets a state of its own behind
            // a null arc that carries it; a later number starts at the state reached already.
            const int digits = i == 0 ? NewState() : at;
            if (i == 0) AddNull(at, digits, in);
            AddSerial(digits, next, w.serialDigit, w.fourthDigit);
        } else {
            for (const SpokenChoice& c : f.choices) AddChain(at, next, c.words, in * c.prob);
        }
        at = next;
    }
}

std::string AnswerGrammar::FsgText(const std::string& name) const {
    std::string out = "FSG_BEGIN " + name + "\nNUM_STATES " + std::to_string(m_nStates) +
                      "\nSTART_STATE " + std::to_string(Start()) + "\nFINAL_STATE " +
                      std::to_string(Final()) + "\n";
    char line[160];
    for (const Arc& a : m_arcs) {
        // A null arc is written with no word after its probability.
        std::snprintf(line, sizeof line, "TRANSITION %d %d %.9g%s%s\n", a.from, a.to, a.prob,
                      a.word < 0 ? "" : " ",
                      a.word < 0 ? "" : m_words[static_cast<std::size_t>(a.word)].c_str());
        out += line;
    }
    out += "FSG_END\n";
    return out;
}
