// A reading state over bytes held in memory, for tests of the item readers.
#pragma once
#include <cstdio>
#include <string>

#include "solvers/kel.h"
#include "solvers/reader/items.h"

enum class encoding { text, bin4, bin8 };

struct item_file {
  std::string bytes;
  KEL* k;
  std::FILE* f;
  read_state rs;

  item_file(std::string data, encoding e, bool reversed = false);
  ~item_file();
  item_file(const item_file&) = delete;
  item_file& operator=(const item_file&) = delete;
};
