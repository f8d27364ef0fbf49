#include "mysql/CDumpOrder.h"

#include "model/TaskCodes.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpDatabase.h"
#include "mysql/DumpEvents.h"
#include "mysql/DumpHeader.h"
#include "mysql/DumpLayout.h"
#include "mysql/DumpNames.h"
#include "mysql/DumpRoutines.h"
#include "mysql/DumpSequenceState.h"
#include "mysql/DumpTableRows.h"
#include "mysql/DumpTableStructure.h"
#include "mysql/DumpTablespaces.h"
#include "mysql/DumpTriggers.h"
#include "mysql/DumpViews.h"
#include "mysql/OrderViewsByUse.h"
#include "mysql/ServerTextQuoting.h"
#include "mysql/SystemSchemas.h"
#include "platform/TestHook.h"

#include <algorithm>
#include <map>

namespace {

bool Chosen(std::uint8_t selected) {
    return selected != Selected::NotChosen;
}

// A chosen database that the dump writes.
bool Dumped(const SDatabaseInfo& database) {
    return Chosen(database.SELECTED) && !IsUndumpableSchema(database.DATABASE);
}

// The names of the database's chosen entries of the kind, in list order.
std::vector<std::string> ChosenEntries(const SDatabaseInfo& database, std::uint8_t kind) {
    std::vector<std::string> names;
    for (const STableInfo& entry : database.TABLES)
        if (Chosen(entry.SELECTED) && entry.TABLE_TYPE == kind)
            names.push_back(entry.TABLE_NAME);
    return names;
}

// The chosen tables of the database in list order: the server's log tables (IsServerLogTable) when
// logTables, the others otherwise.
std::vector<std::string> ChosenTables(const SDatabaseInfo& database, bool logTables) {
    std::vector<std::string> names;
    for (const std::string& name : ChosenEntries(database, TableType::Table))
        if (IsServerLogTable(database.DATABASE, name) == logTables)
            names.push_back(name);
    return names;
}

// The items in the order their tables are created, each part in list order: the database's
// sequences first, since a table's column default may call one and CREATE TABLE fails while it does
// not exist; the tables whose rows live elsewhere last, since a MERGE table opens the tables it
// unites (for its lock and its triggers).
template <typename Item, typename NameOf>
std::vector<Item> InCreateOrder(std::vector<Item> items, const CDumpShortcuts& shortcuts,
                                const NameOf& nameOf) {
    const auto middle = std::stable_partition(
        items.begin(), items.end(), [&](const Item& item) { return shortcuts.IsSequence(nameOf(item)); });
    std::stable_partition(middle, items.end(),
                          [&](const Item& item) { return !shortcuts.HoldsRowsElsewhere(nameOf(item)); });
    return items;
}

// A chosen view with its database.
struct SChosenView {
    const SDatabaseInfo* database;
    std::string name;
};

// The chosen views of the databases, each after the views it uses (OrderViewsByUse): created on a
// stand-in, a view WITH CASCADED CHECK OPTION is refused, as the stand-in cannot be updated.
std::vector<SChosenView> ViewsInUseOrder(CSqlConnection& source,
                                         const std::vector<const SDatabaseInfo*>& databases) {
    std::vector<SObjectName> views;
    std::map<std::string, const SDatabaseInfo*> byName;
    for (const SDatabaseInfo* database : databases) {
        byName[database->DATABASE] = database;
        for (const std::string& view : ChosenEntries(*database, TableType::View))
            views.push_back({database->DATABASE, view});
    }
    std::vector<SChosenView> ordered;
    for (SObjectName& view : OrderViewsByUse(source, views))
        ordered.push_back({byName.at(view.database), std::move(view.name)});
    return ordered;
}

platform::TestHook<const std::string&, const std::string&> g_beforeRowsHook;

} // namespace

CDumpOrder::CDumpOrder(IDumpSteps& steps, SDumpSettings& dump, bool lockTables, bool unknownEntriesFirst)
    : m_steps(steps), m_dump(dump), m_lockTables(lockTables), m_unknownEntriesFirst(unknownEntriesFirst) {
    m_words = CServerWords::Read(*m_dump.source);
    m_dump.words = &m_words;
    // A name spelled like the introducer of a character set that the names are not checked against
    // could stand bare and read as a literal's start: every name is quoted.
    if (m_words.HasUnknownIntroducer())
        m_dump.quote = 1;
}

CDumpOrder::~CDumpOrder() {
    m_dump.shortcuts = nullptr;
    m_dump.words = nullptr;
}

