/*
 * Tests the login password functions. HashLoginPassword makes a salted hash that
 * CheckLoginPassword accepts only for the same text, and an empty password stays empty. A stored
 * value that IsLoginPasswordHash does not take for a whole hash is compared as plain text. The
 * last test feeds fixed hashes, plus near-miss variants cut from them, to mark where a hash is
 * recognised and where it is not.
 */
#include "model/LoginPasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(LoginPasswordTest, HashIsSaltedAndChecksOnlyTheSameText) {
    const std::string first = HashLoginPassword("s3cret pass");
    const std::string second = HashLoginPassword("s3cret pass");
    ASSERT_TRUE(IsLoginPasswordHash(first)) << first;
    EXPECT_NE(first, second); // a fresh salt each time
    // The hash must not contain the typed text.
    EXPECT_EQ(first.find("s3cret"), std::string::npos);
    EXPECT_TRUE(CheckLoginPassword("s3cret pass", first));
    EXPECT_TRUE(CheckLoginPassword("s3cret pass", second));
    EXPECT_FALSE(CheckLoginPassword("S3cret pass", first));
    EXPECT_FALSE(CheckLoginPassword("", first));
}

// Values that are not whole hashes match only the identical typed text, with case kept. This
// includes ones that begin like a hash prefix.
TEST(LoginPasswordTest, EmptyAndOlderPlainValues) {
    struct Case {
        const char* typed;
        const char* stored;
        bool matches;
    } cases[] = {
        {"", "", true},
        {"x", "", false},
        {"plain", "plain", true},
        {"Plain", "plain", false},
        {"", "plain", false},
        {"$y$", "$y$", true},
        {"$6$", "$6$", true},
        {"$6$secret", "$6$secret", true},
        {"$y$j9T$x$y", "$y$j9T$x$y", true},
        {"$6$Secret", "$6$secret", false},
    };
    // An empty password hashes to empty, so the first row compares an empty stored value as plain
    // text.
    EXPECT_EQ(HashLoginPassword(""), "");
    for (const Case& c : cases)
        EXPECT_EQ(CheckLoginPassword(c.typed, c.stored), c.matches) << c.typed << " / " << c.stored;
}

// Only a whole hash of the form the program makes is checked as a hash: an older plain password
// that merely begins like one is compared as plain text.
TEST(LoginPasswordTest, OnlyAWholeHashIsTakenForAHash) {
    // These three are hashes of "pw", as the checks at the end show. The failing variants below
    // are sliced from them.
    const std::string yescrypt = "$y$j9T$rSL3b1nTMFeJ8ZPRnoCWh1$m2Khg8dw8Nqvvw1Zi5Jg.683dl0EIvrETazq/ATPWo9";
    const std::string sha = "$6$HWoNnbx0llVJ5JyC$kdlt5usMcqqRd7zLw9tl0Z4yliJYpf909ASnKs60lOYauHFezgYwUrAud."
                            "UoU/KOzIRIgbMdzks0/PtwLBn2W/";
    const std::string rounds =
        "$6$rounds=6000$abc$79RNfCbbMFsV1Qelxg1xRCbq8qWYzCLhnIQrDOkMcXnJhxKwBCzutO4MZu0"
        "AB5DKRlsnTHDSWSMbGfaalAafI.";
    struct Case {
        std::string stored;
        bool hash;
    } cases[] = {
        {yescrypt, true},
        {sha, true},
        {rounds, true},
        {HashLoginPassword("typed"), true},
        {yescrypt.substr(0, yescrypt.size() - 1), false},       // a hash character short
        {sha + "x", false},                                     // one too many
        {"$6$HWoNnbx0llVJ5JyC!" + sha.substr(19), false},       // a character crypt never writes
        {"$6$" + std::string(17, 'a') + sha.substr(19), false}, // a salt longer than 16
        {"$6$rounds=x$abc" + rounds.substr(18), false},
        {"$y$j9T$$" + yescrypt.substr(30), false}, // no salt
        {"$6$", false},
        {"$y$", false},
        {"$6$my plain password", false},
        {"$5$abc$def", false},
    };
    // For each value that is not a hash, the stored text matches itself and fails with one more
    // character, which shows plain comparison.
    for (const Case& c : cases) {
        EXPECT_EQ(IsLoginPasswordHash(c.stored), c.hash) << c.stored;
        if (!c.hash) {
            EXPECT_TRUE(CheckLoginPassword(c.stored, c.stored)) << "plain value " << c.stored;
            EXPECT_FALSE(CheckLoginPassword(c.stored + "!", c.stored)) << c.stored;
        }
    }
    EXPECT_TRUE(CheckLoginPassword("pw", yescrypt));
    EXPECT_TRUE(CheckLoginPassword("pw", sha));
    EXPECT_TRUE(CheckLoginPassword("pw", rounds));
    EXPECT_FALSE(CheckLoginPassword(yescrypt, yescrypt)) << "a hash is never compared as text";
}

} // namespace
