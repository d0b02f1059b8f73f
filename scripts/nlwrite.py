"""Writes small linear and mixed-integer problems as problem files (text or
binary encoding) with their .row/.col name files, and as MPS files for a
cross-check with other solvers.

A model lists its variables in the order the reader expects: variables that
appear nonlinearly first, then continuous, then binary, then integer ones.
"""
import math
import struct

INF = math.inf


class Model:
    def __init__(self, name):
        self.name = name
        self.vars = []      # (name, lb, ub, kind) kind: 'c', 'b', 'i'
        self.cons = []      # (name, {var: coef}, lo, hi, nl_expr or None)
        self.objs = []      # (name, sense, {var: coef}, constant, nl_expr or None)
        self.options = [1, 1, 0]
        self.flags = 1      # header flags: the file carries result code and suffixes
        self.nl_var_obj = 0  # variables appearing nonlinearly in objectives
        self.primal_start = {}  # var: value ("x" segment)

    def var(self, name, lb=0.0, ub=INF, kind='c'):
        self.vars.append((name, float(lb), float(ub), kind))
        return len(self.vars) - 1

    def con(self, name, terms, lo=-INF, hi=INF, nl=None):
        self.cons.append((name, dict(terms), float(lo), float(hi), nl))

    def obj(self, name, terms, sense='min', constant=0.0, nl=None):
        self.objs.append((name, 1 if sense == 'max' else 0, dict(terms), float(constant), nl))


def num(v):
    if v == int(v) and abs(v) < 1e15:
        return str(int(v))
    return repr(v)


def bound_line(lo, hi):
    if lo == -INF and hi == INF:
        return ('3', [])
    if lo == hi:
        return ('4', [lo])
    if lo == -INF:
        return ('1', [hi])
    if hi == INF:
        return ('2', [lo])
    return ('0', [lo, hi])


class TextOut:
    def __init__(self):
        self.lines = []

    def seg(self, letter, *ints):
        self.lines.append(letter + ' '.join(str(i) for i in ints))

    def line(self, *items):
        self.lines.append(' '.join(num(x) if isinstance(x, float) else str(x) for x in items))

    def bound(self, t, vals):
        self.lines.append(' '.join([t] + [num(v) for v in vals]))

    def expr(self, items):
        for it in items:
            self.lines.append(it)

    def data(self):
        return ('\n'.join(self.lines) + '\n').encode()


class BinaryOut:
    """Letters are bytes; "%d" items 4-byte ints, reals 8-byte doubles, native order."""

    def __init__(self):
        self.buf = bytearray()

    def seg(self, letter, *ints):
        self.buf += letter.encode()
        for i in ints:
            self.buf += struct.pack('=i', i)

    def line(self, *items):
        for x in items:
            self.buf += struct.pack('=d', x) if isinstance(x, float) else struct.pack('=i', x)

    def bound(self, t, vals):
        self.buf += t.encode()
        for v in vals:
            self.buf += struct.pack('=d', v)

    def expr(self, items):
        for it in items:
            letter, rest = it[0], it[1:]
            self.buf += letter.encode()
            if letter == 'n':
                self.buf += struct.pack('=d', float(rest))
            else:
                self.buf += struct.pack('=i', int(rest))

    def data(self):
        return bytes(self.buf)


def header(m, binary):
    n = len(m.vars)
    nranges = sum(1 for c in m.cons if c[2] > -INF and c[3] < INF and c[2] != c[3])
    neqns = sum(1 for c in m.cons if c[2] == c[3])
    nlc = sum(1 for c in m.cons if c[4])
    nlo = sum(1 for o in m.objs if o[4])
    nbv = sum(1 for v in m.vars if v[3] == 'b')
    niv = sum(1 for v in m.vars if v[3] == 'i')
    nzj = sum(len(c[1]) for c in m.cons)
    nzg = sum(len(o[2]) for o in m.objs)
    rowlen = max([len(c[0]) for c in m.cons] + [len(o[0]) for o in m.objs] + [0])
    collen = max([len(v[0]) for v in m.vars] + [0])
    opts = ' '.join(str(o) for o in [len(m.options)] + m.options)
    return '\n'.join([
        ('b' if binary else 'g') + opts + '\t# problem ' + m.name,
        ' %d %d %d %d %d 0\t# vars, constraints, objectives, ranges, eqns, lcons'
        % (n, len(m.cons), len(m.objs), nranges, neqns),
        ' %d %d\t# nonlinear constraints, objectives' % (nlc, nlo),
        ' 0 0\t# network constraints: nonlinear, linear',
        ' 0 %d 0\t# nonlinear vars in constraints, objectives, both' % m.nl_var_obj,
        ' 0 0 %d %d\t# linear network variables; functions; arith, flags'
        % (1 if binary else 0, m.flags),
        ' %d %d 0 0 0\t# discrete variables: binary, integer, nonlinear (b,c,o)' % (nbv, niv),
        ' %d %d\t# nonzeros in Jacobian, gradients' % (nzj, nzg),
        ' %d %d\t# max name lengths: constraints, variables' % (rowlen, collen),
        ' 0 0 0 0 0\t# common exprs: b,c,o,c1,o1',
    ]) + '\n'


