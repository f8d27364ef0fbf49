#pragma once
// Records the files that would have been shown.

#include "platform/desktop/TextViewer.h"

#include <QStringList>

namespace testsupport {

class FakeTextViewer : public platform::ui::TextViewer {
public:
    QStringList files;
    bool Open(const QString& file) override {
        files << file;
        return true;
    }
};

} // namespace testsupport
