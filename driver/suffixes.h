// The suffixes the driver understands, declared before the problem is read.
#pragma once

void declare_driver_suffixes();
