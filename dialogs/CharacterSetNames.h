#pragma once
// The character sets offered in the "Default Character Set" boxes, in the order shown; the box
// also takes a name typed by the user.

#include <QStringList>

const QStringList& CharacterSetNames();
