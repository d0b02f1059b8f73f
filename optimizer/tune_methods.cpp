// The tuner's settings: the built-in lists and the method file's format.
#include "optimizer/tune_methods.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "optimizer/file_out.h"
#include "optimizer/num_text.h"

namespace opt {
namespace {

// Controls the tuner keeps for itself or that change only the log.
bool tuner_owned(int control) {
  // run_one sets the time limit and two of the logs after it applies a setting, so values for them
  // in a method file would be overwritten; parse_change refuses them instead.
  switch (control) {
    case 8020:  // MAXTIME: the tuner gives each run its time
    case 8364:  // TUNERMAXTIME
    case 8009:  // LPLOG
    case 8028:  // MIPLOG
    case 8035:  // OUTPUTLOG
      return true;
    default:
      return false;
  }
}

const param_def* control_by_token(std::string_view token) {
  int number = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
  // The token is a number only if all of it was read; "12x" goes on to the names. A number that is
  // not in the table gives null without a search by name.
  if (ec == std::errc() && end == token.data() + token.size()) return find_param(number);
  for (const param_def& p : param_table()) {
    std::string_view name = p.name;
    // Equal lengths are needed first, as the comparison walks the token by the length of the name.
    // Only the token is raised to upper case, so "maxtime" finds MAXTIME.
    if (name.size() == token.size() &&
        std::equal(name.begin(), name.end(), token.begin(),
                   [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }))
      return &p;
  }
  return nullptr;
}

std::string control_text(const param_def& p) {
  return std::string(p.name) + " (" + std::to_string(p.number) + ")";
}

// The text in double quotes, built by appending (g++ 12 at -O3 reports a
// false -Wrestrict on "text" + std::string).
std::string quoted(std::string_view text) {
  std::string q = "\"";
  q.append(text);
  q += '"';
  return q;
}

// One `NAME=value` pair; false with the reason.
bool parse_change(std::string_view pair, tune_change& out, std::string& err) {
  // The first equals sign splits the pair, and neither side may be empty. In "A=1=2" the value is
  // "1=2", which the number check below rejects.
  std::size_t eq = pair.find('=');
  if (eq == std::string_view::npos || eq == 0 || eq + 1 == pair.size()) {
    err = quoted(pair) + " is not of the form control=value";
    return false;
  }
  std::string_view name = pair.substr(0, eq), value = pair.substr(eq + 1);
  const param_def* p = control_by_token(name);
  // The table holds entries that are not controls as well, so a name that is found is not enough.
  if (!p || !(p->kind & K_CONTROL)) {
    err = quoted(name) + " is not a control";
    return false;
  }
  if (!(p->kind & (K_INT | K_DBL))) {
    err = control_text(*p) + " is not an integer or double control";
    return false;
  }
  if (tuner_owned(p->number)) {
    err = control_text(*p) + " cannot be tuned: the tuner sets the time and the logs of its runs";
    return false;
  }
  // A setting for such a control would only repeat the baseline and cost a run.
  if (!p->acted) {
    err = control_text(*p) + " is stored only: the engines do not act on it";
    return false;
  }
  double v = 0;
  const char* first = value.data();
  const char* last = first + value.size();
  std::from_chars_result r{};
  if (p->kind & K_INT) {
    // Read wider than int, so that a value such as 3000000000 reaches the range test below and
    // gets its own message.
    long long iv = 0;
    r = std::from_chars(first, last, iv);
    v = static_cast<double>(iv);
  } else {
    r = std::from_chars(first, last, v);
  }
  // The whole text must be used: for an integer control, "3.5" stops at the point and is refused.
  // from_chars takes no leading plus sign either.
  if (r.ec != std::errc() || r.ptr != last) {
    err = quoted(value) + " is not " + (p->kind & K_INT ? "an integer" : "a number") + " for " +
          control_text(*p);
    return false;
  }
  // Must come before the cast to int in the check below, which could not hold a larger value.
  if ((p->kind & K_INT) && (v < -2147483648.0 || v > 2147483647.0)) {
    err = std::string("value ").append(value) + " is out of range for " + control_text(*p);
    return false;
  }
  // A scratch set takes the value, so the problem's controls are not touched. A nonzero return
  // means that the value was refused.
  control_set check;  // the table's range check and its reason
  if ((p->kind & K_INT) ? check.set_int(p->number, static_cast<int>(v))
                        : check.set_dbl(p->number, v)) {
    err = check.last_error();
    return false;
  }
  // Written only here, after all the checks, so a refused pair leaves out as it was.
  out = {p->number, v};
  return true;
}

struct builtin {
  // Chooses the list the entry belongs to: true for a search, false for a linear problem.
  bool mip;
  std::vector<tune_change> changes;
};

// Values equal to a default of the engines (DEFAULTALG 2, CUTSTRATEGY 2,
// HEUREMPHASIS 1) would repeat the baseline and are left out.
const std::vector<builtin>& builtin_list() {
  // Built once, on first use. Each entry costs a full run: with all of its entries kept and none
  // repeating the controls as set, a search takes 12 runs and a linear problem 7, the baseline
  // included.
  static const std::vector<builtin> list = {
      {false, {{8023, 3}}},             // primal simplex
      {false, {{8023, 4}}},             // barrier
      {false, {{8011, 0}}},             // no presolve
      {false, {{8023, 3}, {8011, 0}}},  // primal simplex without presolve
      {false, {{8010, 0}}},             // no scaling
      {false, {{8012, 0}}},             // no crash
      {true, {{8138, 0}}},              // no cuts
      {true, {{8138, 1}}},              // cuts at the root only
      {true, {{8138, 3}}},              // cuts at every node
      {true, {{8427, 0}}},              // no heuristics
      {true, {{8427, 2}}},              // heuristics with proximity search
      {true, {{8011, 0}}},              // no presolve
      {true, {{8138, 3}, {8427, 0}}},   // every node cut, no heuristics
      {true, {{8138, 1}, {8427, 2}}},   // root cuts, more heuristics
      {true, {{8026, 2}}},              // node selection rules
      {true, {{8026, 4}}},
      {true, {{8079, 2}}},  // two threads
  };
  return list;
}

}  // namespace

bool parse_methods(std::string_view text, std::vector<tune_setting>& out, std::string& err) {
  // Collected apart and moved to out only at the end, so a file with an error in its last line
  // changes nothing for the caller.
  std::vector<tune_setting> settings;
  int line_no = 0;
  while (!text.empty()) {
    ++line_no;
    std::size_t nl = text.find('\n');
    // Without a further newline nl is npos, and the rest of the text is the last line; text then
    // becomes empty and ends the loop.
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // Everything from a # on is a comment; without one the whole line stays.
    line = line.substr(0, line.find('#'));
    tune_setting s;
    std::size_t pos = 0;
    while (pos < line.size()) {
      // Any white space separates pairs, which also takes care of the carriage return at the end
      // of a line from Windows.
      if (std::isspace(static_cast<unsigned char>(line[pos]))) {
        ++pos;
        continue;
      }
      std::size_t end = pos;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
      tune_change c{};
      std::string why;
      if (!parse_change(line.substr(pos, end - pos), c, why)) {
        err = "line " + std::to_string(line_no) + ": " + why;
        return false;
      }
      // Compared by number, so a control given once by name and once by number is caught as well.
      if (std::any_of(s.changes.begin(), s.changes.end(),
                      [&](const tune_change& d) { return d.control == c.control; })) {
        err = "line " + std::to_string(line_no) + ": control " + std::to_string(c.control) +
              " is set twice";
        return false;
      }
      s.changes.push_back(c);
      pos = end;
    }
    // A blank or comment line gives no setting, as an empty one would be the baseline again. It
    // still counts in line_no, so the messages match the file.
    if (!s.changes.empty()) settings.push_back(std::move(s));
  }
  out = std::move(settings);
  return true;
}

bool read_methods(const char* file, std::vector<tune_setting>& out, std::string& err) {
  std::string text;
  if (!read_file(file, text)) {
    err = "method file \"" + std::string(file) + "\" cannot be read";
    return false;
  }
  if (!parse_methods(text, out, err)) {
    // The parser knows only the line; the file's name is put in front here.
    err = "method file \"" + std::string(file) + "\", " + err;
    return false;
  }
  return true;
}

std::vector<tune_setting> builtin_methods(bool mip, bool algorithm_fixed) {
  std::vector<tune_setting> out;
  for (const builtin& b : builtin_list()) {
    if (b.mip != mip) continue;
    // One unusable change drops the entire setting, since the rest of it would be a different
    // trial. With the algorithm fixed, the entry of 8023 and 8011 goes, but 8011 alone stays, and
    // the linear list shrinks from 6 entries to at most 3.
    bool keep = std::all_of(b.changes.begin(), b.changes.end(), [&](const tune_change& c) {
      const param_def* p = find_param(c.control);
      return p && p->acted && !(algorithm_fixed && c.control == 8023);
    });
    if (keep) out.push_back({b.changes});
  }
  return out;
}

std::string setting_text(const tune_setting& s) {
  // An empty setting is how distinct_settings writes the baseline.
  if (s.changes.empty()) return "baseline";
  std::string text;
  for (const tune_change& c : s.changes) {
    if (!text.empty()) text += ' ';
    const param_def* p = find_param(c.control);
    // Pairs come out as NAME=value with spaces between, the form of a method file's line; a number
    // missing from the table is printed as it is.
    text += p ? p->name : std::to_string(c.control);
    text += '=' + num_text(c.value);
  }
  return text;
}

void apply_setting(const tune_setting& s, control_set& c) {
  // Only the listed controls are written and the others keep what c holds, so c must already be
  // the wanted base. run_one and commit both pass a fresh copy of the saved controls.
  for (const tune_change& ch : s.changes) {
    const param_def* p = find_param(ch.control);
    if (p && (p->kind & K_INT))
      c.set_int(ch.control, static_cast<int>(ch.value));
    else
      c.set_dbl(ch.control, ch.value);
  }
}

}  // namespace opt
