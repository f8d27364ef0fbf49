#include "mysql/ViewOrder.h"

#include "mysql/DumpChosenEntries.h"
#include "mysql/DumpViews.h"
#include "mysql/OrderViewsByUse.h"

#include <map>

namespace {

// A chosen view with its database.
struct SChosenView {
    const SDatabaseInfo* database;
    std::string name;
};

// The chosen views of the databases, each after the views it uses (OrderViewsByUse).
std::vector<SChosenView> ViewsInUseOrder(CSqlConnection& source,
                                         const std::vector<const SDatabaseInfo*>& databases) {
    std::vector<SObjectName> views;
    // OrderViewsByUse returns names only; this map turns each view's database name back into its
    // SDatabaseInfo.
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

} // namespace

ViewOrder::ViewOrder(IDumpWalk& walk, IRunLog& log, const SDumpSettings& dump)
    : m_walk(walk), m_log(log), m_dump(dump) {}

void ViewOrder::WarnOfViewsReadingLaterFiles(const std::vector<SDatabaseInfo>& databases) {
    // Each view that ViewsReadingLaterDatabases reports gives one warning line; nothing is written
    // to a stream here.
    const SDumpedEntries dumped = DumpedEntries(databases, TableType::View);
    for (const SViewReadingLater& found :
         ViewsReadingLaterDatabases(*m_dump.source, dumped.entries, dumped.databases))
        m_log.LogWarning(ViewReadingLaterFileWarning(found.view.database, found.view.name, found.database));
}

bool ViewOrder::StandIn(const std::string& view) {
    return m_walk.Step(EDumpStep::kViewStandIn, view, [&] { return DumpViewStandIn(m_dump, view); });
}

bool ViewOrder::Definition(const std::string& view) {
    return m_walk.Step(EDumpStep::kView, view, [&] { return DumpViewStructure(m_dump, view); });
}

void ViewOrder::WriteDefinitions(const std::vector<const SDatabaseInfo*>& databases) {
    for (const SChosenView& view : ViewsInUseOrder(*m_dump.source, databases)) {
        if (m_walk.MustEnd())
            break;
        // The flags passed differ from WriteStreams (true here, false there); a database that
        // cannot be entered again skips only this view.
        if (m_walk.EnterAgain(*view.database, true, false))
            Definition(view.name);
    }
}

void ViewOrder::WriteStreams(const std::vector<const SDatabaseInfo*>& databases) {
    for (const SChosenView& view : ViewsInUseOrder(*m_dump.source, databases)) {
        if (m_walk.MustEnd())
            break;
        if (m_walk.EnterAgain(*view.database, false, false) &&
            m_walk.BeginObjectStream(view.name, "_view.sql"))
            m_walk.EndStream(StandIn(view.name) && !m_walk.MustEnd() && Definition(view.name));
    }
}
