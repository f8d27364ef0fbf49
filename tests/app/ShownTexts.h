#pragma once
// Texts the program shows that several test files expect, spelled out as the user reads them.
// Tests compare with these literals, never with the program's own constants, so a changed text
// fails them.

#include <QString>

namespace shown {

inline const QString kLoginRefused = QStringLiteral("The username or the password is wrong.");

} // namespace shown
