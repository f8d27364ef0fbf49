#include "engine/export/ExportTablesThread.h"

#include "engine/CRunConnection.h"
#include "engine/RefusedLinks.h"
#include "engine/RunStopLines.h"
#include "engine/export/CExportFolderClaims.h"
#include "engine/export/CountExportRows.h"
#include "engine/export/ExportColumnType.h"
#include "engine/export/ExportWriters.h"
#include "engine/export/MakeExportFileName.h"
#include "engine/export/ResolveEscapeSequences.h"
#include "model/Globals.h"
#include "model/ServerAddress.h"
#include "model/TaskCodes.h"
#include "mysql/BinaryField.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpNames.h"
#include "mysql/LostConnection.h"
#include "mysql/ReadTableColumns.h"
#include "mysql/ReadingSession.h"
#include "platform/FolderBelow.h"
#include "platform/SystemReason.h"
#include "platform/TrustedPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names are sent in back-quotes from this server version on.
constexpr unsigned long kBackQuoteVersion = 32306;

// How one entry of the export list ended: the run goes on with the next one, it was cancelled, or
// the connection is gone and the run ends.
enum class EEntryEnd { Next, Canceled, LostConnection };

// The body of one run once the connection is open: every entry of the export list in order.
class CExportRun {
public:
    // claims: the export folder, open for the whole run, with the run's files and what the folder
    // held at the run's start; its folder is -1 when it could not be opened, for the reason
    // folderError (the errno), which each file's failure then gives.
    CExportRun(CTaskRun& run, CMySQLConnection& connection, const SExportOptions& options,
               const SExportTables& tables, const std::vector<std::string>& paths,
               const CExportFolderClaims& claims, int folderError)
        : m_run(run), m_task(run.Task()), m_connection(connection), m_options(options), m_tables(tables),
          m_paths(paths), m_claims(claims), m_folder(claims.Folder()), m_folderError(folderError),
          m_quote(connection.ServerVersion() >= kBackQuoteVersion) {}

    // Canceled when the run was cancelled, LostConnection when it lost the server, else Next.
    EEntryEnd ExportAll() {
        const std::vector<STableInfo>& entries = m_tables.ARRAY_EXPORT_TABLES;
        m_task.AddLog(LogType::Information,
                      "Exporting " + std::to_string(entries.size()) + " selected tables and views...");
        if (GetSystemOptions().DISPLAY_TASK_PERCENTAGE == 1)
            m_total = CountExportRows(m_connection, entries, m_quote);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (const EEntryEnd end = ExportEntry(i); end != EEntryEnd::Next)
                return end;
        }
        return EEntryEnd::Next;
    }

    std::int64_t ExportedTables() const { return m_exportedTables; }

