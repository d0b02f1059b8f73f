// The driver's suffix declarations; only these receive values from the
// problem file, and output-only ones are refused as input.
#include "driver/suffixes.h"

#include "solvers/output/suffix.h"

namespace {

// Each line holds a value, a short name and a description with tabs between them, so the tabs and
// line ends are part of the format.
const char iis_table[] =
    "\n0\tnon\tnot in the iis\n1\tlow\tat lower bound\n2\tfix\tfixed\n3\tupp\tat upper bound\n"
    "4\tmem\tmember\n5\tpmem\tpossible member\n6\tplow\tpossibly at lower bound\n"
    "7\tpupp\tpossibly at upper bound\n8\tbug\n";

// Name and kind together make an entry, so a name used for both variables and constraints is
// listed twice. The entries priority, direction and lazy lack SUF_REAL, in keeping with the
// starting code, which reads them through int_values.
const suf_decl decls[] = {
    {"bestbound", nullptr, SUF_OBJ | SUF_OUTONLY, 0},
    {"bestbound", nullptr, SUF_PROB | SUF_OUTONLY, 0},
    {"direction", nullptr, SUF_VAR, 0},
    {"iis", iis_table, SUF_VAR | SUF_OUTONLY, 0},
    {"iis", nullptr, SUF_CON | SUF_OUTONLY, 0},
    {"iso", nullptr, SUF_VAR | SUF_OUTONLY, 0},
    {"iso", nullptr, SUF_CON | SUF_OUTONLY, 0},
    {"lazy", nullptr, SUF_CON, 0},
    {"npool", nullptr, SUF_OBJ | SUF_OUTONLY, 0},
    {"npool", nullptr, SUF_PROB | SUF_OUTONLY, 0},
    {"priority", nullptr, SUF_VAR, 0},
    {"ref", nullptr, SUF_VAR | SUF_REAL, 0},
    {"sos", nullptr, SUF_VAR, 0},
    {"sos", nullptr, SUF_CON, 0},
    {"sosno", nullptr, SUF_VAR | SUF_REAL, 0},
    {"sosref", nullptr, SUF_VAR | SUF_REAL, 0},
    {"sstatus", nullptr, SUF_VAR, 1},
    {"sstatus", nullptr, SUF_CON, 1},
    {"unbdd", nullptr, SUF_VAR | SUF_REAL, 0},
};

}  // namespace

// The count is taken from the array, so adding a row needs no change here.
void declare_driver_suffixes() { suf_declare(decls, sizeof decls / sizeof decls[0]); }
