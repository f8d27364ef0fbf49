// Whether a statement of a dump, and a dump file, show a table.

#include "engine/restore/TableDumpStatement.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempFolder;
using testsupport::WriteWholeFile;

TEST(WhatStatementShows, EveryStatementAsItsFirstWordsSay) {
    using E = EStatementShows;
    const struct {
        const char* statement;
        E shows;
    } cases[] = {
        {"CREATE TABLE `t` (id INT)", E::Table},
        {"create or replace temporary table t (id int)", E::Table},
        {"CREATE SEQUENCE `s` start with 1", E::Table},
        {"/*!40000 ALTER TABLE `t` DISABLE KEYS */", E::Table},
        {"LOCK TABLES `t` WRITE", E::Table},
        {"INSERT INTO `t` VALUES (1)", E::Table},
        {"REPLACE INTO `t` VALUES (1)", E::Table},
        {"-- why\n/* note */ INSERT INTO t VALUES (1)", E::Table},
        {"CREATE DATABASE /*!32312 IF NOT EXISTS*/ `shop`", E::Nothing},
        {"DROP TABLE IF EXISTS `v`", E::Nothing},
        {"DROP SEQUENCE IF EXISTS `s`", E::Nothing},
        {"USE `shop`", E::Nothing},
        {"/*!40101 SET NAMES utf8mb4 */", E::Nothing},
        {"DELETE FROM `t`", E::Nothing},
        {"SELECT SETVAL(`s`, 12, 0, 0)", E::Nothing},
        {"ALTER DATABASE `shop` CHARACTER SET utf8mb4", E::Nothing},
        {"", E::Nothing},
        {"/*!50001 DROP VIEW IF EXISTS `v`*/", E::OtherObject},
        {"/*!50001 CREATE VIEW `v` AS SELECT  1 AS `id`*/", E::OtherObject},
        {"/*!50001 CREATE ALGORITHM=UNDEFINED */ /*!50013 DEFINER=`a`@`%` SQL SECURITY DEFINER */ "
         "/*!50001 VIEW `v` AS select 1 */",
         E::OtherObject},
        {"/*!50003 CREATE*/ /*!50020 DEFINER=`a`@`%`*/ /*!50003 FUNCTION `f`() RETURNS int RETURN 1 */",
         E::OtherObject},
        {"/*!50003 DROP PROCEDURE IF EXISTS `p` */", E::OtherObject},
        {"/*!50106 DROP EVENT IF EXISTS `e` */", E::OtherObject},
        {"CREATE TABLESPACE ts ADD DATAFILE 'ts.ibd'", E::OtherObject},
        {"CREATE `TABLE` (id INT)", E::OtherObject}, // a quoted name is no key word
    };
    // SCOPED_TRACE puts the statement into any failure message, since one test checks every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(WhatStatementShows(c.statement), c.shows);
    }
}

// The expected results show which statements decide: SET, USE and DROP TABLE do not, but CREATE
// TABLE and LOCK TABLES do, and so does a view's DROP placed before a CREATE TABLE. A semicolon
// inside a quoted value does not end the statement, and an unfinished statement or an empty file
// gives false.
TEST(HoldsATable, TheFirstStatementThatShowsAnObjectDecides) {
    const struct {
        const char* text;
        bool table;
    } cases[] = {
        {"/*!40101 SET NAMES utf8 */;\nUSE `shop`;\nDROP TABLE IF EXISTS `x`;\nCREATE TABLE `x` (id INT);\n",
         true},
        {"LOCK TABLES `x` WRITE;\nINSERT INTO `x` VALUES (';CREATE VIEW');\n", true},
        {"DELIMITER ;;\nDROP TABLE IF EXISTS `v`;;\n/*!50001 DROP VIEW IF EXISTS `v`*/;;\nCREATE TABLE t (i "
         "INT);;\n",
         false},
        {"-- Backing up events for database 'shop'\n/*!40101 SET NAMES utf8 */;\n", false},
        {"INSERT INTO `t` VALUES ('no end", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh folder, so the same file name never holds an earlier case's text.
        TempFolder folder;
        WriteWholeFile(folder.File("x.sql_events.sql"), c.text);
        // HoldsATable takes a descriptor of the folder and a name relative to it; with
        // O_DIRECTORY, open fails unless the path is a directory.
        const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(HoldsATable(fd, "x.sql_events.sql"), c.table);
        ::close(fd);
    }
}

// The fifo has no writer, so a blocking read-only open of it would hang the test.
TEST(HoldsATable, NeverReadsThroughALinkNorAFifo) {
    TempFolder folder;
    WriteWholeFile(folder.File("table.sql"), "CREATE TABLE t (i INT);\n");
    ASSERT_EQ(::symlink(folder.File("table.sql").c_str(), folder.File("link.sql_view.sql").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.File("fifo.sql_view.sql").c_str(), 0600), 0);
    const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The plain file shows that the text the link points to gives true, so a false through the
    // link comes from the link itself.
    EXPECT_TRUE(HoldsATable(fd, "table.sql"));
    EXPECT_FALSE(HoldsATable(fd, "link.sql_view.sql"));
    EXPECT_FALSE(HoldsATable(fd, "fifo.sql_view.sql"));
    ::close(fd);
}