void CDumpOrder::OneStream(const std::vector<SDatabaseInfo>& databases) {
    if (!BeginStream("", "", ""))
        return;
    m_deferMergeTables = true;
    std::vector<std::string> names;
    for (const SDatabaseInfo& database : databases)
        if (Dumped(database))
            names.push_back(database.DATABASE);
    Tablespaces(names);
    std::vector<const SDatabaseInfo*> entered;
    ForEachDatabase(databases, [&](const SDatabaseInfo& database) {
        if (DatabaseSections(database))
            entered.push_back(&database);
    });
    DeferredMergeTables(true, [this](const std::string& table) { TableSteps(table); });
    // A table's default may call a sequence of another database: the states after every table.
    SequenceStates(true, false);
    // A view may read the tables, views and functions of every database of the stream: the views
    // come after all of them, each after the views it uses; the events, which may run at once,
    // after every view.
    ViewStructures(entered);
    if (EventsWanted())
        for (const SDatabaseInfo* database : entered)
            if (!m_steps.MustEnd() && EnterAgain(*database, true))
                Events(false);
    m_dump.shortcuts = nullptr;
    EndStream(true);
}

void CDumpOrder::StreamPerDatabase(const std::vector<SDatabaseInfo>& databases) {
    WarnOfViewsReadingLaterFiles(databases);
    ForEachDatabase(databases, [this](const SDatabaseInfo& database) {
        if (!BeginStream(database.DATABASE, "", ""))
            return;
        Tablespaces({database.DATABASE});
        if (!m_steps.MustEnd() && DatabaseSections(database)) {
            SequenceStates(true, false);
            ViewStructures({&database});
            if (EventsWanted())
                Events(false);
        }
        EndStream(true);
    });
}

void CDumpOrder::WarnOfViewsReadingLaterFiles(const std::vector<SDatabaseInfo>& databases) {
    std::vector<std::string> names;
    std::vector<SObjectName> views;
    for (const SDatabaseInfo& database : databases) {
        if (!Dumped(database))
            continue;
        names.push_back(database.DATABASE);
        for (const std::string& view : ChosenEntries(database, TableType::View))
            views.push_back({database.DATABASE, view});
    }
    for (const SViewReadingLater& found : ViewsReadingLaterDatabases(*m_dump.source, views, names))
        m_steps.LogWarning(ViewReadingLaterFileWarning(found.view.database, found.view.name, found.database));
}

void CDumpOrder::StreamPerObject(const std::vector<SDatabaseInfo>& databases) {
    m_deferMergeTables = true;
    std::vector<const SDatabaseInfo*> entered;
    ForEachDatabase(databases, [&](const SDatabaseInfo& database) {
        if (ObjectStreams(database))
            entered.push_back(&database);
    });
    DeferredMergeTables(false, [this](const std::string& table) { TableStream(table); });
    // A table's default may call a sequence of another database: the states after every table.
    SequenceStates(false, true);
    // The views' streams after those of every table and routine, each after the streams of the
    // views it uses: replayed in the order written, every view is created on what exists. The
    // events' streams come last.
    ForEachName(ViewsInUseOrder(*m_dump.source, entered), [&](const SChosenView& view) {
        if (!EnterAgain(*view.database, false) ||
            !BeginStream(view.database->DATABASE, view.name, "_view.sql"))
            return;
        CreateDatabase();
        EndStream(ViewStandIn(view.name) && !m_steps.MustEnd() && ViewStructure(view.name));
    });
    if (EventsWanted())
        for (const SDatabaseInfo* database : entered)
            if (!m_steps.MustEnd() && EnterAgain(*database, false))
                Events(true);
    m_dump.shortcuts = nullptr;
}

void CDumpOrder::ForEachDatabase(const std::vector<SDatabaseInfo>& databases,
                                 const std::function<void(const SDatabaseInfo&)>& sections) {
    m_dumpedDatabases.clear();
    m_dumpedTables.clear();
    for (const SDatabaseInfo& database : databases) {
        if (!Dumped(database))
            continue;
        m_dumpedDatabases.push_back(database.DATABASE);
        for (const std::string& table : ChosenEntries(database, TableType::Table))
            m_dumpedTables.insert({database.DATABASE, table});
    }
    for (const SDatabaseInfo& database : databases) {
        if (m_steps.MustEnd())
            break;
        if (Chosen(database.SELECTED) && !Dumped(database)) {
            m_steps.LogWarning(UndumpableSchemaWarning(database.DATABASE));
            continue;
        }
        if (!Chosen(database.SELECTED) || !EnterDatabase(database, true))
            continue;
        WarnOfSequencesOutOfOrder(database);
        WarnOfMergeTablesOutOfOrder(database);
        sections(database);
    }
    m_dump.shortcuts = nullptr;
}

