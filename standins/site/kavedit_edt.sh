#!/bin/sh
# usage: kavedit_edt.sh EDITOR FILE
# Edits FILE with EDITOR (pico, emacs or vi) on this terminal.
set -eu
[ $# -eq 2 ] || { echo "usage: kavedit_edt.sh EDITOR FILE" >&2; exit 2; }
exec "$1" "$2"
