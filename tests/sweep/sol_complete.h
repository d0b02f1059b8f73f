// Whether a run that exited 0 left its whole solution file.
#pragma once
#include <string>

// nl: the problem file the run read; its header's flags say whether the
// solution file carries the objno line and suffixes. sol: the file's bytes.
bool sol_complete(const std::string& nl, const std::string& sol);
