/*
 * Turns a COM name into a device path from its port number or its device-namespace form, and hands
 * back unchanged a name that does not parse.
 */
#include <cstdlib>
#include <string>

#include "serial/serial_port.h"

namespace qhn::serial {

namespace {

const std::string kComPrefix = "COM";
const std::string kDeviceNamespacePrefix = "\\\\.\\";

// The port number of a "COMn" name, or 0 when the name is not of that form.
unsigned comNumber(const std::string& name) {
    if (name.compare(0, kComPrefix.size(), kComPrefix) != 0 || name.size() == kComPrefix.size()) {
        return 0;
    }
    unsigned number = 0;
    for (size_t i = kComPrefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        // The bound is tested before a digit is added: 12345 passes, while a sixth digit finds
        // 12345 already there and gives 0. The number stays below 100000 and cannot overflow.
        if (c < '0' || c > '9' || number > 9999) return 0;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    return number;
}

}  // namespace

std::string devicePathForComName(const std::string& comName) {
    if (comName.compare(0, kDeviceNamespacePrefix.size(), kDeviceNamespacePrefix) == 0) {
        const std::string bare = comName.substr(kDeviceNamespacePrefix.size());
        if (comNumber(bare) != 0) return "/dev/" + bare;
        return comName;
    }
    const unsigned number = comNumber(comName);
    if (number == 0) return comName;
    const std::string variable = "QHN_" + comName;
    // An empty variable counts as unset: COM5 without QHN_COM5 gives /dev/ttyS4.
    if (const char* overridden = std::getenv(variable.c_str()); overridden && *overridden) {
        return overridden;
    }
    return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace qhn::serial
