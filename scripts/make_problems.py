#!/usr/bin/env python3
"""Writes the example problems (examples/) and the end-to-end test problems
(tests/e2e/data/). Run from anywhere; the files are committed, so neither the
build nor the tests need Python.

    scripts/make_problems.py [--mps DIR]   # --mps also writes MPS copies
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nlwrite import INF, Model, write, write_mps  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def diet():
    m = Model('diet')
    foods = ['bread', 'milk', 'cheese', 'potato']
    cost = [2, 3.5, 8, 1.5]
    for f in foods:
        m.var('buy[%s]' % f, 0, 10)
    m.con('calories', {0: 110, 1: 205, 2: 160, 3: 160}, lo=2000)
    m.con('protein', {0: 4, 1: 32, 2: 13, 3: 8}, lo=55)
    m.con('fat', {0: 2, 1: 12, 2: 54, 3: 285}, hi=300)
    m.obj('cost', dict(enumerate(cost)))
    return m


def transport():
    m = Model('transport')
    plants = [('seattle', 350), ('san-diego', 600)]
    markets = [('new-york', 325), ('chicago', 300), ('topeka', 275)]
    dist = [[2.5, 1.7, 1.8], [2.5, 1.8, 1.4]]
    cost = {}
    for i, (p, _) in enumerate(plants):
        for j, (k, _) in enumerate(markets):
            cost[m.var("ship[%s,%s]" % (p, k))] = round(90 * dist[i][j] / 1000, 6)
    for i, (p, cap) in enumerate(plants):
        m.con('supply[%s]' % p, {3 * i + j: 1 for j in range(3)}, hi=cap)
    for j, (k, dem) in enumerate(markets):
        m.con('demand[%s]' % k, {3 * i + j: 1 for i in range(2)}, lo=dem)
    m.obj('freight', cost)
    return m


def knapsack():
    m = Model('knapsack')
    value = [15, 10, 9, 5, 12, 7, 8, 11, 6, 14]
    weight = [8, 5, 4, 3, 7, 4, 5, 6, 3, 9]
    for i in range(10):
        m.var('take[%d]' % (i + 1), 0, 1, 'b')
    m.con('capacity', dict(enumerate(weight)), hi=27)
    m.obj('value', dict(enumerate(value)), sense='max')
    return m


def facility():
    m = Model('facility')
    fixed = [100, 120, 90]
    cap = [60, 80, 50]
    demand = [30, 25, 40, 20]
    ship = [[4, 6, 9, 5], [7, 3, 4, 8], [6, 8, 3, 4]]
    x = {}
    for i in range(3):
        for j in range(4):
            x[i, j] = m.var('flow[%d,%d]' % (i + 1, j + 1))
    y = [m.var('open[%d]' % (i + 1), 0, 1, 'b') for i in range(3)]
    for j in range(4):
        m.con('serve[%d]' % (j + 1), {x[i, j]: 1 for i in range(3)}, lo=demand[j], hi=demand[j])
    for i in range(3):
        terms = {x[i, j]: 1 for j in range(4)}
        terms[y[i]] = -cap[i]
        m.con('capacity[%d]' % (i + 1), terms, hi=0)
    obj = {x[i, j]: ship[i][j] for i in range(3) for j in range(4)}
    obj.update({y[i]: fixed[i] for i in range(3)})
    m.obj('cost', obj)
    return m


def infeasible():
    m = Model('infeasible')
    m.var('x', 0, INF)
    m.var('y', 0, INF)
    m.con('at_least', {0: 1, 1: 1}, lo=5)
    m.con('at_most', {0: 1, 1: 1}, hi=3)
    m.obj('total', {0: 1, 1: 2})
    return m


def unbounded():
    m = Model('unbounded')
    m.var('x', 0, INF)
    m.var('y', 0, INF)
    m.con('gap', {0: 1, 1: -1}, hi=1)
    m.obj('total', {0: 1, 1: 1}, sense='max')
    return m


# Test problems.

def production():
    """Two objectives: maximize profit (36 at x=2, y=6) or minimize use (0)."""
    m = Model('production')
    m.var('x', 0, 4)
    m.var('y', 0, INF)
    m.con('plant2', {1: 2}, hi=12)
    m.con('plant3', {0: 3, 1: 2}, hi=18)
    m.obj('profit', {0: 3, 1: 5}, sense='max')
    m.obj('use', {0: 1, 1: 1})
    return m


def constant():
    """minimize x + 5 with x >= 1: objective 6."""
    m = Model('constant')
    m.var('x', 0, INF)
    m.var('y', 0, INF)
    m.con('floor', {0: 1, 1: 1}, lo=1)
    m.obj('cost', {0: 1, 1: 2}, constant=5)
    return m


def lone_integer():
    """No constraints; maximize an integer x <= 3.5: x = 3."""
    m = Model('lone_integer')
    m.var('x', 0, 3.5, 'i')
    m.obj('x_value', {0: 1}, sense='max')
    return m


def nonlinear():
    """minimize exp(x) + y: a nonlinear objective."""
    m = Model('nonlinear')
    m.nl_var_obj = 1
    m.var('x', -1, 1)
    m.var('y', 0, 1)
    m.con('sum', {0: 1, 1: 1}, lo=0.5)
    m.obj('cost', {1: 1}, nl=['o0', 'o44', 'v0', 'n0'])
    return m


def near_integer():
    """maximize x with 1e7 x <= 29999999: the relaxation has x = 2.9999999."""
    m = Model('near_integer')
    m.var('x', 0, 10, 'i')
    m.con('cap', {0: 1e7}, hi=29999999)
    m.obj('x_value', {0: 1}, sense='max')
    return m


def infeasible_mip():
    """Two binaries that must sum to 3: even the relaxation is infeasible."""
    m = Model('infeasible_mip')
    m.var('x', 0, 1, 'b')
    m.var('y', 0, 1, 'b')
    m.con('three', {0: 1, 1: 1}, lo=3)
    m.obj('total', {0: 1, 1: 1})
    return m


def market_split(rows=4, cols=40, seed=7):
    """Market split: hard for branch and bound, any x = 0 is feasible."""
    rnd = random.Random(seed)
    m = Model('market_split')
    a = [[rnd.randint(0, 99) for _ in range(cols)] for _ in range(rows)]
    nslack = 2 * rows
    for i in range(rows):
        m.var('over[%d]' % i)
        m.var('under[%d]' % i)
    for j in range(cols):
        m.var('x[%d]' % j, 0, 1, 'b')
    for i in range(rows):
        terms = {nslack + j: a[i][j] for j in range(cols)}
        terms[2 * i] = -1
        terms[2 * i + 1] = 1
        d = sum(a[i]) // 2
        m.con('split[%d]' % i, terms, lo=d, hi=d)
    m.obj('deviation', {j: 1 for j in range(nslack)})
    return m


def main():
    mps_dir = None
    if len(sys.argv) == 3 and sys.argv[1] == '--mps':
        mps_dir = sys.argv[2]
        os.makedirs(mps_dir, exist_ok=True)
    ex = os.path.join(ROOT, 'examples')
    data = os.path.join(ROOT, 'tests', 'e2e', 'data')
    os.makedirs(data, exist_ok=True)
    examples = [diet(), transport(), knapsack(), facility(), infeasible(), unbounded()]
    tests = [production(), constant(), lone_integer(), nonlinear(), near_integer(),
             infeasible_mip(), market_split()]
    for m in examples:
        write(m, os.path.join(ex, m.name))
    for m in tests:
        write(m, os.path.join(data, m.name))
    b = diet()
    b.name = 'diet_binary'
    write(b, os.path.join(data, b.name), binary=True)
    k = knapsack()
    k.name = 'knapsack_binary'
    write(k, os.path.join(data, k.name), binary=True)
    if mps_dir:
        for m in examples + tests:
            if not any(o[4] for o in m.objs):
                write_mps(m, os.path.join(mps_dir, m.name + '.mps'))


if __name__ == '__main__':
    main()
