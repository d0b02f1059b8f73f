#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reader/support/expr_harness.h"
#include "reader/support/load.h"
#include "reader/support/nl_convert.h"
#include "solvers/reader/expr.h"

namespace {

namespace fs = std::filesystem;

// The text file reads, every expression's code runs in storage order to its
// return, and the binary forms give the same code.
void expect_encodings_agree(const fs::path& path) {
  std::string stub = path.string();
  stub.resize(stub.size() - 3);
  const std::string text = expr_all(load_problem(stub));
  EXPECT_EQ(text.find("@?"), std::string::npos) << stub;
  const std::string bytes = read_file(path.string());
  const std::string tmp = fresh_dir();
  for (const binary_form& b : binary_forms) {
    write_file(tmp, "m.nl", text_to_binary(bytes, b));
    EXPECT_EQ(expr_all(load_problem(tmp + "/m")), text) << stub << " " << b.name;
  }
}

// The expression fixtures, which also seed the reader's fuzz run.
TEST(ExprFixtures, ReadTheSameInEveryEncoding) {
  for (const char* name : {"expr_forms", "expr_defvars"})
    expect_encodings_agree(fs::path(TEST_DATA) / "reader" / "fixtures" /
                           (name + std::string(".nl")));
}

TEST(Corpus, EveryExpressionDecodesInEveryEncoding) {
  const fs::path dir = fs::path(CORPUS_DIR) / "cute";
  if (!fs::exists(dir)) GTEST_SKIP() << "no corpus";
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".nl") ++files, expect_encodings_agree(e.path());
  EXPECT_GT(files, 40);
}

}  // namespace
