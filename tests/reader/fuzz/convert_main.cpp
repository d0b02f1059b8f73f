// nl_convert_tool in.nl outdir: writes outdir/<name>.<form>.nl for every
// binary form of a text problem file.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../support/nl_convert.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s in.nl outdir\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string base = argv[1];
  // Without a slash, find_last_of gives npos and adding 1 wraps it to 0, so the whole argument is
  // kept; "a/b/p.nl" becomes "p.nl".
  base = base.substr(base.find_last_of('/') + 1);
  // Cuts at the last ".nl": "p.nl" gives "p", while a name without one makes rfind return npos and
  // stays whole.
  base = base.substr(0, base.rfind(".nl"));
  try {
    for (const binary_form& f : binary_forms)
      std::ofstream(std::string(argv[2]) + "/" + base + "." + f.name + ".nl", std::ios::binary)
          << text_to_binary(text, f);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
