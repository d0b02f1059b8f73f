// Keywords without a value: algorithm, objective sense, relax, network and
// the report switches.
#include "driver/keywords.h"
#include "driver/settings.h"

const char* kw_flag(option_info*, const keyword* kw, const char* v) {
  switch (kw_number(kw)) {
    case 0:
      settings.optimize_flags[0] = 'p';
      break;
    case 1:
      settings.optimize_flags[0] = 'd';
      break;
    case 2:
      settings.optimize_flags[0] = 'b';
      break;
    case 3:
      settings.op = solve_op::maximize;
      break;
    case 4:
      settings.op = solve_op::minimize;
      break;
    case 5:
      settings.optimize_flags[1] = 'l';
      break;
    case 6:
      settings.timing = 1;
      break;
    case 7:
      settings.iis = 1;
      break;
    case 8:
      settings.optimize_flags[2] = 'n';
      break;
    case 9:
      settings.bestbound = 1;
      break;
  }
  return v;
}
