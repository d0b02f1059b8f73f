/*
 * Defines the one settings object, which starts with the declared defaults.
 */
#include "driver/settings.h"

driver_settings settings;
