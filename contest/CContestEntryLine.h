// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest window's entry line (Call, RST, Nr) and its message buttons
// (F1 CQ to F8 AGN?). What is typed may also be set from outside, as a
// recogniser of the operator's speech would.

#include <QCoreApplication>
#include <functional>
#include <vector>

#include "contest/CQsoKeys.h"

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

class CContestEntryLine {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    // pressed is called with the function key of a message button clicked.
    CContestEntryLine(QWidget* parent, std::function<void(int key)> pressed);

    QBoxLayout* Fields() const { return m_pFieldRow; }
    QGridLayout* Buttons() const { return m_pButtons; }

    // The entry as typed, upper case.
    QsoFields Typed() const;
    // Sets the entry (the RST kept when rst is empty).
    void SetTyped(const QsoFields& fields);
    // Empty call and number, the report 59, the call focused.
    void Wipe();
    // Whether the widget is one of the entry's fields.
    bool Holds(const QWidget* widget) const;
    // On to the field for his number.
    void FocusNumber();
    void FocusCall();

    QLineEdit* Call() const { return m_pCall; }
    QLineEdit* Rst() const { return m_pRst; }
    QLineEdit* Nr() const { return m_pNr; }

private:
    QBoxLayout* m_pFieldRow = nullptr;
    QGridLayout* m_pButtons = nullptr;
    QLineEdit* m_pCall = nullptr;
    QLineEdit* m_pRst = nullptr;
    QLineEdit* m_pNr = nullptr;
    std::vector<QPushButton*> m_messageButtons;
};
