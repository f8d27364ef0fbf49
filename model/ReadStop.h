#pragma once
// A stop asked while a runner's start reads its data files: SIGTERM during the read of a large task
// list ends the read early rather than after it. The start installs the check for its reading; the
// reader asks between the stages of a file (its bytes, its parse) and between the tasks it makes.
// A read a stop ended judges nothing: the file is not taken for unreadable, nor kept aside, and
// the start ends as stopped. Only the reading on the thread that installed the check asks it.

#include <functional>

// Installs `asked` for its lifetime (one at a time). Once it has said yes it says yes whenever asked
// (a stop signal stays pending, a flag stays set).
class ScopedReadStop {
public:
    explicit ScopedReadStop(std::function<bool()> asked);
    ~ScopedReadStop();
    ScopedReadStop(const ScopedReadStop&) = delete;
    ScopedReadStop& operator=(const ScopedReadStop&) = delete;
};

// What the installed check says now; false without one.
bool ReadStopAsked();
