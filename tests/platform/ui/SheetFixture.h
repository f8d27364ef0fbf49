#pragma once
// A property sheet with four recording pages (ids 10, 20, 30, 40), shown offscreen.

#include "RecordingPage.h"

#include "platform/ui/PropertySheet.h"
#include "support/ui/UiTest.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class SheetFixture : public UiTest {
protected:
    void Build(platform::ui::PropertySheet::Mode mode, int startPage = 0);
    void Show();
    RecordingPage& Page(int index) { return *pages[static_cast<size_t>(index)]; }
    // The log since the last call, then cleared.
    std::vector<std::string> TakeLog();
    int Active() const { return sheet->GetActiveIndex(); }

    std::vector<std::string> log;
    std::unique_ptr<platform::ui::PropertySheet> sheet;
    std::vector<RecordingPage*> pages;
};

} // namespace testsupport
