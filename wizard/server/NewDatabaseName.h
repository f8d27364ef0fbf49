#pragma once
// The checks of a new destination database's name, made on its page rather than when a run fails:
// its length, which the server's CREATE DATABASE would refuse, and the name itself, which the run
// refuses when it is the source database on the source's server.

#include "model/CTaskItem.h"

#include "platform/DateTime.h"

#include <cstddef>
#include <string>

// The most characters the server takes in a database name.
constexpr std::size_t kMostDatabaseNameCharacters = 64;

// The name a run of the task at `runTime` gives the new database: the macros replaced as the run
// replaces them, the task's name and its source server and database taken.
std::string NewDatabaseNameOfRun(const std::string& name, const CTaskItem& task,
                                 const platform::DateTime& runTime);

// The characters (not bytes) of that name; the date and time macros have one length whatever the
// run's time.
std::size_t NewDatabaseNameCharacters(const std::string& name, const CTaskItem& task);
