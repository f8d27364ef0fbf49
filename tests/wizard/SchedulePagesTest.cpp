// The schedule pages of the wizard and of the property sheet driven as a user drives them; the
// settings dialogs are played by a fake that records what it was opened with.

#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "model/Globals.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/schedule/CPageViewAutoRunOptionsDlg.h"
#include "wizard/schedule/ScheduleTypes.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <vector>

using namespace schedule_page_ids;
using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

// Plays the settings dialogs: each opening takes the next answer (result and what OK fills in).
struct FakeSettings {
    struct Answer {
        int result;
        std::function<void(SAutoRunOptions&)> fill;
    };
    std::vector<Answer> answers;
    std::vector<int> openedTypes;

    CSchedulePage::SettingsOpener Opener() {
        return [this](QWidget*, SAutoRunOptions& options, std::uint8_t runType) {
            openedTypes.push_back(runType);
            if (answers.empty()) {
                ADD_FAILURE() << "settings dialog of type " << int(runType) << " not expected";
                return IDCANCEL;
            }
            const Answer answer = answers.front();
            answers.erase(answers.begin());
            // A dialog fills in everything of its own; what it leaves over must not survive.
            options.DAYS_OF_WEEK.fill(1);
            options.RUN_SPEND_MINUTES = 77;
            if (answer.fill)
                answer.fill(options);
            return answer.result;
        };
    }
};

class SchedulePageTest : public TaskSheetTest {
protected:
    // A new type-5 wizard at the schedule page, on a task whose schedule `change` sets.
    std::unique_ptr<CTaskWizardSheet> Wizard(const std::function<void(SAutoRunOptions&)>& change = {}) {
        CTaskItem task = NewTask(TaskType::ExecuteScript, "Purge");
        SAutoRunOptions options;
        if (change)
            change(options);
        task.SetAutoRunOptions(options);
        auto sheet = WizardAt(task, page_id::kSchedule);
        sheet->m_pageAutoRunOptions.m_openSettings = m_settings.Opener();
        return sheet;
    }
    std::vector<bool> SettingsEnabled(platform::ui::PropertySheet& sheet) {
        std::vector<bool> enabled;
        for (int id : {kMinutesSettings, kDaySettings, kWeekSettings, kMonthSettings, kSpecialSettings})
            enabled.push_back(Button(sheet, id)->isEnabled());
        return enabled;
    }
    void ExpectRefusal(const char* message) {
        testsupport::Answers().ExpectMessageBox(QString::fromLatin1(message), IDOK, MessageIcon::Exclamation);
    }

    FakeSettings m_settings;
};

// A new wizard opens with Manual checked and no settings button enabled; each radio in turn must
// enable only its own button, and Manual, clicked last, must disable them all again.
TEST_F(SchedulePageTest, ARadioButtonEnablesOnlyItsOwnSettingsButton) {
    auto sheet = Wizard();
    EXPECT_EQ(sheet->windowTitle().toStdString(), "Task Wizard - Execute SQL script - Step 4 of 5");
    EXPECT_TRUE(Button(*sheet, kManual)->isChecked());
    // The order of the five flags is that of SettingsEnabled: Minutes, Every Day, Every Week,
    // Every Month, Special Date.
    EXPECT_EQ(SettingsEnabled(*sheet), (std::vector<bool>{false, false, false, false, false}));
    const std::pair<int, std::vector<bool>> cases[] = {
        {kMinutes, {true, false, false, false, false}}, {kDay, {false, true, false, false, false}},
        {kWeek, {false, false, true, false, false}},    {kMonth, {false, false, false, true, false}},
        {kSpecial, {false, false, false, false, true}}, {kManual, {false, false, false, false, false}},
    };
    for (const auto& [radio, enabled] : cases) {
        ClickControl(*sheet, radio);
        // The radio's control id is streamed so that a failure names the case.
        EXPECT_EQ(SettingsEnabled(*sheet), enabled) << radio;
    }
}

