/*
 * Picks the text by preprocessor tests, so it tells the build target and not the machine it runs
 * on.
 */
#include "platform/platform_name.h"

const char* platform_name() {
#if defined(_WIN64)
  return "Windows AMD64";
#elif defined(__linux__) && defined(__x86_64__)
  return "Linux x86_64";
#elif defined(__linux__) && defined(__aarch64__)
  return "Linux ARM64";
#elif defined(__APPLE__)
  return "macOS";
#else
  return "unknown platform";
#endif
}
