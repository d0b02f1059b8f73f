#include "support/problems.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "CoinMpsIO.hpp"

namespace testlp {

columns column_form(const dense& d) {
  int n = static_cast<int>(d.obj.size()), m = static_cast<int>(d.rows.size());
  columns c;
  c.start.push_back(0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < m; ++i)
      if (d.rows[i][j] != 0) {
        c.rowind.push_back(i);
        c.val.push_back(d.rows[i][j]);
      }
    c.start.push_back(static_cast<XPRSint64>(c.val.size()));
  }
  c.lb = d.lb, c.ub = d.ub, c.range = d.range;
  if (c.lb.empty()) c.lb.assign(n, 0.0);
  if (c.ub.empty()) c.ub.assign(n, std::numeric_limits<double>::infinity());
  if (c.range.empty()) c.range.assign(m, 0.0);
  for (int j = 0; j < static_cast<int>(d.coltype.size()); ++j)
    if (d.coltype[j] != 'C') {
      c.coltype.push_back(d.coltype[j]);
      c.entind.push_back(j);
    }
  return c;
}

int load(XPRSprob p, const dense& d) {
  int n = static_cast<int>(d.obj.size()), m = static_cast<int>(d.rows.size());
  columns c = column_form(d);
  if (d.coltype.empty())
    return XPRSloadlp64(p, "dense", n, m, d.rowtype.data(), d.rhs.data(), c.range.data(),
                        d.obj.data(), c.start.data(), nullptr, c.rowind.data(), c.val.data(),
                        c.lb.data(), c.ub.data());
  return XPRSloadmip64(p, "dense", n, m, d.rowtype.data(), d.rhs.data(), c.range.data(),
                       d.obj.data(), c.start.data(), nullptr, c.rowind.data(), c.val.data(),
                       c.lb.data(), c.ub.data(), static_cast<int>(c.entind.size()), 0,
                       c.coltype.data(), c.entind.data(), nullptr, nullptr, nullptr, nullptr,
                       nullptr);
}

int load_mps(XPRSprob p, const std::string& path) {
  CoinMpsIO mps;
  mps.messageHandler()->setLogLevel(0);
  if (mps.readMps(path.c_str(), "") != 0) return -1;
  int n = mps.getNumCols(), m = mps.getNumRows();
  const CoinPackedMatrix* a = mps.getMatrixByCol();
  std::vector<XPRSint64> start(n + 1);
  std::vector<int> rowind;
  std::vector<double> val;
  start[0] = 0;
  for (int j = 0; j < n; ++j) {
    for (CoinBigIndex k = a->getVectorFirst(j); k < a->getVectorLast(j); ++k) {
      rowind.push_back(a->getIndices()[k]);
      val.push_back(a->getElements()[k]);
    }
    start[j + 1] = static_cast<XPRSint64>(val.size());
  }
  const double inf = std::numeric_limits<double>::infinity();
  auto ieee = [&](double v) { return v >= 1e30 ? inf : v <= -1e30 ? -inf : v; };
  std::vector<char> type(m);
  std::vector<double> rhs(m), range(m, 0.0);
  for (int i = 0; i < m; ++i) {
    double lo = ieee(mps.getRowLower()[i]), up = ieee(mps.getRowUpper()[i]);
    if (lo == -inf && up == inf) {
      type[i] = 'N';
      rhs[i] = 0;
    } else if (lo == up) {
      type[i] = 'E';
      rhs[i] = lo;
    } else if (lo == -inf) {
      type[i] = 'L';
      rhs[i] = up;
    } else if (up == inf) {
      type[i] = 'G';
      rhs[i] = lo;
    } else {
      type[i] = 'R';
      rhs[i] = up;
      range[i] = up - lo;
    }
  }
  std::vector<double> lb(n), ub(n), obj(mps.getObjCoefficients(), mps.getObjCoefficients() + n);
  std::vector<char> coltype;
  std::vector<int> entind;
  for (int j = 0; j < n; ++j) {
    lb[j] = ieee(mps.getColLower()[j]);
    ub[j] = ieee(mps.getColUpper()[j]);
    if (mps.isInteger(j)) {
      coltype.push_back(lb[j] == 0 && ub[j] == 1 ? 'B' : 'I');
      entind.push_back(j);
    }
  }
  if (entind.empty())
    return XPRSloadlp64(p, path.c_str(), n, m, type.data(), rhs.data(), range.data(), obj.data(),
                        start.data(), nullptr, rowind.data(), val.data(), lb.data(), ub.data());
  return XPRSloadmip64(p, path.c_str(), n, m, type.data(), rhs.data(), range.data(), obj.data(),
                       start.data(), nullptr, rowind.data(), val.data(), lb.data(), ub.data(),
                       static_cast<int>(entind.size()), 0, coltype.data(), entind.data(), nullptr,
                       nullptr, nullptr, nullptr, nullptr);
}

std::string sample(const char* name) {
  std::string path = std::string("/usr/share/coin/Data/Sample/") + name + ".mps";
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? path : "";
}

session::session() {
  XPRSinit(nullptr);
  XPRScreateprob(&p);
  XPRSsetintcontrol(p, 8035, 0);  // quiet unless a test asks for messages
}
session::~session() { XPRSfree(); }

std::string last_error(XPRSprob p) {
  char buf[512];
  XPRSgetlasterror(p, buf);
  return buf;
}

int iattr(XPRSprob p, int a) {
  int v = -12345;
  XPRSgetintattrib(p, a, &v);
  return v;
}

double dattr(XPRSprob p, int a) {
  double v = std::nan("");
  XPRSgetdblattrib(p, a, &v);
  return v;
}

}  // namespace testlp

namespace testlp {
namespace {

struct lcg {
  unsigned state;
  int next(int lo, int hi) {
    state = state * 1103515245u + 12345u;
    return lo + static_cast<int>((state >> 8) % static_cast<unsigned>(hi - lo + 1));
  }
};

}  // namespace

// n binaries, m rows of random coefficients in [lo, hi] with the right-hand
// side half the row's sum.
dense random_rows(lcg& r, int n, int m, int lo, int hi, char type) {
  dense d;
  for (int i = 0; i < m; ++i) {
    std::vector<double> row;
    double sum = 0;
    for (int j = 0; j < n; ++j) {
      row.push_back(r.next(lo, hi));
      sum += row.back();
    }
    d.rows.push_back(row);
    d.rowtype += type;
    d.rhs.push_back(std::floor(sum / 2));
  }
  d.lb.assign(n, 0);
  d.ub.assign(n, 1);
  d.coltype.assign(n, 'B');
  return d;
}

dense knapsack(int n, int m, unsigned seed) {
  lcg r{seed};
  std::vector<double> obj;
  for (int j = 0; j < n; ++j) obj.push_back(-r.next(10, 100));  // minimise the negated profit
  dense d = random_rows(r, n, m, 5, 100, 'L');
  d.obj = obj;
  return d;
}

dense market_split(int n, int m, unsigned seed) {
  lcg r{seed};
  dense d = random_rows(r, n, m, 0, 99, 'E');
  d.obj.assign(n, 0);
  return d;
}

}  // namespace testlp
