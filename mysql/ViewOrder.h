#pragma once
// The views in the walk of the dump order (CDumpOrder). A view may read the tables, views and
// functions of every database of the walk: its stand-in comes with its database's tables (in one
// stream and in a stream per database, every stand-in before the first definition), and its definition after
// the tables and routines of every database (and the sequences' states), each after the views it uses
// (OrderViewsByUse): created on a stand-in, a view WITH CASCADED CHECK OPTION is refused, as the stand-in
// cannot be updated. In one stream the definitions of every database come there; in a stream per database
// those of its own database, after its routines, and a view that reads a database whose stream comes later is
// named in a warning line before the walk writes (ViewsReadingLaterDatabases); the per-object streams of the
// views, each with its stand-in and its definition, come after those of every table and routine, so that
// replaying the files in order creates every view after the views it uses.

#include "model/SDatabaseInfo.h"
#include "mysql/IDumpWalk.h"
#include "mysql/IRunLog.h"
#include "mysql/SDumpSettings.h"

#include <string>
#include <vector>

class ViewOrder {
public:
    ViewOrder(IDumpWalk& walk, IRunLog& log, const SDumpSettings& dump);

    // A warning line for each chosen view of the databases the walk writes that reads a database
    // whose stream comes after its own (ViewsReadingLaterDatabases): replayed in the order written,
    // its stream fails.
    void WarnOfViewsReadingLaterFiles(const std::vector<SDatabaseInfo>& databases);
    // The stand-in of the current database's view; whether its step succeeded.
    bool StandIn(const std::string& view);
    // The definitions of the chosen views of the databases, each after the views it uses, each
    // database entered again (IDumpWalk::EnterAgain in the stream) for its views, until the dump ends.
    void WriteDefinitions(const std::vector<const SDatabaseInfo*>& databases);
    // The streams of the chosen views of the databases ("_view.sql"), each with its stand-in and its
    // definition, each after the streams of the views it uses, until the dump ends.
    void WriteStreams(const std::vector<const SDatabaseInfo*>& databases);

private:
    bool Definition(const std::string& view);

    IDumpWalk& m_walk;
    IRunLog& m_log;
    const SDumpSettings& m_dump;
};
