#pragma once
// Shows a text file to read (the program's logs and notes), never to change it.

#include <QString>

namespace platform::ui {

class TextViewer {
public:
    virtual ~TextViewer() = default;
    // False when the file cannot be read.
    virtual bool Open(const QString& file) = 0;
};

} // namespace platform::ui
