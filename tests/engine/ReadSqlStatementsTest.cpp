#include "engine/restore/ReadSqlStatements.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using platform::ExclusiveFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
using Statements = std::vector<std::string>;
using namespace std::string_literals;

namespace {

SBufferOptions Buffer(std::uint8_t mode, std::int32_t size = 200) {
    SBufferOptions options;
    options.BUFFER_MODE = mode;
    options.BUFFER_SIZE = size;
    return options;
}

struct Reading {
    std::vector<Statements> batches;
    std::vector<std::int64_t> positions; // file position after each call
    std::string delimiter;
    std::vector<SSqlReadStop> stops; // the calls that stopped early

    Statements All() const {
        Statements all;
        for (const auto& batch : batches)
            all.insert(all.end(), batch.begin(), batch.end());
        return all;
    }
};

// Calls the reader the way the restore does, until the file position reaches the length or the
// file turns out to be no SQL.
Reading ReadFile(const std::string& path, const SBufferOptions& options, std::int32_t kb,
                 std::string delimiter = ";", std::uint64_t limit = kNoStatementLimit) {
    Reading reading;
    ExclusiveFile file;
    EXPECT_TRUE(file.Open(path, ExclusiveFile::Mode::Read));
    std::int64_t length = file.Length();
    for (std::int64_t position = 0; position < length;) {
        Statements batch;
        SSqlReadStop stop;
        EXPECT_TRUE(ReadSqlStatements(file, length, batch, delimiter, options, kb, &stop, limit));
        std::int64_t next = file.Position();
        if (stop.reason != SSqlReadStop::kNone)
            reading.stops.push_back(stop);
        if (stop.reason == SSqlReadStop::kNotSql) {
            EXPECT_EQ(next, stop.offset);
            reading.batches.push_back(batch);
            break;
        }
        if (next <= position && batch.empty()) {
            ADD_FAILURE() << "no progress at " << position;
            break;
        }
        position = next;
        reading.batches.push_back(batch);
        reading.positions.push_back(position);
    }
    reading.delimiter = delimiter;
    return reading;
}

Reading ReadText(const std::string& text, const SBufferOptions& options, std::int32_t kb = 2,
                 std::string delimiter = ";", std::uint64_t limit = kNoStatementLimit) {
    TempFolder dir;
    WriteWholeFile(dir.File("in.sql"), text);
    return ReadFile(dir.File("in.sql"), options, kb, delimiter, limit);
}

struct Case {
    const char* name;
    std::string input;
    Statements expected;
    std::string endDelimiter = ";";
    SSqlReadStop::EReason stop = SSqlReadStop::kNone; // the last call's, if one stopped early
};

std::vector<Case> Cases() {
    return {
        {"OneLinePerStatementLF", "SELECT 1;\nSELECT 2;\n", {"SELECT 1", "SELECT 2"}},
        {"InsertOverTwoLinesCRLF",
         "INSERT INTO t VALUES (1),\r\n(2);\r\nSELECT 3;\r\n",
         {"INSERT INTO t VALUES (1),\r\n(2)", "SELECT 3"}},
        {"CarriageReturnsOnly", "SELECT 1;\rSELECT\r2;\r", {"SELECT 1", "SELECT\r2"}},
        {"CommentAndEmptyLinesOnly", "-- a comment\r\n\r\n--\n\n-- another\n", {}},
        {"CommentLinesBetweenStatements", "-- head\nSELECT 1;\n--x\n\nSELECT 2;\n", {"SELECT 1", "SELECT 2"}},
        {"CommentInsideAStatementStays", "SELECT\n-- inside\n1;\n", {"SELECT\n-- inside\n1"}},
        {"CommentsBeforeAStatementAreDropped",
         "# hash\nSELECT 1;\n/* block; */ SELECT 2;\n/*!40101 SET NAMES utf8mb4 */;\n",
         {"SELECT 1", "SELECT 2", "/*!40101 SET NAMES utf8mb4 */"}},
        {"TrimmedBothEnds", "  \tSELECT 1  ;\n   \n  SELECT 2 ;\n", {"SELECT 1", "SELECT 2"}},
        {"TwoStatementsOnOneLine", "SELECT 1; SELECT 2;\n", {"SELECT 1", "SELECT 2"}},
        // A line comment after the delimiter joins the statement, as the standard client with
        // --comments sends it: a routine keeps it at the end of its body.
        {"CommentAfterTheDelimiterJoinsTheStatement",
         "SELECT 1; -- note; more\nSELECT 2;\n",
         {"SELECT 1 -- note; more", "SELECT 2"}},
        {"HashCommentAfterTheDelimiterJoinsTheStatement",
         "CREATE FUNCTION f() RETURNS INT\nRETURN\n1;\t # why; not 2\r\nSELECT 2;#\n",
         {"CREATE FUNCTION f() RETURNS INT\nRETURN\n1\t # why; not 2", "SELECT 2#"}},
        {"CommentAfterAnOwnDelimiterJoinsTheStatement",
         "DELIMITER $$\nBEGIN NOT ATOMIC SELECT 1; END$$ -- e\n",
         {"BEGIN NOT ATOMIC SELECT 1; END -- e"},
         "$$"},
        {"TrailingCommentAtTheEndOfTheFile", "SELECT 1; # last", {"SELECT 1 # last"}},
        {"OtherTextAfterTheDelimiterDoesNotJoin",
         "SELECT 1; /* later */ SELECT 2; --x\nSELECT 3; -\nSELECT 4;\n",
         {"SELECT 1", "SELECT 2", "SELECT 3", "-\nSELECT 4"}},
        {"ManyStatementsAndCommentsOnOneLine",
         "SELECT 1; SELECT 2; # x; y\nSELECT 3;/* c; */SELECT 4;;",
         {"SELECT 1", "SELECT 2 # x; y", "SELECT 3", "SELECT 4"}},
        {"EmptyStatementsAreSkipped", "SELECT 1;\n;\n ; ;SELECT 2;\n", {"SELECT 1", "SELECT 2"}},
        {"DelimiterInQuotedText",
         "SELECT 'a;' AS `x;y`, \"b;\nc\";\nSELECT 2;\n",
         {"SELECT 'a;' AS `x;y`, \"b;\nc\"", "SELECT 2"}},
        {"EscapedAndDoubledQuotes",
         "SELECT 'it\\'s;\n', 'a''b;\n', \"q\\\";\n\";\n",
         {"SELECT 'it\\'s;\n', 'a''b;\n', \"q\\\";\n\""}},
        {"BackslashInBackQuotesEscapesNothing",
         "SELECT 1 AS `a\\`, 'x;\ny';\n",
         {"SELECT 1 AS `a\\`, 'x;\ny'"}},
        {"BlockCommentInAStatementStays",
         "SELECT 1 /* note;\n more; */ + 1;\n",
         {"SELECT 1 /* note;\n more; */ + 1"}},
        {"LineCommentsInAStatementStay", "SELECT 1 -- a;\n+ 1 # b;\n;\n", {"SELECT 1 -- a;\n+ 1 # b;"}},
        {"DashesNeedABlankOrControlByteInAStatement",
         "SELECT 5--1;\nSELECT 1 --\t;\n;\n",
         {"SELECT 5--1", "SELECT 1 --\t;"}},
        {"VersionedCommentsAreSplitAsText",
         "/*M!100100 SELECT 'a;\nb' */;\n/*!40101 SET @a = 1; SET @b = 2 */;\n",
         {"/*M!100100 SELECT 'a;\nb' */", "/*!40101 SET @a = 1", "SET @b = 2 */"}},
        {"RoutineBodyKeepsItsComments",
         "DELIMITER ;;\nCREATE PROCEDURE p()\nBEGIN\n  -- not the end;;\n  SELECT 1; # one;;\n"
         "  /* two;; */ SELECT 2;\nEND ;;\nDELIMITER ;\n",
         {"CREATE PROCEDURE p()\nBEGIN\n  -- not the end;;\n  SELECT 1; # one;;\n  /* two;; */ SELECT "
          "2;\nEND"}},
        {"DelimiterBlock",
         "DELIMITER ;;\nCREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN\n  SET NEW.a = 1;\nEND ;;\n"
         "DELIMITER ;\nSELECT 1;\n",
         {"CREATE TRIGGER tr BEFORE INSERT ON t FOR EACH ROW BEGIN\n  SET NEW.a = 1;\nEND", "SELECT 1"}},
        {"DelimiterLowerCaseAndItsFirstWordOnly",
         "delimiter $$\nSELECT 1$$\nDeLiMiTeR  //  -- a note\nSELECT 2 //\n",
         {"SELECT 1", "SELECT 2"},
         "//"},
        {"DelimiterAfterCommentsAtTheStart",
         "/* head */\n-- x\n  DELIMITER\t$$\r\nSELECT 1$$\n",
         {"SELECT 1"},
         "$$"},
        {"DelimiterWordWithoutBlankIsText", "DELIMITER\n;\n", {"DELIMITER"}},
        {"DelimiterLineInsideAStatementIsText", "SELECT\nDELIMITER $$\n1;\n", {"SELECT\nDELIMITER $$\n1"}},
        {"EndsInsideADelimiterBlock", "DELIMITER ;;\nSELECT 1;;\n", {"SELECT 1"}, ";;"},
        {"LastStatementWithoutLineBreak", "SELECT 1;\nSELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"LastStatementWithoutDelimiter",
         "SELECT 1;\nDELETE FROM t\nWHERE",
         {"SELECT 1"},
         ";",
         SSqlReadStop::kUnfinished},
        {"EndsInsideQuotedText",
         "SELECT 1;\nINSERT INTO t VALUES ('a;\n",
         {"SELECT 1"},
         ";",
         SSqlReadStop::kUnfinished},
        {"EndsInsideACommentBetweenStatements", "SELECT 1;\n/* trailing;\n", {"SELECT 1"}},
        {"LastLineIsADelimiterChange", "SELECT 1;\nDELIMITER ;;", {"SELECT 1"}, ";;"},
        {"TrailingBlanksAreNotAStatement", "SELECT 1;\n   ", {"SELECT 1"}},
        {"StrayDelimiterAtTheEnd", "SELECT 1;\n;\n", {"SELECT 1"}},
        {"BytesPassUnchanged",
         "INSERT INTO t VALUES ('a\\'b\",\xc3\xa9\0z');\n"s,
         {"INSERT INTO t VALUES ('a\\'b\",\xc3\xa9\0z')"s}},
        {"LineBreakInAQuotedValue", "INSERT INTO t VALUES ('x;\n');\n", {"INSERT INTO t VALUES ('x;\n')"}},
        {"NulByteOutsideQuotedTextIsNoSql",
         "SELECT 1;\nSELECT 2\0;\nSELECT 3;\n"s,
         {"SELECT 1"},
         ";",
         SSqlReadStop::kNotSql},
        {"BinaryBytesAreNoSql",
         "\x89PNG\r\n\x1a\n\0\0\0\rIHDR;\n\x01\x02;\n"s,
         {},
         ";",
         SSqlReadStop::kNotSql},
        {"MariadbDumpHead",
         "/*M!999999\\- enable the sandbox mode */ \n-- MariaDB dump 10.19  Distrib 10.11.6-MariaDB\n--\n"
         "-- Host: 127.0.0.1    Database: sakila\n-- ------\n\n/*!40101 SET @OLD_CHARACTER_SET_CLIENT="
         "@@CHARACTER_SET_CLIENT */;\n/*!40101 SET NAMES utf8mb4 */;\n",
         {"/*M!999999\\- enable the sandbox mode */ \n-- MariaDB dump 10.19  Distrib 10.11.6-MariaDB\n--\n"
          "-- Host: 127.0.0.1    Database: sakila\n-- ------\n\n/*!40101 SET @OLD_CHARACTER_SET_CLIENT="
          "@@CHARACTER_SET_CLIENT */",
          "/*!40101 SET NAMES utf8mb4 */"}},
    };
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ReadSqlStatementsCases : public testing::TestWithParam<Case> {};

} // namespace

// Every case gives the same statements in every buffer mode, also when blocks of 1 KB cut its
// lines, line breaks and delimiters apart at different places.
TEST_P(ReadSqlStatementsCases, SameStatementsInEveryModeAndAtEveryBlockBorder) {
    const Case& c = GetParam();
    const std::string comment = "-- " + std::string(1020, 'c') + "\n";
    const std::string statement = "SELECT '" + std::string(1017, 's') + "'";
    for (std::size_t shift = 0; shift < 8; ++shift) {
        // Prefixes of 0 to 7 bytes more than a block: a comment, or a statement with CR LF.
        std::string prefix =
            shift % 2 ? comment + std::string(shift, '\n') : statement + std::string(shift, ' ') + ";\r\n";
        Statements expected = c.expected;
        if (shift % 2 == 0)
            expected.insert(expected.begin(), statement); // the blanks before the delimiter are trimmed
        for (auto options : {Buffer(0), Buffer(1, 2), Buffer(2)}) {
            SCOPED_TRACE("mode " + std::to_string(options.BUFFER_MODE) + ", shift " + std::to_string(shift));
            Reading r = ReadText(prefix + c.input, options, 1);
            EXPECT_EQ(r.All(), expected);
            EXPECT_EQ(r.delimiter, c.endDelimiter);
            EXPECT_EQ(r.stops.empty() ? SSqlReadStop::kNone : r.stops.back().reason, c.stop);
            EXPECT_LE(r.stops.size(), 1u);
        }
    }
    EXPECT_EQ(ReadText(c.input, Buffer(2), 2).All(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReadSqlStatementsCases, testing::ValuesIn(Cases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReadSqlStatements, BatchSizesOfTheBufferModes) {
    std::string text;
    for (int i = 0; i < 450; ++i)
        text += "INSERT INTO t VALUES (" + std::to_string(i) + ");\r\n";

    auto sizes = [](const Reading& r) {
        std::vector<std::size_t> result;
        for (const auto& batch : r.batches)
            result.push_back(batch.size());
        return result;
    };
    EXPECT_EQ(sizes(ReadText(text, Buffer(1, 200))), (std::vector<std::size_t>{200, 200, 50}));
    EXPECT_EQ(sizes(ReadText(text, Buffer(2))), (std::vector<std::size_t>{450}));

    // One statement per call; the position stands right after its delimiter and the line end
    // after it, so the last call returns the last statement.
    Reading single = ReadText(text, Buffer(0));
    ASSERT_EQ(single.batches.size(), 450u);
    EXPECT_EQ(single.batches[1], Statements{"INSERT INTO t VALUES (1)"});
    EXPECT_EQ(single.positions[0], static_cast<std::int64_t>(text.find('\n') + 1));
    EXPECT_EQ(single.batches.back(), Statements{"INSERT INTO t VALUES (449)"});
    // A batch size of 0 cannot stop the batch from filling: one statement per call as well.
    EXPECT_EQ(sizes(ReadText(text, Buffer(1, 0))), sizes(single));
}

TEST(ReadSqlStatements, DelimiterCarriedFromFileToFile) {
    TempFolder dir;
    WriteWholeFile(dir.File("a.sql"),
                   "SELECT 1;\nDELIMITER ;;\nCREATE PROCEDURE p() BEGIN SELECT 1; END;;\n");
    WriteWholeFile(dir.File("b.sql"), "CREATE PROCEDURE q() BEGIN SELECT 2; END;;\ndelimiter ;\nSELECT 3;\n");
    Reading a = ReadFile(dir.File("a.sql"), Buffer(2), 2);
    EXPECT_EQ(a.delimiter, ";;");
    Reading b = ReadFile(dir.File("b.sql"), Buffer(2), 2, a.delimiter);
    EXPECT_EQ(b.All(), (Statements{"CREATE PROCEDURE q() BEGIN SELECT 2; END", "SELECT 3"}));
    EXPECT_EQ(b.delimiter, ";");
    // Read without the carried delimiter, the body is cut wrongly.
    EXPECT_EQ(ReadFile(dir.File("b.sql"), Buffer(2), 2).All(),
              (Statements{"CREATE PROCEDURE q() BEGIN SELECT 2", "END", "SELECT 3"}));
}

TEST(ReadSqlStatements, VeryLongStatementsAcrossManyBlocks) {
    std::string values;
    for (int i = 0; i < 300000; ++i)
        values += (i ? ",(" : "(") + std::to_string(i) + ",'" + std::string(i % 17, 'v') + "')";
    std::string multiLine = "INSERT INTO t VALUES (1),\r\n" + values + "\r\n,(2)";
    std::string text = "INSERT INTO t VALUES " + values + ";\n" + multiLine + ";\r\nSELECT 1;";
    ASSERT_GT(values.size(), 4u * 1024 * 1024);
    for (std::int32_t kb : {1, 3, 64}) {
        Reading r = ReadText(text, Buffer(0), kb);
        ASSERT_EQ(r.All().size(), 3u) << kb;
        EXPECT_TRUE(r.All()[0] == "INSERT INTO t VALUES " + values) << kb;
        EXPECT_TRUE(r.All()[1] == multiLine) << kb;
        EXPECT_EQ(r.All()[2], "SELECT 1");
    }
}

TEST(ReadSqlStatements, NoBlockNoProgressAndAShortFileFail) {
    TempFolder dir;
    WriteWholeFile(dir.File("a.sql"), "SELECT 1;\nSELECT 2;\n");
    ExclusiveFile file;
    ASSERT_TRUE(file.Open(dir.File("a.sql"), ExclusiveFile::Mode::Read));
    std::string delimiter = ";";
    Statements batch;
    for (std::int32_t kb : {0, -1}) {
        EXPECT_FALSE(ReadSqlStatements(file, file.Length(), batch, delimiter, Buffer(1), kb)) << kb;
        EXPECT_EQ(file.Position(), 0);
        EXPECT_TRUE(batch.empty());
    }
    // The file is shorter than the length the caller took: a failure, not an endless "no bytes".
    EXPECT_FALSE(ReadSqlStatements(file, file.Length() + 100, batch, delimiter, Buffer(2), 1));

    // A length shorter than the file: reading stops there.
    ASSERT_TRUE(file.Seek(0));
    batch.clear();
    EXPECT_TRUE(ReadSqlStatements(file, 10, batch, delimiter, Buffer(2), 1));
    EXPECT_EQ(batch, Statements{"SELECT 1"});
    EXPECT_EQ(file.Position(), 10);
}

TEST(ReadSqlStatements, PositionsBeyondFourGigabytes) {
    TempFolder dir;
    const std::int64_t start = (std::int64_t{5} << 30) + 7; // a sparse file of 5 GiB and a little
    std::string tail = "SELECT 1;\r\nSELECT 2;\r\n";
    {
        ExclusiveFile out;
        ASSERT_TRUE(out.Open(dir.File("big.sql"), ExclusiveFile::Mode::CreateWrite));
        ASSERT_TRUE(out.Seek(start));
        ASSERT_TRUE(out.Write(tail));
    }
    ExclusiveFile file;
    ASSERT_TRUE(file.Open(dir.File("big.sql"), ExclusiveFile::Mode::Read));
    std::int64_t length = file.Length();
    ASSERT_EQ(length, start + static_cast<std::int64_t>(tail.size()));
    ASSERT_TRUE(file.Seek(start));
    std::string delimiter = ";";
    Statements batch;
    ASSERT_TRUE(ReadSqlStatements(file, length, batch, delimiter, Buffer(0), 2));
    EXPECT_EQ(batch, Statements{"SELECT 1"});
    EXPECT_EQ(file.Position(), start + 11);
    batch.clear();
    ASSERT_TRUE(ReadSqlStatements(file, length, batch, delimiter, Buffer(2), 2));
    EXPECT_EQ(batch, Statements{"SELECT 2"});
    EXPECT_EQ(file.Position(), length);
}

TEST(ReadSqlStatements, BatchesStopGrowingAtTheByteLimit) {
    const std::string statement = "INSERT INTO t VALUES ('" + std::string(1024 * 1024 - 30, 'x') + "')";
    std::string text;
    const std::size_t count = kMaxSqlBatchBytes / statement.size() + 5;
    for (std::size_t i = 0; i < count; ++i)
        text += statement + ";\n";
    Reading r = ReadText(text, Buffer(2), 64);
    ASSERT_EQ(r.batches.size(), 2u);
    EXPECT_EQ(r.batches[0].size(), kMaxSqlBatchBytes / statement.size() + 1);
    EXPECT_EQ(r.All().size(), count);
    // A batch already holding statements counts them as well.
    TempFolder dir;
    WriteWholeFile(dir.File("a.sql"), statement + ";\n" + statement + ";\n");
    ExclusiveFile file;
    ASSERT_TRUE(file.Open(dir.File("a.sql"), ExclusiveFile::Mode::Read));
    Statements batch(kMaxSqlBatchBytes / statement.size(), statement);
    std::string delimiter = ";";
    ASSERT_TRUE(ReadSqlStatements(file, file.Length(), batch, delimiter, Buffer(2), 64));
    EXPECT_EQ(batch.size(), kMaxSqlBatchBytes / statement.size() + 1);
}

// A statement longer than the limit is not listed: it is skipped up to its real end (delimiters
// in its quoted text and comments do not end it) and reported with its place and size, and what
// comes before and after it is read as usual, in every mode and block size. A statement of exactly
// the limit is listed, also with blanks between it and its delimiter.
TEST(ReadSqlStatements, StatementsLongerThanTheLimitAreSkipped) {
    const std::uint64_t limit = 3000;
    const std::string fits = "SELECT '" + std::string(limit - 9, 'f') + "'";
    ASSERT_EQ(fits.size(), limit);
    const std::string oneOver = "SELECT '" + std::string(limit - 8, 'o') + "'";
    const std::string longer = "SELECT '" + std::string(5000, 'x') + "', ';\n' /* ; */ # ;\n+ 1";
    const std::string text =
        "SELECT 1;\n" + fits + "   \n ;\n" + oneOver + ";\r\n" + longer + ";\nSELECT 3;\n" + fits + " ;";
    for (std::int32_t kb : {1, 2, 64}) {
        for (auto options : {Buffer(0), Buffer(1, 2), Buffer(2)}) {
            SCOPED_TRACE("mode " + std::to_string(options.BUFFER_MODE) + ", " + std::to_string(kb) + " KB");
            Reading r = ReadText(text, options, kb, ";", limit);
            EXPECT_EQ(r.All(), (Statements{"SELECT 1", fits, "SELECT 3", fits}));
            ASSERT_EQ(r.stops.size(), 2u);
            EXPECT_EQ(r.stops[0].reason, SSqlReadStop::kTooLong);
            EXPECT_EQ(r.stops[0].offset, static_cast<std::int64_t>(text.find(oneOver)));
            EXPECT_EQ(r.stops[0].bytes, limit + 1);
            EXPECT_EQ(r.stops[1].reason, SSqlReadStop::kTooLong);
            EXPECT_EQ(r.stops[1].offset, static_cast<std::int64_t>(text.find(longer)));
            EXPECT_EQ(r.stops[1].bytes, longer.size());
        }
    }
}

namespace {

// Reads the file call by call as the restore does, in the quoting a session would be in after each
// batch: the last SET of sql_mode read decides (the test's stand-in for the server's status).
Reading ReadFollowingTheMode(const std::string& text, std::int32_t kb) {
    TempFolder dir;
    WriteWholeFile(dir.File("in.sql"), text);
    Reading reading;
    ExclusiveFile file;
    EXPECT_TRUE(file.Open(dir.File("in.sql"), ExclusiveFile::Mode::Read));
    std::string delimiter = ";";
    bool backslashEscapes = true;
    while (file.Position() < file.Length()) {
        Statements batch;
        SSqlReadStop stop;
        EXPECT_TRUE(ReadSqlStatements(file, file.Length(), batch, delimiter, Buffer(2), kb, &stop,
                                      kNoStatementLimit, backslashEscapes));
        if (stop.reason == SSqlReadStop::kSqlModeSet)
            backslashEscapes = batch.back().find("NO_BACKSLASH_ESCAPES") == std::string::npos;
        reading.batches.push_back(batch);
        reading.stops.push_back(stop);
        if (stop.reason == SSqlReadStop::kUnfinished || stop.reason == SSqlReadStop::kNotSql)
            break;
    }
    return reading;
}

} // namespace

// A statement that may set the sql_mode ends its batch, and the next call reads quoted text as it is
// told: without escapes a backslash before a quote ends nothing; with them again, it escapes. Every
// block size cuts the quoted text somewhere.
TEST(ReadSqlStatements, AStatementThatSetsTheSqlModeEndsTheBatchAndTheNextReadsInItsQuoting) {
    const std::string text = "SELECT 'a\\';';\n"
                             "/*!50003 SET sql_mode = 'NO_BACKSLASH_ESCAPES' */;\n"
                             "CREATE PROCEDURE p() SELECT 'C:\\', \"D:\\\";\n"
                             "SELECT 1;\n"
                             "/*!50003 SET sql_mode = @saved_sql_mode */;\n"
                             "SELECT 'x\\';';\n";
    for (std::int32_t kb : {1, 2, 64}) {
        SCOPED_TRACE(kb);
        const Reading r = ReadFollowingTheMode(text, kb);
        ASSERT_EQ(r.batches.size(), 3u);
        EXPECT_EQ(r.batches[0],
                  (Statements{"SELECT 'a\\';'", "/*!50003 SET sql_mode = 'NO_BACKSLASH_ESCAPES' */"}));
        EXPECT_EQ(r.batches[1], (Statements{"CREATE PROCEDURE p() SELECT 'C:\\', \"D:\\\"", "SELECT 1",
                                            "/*!50003 SET sql_mode = @saved_sql_mode */"}));
        EXPECT_EQ(r.batches[2], (Statements{"SELECT 'x\\';'"}));
        EXPECT_EQ(r.stops[0].reason, SSqlReadStop::kSqlModeSet);
        EXPECT_EQ(r.stops[1].reason, SSqlReadStop::kSqlModeSet);
        EXPECT_EQ(r.stops[2].reason, SSqlReadStop::kNone);
    }
}

// Read with escapes, the same body opens a quote that the file ends inside: the stop tells where
// the statement it cut starts.
TEST(ReadSqlStatements, TheStatementTheFileEndsInsideIsPlaced) {
    const std::string text = "SELECT 1;\nCREATE PROCEDURE p() SELECT 'C:\\';\nSELECT 2;\n";
    for (std::int32_t kb : {1, 64}) {
        const Reading r = ReadText(text, Buffer(2), kb);
        ASSERT_FALSE(r.stops.empty());
        EXPECT_EQ(r.stops.back().reason, SSqlReadStop::kUnfinished);
        EXPECT_EQ(r.stops.back().offset, 10);
        EXPECT_EQ(r.All(), Statements{"SELECT 1"});
    }
}

// A UTF-8 byte-order mark at the start of the file is no part of the first statement, as the
// standard client reads it; the offsets of the stops still count the file's bytes. Elsewhere the
// bytes are text like any other.
TEST(ReadSqlStatements, AByteOrderMarkAtTheFileStartIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        std::string input;
        Statements statements;
        SSqlReadStop::EReason stop = SSqlReadStop::kNone;
        std::int64_t offset = 0;
    } cases[] = {
        {mark + "SELECT 1;\nSELECT 2;\n", {"SELECT 1", "SELECT 2"}},
        {mark + "-- head\nSELECT 1;\n", {"SELECT 1"}},
        {mark, {}},
        {"SELECT 1;\n" + mark + "SELECT 2;\n", {"SELECT 1", mark + "SELECT 2"}},
        {mark + "SELECT 1;\nSELECT 2\0;\n"s, {"SELECT 1"}, SSqlReadStop::kNotSql, 21},
        {mark + "SELECT 1;\nSELECT 2", {"SELECT 1"}, SSqlReadStop::kUnfinished, 13},
    };
    for (const auto& c : cases)
        for (std::int32_t kb : {1, 2}) {
            SCOPED_TRACE(testing::PrintToString(c.input) + ", " + std::to_string(kb) + " KB");
            const Reading r = ReadText(c.input, Buffer(2), kb);
            EXPECT_EQ(r.All(), c.statements);
            ASSERT_EQ(r.stops.size(), c.stop == SSqlReadStop::kNone ? 0u : 1u);
            if (!r.stops.empty()) {
                EXPECT_EQ(r.stops[0].reason, c.stop);
                EXPECT_EQ(r.stops[0].offset, c.offset);
            }
        }
}

// The stop check is asked before every block: inside one long quoted text (a sparse file of a
// gigabyte after "SELECT '") the read ends as soon as it says stop, within the block it was asked
// before, and a stop already asked reads nothing. The statements listed before it stay.
TEST(ReadSqlStatements, AStopIsSeenInsideALongQuotedText) {
    TempFolder dir;
    const std::string head = "SELECT 1;\nSELECT '";
    const std::int64_t length = std::int64_t{1} << 30;
    {
        ExclusiveFile out;
        ASSERT_TRUE(out.Open(dir.File("long.sql"), ExclusiveFile::Mode::CreateWrite));
        ASSERT_TRUE(out.Write(head));
        ASSERT_TRUE(out.Seek(length - 1));
        ASSERT_TRUE(out.Write(std::string("x")));
    }
    for (int stopAt : {1, 2, 5}) {
        SCOPED_TRACE("stop at check " + std::to_string(stopAt));
        ExclusiveFile file;
        ASSERT_TRUE(file.Open(dir.File("long.sql"), ExclusiveFile::Mode::Read));
        ASSERT_EQ(file.Length(), length);
        std::string delimiter = ";";
        Statements batch;
        SSqlReadStop stop;
        int checks = 0;
        EXPECT_TRUE(ReadSqlStatements(file, length, batch, delimiter, Buffer(2), 1, &stop, kNoStatementLimit,
                                      true, [&] { return ++checks >= stopAt; }));
        EXPECT_EQ(checks, stopAt);
        EXPECT_EQ(stop.reason, SSqlReadStop::kStopped);
        EXPECT_EQ(batch, stopAt == 1 ? Statements{} : Statements{"SELECT 1"});
        EXPECT_LE(file.Position(), std::int64_t{1024} * (stopAt - 1)) << "no more than a block a check";
    }
}
