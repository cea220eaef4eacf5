// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one narrow view of the options that the station character needs: whether
// drift and fading (QSB) are switched on. The main dialog provides it; without
// one installed, both count as on.

class CCharacterOptions {
public:
    virtual ~CCharacterOptions() = default;
    virtual int DriftEnabled() const = 0;
    virtual int QsbEnabled() const = 0;
};

void SetCharacterOptions(const CCharacterOptions* options);
const CCharacterOptions* GetCharacterOptions();
