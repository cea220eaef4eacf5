// SPDX-License-Identifier: GPL-3.0-or-later
// The call-name field's list: the call files in the call folder.

#include "ui/CTrainerDlg.h"

void CTrainerDlg::FillCallNameList() {
    // Refilling after a deletion starts from an empty list; the box sorts.
    m_comboCallName.ResetContent();
    m_comboCallName.Dir(0, m_szCallPattern);
}
