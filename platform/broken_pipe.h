// Writes to a closed pipe (standard output of a run whose reader went away).
#pragma once

// Makes such a write fail with an error instead of ending the process by a
// signal, so the run still writes its solution file.
void ignore_broken_pipe();
