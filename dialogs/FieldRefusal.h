#pragma once
// Why a dialog does not take what was typed: the message to show (exclamation icon) and the
// control that gets the focus.

#include <QString>

struct FieldRefusal {
    QString message;
    int controlId = 0;
    bool operator==(const FieldRefusal&) const = default;
};
