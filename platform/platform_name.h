// Name of the platform the program was built for, as the version report
// shows it.
#pragma once

const char* platform_name();
