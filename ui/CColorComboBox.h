// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The call-name field: a combo box whose edit field and drop-down list show
// white text on black.

#include <QColor>

#include "platform/CComboBox.h"

class CColorComboBox : public CComboBox {
public:
    CColorComboBox();
    ~CColorComboBox() override;

    // Applies the colours to the attached control's edit field and list.
    void ApplyColors();

    QColor m_clrText;
    QColor m_clrBack;
};
