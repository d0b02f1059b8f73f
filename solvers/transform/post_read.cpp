#include "solvers/transform/post_read.h"

#include "solvers/kel.h"
#include "solvers/transform/absent_vars.h"
#include "solvers/transform/bounds_file.h"
#include "solvers/transform/objrep.h"

void post_read_adjust(KEL* k) {
  if (k->obj_absent)
    absent_vars_trim(k);
  else
    absent_vars_build(k);
  k->con_grad0 = k->con_grad;
  if (k->reader_flags & 0x30000) objrep_pass(k);
  // Without a replacement the lists already follow the current numbering.
  if (k->obj_count > 0 && k->objrep) absent_vars_build(k);
  if (k->bounds_file) bounds_file_read(k);
}