TEST_F(SchedulePageTest, NextStoresTheChosenTypeWithTheOtherTypesFieldsZero) {
    struct Case {
        int radio;
        std::uint8_t runType;
        std::int32_t minutes;
    };
    // Every Day and Minutes chosen without opening their settings take the defaults.
    for (const Case& c : {Case{kDay, 1, 0}, Case{kMinutes, 5, 30}, Case{kManual, 0, 0}}) {
        // Every case starts from an Every Week task, so each click is a real change of type.
        auto sheet = Wizard([](SAutoRunOptions& o) { o.RUN_TYPE = RunType::EveryWeek; });
        ClickControl(*sheet, c.radio);
        Click(*sheet, kNext);
        // Leaving the page shows that Next accepted the schedule without any settings dialog being
        // opened.
        EXPECT_NE(sheet->GetActivePage()->TemplateId(), page_id::kSchedule) << c.radio;
        const SAutoRunOptions stored = sheet->Draft().m_taskItem.GetAutoRunOptions();
        EXPECT_EQ(stored.RUN_TYPE, c.runType);
        EXPECT_EQ(stored.RUN_HOUR, 0);
        EXPECT_EQ(stored.RUN_MINUTE, 0);
        // Only Minutes keeps an interval, the default 30; Every Day stores 0 there, and its time
        // stays the default 00:00.
        EXPECT_EQ(stored.RUN_SPEND_MINUTES, c.minutes);
        // Weekdays are zeroed for every type chosen here, even though the task started as Every
        // Week.
        EXPECT_EQ(stored.DAYS_OF_WEEK, (std::array<std::uint8_t, 7>{}));
    }
}

TEST_F(SchedulePageTest, ConfirmedSettingsClearTheOtherTypesAndACancelledDialogChangesNothing) {
    auto sheet = Wizard();
    ClickControl(*sheet, kWeek);
    // A cancelled answer has no fill, but the fake still writes its leftovers into the options it
    // was handed.
    m_settings.answers.push_back({IDCANCEL, {}});
    ClickControl(*sheet, kWeekSettings);
    // The page's working copy still holds the Minutes default of 30 and no weekdays, so a cancel
    // must discard everything the dialog wrote.
    EXPECT_EQ(sheet->m_pageAutoRunOptions.m_AutoRunOptions.RUN_SPEND_MINUTES, 30);
    EXPECT_EQ(sheet->m_pageAutoRunOptions.m_AutoRunOptions.DAYS_OF_WEEK, (std::array<std::uint8_t, 7>{}));

    // Days are indexed from Sunday at 0, so indices 1 and 5 are Monday and Friday.
    m_settings.answers.push_back({IDOK, [](SAutoRunOptions& o) {
                                      o.RUN_HOUR = 22;
                                      o.RUN_MINUTE = 15;
                                      o.DAYS_OF_WEEK = {0, 1, 0, 0, 0, 1, 0};
                                  }});
    ClickControl(*sheet, kWeekSettings);
    // The reference reads the page's working copy, which confirmed settings change before any
    // Next.
    const SAutoRunOptions& copy = sheet->m_pageAutoRunOptions.m_AutoRunOptions;
    // The fake's leftover of 77 is gone: confirming Every Week zeroes the interval that belongs to
    // Minutes.
    EXPECT_EQ(copy.RUN_SPEND_MINUTES, 0);
    EXPECT_EQ(copy.RUN_HOUR, 22);
    // Minutes now lacks its interval; Every Week, chosen again, still has its days.
    ClickControl(*sheet, kMinutes);
    ExpectRefusal("Please set the Minutes Settings.");
    Click(*sheet, kNext);
    // After the refusal the focus goes to the settings button of the incomplete type.
    EXPECT_EQ(sheet->focusWidget(), Button(*sheet, kMinutesSettings));
    // A refused Next stores nothing, so the draft still holds the Manual schedule the task started
    // with.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetAutoRunOptions().RUN_TYPE, RunType::Manual);
    ClickControl(*sheet, kWeek);
    // Confirming Every Month in between takes the weekdays away.
    ClickControl(*sheet, kMonth);
    // The fake also writes all weekdays as leftovers; confirming Every Month must clear those
    // along with the Monday and Friday set earlier.
    m_settings.answers.push_back({IDOK, [](SAutoRunOptions& o) { o.DAYS_OF_MONTH[0] = 1; }});
    ClickControl(*sheet, kMonthSettings);
    ClickControl(*sheet, kWeek);
    ExpectRefusal("Please set the Every Week Settings.");
    Click(*sheet, kNext);
    ClickControl(*sheet, kMonth);
    Click(*sheet, kNext);
    const SAutoRunOptions stored = sheet->Draft().m_taskItem.GetAutoRunOptions();
    EXPECT_EQ(stored.RUN_TYPE, RunType::EveryMonth);
    // The hour set in the Every Week dialog survives, since Every Month keeps the same run time
    // fields and the month dialog did not touch them.
    EXPECT_EQ(stored.RUN_HOUR, 22);
    EXPECT_EQ(stored.DAYS_OF_MONTH[0], 1);
    EXPECT_EQ(stored.DAYS_OF_WEEK, (std::array<std::uint8_t, 7>{}));
    // Only the two openings of Every Week (cancelled, then confirmed) and the one of Every Month
    // are recorded; refusals open no dialog.
    EXPECT_EQ(m_settings.openedTypes, (std::vector<int>{2, 2, 3}));
}

