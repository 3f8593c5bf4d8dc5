#pragma once

#include <string>

namespace qhn::mcu_sim {

// A pseudo-terminal pair seen from the device side. The master is non-blocking. A slave
// descriptor is held open (and never read) so the master stays usable while no program has the
// slave open; the slave line is raw so nothing is echoed or translated.
class PseudoTerminal {
  public:
    // Throws std::system_error when the pair cannot be created.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int masterFd() const { return masterFd_; }
    const std::string& slavePath() const { return slavePath_; }
    bool isOpen() const { return masterFd_ >= 0; }

    // Closes both sides: a program that has the slave open sees the line hang up.
    void hangUp();

  private:
    int masterFd_ = -1;
    int heldSlaveFd_ = -1;
    std::string slavePath_;
};

}  // namespace qhn::mcu_sim