def nl_bytes(m, binary=False):
    out = BinaryOut() if binary else TextOut()
    for i, c in enumerate(m.cons):
        out.seg('C', i)
        out.expr(c[4] or ['n0'])
    for i, o in enumerate(m.objs):
        out.seg('O', i, o[1])
        out.expr(o[4] or ['n' + num(o[3])])
    if m.primal_start:
        out.seg('x', len(m.primal_start))
        for j, v in sorted(m.primal_start.items()):
            out.line(j, float(v))
    if m.cons:
        out.seg('r')
        for c in m.cons:
            out.bound(*bound_line(c[2], c[3]))
    out.seg('b')
    for v in m.vars:
        out.bound(*bound_line(v[1], v[2]))
    n = len(m.vars)
    counts = [0] * n
    for c in m.cons:
        for j in c[1]:
            counts[j] += 1
    out.seg('k', n - 1)
    total = 0
    for j in range(n - 1):
        total += counts[j]
        out.line(total)
    for i, c in enumerate(m.cons):
        if c[1]:
            out.seg('J', i, len(c[1]))
            for j in sorted(c[1]):
                out.line(j, float(c[1][j]))
    for i, o in enumerate(m.objs):
        if o[2]:
            out.seg('G', i, len(o[2]))
            for j in sorted(o[2]):
                out.line(j, float(o[2][j]))
    return header(m, binary).encode() + out.data()


def write(m, stub, binary=False, names=True):
    with open(stub + '.nl', 'wb') as f:
        f.write(nl_bytes(m, binary))
    if names:
        with open(stub + '.col', 'w') as f:
            f.write(''.join(v[0] + '\n' for v in m.vars))
        with open(stub + '.row', 'w') as f:
            f.write(''.join(c[0] + '\n' for c in m.cons) + ''.join(o[0] + '\n' for o in m.objs))


def field(code, name1, name2='', value='', name3=''):
    """One line in the fixed columns 2, 5, 15, 25 and 40."""
    line = ' %-2s %-8s  %-8s  %-12s' % (code, name1, name2, value)
    if name3:
        line += '   ' + name3
    return line.rstrip()


def write_mps(m, path, objno=0):
    """Linear models only; the chosen objective, minimized (a maximized one is negated)."""
    name, sense, terms, const, _ = m.objs[objno]
    sign = -1.0 if sense else 1.0
    rows = ['N  OBJ'] + [
        ('E' if c[2] == c[3] else 'G' if c[3] == INF else 'L' if c[2] == -INF else 'L')
        + '  R%d' % i for i, c in enumerate(m.cons) if not (c[2] == -INF and c[3] == INF)]
    cols = []
    marker = False
    for j, v in enumerate(m.vars):
        integer = v[3] != 'c'
        if integer and not marker:
            cols.append(field('', 'MARKER', "'MARKER'", '', "'INTORG'"))
            marker = True
        if not integer and marker:
            cols.append(field('', 'MARKER', "'MARKER'", '', "'INTEND'"))
            marker = False
        if j in terms:
            cols.append(field('', 'C%d' % j, 'OBJ', num(sign * terms[j])))
        for i, c in enumerate(m.cons):
            if j in c[1]:
                cols.append(field('', 'C%d' % j, 'R%d' % i, num(float(c[1][j]))))
    if marker:
        cols.append(field('', 'MARKER', "'MARKER'", '', "'INTEND'"))
    rhs, ranges, bounds = [], [], []
    for i, c in enumerate(m.cons):
        lo, hi = c[2], c[3]
        if lo == -INF and hi == INF:
            continue
        r = lo if (lo == hi or hi == INF) else hi
        rhs.append(field('', 'RHS', 'R%d' % i, num(r)))
        if lo > -INF and hi < INF and lo != hi:
            ranges.append(field('', 'RNG', 'R%d' % i, num(hi - lo)))
    for j, v in enumerate(m.vars):
        lo, hi = v[1], v[2]
        if lo == -INF and hi == INF:
            bounds.append(field('FR', 'BND', 'C%d' % j))
            continue
        if lo == -INF:
            bounds.append(field('MI', 'BND', 'C%d' % j))
        elif lo != 0 or v[3] != 'c':
            bounds.append(field('LO', 'BND', 'C%d' % j, num(lo)))
        if hi < INF:
            bounds.append(field('UP', 'BND', 'C%d' % j, num(hi)))
        elif v[3] != 'c':
            bounds.append(field('PL', 'BND', 'C%d' % j))
    text = ['NAME  ' + m.name, 'ROWS'] + [' ' + r for r in rows] + ['COLUMNS'] + cols
    text += ['RHS'] + rhs
    if ranges:
        text += ['RANGES'] + ranges
    text += ['BOUNDS'] + bounds + ['ENDATA']
    with open(path, 'w') as f:
        f.write('\n'.join(text) + '\n')
