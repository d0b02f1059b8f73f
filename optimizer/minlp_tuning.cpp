/*
 * Keeps one shared settings object, built on first call; changes through the reference persist.
 */
#include "optimizer/minlp_tuning.h"

namespace opt {

minlp_settings& minlp_tuning() {
  static minlp_settings s;
  return s;
}

}  // namespace opt
