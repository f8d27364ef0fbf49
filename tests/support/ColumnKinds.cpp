/*
 * Creates four tables in the named database and fills them with rows that are hard to give back
 * exactly. All statements go through server.Exec, and every table name is qualified with the
 * backtick-quoted database prefix built first.
 */
#include "support/ColumnKinds.h"

namespace testsupport {

void LoadColumnKinds(TestServer& server, const std::string& database) {
    const std::string d = "`" + database + "`.";
    server.Exec("CREATE TABLE " + d + "t (id INT PRIMARY KEY, c FLOAT, h INT INVISIBLE DEFAULT 7)");
    server.Exec("INSERT INTO " + d + "t (id, c, h) VALUES (1, 3.4028234e38, 11), (2, -1.17549435e-38, NULL)");
    // The doubled backtick inside an identifier stands for one literal backtick. The other names
    // add a space, non-ASCII bytes and the reserved word select.
    server.Exec("CREATE TABLE " + d +
                "`gen``erated` (id INT PRIMARY KEY, twice INT AS (id * 2) VIRTUAL, "
                "`na me` VARCHAR(20) AS (CONCAT('n', id)) PERSISTENT, n VARCHAR(10), "
                "`in``vis \xC3\xBC` INT INVISIBLE DEFAULT 5, `select` FLOAT INVISIBLE)");
    // The invisible columns are named explicitly, because an INSERT without a column list would
    // leave them at their defaults.
    server.Exec("INSERT INTO " + d + "`gen``erated` (id, n, `in``vis \xC3\xBC`, `select`) VALUES " +
                "(1, 'a', 50, 0.1), (2, NULL, NULL, NULL), (3, 'c', 5, -2.5)");
    server.Exec("CREATE TABLE " + d +
                "floats (id INT PRIMARY KEY, f FLOAT, m FLOAT(7,4) UNSIGNED ZEROFILL, u FLOAT UNSIGNED, "
                "g DOUBLE)");
    server.Exec("INSERT INTO " + d +
                "floats VALUES (1, 3.4028234e38, 999.9999, 3.4028234e38, 1.1), "
                "(2, -1.17549435e-38, 0.0001, 1.17549435e-38, NULL), (3, 1.1, 1.1, 1.1, -0.5), "
                "(4, NULL, NULL, NULL, NULL), (5, 0, 0, 0, 0), (6, 16777217, 123.4567, 16777217, 1e300), "
                "(7, 1.4e-45, 12.5, 1.4e-45, 2), (8, -3.4028234e38, 0.1, 0.1, 3), (9, 0.1, 1, 1e10, 4)");
    // seq_1_to_2000 is the sequence table, so ids run from 101 to 2100. The exponent seq % 82 - 44
    // ranges from -44 to 37; for example, seq 50 gives 10^6 times a factor between 0.5 and 1. The
    // seeded RAND calls give the same values on every run.
    server.Exec(
        "INSERT INTO " + d +
        "floats SELECT 100 + seq, "
        "IF(RAND(seq) < 0.5, -1, 1) * (0.5 + RAND(seq + 4) / 2) * POW(10, CAST(seq AS SIGNED) % 82 - 44), "
        "ROUND(RAND(seq + 1) * 999, 4), RAND(seq + 2) * POW(10, seq % 38), RAND(seq + 3) FROM " +
        d + "seq_1_to_2000");
    server.Exec("CREATE TABLE " + d + "plain (id INT PRIMARY KEY, v VARCHAR(20), d DOUBLE)");
    server.Exec("INSERT INTO " + d + "plain VALUES (1, 'one', 0.1), (2, NULL, -1e-300)");
}

} // namespace testsupport
