// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator can say at one point of a QSO, as a word graph with
// explicit probabilities (the recogniser ignores a JSGF grammar's weights):
// a call of a station calling now, a near one or any call at all, the call
// with the operator's exchange ("five nine" and a serial, or what the contest
// has him send), "again", "QRZ", "CQ contest" and his own call, "thank you".

#include <string>
#include <vector>

#include "world/Exchange.h"

// One way of saying a field's value: its words and the value as typed.
struct SpokenChoice {
    std::vector<std::string> words;  // "five", "nine"; "fourteen"; "new", "york"
    std::string value;               // "59", "14", "NY"
    double prob = 1;                 // of the field's choices, summing to 1
};

// One field of the exchange: the values the operator may say for it, or
// (with no choices) a number of one to four digits said one by one.
struct SpokenField {
    ExchangeField field = ExchangeField::kRst;
    std::vector<SpokenChoice> choices;
    bool IsNumber() const { return choices.empty(); }
};

// "five nine" and a serial, the exchange of a report and serial contest.
const std::vector<SpokenField>& ReportAndSerialWords();

struct AnswerContext {
    std::string myCall;                // said after "CQ contest" and "thank you"
    std::vector<std::string> callers;  // the stations calling now
    std::vector<std::string>
        knownCalls;  // calls on the air; those one letter off a caller are near
    // What the operator sends after a call, field by field; empty: the
    // report and a serial.
    std::vector<SpokenField> exchange;
};

struct AnswerWeights {
    // Shares of the first choice: a call (alone or with the exchange), or one
    // of the fixed messages.
    double call = 0.70;
    double again = 0.06;
    double qrz = 0.06;
    double cq = 0.06;
    double thanks = 0.06;
    double myCall = 0.06;
    // Shares of the call: a caller, a near call, any call. Any call is kept
    // so that a miscopied call is not forced onto a listed one.
    double listed = 0.80;
    double nearCall = 0.15;
    double anyCall = 0.20;
    // The probability of each letter or digit of an unlisted call, and of
    // each digit of the serial.
    double anySymbol = 0.25;
    double serialDigit = 0.1;
    // A fourth digit of the serial, against none; also the exit after one or
    // two digits, which with the digits' own probabilities leaves a serial of
    // one or two digits as likely as one of three.
    double fourthDigit = 0.01;
    // After the call: the exchange follows, or the call was all.
    double exchange = 0.80;
    std::size_t maxNear = 40;
};

class AnswerGrammar {
public:
    struct Arc {
        int from = 0;
        int to = 0;
        int word = -1;  // into Words(); -1 for a null arc
        double prob = 1;
    };

    // Builds the graph; calls are upper case, letters, digits and "/".
    AnswerGrammar(const AnswerContext& context, const AnswerWeights& weights = {});

    int States() const { return m_nStates; }
    int Start() const { return 0; }
    int Final() const { return 1; }
    const std::vector<Arc>& Arcs() const { return m_arcs; }
    const std::vector<std::string>& Words() const { return m_words; }
    // The callers and the near calls taken into the graph.
    const std::vector<std::string>& Callers() const { return m_callers; }
    const std::vector<std::string>& NearCalls() const { return m_near; }
    // The exchange the graph holds after a call.
    const std::vector<SpokenField>& ExchangeWords() const { return m_exchange; }

    // The graph in the recogniser's FSG text form.
    std::string FsgText(const std::string& name) const;

private:
    int NewState() { return m_nStates++; }
    int WordId(const std::string& word);
    void AddWord(int from, int to, const std::string& word, double prob);
    void AddNull(int from, int to, double prob);
    // A chain of words from one state to another; the first arc carries prob.
    void AddChain(int from, int to, const std::vector<std::string>& words, double prob);
    void AddAnyCall(int from, int to, double prob, double symbolProb);
    void AddSerial(int from, int to, double digitProb, double fourth);
    void AddExchange(int from, double prob, const AnswerWeights& w);

    int m_nStates = 2;
    std::vector<Arc> m_arcs;
    std::vector<std::string> m_words;
    std::vector<std::string> m_callers;
    std::vector<std::string> m_near;
    std::vector<SpokenField> m_exchange;
};

// Calls one letter or digit off one of the callers (a different symbol, or
// one more or less), none of the callers themselves, in the order of known.
std::vector<std::string> NearCalls(const std::vector<std::string>& callers,
                                   const std::vector<std::string>& known, std::size_t max);
