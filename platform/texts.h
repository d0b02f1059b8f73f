// Platform texts used in messages and file names.
#pragma once

// Platform name in version reports.
const char* platform_name();
inline constexpr const char* library_suffix = ".so";
inline constexpr char path_separator = '/';
