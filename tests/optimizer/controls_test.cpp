// The control table: its order and names, the controls the driver's keywords
// and steps reach by number, range refusal, string values, and the generated
// document that lists every entry.
#include "optimizer/controls.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "optimizer/xprs_names.h"

namespace {

using opt::K_CONTROL;
using opt::K_DBL;
using opt::K_INT;
using opt::K_STR;

// Pairs a lower-case keyword with a control number. The test turns the keyword into upper case and
// compares it with the name in the table.
struct keyword_control {
  const char* keyword;
  int number;
};

// The driver's control keywords with their numbers.
const keyword_control int_keywords[] = {
    {"algaftercrossover", 8208},
    {"algafternetwork", 8129},
    {"autocutting", 8446},
    {"autoperturb", 8084},
    {"autoscaling", 8406},
    {"backtrack", 8027},
    {"backtracktie", 8266},
    {"baralg", 8315},
    {"barcores", 8202},
    {"barcrash", 8211},
    {"barindeflimit", 8153},
    {"bariterlimit", 8045},
    {"barorder", 8080},
    {"barorderthreads", 8187},
    {"baroutput", 8047},
    {"barpresolve", 8286},
    {"barrefiter", 8431},
    {"barreg", 8163},
    {"barstart", 8180},
    {"barthreads", 8053},
    {"bigmmethod", 8068},
    {"branchchoice", 8162},
    {"branchdisj", 8267},
    {"branchstruct", 8282},
    {"breadthfirst", 8082},
    {"cachesize", 8043},
    {"choleskyalg", 8046},
    {"clamping", 8301},
    {"concurrentthreads", 8274},
    {"conedecomp", 8349},
    {"convexitychk", 8251},
    {"corespercpu", 8296},
    {"covercuts", 8134},
    {"cpuplatform", 8312},
    {"cputime", 8133},
    {"crash", 8012},
    {"crossover", 8044},
    {"crossoveritlim", 8104},
    {"crossoverops", 8060},
    {"crossoverthreads", 8065},
    {"cutdepth", 8139},
    {"cutfreq", 8116},
    {"cutselect", 8142},
    {"cutstrategy", 8138},
    {"defaultalg", 8023},
    {"densecollimit", 8086},
    {"deterministic", 8232},
    {"dualgradient", 8145},
    {"dualize", 8144},
    {"dualizeops", 8097},
    {"dualstrategy", 8174},
    {"dualthreads", 8334},
    {"elimfillin", 8073},
    {"feaspump", 8193},
    {"globalfilemax", 8245},
    {"globalloginterval", 8389},
    {"gomcuts", 8135},
    {"hdive_rounding", 8215},
    {"hdive_speed", 8197},
    {"hdive_strategy", 8177},
    {"heurdepth", 8156},
    {"heuremphasis", 8427},
    {"heurforcespecobj", 8350},
    {"heurfreq", 8155},
    {"heurmaxsol", 8157},
    {"heurnodes", 8158},
    {"heurroot", 8216},
    {"heurrootcutfreq", 8351},
    {"heursearch", 8196},
    {"heurthreads", 8276},
    {"heurtree", 8217},
    {"invertfreq", 8014},
    {"invertmin", 8015},
    {"keepbasis", 8054},
    {"keepnrows", 8030},
    {"lnpbest", 8160},
    {"lnpiterlimit", 8161},
    {"localchoice", 8170},
    {"lpfolding", 8136},
    {"lpiterlimit", 8007},
    {"lplog", 8009},
    {"lpref_itlim", 8094},
    {"lpthreads", 8274},
    {"maxcuttime", 8149},
    {"maxiis", 8131},
    {"maxlocalbt", 8257},
    {"maxlogscale", 8275},
    {"maxmemory", 8112},
    {"maxmemoryhard", 8119},
    {"maxmipsol", 8021},
    {"maxmiptasks", 8347},
    {"maxnode", 8018},
    {"maxpagelines", 8034},
    {"maxstalltime", 8443},
    {"maxtime", 8020},
    {"mipcomponents", 8421},
    {"mipconcurnodes", 8422},
    {"mipconcursolves", 8423},
    {"mipdualreductions", 8392},
    {"mipkappafreq", 8386},
    {"miplog", 8028},
    {"mipops", 8288},
    {"mippresolve", 8078},
    {"miprampup", 8255},
    {"miprefiterlim", 8095},
    {"miprestart", 8290},
    {"mipstop", 8348},
    {"mipthreads", 8079},
    {"miqcpalg", 8125},
    {"netstalllimit", 8412},
    {"nodeselection", 8026},
    {"permuteseed", 8109},
    {"pooldups", 6203},
    {"preanalyticcenter", 8374},
    {"prebasisred", 8106},
    {"prebndredcone", 8338},
    {"prebndredquad", 8337},
    {"precoefelim", 8194},
    {"precomponents", 8339},
    {"preconvertsep", 8128},
    {"predomcol", 8195},
    {"predomrow", 8281},
    {"preduprow", 8307},
    {"prefolding", 8410},
    {"preimplications", 8356},
    {"prelindep", 8333},
    {"preobjcutdetect", 8336},
    {"prepermute", 8108},
    {"preprobing", 8238},
    {"presolve", 8011},
    {"presolveops", 8077},
    {"presolvepasses", 8183},
    {"pricingalg", 8013},
    {"primalops", 8231},
    {"primalunshift", 8252},
    {"pseudocost_ud", 8206},
    {"qccuts", 8126},
    {"qcrootalg", 8127},
    {"quadunshift", 8284},
    {"refineops", 8093},
    {"repairindefq", 8254},
    {"resourcestrategy", 8297},
    {"rootpresolve", 8224},
    {"sbbest", 8147},
    {"sbestimate", 8198},
    {"sbiterlimit", 8146},
    {"sbselect", 8164},
    {"scaling", 8010},
    {"sifting", 8319},
    {"siftpasses", 8022},
    {"siftpresolveops", 8435},
    {"siftswitch", 8425},
    {"sleeponthreadwait", 8302},
    {"symmetry", 8118},
    {"threads", 8278},
    {"trace", 8130},
    {"treecompress", 8243},
    {"treecovercuts", 8140},
    {"treecuts", 8143},
    {"treegomcuts", 8141},
    {"treememlimit", 8242},
    {"treeoutlev", 8244},
    {"tunerhistory", 8365},
    {"tunermaxtime", 8364},
    {"tunermethod", 8360},
    {"tunerpermute", 8366},
    {"tunertarget", 8362},
    {"tunerthreads", 8363},
    {"varselection", 8025},
};
// The kind does not follow from the number: objscalefactor is a double although 8387 sits among
// integer controls. A new keyword therefore goes into the list of its kind, whatever its number,
// and the size check further down has to be raised.
const keyword_control dbl_keywords[] = {
    {"bardualstop", 7034},
    {"bargapstop", 7033},
    {"bargaptarget", 7073},
    {"barkernel", 7130},
    {"barobjperturb", 7146},
    {"barobjscale", 7026},
    {"barprimalstop", 7035},
    {"barstepstop", 7036},
    {"bigm", 7018},
    {"choleskytol", 7032},
    {"crossovertol", 7023},
    {"cutfactor", 7091},
    {"dualperturb", 7025},
    {"eigenvaltol", 7097},
    {"elimtol", 7042},
    {"etatol", 7007},
    {"feastol", 7003},
    {"feastol_perturb", 7132},
    {"feastol_target", 7121},
    {"hdive_rand", 7089},
    {"heureffort", 7090},
    {"indlinbigm", 7099},
    {"indprelinbigm", 7102},
    {"inputtol", 7143},
    {"markowitztol", 7047},
    {"matrixtol", 7001},
    {"maximpliedbound", 7120},
    {"mipabscutoff", 7013},
    {"mipabsstop", 7019},
    {"mipaddcutoff", 7012},
    {"miprelcutoff", 7014},
    {"miprelstop", 7020},
    {"miprestartfactor", 7145},
    {"miprestartgaptol", 7140},
    {"miptol", 7009},
    {"miptoltarget", 7010},
    {"nodeprobingeffort", 7141},
    {"objscalefactor", 8387},
    {"optimalitytol", 7006},
    {"opttol_target", 7122},
    {"outputtol", 7004},
    {"penalty", 7016},
    {"pivottol", 7002},
    {"poolfeastol", 6402},
    {"poolmiptol", 6403},
    {"ppfactor", 7069},
    {"presolvemaxgrow", 7110},
    {"primalperturb", 7024},
    {"pseudocost", 7015},
    {"relaxtreemem", 7105},
    {"relpivottol", 7008},
    {"sbeffort", 7086},
    {"sosreftol", 7005},
    {"treememtarget", 7100},
};

// Controls and attributes the driver reads or sets by number.
struct numbered {
  // The kind holds the value kind and, for a control, the K_CONTROL bit as well. Without that bit
  // the number is an attribute, so 8011 is listed as a control and 1001 as an attribute.
  int number;
  int kind;
};
const numbered by_number[] = {
    {8011, K_INT | K_CONTROL},
    {8035, K_INT | K_CONTROL},
    {8053, K_INT | K_CONTROL},
    {8077, K_INT | K_CONTROL},
    {8180, K_INT | K_CONTROL},
    {8427, K_INT | K_CONTROL},
    {6017, K_STR | K_CONTROL},
    {6018, K_STR | K_CONTROL},
    {6019, K_STR | K_CONTROL},
    {6203, K_INT | K_CONTROL},
    {6402, K_DBL | K_CONTROL},
    {6403, K_DBL | K_CONTROL},
    {6601, K_INT | K_CONTROL},
    {6602, K_INT | K_CONTROL},
    {1001, K_INT},
    {1009, K_INT},
    {1010, K_INT},
    {1011, K_INT},
    {1013, K_INT},
    {1017, K_INT},
    {1018, K_INT},
    {1019, K_INT},
    {1307, K_INT},
    {2001, K_DBL},
    {2003, K_DBL},
    {2004, K_DBL},
    {3010, K_STR},
    {5001, K_INT},
    {6208, K_INT},
    {6500, K_DBL},
    {6600, K_INT},
};

// The controls the engines honour; everything else is stored only.
const std::set<int> acted_controls = {
    6017, 6018, 6019, 7003, 7006, 7007, 7009, 7012, 7013, 7014, 7019, 7020, 7033, 7034, 7035, 7047, 8007, 8009,
    8010, 8011, 8012, 8013, 8014, 8018, 8020, 8021, 8022, 8023, 8026, 8027, 8028, 8035, 8044,
    8045, 8077, 8078, 8079, 8084, 8104, 8116, 8133, 8134, 8135, 8138, 8140, 8141, 8142, 8143,
    8145, 8146, 8147, 8155, 8158, 8162, 8177, 8183, 8196, 8232, 8238, 8251, 8278, 8319, 8364, 8427};

// Changes only the letters a to z, independent of the locale. Digits and underscores stay as they
// are, so "hdive_speed" becomes "HDIVE_SPEED".
std::string upper(const char* s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// Strips K_CONTROL and leaves the bits for the value kind, so controls and attributes can be held
// to the same check.
int kind_bits(int kind) { return kind & (K_INT | K_DBL | K_STR); }

// Walks the table once and checks each entry on its own and against the one before it. A non-empty
// table is asserted first, as the loop would otherwise pass without checking a thing.
TEST(ControlTable, SortedUniqueUpperCaseNames) {
  auto t = opt::param_table();
  ASSERT_FALSE(t.empty());
  std::set<std::string> names;
  for (std::size_t k = 0; k < t.size(); ++k) {
    const auto& p = t[k];
    SCOPED_TRACE(p.number);
    if (k > 0) {
      // Comparing with the previous entry is enough to prove the whole order, and the strict
      // comparison rejects duplicates too.
      EXPECT_LT(t[k - 1].number, p.number) << "order or duplicate number";
    }
    ASSERT_NE(p.name, nullptr);
    // insert reports false in its second member if the name was already there, which catches two
    // numbers sharing one name.
    EXPECT_TRUE(names.insert(p.name).second) << "duplicate name " << p.name;
    std::string n(p.name);
    EXPECT_FALSE(n.empty());
    EXPECT_LE(n.size(), 63u);  // the pass-through takes names of up to 63 characters
    for (char c : n) {
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << n;
    }
    int b = kind_bits(p.kind);
    // Comparing with the three single bits rejects an entry with no value kind as well as one with
    // two. Other helpers here, such as kind_name, depend on this.
    EXPECT_TRUE(b == K_INT || b == K_DBL || b == K_STR) << "exactly one value kind";
    // Rejects bits outside the four known ones.
    EXPECT_EQ(p.kind & ~(K_INT | K_DBL | K_STR | K_CONTROL), 0);
    // Compares addresses, so the lookup must return the table's own entry and not a copy or
    // another entry with equal contents.
    EXPECT_EQ(opt::find_param(p.number), &p);
  }
  // Numbers below, above and outside the table must give null, which callers use to recognise an
  // unknown number.
  EXPECT_EQ(opt::find_param(0), nullptr);
  EXPECT_EQ(opt::find_param(9999), nullptr);
  EXPECT_EQ(opt::find_param(-1), nullptr);
}

TEST(ControlTable, DefaultsLieInsideRanges) {
  for (const auto& p : opt::param_table()) {
    // Attributes have no default or range to check. They are results and not settings, so none may
    // be marked as acting.
    if (!(p.kind & K_CONTROL)) {
      EXPECT_FALSE(p.acted) << p.name;
      continue;
    }
    SCOPED_TRACE(p.name);
    // String controls use sdef and a shared length limit in place of lo, def and hi, so they leave
    // the loop before the numeric checks.
    if (p.kind & K_STR) {
      ASSERT_NE(p.sdef, nullptr);
      EXPECT_LE(std::string(p.sdef).size(), opt::max_string_control);
      continue;
    }
    EXPECT_LE(p.lo, p.def);
    EXPECT_LE(p.def, p.hi);
    if (p.kind & K_INT) {
      // The table keeps integer defaults and bounds as doubles, and the tests cast them to int.
      // Each must be a whole number within the range of int, or that cast would change it or be
      // undefined.
      for (double v : {p.def, p.lo, p.hi}) {
        EXPECT_EQ(v, std::trunc(v));
        EXPECT_GE(v, std::numeric_limits<int>::min());
        EXPECT_LE(v, std::numeric_limits<int>::max());
      }
    }
  }
}

TEST(ControlTable, EveryKeywordControlIsKnownWithItsKind) {
  // A failed ASSERT leaves only this lambda, so one missing control does not stop the remaining
  // keywords from being checked.
  auto check = [](const keyword_control& k, int kind) {
    SCOPED_TRACE(k.keyword);
    const opt::param_def* p = opt::find_param(k.number);
    ASSERT_NE(p, nullptr);
    // The whole kind is compared, so an entry listed as an attribute fails even if its value kind
    // is right.
    EXPECT_EQ(p->kind, kind | K_CONTROL);
    // Two keywords share 8274; the control carries one of their names.
    if (k.number == 8274) {
      // concurrentthreads and lpthreads both map to 8274, but the table has a single name per
      // number. Without this branch one of the two keywords would have to fail.
      EXPECT_TRUE(std::string(p->name) == "CONCURRENTTHREADS" ||
                  std::string(p->name) == "LPTHREADS");
    } else {
      EXPECT_EQ(p->name, upper(k.keyword));
    }
  };
  // Pinning the sizes makes an accidentally dropped or added row visible, which the loops below
  // could not notice.
  EXPECT_EQ(std::size(int_keywords), 169u);
  EXPECT_EQ(std::size(dbl_keywords), 54u);
  for (const auto& k : int_keywords) check(k, K_INT);
  for (const auto& k : dbl_keywords) check(k, K_DBL);
}

TEST(ControlTable, NumbersUsedDirectlyAreKnown) {
  for (const auto& n : by_number) {
    SCOPED_TRACE(n.number);
    const opt::param_def* p = opt::find_param(n.number);
    ASSERT_NE(p, nullptr);
    // Exact equality also separates controls from attributes: a number the driver only reads must
    // not turn into a settable control.
    EXPECT_EQ(p->kind, n.kind);
  }
}

TEST(ControlTable, ExactlyTheEngineControlsAct) {
  // The acting numbers are gathered from the table and compared with the handwritten set in both
  // directions. Marking a control as acting, or taking the mark away, therefore needs the same
  // change in acted_controls.
  std::set<int> acted;
  for (const auto& p : opt::param_table()) {
    if (p.acted) acted.insert(p.number);
  }
  EXPECT_EQ(acted, acted_controls);
}

// Every numeric control takes both ends of its range and refuses the next
// value beyond either end, keeping what it held.
TEST(ControlSet, RangeEndsAcceptedBeyondRefused) {
  // One set serves the whole loop on purpose. Reading the default of a later control then also
  // shows that the earlier changes did not spill over into it.
  opt::control_set c;
  for (const auto& p : opt::param_table()) {
    if (!(p.kind & K_CONTROL) || (p.kind & K_STR)) continue;
    SCOPED_TRACE(p.name);
    bool is_int = p.kind & K_INT;
    // Hides the difference between the two setters, so the checks below are written once. The cast
    // to int is exact here because callers only pass whole numbers that fit.
    auto set = [&](double v) {
      return is_int ? c.set_int(p.number, static_cast<int>(v)) : c.set_dbl(p.number, v);
    };
    auto get = [&] {
      if (is_int) {
        // Starts from -7 so that a getter which reports success without writing usually shows up
        // as a wrong value.
        int v = -7;
        EXPECT_EQ(c.get_int(p.number, &v), 0);
        return static_cast<double>(v);
      }
      double v = -7;
      EXPECT_EQ(c.get_dbl(p.number, &v), 0);
      return v;
    };
    EXPECT_EQ(get(), p.def);
    // Goes to the low end first and the high end last, so the control holds p.hi when the loop is
    // done. The check after the value below the range relies on that.
    for (double end : {p.lo, p.hi}) {
      EXPECT_EQ(set(end), 0) << c.last_error();
      EXPECT_EQ(get(), end);
    }
    // Open here means that a next value exists beyond the end. A bound at the limit of int has
    // none that an int can hold, and an infinite bound has none at all, so those ends are skipped.
    bool lo_open = is_int ? p.lo > std::numeric_limits<int>::min() : !std::isinf(p.lo);
    bool hi_open = is_int ? p.hi < std::numeric_limits<int>::max() : !std::isinf(p.hi);
    // The nearest value outside is 1 away for an integer and the next representable double
    // otherwise. For a range starting at 0, that is -1 or the smallest negative double. Trying the
    // nearest value shows that the bound is exact.
    double below = is_int ? p.lo - 1 : std::nextafter(p.lo, -INFINITY);
    double above = is_int ? p.hi + 1 : std::nextafter(p.hi, INFINITY);
    if (lo_open) {
      EXPECT_NE(set(below), 0) << below;
      // The control sits at the opposite end when the bad value arrives. Quietly clamping to p.lo
      // would therefore be noticed and not pass as unchanged.
      EXPECT_EQ(get(), p.hi) << "a refused value must leave the control unchanged";
      EXPECT_NE(c.last_error().find(p.name), std::string::npos) << c.last_error();
    }
    if (hi_open) {
      // Moves to the low end for the same reason: had the value above been clamped to p.hi, the
      // read would not return p.lo.
      ASSERT_EQ(set(p.lo), 0);
      EXPECT_NE(set(above), 0) << above;
      EXPECT_EQ(get(), p.lo);
    }
    if (!is_int) {
      // NaN compares false with both bounds, so a plain test for being below or above the range
      // would let it through. It needs its own refusal, and the control must not hold NaN
      // afterwards.
      EXPECT_NE(c.set_dbl(p.number, std::nan("")), 0);
      EXPECT_FALSE(std::isnan(get()));
    }
  }
}

// Values go in through the checked setters and come back through i, d and s, which return the
// value directly and not through a pointer with a return code.
TEST(ControlSet, SetsReadBackThroughTheEngineReads) {
  opt::control_set c;
  ASSERT_EQ(c.set_int(8020, 5), 0);
  ASSERT_EQ(c.set_dbl(7020, 0.5), 0);
  ASSERT_EQ(c.set_str(6019, "run1"), 0);
  EXPECT_EQ(c.i(8020), 5);
  EXPECT_EQ(c.d(7020), 0.5);
  EXPECT_EQ(c.s(6019), "run1");
  // A second set still reads 0 for 8020 although the first holds 5, so no state is shared between
  // sets.
  opt::control_set fresh;  // values belong to one set
  EXPECT_EQ(fresh.i(8020), 0);
}

// Lists misuse by kind and by number, one call per row, and expects a return code other than 0
// together with an error text.
TEST(ControlSet, UnknownNumbersAndWrongKindsFail) {
  struct call {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    int (*op)(opt::control_set&);
  };
  const call calls[] = {
      {"set_int on a double control", [](opt::control_set& c) { return c.set_int(7003, 1); }},
      {"set_dbl on an integer control", [](opt::control_set& c) { return c.set_dbl(8020, 1); }},
      {"set_str on an integer control", [](opt::control_set& c) { return c.set_str(8020, "1"); }},
      {"set_int on a string control", [](opt::control_set& c) { return c.set_int(6018, 1); }},
      {"set_int on an attribute", [](opt::control_set& c) { return c.set_int(1001, 1); }},
      {"set_int on an unknown number", [](opt::control_set& c) { return c.set_int(4242, 1); }},
      {"get_int on a double control",
       [](opt::control_set& c) {
         // The output starts at 9 and must still be 9 after the refused read. If the getter wrote
         // to it, the row returns 0, which the loop treats as a failure. The other getter rows
         // work the same way.
         int v = 9;
         int r = c.get_int(7003, &v);
         return v == 9 ? r : 0;
       }},
      {"get_dbl on an integer control",
       [](opt::control_set& c) {
         double v = 9;
         int r = c.get_dbl(8020, &v);
         return v == 9 ? r : 0;
       }},
      {"get_str on a double control",
       [](opt::control_set& c) {
         std::string v = "x";
         int r = c.get_str(7003, &v);
         return v == "x" ? r : 0;
       }},
      {"get_int on an attribute",
       [](opt::control_set& c) {
         int v = 9;
         int r = c.get_int(1010, &v);
         return v == 9 ? r : 0;
       }},
      {"get_dbl on an unknown number",
       [](opt::control_set& c) {
         double v = 9;
         int r = c.get_dbl(-5, &v);
         return v == 9 ? r : 0;
       }},
  };
  for (const auto& k : calls) {
    // A new set per row, so that the error text can only come from the call being tested and not
    // from an earlier one.
    opt::control_set c;
    EXPECT_NE(k.op(c), 0) << k.what;
    EXPECT_FALSE(c.last_error().empty()) << k.what;
  }
  opt::control_set c;
  EXPECT_EQ(c.i(7003), 0) << "a refused set_int must not store into a double control";
}

// Covers the default, awkward characters, the length limit from both sides, null and the empty
// string. After each refusal the value stored before must still be there.
TEST(ControlSet, StringValuesRoundTrip) {
  opt::control_set c;
  std::string v;
  ASSERT_EQ(c.get_str(6018, &v), 0);
  EXPECT_EQ(v, "tuneroutput");
  // Quotes, commas and tabs must come back untouched, so the value is stored without escaping or
  // splitting.
  const std::string odd = "dir with \"quotes\", 'commas'\tand tabs";
  ASSERT_EQ(c.set_str(6018, odd.c_str()), 0);
  ASSERT_EQ(c.get_str(6018, &v), 0);
  EXPECT_EQ(v, odd);

  // The limit counts characters and is inclusive: exactly max_string_control are accepted and one
  // more is refused.
  const std::string longest(opt::max_string_control, 'a');
  ASSERT_EQ(c.set_str(6017, longest.c_str()), 0) << c.last_error();
  EXPECT_EQ(c.s(6017), longest);
  const std::string too_long(opt::max_string_control + 1, 'b');
  EXPECT_NE(c.set_str(6017, too_long.c_str()), 0);
  EXPECT_EQ(c.s(6017), longest);
  // Null is refused and does not clear the value; an empty string is how a control is emptied, as
  // the next step shows.
  EXPECT_NE(c.set_str(6017, nullptr), 0);
  EXPECT_EQ(c.s(6017), longest);
  ASSERT_EQ(c.set_str(6017, ""), 0);
  EXPECT_EQ(c.s(6017), "");
}

// optimizer/CONTROLS.md is rendered from the table; this keeps it current.
// Run with UPDATE_CONTROLS_DOC=1 to rewrite it after changing the table.
std::string num(double v) {
  // Infinity is spelled out here, so the text of an unlimited bound in the document does not
  // depend on the library.
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // independent of the locale: 0.5 becomes "0.5" and 1e-6 becomes "1e-06". It adds no terminating
  // null, so the string is built from the start and end pointers; 32 characters are enough for any
  // double in this form.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Falls through to "string" once the other two bits are ruled out, which holds because the table
// test demands exactly one value kind.
const char* kind_name(int kind) {
  if (kind & K_INT) return "int";
  if (kind & K_DBL) return "double";
  return "string";
}

// Writes one table of controls, either the acting or the stored ones, and skips attributes. Rows
// follow the table's order, so the text changes only when the table does.
void control_rows(std::ostringstream& o, bool acted) {
  o << "| number | name | kind | default | range | values | in the engines |\n"
       "|---|---|---|---|---|---|---|\n";
  for (const auto& p : opt::param_table()) {
    if (!(p.kind & K_CONTROL) || p.acted != acted) continue;
    o << "| " << p.number << " | " << p.name << " | " << kind_name(p.kind) << " | ";
    // Both branches fill two cells, default and range, with one separator between them. A string
    // such as tuneroutput appears in quotes, while an empty default becomes the word empty so that
    // the cell is not blank.
    if (p.kind & K_STR)
      o << (*p.sdef ? "\"" + std::string(p.sdef) + "\"" : std::string("empty")) << " | up to "
        << opt::max_string_control << " characters";
    else
      o << num(p.def) << " | " << num(p.lo) << " to " << num(p.hi);
    o << " | " << p.note << " | " << p.engine << " |\n";
  }
}

std::string render_doc() {
  int acted = 0, stored = 0, attribs = 0;
  // Counts in a first pass because the headings show the totals ahead of the rows. The nested
  // conditional picks which of the three counters gets the increment: attributes first split off
  // from controls, then acting from stored.
  for (const auto& p : opt::param_table())
    (p.kind & K_CONTROL ? (p.acted ? acted : stored) : attribs) += 1;
  std::ostringstream o;
  // This text is part of the comparison, so changing a word here means rewriting the document as
  // well.
  o << "# Optimizer controls and attributes\n\n"
       "Rendered from `optimizer/control_table.cpp` by the test\n"
       "`ControlTable.DocumentListsTheTable`; run `test_optimizer` with\n"
       "`UPDATE_CONTROLS_DOC=1` to rewrite it after changing the table.\n\n"
       "Every control can be set and read back by number, and through the name\n"
       "list by name. A value outside the range (inclusive) is refused: the set\n"
       "call fails, the control keeps its value and the last-error text says why.\n"
       "Integer and double controls are set only by their own kind of call.\n\n"
       "Controls under \"act\" change what the engines do; the last column says\n"
       "how, value by value where some values have no counterpart in Clp or Cbc.\n"
       "Controls under \"stored\" are accepted, range-checked and reported back,\n"
       "but the engines do not use them (the last column says why, where a\n"
       "counterpart could be expected).\n\n";
  o << "## Controls the engines act on (" << acted << ")\n\n";
  control_rows(o, true);
  o << "\n## Controls that are stored only (" << stored << ")\n\n";
  control_rows(o, false);
  o << "\n## Attributes (" << attribs
    << ")\n\n| number | name | kind | meaning |\n|---|---|---|---|\n";
  for (const auto& p : opt::param_table())
    if (!(p.kind & K_CONTROL))
      o << "| " << p.number << " | " << p.name << " | " << kind_name(p.kind) << " | " << p.note
        << " |\n";
  return o.str();
}

// optimizer/xprs_names.h, the numbers by name, is rendered the same way.
std::string render_names() {
  // Emits one define per table entry, attributes included, so the entry PRESOLVE gives "#define
  // XPRS_PRESOLVE 8011". The rule that names use only capitals, digits and underscores is what
  // makes the result a valid macro name.
  std::ostringstream o;
  o << "// Numbers of the optimizer's controls and attributes, by name. Rendered from\n"
       "// optimizer/control_table.cpp by the test ControlTable.NamesHeaderListsTheTable;\n"
       "// run test_optimizer with UPDATE_CONTROLS_DOC=1 to rewrite it.\n"
       "#pragma once\n\n";
  for (const auto& p : opt::param_table())
    o << "#define XPRS_" << p.name << " " << p.number << "\n";
  return o.str();
}

void expect_rendered(const std::string& path, const std::string& want) {
  // The mere presence of the variable triggers the rewrite, even if it is empty or 0. The
  // temporary stream closes at the end of this statement, so the file is fully written before it
  // is opened again for reading.
  if (std::getenv("UPDATE_CONTROLS_DOC")) std::ofstream(path, std::ios::binary) << want;
  // Read in binary, as it is written, so line endings are compared as they are. A file that cannot
  // be opened reads as empty and fails the comparison.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream have;
  have << in.rdbuf();
  EXPECT_EQ(have.str(), want) << path << " is out of date: rerun with UPDATE_CONTROLS_DOC=1";
}

TEST(ControlTable, NamesHeaderListsTheTable) {
  expect_rendered(TEST_DATA "/../optimizer/xprs_names.h", render_names());
  // This number comes from the header as it was when the test was built. After a rewrite, the test
  // has to be rebuilt before it sees the new defines.
  EXPECT_EQ(XPRS_PRESOLVE, 8011);
}

TEST(ControlTable, DocumentListsTheTable) {
  expect_rendered(TEST_DATA "/../optimizer/CONTROLS.md", render_doc());
}

}  // namespace
