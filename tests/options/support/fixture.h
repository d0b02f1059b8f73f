// A small keyword table and option record for exercising option processing.
#pragma once
#include <string>
#include <vector>

#include "support/child.h"
#include "solvers/options/options.h"

extern int fx_outlev, fx_maxtime;
extern const keyword fx_keywords[];
extern const int fx_keyword_count;
option_info fx_info();

// In a child: a fresh problem record, `env` as xpress_options (when not null)
// and solver_msg (when not null), then getstub and getopts on
// "xpress" + args, then one summary line "[stub=... bad=... outlev=...
// maxtime=...]".
child_result fx_run(const std::vector<std::string>& args, const char* env = nullptr,
                    const char* solver_msg = nullptr);
