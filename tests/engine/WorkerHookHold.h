#pragma once
// Holds task workers at one of their test hooks (CTaskWorker.h) for as long as the action runs; the
// hold ends with the object.
//   RevokeHold: every revocation, right after it has cut the run's connections (on the stopping
//               thread).
//   WorkerStartHold: every new worker thread, before its routine (on the worker thread).

#include "engine/CTaskWorker.h"

#include <functional>

template <void (*SetHook)(std::function<void(CTaskWorker&)>)> class WorkerHookHold {
public:
    explicit WorkerHookHold(std::function<void(CTaskWorker&)> action) { SetHook(std::move(action)); }
    ~WorkerHookHold() { SetHook({}); }
    WorkerHookHold(const WorkerHookHold&) = delete;
    WorkerHookHold& operator=(const WorkerHookHold&) = delete;
};

using RevokeHold = WorkerHookHold<&CTaskWorker::SetRevokeHook>;
using WorkerStartHold = WorkerHookHold<&CTaskWorker::SetStartHook>;