TEST_F(SchedulePageTest, ASpecialDateNeedsItsSettingsAndKeepsItsDayCount) {
    auto sheet = Wizard();
    ClickControl(*sheet, kSpecial);
    // Special Date has no usable default, so Next is refused before its settings have ever been
    // opened.
    ExpectRefusal("Please set the Special Date Settings.");
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->focusWidget(), Button(*sheet, kSpecialSettings));
    m_settings.answers.push_back({IDOK, [](SAutoRunOptions& o) {
                                      o.RUN_SPECIAL_YEAR = 2025;
                                      o.RUN_SPECIAL_MONTH = 6;
                                      o.RUN_SPECIAL_DAY = 30;
                                      o.RUN_HOUR = 1;
                                      o.RUN_SPEND_DAYS = 14;
                                  }});
    ClickControl(*sheet, kSpecialSettings);
    Click(*sheet, kNext);
    const SAutoRunOptions stored = sheet->Draft().m_taskItem.GetAutoRunOptions();
    EXPECT_EQ(stored.RUN_TYPE, RunType::SpecialDate);
    EXPECT_EQ(stored.RUN_SPECIAL_DAY, 30);
    EXPECT_EQ(stored.RUN_SPEND_DAYS, 14);
    // The fake's leftover interval and weekdays are cleared; Special Date keeps only its date,
    // time and day count.
    EXPECT_EQ(stored.RUN_SPEND_MINUTES, 0);
    EXPECT_EQ(stored.DAYS_OF_WEEK, (std::array<std::uint8_t, 7>{}));
}

TEST_F(SchedulePageTest, AnUnknownTypeOpensAsManualAndIsStoredAsZeroes) {
    auto sheet = Wizard([](SAutoRunOptions& o) {
        o.RUN_TYPE = 9;
        o.RUN_HOUR = 5;
        o.DAYS_OF_MONTH[3] = 1;
    });
    // A type the page does not know falls back to the Manual radio.
    EXPECT_TRUE(Button(*sheet, kManual)->isChecked());
    Click(*sheet, kNext);
    const SAutoRunOptions stored = sheet->Draft().m_taskItem.GetAutoRunOptions();
    EXPECT_EQ(stored.RUN_TYPE, RunType::Manual);
    // The stored Manual schedule drops the hour and month day the task came with.
    EXPECT_EQ(stored.RUN_HOUR, 0);
    EXPECT_EQ(stored.RUN_SPEND_MINUTES, 0);
    EXPECT_EQ(stored.DAYS_OF_MONTH, (std::array<std::uint8_t, 31>{}));
}

TEST_F(SchedulePageTest, TheEditTabStoresWhenLeftAndRefusesAnIncompleteSchedule) {
    CTaskItem task = NewTask(TaskType::ExecuteScript, "Purge");
    auto sheet = PropertySheetAt(task, SheetMode::Edit, 229);
    // The fake is installed after the sheet is built and before any click, so every settings click
    // that follows is answered by m_settings.
    sheet->m_pageAutoRunOptions.m_openSettings = m_settings.Opener();
    // The title is a group's title, as on the view tab: no edit box to focus or select.
    EXPECT_TRUE(sheet->GetActivePage()->findChildren<QLineEdit*>().isEmpty());
    const QList<QGroupBox*> groups = sheet->GetActivePage()->findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.front()->title(), QStringLiteral("Task Scheduler"));
    ClickControl(*sheet, kSpecial);
    // Clicking a radio leaves the focus on that radio.
    EXPECT_EQ(sheet->focusWidget(), Button(*sheet, kSpecial));
    ExpectRefusal("Please set the Special Date Settings.");
    // Leaving for the first tab is refused while Special Date lacks its settings, and the sheet
    // stays on the schedule tab.
    ClickTab(*sheet, 0);
    EXPECT_EQ(sheet->GetActivePage()->TemplateId(), page_id::kEditSchedule);
    ClickControl(*sheet, kMinutes);
    // The fake first writes 77 and then this answer overwrites the interval with 5.
    m_settings.answers.push_back({IDOK, [](SAutoRunOptions& o) { o.RUN_SPEND_MINUTES = 5; }});
    ClickControl(*sheet, kMinutesSettings);
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetAutoRunOptions().RUN_TYPE, RunType::Minutes);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetAutoRunOptions().RUN_SPEND_MINUTES, 5);
    // The fake's leftover weekdays do not reach the stored Minutes schedule.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetAutoRunOptions().DAYS_OF_WEEK, (std::array<std::uint8_t, 7>{}));
}

