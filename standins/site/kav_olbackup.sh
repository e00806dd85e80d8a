#!/bin/sh
# usage: kav_olbackup.sh DIRECTORY
# The online backup of the environment: every region of the global directory into DIRECTORY/backup/.
set -eu
directory=${1:?usage: kav_olbackup.sh DIRECTORY}
mkdir -p "$directory/backup"
exec "$gtm_dist/mupip" backup -online -replace "*" "$directory/backup"
