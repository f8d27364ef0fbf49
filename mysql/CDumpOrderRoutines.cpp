// The routines and events in the walk of the dump order: functions, procedures, packages and events,
// each announced, and reported as unreadable where the source account may not see its kind
// (CAccountGrants).

#include "mysql/CDumpOrder.h"

#include "mysql/DumpEvents.h"
#include "mysql/DumpLayout.h"
#include "mysql/DumpRoutines.h"

void CDumpOrder::Routines(bool ownStreams) {
    const SBackupOptions& options = m_dump.options;
    // Functions and procedures both need Reaches for kDumpVersionTriggersAndRoutines. Packages are
    // looked for when either option is 1 and the dump version reaches kDumpVersionPackages; the
    // destination is checked in Packages.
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
    // A database without packages gets neither a step nor a warning.
    if (packages.empty())
        return;
    // A destination below kDumpVersionPackages gets one warning line per package and no step.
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
    // Announced before its stream begins, so the step is logged even when the run gives it no
    // stream. Events are written without asking the grants.
    m_steps.Announce(step, "");
    if (ownStream && !BeginObjectStream("", suffix))
        return;
    if (step == EDumpStep::kEvents || Visible(step, ""))
        RunWriter([&] { return writer(m_dump); });
    else
        m_steps.UnreadableKind(step, m_dump.database);
    // The stream ends as complete both after the writer and after an unreadable kind.
    if (ownStream)
        EndStream(true);
}

bool CDumpOrder::Visible(EDumpStep step, const std::string& table) {
    // Grants are read on the first question in a database and kept until EnterDatabase resets
    // them. Triggers are judged per table, every other kind by the routine rule.
    if (!m_grants)
        m_grants = CAccountGrants::Read(*m_dump.source, m_dump.database);
    return step == EDumpStep::kTriggers ? m_grants->SeesTriggersOf(table) : m_grants->SeesEveryRoutine();
}

std::string PackageLeftOutWarning(const std::string& database, const std::string& package) {
    return "The package " + database + "." + package +
           " is left out: the destination server has no stored packages (MariaDB 10.3.5 on).";
}
