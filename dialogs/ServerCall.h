#pragma once
// Every call a window makes to a MySQL server (a test connection, a list of databases or tables)
// goes through here: the call runs on a thread of its own with a connection of its own, while the
// window keeps repainting and offers Cancel (platform/ui/WaitForWork.h).

#include "mysql/CMySQLConnection.h"

#include <functional>

class QWidget;

// Runs `call` with a fresh connection on a worker thread (the client library's thread set-up
// around it) and waits for it in `window`. True when the call has ended. False when the user
// cancelled: the connection is shut down, so the call soon fails and ends by itself, and its
// results are to be dropped. `call` must own what it touches: copies and shared pointers only.
bool RunServerCall(QWidget* window, std::function<void(CMySQLConnection&)> call);
