#include "solvers/output/names.h"

#include <gtest/gtest.h>

#include <string>

#include "support/out_fixture.h"

namespace {

TEST(Names, GeneratedWithoutFilesAndStable) {
  out_problem t(3, 2);
  t.p->lcon_count = 2;
  EXPECT_STREQ(var_name(0), "_svar[1]");
  EXPECT_STREQ(var_name(2), "_svar[3]");
  EXPECT_STREQ(con_name(1), "_scon[2]");
  EXPECT_STREQ(lcon_name(0), "_slogcon[1]");
  const char* again = var_name(0);
  EXPECT_EQ(again, var_name(0));  // the same text, not a new one
  EXPECT_EQ(con_name(1), con_name_file(1));
}

TEST(Names, BadIndices) {
  out_problem t(3, 2);
  t.p->lcon_count = 1;
  for (int i : {-1, 3}) EXPECT_STREQ(var_name(i), "**var_name(bad n)**") << i;
  for (int i : {-1, 2}) EXPECT_STREQ(con_name(i), "**con_name(bad n)**") << i;
  for (int i : {-1, 1}) EXPECT_STREQ(lcon_name(i), "**lcon_name(bad n)**") << i;
  EXPECT_STREQ(var_name_file(3), "**var_name(bad n)**");
  EXPECT_STREQ(con_name_file(-1), "**con_name(bad n)**");
}

TEST(Names, RowFileHoldsConstraintsThenLogicalThenObjectives) {
  out_problem t(2, 8);
  t.p->lcon_count = 2;
  // Fewer lines than constraints + logical + objectives; CR-LF line ends.
  t.write_file(".row", "c1\r\nc2\nc3\nc4\nc5\nc6\nc7\nc8\nL1\n");
  EXPECT_STREQ(con_name(0), "c1");
  EXPECT_STREQ(con_name(6), "c7");
  EXPECT_STREQ(lcon_name(0), "L1");
  EXPECT_STREQ(lcon_name(1), "_slogcon[2]");
  t.write_file(".col", "x\ny");
  EXPECT_STREQ(var_name(1), "y");  // last line without a newline
}

TEST(Names, ShortRowFileFallsBackToGeneratedNames) {
  out_problem t(1, 8);
  t.write_file(".row", "a\nb\n");
  EXPECT_STREQ(con_name(1), "b");
  EXPECT_STREQ(con_name(6), "_scon[7]");
}

TEST(Names, LongLinesAreSplitAt511) {
  out_problem t(4, 1);
  std::string a(600, 'a'), b(511, 'b');
  t.write_file(".col", a + "\n" + b + "\nlast\n");
  EXPECT_EQ(std::string(var_name(0)), std::string(511, 'a'));
  EXPECT_EQ(std::string(var_name(1)), std::string(89, 'a'));
  EXPECT_EQ(std::string(var_name(2)), b);  // exactly 511: its newline is no extra line
  EXPECT_STREQ(var_name(3), "last");
}

TEST(Names, FilesAreReadOnceAtFirstRequest) {
  out_problem t(2, 1);
  EXPECT_STREQ(var_name(0), "_svar[1]");
  t.write_file(".col", "x\ny\n");  // too late: the table was already read
  EXPECT_STREQ(var_name(1), "_svar[2]");
}

TEST(Names, MapsTranslateCurrentIndices) {
  out_problem t(3, 3);
  t.write_file(".col", "x\ny\nz\n");
  t.write_file(".row", "r0\nr1\nr2\n");
  int var_map[3] = {0, 2, -1};
  int con_map[3] = {1, -1, -1};
  t.p->var_map = var_map;
  t.p->con_map = con_map;
  t.p->var_count = 2;
  EXPECT_STREQ(var_name(1), "z");
  EXPECT_STREQ(var_name(2), "**var_name(bad n)**");
  EXPECT_STREQ(con_name(0), "r1");
  // A constraint the map sends nowhere gets an auxiliary name; the file's
  // constraint of the same number keeps its own.
  EXPECT_STREQ(con_name(1), "_scon_aux[2]");
  EXPECT_EQ(con_name(1), con_name(1));
  EXPECT_STREQ(con_name_file(1), "r1");
  EXPECT_STREQ(var_name_file(1), "y");
}

}  // namespace
