#pragma once
// The client libraries that keep process-wide state (the MySQL client library, libcurl) are set up
// once, on the calling thread, before any worker thread starts.

void InitializeClientLibraries();
