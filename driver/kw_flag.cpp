// Keywords without a value: algorithm, objective sense, relax, network and
// the report switches.
#include "driver/keywords.h"
#include "driver/run.h"

const char* kw_flag(option_info*, const keyword* kw, const char* v) {
  switch (kw_number(kw)) {
    case 0:
      run.optimize_flags[0] = 'p';
      break;
    case 1:
      run.optimize_flags[0] = 'd';
      break;
    case 2:
      run.optimize_flags[0] = 'b';
      break;
    case 3:
      run.op = solve_op::maximize;
      break;
    case 4:
      run.op = solve_op::minimize;
      break;
    case 5:
      run.optimize_flags[1] = 'l';
      break;
    case 6:
      run.timing = 1;
      break;
    case 7:
      run.iis = 1;
      break;
    case 8:
      run.optimize_flags[2] = 'n';
      break;
    case 9:
      run.bestbound = 1;
      break;
  }
  return v;
}
