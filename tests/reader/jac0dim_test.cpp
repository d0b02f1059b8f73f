// Header fields as jac0dim leaves them in the record (the failures are
// covered end to end, since they end the process).
#include "solvers/reader/jac0dim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "solvers/kel.h"
#include "solvers/reader/byteswap.h"
#include "solvers/reader/items.h"
#include "solvers/reader/kel_alloc.h"

namespace {

namespace fs = std::filesystem;

// Writes a small header into a directory of its own, runs jac0dim on it and leaves the record and
// the open stream for the test to look at.
class Jac0dim : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this class don't share files.
    dir_ = fs::temp_directory_path() /
           ("jac0dim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // file_ must be null or open here. A test that closes it has to clear it or put a new stream
    // in its place, or it would be closed twice.
    if (file_) std::fclose(file_);
    fs::remove_all(dir_);
  }
  // Reads a header whose lines are given; unset lines take a valid default.
  KEL* read(std::initializer_list<std::pair<int, const char*>> changes, const char* name = "t.nl",
            const char* stub = "t", const char* rest = "C0\n") {
    // The defaults describe 2 variables, 1 constraint, 1 objective and 2 Jacobian nonzeros.
    const char* lines[10] = {"g3 1 1 0", " 2 1 1 0 0", " 0 0", " 0 0", " 0 0 0",
                             " 0 0 0 1", " 0 0 0 0 0", " 2 1", " 0 0", " 0 0 0 0 0"};
    // Changes are keyed by line number from 1 to 10, as in the file; {6, ...} replaces lines[5].
    for (const auto& [no, text] : changes) lines[no - 1] = text;
    std::ofstream out(dir_ / name, std::ios::binary);
    for (const char* l : lines) out << l << '\n';
    out << rest;
    // Closing flushes the text; the size check below and jac0dim, which opens the file by name,
    // need it on disk.
    out.close();
    if (fs::file_size(dir_ / name) < pad_to_) fs::resize_file(dir_ / name, pad_to_);  // sparse
    // jac0dim gets no record as argument; it fills the one allocated last, so this call has to
    // come first.
    KEL* k = KEL_alloc();
    std::string s = (dir_ / stub).string();
    // The length passed is positive, the mode in which trailing blanks are dropped.
    file_ = jac0dim(s.c_str(), static_cast<long>(s.size()));
    return k;
  }
  fs::path dir_;
  std::FILE* file_ = nullptr;
  std::uintmax_t pad_to_ = 0;  // header counts must fit in the file's size
};

TEST_F(Jac0dim, OptionsLine) {
  KEL* k = read({{1, "g3 1 1 0"}});
  // vorn_options[0] holds the count written right after the letter, and the options themselves
  // start at index 1.
  EXPECT_EQ(k->vorn_options[0], 3);
  EXPECT_EQ(k->vorn_options[1], 1);
  EXPECT_EQ(k->vorn_options[2], 1);
  EXPECT_EQ(k->vorn_options[3], 0);
  EXPECT_EQ(k->option_real, 0);

  // Count 3, then the options 0, 3 and 0; the 1.5 behind them goes to option_real.
  k = read({{1, "g3 0 3 0 1.5"}});
  EXPECT_EQ(k->vorn_options[2], 3);
  EXPECT_EQ(k->option_real, 1.5);

  // Reading stops at the first option that is not a number.
  k = read({{1, "g4 7 x 5 6"}});
  // The count stays 4 as written although one option was read; the slots not reached are 0.
  EXPECT_EQ(k->vorn_options[0], 4);
  EXPECT_EQ(k->vorn_options[1], 7);
  EXPECT_EQ(k->vorn_options[2], 0);
  EXPECT_EQ(k->vorn_options[3], 0);

  // A negative count is no count at all.
  k = read({{1, "g-2 5 5"}});
  EXPECT_EQ(k->vorn_options[0], 0);
  EXPECT_EQ(k->vorn_options[1], 0);
}

