#pragma once
// Holds every revocation of a task worker right after it has cut the run's connections, for as long
// as the action runs (on the stopping thread); the hold ends with the object.

#include "engine/CTaskWorker.h"

#include <functional>

class RevokeHold {
public:
    explicit RevokeHold(std::function<void(CTaskWorker&)> action) {
        CTaskWorker::SetRevokeHook(std::move(action));
    }
    ~RevokeHold() { CTaskWorker::SetRevokeHook({}); }
    RevokeHold(const RevokeHold&) = delete;
    RevokeHold& operator=(const RevokeHold&) = delete;
};
