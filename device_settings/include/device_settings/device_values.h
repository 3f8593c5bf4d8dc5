#pragma once

#include <array>
#include <cstdint>

namespace qhn::device_settings {

// Out-values of a getter, or arguments of a setter, in the library's order.
using Values = std::array<std::int32_t, 8>;

// Status a library call returns on success.
constexpr std::int32_t kSuccess = 1;

// A call of the device control library with the name of the library function it makes, which a
// failed call's reason gives ("GetGPSStatus failed"). The calls are made with QHN_LIBRARY_CALL,
// which takes both from the function, so that the name is never written beside it.
template <typename Signature>
struct LibraryCall;

template <typename Result, typename... Parameters>
struct LibraryCall<Result(Parameters...)> {
    Result operator()(Parameters... arguments) const { return call(arguments...); }

    const char* name;
    Result (*call)(Parameters...);
};

// A library getter or setter of a group of values that one call reads or writes together.
using GroupGet = LibraryCall<std::int32_t(Values& out)>;
using GroupSet = LibraryCall<std::int32_t(const Values& arguments)>;
// A library getter or setter of one value.
using ValueGet = LibraryCall<std::int32_t(std::int32_t* value)>;
using ValueSet = LibraryCall<std::int32_t(std::int32_t value)>;

}  // namespace qhn::device_settings
