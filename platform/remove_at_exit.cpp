#include "platform/remove_at_exit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct entry {
  entry* next;
  char name[1];
};
entry* pending = nullptr;

void remove_pending() {
  while (entry* e = pending) {
    pending = e->next;
    std::remove(e->name);
    std::free(e);
  }
}
}  // namespace

void remove_at_exit(const char* path) {
  static bool registered = false;
  if (!registered) {
    std::atexit(remove_pending);
    registered = true;
  }
  std::size_t n = std::strlen(path);
  auto* e = static_cast<entry*>(std::malloc(sizeof(entry) + n));
  if (!e) return;
  std::memcpy(e->name, path, n + 1);
  e->next = pending;
  pending = e;
}
