#pragma once

#include <string>

namespace qhn::device_sim {

// Carries out one line of the control protocol that a person's tool sends to a running
// stand-in, and returns the one-line reply: "ok", "ok <value>" or "error <reason>". The line
// comes from outside the process: every word is checked before anything is done.
//
//   key | alarm <bits 0-255> | battery <code 0-255>      fire an event
//   fail <function|*> <count> | fail-always <function|*> on|off
//   latency <function|*> <ms 0-60000>
//   set <key> <integer> | get <key> | set-text <key> <text> | get-text <key>
//   count <function|*> | clear-faults | drift on|off | reachable on|off | power-cycle | help
//
// get-text writes backslashes and control characters of the text as \\, \n, \r, \t or \xHH.
std::string runControlCommand(const std::string& line);

}  // namespace qhn::device_sim
