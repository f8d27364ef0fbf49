#pragma once
// The layout of a dump: which writer makes which section, in which order, under which options and
// server versions. CDumpOrder walks it, for every run that writes a dump. One dump stream (one
// output file, or the statements executed on one destination connection during a run) holds, in
// this order:
//
//  1. DumpHeader, always.
//  2. DumpTablespacesOfDatabases, when TABLESPACES is 1 and the version reaches
//     kDumpVersionEventsAndTablespaces.
//  3. For each chosen database but information_schema and performance_schema (left out with a
//     warning line, UndumpableSchemaWarning), in the task's order, after the engine has selected it on the
//     source connection (a database that cannot be selected gets no sections) and applied the
//     character-set rule at database level (DetectCharset: the source session keeps speaking the
//     dump's character set, SetDumpNames, so names of any script reach the dump intact):
//     a. DumpCreateDatabase when ADD_CREATE_DATABASE is 1, then the chosen server log tables
//        (IsServerLogTable): their structure alone, before the lock, which they do not take and
//        which would hide them;
//     b. LockTablesForRead when LOCK_TABLES is 1 (on the source only; nothing enters the dump);
//     c. for each chosen entry, the database's sequences first (CDumpShortcuts::IsSequence: a
//        table's column default may call one, and CREATE TABLE fails while it does not exist) and
//        the tables whose rows live elsewhere last (CDumpShortcuts::HoldsRowsElsewhere: a MERGE
//        table opens the tables it unites), each part in list order: a table (TABLE_TYPE Table)
//        gets DumpTableStructure when STRUCTURE is 1, DumpTableRows when RECORDS is 1 (not for a
//        table whose rows live elsewhere, which are those of other tables), DumpTriggers when
//        TRIGGERS is 1 and the version reaches kDumpVersionTriggersAndRoutines, each step skipped
//        once one failed; a view (TABLE_TYPE View) gets DumpViewStandIn; a chosen entry of kind
//        Unknown gets no section, but an error line naming it (UnknownEntryError) that fails the
//        run;
//     d. UnlockTables when the lock of (b) was taken;
//     e. DumpFunctions (FUNCTIONS), DumpProcedures (PROCEDURES) from
//        kDumpVersionTriggersAndRoutines, then DumpPackages (FUNCTIONS or PROCEDURES) when the
//        source reaches kDumpVersionPackages and the database has packages: a destination below it
//        gets a warning line naming each package instead (PackageLeftOutWarning).
//  4. When RECORDS is 1, for each database of (3) whose sections went to the target, in the same
//     order: DumpSequenceState for each chosen sequence of (c), in list order: its state read after
//     the rows of every table, which a default calling it may have advanced past the state of its
//     rows step.
//  5. DumpViewStructure for each chosen view of the databases of (3) whose sections went to the
//     target, each after the views it uses, in any of them (OrderViewsByUse; otherwise in the same
//     order, each database's views in list order). A view may read the tables, views and functions
//     of any database of the stream; a view WITH CASCADED CHECK OPTION is refused on the stand-in
//     of (c) of a view it reads, which cannot be updated.
//  6. For each database of (3) whose sections went to the target: DumpEvents (EVENTS) from
//     kDumpVersionEventsAndTablespaces, after every view, since an event may run at once.
//  In (4) to (6) a database other than the current one is selected again by the run and, when
//  ADD_CREATE_DATABASE is 1, gets DumpCreateDatabase again (CREATE DATABASE IF NOT EXISTS and
//  USE: the database is current again).
//  7. DumpFooter, always.
//
// Triggers, functions and procedures the source account may not see (CAccountGrants) get no
// section: their step is announced and reported to the run, which fails, as unreadable.
//
// The version is the source server's; a destination connection must reach the same thresholds.
// Below kDumpVersionCharacterSets on either server a run switches ADD_SET_NAMES off and passes the
// binary flag 0, otherwise 1 (SDumpSettings::binary). Into a file the quote flag is 1 when QUOTE_NAMES
// is not 0 and the line end "\n" when USE_LINE_RETURN is 1, "\r\n" otherwise; onto a connection names
// are always quoted and lines end in "\r\n". The engine makes these settings of a run in one place.
// A backup to files may split a dump into several streams, each with its own header and footer. One
// per database follows this order for its database, its views right after (e) with no second
// CREATE DATABASE; a chosen view that reads a database whose stream comes later cannot be created
// when the streams are replayed in order, and the run names each such view in a warning line
// before it writes (ViewsReadingLaterDatabases). One per object (a table with its rows and
// triggers, the tablespaces, the functions, the procedures, the packages, the events of a database) begins
// with the database's CREATE DATABASE step; the streams of the views (each view's stand-in and definition)
// come after those of every table and routine of every database, in the order of OrderViewsByUse, so that
// replaying the files in order creates every view after the views it uses. In every shape a database's
// sequences come before its other tables, and its tables whose rows live elsewhere after them (the files of a
// file per table in the order written); one per database writes the views of its database each after the
// views it uses; a chosen table whose column default calls a sequence of a database that the walk dumps later
// cannot be created when the dump is replayed in order, and the run names each such table and sequence in a
// warning line before the table's database is written (SequenceOfLaterDatabaseWarning), and so does a
// sequence that the walk does not dump (SequenceNotInBackupWarning). A chosen MERGE table that unites a table
// of a database the walk dumps later (its triggers open the tables it unites) comes, with its triggers, after
// the tables of every database of the walk in one stream (before the states of (4)) and in one per object
// (before the sequences' streams); one per database names it in a warning line before its database is written
// (MergeTableOfLaterDatabaseWarning), as its triggers and the views reading it fail there. One stream per
// database holds the states of (4) of its own sequences right after (e); one per object holds those of each
// database in a stream of its own ("_sequences.sql", with its CREATE DATABASE step) after the streams of
// every table and routine, before the views' streams.

constexpr unsigned long kDumpVersionCharacterSets = 40100;
constexpr unsigned long kDumpVersionTriggersAndRoutines = 50009;
constexpr unsigned long kDumpVersionEventsAndTablespaces = 50106;
// Stored packages: MariaDB 10.3.5 (no MySQL version reaches the number).
constexpr unsigned long kDumpVersionPackages = 100305;
