/*
 * Prints optimizer messages at or above the outlev threshold and flushes on negative types.
 */
#include <cstdio>

#include "driver/run.h"
#include "driver/settings.h"
#include "solvers/output/fmt.h"

void driver_message(XPRSprob, void*, const char* msg, int, int type) {
  if (type < 0) {
    std::fflush(nullptr);
    return;
  }
  if (type >= settings.outlev) fmt_print("%s\n", msg ? msg : "");
}
