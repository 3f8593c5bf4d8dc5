#!/bin/sh
# The --help of a program of the suite as help2man reads a synopsis:
#   help_for_help2man.sh PROGRAM NAME --help
# help2man takes the lines that begin "Usage:" and "or:" as the synopsis; the suite's programs
# write "usage:" and align the other forms under it. NAME is the file the program is installed
# as, which the synopsis shows (qhn-can-update-QHN5876 calls itself qhn-can-update).
set -e
program=$1
name=$2
shift 2
self=$("$program" --version | cut -d' ' -f1)
"$program" "$@" | sed -e "s/^usage: $self\( \|\$\)/Usage: $name\1/" \
    -e "s/^       $self /  or:  $name /"
