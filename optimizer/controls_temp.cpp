// Temporary stand-in for the control table until the full one lands; covers
// only the controls and attributes the engines read.
#include <algorithm>

#include "optimizer/controls.h"

namespace opt {
namespace {

// As numbers these are 1 + 32 = 33, 2 + 32 = 34 and 4 + 32 = 36.
constexpr int CI = K_INT | K_CONTROL, CD = K_DBL | K_CONTROL, CS = K_STR | K_CONTROL;
// The largest 32-bit int, held exactly by a double. A lower limit of -BIG therefore leaves out the
// smallest int, -2147483648.
constexpr double BIG = 2147483647.0;

// Rows must stay in ascending order of number, or the binary search in find_param misses some of
// them. For attributes the default and range are placeholders: the constructor and the setters
// pass over rows without K_CONTROL.
const param_def kTable[] = {
    {1001, "ROWS", K_INT, 0, 0, 0, nullptr, false},
    {1009, "SIMPLEXITER", K_INT, 0, 0, 0, nullptr, false},
    {1010, "LPSTATUS", K_INT, 0, 0, 0, nullptr, false},
    {1011, "MIPSTATUS", K_INT, 0, 0, 0, nullptr, false},
    {1013, "NODES", K_INT, 0, 0, 0, nullptr, false},
    {1017, "MIPSOLS", K_INT, 0, 0, 0, nullptr, false},
    {1018, "COLS", K_INT, 0, 0, 0, nullptr, false},
    {1019, "SPAREROWS", K_INT, 0, 0, 0, nullptr, false},
    {1307, "CONESDETECTED", K_INT, 0, 0, 0, nullptr, false},
    {2001, "LPOBJVAL", K_DBL, 0, 0, 0, nullptr, false},
    {2003, "MIPBESTOBJVAL", K_DBL, 0, 0, 0, nullptr, false},
    {2004, "BESTBOUND", K_DBL, 0, 0, 0, nullptr, false},
    {3010, "VERSION", K_STR, 0, 0, 0, nullptr, false},
    {5001, "BARITER", K_INT, 0, 0, 0, nullptr, false},
    {7003, "FEASTOL", CD, 1e-6, 1e-9, 1e-2, nullptr, true},
    {7006, "OPTIMALITYTOL", CD, 1e-6, 1e-9, 1e-2, nullptr, true},
    {7009, "MIPTOL", CD, 5e-6, 1e-9, 0.5, nullptr, true},
    {7012, "MIPADDCUTOFF", CD, -1e-5, -1e40, 1e40, nullptr, true},
    {7013, "MIPABSCUTOFF", CD, 1e40, -1e40, 1e40, nullptr, true},
    {7014, "MIPRELCUTOFF", CD, 1e-4, 0, 1e40, nullptr, true},
    {7019, "MIPABSSTOP", CD, 0, 0, 1e40, nullptr, true},
    {7020, "MIPRELSTOP", CD, 1e-4, 0, 1e40, nullptr, true},
    {8007, "LPITERLIMIT", CI, BIG, 0, BIG, nullptr, true},
    {8009, "LPLOG", CI, 100, -BIG, BIG, nullptr, true},
    {8011, "PRESOLVE", CI, 1, -1, 2, nullptr, true},
    {8018, "MAXNODE", CI, BIG, 0, BIG, nullptr, true},
    {8020, "MAXTIME", CI, 0, -BIG, BIG, nullptr, true},
    {8021, "MAXMIPSOL", CI, 0, 0, BIG, nullptr, true},
    {8023, "DEFAULTALG", CI, 1, 1, 4, nullptr, true},
    {8028, "MIPLOG", CI, -100, -BIG, 3, nullptr, true},
    {8035, "OUTPUTLOG", CI, 1, 0, 3, nullptr, true},
    {8044, "CROSSOVER", CI, -1, -1, 2, nullptr, true},
    {8045, "BARITERLIMIT", CI, 500, 0, BIG, nullptr, true},
    {8053, "BARTHREADS", CI, -1, -1, 1024, nullptr, true},
    {8079, "MIPTHREADS", CI, -1, -1, 1024, nullptr, true},
    {8138, "CUTSTRATEGY", CI, -1, -1, 3, nullptr, true},
    {8180, "BARSTART", CI, 0, -1, 3, nullptr, false},
    {8278, "THREADS", CI, -1, -1, 1024, nullptr, true},
    {8427, "HEUREMPHASIS", CI, -1, -1, 2, nullptr, true},
    {9000, "TEMPSTRING", CS, 0, 0, 0, "", false},
};

// Finds the row for a control of exactly this kind. Attributes and unknown numbers get the same
// error text.
const param_def* control(int number, int kind, std::string& err) {
  const param_def* d = find_param(number);
  if (!d || !(d->kind & K_CONTROL)) {
    err = "unknown control " + std::to_string(number);
    return nullptr;
  }
  // The mask 7 keeps the three type bits and drops K_CONTROL: 33 & 7 = 1, which is K_INT.
  if ((d->kind & 7) != kind) {
    err = std::string("control ") + d->name + " is not of that type";
    return nullptr;
  }
  return d;
}

}  // namespace

// The span points into the static table, so pointers to its rows stay valid for the whole run.
std::span<const param_def> param_table() { return kTable; }

// For 8010 the search stops at 8011, the first number not below it; the numbers differ, so the
// result is null.
const param_def* find_param(int number) {
  auto it = std::lower_bound(std::begin(kTable), std::end(kTable), number,
                             [](const param_def& d, int n) { return d.number < n; });
  return it != std::end(kTable) && it->number == number ? it : nullptr;
}

// Puts the default of every control into the map for its type. The getters and unchecked reads
// below depend on this, since they use at().
control_set::control_set() {
  for (const auto& d : kTable) {
    if (!(d.kind & K_CONTROL)) continue;
    if (d.kind & K_STR)
      str_[d.number] = d.sdef ? d.sdef : "";
    else
      num_[d.number] = d.def;
  }
}

int control_set::set_int(int number, int value) {
  const param_def* d = control(number, K_INT, err_);
  if (!d) return 1;
  // The limits are inclusive and the int is compared as a double without loss. For DEFAULTALG,
  // with limits 1 and 4, the value 4 is stored and 5 is refused with the old value kept.
  if (value < d->lo || value > d->hi) {
    err_ = "value out of range for " + std::string(d->name);
    return 1;
  }
  num_[number] = value;
  return 0;
}

int control_set::set_dbl(int number, double value) {
  const param_def* d = control(number, K_DBL, err_);
  if (!d) return 1;
  // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
  // For FEASTOL 1e-2 still passes and 0.1 does not.
  if (!(value >= d->lo && value <= d->hi)) {
    err_ = "value out of range for " + std::string(d->name);
    return 1;
  }
  num_[number] = value;
  return 0;
}

// A null value is stored as an empty string, not refused.
int control_set::set_str(int number, const char* value) {
  if (!control(number, K_STR, err_)) return 1;
  str_[number] = value ? value : "";
  return 0;
}

// value must not be null. Once control() has accepted the number, at() finds an entry, because the
// constructor made one and nothing removes it.
int control_set::get_int(int number, int* value) const {
  if (!control(number, K_INT, err_)) return 1;
  *value = static_cast<int>(num_.at(number));
  return 0;
}

int control_set::get_dbl(int number, double* value) const {
  if (!control(number, K_DBL, err_)) return 1;
  *value = num_.at(number);
  return 0;
}

// Copies the text out, so the caller's string does not change with later sets.
int control_set::get_str(int number, std::string* value) const {
  if (!control(number, K_STR, err_)) return 1;
  *value = str_.at(number);
  return 0;
}

// No check of number or type is made here. An attribute, an unknown number or a string control
// makes at() throw std::out_of_range, and a double control is cut towards zero: the default 1e-6
// of FEASTOL would read as 0.
int control_set::i(int number) const { return static_cast<int>(num_.at(number)); }
double control_set::d(int number) const { return num_.at(number); }
// The reference refers to the stored string itself, so a later set_str on the same control changes
// what it shows.
const std::string& control_set::s(int number) const { return str_.at(number); }

}  // namespace opt
