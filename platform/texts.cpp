/*
 * Builds the name from uname on the first call; the static string keeps the returned pointer valid
 * afterwards.
 */
#include "platform/texts.h"

#include <sys/utsname.h>

#include <string>

const char* platform_name() {
  static const std::string name = [] {
    utsname u{};
    if (::uname(&u) != 0) return std::string("Linux");
    return std::string(u.sysname) + " " + u.machine;
  }();
  return name.c_str();
}