TEST_F(SchedulePageTest, TheScheduleOfATaskShownInPropertiesCannotBeChanged) {
    // Properties shows the schedule as read-only text: no type to choose, no settings to open, keys
    // typed change nothing, and OK keeps the schedule.
    CTaskItem task = NewTask(TaskType::ExecuteScript, "Purge");
    SAutoRunOptions minutes;
    minutes.RUN_TYPE = RunType::Minutes;
    minutes.RUN_SPEND_MINUTES = 45;
    task.SetAutoRunOptions(minutes);
    auto sheet = PropertySheetAt(task, SheetMode::View, page_id::kViewSchedule);
    QWidget* page = sheet->GetActivePage();
    // The view page has no radio buttons, and the next check finds no push buttons either.
    EXPECT_TRUE(page->findChildren<QRadioButton*>().isEmpty());
    EXPECT_TRUE(page->findChildren<QPushButton*>().isEmpty());
    auto* name = FindControl<QLineEdit>(page, CPageViewAutoRunOptionsDlg::kScheduleName);
    auto* settings = FindControl<QPlainTextEdit>(page, CPageViewAutoRunOptionsDlg::kSettings);
    // ASSERT stops the test here, before a missing control would be dereferenced below.
    ASSERT_NE(name, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(settings->isReadOnly());
    const QString shownName = name->text();
    const QString shownSettings = settings->toPlainText();
    // The casts give the initializer list a single element type.
    for (QWidget* box : {static_cast<QWidget*>(name), static_cast<QWidget*>(settings)}) {
        box->setFocus();
        // Each box gets select-all, delete and typed text, as a user would try to replace its
        // contents.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("Every Day"));
    }
    EXPECT_EQ(name->text(), shownName);
    EXPECT_EQ(settings->toPlainText(), shownSettings);
    // OK on the view sheet keeps the 45-minute schedule the task had.
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetAutoRunOptions().RUN_TYPE, RunType::Minutes);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetAutoRunOptions().RUN_SPEND_MINUTES, 45);
}

TEST_F(SchedulePageTest, TheViewTabShowsTheScheduleAsText) {
    CTaskItem task = NewTask(TaskType::ExecuteScript, "Purge");
    SAutoRunOptions week;
    week.RUN_TYPE = RunType::EveryWeek;
    week.RUN_HOUR = 12;
    week.RUN_MINUTE = 30;
    week.DAYS_OF_WEEK = {1, 0, 0, 0, 0, 0, 1};
    task.SetAutoRunOptions(week);
    // The global time format is saved so it can be put back; format 2 is the 12-hour clock with
    // A.M and P.M.
    const std::uint8_t savedFormat = g_SystemOptions.TIME_FORMAT;
    g_SystemOptions.TIME_FORMAT = 2;
    auto sheet = PropertySheetAt(task, SheetMode::View, 242);
    // The formatter reads the global format, so it is called while format 2 is still set.
    EXPECT_EQ(CPageViewAutoRunOptionsDlg::FormatRunTime(12, 30).toStdString(), "12:30 P.M");
    // Restoring before the text checks shows that the page built its text while format 2 was set;
    // the expected text below still reads P.M.
    g_SystemOptions.TIME_FORMAT = savedFormat;
    EXPECT_EQ(
        FindControl<QLineEdit>(sheet->GetActivePage(), CPageViewAutoRunOptionsDlg::kScheduleName)->text(),
        QStringLiteral("Every Week"));
    auto* settings =
        FindControl<QPlainTextEdit>(sheet->GetActivePage(), CPageViewAutoRunOptionsDlg::kSettings);
    EXPECT_TRUE(settings->isReadOnly());
    // Index 0 and index 6 of the weekdays are Sunday and Saturday.
    EXPECT_EQ(settings->toPlainText(),
              QStringLiteral("Run Time: 12:30 P.M\n\nDays of the week:\nSunday, Saturday"));
}

} // namespace
