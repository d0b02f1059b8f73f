#include "platform/dynlib.h"

#include <dlfcn.h>

void* dynlib_open(const char* path) { return ::dlopen(path, RTLD_NOW | RTLD_LOCAL); }

void* dynlib_symbol(void* lib, const char* name) { return ::dlsym(lib, name); }

void dynlib_close(void* lib) {
  if (lib) ::dlclose(lib);
}

const char* dynlib_error() { return ::dlerror(); }
