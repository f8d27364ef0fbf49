/*
 * Checks the schedule settings dialogs and the text rules behind them. It first tests the
 * widget-free helpers: date formatting, reading the minutes and the every-days count, and the
 * month-day ordinals and control ids. It then drives each dialog through the DialogDriver helpers.
 * A dialog test seeds the public m_ fields and shows the window. It types or clicks, queues the
 * expected message-box answer with Answers() before the click that raises the box, and reads the
 * fields back after IDOK. A refusal keeps the dialog open with focus on the control that failed.
 */
#include "DialogDriver.h"

#include "dialogs/CEveryDaySettingsDlg.h"
#include "dialogs/CEveryMonthSettingsDlg.h"
#include "dialogs/CEveryWeekSettingsDlg.h"
#include "dialogs/CSpecialDateSettingsDlg.h"
#include "dialogs/CTimeIntervalSettingsDlg.h"
#include "dialogs/ScheduleSettingsChecks.h"
#include "model/Globals.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TitleWidth.h"
#include "support/ui/UiTest.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using namespace schedule_ids;
using namespace testsupport;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

// One refusal text serves both the ReadMinutesText case table and the minutes dialog loop, so the
// rule and the dialog must word it the same way.
const char* const kMinutesMessage = "Please enter a number between 1 and 99999.";

// FormatDateText picks a layout by format. 3 gives year-month-day with zero-padded digits, and 2
// puts the day before the short month name. 1, and any other value such as 0 or 7, gives month,
// day, year. A month outside 1..12 shows as Unknown instead of failing, and year 0 gives an empty
// text.
TEST(ScheduleRulesTest, FormatDateTextByFormat) {
    struct Case {
        int year, month, day, format;
        const char* text;
    } cases[] = {
        {2024, 3, 5, 3, "2024-03-05"},
        {2024, 3, 5, 2, "05 Mar, 2024"},
        {2024, 3, 5, 1, "Mar 05, 2024"},
        {2024, 3, 5, 0, "Mar 05, 2024"},
        {2024, 3, 5, 7, "Mar 05, 2024"},
        {2024, 12, 25, 2, "25 Dec, 2024"},
        {2024, 13, 5, 1, "Unknown 05, 2024"},
        {2024, 0, 10, 2, "10 Unknown, 2024"},
        {0, 3, 5, 1, ""},
        {2024, 11, 30, 3, "2024-11-30"},
    };
    // The format is passed as uint8_t, the type of the helper's parameter; the small values here
    // cast unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(CSpecialDateSettingsDlg::FormatDateText(c.year, c.month, c.day,
                                                          static_cast<std::uint8_t>(c.format)),
                  c.text);
}

// ReadMinutesText yields either the minutes in 1..99999 or a FieldRefusal that focuses kMinutes.
// 4294967297 is 2^32+1, which would wrap to 1 in 32-bit arithmetic, so refusing it shows that no
// wrap takes place. 00042 is read as decimal 42.
TEST(ScheduleRulesTest, MinutesRangeAndOverflow) {
    struct Case {
        const char* text;
        // Zero can mark an expected refusal only because 0 itself lies outside the accepted range.
        int minutes; // 0: refused
    } cases[] = {{"", 0},
                 {"0", 0},
                 {"1", 1},
                 {"99999", 99999},
                 {"100000", 0},
                 {"4294967297", 0},
                 {"99999999999999999999999", 0},
                 {"00042", 42}};
    for (const Case& c : cases) {
        // The variant holds int on success and FieldRefusal on refusal. std::get throws
        // bad_variant_access if the other alternative is held, which fails the case.
        const std::variant<int, FieldRefusal> result = ReadMinutesText(c.text);
        if (c.minutes)
            EXPECT_EQ(std::get<int>(result), c.minutes) << c.text;
        else
            EXPECT_EQ(std::get<FieldRefusal>(result), (FieldRefusal{kMinutesMessage, kMinutes})) << c.text;
    }
}

// ReadEveryDaysText has no range check and no refusal: empty text reads as 0. Eleven nines give
// 999999999, the nine-digit maximum, rather than a wrapped value.
TEST(ScheduleRulesTest, EveryDaysTakesNineDigitsWithoutRangeTest) {
    EXPECT_EQ(ReadEveryDaysText(""), 0);
    EXPECT_EQ(ReadEveryDaysText("1500"), 1500);
    EXPECT_EQ(ReadEveryDaysText("999999999"), 999999999);
    EXPECT_EQ(ReadEveryDaysText("99999999999"), 999999999); // more than the edit takes never wraps
}

