// Lookup in the control table and the per-problem control values with their
// checks. A refused set keeps the old value and leaves a reason in
// last_error(); nothing here throws.
#include "optimizer/controls.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace opt {
namespace {

std::string num_text(double v) {
  // to_chars gives the shortest text that reads back as the same double, at most 24 characters, so
  // the buffer always suffices. It writes no terminator, which is why the string is built from
  // r.ptr.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string num_text(long long v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Tests single bits, so a kind that also carries K_CONTROL gives the same word: 33 (K_INT |
// K_CONTROL) is still an integer.
const char* kind_text(int kind) {
  if (kind & K_INT) return "an integer";
  if (kind & K_DBL) return "a double";
  return "a string";
}

std::string describe(const param_def& p) {
  return std::string(p.name) + " (" + num_text(static_cast<long long>(p.number)) + ")";
}

// The control of `number` if it is a control of `kind`; else nullptr with the
// reason in `err`.
const param_def* control_of(int number, int kind, std::string& err) {
  const param_def* p = find_param(number);
  if (!p) {
    err = "unknown control number " + num_text(static_cast<long long>(number));
    return nullptr;
  }
  // Attributes share the table and the number space with controls, so a number that was found may
  // still not be settable or readable here. This test precedes the one on the type, so that an
  // attribute is reported as such whatever type was asked for.
  if (!(p->kind & K_CONTROL)) {
    err = describe(*p) + " is an attribute, not a control";
    return nullptr;
  }
  if (!(p->kind & kind)) {
    err = describe(*p) + " holds " + kind_text(p->kind) + ", not " + kind_text(kind);
    return nullptr;
  }
  return p;
}

bool in_range(const param_def& p, double v, std::string& err) {
  if (v >= p.lo && v <= p.hi) return true;  // false for NaN as well
  err = "value " + num_text(v) + " is outside the range " + num_text(p.lo) + " to " +
        num_text(p.hi) + " of control " + describe(p);
  return false;
}

}  // namespace

const param_def* find_param(int number) {
  // The binary search relies on the table being sorted by number. It stops at the first record not
  // below number, which for a number in a gap is the next record, hence the equality test.
  auto t = param_table();
  auto it = std::lower_bound(t.begin(), t.end(), number,
                             [](const param_def& p, int n) { return p.number < n; });
  return it != t.end() && it->number == number ? &*it : nullptr;
}

control_set::control_set() {
  for (const param_def& p : param_table()) {
    // Every control gets an entry here, in the map of its kind; a number missing from both maps is
    // an attribute or unknown.
    if (!(p.kind & K_CONTROL)) continue;
    if (p.kind & K_STR)
      str_[p.number] = p.sdef ? p.sdef : "";
    else
      num_[p.number] = p.def;
  }
}

int control_set::set_int(int number, int value) {
  const param_def* p = control_of(number, K_INT, err_);
  // control_of must come first, since in_range takes the record by reference. The int widens to
  // double without loss, so the bounds are compared exactly.
  if (!p || !in_range(*p, value, err_)) return 1;
  num_[number] = value;
  return 0;
}

int control_set::set_dbl(int number, double value) {
  const param_def* p = control_of(number, K_DBL, err_);
  if (!p || !in_range(*p, value, err_)) return 1;
  num_[number] = value;
  return 0;
}

int control_set::set_str(int number, const char* value) {
  const param_def* p = control_of(number, K_STR, err_);
  if (!p) return 1;
  // Only a null pointer is refused; an empty string is a valid value and replaces the old one.
  if (!value) {
    err_ = "no string given for control " + describe(*p);
    return 1;
  }
  std::size_t len = std::strlen(value);
  if (len > max_string_control) {
    err_ = "a value of " + num_text(static_cast<long long>(len)) +
           " characters is too long for control " + describe(*p) + " (at most " +
           num_text(static_cast<long long>(max_string_control)) + ")";
    return 1;
  }
  str_[number].assign(value, len);
  return 0;
}

int control_set::get_int(int number, int* value) const {
  if (!control_of(number, K_INT, err_)) return 1;
  // The number and its kind are checked even when value is null, so a call without a place for the
  // value can serve as a test.
  if (value) *value = i(number);
  return 0;
}

int control_set::get_dbl(int number, double* value) const {
  if (!control_of(number, K_DBL, err_)) return 1;
  if (value) *value = d(number);
  return 0;
}

int control_set::get_str(int number, std::string* value) const {
  if (!control_of(number, K_STR, err_)) return 1;
  if (value) *value = s(number);
  return 0;
}

int control_set::i(int number) const {
  auto it = num_.find(number);
  // Int and double controls share num_, so asking for a double control here cuts off its fraction
  // (2.7 gives 2).
  return it == num_.end() ? 0 : static_cast<int>(it->second);
}

double control_set::d(int number) const {
  auto it = num_.find(number);
  return it == num_.end() ? 0.0 : it->second;
}

const std::string& control_set::s(int number) const {
  // The function returns a reference, so the fallback for a missing number must outlive the call.
  static const std::string empty;
  auto it = str_.find(number);
  return it == str_.end() ? empty : it->second;
}

}  // namespace opt
