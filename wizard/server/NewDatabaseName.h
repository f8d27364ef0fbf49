#pragma once
// The length check of a new destination database's name, made on its page rather than when the
// server refuses the CREATE DATABASE of a run.

#include "model/CTaskItem.h"

#include <cstddef>
#include <string>

// The most characters the server takes in a database name.
constexpr std::size_t kMostDatabaseNameCharacters = 64;

// The characters (not bytes) of the name a run of the task gives the new database: the macros
// replaced as the run replaces them, the task's name and its source server and database taken.
std::size_t NewDatabaseNameCharacters(const std::string& name, const CTaskItem& task);
