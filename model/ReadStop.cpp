#include "model/ReadStop.h"

#include <utility>

namespace {

// The thread that installed it alone asks it: a worker reading a log list meanwhile never does.
thread_local std::function<bool()> g_asked;

} // namespace

ScopedReadStop::ScopedReadStop(std::function<bool()> asked) {
    g_asked = std::move(asked);
}

ScopedReadStop::~ScopedReadStop() {
    g_asked = nullptr;
}

bool ReadStopAsked() {
    return g_asked && g_asked();
}
