// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest window's entry line (Call, RST, Nr) and its message buttons
// (F1 CQ to F8 AGN?). What is typed may also be set from outside, as a
// recogniser of the operator's speech would.

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QCoreApplication>
#include <functional>
#include <map>
#include <vector>

#include "contest/CQsoKeys.h"
#include "contest/EntryLayout.h"

class QBoxLayout;
class QLabel;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

class CContestEntryLine {
    Q_DECLARE_TR_FUNCTIONS(CContestWindow)
public:
    // pressed is called with the function key of a message button clicked.
    CContestEntryLine(QWidget* parent, std::function<void(int key)> pressed);
    // Its rows go with the layout they were put in; one never put in one is
    // its own to delete.
    ~CContestEntryLine();
    CContestEntryLine(const CContestEntryLine&) = delete;
    CContestEntryLine& operator=(const CContestEntryLine&) = delete;

    QBoxLayout* Fields() const { return m_pFieldRow; }

    // Lays the fields out for the contest (Call, RST and Nr for one whose
    // stations send the report and serial alone, as ever).
    void SetContest(const ContestDefinition& contest, const std::string& mycall);
    const CEntryLayout& Layout() const { return m_layout; }
    QGridLayout* Buttons() const { return m_pButtons; }

    // The entry as typed, upper case.
    QsoFields Typed() const;
    // Sets the entry (the RST kept when rst is empty).
    void SetTyped(const QsoFields& fields);
    // The fields still empty given what known holds (the call history's).
    void FillEmpty(const Exchange& known);
    // Empty call and number, the report 59, the call focused.
    void Wipe();
    // Whether the widget is one of the entry's fields.
    bool Holds(const QWidget* widget) const;
    // The field for the whole exchange, where Space is typed as a space.
    bool TakesSpaces(const QWidget* widget) const;
    // On to the field for his number: the first after the call but the
    // report, which is given.
    void FocusNumber();
    // Space: from the call to his number, from a field to the next; never
    // back.
    void FocusNext();
    void FocusCall();

    // "RST", "Nr", "Zone", "Name"... as the entry and the log show a field.
    static QString Caption(ExchangeField field);

    QLineEdit* Call() const { return m_pCall; }
    QLineEdit* Rst() const { return m_pRst; }
    QLineEdit* Nr() const { return m_pNr; }

private:
    // The fields after the call as laid out, and their edits.
    void LayOut(const std::vector<ExchangeField>& fields);
    QLineEdit* EditOf(ExchangeField field);
    std::vector<QLineEdit*> Shown() const;

    QWidget* m_pPage;
    CEntryLayout m_layout;
    std::vector<ExchangeField> m_fields;
    std::map<ExchangeField, QLineEdit*> m_edits;
    std::map<QLineEdit*, QLabel*> m_labels;
    QLineEdit* m_pWhole = nullptr;  // the whole exchange, in any order
    // Guarded: put in a layout, a row is deleted with it, maybe before us.
    QPointer<QBoxLayout> m_pFieldRow;
    QPointer<QGridLayout> m_pButtons;
    QLineEdit* m_pCall = nullptr;
    QLineEdit* m_pRst = nullptr;
    QLineEdit* m_pNr = nullptr;
    std::vector<QPushButton*> m_messageButtons;
};