void CDumpOrder::WarnOfSequencesOutOfOrder(const SDatabaseInfo& database) {
    const auto own = std::find(m_dumpedDatabases.begin(), m_dumpedDatabases.end(), database.DATABASE);
    if (own == m_dumpedDatabases.end())
        return;
    for (const std::string& table : ChosenEntries(database, TableType::Table))
        for (const SObjectName& sequence : m_shortcuts.SequencesCalledBy(table))
            if (m_dumpedTables.count(sequence) == 0)
                m_steps.LogWarning(SequenceNotInBackupWarning(database.DATABASE, table, sequence));
            else if (std::find(own + 1, m_dumpedDatabases.end(), sequence.database) !=
                     m_dumpedDatabases.end())
                m_steps.LogWarning(SequenceOfLaterDatabaseWarning(database.DATABASE, table, sequence));
}

void CDumpOrder::WarnOfMergeTablesOutOfOrder(const SDatabaseInfo& database) {
    const auto own = std::find(m_dumpedDatabases.begin(), m_dumpedDatabases.end(), database.DATABASE);
    if (own == m_dumpedDatabases.end())
        return;
    for (const std::string& table : ChosenTables(database, false)) {
        if (!m_shortcuts.HoldsRowsElsewhere(table))
            continue;
        for (const SObjectName& united : TablesNamedBy(table)) {
            if (std::find(own + 1, m_dumpedDatabases.end(), united.database) == m_dumpedDatabases.end())
                continue;
            if (!m_deferMergeTables) {
                m_steps.LogWarning(MergeTableOfLaterDatabaseWarning(database.DATABASE, table, united));
                continue;
            }
            if (m_deferred.empty() || m_deferred.back().first != &database)
                m_deferred.push_back({&database, {}});
            m_deferred.back().second.push_back(table);
            break;
        }
    }
}

bool CDumpOrder::Deferred(const std::string& table) const {
    if (m_deferred.empty() || m_deferred.back().first != m_current)
        return false;
    const std::vector<std::string>& tables = m_deferred.back().second;
    return std::find(tables.begin(), tables.end(), table) != tables.end();
}

void CDumpOrder::DeferredMergeTables(bool inStream, const std::function<void(const std::string&)>& steps) {
    for (const auto& [database, tables] : m_deferred)
        if (!m_steps.MustEnd() && EnterAgain(*database, inStream, true))
            ForEachName(tables, steps);
    m_deferred.clear();
}

std::set<SObjectName> CDumpOrder::TablesNamedBy(const std::string& table) {
    // The definition with its names quoted: the tables of other databases a MERGE table unites
    // stand there as `database`.`table` (NamesUsed).
    AskForQuotedNames(m_dump);
    CSqlConnection& source = *m_dump.source;
    if (!source.Query("SHOW CREATE TABLE " + QuoteName(m_dump.database, 1) + "." + QuoteName(table, 1)))
        return {};
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    if (!result || result->NumFields() < 2 || !result->FetchRow() || result->IsNull(1))
        return {};
    return NamesUsed(result->View(1));
}

bool CDumpOrder::EnterDatabase(const SDatabaseInfo& database, bool first) {
    std::string target = database.DATABASE;
    if (!m_steps.SelectDatabase(database, target))
        return false;
    m_current = &database;
    m_dump.database = database.DATABASE;
    m_dump.targetDatabase = target;
    m_grants.reset();
    // The views that come later need none of the shortcuts.
    m_shortcuts = first ? CDumpShortcuts::Read(*m_dump.source, database.DATABASE) : CDumpShortcuts();
    m_dump.shortcuts = &m_shortcuts;
    return true;
}

bool CDumpOrder::EnterAgain(const SDatabaseInfo& database, bool inStream, bool withShortcuts) {
    if (&database == m_current)
        return true;
    if (!EnterDatabase(database, withShortcuts))
        return false;
    return !inStream || m_steps.EnterTarget(m_dump.targetDatabase, CreateDatabase());
}

template <typename Name, typename Steps>
void CDumpOrder::ForEachName(const std::vector<Name>& names, const Steps& steps) {
    for (const Name& name : names) {
        if (m_steps.MustEnd())
            break;
        steps(name);
    }
}

