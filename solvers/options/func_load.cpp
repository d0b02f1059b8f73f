// Finding and loading function libraries, and handing each the record of
// callbacks so that it registers its functions.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dynlib.h"
#include "platform/files.h"
#include "platform/texts.h"
#include "solvers/kel.h"
#include "solvers/options/funclib.h"
#include "solvers/options/funclib_state.h"
#include "solvers/output/fmt.h"

namespace {

// Entries of the libraries that registered something, in load order; every
// later problem record gets their functions by calling them again.
std::vector<func_entry_fn> kept;
bool loaded = false;

std::string default_library() { return std::string("vornfunc") + library_suffix; }

struct load_try {
  void* lib = nullptr;
  std::string path;     // the file loaded
  std::string regular;  // a tried name that is a regular file, if any
};

void try_file(const std::string& path, load_try& t) {
  const file_info st = file_status(path.c_str());
  if (!st.exists) return;
  if (st.is_regular && t.regular.empty()) t.regular = path;
  if (!dynlib_image_ok(path.c_str())) return;
  if ((t.lib = dynlib_open(path.c_str()))) t.path = path;
}

// A name ending in _32 before its extension is taken as _64; a _64 name is
// also tried without the tag, any other name also with it.
load_try load_file(std::string path) {
  const std::size_t slash = path.rfind(path_separator);
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::size_t ext = path.rfind('.');
  if (ext == std::string::npos || ext < base) ext = path.size();
  auto tagged = [&](const char* tag) {
    return ext >= base + 3 && path.compare(ext - 3, 3, tag) == 0;
  };
  if (tagged("_32")) path.replace(ext - 3, 3, "_64");
  load_try t;
  try_file(path, t);
  if (t.lib) return t;
  std::string other = path;
  if (tagged("_64"))
    other.erase(ext - 3, 3);
  else
    other.insert(ext, "_64");
  try_file(other, t);
  return t;
}

void close_library(void* lib) { dynlib_close(lib); }

void load_entry(std::string_view entry, bool messages, func_iface* fi) {
  const std::string given(entry);
  const std::string full =
      path_is_absolute(given.c_str()) ? given : current_directory() + path_separator + given;
  std::FILE* con = console_stream();
  load_try t = load_file(full);
  if (!t.lib) {
    if (!t.regular.empty()) {
      if (messages) fmt_fprint(con, "Cannot load library \"%s\".\n", t.regular.c_str());
      return;
    }
    if (!messages) return;
    t = load_file(full + path_separator + default_library());
    if (!t.lib) {
      if (!t.regular.empty())
        fmt_fprint(con, "Cannot load library \"%s\".\n", t.regular.c_str());
      else if (file_status(full.c_str()).is_dir)
        fmt_fprint(con, "Cannot find library \"%s\".\n", full.c_str());
      else
        fmt_fprint(con, "Cannot find library \"%.*s\".\n", int(entry.size()), entry.data());
      return;
    }
  }
  void* sym = dynlib_symbol(t.lib, "funcadd_KEL");
  if (!sym) sym = dynlib_symbol(t.lib, "funcadd");
  if (!sym) {
    fmt_fprint(con, "Could not find funcadd in %s\n", t.path.c_str());
    dynlib_close(t.lib);
    return;
  }
  auto entry_fn = reinterpret_cast<func_entry_fn>(sym);
  const std::size_t depth = exit_global_depth();
  at_exit_global(close_library, t.lib);
  const int before = func_added_total();
  entry_fn(fi);
  // A library that registers nothing is of no use: run what it registered
  // for the exit, and unload it.
  if (func_added_total() == before)
    exit_global_unwind(depth);
  else
    kept.push_back(entry_fn);
}

inline bool list_space(char c) { return static_cast<signed char>(c) <= 32; }

}  // namespace

std::vector<std::string_view> split_lib_list(const char* s) {
  std::vector<std::string_view> out;
  for (;;) {
    // Bytes above 127 separate entries too: an entry never starts with one.
    while (*s && list_space(*s)) ++s;
    if (!*s) return out;
    if (*s == '"' || *s == '\'') {
      const char* close = std::strchr(s + 1, *s);
      if (!close || close == s + 1) return out;
      out.emplace_back(s + 1, std::size_t(close - s - 1));
      s = close + 1;
      continue;
    }
    const char* e = s;
    while (static_cast<unsigned char>(*e) >= 32 && static_cast<unsigned char>(*e) <= 127) ++e;
    const char* end = e;
    while (end > s && end[-1] == ' ') --end;
    out.emplace_back(s, std::size_t(end - s));
    s = e;
  }
}

void funcadd_KEL(func_iface* fi) {
  if (loaded) return;
  loaded = true;
  const char* s = fi->problem ? fi->problem->import_libs : nullptr;
  if (!s) s = std::getenv("vorn_funclibs");
  if (!s) s = std::getenv("VORNFUNC");
  if (!s) {
    load_entry(default_library(), false, fi);
    return;
  }
  if (!*s || !std::strcmp(s, "-")) return;
  for (std::string_view e : split_lib_list(s)) load_entry(e, true, fi);
}

void attach_functions(KEL* k) {
  func_state* st = func_state_of(k);
  if (st->attached) return;
  st->attached = true;
  func_iface* fi = func_iface_for(k);
  if (kept.empty()) {
    funcadd_KEL(fi);
    return;
  }
  for (func_entry_fn e : kept) e(fi);
}
