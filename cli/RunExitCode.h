#pragma once
// The exit code of dorvane-run from how its run ended.

// stopSignal: the SIGTERM or SIGINT taken while the task thread ran (0 for none); cutByStop: the
// run's log ends with the line of a stopped run; failed: the run logged an error. A signal stops
// the run only when it came before the run's end: one that came after leaves the run's own code.
int RunExitCode(int stopSignal, bool cutByStop, bool failed);
