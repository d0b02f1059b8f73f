// Compiled with the driver's include path by a test that expects it to fail.
#include "optimizer/model.h"
