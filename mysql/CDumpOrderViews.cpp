// The views in the walk of the dump order: their stand-ins, and their definitions after every table
// and routine, each after the views it uses (OrderViewsByUse).

#include "mysql/CDumpOrder.h"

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

} // namespace

void CDumpOrder::WarnOfViewsReadingLaterFiles(const std::vector<SDatabaseInfo>& databases) {
    const SDumpedEntries dumped = DumpedEntries(databases, TableType::View);
    for (const SViewReadingLater& found :
         ViewsReadingLaterDatabases(*m_dump.source, dumped.entries, dumped.databases))
        m_steps.LogWarning(ViewReadingLaterFileWarning(found.view.database, found.view.name, found.database));
}

void CDumpOrder::ViewStructures(const std::vector<const SDatabaseInfo*>& databases) {
    ForEachName(ViewsInUseOrder(*m_dump.source, databases), [this](const SChosenView& view) {
        if (EnterAgain(*view.database, true, false))
            ViewStructure(view.name);
    });
}

void CDumpOrder::ViewStreams(const std::vector<const SDatabaseInfo*>& databases) {
    ForEachName(ViewsInUseOrder(*m_dump.source, databases), [this](const SChosenView& view) {
        if (!EnterAgain(*view.database, false, false) ||
            !BeginStream(view.database->DATABASE, view.name, "_view.sql"))
            return;
        CreateDatabase();
        EndStream(ViewStandIn(view.name) && !m_steps.MustEnd() && ViewStructure(view.name));
    });
}

bool CDumpOrder::ViewStandIn(const std::string& view) {
    return Step(EDumpStep::kViewStandIn, view, [&] { return DumpViewStandIn(m_dump, view); });
}

bool CDumpOrder::ViewStructure(const std::string& view) {
    return Step(EDumpStep::kView, view, [&] { return DumpViewStructure(m_dump, view); });
}
