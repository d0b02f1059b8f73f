/*
 * Thin wrappers over the system's dynamic loader, plus two independent file helpers: one checks an
 * image's header by reading it as plain data, the other finds the program's folder.
 */
#include "platform/dynlib.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

// RTLD_NOW resolves all functions during the load, so a missing symbol fails here and not at a
// later call; RTLD_LOCAL keeps the library's symbols out of later libraries' lookups.
void* dynlib_open(const char* path) { return ::dlopen(path, RTLD_NOW | RTLD_LOCAL); }

void* dynlib_open_own(const char* path) {
  return ::dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
}

void* dynlib_symbol(void* lib, const char* name) { return ::dlsym(lib, name); }

void dynlib_close(void* lib) {
  if (lib) ::dlclose(lib);
}

const char* dynlib_error() { return ::dlerror(); }

bool dynlib_image_ok(const char* path) {
  unsigned char h[20];
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  const bool full = std::fread(h, 1, sizeof h, f) == sizeof h;
  std::fclose(f);
  // Identification: magic, class 2 (64-bit), data 1 (little-endian); then
  // e_machine at offset 18: 62 (x86-64).
  return full && h[0] == 0x7f && h[1] == 'E' && h[2] == 'L' && h[3] == 'F' && h[4] == 2 &&
         h[5] == 1 && h[18] == 62 && h[19] == 0;
}

std::string program_directory() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  // readlink adds no terminator and cuts silently, so a completely filled buffer counts as
  // failure.
  if (n <= 0 || n == static_cast<ssize_t>(sizeof buf)) return {};
  std::string path(buf, static_cast<std::size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