TEST_F(Jac0dim, EncodingLetters) {
  // Upper and lower case choose the same encoding. z and h differ from b in reading opcodes as
  // shorts, and h also takes the reader with 8-byte integers.
  struct {
    const char* line;
    read_items_fn items;
    int binary_kind;
    const char* opcode_format;
  } cases[] = {
      {"g", read_items_text, 0, "%d"},  {"G", read_items_text, 0, "%d"},
      {"b", read_items_bin4, 1, "%d"},  {"B", read_items_bin4, 1, "%d"},
      {"z", read_items_bin4, 1, "%hd"}, {"Z", read_items_bin4, 1, "%hd"},
      {"h", read_items_bin8, 1, "%hd"}, {"H", read_items_bin8, 1, "%hd"},
  };
  for (const auto& c : cases) {
    // Just the first line changes: the header is text for each letter, and a letter without
    // options is accepted.
    KEL* k = read({{1, c.line}});
    EXPECT_EQ(k->read_items, c.items) << c.line;
    EXPECT_EQ(k->binary_kind, c.binary_kind) << c.line;
    EXPECT_STREQ(k->opcode_format, c.opcode_format) << c.line;
    EXPECT_EQ(k->int_adjust, nullptr) << c.line;
    std::fclose(file_);
    // Cleared so that TearDown doesn't close the last stream again.
    file_ = nullptr;
  }
}

TEST_F(Jac0dim, ArithKindTwoReversesBytesWhateverTheLetter) {
  for (const char* letter : {"b", "g"}) {
    KEL* k = read({{1, letter}, {6, " 0 0 2 1"}});
    EXPECT_EQ(k->binary_kind, 4) << letter;
    EXPECT_EQ(k->int_adjust, reverse_bytes) << letter;
    EXPECT_EQ(k->real_adjust, reverse_bytes) << letter;
    EXPECT_EQ(k->header_flags, 1) << letter;
    std::fclose(file_);
    file_ = nullptr;
  }
}

TEST_F(Jac0dim, DefaultsOfShortLines) {
  KEL* k = read({{2, " 5 4 1"}, {5, " 3 2"}, {7, " 1 2"}});
  // -1 marks a count that the line leaves out, apart from a written 0; lcon_count and range_count
  // are plain 0 when left out.
  EXPECT_EQ(k->eqn_count, -1);
  EXPECT_EQ(k->lcon_count, 0);
  EXPECT_EQ(k->range_count, 0);
  EXPECT_EQ(k->nl_var_both_count, -1);
  EXPECT_EQ(k->lin_bin_count, 1);
  EXPECT_EQ(k->lin_int_count, 2);
  EXPECT_EQ(k->nl_int_both_count, 0);
}

TEST_F(Jac0dim, ComplementarityCounts) {
  KEL* k = read({{3, " 0 0 1 1"}});
  // cc_count is the sum of the third and fourth numbers, 1 + 1.
  EXPECT_EQ(k->cc_count, 2);
  // With complementarities present but no fifth number, dcc_count is -1 for not given; without
  // complementarities, as in the last read, it is 0.
  EXPECT_EQ(k->dcc_count, -1);
  k = read({{3, " 0 0 1 1 5 6"}});
  EXPECT_EQ(k->cc_count, 2);
  EXPECT_EQ(k->dcc_count, 5);
  EXPECT_EQ(k->zlb_count, 6);
  k = read({{3, " 0 0"}});
  EXPECT_EQ(k->cc_count, 0);
  EXPECT_EQ(k->dcc_count, 0);
}

