/*
 * Builds a sheet of four RecordingPages (ids 10 to 40) that all write to the fixture's log. Show
 * displays the sheet and waits until it is exposed. TakeLog hands the log out by swapping it with
 * an empty vector.
 */
#include "SheetFixture.h"

#include <QTest>

namespace testsupport {

void SheetFixture::Build(platform::ui::PropertySheet::Mode mode, int startPage) {
    sheet = std::make_unique<platform::ui::PropertySheet>(mode, QStringLiteral("Sheet"), nullptr, startPage);
    for (int id : {10, 20, 30, 40}) {
        auto* page = new RecordingPage(id, log);
        pages.push_back(page);
        sheet->AddPage(page);
    }
}

void SheetFixture::Show() {
    sheet->show();
    // A failed ASSERT here only returns from Show, so tests that go on must not rely on the sheet
    // being exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
}

std::vector<std::string> SheetFixture::TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
}

} // namespace testsupport
