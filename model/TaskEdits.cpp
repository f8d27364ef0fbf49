/*
 * Keeps the process-wide edit count in one atomic counter starting at zero.
 */
#include "model/TaskEdits.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_edits{0};

} // namespace

std::uint64_t TaskEditCount() {
    return g_edits.load();
}

void CountTaskEdit() {
    g_edits.fetch_add(1);
}