// DayOrdinal uses English suffixes, and 11, 12 and 13 take th even though they end in 1, 2 and 3.
// MonthDayControlId is pinned day by day because its ids jump between ranges instead of following
// one step.
TEST(ScheduleRulesTest, OrdinalsAndMonthDayIds) {
    const char* ordinals[] = {"1st",  "2nd",  "3rd",  "4th",  "11th", "12th",
                              "13th", "21st", "22nd", "23rd", "24th", "31st"};
    const int days[] = {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 24, 31};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(DayOrdinal(days[i]), ordinals[i]);
    const std::pair<int, int> ids[] = {{1, 1202}, {2, 1203},  {3, 1207},  {5, 1209},
                                       {6, 1710}, {16, 1720}, {17, 1225}, {31, 1239}};
    for (auto [day, id] : ids)
        EXPECT_EQ(MonthDayControlId(day), id) << day;
}

class ScheduleDialogTest : public UiTest {};

// Each refused text raises the exclamation box, answered with IDOK. The dialog must stay visible
// and return focus to the minutes edit. 999999999 fits in the edit yet is refused for exceeding
// 99999. Only then does 99999 close the dialog with IDOK and land in m_nMinutes.
TEST_F(ScheduleDialogTest, MinutesDialogRefusesOutOfRangeWithFocusOnTheEdit) {
    CTimeIntervalSettingsDlg dialog;
    dialog.m_nMinutes = 30;
    // Showing the dialog moves m_nMinutes into the edit, as the 30 read back proves.
    ShowWindow(dialog);
    EXPECT_EQ(TextOf(dialog, kMinutes), "30");
    for (const char* typed : {"", "0", "100000", "999999999"}) {
        TypeInto(dialog, kMinutes, typed);
        Answers().ExpectMessageBox(kMinutesMessage, IDOK, MessageIcon::Exclamation);
        ClickOn(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible()) << typed;
        EXPECT_EQ(FocusedId(dialog), kMinutes);
    }
    TypeInto(dialog, kMinutes, "99999");
    ClickOn(dialog, IDOK);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_nMinutes, 99999);
}

// A fresh dialog shows 00 for hour and minute and accepts at once. Stored values out of range
// (hour -1, minute 75) leave both combos without a choice. OK then refuses the hour first, and
// asks for the minute only once an hour is chosen.
TEST_F(ScheduleDialogTest, EveryDayPreselectsTheTimeAndRefusesAMissingOne) {
    CEveryDaySettingsDlg fresh;
    ShowWindow(fresh);
    EXPECT_EQ(TextOf(fresh, kHour), "00");
    EXPECT_EQ(TextOf(fresh, kMinute), "00");
    ClickOn(fresh, IDOK);
    EXPECT_EQ(fresh.result(), IDOK);

    CEveryDaySettingsDlg dialog;
    dialog.m_nHour = -1;
    dialog.m_nMinute = 75;
    ShowWindow(dialog);
    Answers().ExpectMessageBox("Please choose the hour of the run time.", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, IDOK);
    // The combos list values from zero, so index 23 is hour 23, as m_nHour reads back after OK.
    platform::ui::FindControl<QComboBox>(&dialog, kHour)->setCurrentIndex(23);
    Answers().ExpectMessageBox("Please choose the minute of the run time.", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, IDOK);
    platform::ui::FindControl<QComboBox>(&dialog, kMinute)->setCurrentIndex(59);
    ClickOn(dialog, IDOK);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_nHour, 23);
    EXPECT_EQ(dialog.m_nMinute, 59);
}

// TitleBarWidth gives the width needed to show a window's title. Every settings dialog, once
// shown, and a built message box, by its size hint, must be at least that wide.
TEST_F(ScheduleDialogTest, TheSettingsDialogsAndMessageBoxesAreWideEnoughForTheirTitles) {
    CEveryDaySettingsDlg day;
    CEveryWeekSettingsDlg week;
    CEveryMonthSettingsDlg month;
    CTimeIntervalSettingsDlg minutes;
    CSpecialDateSettingsDlg special;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&day, &week, &month, &minutes, &special}) {
        ShowWindow(*dialog);
        EXPECT_GE(dialog->width(), platform::ui::TitleBarWidth(*dialog, dialog->windowTitle()))
            << dialog->windowTitle().toStdString();
    }
    // BuildMessageBox returns the box without running it, so its size hint can be measured with no
    // modal loop.
    const std::unique_ptr<QMessageBox> box =
        platform::ui::BuildMessageBox(nullptr, {QStringLiteral("Done."), MessageIcon::Information});
    EXPECT_GE(box->sizeHint().width(), platform::ui::TitleBarWidth(*box, box->windowTitle()));
}

