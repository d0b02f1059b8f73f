/*
 * Builds problem records by hand for the output tests and stands in for the item reader. The
 * constructor creates a scratch folder and a record with its counts and file name; the destructor
 * clears cur_KEL and removes the folder. Folders are also listed in live_dirs, because std::exit
 * does not destroy local objects and an exit handler has to remove what is left. fake_items reads
 * through current_lines, so use_fake_lines must run before the first read.
 */
#include "out_fixture.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "solvers/reader/items.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"

// Folders still there when a routine under test ends the process.
static std::vector<std::filesystem::path>& live_dirs() {
  static std::vector<std::filesystem::path> v;
  return v;
}
static void remove_live_dirs() {
  std::error_code ignored;
  for (auto& d : live_dirs()) std::filesystem::remove_all(d, ignored);
}

out_problem::out_problem(int n, int m, int objs) {
  static int serial = 0;
  // The list first: registered after it, the handler runs before its destructor.
  static const bool cleanup = (live_dirs(), std::atexit(remove_live_dirs), true);
  (void)cleanup;
  dir = std::filesystem::temp_directory_path() /
        ("out_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  live_dirs().push_back(dir);
  stub = (dir / "stub").string();

  p = KEL_alloc();
  p->var_count = p->orig_var_count = p->var_count_named = n;
  p->con_count = p->orig_con_count = p->con_count_named = m;
  p->obj_count = objs;
  // Five extra bytes hold a four-character extension such as .sol and the terminator; stub_end
  // marks where it goes.
  p->file_name = static_cast<char*>(mem_zalloc(p, stub.size() + 5));
  std::strcpy(p->file_name, stub.c_str());
  p->stub_end = p->file_name + stub.size();
  std::strcpy(p->stub_end, ".nl");
}

out_problem::~out_problem() {
  cur_KEL = nullptr;
  std::filesystem::remove_all(dir);
  std::erase(live_dirs(), dir);
}

void out_problem::write_file(const char* ext, const std::string& text) const {
  std::ofstream(path(ext), std::ios::binary) << text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

static fake_lines* current_lines;

// The format decides the type of the second pointer, so it is compared before va_arg takes that
// argument.
static int fake_items(read_state*, const char* fmt, ...) {
  fake_lines& L = *current_lines;
  if (L.next >= L.lines.size()) return 0;
  const std::string& line = L.lines[L.next++];
  std::va_list ap;
  va_start(ap, fmt);
  int* index = va_arg(ap, int*);
  int got;
  if (!std::strcmp(fmt, "%d %d")) {
    got = std::sscanf(line.c_str(), "%d %d", index, va_arg(ap, int*));
  } else {
    EXPECT_STREQ(fmt, "%d %lf");
    got = std::sscanf(line.c_str(), "%d %lf", index, va_arg(ap, double*));
  }
  va_end(ap);
  // sscanf gives a negative result for an empty line, which counts as no items read.
  return got < 0 ? 0 : got;
}

void use_fake_lines(read_state* rs, KEL* p, fake_lines* lines) {
  std::memset(rs, 0, sizeof *rs);
  rs->problem = p;
  p->read_items = fake_items;
  current_lines = lines;
}
