// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataExchangeFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "platform/CDialog.h"
#include "platform/MessageBox.h"

namespace {

// Moves values between dialog members and controls, in the direction m_bSaveAndValidate gives.
// Each exchange function looks up its control by id and does nothing if it is missing or of
// another type. Bad input ends in Fail, which shows the message and sets m_bFailed, so the calls
// that follow return at once and the user sees one message. The last control's id passes from
// DDX_Text to DDV_MinMaxInt through the exchange object.
void Fail(CDataExchange* pDX, int id, const std::string& message) {
    ShowMessageBox(pDX->m_pDlgWnd, message.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    pDX->m_bFailed = true;
    pDX->m_idLastControl = id;
}

// A decimal integer with optional blanks or tabs around it.
bool ParseInteger(const std::string& text, int& value) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    long long v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i++] - '0');
        // Stops before v can overflow, yet lets 2147483648 through, since with a minus sign it is
        // a valid int; the check after the sign rejects it when positive.
        if (v > 2147483648LL) return false;
    }
    // A lone sign or a blank field has no digits and fails.
    if (i == digitsStart) return false;
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i != n) return false;
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

void DDX_CBString(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->m_bFailed) return;
    auto* combo = qobject_cast<QComboBox*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!combo) return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->currentText().toStdString();
        return;
    }
    const QString text = QString::fromStdString(value);
    // Every item begins with an empty text, so without this test an empty value would select the
    // first item.
    if (!text.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i) {
            // The first match in list order wins: "ab" selects "Abel" even if "AB" comes later.
            if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
                combo->setCurrentIndex(i);
                if (combo->isEditable()) combo->setEditText(combo->itemText(i));
                return;
            }
        }
    }
    if (combo->isEditable()) {
        combo->setEditText(text);
    } else if (text.isEmpty()) {
        combo->setCurrentIndex(-1);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    if (pDX->m_bFailed) return;
    auto* edit = qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!edit) return;
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    int parsed = 0;
    if (!ParseInteger(edit->text().toStdString(), parsed)) {
        Fail(pDX, id, "Please enter an integer.");
        return;
    }
    // Lets a DDV_MinMaxInt called next name this field if the range check fails.
    pDX->m_idLastControl = id;
    if (value != parsed) value = parsed;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
    if (value < minValue || value > maxValue) {
        Fail(pDX, pDX->m_idLastControl,
             "Please enter an integer between " + std::to_string(minValue) + " and " +
                 std::to_string(maxValue) + ".");
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    if (pDX->m_bFailed) return;
    auto* box = qobject_cast<QCheckBox*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!box) return;
    if (pDX->m_bSaveAndValidate) {
        const int checked = box->isChecked() ? 1 : 0;
        if (value != checked) value = checked;
        return;
    }
    // This writes the member itself, not just the box. A 2 shows as checked and is read back as 1.
    if (value < 0 || value > 2) value = 0;
    box->setChecked(value != 0);
}
