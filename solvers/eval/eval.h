// Values of objectives and constraint bodies at a point, from the expression
// code and the linear parts.
#pragma once

#include "solvers/kel.h"

struct eval_work {
  int nvar;          // variables of the point copy
  double* point;     // the last point taken
  double* v;         // value slots; constant slot s < 0 is v[s]
  int* obj_tag;      // per objective and per constraint (problem-file
  int* con_tag;      //   numbers): tag of the last evaluation
  int tag;           // current evaluation tag
  bool fresh;        // no point taken yet
  bool stale_con;    // the shared groups of constraints and of objectives
  bool stale_obj;    //   need evaluating at the current point
  bool point_error;  // a shared defined variable failed at the current point
};

// The workspace of the problem record, made on first use.
eval_work* eval_workspace(KEL* k);
// Takes x (current variable order) as the current point; returns false on an
// evaluation error in a shared defined variable.
bool eval_point(KEL* k, const double* x);
// Body of constraint i (problem-file number) with the given code and linear
// cells, at x. On an error: with an indicator holding a value >= 0, the
// indicator receives 1 and the result is 0; otherwise the process ends.
double eval_con_body(KEL* k, int i, const int* code, const grad_term* lin, const double* x,
                     int* nerror);
// Linear cells of constraint i (problem-file number): con_grad0, or
// con_grad when there is no copy.
const grad_term* eval_con_cells(KEL* k, int i);
// Objective i with its own code and linear part.
double eval_obj(KEL* k, int i, const double* x, int* nerror);