bool CDumpOrder::BeginStream(const std::string& database, const std::string& object, const char* suffix) {
    if (!m_steps.OpenStream(database, object, suffix))
        return false;
    if (!DumpHeader(m_dump))
        m_steps.FramingFailed();
    return true;
}

void CDumpOrder::EndStream(bool complete) {
    if (m_steps.StreamWhole(complete) && !DumpFooter(m_dump))
        m_steps.FramingFailed();
    m_steps.CloseStream();
}

bool CDumpOrder::DatabaseSections(const SDatabaseInfo& database) {
    DatabaseCharset();
    if (m_unknownEntriesFirst)
        ReportUnknownEntries(database);
    const bool inTarget = m_steps.EnterTarget(m_dump.targetDatabase, CreateDatabase());
    // The log tables take no lock, and a session that holds locks may not show them: before it.
    if (inTarget)
        ForEachName(ChosenTables(database, true), [this](const std::string& table) { TableSteps(table); });
    const bool locked = LockTables(database);
    if (inTarget) {
        Entries(database);
        NoteSequences(database);
    }
    if (locked)
        UnlockTables(*m_dump.source);
    if (!inTarget)
        return false;
    Routines(false);
    return true;
}

bool CDumpOrder::ObjectStreams(const SDatabaseInfo& database) {
    const std::string& name = database.DATABASE;
    if (m_dump.options.TABLESPACES == 1 && m_dump.Reaches(kDumpVersionEventsAndTablespaces)) {
        m_steps.Announce(EDumpStep::kTablespaces, "");
        if (!BeginStream(name, "", "_tablespaces.sql"))
            return false;
        TablespaceStep({name});
        EndStream(true);
    }

    DatabaseCharset();
    ReportUnknownEntries(database);
    const auto tableStream = [this](const std::string& table) {
        if (!Deferred(table))
            TableStream(table);
    };
    // The log tables take no lock, and a session that holds locks may not show them: before it.
    ForEachName(ChosenTables(database, true), tableStream);
    const bool locked = LockTables(database);
    ForEachName(InCreateOrder(ChosenTables(database, false), m_shortcuts,
                              [](const std::string& table) -> const std::string& { return table; }),
                tableStream);
    NoteSequences(database);
    if (locked)
        UnlockTables(*m_dump.source);
    Routines(true);
    return true;
}

void CDumpOrder::TableStream(const std::string& table) {
    if (!BeginStream(m_dump.database, table, ""))
        return;
    CreateDatabase();
    EndStream(TableSteps(table));
}

void CDumpOrder::DatabaseCharset() {
    // The writers read and write in the dump's character set whatever the rule detects
    // (DumpCharset.h); the rule still asks the source as it always has.
    if (m_dump.options.SET_NAMES == 1)
        DetectCharset(*m_dump.source, 1, m_dump.version, m_dump.server.CHAR_SET);
}

void CDumpOrder::ReportUnknownEntries(const SDatabaseInfo& database) {
    for (const std::string& name : ChosenEntries(database, TableType::Unknown))
        m_steps.UnknownEntry(name);
}

bool CDumpOrder::LockTables(const SDatabaseInfo& database) {
    return m_lockTables && LockTablesForRead(m_dump, database.TABLES);
}

void CDumpOrder::Tablespaces(const std::vector<std::string>& databases) {
    if (m_dump.options.TABLESPACES != 1 || !m_dump.Reaches(kDumpVersionEventsAndTablespaces) ||
        m_steps.MustEnd())
        return;
    m_steps.Announce(EDumpStep::kTablespaces, "");
    TablespaceStep(databases);
}

void CDumpOrder::TablespaceStep(const std::vector<std::string>& databases) {
    m_steps.TablespacesDone(databases.empty() || DumpTablespacesOfDatabases(m_dump, databases));
}

bool CDumpOrder::CreateDatabase() {
    if (m_dump.options.ADD_CREATE_DATABASE != 1 || m_steps.MustEnd())
        return false;
    return Step(EDumpStep::kCreateDatabase, "", [this] { return DumpCreateDatabase(m_dump); });
}

