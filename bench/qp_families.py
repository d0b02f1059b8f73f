"""The convex QP families of the README's measurements, written as problem
files for the driver and solved by the interior-point reference (cvxopt,
Debian's python3-cvxopt) on the same data:

  qp_families.py write dense N STUB    min sum_k (b_k'x)^2 + 0.1 |x|^2 - sum x,
                                       N/2 forms b_k of N/10 entries,
                                       N/4 rows a'x <= 5 of 10 entries, 0 <= x <= 10
  qp_families.py write banded N STUB   min sum (x_i - x_i+1)^2 + 0.01 |x|^2 - sum x,
                                       N/2 rows a'x >= 1 of 4 entries, 0 <= x <= 10
  qp_families.py solve dense|banded N  the reference's solve: status, objective,
                                       processor seconds of the solve alone

Run with /usr/bin/python3 (Debian's, which has cvxopt and numpy).
"""
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'scripts'))


def dense_data(n):
    random.seed(1)
    forms = []
    for _ in range(n // 2):
        cols = random.sample(range(n), n // 10)
        forms.append([(j, random.uniform(-1, 1)) for j in cols])
    rows = []
    for _ in range(n // 4):
        cols = random.sample(range(n), 10)
        rows.append({j: random.uniform(0, 1) for j in cols})
    return forms, rows


def banded_data(n):
    random.seed(2)
    rows = []
    for _ in range(n // 2):
        cols = random.sample(range(n), 4)
        rows.append({j: random.uniform(0.5, 1) for j in cols})
    return rows


def write(kind, n, stub):
    import nlwrite
    m = nlwrite.Model(os.path.basename(stub))
    for j in range(n):
        m.var('x%d' % j, 0, 10)
    m.nl_var_obj = n
    terms = []
    if kind == 'dense':
        forms, rows = dense_data(n)
        for f in forms:
            body = ['o54', str(len(f))]
            for j, v in f:
                body += ['o2', 'n%r' % v, 'v%d' % j]
            terms.append(['o5'] + body + ['n2'])
        weight = 0.1
    else:
        rows = banded_data(n)
        for i in range(n - 1):
            terms.append(['o5', 'o0', 'v%d' % i, 'o2', 'n-1', 'v%d' % (i + 1), 'n2'])
        weight = 0.01
    for j in range(n):
        terms.append(['o2', 'n%r' % weight, 'o5', 'v%d' % j, 'n2'])
    m.obj('f', {j: -1.0 for j in range(n)}, nl=['o54', str(len(terms))] + [t for tt in terms for t in tt])
    for i, r in enumerate(rows):
        if kind == 'dense':
            m.con('c%d' % i, r, hi=5)
        else:
            m.con('c%d' % i, r, lo=1)
    nlwrite.write(m, stub)


def solve(kind, n):
    import numpy as np
    from cvxopt import matrix, spmatrix, solvers
    solvers.options['show_progress'] = False
    if kind == 'dense':
        forms, rows = dense_data(n)
        B = np.zeros((len(forms), n))
        for k, f in enumerate(forms):
            for j, v in f:
                B[k, j] = v
        P = matrix(2 * (B.T @ B + 0.1 * np.eye(n)))
        signs, h_rows = 1.0, 5.0
    else:
        rows = banded_data(n)
        diag = [0.02] * n
        off = []
        for i in range(n - 1):
            diag[i] += 2
            diag[i + 1] += 2
            off.append((i + 1, i, -2.0))
        I = list(range(n)) + [a for a, b, v in off] + [b for a, b, v in off]
        J = list(range(n)) + [b for a, b, v in off] + [a for a, b, v in off]
        V = diag + [v for a, b, v in off] * 2
        P = spmatrix(V, I, J, (n, n))
        signs, h_rows = -1.0, -1.0  # a'x >= 1 as -a'x <= -1
    # The rows and both bounds as G x <= h, sparse: the reference's KKT
    # solves then use its sparse path for G.
    GI, GJ, GV = [], [], []
    for i, r in enumerate(rows):
        for j, v in r.items():
            GI.append(i), GJ.append(j), GV.append(signs * v)
    m = len(rows)
    GI += [m + j for j in range(n)] + [m + n + j for j in range(n)]
    GJ += list(range(n)) * 2
    GV += [-1.0] * n + [1.0] * n
    G = spmatrix(GV, GI, GJ, (m + 2 * n, n))
    h = matrix(np.concatenate([h_rows * np.ones(m), np.zeros(n), 10 * np.ones(n)]))
    q = matrix(-np.ones(n))
    t0 = time.process_time()
    sol = solvers.qp(P, q, G, h)
    t1 = time.process_time()
    print('status %s objective %.12g solve_cpu %.3f' % (sol['status'], sol['primal objective'], t1 - t0))


if __name__ == '__main__':
    if len(sys.argv) == 5 and sys.argv[1] == 'write':
        write(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    elif len(sys.argv) == 4 and sys.argv[1] == 'solve':
        solve(sys.argv[2], int(sys.argv[3]))
    else:
        sys.exit(__doc__)
