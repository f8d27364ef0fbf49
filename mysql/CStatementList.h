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

#include "model/CTaskItem.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "mysql/SDumpSettings.h"

#include <string>
#include <vector>

class CStatementList {
public:
    CStatementList(CSqlConnection* destination, CDumpFile* file, const std::string& lineEnd, CTaskItem& task);
    // The sink, line end and task of the settings.
    explicit CStatementList(const SDumpSettings& dump);

    void Add(std::string statement);
    bool Empty() const { return m_statements.empty(); }
    // Bytes of the listed statements.
    std::size_t Bytes() const { return m_bytes; }
    // Whether the call has a sink at all, and which.
    bool HasSink() const { return m_file || m_destination; }
    bool ToFile() const { return m_file != nullptr; }

    // Hands the list to the sink: to the file with the terminator and the line end, or to the
    // destination connection with goOn; empties the list. True when the sink reported success, false
    // when it did not or there is no sink.
    bool Flush(const std::string& terminator, int goOn);
    // As Flush, for the output file only: on a connection the list is dropped (true).
    bool FlushToFileOnly(const std::string& terminator);
    // The last flush of a call: as Flush, then the output file's buffer is written out.
    bool FinalFlush(const std::string& terminator, int goOn);

private:
    void Clear();

    CSqlConnection* m_destination;
    CDumpFile* m_file;
    std::string m_lineEnd;
    CTaskItem& m_task;
    std::vector<std::string> m_statements;
    std::size_t m_bytes = 0;
};
