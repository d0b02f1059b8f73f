// The tuner step of the run (keyword tunerdir): the tuner's folder and method
// file are prepared, the optimizer's tuner runs, and a failure is explained in
// the solution file instead of a solve.
#pragma once

#include "driver/load.h"

// 0 when the tuner succeeded and the normal solve follows; 1 when it failed
// with solve result 530, 531 or 532 and the solution file has been written.
// Folder and control errors end the run with status 1.
int run_tuner(const load_result& loaded);
