// TEMPORARY: minimal stub taking until option processing lands; replace the
// call in run.cpp with getstub and delete this file.
#include "driver/getstub_temp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/progname.h"

char* getstub_temp(char*** argv, option_info* oi) {
  char** av = *argv;
  if (!progname && *av) progname = *av;
  if (*av) ++av;
  while (*av && **av == '-') ++av;  // flags are not interpreted yet
  char* stub = *av;
  if (stub) {
    ++av;
    if (*av && std::strcmp(*av, "-VORN") == 0) {
      if (oi && oi->problem) oi->problem->vorn_flag = 1;
      ++av;
    }
  }
  *argv = av;
  return stub;
}

void print_usage_temp(option_info* oi, int status) {
  std::FILE* f = status ? console_stream() : stdout;
  fmt_fprint(f, "usage: %s [options] stub [-VORN] [<assignment> ...]\n",
             oi && oi->solver_name ? oi->solver_name : progname);
  std::exit(status);
}
