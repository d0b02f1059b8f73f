// The bounds file named by -b: it changes the problem that is solved, and
// every fault in it ends the run with its message and status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"

namespace {

// Writes bounds files as text and in both byte orders, runs the driver with them on a copy of the
// diet problem, and compares the printed output and the solution file. The directory is a
// function-local static because diet, a global, is filled by diet_copy before main and needs it by
// then. All tests in the process share it, and -VORN runs write diet.sol there, beside the copied
// problem, each replacing the one before.
const temp_dir& dir() {
  static temp_dir d;
  return d;
}

// Returns the path without an extension, the form the driver takes. copy_file throws if a source
// is missing, and as this runs during static initialization, that would end the program before the
// first test.
std::string diet_copy() {
  for (const char* ext : {".nl", ".row", ".col"})
    std::filesystem::copy_file(std::string(TEST_DATA "/../examples/diet") + ext,
                               dir().path() + "/diet" + ext,
                               std::filesystem::copy_options::overwrite_existing);
  return dir().path() + "/diet";
}
const std::string diet = diet_copy();

program_result xpress(std::vector<std::string> args) {
  args.insert(args.begin(), "xpress");
  return run_xpress(args, {"", {"xpress_options=", "solver_msg="}});
}

// One column's numbers in file order. The reader wants L <= x <= U, which the below and crossed
// cases break.
struct triple {
  double L, x, U;
};

// The header line takes 19 bytes and the zero byte pads it to 20, where the count starts; the
// triples follow from offset 24. count is separate from t.size() so that a file can misstate it.
// Native bytes are labelled 1 and swapped ones 2, so the host's order must be the one the driver
// calls 1.
std::string binary(const std::vector<triple>& t, bool reversed, std::int32_t count) {
  std::string s = std::string("Bounds, x; arith ") + (reversed ? "2" : "1") + "\n";
  s += '\0';
  auto put = [&](const void* p, std::size_t n) {
    std::string b(static_cast<const char*>(p), n);
    // Bytes are swapped within one value at a time; the order of the values stays the same.
    if (reversed) std::reverse(b.begin(), b.end());
    s += b;
  };
  put(&count, 4);
  for (const triple& e : t) {
    put(&e.L, 8);
    put(&e.x, 8);
    put(&e.U, 8);
  }
  return s;
}

// Bread and potato fixed at 0: the cheapest diet then costs more.
const std::vector<triple> no_bread_or_potato = {{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 0}};

TEST(BoundsFile, ChangesTheOptimumInEveryForm) {
  const struct {
    const char* name;
    std::string bytes;
  } forms[] = {
      {"text.bnd", "Bounds, x; arith 0\n4\n0 0 0\n0 0 10\n0 0 10\n0 0 0\n"},
      {"native.bnd", binary(no_bread_or_potato, false, 4)},
      {"reversed.bnd", binary(no_bread_or_potato, true, 4)},
  };
  // The run without -b fixes the original optimum, so the higher objective below shows that the
  // bounds took effect.
  program_result plain = xpress({diet});
  EXPECT_NE(plain.out.find("Objective 33.328908946110964\n"), std::string::npos) << plain.out;
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    const std::string path = dir().write(f.name, f.bytes);
    program_result r = xpress({"-b", path, diet});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Optimal solution found\nObjective 34.146341463414636\n"),
              std::string::npos)
        << r.out;
    // Here the path is joined to -b, the other accepted spelling.
    r = xpress({"-b" + path, diet, "-VORN"});
    // Must hold before the file is read: after a failed run, diet.sol could still be the one from
    // the previous form.
    ASSERT_EQ(r.status, 0);
    sol_file s = read_sol_text(read_file(diet + ".sol"));
    ASSERT_EQ(s.primal.size(), 4u);
    EXPECT_EQ(s.primal[0], 0);
    EXPECT_EQ(s.primal[3], 0);
    EXPECT_GT(s.primal[1] + s.primal[2], 0);
  }
}

