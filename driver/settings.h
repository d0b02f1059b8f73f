// The driver's own settings: every result of the driver's keyword phrases,
// read by the load, solve and report phases. Defaults are the values before
// any phrase.
#pragma once

#include "driver/solve.h"

struct driver_settings {
  // flags (kw_flag)
  // As the keywords leave the optimize flags: position 0 the algorithm
  // letter ('X' none, 'p', 'd', 'b'), position 1 NUL or 'l' (relax),
  // position 2 NUL or 'n' (network).
  char optimize_flags[4] = {'X', 0, 0, 0};
  solve_op op = solve_op::unset;  // maximize / minimize
  int timing = 0;                 // print the times of input, solve and output
  int iis = 0;                    // find an IIS when infeasible
  int bestbound = 0;              // return suffix .bestbound

  // integer keywords (kw_int)
  int advance = 1;         // use incoming basis statuses
  int archconsistent = 0;  // architecture-independent execution path
  int lazy = 1;            // honour suffix .lazy on MIP problems
  int mipstartvalue = 1;   // initial guess on MIP problems (also "mipstart")
  int mipstartstatus = 1;  // incoming statuses on MIP problems
  int objno = 1;           // objective number, 0 = none
  int objrep = 2;          // objective replacement mode 0-3
  int outlev = 3;          // optimizer message level 1-5
  int pooldualred = 0;     // pool presolve: dual reductions
  int pooldupcol = 0;      // pool presolve: duplicate columns
  int poolnbest = 0;       // n > 1: the solve searches for the n best
  int ray = 0;             // unbounded ray mode 0-2
  int round = 1;           // rounding bits
  int sos = 1;             // use explicit SOS suffixes
  int sos2 = 1;            // pass SOS2 from piecewise-linear terms

  // file names (null when not given)
  const char* basisin = nullptr;
  const char* basisout = nullptr;
  const char* logfile = nullptr;
  const char* poolstub = nullptr;         // stub of the pool's member files
  const char* tunerdir = nullptr;         // the tuner's output folder and session
  const char* tunermethodfile = nullptr;  // settings the tuner tries
  const char* writeprob = nullptr;
};

extern driver_settings settings;
