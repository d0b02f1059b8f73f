#include "optimizer/nl_module.h"

#include <vector>

#include "platform/dynlib.h"
#include "platform/files.h"

namespace opt {
namespace {

const nl_engines* g_engines = nullptr;

// Installed, the program is in bin/ and the module in lib/xpress/; in the
// build tree the driver sits above lib/xpress/, the test and benchmark
// programs one folder below it.
std::vector<std::string> candidates() {
  std::string dir = program_directory();
  if (dir.empty()) return {};
  return {dir + "/../lib/xpress/" + kNlModuleFile, dir + "/lib/xpress/" + kNlModuleFile};
}

}  // namespace

const nl_engines* nonlinear_engines(std::string& why) {
  if (g_engines) return g_engines;
  why.clear();
  for (const std::string& path : candidates()) {
    if (!file_status(path.c_str()).is_regular) continue;
    void* lib = dynlib_open(path.c_str());
    if (!lib) {
      const char* e = dynlib_error();
      why = e ? e : path + " cannot be loaded";
      return nullptr;
    }
    auto entry = reinterpret_cast<nl_entry>(dynlib_symbol(lib, kNlEntryName));
    const nl_engines* table = entry ? entry(kNlInterface, sizeof(xprs_prob_s)) : nullptr;
    if (!table) {
      dynlib_close(lib);
      why = path + " was built for another version of this program";
      return nullptr;
    }
    g_engines = table;  // kept loaded for the rest of the run
    return g_engines;
  }
  why = std::string(kNlModuleFile) + " was not found beside the program";
  return nullptr;
}

}  // namespace opt
