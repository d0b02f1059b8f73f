#include "optimizer/engine_modules.h"

#ifdef XPRESS_ENGINES_LINKED

// Built into the program (sanitized builds): the same tables, at hand.
extern "C" const void* xpress_nonlinear_engines(int iface, std::size_t problem_size);
extern "C" const void* xpress_search_engines(int iface, std::size_t problem_size);

namespace opt {

const nl_engines* nonlinear_engines(std::string&) {
  return static_cast<const nl_engines*>(
      xpress_nonlinear_engines(kModuleInterface, sizeof(xprs_prob_s)));
}

const search_engines* search_engine(std::string&) {
  return static_cast<const search_engines*>(
      xpress_search_engines(kModuleInterface, sizeof(xprs_prob_s)));
}

}  // namespace opt

#else

#include <vector>

#include "platform/dynlib.h"
#include "platform/files.h"

namespace opt {
namespace {

// Installed, the program is in bin/ and the modules in lib/xpress/; in the
// build tree the driver sits above lib/xpress/, the test and benchmark
// programs one folder below it.
std::vector<std::string> candidates(const char* file) {
  std::string dir = program_directory();
  if (dir.empty()) return {};
  return {dir + "/../lib/xpress/" + file, dir + "/lib/xpress/" + file};
}

const void* load_table(const char* file, const char* entry_name, bool own, std::string& why) {
  why.clear();
  for (const std::string& path : candidates(file)) {
    if (!file_status(path.c_str()).is_regular) continue;
    void* lib = own ? dynlib_open_own(path.c_str()) : dynlib_open(path.c_str());
    if (!lib) {
      const char* e = dynlib_error();
      why = e ? e : path + " cannot be loaded";
      return nullptr;
    }
    auto entry = reinterpret_cast<module_entry>(dynlib_symbol(lib, entry_name));
    const void* table = entry ? entry(kModuleInterface, sizeof(xprs_prob_s)) : nullptr;
    if (!table) {
      dynlib_close(lib);
      why = path + " was built for another version of this program";
      return nullptr;
    }
    return table;  // the module stays loaded for the rest of the run
  }
  why = std::string(file) + " was not found beside the program";
  return nullptr;
}

}  // namespace

const nl_engines* nonlinear_engines(std::string& why) {
  static const void* table = nullptr;
  // Its own libraries first: MUMPS then factorizes with the module's
  // OpenBLAS, not with the reference BLAS that CoinUtils brought in.
  if (!table) table = load_table(kNlModuleFile, kNlEntryName, true, why);
  return static_cast<const nl_engines*>(table);
}

const search_engines* search_engine(std::string& why) {
  static const void* table = nullptr;
  if (!table) table = load_table(kSearchModuleFile, kSearchEntryName, false, why);
  return static_cast<const search_engines*>(table);
}

}  // namespace opt

#endif