// The week array starts with Sunday at index 0, so stored indices 1 and 6 check Monday and
// Saturday. After Deselect All, OK refuses. Invert then checks all seven days, and unchecking
// Sunday leaves index 0 off, while m_nHour passes through unchanged.
TEST_F(ScheduleDialogTest, EveryWeekButtonsAndTheNoDayRefusal) {
    CEveryWeekSettingsDlg dialog;
    dialog.m_nHour = 4;
    dialog.m_DaysOfWeek = {0, 1, 0, 0, 0, 0, 1};
    ShowWindow(dialog);
    EXPECT_TRUE(IsChecked(dialog, CEveryWeekSettingsDlg::kMonday));
    EXPECT_TRUE(IsChecked(dialog, CEveryWeekSettingsDlg::kSaturday));
    ClickOn(dialog, CEveryWeekSettingsDlg::kDeselectAll);
    Answers().ExpectMessageBox("Please choose the days of the week.", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, IDOK);
    EXPECT_TRUE(dialog.isVisible());
    ClickOn(dialog, CEveryWeekSettingsDlg::kInvert); // all seven
    ClickOn(dialog, CEveryWeekSettingsDlg::kSunday); // off again
    ClickOn(dialog, IDOK);
    ASSERT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_DaysOfWeek, (std::array<std::uint8_t, 7>{0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(dialog.m_nHour, 4);
}

// m_DaysOfMonth is zero-based, so index 2 checks the box for day 3, labelled 3rd. After the no-day
// refusal, Select All must set all 31 entries to 1.
TEST_F(ScheduleDialogTest, EveryMonthSelectAllGivesThirtyOneDays) {
    CEveryMonthSettingsDlg dialog;
    dialog.m_DaysOfMonth[2] = 1;
    ShowWindow(dialog);
    EXPECT_TRUE(IsChecked(dialog, MonthDayControlId(3)));
    EXPECT_EQ(TextOf(dialog, MonthDayControlId(3)), "3rd");
    ClickOn(dialog, CEveryMonthSettingsDlg::kDeselectAll);
    Answers().ExpectMessageBox("Please choose the days of the month.", IDOK, MessageIcon::Exclamation);
    ClickOn(dialog, IDOK);
    ClickOn(dialog, CEveryMonthSettingsDlg::kSelectAll);
    ClickOn(dialog, IDOK);
    ASSERT_EQ(dialog.result(), IDOK);
    std::array<std::uint8_t, 31> all;
    all.fill(1);
    EXPECT_EQ(dialog.m_DaysOfMonth, all);
}

// DATE_FORMAT 2 makes the date label put the day before the short month. The calendar opens on the
// stored date, and choosing another date rewrites the label at once. OK stores the calendar's date
// in the three fields. The format is set to 1 at the end so later tests see it there.
TEST_F(ScheduleDialogTest, SpecialDateShowsTheStoredDateAndTakesTheCalendarsChoice) {
    SSystemOptions options = GetSystemOptions();
    options.DATE_FORMAT = 2;
    SetSystemOptions(options);
    CSpecialDateSettingsDlg dialog;
    dialog.m_nYear = 2024;
    dialog.m_nMonth = 3;
    dialog.m_nDay = 5;
    dialog.m_nEveryDays = 7;
    ShowWindow(dialog);
    EXPECT_EQ(TextOf(dialog, kDateText), "05 Mar, 2024");
    EXPECT_EQ(TextOf(dialog, kEveryDays), "7");
    auto* calendar = platform::ui::FindControl<QCalendarWidget>(&dialog, kCalendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
    calendar->setSelectedDate(QDate(2025, 11, 9));
    EXPECT_EQ(TextOf(dialog, kDateText), "09 Nov, 2025");
    // The edit takes no more than nine characters, so of twelve typed digits only the first nine
    // arrive and are stored.
    TypeInto(dialog, kEveryDays, "123456789012"); // the edit stops at nine digits
    EXPECT_EQ(TextOf(dialog, kEveryDays), "123456789");
    ClickOn(dialog, IDOK);
    ASSERT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_nEveryDays, 123456789);
    EXPECT_EQ(std::tie(dialog.m_nYear, dialog.m_nMonth, dialog.m_nDay), std::make_tuple(2025, 11, 9));
    options.DATE_FORMAT = 1;
    SetSystemOptions(options);
}

// With no stored date the label is empty, and OK takes the calendar's preselected date, read
// before the click for comparison. An emptied every-days edit gives 0 instead of a refusal.
TEST_F(ScheduleDialogTest, SpecialDateWithoutADateTakesTodayAndAnEmptyRepeatIsZero) {
    CSpecialDateSettingsDlg dialog;
    ShowWindow(dialog);
    EXPECT_EQ(TextOf(dialog, kDateText), "");
    TypeInto(dialog, kEveryDays, "");
    const QDate today = platform::ui::FindControl<QCalendarWidget>(&dialog, kCalendar)->selectedDate();
    ClickOn(dialog, IDOK);
    ASSERT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_nEveryDays, 0);
    EXPECT_EQ(QDate(dialog.m_nYear, dialog.m_nMonth, dialog.m_nDay), today);
}

} // namespace