private:
    EEntryEnd Fail(std::uint8_t type, const std::string& text) {
        m_task.AddLog(type, text);
        m_run.SetFailed();
        return EEntryEnd::Next;
    }

    // A request to the server that failed: a stop ends the run, a lost connection too with its one
    // line (every later entry would fail on it), anything else fails the entry with the text.
    EEntryEnd FailOnServer(std::uint8_t type, const std::string& text) {
        if (Stop())
            return Cut();
        if (IsLostConnectionError(m_connection.Errno())) {
            m_task.AddLog(LogType::Error, LostConnectionLine(m_connection.Errno(), m_connection.Error()));
            m_run.SetFailed();
            return EEntryEnd::LostConnection;
        }
        return Fail(type, text);
    }

    // The stop check. A stop gives the connection up at once, so the rest of a streamed result is
    // not read when it is freed; an open file is given up.
    bool Stop() {
        if (!m_run.StopRequested())
            return false;
        m_connection.Shutdown();
        return true;
    }

    // The stop cut the entry's export, which says so where it would say how many records it wrote.
    EEntryEnd Cut() {
        m_task.AddLog(LogType::Warning, kStepStoppedLine);
        return EEntryEnd::Canceled;
    }

    EEntryEnd ExportEntry(std::size_t index) {
        if (Stop())
            return EEntryEnd::Canceled;
        const STableInfo table = m_tables.ARRAY_EXPORT_TABLES[index];
        const std::string& path = m_paths[index];
        const std::string object =
            std::string(table.TABLE_TYPE == TableType::View ? "the view " : "the table ") + table.DATABASE +
            "." + table.TABLE_NAME;
        if (const std::string plain = MakeExportFileName(m_options, m_tables, index); path != plain)
            m_task.AddLog(LogType::Warning, "Another table or view of this run has the file name " + plain +
                                                ": " + object + " goes to " + path);
        m_task.AddLog(LogType::Information, "Exporting " + object + " to " + path + " ...");

        if (!m_connection.SelectDb(table.DATABASE))
            return FailOnServer(LogType::Error, "Can't use database (" + table.DATABASE + ")!");
        if (Stop())
            return Cut();

        CExportFile file;
        if (!CreateExportFile(file, m_folder, path, [this, path, index](const std::string& temporary) {
                return m_claims.Place(temporary, path, [this, index](unsigned number) {
                    return MakeExportFileName(m_options, m_tables, index, number);
                });
            }))
            return Fail(LogType::Error, "Failed to create the export file - " + path + "!" +
                                            SystemReason(m_folder < 0 ? m_folderError : errno));
        if (Stop())
            return Cut();

        std::vector<SExportColumn> columns;
        if (const std::optional<EEntryEnd> failed = ReadColumns(table.TABLE_NAME, columns))
            return *failed;
        if (Stop())
            return Cut();

        if (!m_connection.Query(SelectEveryColumn(table.TABLE_NAME, columns)))
            return FailOnServer(LogType::Warning, "Failed to select all records!");
        if (Stop())
            return Cut();
        std::unique_ptr<CSqlResult> result = m_connection.UseResult();
        if (!result)
            return FailOnServer(LogType::Warning, "Record set is empty!");
        if (!DescribeColumns(*result, columns))
            return Fail(LogType::Error,
                        "The records of " + table.TABLE_NAME + " do not match its fields list!");
        if (Stop())
            return Cut();

        if (!WriteExportHeader(file, path, columns, m_options))
            return Fail(LogType::Error,
                        "Failed to write the fields title to the file!" + SystemReason(file.ErrorNumber()));
        if (Stop())
            return Cut();

        std::int64_t rows = 0;
        bool written = true;
        if (!WriteRows(*result, file, path, columns, rows, written))
            return Cut();
        const bool streamFailed = result->Failed();
        result.reset();
        if (streamFailed)
            return FailOnServer(LogType::Error, "Failed to read all records!  Error NO. " +
                                                    std::to_string(m_connection.Errno()) + "  " +
                                                    m_connection.Error());
        if (!written)
            return EEntryEnd::Next; // the failed write was logged
        if (IsMarkup() && !WriteExportFooter(file, path, m_options.EXPORT_FILE_TYPE))
            return Fail(LogType::Error,
                        "Failed to write the end string to the file!" + SystemReason(file.ErrorNumber()));
        if (!file.Close())
            return Fail(LogType::Error,
                        file.PlacementFailed()
                            ? "The records were written, but moving the file into place as " + path +
                                  " failed!" + SystemReason(file.ErrorNumber())
                            : "Failed to write records to the file!" + SystemReason(file.ErrorNumber()));

        if (file.PlacedPath() != path)
            m_task.AddLog(LogType::Warning,
                          "The file " + path +
                              (m_claims.TurnRefused()
                                   ? " is kept, as another process keeps the export folder locked: "
                                   : " was put in place by another run while this one ran and is kept: ") +
                              object + " goes to " + file.PlacedPath());
        m_task.AddLog(LogType::Information, "Exported " + std::to_string(rows) + " records from " + object);
        if (Stop())
            return EEntryEnd::Canceled;
        ++m_exportedTables;
        return EEntryEnd::Next;
    }

    bool IsMarkup() const {
        return m_options.EXPORT_FILE_TYPE == ExportFileType::Xml ||
               m_options.EXPORT_FILE_TYPE == ExportFileType::Html;
    }

    // The columns from SHOW COLUMNS, with their names as the session speaks them; how the entry
    // ends (logged, the run failed) when they cannot be had. XML and HTML, which name the column of
    // each value, hold every column, invisible ones too. CSV and TEXT hold the columns of SELECT *,
    // as the server's SELECT * INTO OUTFILE writes them: LOAD DATA into a table of the same
    // definition, without a column list, reads a value into each of them, and an invisible column
    // there would take the place of the next.
    std::optional<EEntryEnd> ReadColumns(const std::string& tableName, std::vector<SExportColumn>& columns) {
        std::vector<STableColumn> shown;
        if (!ReadTableColumns(m_connection, QuoteName(tableName, m_quote), shown))
            return FailOnServer(LogType::Error, "Can't get fields list from " + tableName);
        for (const STableColumn& shownColumn : shown) {
            if (!IsMarkup() && shownColumn.IsInvisible())
                continue;
            SExportColumn column;
            if (!shownColumn.nullable)
                column.nFlags |= 1;
            column.strName = shownColumn.name;
            column.strDefault = shownColumn.defaultValue;
            column.strType = shownColumn.type;
            columns.push_back(column);
        }
        if (columns.empty())
            return Fail(LogType::Error, "Empty fields list of " + tableName);
        return std::nullopt;
    }

    // Every column of the list by name: SELECT * would leave out the invisible ones of XML and HTML.
    std::string SelectEveryColumn(const std::string& tableName,
                                  const std::vector<SExportColumn>& columns) const {
        std::string query = "SELECT ";
        for (const SExportColumn& column : columns)
            query += QuoteName(column.strName, m_quote) + ",";
        query.back() = ' ';
        return query + "FROM " + QuoteName(tableName, m_quote);
    }

    // Which columns hold bytes, the field type of each column (ExportColumnFieldType) and the names
    // of the columns, from the result's description; false when the result has not one described
    // column for each column of the list.
    static bool DescribeColumns(const CSqlResult& result, std::vector<SExportColumn>& columns) {
        if (result.NumFields() != columns.size())
            return false;
        for (unsigned i = 0; i < columns.size(); ++i) {
            const SSqlField* field = result.Field(i);
            if (!field)
                return false;
            columns[i].bBinary = IsBinaryField(*field);
            columns[i].nFieldType =
                ExportColumnFieldType(columns[i].strType, static_cast<std::int32_t>(field->type));
            columns[i].strName = field->name;
        }
        return true;
    }

    // Streams the rows into the file, one whole row at a time. After a failed write the file is
    // closed and the remaining rows are read without being written. False when the run was cancelled.
    bool WriteRows(CSqlResult& result, CExportFile& file, const std::string& path,
                   const std::vector<SExportColumn>& columns, std::int64_t& rows, bool& written) {
        std::vector<const char*> values(columns.size());
        std::vector<unsigned long> lengths(columns.size());
        while (result.FetchRow()) {
            m_run.Delay();
            if (Stop())
                return false;
            if (!written)
                continue;
            for (unsigned i = 0; i < columns.size(); ++i) {
                values[i] = result.Value(i);
                lengths[i] = result.Length(i);
            }
            if (!WriteExportRow(file, path, values.data(), lengths.data(), columns, m_options)) {
                Fail(LogType::Error,
                     "Failed to write records to the file!" + SystemReason(file.ErrorNumber()));
                file.Discard();
                written = false;
                continue;
            }
            ++rows;
            ++m_writtenRows;
            if (m_total > 0)
                m_run.SetProgress(
                    static_cast<std::int32_t>(std::min<std::int64_t>(m_writtenRows * 100 / m_total, 100)));
            if (Stop())
                return false;
        }
        return true;
    }

    CTaskRun& m_run;
    CTaskItem& m_task;
    CMySQLConnection& m_connection;
    const SExportOptions& m_options;
    const SExportTables& m_tables;
    const std::vector<std::string>& m_paths; // the file of each entry
    const CExportFolderClaims& m_claims;
    const int m_folder;
    const int m_folderError;
    const bool m_quote;
    std::int64_t m_total = 0;       // rows of all entries, when the percentage is shown
    std::int64_t m_writtenRows = 0; // rows written in the run
    std::int64_t m_exportedTables = 0;
};

} // namespace

void ExportTablesThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kScriptAndExportCycle, &ExportTablesBody);
}

ETaskRunEnd ExportTablesBody(CTaskRun& run) {
    CTaskItem& task = run.Task();
    SExportOptions options = task.GetExportOptions();
    const SExportTables tables = task.GetExportTables();
    if (tables.ARRAY_EXPORT_TABLES.empty()) {
        task.AddLog(LogType::Error, "There are not any tables or views in the export queue!");
        return ETaskRunEnd::EarlyEnd;
    }
    ResolveExportEscapes(options);
    if (options.EXPORT_DIRECTORY.empty()) {
        task.AddLog(LogType::Error, "Export directory name is empty!");
        return ETaskRunEnd::EarlyEnd;
    }
    // Made with the folders above it, as a backup's folder is (an existing folder is fine), before
    // anything connects, and kept open: every file of the run is made in it, and a link on the way
    // that another account may have put there refuses the run.
    std::string refusedLink;
    const platform::FolderHandle folder(
        platform::OpenTrustedFolder(ExportFolderPath(options), refusedLink, true));
    const int folderError = folder.IsOpen() ? 0 : errno;
    if (!refusedLink.empty()) {
        task.AddLog(LogType::Error, RefusedLinkLine(refusedLink));
        return ETaskRunEnd::EarlyEnd;
    }
    // What the folder holds under the names of the run's files now, last changed before the run
    // started, the run may replace; a file that another run puts there since is kept.
    const std::vector<std::string> paths = MakeExportFileNames(options, tables);
    const CExportFolderClaims claims(folder.Fd(), paths, run.Started());
    if (run.StopRequested())
        return ETaskRunEnd::Canceled;

    const SMySQLServer server = task.GetSourceMySQLServer();
    CRunConnection runConnection(run.Worker());
    task.AddLog(LogType::Information,
                "Connecting to the source MySQL server (" + ServerAddress(server) + ")... ");
    CMySQLConnection& connection = runConnection.Connection();
    if (!runConnection.Connect(server)) {
        task.AddLog(LogType::Error, "Failed to connect to the MySQL server!  Error NO. " +
                                        std::to_string(connection.Errno()) + "  " + connection.Error());
        return ETaskRunEnd::EarlyEnd;
    }
    task.AddLog(LogType::Information,
                "Successfully connected to the MySQL server!  MySQL version: " + connection.ServerInfo());
    if (run.StopRequested())
        return ETaskRunEnd::Canceled;
    UseReadingSession(connection);
    // Names and rows are read in UTF-8, which holds every value, whatever the character sets of
    // the server, the databases and the columns: every file is written in it.
    if (!SetDumpNames(connection)) {
        task.AddLog(LogType::Error, "Can't read the records in UTF-8!");
        return ETaskRunEnd::EarlyEnd;
    }
    if (run.StopRequested())
        return ETaskRunEnd::Canceled;

    run.SetStopOutcome("The tables exported before the stop were kept.");
    CExportRun exportRun(run, connection, options, tables, paths, claims, folderError);
    if (exportRun.ExportAll() == EEntryEnd::Canceled)
        return ETaskRunEnd::Canceled;
    runConnection.Close();
    task.AddLog(LogType::Information,
                "Exported " + std::to_string(exportRun.ExportedTables()) + " tables and views");
    return ETaskRunEnd::Complete;
}
