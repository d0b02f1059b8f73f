// The optimizer's controls and attributes: one table of records drives the
// set/get calls, range checks, the name list and the documentation.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>

namespace opt {

enum param_kind : int { K_INT = 1, K_DBL = 2, K_STR = 4, K_CONTROL = 32 };

struct param_def {
  int number;
  const char* name;          // upper case
  int kind;                  // K_INT/K_DBL/K_STR, or'ed with K_CONTROL for controls
  double def;                // default of an int or double control
  double lo, hi;             // allowed range (inclusive) of an int or double control
  const char* sdef;          // default of a string control
  bool acted;                // the embedded engines act on it (else it is only stored)
  const char* note = "";     // what the values mean, for the documentation
  const char* engine = "";   // how the engines honour it, where that needs saying
  const char* purpose = "";  // what the control is for, in a sentence without its full stop
};

// Every control and attribute, sorted by number.
std::span<const param_def> param_table();
const param_def* find_param(int number);  // nullptr when unknown

// Longest string a string control holds.
constexpr std::size_t max_string_control = 1023;

// Current control values of one problem. A refused set returns non-zero and
// leaves the value unchanged.
class control_set {
 public:
  control_set();
  int set_int(int number, int value);
  int set_dbl(int number, double value);
  int set_str(int number, const char* value);
  int get_int(int number, int* value) const;
  int get_dbl(int number, double* value) const;
  int get_str(int number, std::string* value) const;
  // Unchecked reads for the engines; the number must be a control of that kind.
  int i(int number) const;
  double d(int number) const;
  const std::string& s(int number) const;
  const std::string& last_error() const { return err_; }

 private:
  std::unordered_map<int, double> num_;
  std::unordered_map<int, std::string> str_;
  mutable std::string err_;
};

}  // namespace opt
