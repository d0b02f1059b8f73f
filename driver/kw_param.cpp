// param=name=value: any optimizer control by name or number.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "driver/keywords.h"
#include "driver/run.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"

namespace {

// Lets a phrase set or query a control that the optimizer lists, given by name or by number.
// kw_param sends a lone ? to list_all and everything else to assign, which finds the control
// through by_name or by_number, converts the value according to the control's kind and passes it
// to the optimizer. Both lookups are binary searches in two sorted copies of one list, which
// controls() fetches once from run.prob, so run.prob must exist before the first phrase. Phrases
// rejected in assign raise bad_count and leave the control as it was.
enum : int { KIND_INT = 1, KIND_DBL = 2, KIND_STR = 4, KIND_CONTROL = 32 };

struct control {
  const char* name;
  int number;
  int kind;
};

// The optimizer's controls, by number and by name; filled on first use.
struct control_lists {
  std::vector<control> by_number, by_name;
  int name_width = 0;
};

// Later calls return the first call's lists, which are not freed, so pointers to their entries
// stay good for the run.
const control_lists& controls() {
  static control_lists* lists = nullptr;
  if (lists) return *lists;
  const char* const* names;
  const int *numbers, *kinds;
  if (int rc = XPRSgetcalist(run.prob, &names, &numbers, &kinds)) kw_surprise("XPRSgetcalist", rc);
  if (!names || !names[0]) {
    fmt_print("XPRSgetcalist provided no names.\n");
    kel_exit(1);
  }
  lists = new control_lists;
  // A null name ends the list; entries without KIND_CONTROL are dropped, so they can be neither
  // set nor printed.
  for (int i = 0; names[i]; ++i)
    if (kinds[i] & KIND_CONTROL) {
      lists->by_number.push_back({names[i], numbers[i], kinds[i]});
      lists->name_width = std::max(lists->name_width, static_cast<int>(std::strlen(names[i])));
    }
  lists->by_name = lists->by_number;
  std::sort(lists->by_number.begin(), lists->by_number.end(),
            [](const control& a, const control& b) { return a.number < b.number; });
  std::sort(lists->by_name.begin(), lists->by_name.end(),
            [](const control& a, const control& b) { return std::strcmp(a.name, b.name) < 0; });
  return *lists;
}

const control* by_number(int n) {
  const auto& v = controls().by_number;
  auto it =
      std::lower_bound(v.begin(), v.end(), n, [](const control& c, int x) { return c.number < x; });
  return it != v.end() && it->number == n ? &*it : nullptr;
}

// The match is exact in case; assign upper-cases its text before calling.
const control* by_name(const char* name) {
  const auto& v = controls().by_name;
  auto it = std::lower_bound(v.begin(), v.end(), name, [](const control& c, const char* x) {
    return std::strcmp(c.name, x) < 0;
  });
  return it != v.end() && !std::strcmp(it->name, name) ? &*it : nullptr;
}

// Prints the current value and a newline.
void print_value(const control& c) {
  if (c.kind & KIND_INT) {
    int x;
    if (int rc = XPRSgetintcontrol(run.prob, c.number, &x)) kw_surprise("XPRSgetintcontrol", rc);
    fmt_print("%d\n", x);
  } else if (c.kind & KIND_DBL) {
    double x;
    if (int rc = XPRSgetdblcontrol(run.prob, c.number, &x)) kw_surprise("XPRSgetdblcontrol", rc);
    fmt_print("%#.g\n", x);
  } else if (c.kind & KIND_STR) {
    char buf[1024];
    if (int rc = XPRSgetstringcontrol(run.prob, c.number, buf, sizeof buf))
      kw_surprise("XPRSgetstringcontrol", rc);
    fmt_print("\"%s\"\n", buf);
  } else {
    fmt_print("unknown ktype #%x\n", c.kind);
  }
}

void list_all() {
  const auto& l = controls();
  fmt_print("\n%d control parameters:\n%-*s  number  value\n", static_cast<int>(l.by_name.size()),
            l.name_width, "name");
  for (const control& c : l.by_name) {
    fmt_print("%-*s %6d   ", l.name_width, c.name, c.number);
    print_value(c);
  }
}

// The terminating null also counts as an end, so loops that test this stop at the end of the text.
bool ends_value(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

// Range checks come before the cast, because casting a double outside the int range is undefined.
// 3e9 becomes 2147483647, -2.7 becomes -2 and NaN becomes 0.
int to_int(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<int>::max();
  if (x <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

// One param phrase; returns the position where its value ended. Messages
// that reject the phrase count it as bad.
const char* assign(option_info* oi, const keyword* kw, const char* v) {
  const char* sep = oi->assign_sep;
  const control* c = nullptr;
  const char* s = v;
  int number = -1;  // >= 0 when given by number
  char name[64];
  auto bad = [&](const char* at) {
    ++oi->bad_count;
    return at;
  };
  if (*s >= '0' && *s <= '9') {
    const char* e;
    number = options_strtoi(s, &e);
    if (*e != '=') {
      fmt_print("Expected '=' and a parameter value after %s%s%.*s, not \"%s\".\n", kw->name, sep,
                static_cast<int>(e - s), s, e);
      return bad(e);
    }
    if (!(c = by_number(number))) {
      fmt_print("control param %d not found.\n", number);
      return bad(e);
    }
    s = e;
  } else {
    int n = 0;
    for (; *s != '='; ++s, ++n) {
      if (ends_value(*s)) {
        fmt_print("Expected '=' and a parameter value after %s%s%.*s, not \"%s\".\n", kw->name, sep,
                  n, v, s);
        return bad(s);
      }
      if (n == 63) {
        const char* e = s;
        while (*e != '=' && !ends_value(*e)) ++e;
        fmt_print("Oversize param name \"%.*s\".\n", static_cast<int>(e - v), v);
        return bad(e);
      }
      name[n] = *s >= 'a' && *s <= 'z' ? static_cast<char>(*s - ('a' - 'A')) : *s;
    }
    name[n] = 0;
    if (!n) {
      fmt_print("Expected a param name after \"%s%s\".\n", kw->name, sep);
      return bad(s);
    }
    if (!(c = by_name(name))) {
      fmt_print("control param \"%s\" not found.\n", name);
      return bad(s);
    }
  }
  ++s;  // the '=' after the name or number
  while (*s == ' ' || *s == '\t') ++s;
  const int head = static_cast<int>(s - v);  // name or number, '=', blanks
  if (!*s) {
    fmt_print("Expected a value after \"param%s%.*s\".\n", sep, head, v);
    return bad(s);
  }
  if (s[0] == '?' && ends_value(s[1])) {
    if (number >= 0)
      fmt_print("param=%d=", number);
    else
      fmt_print("param=%s=", c->name);
    print_value(*c);
    return s + 1;
  }
  if (c->kind & (KIND_INT | KIND_DBL)) {
    char* e;
    double x = text_to_num(s, &e);
    if (e == s || !ends_value(*e)) {
      fmt_print("Expected a numeric value after \"param=%.*s\", not \"%s\".\n", head, v, s);
      return bad(e == s ? s : e);
    }
    if (c->kind & KIND_INT) {
      int i = to_int(x);
      if (i != x) fmt_print("Assuming \"param%s%.*s%d\".\n", sep, head, v, i);
      if (int rc = XPRSsetintcontrol(run.prob, c->number, i)) kw_surprise("XPRSsetintcontrol", rc);
    } else if (int rc = XPRSsetdblcontrol(run.prob, c->number, x)) {
      kw_surprise("XPRSsetdblcontrol", rc);
    }
    return e;
  }
  // String control: quoted with doubled quotes, or up to a comma.
  std::string text;
  const char* e;
  if (*s == '"' || *s == '\'') {
    char q = *s;
    for (e = s + 1;; ++e) {
      if (!*e) {
        char other = q == '"' ? '\'' : '"';
        fmt_print("Missing closing %c%c%c in value for \"param%s%.*s\".\n", other, q, other, sep,
                  head, v);
        return bad(e);
      }
      if (*e == q) {
        if (e[1] != q) break;
        ++e;
      }
      text += *e;
    }
    ++e;
  } else {
    for (e = s; *e && *e != ','; ++e) text += *e;
  }
  if (text.size() > 1023) {
    fmt_print("Oversize value for \"%s=", kw->name);
    if (number >= 0)
      fmt_print("%d=\".\n", number);
    else
      fmt_print("%s=\".\n", c->name);
    return bad(e);
  }
  if (int rc = XPRSsetstrcontrol(run.prob, c->number, text.c_str()))
    kw_surprise("XPRSsetstrcontrol", rc);
  return e;
}

}  // namespace

const char* kw_param(option_info* oi, const keyword* kw, const char* v) {
  oi->echo_flags &= ~ECHO_THIS;
  const char* e;
  if (v[0] == '?' && opt_space(v[1])) {
    list_all();
    e = v + 1;
  } else {
    e = assign(oi, kw, v);
  }
  while (static_cast<unsigned char>(*e) > ' ' && *e != ',') ++e;
  return e;
}
