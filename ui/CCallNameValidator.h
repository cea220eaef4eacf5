// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What may be typed into the call-name field: no more than a name Save takes,
// 51 characters with ".WAV" once blanks are trimmed. Text put into the field
// from its list is not checked here (Save refuses a name that is too long).

#include <QValidator>

class CCallNameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    static constexpr int kMaxFileName = 51;

    State validate(QString& input, int& pos) const override;
};