void CDumpOrder::Entries(const SDatabaseInfo& database) {
    // All stand-ins come before the first definition, so a view may use a view listed after it.
    std::vector<const STableInfo*> entries;
    for (const STableInfo& entry : database.TABLES)
        entries.push_back(&entry);
    for (const STableInfo* listed :
         InCreateOrder(std::move(entries), m_shortcuts,
                       [](const STableInfo* entry) -> const std::string& { return entry->TABLE_NAME; })) {
        const STableInfo& entry = *listed;
        if (m_steps.MustEnd())
            break;
        if (!Chosen(entry.SELECTED))
            continue;
        if (entry.TABLE_TYPE == TableType::Table) {
            if (!IsServerLogTable(database.DATABASE, entry.TABLE_NAME) && !Deferred(entry.TABLE_NAME))
                TableSteps(entry.TABLE_NAME);
        } else if (entry.TABLE_TYPE == TableType::View)
            ViewStandIn(entry.TABLE_NAME);
        else if (entry.TABLE_TYPE == TableType::Unknown && !m_unknownEntriesFirst)
            m_steps.UnknownEntry(entry.TABLE_NAME);
    }
}

void CDumpOrder::NoteSequences(const SDatabaseInfo& database) {
    if (m_dump.options.RECORDS != 1)
        return;
    std::vector<std::string> sequences;
    for (const std::string& table : ChosenTables(database, false))
        if (m_shortcuts.IsSequence(table))
            sequences.push_back(table);
    if (!sequences.empty())
        m_noted.push_back({&database, std::move(sequences)});
}

void CDumpOrder::SequenceStates(bool inStream, bool ownStreams) {
    for (const auto& [database, sequences] : m_noted) {
        if (m_steps.MustEnd() || !EnterAgain(*database, inStream))
            continue;
        if (ownStreams) {
            if (!BeginStream(database->DATABASE, "", "_sequences.sql"))
                continue;
            CreateDatabase();
        }
        bool complete = true;
        ForEachName(sequences, [&](const std::string& sequence) {
            complete = Step(EDumpStep::kSequenceState, sequence,
                            [&] { return DumpSequenceState(m_dump, sequence); }) &&
                       complete;
        });
        if (ownStreams)
            EndStream(complete && !m_steps.MustEnd());
    }
    m_noted.clear();
}

void CDumpOrder::ViewStructures(const std::vector<const SDatabaseInfo*>& databases) {
    ForEachName(ViewsInUseOrder(*m_dump.source, databases), [this](const SChosenView& view) {
        if (EnterAgain(*view.database, true))
            ViewStructure(view.name);
    });
}

bool CDumpOrder::TableSteps(const std::string& table) {
    const SBackupOptions& options = m_dump.options;
    if (options.STRUCTURE == 1 && (!Step(EDumpStep::kTableStructure, table, [&] {
            return DumpTableStructure(m_dump, table);
        }) || m_steps.MustEnd()))
        return false;
    // The server's log tables take no LOCK TABLES, and their rows are the server's own; a table
    // whose rows live elsewhere gives them back through the tables it reads.
    if (options.RECORDS == 1 && !IsServerLogTable(m_dump.database, table) &&
        !m_shortcuts.HoldsRowsElsewhere(table)) {
        g_beforeRowsHook.Run(m_dump.database, table);
        if (!Step(EDumpStep::kTableRows, table, [&] { return DumpTableRows(m_dump, table); })) {
            // A refused INSERT leaves the table's closing statements unrun: without this the
            // destination would stay in LOCK TABLES and refuse everything that follows.
            if (m_dump.destination)
                m_dump.destination->Query("UNLOCK TABLES");
            return false;
        }
        if (m_steps.MustEnd())
            return false;
    }
    if (options.TRIGGERS == 1 && m_dump.Reaches(kDumpVersionTriggersAndRoutines)) {
        if (Visible(EDumpStep::kTriggers, table)) {
            Step(EDumpStep::kTriggers, table, [&] { return DumpTriggers(m_dump, table); });
        } else {
            m_steps.Announce(EDumpStep::kTriggers, table);
            m_steps.UnreadableKind(EDumpStep::kTriggers, m_dump.database);
        }
    }
    return true;
}

bool CDumpOrder::ViewStandIn(const std::string& view) {
    return Step(EDumpStep::kViewStandIn, view, [&] { return DumpViewStandIn(m_dump, view); });
}

bool CDumpOrder::ViewStructure(const std::string& view) {
    return Step(EDumpStep::kView, view, [&] { return DumpViewStructure(m_dump, view); });
}

