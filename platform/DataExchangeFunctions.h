// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exchange between dialog members and controls, with the framework's checks
// and messages. Each call does nothing once the exchange has failed.

#include <string>

#include "platform/CDataExchange.h"

// Call-name style combo box text. To the control: selects the first item that
// begins with the text (without regard to case), else sets the text.
void DDX_CBString(CDataExchange* pDX, int id, std::string& value);
// A decimal integer in an edit field; "Please enter an integer." on bad input.
void DDX_Text(CDataExchange* pDX, int id, int& value);
// "Please enter an integer between %1 and %2." when outside; only when saving.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
// A check box. To the control a value outside 0..2 counts as 0. From the
// control the member is written only when it changes, so an exchange during a
// run (controls disabled) never writes what producers read.
void DDX_Check(CDataExchange* pDX, int id, int& value);
