// Files to be removed when the process ends.
#pragma once

// Removes the file named path (copied) at process exit, if it exists then;
// also when a signal ends the process (hang-up, interrupt, termination, abort,
// and the faults), unless its disposition was set before the first call.
void remove_at_exit(const char* path);
