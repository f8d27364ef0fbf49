#pragma once
// The statement list of one dump writer call: the writer lists statements and flushes them, now
// and then, to the call's one sink (DumpSinks.h): the output file when one was given, otherwise
// the destination connection. Each flush hands over the whole list and empties it.
//
//     CStatementList list(dump);
//     list.Add("DROP TABLE IF EXISTS `t`");
//     ok = list.Flush(";", 1) && ok;        // go on after a refused statement
//     ...
//     ok = list.FinalFlush(";", 0) && ok;   // stop at the first refused statement
//
// A writer's last flush is FinalFlush: it also writes the output file's buffer out, so that a
// full disk fails the call that wrote the statements rather than a later one.
//
// A writer that sends many statements one at a time (the rows of a table without a buffer) flushes
// with FlushSoon: on a connection the statements wait in the list until it holds enough to go out
// together (JoinableStatement.h), or until the next Flush; a refused one among them then fails
// that later flush. Statements still waiting when the list goes are not sent (a stopped writer).
// A query that such a flush sends is left running on the server while the writer lists the next
// statements (CStatementRunner; a few statements after it may wait there to go with them): its
// results are read, and a refused statement logged, by the next flush, or when the list goes.

#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "mysql/CStatementRunner.h"
#include "mysql/IRunLog.h"
#include "mysql/SDumpSettings.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class CStatementList {
public:
    CStatementList(CSqlConnection* destination, CDumpFile* file, const std::string& lineEnd, IRunLog& log,
                   std::uint64_t destinationMostStatementBytes = std::numeric_limits<std::uint64_t>::max());
    // The sink, line end, log and destination's statement limit of the settings.
    explicit CStatementList(const SDumpSettings& dump);

    void Add(std::string statement);
    bool Empty() const { return m_statements.empty(); }
    // Bytes of the listed statements.
    std::size_t Bytes() const { return m_bytes; }
    // Whether the sink is the file (else the destination connection).
    bool ToFile() const { return m_file != nullptr; }

    // Hands the list to the sink: to the file with the terminator and the line end, or to the
    // destination connection with goOn; empties the list. True when the sink reported success, false
    // when it did not or there is no sink.
    bool Flush(const std::string& terminator, int goOn);
    // As Flush with goOn 1, except that on a connection the statements may wait (see above).
    bool FlushSoon(const std::string& terminator);
    // As Flush, for the output file only: on a connection the list is dropped (true).
    bool FlushToFileOnly(const std::string& terminator);
    // The last flush of a call: as Flush, then the output file's buffer is written out.
    bool FinalFlush(const std::string& terminator, int goOn);

private:
    void Clear();
    // Flush on the connection: statements left waiting go on after a refusal whatever goOn says.
    bool ExecuteOnDestination(int goOn);

    CSqlConnection* m_destination;
    CDumpFile* m_file;
    std::string m_lineEnd;
    std::vector<std::string> m_statements;
    std::size_t m_bytes = 0;
    std::size_t m_waiting = 0;                // the first statements of the list, left waiting by FlushSoon
    std::optional<CStatementRunner> m_runner; // with a destination connection
};
