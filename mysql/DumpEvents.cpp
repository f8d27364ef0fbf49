#include "mysql/DumpEvents.h"

#include "mysql/CBinaryNamesSwitch.h"
#include "mysql/CResultsCharsetSwitch.h"
#include "mysql/CSourceTableLock.h"
#include "mysql/CStatementList.h"
#include "mysql/DatabaseQualifier.h"
#include "mysql/DumpNames.h"
#include "mysql/DumpObjectSettings.h"
#include "mysql/DumpObjectText.h"
#include "mysql/SShownObject.h"

#include <vector>

namespace {

// Columns (from 0) of SHOW EVENTS and SHOW CREATE EVENT.
enum { kListName = 1 };
enum {
    kShowSqlMode = 1,
    kShowTimeZone = 2,
    kShowCreate = 3,
    kShowCharsetClient = 4,
    kShowCollation = 5,
    kShowColumnsWithCharsets = 7
};

struct SEventsRead {
    bool listed = false;   // SHOW EVENTS answered
    std::size_t count = 0; // events it listed
    bool complete = false; // every event listed was shown, and the result character set restored
    std::vector<SShownObject> shown;
};

// The events of the current database, each with its SHOW CREATE EVENT result, read under the lock
// and in binary as asked, up to the first that cannot be shown.
SEventsRead ReadEvents(CSqlConnection& source, const SBackupOptions& options, int binary) {
    SEventsRead read;
    CSourceTableLock lock(source, options.LOCK_TABLES == 1, "LOCK TABLES mysql.event READ");
    // The names are read in binary as well, so that any name can be asked for again.
    CResultsCharsetSwitch inBinary(source, binary != 0, "binary");
    if (!inBinary.Switched())
        return read;
    std::unique_ptr<CSqlResult> events = QueryStored(source, "SHOW EVENTS");
    if (!events)
        return read;
    read.listed = true;
    read.count = events->NumRows();
    if (read.count == 0) {
        read.complete = inBinary.Restore();
        return read;
    }
    if (!ReadDatabaseCollation(source))
        return read;
    CBinaryNamesSwitch names(source, binary != 0);
    if (!names.Switched())
        return read;
    while (events->FetchRow()) {
        const std::string name = events->Text(kListName);
        // The source is asked with the name quoted whatever the quote flag says for the dump.
        std::unique_ptr<CSqlResult> create = QueryStored(source, "SHOW CREATE EVENT " + QuoteName(name, 1));
        if (!create)
            return read;
        read.shown.push_back(SShownObject{name, std::move(create)});
    }
    read.complete = names.Restore() && inBinary.Restore();
    return read;
}

// The events' statements, each flush with the delimiter in force in the file at that point.
class CEventWriter {
public:
    CEventWriter(const SDumpSettings& dump, CStatementList& list)
        : m_dump(dump), m_source(*dump.source), m_list(list) {}

    bool Ok() const { return m_ok; }

    // One row of SHOW CREATE EVENT. An event created in a database of another collation is
    // written the same way: its CREATE statement names its own character sets.
    void Write(const CSqlResult& row, const std::string& name) {
        const std::string quotedName = QuoteName(name, m_dump.quote);
        if (!row.IsNull(kShowCreate) && row.Length(kShowCreate) > 0) {
            const bool charsets = row.NumFields() >= kShowColumnsWithCharsets;
            m_list.Add("/*!50106 DROP EVENT IF EXISTS " + quotedName + " */");
            Flush();
            m_delimiter = MakeRoutineDelimiter(row.View(kShowCreate));
            m_list.Add("DELIMITER ");
            FlushToFileOnly(m_delimiter);

            if (charsets)
                AddCreationCharsets(m_list, row.Text(kShowCharsetClient), row.Text(kShowCollation));
            else
                m_list.Add("-- The old server version.");
            AddCreationSqlMode(m_list, m_source, row.Text(kShowSqlMode));
            m_list.Add("/*!50003 SET @saved_time_zone      = @@time_zone */");
            m_list.Add("/*!50003 SET time_zone             = '" +
                       m_source.EscapeString(row.View(kShowTimeZone)) + "' */");
            const SSqlQuoting quoting = QuotingOfSqlMode(row.View(kShowSqlMode));
            std::string create = VersionedComment("50106", row.View(kShowCreate), quoting);
            create = InsertBeforeFirst(std::move(create), " DEFINER=", "*/ /*!50117", quoting);
            create = InsertBeforeFirst(std::move(create), " EVENT ", "*/ /*!50106", quoting);
            m_list.Add(DefinitionForTarget(m_dump, EDefinitionKind::Event, name, create, quoting));
            m_list.Add("/*!50003 SET time_zone             = @saved_time_zone */");
            AddRestoreSqlMode(m_list);
            if (charsets)
                AddRestoreCharsets(m_list);
        }
        Flush();
    }

    // DELIMITER ; again.
    void EndDelimiter() {
        m_delimiter = std::string(";"); // moved in: a literal copied in makes GCC 12 warn (-Wrestrict)
        m_list.Add("DELIMITER ");
        FlushToFileOnly(";");
    }

private:
    void Flush() { m_ok = m_list.Flush(m_delimiter, 1) != 0 && m_ok; }
    void FlushToFileOnly(const std::string& terminator) {
        m_ok = m_list.FlushToFileOnly(terminator) != 0 && m_ok;
    }

    const SDumpSettings& m_dump;
    CSqlConnection& m_source;
    CStatementList& m_list;
    std::string m_delimiter = ";";
    bool m_ok = true;
};

} // namespace

bool DumpEvents(const SDumpSettings& dump) {
    CSqlConnection& source = *dump.source;
    CStatementList list(dump);
    list.Add("-- Backing up events for database '" + CommentText(dump.database) + "'");
    bool ok = list.FlushToFileOnly("") != 0;

    // A server that cannot list the events has lost them from the dump: a failure.
    SEventsRead read = ReadEvents(source, dump.options, dump.binary);
    if (!read.listed)
        return false;
    ok = read.complete && ok;
    if (read.count > 0) {
        list.Add("/*!50106 SET @save_time_zone= @@TIME_ZONE */");
        ok = list.Flush(";", 1) && ok;
        CEventWriter writer(dump, list);
        for (const SShownObject& event : read.shown)
            while (event.create->FetchRow())
                writer.Write(*event.create, event.name);
        writer.EndDelimiter();
        ok = writer.Ok() && ok;
        list.Add("/*!50106 SET TIME_ZONE= @save_time_zone */");
    }
    return list.FinalFlush(";", 1) && ok;
}
