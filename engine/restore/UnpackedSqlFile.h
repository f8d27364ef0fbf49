#pragma once
// Which files of an unpacked archive a restore reads, and in which order.

#include "platform/ChildProcess.h"

#include <string>
#include <vector>

// In the folder open as `folder` (an archive unpacked with its stored folders): every file whose name
// ends in ".sql" (in any case, in any of its folders), and the file named `expectedName` (the
// archive's name without its extension, "x.sql" of "x.sql.7z") when it is there, as paths below the
// folder ("x.sql", "dump/y.sql"), in the order they replay in:
//  - by the kind of file a backup of one file per table writes, in the order it writes them: its
//    tablespaces ("…sql_tablespaces.sql"), the tables and every other file (a file per database,
//    a whole dump), functions ("…sql_functions.sql"), procedures ("…sql_procedures.sql"), packages
//    ("…sql_packages.sql"), views
//    ("…sql_view.sql"), events ("…sql_events.sql"), so that tables come before the views that
//    read them; a file named like one of the others whose first statement that shows an object
//    shows a table (HoldsATable, TableDumpStatement.h: the file of a table named "x.sql_events")
//    is a table's file all the same;
//  - within one kind, by the time each file was last written, as the archive keeps it (a backup
//    gives the files of a single archive times that increase in the order it wrote them, so the
//    views come each after the views it reads, and the files of the databases in the task's order);
//  - then by the path.
// The folder is read through its descriptor, and a link is never taken nor followed. Empty, with
// `problem` set to why, when the archive holds a link (or anything but a regular file) in place of
// such a file, or no file of that name and no ".sql" file. The stop check is asked while a file's
// statements are read (HoldsATable); once it says stop, the order is of no use to anyone.
std::vector<std::string> FindUnpackedSqlFiles(int folder, const std::string& expectedName,
                                              std::string& problem, const platform::StopCheck& stop = {});
