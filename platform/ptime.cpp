#include "platform/ptime.h"

#include <sys/resource.h>

#include <ctime>

double process_seconds() {
  rusage ru{};
  if (::getrusage(RUSAGE_SELF, &ru) != 0)
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
  auto secs = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return secs(ru.ru_utime) + secs(ru.ru_stime);
}
