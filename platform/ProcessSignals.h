#pragma once
// Signals that would end the process where a failed write should be reported instead.

namespace platform {

// SIGPIPE (a write to a connection the peer closed) and SIGXFSZ (a write past the file-size limit)
// are ignored, so that the write fails with EPIPE or EFBIG and the run logs it and fails the step.
// Called by every program before its first thread starts.
void IgnoreWriteFailureSignals();

} // namespace platform
