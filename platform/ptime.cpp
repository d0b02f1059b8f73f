/*
 * Adds the user and system time of the process and its waited-for children, falling back to
 * clock() if getrusage fails.
 */
#include "platform/ptime.h"

#include <sys/resource.h>

#include <ctime>

double process_seconds() {
  rusage self{}, children{};
  if (::getrusage(RUSAGE_SELF, &self) != 0)
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  ::getrusage(RUSAGE_CHILDREN, &children);
  auto secs = [](const rusage& r) {
    return r.ru_utime.tv_sec + r.ru_utime.tv_usec * 1e-6 + r.ru_stime.tv_sec +
           r.ru_stime.tv_usec * 1e-6;
  };
  return secs(self) + secs(children);
}
