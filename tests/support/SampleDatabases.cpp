/*
 * Describes the two sample databases as function-local statics built on first use, and builds
 * paths to fixture files from DORVANE_FIXTURES or from DORVANE_SOURCE_DIR. WhyMissing looks only
 * for the sakila schema file; any sample not named like sakila counts as present. QuoteName
 * doubles inner back-quotes.
 */
#include "support/SampleDatabases.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

const SampleDatabase& Sakila() {
    // Member order: name, table, parent, child, view, large, largeRows, tables.
    static const SampleDatabase sakila{"sakila",    "actor",  "language", "film",
                                       "film_list", "rental", 16044,      16};
    return sakila;
}

const SampleDatabase& Awkward() {
    static const SampleDatabase awkward{"awkward",     "select", "kind", "place",
                                        "place_kinds", "ledger", 2000,   7};
    return awkward;
}

const std::vector<SampleDatabase>& SampleDatabases() {
    // Holds copies of both descriptions, in this order.
    static const std::vector<SampleDatabase> all{Sakila(), Awkward()};
    return all;
}

std::string SampleName(const testing::TestParamInfo<SampleDatabase>& info) {
    return info.param.name;
}

void PrintTo(const SampleDatabase& sample, std::ostream* os) {
    *os << sample.name;
}

std::string FixturesFolder() {
    const char* set = std::getenv("DORVANE_FIXTURES");
    // A DORVANE_FIXTURES that is set but empty counts as unset.
    if (set && *set)
        return set;
    return std::string(DORVANE_SOURCE_DIR) + "/../shared/fixtures";
}

std::string SakilaFile(const std::string& name) {
    return FixturesFolder() + "/sakila/" + name;
}

std::string OwnFixtureFile(const std::string& name) {
    return std::string(DORVANE_SOURCE_DIR) + "/tests/fixtures/" + name;
}

std::string WhyMissing(const SampleDatabase& sample) {
    // Samples are told apart by name alone: Awkward() always gives "".
    if (sample.name != Sakila().name || std::filesystem::exists(SakilaFile("sakila-schema.sql")))
        return {};
    // weakly_canonical resolves ".." even when the folder does not exist, so the message shows a
    // plain path.
    return "the sakila fixture is not in " + std::filesystem::weakly_canonical(FixturesFolder()).string() +
           " (set DORVANE_FIXTURES to the folder holding sakila/)";
}

std::string QuoteName(const std::string& name) {
    std::string quoted = "`";
    for (char c : name)
        quoted += c == '`' ? std::string("``") : std::string(1, c);
    return quoted + "`";
}

std::string QuoteName(const std::string& database, const std::string& table) {
    // For example, "db" and "t" give `db`.`t`.
    return QuoteName(database) + "." + QuoteName(table);
}

} // namespace testsupport
