/*
 * Forwards wait-cursor requests to hooks that the user interface installs. The hooks sit in shared
 * globals under one lock, and a call made while no hook is installed does nothing.
 */
#include "platform/WaitCursor.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_hookLock;
WaitCursor::BeginHook g_begin;
WaitCursor::EndHook g_end;

} // namespace

void WaitCursor::SetHooks(BeginHook begin, EndHook end) {
    std::lock_guard lock(g_hookLock);
    g_begin = std::move(begin);
    g_end = std::move(end);
}

void WaitCursor::Begin(WindowHandle window, Kind kind) {
    BeginHook hook;
    {
        std::lock_guard lock(g_hookLock);
        // The hook is copied and then called outside the lock. A slow hook then holds up no other
        // thread, and a hook that calls SetHooks cannot deadlock on the mutex.
        hook = g_begin;
    }
    if (hook)
        hook(window, kind);
}

void WaitCursor::End(WindowHandle window) {
    EndHook hook;
    {
        std::lock_guard lock(g_hookLock);
        hook = g_end;
    }
    if (hook)
        hook(window);
}

} // namespace platform