TEST(BoundsFile, EveryFaultHasItsMessageAndStatusOne) {
  // Cut after the 24 leading bytes and two triples of 24 bytes, while the count still says 4,
  // hence "2 too few".
  const std::string bin2 = binary(no_bread_or_potato, false, 4).substr(0, 24 + 2 * 24);
  const struct {
    const char* name;
    std::string bytes;
    std::string message;  // %s: the file's path
  } cases[] = {
      {"short.bnd", "Bounds, x; arith 0\n4\n", "Bad magic in boundsfile \"%s\"."},
      {"prefix.bnd", "Bounds, y; arith 0\n4\n0 0 1\n0 0 1\n0 0 1\n0 0 1\n",
       "Bad magic in boundsfile \"%s\"."},
      {"nodigit.bnd", "Bounds, x; arith \n4\n0 0 1\n0 0 1\n0 0 1\n0 0 1\n",
       "Bad magic in boundsfile \"%s\"."},
      {"arith3.bnd", "Bounds, x; arith 3\n4\n0 0 1\n0 0 1\n0 0 1\n0 0 1\n",
       "Bad magic in boundsfile \"%s\"."},
      {"afterdigit.bnd", "Bounds, x; arith 0x\n4\n0 0 1\n0 0 1\n0 0 1\n0 0 1\n",
       "Bad magic in boundsfile \"%s\"."},
      {"bincr.bnd", "Bounds, x; arith 1\r\n" + std::string(4 + 4 * 24, '\0'),
       "Bad magic in boundsfile \"%s\"."},
      // The count of a binary form sits at offset 20: one digit only.
      {"bindigits.bnd", "Bounds, x; arith 01\n" + std::string(4 + 4 * 24, '\0'),
       "Bad magic in boundsfile \"%s\"."},
      {"textcount.bnd", "Bounds, x; arith 0\n2\n0 0 1\n0 0 1\n",
       "Expected 4 bounds triples in boundsfile \"%s\"; got 2."},
      {"bincount.bnd", binary(no_bread_or_potato, true, 3),
       "Expected 4 bounds triples in boundsfile \"%s\"; got 3."},
      {"below.bnd", "Bounds, x; arith 0\n4\n0 0 1\n2 1 3\n0 0 1\n0 0 1\n",
       "bad bound triple 2 in bounds file \"%s\":\n\tL = 2\n\tx = 1\n\tU = 3"},
      {"crossed.bnd", "Bounds, x; arith 0\n4\n0 0 1\n0 0 1\n0 0 1\n5 0.25 4\n",
       "bad bound triple 4 in bounds file \"%s\":\n\tL = 5\n\tx = 0.25\n\tU = 4"},
      {"word.bnd", "Bounds, x; arith 0\n4\n0 0 1\n0 1e5x 1\n0 0 1\n0 0 1\n",
       "Bound triple 2: bad number \"1e5x\" in boundsfile \"%s\"."},
      {"bintail.bnd", bin2, "2 too few bound triples in boundsfile \"%s\"."},
      // A word longer than the buffer is a bad number, not missing triples;
      // the message shows its first 415 characters (the longest precision).
      {"longword.bnd", "Bounds, x; arith 0\n4\n1" + std::string(5000, '0') + " 1 2\n",
       "Bound triple 1: bad number \"1" + std::string(414, '0') + "\" in boundsfile \"%s\"."},
      {"texttail.bnd", "Bounds, x; arith 0\n4\n0 0 1\n0 0 1\n0 0 1\n0 0\n",
       "1 too few bound triples in boundsfile \"%s\"."},
  };
  // Triples are numbered from 1 in the messages. A partly written one counts as missing: texttail
  // has three full triples and two loose numbers, so it is 1 short.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir().write(c.name, c.bytes);
    std::string msg = c.message;
    // Replaces the first %s only, so a message must contain exactly one; without any, replace
    // would throw.
    msg.replace(msg.find("%s"), 2, path);
    program_result r = xpress({"-b", path, diet});
    EXPECT_EQ(r.status, 1);
    // Equality with the whole output also proves that nothing was solved or reported besides the
    // fault.
    EXPECT_EQ(r.out, "\nxpress: " + msg + "\n");
  }
  program_result r = xpress({"-b", "/nonexistent.bnd", diet});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\nxpress: Cannot open boundsfile \"/nonexistent.bnd\".\n");
}

}  // namespace
