// Reading a solution file back, in either form, into its fields.
#pragma once
#include <string>
#include <vector>

struct sol_suffix {
  int kind = 0;  // low four bits of the kind
  std::string name;
  std::string table;                           // empty without a table
  std::vector<std::pair<int, double>> values;  // index, value
};

struct sol_file {
  bool ok = false;                   // parsed to the end without surprises
  std::string error;                 // what went wrong otherwise
  std::vector<std::string> message;  // message lines (text form: as written)
  std::string raw_message;           // binary form: the message bytes
  std::vector<long> options;         // count line first, then the options
  long con_count = -1, dual_count = -1, var_count = -1, primal_count = -1;
  std::vector<double> dual, primal;
  bool has_objno = false;
  int objno = 0, solve_result = -1;
  std::vector<sol_suffix> suffixes;

  const sol_suffix* suffix(const std::string& name, int kind) const;
};

sol_file read_sol_text(const std::string& text);
// The whole file (empty when it cannot be read).
std::string read_file(const std::string& path);
sol_file read_sol_binary(const std::string& bytes);