void CDumpOrder::Routines(bool ownStreams) {
    const SBackupOptions& options = m_dump.options;
    const bool routines = m_dump.Reaches(kDumpVersionTriggersAndRoutines);
    if (options.FUNCTIONS == 1 && routines && !m_steps.MustEnd())
        RoutineStep(EDumpStep::kFunctions, "_functions.sql", &DumpFunctions, ownStreams);
    if (options.PROCEDURES == 1 && routines && !m_steps.MustEnd())
        RoutineStep(EDumpStep::kProcedures, "_procedures.sql", &DumpProcedures, ownStreams);
    if ((options.FUNCTIONS == 1 || options.PROCEDURES == 1) && m_dump.version >= kDumpVersionPackages &&
        !m_steps.MustEnd())
        Packages(ownStreams);
}

void CDumpOrder::Packages(bool ownStream) {
    const std::vector<std::string> packages = PackagesOf(*m_dump.source, m_dump.database);
    if (packages.empty())
        return;
    if (m_dump.destinationVersion < kDumpVersionPackages) {
        for (const std::string& package : packages)
            m_steps.LogWarning(PackageLeftOutWarning(m_dump.database, package));
        return;
    }
    RoutineStep(EDumpStep::kPackages, "_packages.sql", &DumpPackages, ownStream);
}

bool CDumpOrder::EventsWanted() const {
    return m_dump.options.EVENTS == 1 && m_dump.Reaches(kDumpVersionEventsAndTablespaces);
}

void CDumpOrder::Events(bool ownStream) {
    RoutineStep(EDumpStep::kEvents, "_events.sql", &DumpEvents, ownStream);
}

void CDumpOrder::RoutineStep(EDumpStep step, const char* suffix, bool (*writer)(const SDumpSettings&),
                             bool ownStream) {
    m_steps.Announce(step, "");
    if (ownStream) {
        if (!BeginStream(m_dump.database, "", suffix))
            return;
        CreateDatabase();
    }
    if (step == EDumpStep::kEvents || Visible(step, ""))
        RunWriter([&] { return writer(m_dump); });
    else
        m_steps.UnreadableKind(step, m_dump.database);
    if (ownStream)
        EndStream(true);
}

bool CDumpOrder::Step(EDumpStep step, const std::string& name, const std::function<bool()>& write) {
    m_steps.Announce(step, name);
    return RunWriter(write);
}

bool CDumpOrder::RunWriter(const std::function<bool()>& write) {
    m_failure.clear();
    m_dump.failure = &m_failure;
    return m_steps.RunWriter(write, m_failure);
}

bool CDumpOrder::Visible(EDumpStep step, const std::string& table) {
    if (!m_grants)
        m_grants = CAccountGrants::Read(*m_dump.source, m_dump.database);
    return step == EDumpStep::kTriggers ? m_grants->SeesTriggersOf(table) : m_grants->SeesEveryRoutine();
}

void CDumpOrder::SetBeforeRowsHook(std::function<void(const std::string&, const std::string&)> hook) {
    g_beforeRowsHook.Set(std::move(hook));
}

std::string PackageLeftOutWarning(const std::string& database, const std::string& package) {
    return "The package " + database + "." + package +
           " is left out: the destination server has no stored packages (MariaDB 10.3.5 on).";
}

std::string SequenceOfLaterDatabaseWarning(const std::string& database, const std::string& table,
                                           const SObjectName& sequence) {
    const std::string& later = sequence.database;
    return "The table " + database + "." + table + " calls the sequence " + later + "." + sequence.name +
           " in a column default, and the database " + later + " comes after " + database +
           " in this run: replayed in the order written, the table is created before the sequence and "
           "fails where " +
           later + "." + sequence.name + " does not exist yet (replay a dump of " + later + " first)";
}

std::string MergeTableOfLaterDatabaseWarning(const std::string& database, const std::string& table,
                                             const SObjectName& united) {
    const std::string& later = united.database;
    return "The table " + database + "." + table + " unites the table " + later + "." + united.name +
           ", and the database " + later + " comes after " + database +
           " in this run: replayed in the order written, a trigger of " + database + "." + table +
           ", and a view reading it in a file of its own database, are created before " + later + "." +
           united.name + " exists and fail (replay a dump of " + later + " first)";
}

std::string SequenceNotInBackupWarning(const std::string& database, const std::string& table,
                                       const SObjectName& sequence) {
    const std::string called = sequence.database + "." + sequence.name;
    return "The table " + database + "." + table + " calls the sequence " + called +
           " in a column default, and the sequence is not in this backup: replayed where " + called +
           " does not exist, the table is not created (replay a dump of " + called + " first)";
}
