/*
 * Runs a server call on a worker thread with its own connection, while the cancel handler can shut
 * that connection down from the window's side. Both handlers hold the shared record through a
 * shared pointer, and its mutex guards every access.
 */
#include "dialogs/ServerCall.h"

#include "platform/ui/WaitForWork.h"

#include <QCoreApplication>

#include <memory>
#include <mutex>

namespace {

// The worker's connection, for the Cancel of the window, which may come at any time.
struct CallConnection {
    std::mutex lock;
    CMySQLConnection* connection = nullptr;
    bool cancelled = false;
};

void RunOnOwnConnection(CallConnection& shared, const std::function<void(CMySQLConnection&)>& call) {
    CMySQLConnection connection;
    {
        std::lock_guard lock(shared.lock);
        // A Cancel that came before the worker got here stops the call from starting at all.
        if (shared.cancelled)
            return;
        shared.connection = &connection;
    }
    call(connection);
    // The pointer is cleared under the lock before the local connection is destroyed, so a later
    // Cancel never shuts down a destroyed object.
    std::lock_guard lock(shared.lock);
    shared.connection = nullptr;
}

} // namespace

bool RunServerCall(QWidget* window, std::function<void(CMySQLConnection&)> call) {
    auto shared = std::make_shared<CallConnection>();
    return platform::ui::WaitForWork(
        window, QCoreApplication::translate("ServerCall", "Waiting for the MySQL server..."),
        [shared, call = std::move(call)] {
            mysql_thread_init();
            RunOnOwnConnection(*shared, call);
            mysql_thread_end();
        },
        [shared] {
            std::lock_guard lock(shared->lock);
            shared->cancelled = true;
            if (shared->connection)
                shared->connection->Shutdown();
        });
}
