// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the operator's keys send, as the loggers contest operators use have
// it: F1 to F12 each a message (contest/OperatorMessages.h has the fixed
// ones), Enter the message the QSO needs next (empty call: CQ; a call and no
// exchange sent: the exchange; the exchange sent and a number typed: the QSO
// logged and TU; the exchange sent and no number: AGN; a "?" in the call: the
// call alone), Insert (or ";") his call and the exchange, "+" TU and the log.

#include <string>
#include <vector>

#include "contest/ContestAction.h"

// The entry line as typed (upper case).
struct QsoFields {
    std::string call;
    std::string rst = "59";
    std::string nr;
    // Where the contest logs more than the report and serial: the fields
    // after the call in its order ("" for one not typed); empty otherwise.
    std::vector<std::string> fields{};

    // His exchange is typed: the number, or every field.
    bool Received() const;
};

class CQsoKeys {
public:
    // The actions of Enter. logged is set when the QSO went into the log:
    // the fields are then wiped for the next one.
    std::vector<ContestAction> Enter(const QsoFields& fields, bool& logged);
    // The actions of F1 to F12 (1 CQ, 2 exchange, 3 TU, 4 my call, 5 his
    // call, 6 QSO before, 7 QRZ?, 8 AGN, 9 to 12 the operator's own); none
    // for a key without a message or a message that needs a call when none
    // is typed.
    std::vector<ContestAction> Function(int key, const QsoFields& fields);
    // Insert and ";": his call and the exchange, as F2 (none without a call).
    std::vector<ContestAction> Insert(const QsoFields& fields) { return Function(2, fields); }
    // "+": the QSO logged and TU, with a call and his number typed (none
    // otherwise); logged is set when it went into the log.
    std::vector<ContestAction> Plus(const QsoFields& fields, bool& logged);
    // A spoken transmission, as recognised: what goes out, as the keys would
    // send the same typed. An exchange sets what Enter does next as F2 does;
    // "thank you" with his exchange typed logs the QSO first, as "+" does
    // (logged is set then).
    std::vector<ContestAction> Spoken(const ContestAction& said, const QsoFields& fields,
                                      bool& logged);
    // The fields were wiped: the next call starts a new QSO.
    void Wipe() { m_strExchangeTo.clear(); }
    // The call the exchange went to, "" before it was sent.
    const std::string& ExchangeSentTo() const { return m_strExchangeTo; }

private:
    std::string m_strExchangeTo;
};
