/*
 * Tests ShownTaskRows, which remembers what each row last showed and lets TakeIfChanged report a
 * row as due only when its source differs from what was last taken for that row. The same call
 * also records the source as shown. SetSettings with new display settings makes every row due, and
 * Forget and ForgetFrom drop remembered rows so they are due again. Each case takes the rows once,
 * makes one change, checks which rows are due, and then checks that a second pass finds none.
 */
#include "app/ShownTaskRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every case starts from this baseline, so a case's change is the only field that differs from
// what was taken; the values are fixed so that two calls give equal sources.
STaskRowSource Waiting() {
    STaskRowSource source;
    source.strName = "Nightly";
    source.nTaskType = 1;
    source.nRunType = 1;
    source.nStatus = 1;
    source.nextRun = {2031, 1, 2, 3, 30, 0, 5};
    return source;
}

} // namespace

// Each field a row shows, changed alone: the row is due once, then shown.
TEST(ShownTaskRows, AChangeOfAnyShownFieldMakesTheRowDueOnce) {
    // Each entry changes exactly one shown field, so a failure names the field that TakeIfChanged
    // does not compare.
    const struct {
        const char* field;
        std::function<void(STaskRowSource&)> change;
    } cases[] = {
        {"name", [](STaskRowSource& s) { s.strName = "Nightly 2"; }},
        {"task type", [](STaskRowSource& s) { s.nTaskType = 2; }},
        {"run type", [](STaskRowSource& s) { s.nRunType = 0; }},
        {"status", [](STaskRowSource& s) { s.nStatus = 3; }},
        {"percentage", [](STaskRowSource& s) { s.nPercentage = 46; }},
        {"last run", [](STaskRowSource& s) { s.lastRun.SECOND = 1; }},
        {"next run", [](STaskRowSource& s) { s.nextRun.DAY_OF_WEEK = 6; }},
    };
    for (const auto& c : cases) {
        ShownTaskRows rows;
        // A fresh ShownTaskRows remembers nothing for row 0, so the first take is due; the
        // identical second take is not, which shows the first one stored it.
        ASSERT_TRUE(rows.TakeIfChanged(0, Waiting())) << c.field;
        EXPECT_FALSE(rows.TakeIfChanged(0, Waiting())) << c.field;
        STaskRowSource changed = Waiting();
        c.change(changed);
        // The single changed field makes the row due once; the repeat at the next line proves the
        // changed source was recorded in turn.
        EXPECT_TRUE(rows.TakeIfChanged(0, changed)) << c.field;
        EXPECT_FALSE(rows.TakeIfChanged(0, changed)) << c.field;
    }
}

// A decision table: what happened since the rows were written, and which of three rows are due.
TEST(ShownTaskRows, TheRowsDueAfterEachKindOfChange) {
    // The due string holds one digit per row in order, so "010" means only row 1 differs from what
    // was taken.
    const struct {
        const char* what;
        std::function<void(ShownTaskRows&, STaskRowSource sources[3])> happen;
        const char* due; // one digit per row
    } cases[] = {
        {"nothing", [](ShownTaskRows&, STaskRowSource[3]) {}, "000"},
        {"one task's progress", [](ShownTaskRows&, STaskRowSource s[3]) { s[1].nPercentage = 12; }, "010"},
        {"the service started",
         [](ShownTaskRows& rows, STaskRowSource[3]) {
             // This and the next two settings each differ from what a fresh ShownTaskRows holds,
             // which the "same settings again" case shows to equal default-constructed settings
             // ({} gives "000"), so all three rows become due.
             rows.SetSettings({true, 1, 1});
         },
         "111"},
        {"the date format",
         [](ShownTaskRows& rows, STaskRowSource[3]) {
             rows.SetSettings({false, 3, 1});
         },
         "111"},
        {"the time format",
         [](ShownTaskRows& rows, STaskRowSource[3]) {
             rows.SetSettings({false, 1, 2});
         },
         "111"},
        {"the same settings again", [](ShownTaskRows& rows, STaskRowSource[3]) { rows.SetSettings({}); },
         "000"},
        {"row 0 written from elsewhere", [](ShownTaskRows& rows, STaskRowSource[3]) { rows.Forget(0); },
         "100"},
        {"a row out of range forgotten", [](ShownTaskRows& rows, STaskRowSource[3]) { rows.Forget(7); },
         "000"},
        {"the rows from 1 on removed", [](ShownTaskRows& rows, STaskRowSource[3]) { rows.ForgetFrom(1); },
         "011"},
        {"the list rebuilt", [](ShownTaskRows& rows, STaskRowSource[3]) { rows.ForgetFrom(0); }, "111"},
        {"task 1 deleted, task 2 moved up",
         [](ShownTaskRows&, STaskRowSource s[3]) {
             // The deletion is modelled by copying "Script" into slot 1: row 0 is untouched, row 1
             // now shows another name, and row 2 is renamed "gone", which gives "011".
             s[1] = s[2];
             s[2].strName = "gone";
         },
         "011"},
    };
    // Forget(7) lies outside the three rows and changes nothing, while ForgetFrom(1) drops rows 1
    // and 2, leaving row 0 as taken.
    for (const auto& c : cases) {
        ShownTaskRows rows;
        STaskRowSource sources[3] = {Waiting(), Waiting(), Waiting()};
        sources[1].strName = "Weekly";
        sources[2].strName = "Script";
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(rows.TakeIfChanged(i, sources[i]));
        // happen gets the array as a pointer, so its edits to sources are what the following pass
        // compares.
        c.happen(rows, sources);
        std::string due;
        for (int i = 0; i < 3; ++i)
            due += rows.TakeIfChanged(i, sources[i]) ? '1' : '0';
        EXPECT_EQ(due, c.due) << c.what;
        // After the due pass has taken every due row, a further pass must find nothing due in any
        // row.
        EXPECT_EQ(rows.TakeIfChanged(0, sources[0]) || rows.TakeIfChanged(1, sources[1]) ||
                      rows.TakeIfChanged(2, sources[2]),
                  false)
            << c.what << ": a row taken as shown is due again";
    }
}
