/*
 * Flattens a small quadratic problem into the arrays of the C interface and passes them to one of
 * four load calls. The choice rests on two questions: whether there are integer columns or sets,
 * and whether any row has quadratic terms. The arrays are locals that live until the call returns.
 */
#include "quad_problems.h"

namespace testqp {

int load(XPRSprob p, const problem& q) {
  const testlp::dense& d = q.d;
  int n = static_cast<int>(d.obj.size()), m = static_cast<int>(d.rows.size());
  testlp::columns c = testlp::column_form(d);
  std::vector<int> o1, o2;
  std::vector<double> ov;
  for (const term& t : q.qobj) {
    o1.push_back(t.i);
    o2.push_back(t.j);
    ov.push_back(t.v);
  }
  std::vector<int> qr, c1, c2;
  std::vector<XPRSint64> counts;
  std::vector<double> qv;
  for (const qrow& r : q.qrows) {
    qr.push_back(r.row);
    // Lengths, not offsets: rows with 2 and 3 terms give {2, 3}, whereas the set starts below are
    // running totals.
    counts.push_back(static_cast<XPRSint64>(r.terms.size()));
    for (const term& t : r.terms) {
      c1.push_back(t.i);
      c2.push_back(t.j);
      qv.push_back(t.v);
    }
  }
  // One entry more than there are sets: sets of 2 and 3 members give {0, 2, 5}, and no sets leave
  // just {0}.
  std::vector<XPRSint64> setstart{0};
  std::vector<int> setind;
  std::vector<double> setref;
  for (const std::vector<int>& set : q.sets) {
    for (std::size_t k = 0; k < set.size(); ++k) {
      setind.push_back(set[k]);
      // Weights restart at 1 in each set and rise strictly, so the listed order is the reference
      // order.
      setref.push_back(static_cast<double>(k + 1));
    }
    setstart.push_back(static_cast<XPRSint64>(setind.size()));
  }
  int ns = static_cast<int>(q.sets.size());
  XPRSint64 nq = static_cast<XPRSint64>(ov.size());
  int nqr = static_cast<int>(qr.size()), ne = static_cast<int>(c.entind.size());
  const char* rt = d.rowtype.data();
  // Sets alone make the problem mixed-integer, even when every column is continuous.
  bool mip = !c.coltype.empty() || ns > 0;
  if (!mip && qr.empty())
    return XPRSloadqp64(p, "qp", n, m, rt, d.rhs.data(), c.range.data(), d.obj.data(),
                        c.start.data(), nullptr, c.rowind.data(), c.val.data(), c.lb.data(),
                        c.ub.data(), nq, o1.data(), o2.data(), ov.data());
  if (!mip)
    return XPRSloadqcqp64(p, "qcqp", n, m, rt, d.rhs.data(), c.range.data(), d.obj.data(),
                          c.start.data(), nullptr, c.rowind.data(), c.val.data(), c.lb.data(),
                          c.ub.data(), nq, o1.data(), o2.data(), ov.data(), nqr, qr.data(),
                          counts.data(), c1.data(), c2.data(), qv.data());
  if (qr.empty())
    return XPRSloadmiqp64(p, "miqp", n, m, rt, d.rhs.data(), c.range.data(), d.obj.data(),
                          c.start.data(), nullptr, c.rowind.data(), c.val.data(), c.lb.data(),
                          c.ub.data(), nq, o1.data(), o2.data(), ov.data(), ne, ns,
                          c.coltype.data(), c.entind.data(), nullptr, q.settype.data(),
                          setstart.data(), setind.data(), setref.data());
  return XPRSloadmiqcqp64(
      p, "miqcqp", n, m, rt, d.rhs.data(), c.range.data(), d.obj.data(), c.start.data(), nullptr,
      c.rowind.data(), c.val.data(), c.lb.data(), c.ub.data(), nq, o1.data(), o2.data(), ov.data(),
      nqr, qr.data(), counts.data(), c1.data(), c2.data(), qv.data(), ne, ns, c.coltype.data(),
      c.entind.data(), nullptr, q.settype.data(), setstart.data(), setind.data(), setref.data());
}

}  // namespace testqp
