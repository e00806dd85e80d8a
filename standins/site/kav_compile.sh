#!/bin/sh
# usage: kav_compile.sh 1 SOURCES OBJECTS FILE
# Compiles the routine FILE of the directory SOURCES into the directory OBJECTS.
set -eu
[ $# -eq 4 ] || { echo "usage: kav_compile.sh 1 SOURCES OBJECTS FILE" >&2; exit 2; }
sources=$(cd "$2" && pwd)
mkdir -p "$3"
cd "$3"
exec "$gtm_dist/mumps" "$sources/$4"
