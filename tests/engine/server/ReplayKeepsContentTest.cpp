// What the server holds comes back from every layout and copy (the files through the standard client
// on the other server, the copies of types 2 and 3): stored packages, the 4-byte characters of table
// definitions, dates stored under ALLOW_INVALID_DATES, calls of packages' routines qualified by the
// database (kept, or naming the copy's database), and ENUM values the server cannot show.

#include "ReplayEveryWay.h"

using copytest::DroppedAtEnd;
using copytest::UniqueName;
using replayway::kEveryWay;
using storedcontent::AnswerOf;
using storedcontent::ContentCase;
using storedcontent::kContentCases;

namespace {

class ReplayKeepsContent : public ReplayKeepsMeaning {};

} // namespace

// Each case's database, dumped alone, answers on the other server as its source: the packages
// are there and called, the definitions keep their characters (a new row meets the check as in the
// source), the dates keep their day.
TEST_P(ReplayKeepsContent, AnswersAsItsSource) {
    for (const ContentCase& c : kContentCases) {
        SCOPED_TRACE(c.name);
        const std::string d = UniqueName("content");
        DroppedAtEnd source(m_db, d);
        m_db.Exec("CREATE DATABASE `" + d + "`");
        m_db.Exec("USE `" + d + "`");
        for (const std::string& statement : storedcontent::StatementsIn(c, d))
            m_db.Exec(statement);
        const testsupport::ProcessResult expected = AnswerOf(c, m_db, d);
        ASSERT_NE(expected.output.find(c.shown), std::string::npos) << expected.output;

        const bool sameName = GetParam().way == Way::ServerCopy || (c.filesKeepTheName && !Copies());
        const std::string target = sameName ? d : d + "_replayed";
        DroppedAtEnd replayed(m_other, target);
        m_other.Exec("CREATE DATABASE `" + target + "`");
        const std::vector<STaskLogItem> lines = Dump({WholeDatabase(d)}, sameName ? std::string() : target);
        const Names warnings = copytest::TextsOfType(lines, LogType::Warning);
        EXPECT_EQ(warnings.size(), Copies() ? c.copyWarnings : c.fileWarnings)
            << testing::PrintToString(warnings);
        for (const std::string& warning : warnings)
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;

        const testsupport::ProcessResult answers = AnswerOf(c, m_other, target);
        EXPECT_EQ(answers.exitCode, expected.exitCode) << answers.output;
        EXPECT_EQ(answers.output, expected.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplayKeepsContent, testing::ValuesIn(kEveryWay),
                         [](const auto& test) { return std::string(test.param.name); });
