/*
 * Tests the text helpers used around object statements: inserting a fragment before a word in a
 * statement's head, splitting a definer at its first @, flattening a comment onto one line,
 * spotting a trailing line comment, and wrapping text in a versioned comment. Searches skip quoted
 * names, literals and comments, and the SQL mode's quoting can be passed as a pair of flags.
 */
#include "mysql/DumpObjectText.h"

#include <gtest/gtest.h>

TEST(DumpObjectText, InsertBeforeFirstOnlyAfterTheStart) {
    // Only the first match is used, and a match at the very start is ignored, so a text that
    // begins with the word comes back unchanged, as does a text without it.
    EXPECT_EQ(InsertBeforeFirst("CREATE DEFINER=a DEFINER=b", " DEFINER=", "*/ /*!50017"),
              "CREATE*/ /*!50017 DEFINER=a DEFINER=b");
    EXPECT_EQ(InsertBeforeFirst(" DEFINER=a", " DEFINER=", "X"), " DEFINER=a");
    EXPECT_EQ(InsertBeforeFirst("CREATE TRIGGER", " DEFINER=", "X"), "CREATE TRIGGER");
    // Words inside the definer's names, a literal or a comment are no part of the statement's head.
    EXPECT_EQ(InsertBeforeFirst("CREATE DEFINER=`a TRIGGER b`@`%` TRIGGER t", " TRIGGER ", "*/ /*!50003"),
              "CREATE DEFINER=`a TRIGGER b`@`%`*/ /*!50003 TRIGGER t");
    // These flags make double quotes quote names, so the EVENT inside the double-quoted definer is
    // passed over.
    EXPECT_EQ(InsertBeforeFirst("CREATE DEFINER=\"a EVENT b\"@\"%\" EVENT e", " EVENT ", "X", {true, true}),
              "CREATE DEFINER=\"a EVENT b\"@\"%\"X EVENT e");
    EXPECT_EQ(InsertBeforeFirst("CREATE /* EVENT x */ 'EVENT ' EVENT e", " EVENT ", "X"),
              "CREATE /* EVENT x */ 'EVENT 'X EVENT e");
}

TEST(DumpObjectText, DefinerSplitsAtTheFirstAt) {
    struct Case {
        const char* definer;
        bool split;
        const char* user;
        const char* host;
    } cases[] = {
        {"u@h", true, "u", "h"}, {"a@b@c", true, "a", "b@c"}, {"uh", false, "", ""},
        {"@h", false, "", ""},   {"u@", false, "", ""},       {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string user = "x", host = "y";
        // On success user and host take the two parts; on failure both are emptied, replacing the
        // preset x and y. An empty user or host counts as failure, and any later @ stays in the
        // host.
        EXPECT_EQ(SplitDefiner(c.definer, user, host), c.split) << c.definer;
        EXPECT_EQ(user, c.user) << c.definer;
        EXPECT_EQ(host, c.host) << c.definer;
    }
}

TEST(DumpObjectText, CommentTextStaysOnOneLine) {
    EXPECT_EQ(CommentText("shop"), "shop");
    // Each CR and LF becomes one space, so the trailing CR LF leaves two spaces.
    EXPECT_EQ(CommentText("a\nDROP DATABASE b;\r\n"), "a DROP DATABASE b;  ");
}

TEST(DumpObjectText, EndsInLineComment) {
    struct Case {
        const char* sql;
        bool comment;
    } cases[] = {
        {"SET x = 1", false},
        {"SET x = 1 -- one", true},
        {"SET x = 1 --", true},
        {"SET x = 1 #one", true},
        {"SET x = 1 -- one\nSET y = 2", false},
        {"SET x = 1--1", false}, // minus minus one, not a comment
        {"SET x = '-- no'", false},
        {"SET x = \"# no\"", false},
        {"SET `a -- b` = 1", false},
        {"SET x = 'it\\'s -- no'", false},
        {"SET x = 'it''s -- no'", false},
        {"BEGIN /* -- no */ END", false},
        {"BEGIN /* # no", false},            // an open block comment is no line comment
        {"SET x = 1 /*!50003 -- yes", true}, // a versioned comment is code
        {"SET x = 'a' -- 'b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndsInLineComment(c.sql), c.comment) << c.sql;
    // Read with the quoting of the object's SQL mode.
    EXPECT_TRUE(EndsInLineComment("RETURN 'C:\\' -- the path", {false, false}));
    EXPECT_FALSE(EndsInLineComment("RETURN 'C:\\' -- the path'", {false, true}));
    EXPECT_TRUE(EndsInLineComment("SET \"a\\\" -- b", {true, true}));
    EXPECT_FALSE(EndsInLineComment("SET x = \"a\\\" -- b\"", {false, true}));
}

TEST(DumpObjectText, VersionedCommentEndsOnALineOfItsOwnAfterALineComment) {
    EXPECT_EQ(VersionedComment("50003", "CREATE TRIGGER t"), "/*!50003 CREATE TRIGGER t */");
    EXPECT_EQ(VersionedComment("50106", "CREATE EVENT e DO SET @a = 1 -- set"),
              "/*!50106 CREATE EVENT e DO SET @a = 1 -- set\n */");
}
