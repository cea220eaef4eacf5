// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CCallNameValidator.h"

QValidator::State CCallNameValidator::validate(QString& input, int&) const {
    const QString name = input.trimmed();
    const bool hasExtension = name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
    // Counted as the bytes of the file name Save makes.
    const qsizetype fileName = name.toUtf8().size() + (hasExtension ? 0 : 4);
    return fileName <= kMaxFileName ? Acceptable : Invalid;
}
