#!/usr/bin/env python3
"""Makes a pseudo-terminal whose far end echoes every byte, links LINK to its device and runs
until killed: a serial line with a loop-back plug, for tests of the serial port layer."""
import os
import pty
import select
import sys
import tty


def main():
    link = sys.argv[1]
    master, line = pty.openpty()
    tty.setraw(line)
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(os.ttyname(line), link)
    # Holding the line open here too keeps the far end from hanging up between test programs.
    while True:
        ready, _, _ = select.select([master], [], [], 1.0)
        if ready:
            os.write(master, os.read(master, 4096))


if __name__ == "__main__":
    main()
