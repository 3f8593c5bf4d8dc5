#pragma once

#include <string>

#include "device_settings/device_values.h"

// A LibraryCall of type Call over the device control library's function Function, named after
// it: a lambda with the parameters given, in parentheses, that passes the arguments after them
// on to Function.
#define QHN_LIBRARY_CALL(Call, Function, parameters, ...)            \
    Call {                                                           \
#Function, [] parameters { return ::Function(__VA_ARGS__); } \
    }

namespace qhn::device_settings {

// The reason a failed call gives.
inline std::string FailedCall(const char* function) { return std::string(function) + " failed"; }

}  // namespace qhn::device_settings
