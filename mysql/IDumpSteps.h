#pragma once
// What a run adds to the walk of the dump order (CDumpOrder): where each dump stream goes, the log
// line of each step, and what a failure means for the run. The backup to SQL files and the copy to
// another server or database are the two runs that walk it. The run is also the log of the walk and
// of its writers' sinks (IRunLog): a schema left out is a warning line, a statement the destination
// refused an error line.

#include "model/SDatabaseInfo.h"
#include "mysql/IRunLog.h"

#include <functional>
#include <string>

// The steps that have a log line of their own.
enum class EDumpStep {
    kTablespaces,
    kCreateDatabase,
    kTableStructure,
    kTableRows,
    kTriggers,
    kSequenceState,
    kViewStandIn,
    kView,
    kFunctions,
    kProcedures,
    kPackages,
    kEvents,
};

class IDumpSteps : public IRunLog {
public:
    // True once the dump must end (a stop, a lost connection, a failed write); asked before every
    // database, entry and step.
    virtual bool MustEnd() = 0;

    // Logs the database line and selects the chosen database on the source; false (logged as the run
    // wants it) when the database gets no sections. target is the name it is replayed under.
    virtual bool SelectDatabase(const SDatabaseInfo& database, std::string& target) = 0;
    // After the CREATE DATABASE step (created: it ran and succeeded): whether the database's
    // sections may follow in the target.
    virtual bool EnterTarget(const std::string& target, bool created) = 0;

    // A dump stream begins: the file of the database's object with the suffix ("" for the whole run
    // or the whole database). False when there is no stream (logged as the run wants it).
    virtual bool OpenStream(const std::string& database, const std::string& object, const char* suffix) = 0;
    // The stream's sections are over (complete: every step meant for it succeeded): whether the
    // footer is written.
    virtual bool StreamWhole(bool complete) = 0;
    // After the footer, or without it.
    virtual void CloseStream() = 0;
    // The sink refused the header or the footer.
    virtual void FramingFailed() = 0;

    // The log line of a step, on the named object ("" for the database's own steps).
    virtual void Announce(EDumpStep step, const std::string& name) = 0;
    // Runs a writer and logs its result; a failure counts as the run wants it. Returns whether the
    // writer succeeded. failure, read once write returned false, is the error line of a writer that
    // failed with no error of the server or of its sink ("" when it gave none).
    virtual bool RunWriter(const std::function<bool()>& write, const std::string& failure) = 0;
    // The result of the tablespaces step, which never ends the dump.
    virtual void TablespacesDone(bool succeeded) = 0;
    // A chosen entry that the server showed as neither a table nor a view.
    virtual void UnknownEntry(const std::string& name) = 0;
    // The announced step's kind of object (triggers, functions, procedures) that the source account
    // may not see in the database (CAccountGrants): the step is not run, since the server would
    // list none or only some of them. An error line naming the kind and the database; the run
    // fails as after a failed step.
    virtual void UnreadableKind(EDumpStep step, const std::string& database) = 0;
};
