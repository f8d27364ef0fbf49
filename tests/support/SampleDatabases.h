#pragma once
// The sample databases on the test servers (scripts/test-server.sh): our own fixture "awkward"
// (tests/fixtures/awkward.sql), always, and sakila, a real database nobody here wrote, when the
// fixtures folder holds it. Tests that check a behaviour on whole databases run on both, each
// taking the tables it needs from the description below.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct SampleDatabase {
    std::string name;   // the database on both test servers
    std::string table;  // a table with a few rows
    std::string parent; // a table another one refers to by a foreign key
    std::string child;  // the table that refers to parent
    std::string view;   // a view over more than one table
    std::string large;  // a table whose export takes more than 64 KB
    unsigned largeRows; // the rows of large
    unsigned tables;    // the base tables of the database
};

const SampleDatabase& Sakila();
const SampleDatabase& Awkward();
// Both, for test cases parameterised over them (see SampleName).
const std::vector<SampleDatabase>& SampleDatabases();
// Names a test case after its sample database, and prints it by its name.
std::string SampleName(const testing::TestParamInfo<SampleDatabase>& info);
void PrintTo(const SampleDatabase& sample, std::ostream* os);

// The folder holding sakila/: DORVANE_FIXTURES when set, else ../shared/fixtures beside the project.
std::string FixturesFolder();
// A file of the sakila fixture, such as "sakila-schema.sql".
std::string SakilaFile(const std::string& name);
// A file of our own fixtures in tests/fixtures/, such as "awkward.sql".
std::string OwnFixtureFile(const std::string& name);
// Why the test servers do not hold the sample database, on one line; "" when they do.
std::string WhyMissing(const SampleDatabase& sample);

// The identifier between back-quotes, inner back-quotes doubled.
std::string QuoteName(const std::string& name);
// database.table, both quoted.
std::string QuoteName(const std::string& database, const std::string& table);

} // namespace testsupport

// Skips the test, with the reason, when the test servers do not hold the sample database.
#define SKIP_WITHOUT_SAMPLE(sample)                                                                          \
    if (const std::string why_ = testsupport::WhyMissing(sample); !why_.empty())                             \
    GTEST_SKIP() << why_
