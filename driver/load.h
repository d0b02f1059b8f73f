// The load phase: reads the problem file into the problem record, applies
// the keyword phrases and makes the one optimizer load call that fits the
// problem, then passes starting information and hints.
#pragma once

// stub: the problem's stub; argv: the keyword phrases after it (null
// terminated). Fills run.ctx; every failure ends the run.
void load_phase(const char* stub, char** argv);