TEST_F(Jac0dim, EveryFieldAndTheDerivedOnes) {
  pad_to_ = 3000000100;
  KEL* k = read({{2, " 9 8 2 3 4 5"},
                 {3, " 6 1 0 0 0 0"},
                 {4, " 1 2"},
                 {5, " 7 3 2"},
                 {6, " 4 0 1 1"},
                 {7, " 1 2 3 1 2"},
                 {8, " 3000000000 17"},
                 {9, " 11 12"},
                 {10, " 1 2 3 4 5"}});
  EXPECT_EQ(k->var_count, 9);
  EXPECT_EQ(k->con_count, 8);
  EXPECT_EQ(k->obj_count, 2);
  EXPECT_EQ(k->range_count, 3);
  EXPECT_EQ(k->eqn_count, 4);
  EXPECT_EQ(k->lcon_count, 5);
  EXPECT_EQ(k->nl_con_count, 6);
  EXPECT_EQ(k->nl_obj_count, 1);
  EXPECT_EQ(k->nl_net_con_count, 1);
  EXPECT_EQ(k->lin_net_con_count, 2);
  EXPECT_EQ(k->nl_var_con_count, 7);
  EXPECT_EQ(k->nl_var_obj_count, 3);
  EXPECT_EQ(k->nl_var_both_count, 2);
  EXPECT_EQ(k->lin_net_var_count, 4);
  EXPECT_EQ(k->arith_kind, 1);
  EXPECT_EQ(k->nl_int_obj_count, 2);
  EXPECT_EQ(k->jac_nonzeros, 3000000000LL);
  // The int copy wraps: 3000000000 - 2^32 is -1294967296, so the 64-bit field is the one that
  // holds the real count.
  EXPECT_EQ(k->jac_nonzeros_int, static_cast<int>(3000000000LL));
  EXPECT_EQ(k->grad_nonzeros, 17);
  EXPECT_EQ(k->grad_nonzeros_int, 17);
  EXPECT_EQ(k->max_row_name_len, 11);
  EXPECT_EQ(k->max_col_name_len, 12);
  EXPECT_EQ(k->cexp1_obj_count, 5);
  // The 8 algebraic and 5 logical constraints together.
  EXPECT_EQ(k->con_all_count, 13);
  EXPECT_EQ(k->cexp_bc_count, 3);
  EXPECT_EQ(k->orig_var_count, 9);
  EXPECT_EQ(k->var_count_named, 9);
  EXPECT_EQ(k->orig_con_count, 8);
  EXPECT_EQ(k->con_count_named, 8);
  // The row range starts out as all 8 constraints, from 0 up to but not including 8.
  EXPECT_EQ(k->jac_row_first, 0);
  EXPECT_EQ(k->jac_row_end, 8);
  EXPECT_EQ(k->nl_scratch_size, 56);
}

TEST_F(Jac0dim, FileNameAndStubEnd) {
  KEL* k = read({}, "t.nl", "t");
  EXPECT_STREQ(k->stub_end, ".nl");
  EXPECT_EQ(std::string(k->file_name), (dir_ / "t.nl").string());

  // The stub names the file itself: stub_end is the stub's own ".nl".
  std::fclose(file_);
  k = read({}, "u.nl", "u.nl");
  EXPECT_EQ(std::string(k->file_name), (dir_ / "u.nl").string());
  EXPECT_STREQ(k->stub_end, ".nl");
  // Comparing the offset shows that stub_end points into file_name itself, three characters before
  // its end, and not at some other ".nl".
  EXPECT_EQ(k->stub_end - k->file_name, static_cast<long>(std::strlen(k->file_name)) - 3);

  // A positive length drops trailing blanks.
  std::fclose(file_);
  KEL_alloc();
  std::string s = (dir_ / "t").string() + "   ";
  file_ = jac0dim(s.c_str(), static_cast<long>(s.size()));
  // The record comes from cur_KEL because the result of KEL_alloc wasn't kept.
  EXPECT_EQ(std::string(cur_KEL->file_name), (dir_ / "t.nl").string());
}

TEST_F(Jac0dim, FileIsLeftAfterLineTen) {
  read({}, "t.nl", "t", "C0\n");
  // The next character must be the first of the body, since the segments are read on from this
  // stream.
  EXPECT_EQ(std::getc(file_), 'C');
  // A carriage-return line end: the character after it is read again.
  std::fclose(file_);
  std::ofstream(dir_ / "v.nl", std::ios::binary)
      << "g\r 2 1 1\r 0 0\r 0 0\r 0 0 0\r 0 0 0 1\r 0 0 0 0 0\r 2 1\r 0 0\r 0 0 0 0 0\rC";
  KEL_alloc();
  file_ = jac0dim((dir_ / "v").string().c_str(), 0);
  // To tell "\r" from "\r\n" the reader must look one character ahead; if that one were not put
  // back, the C would be lost.
  EXPECT_EQ(std::getc(file_), 'C');
}

}  // namespace
