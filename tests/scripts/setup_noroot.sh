#!/usr/bin/env bash
# scripts/setup.sh run by a user without root and without sudo on a machine
# that lacks packages: it names them, tells how to install them and fails,
# with no command missing on the way.
set -u
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
printf '#!/bin/sh\nexit 1\n' > "$bin/dpkg-query"  # nothing is installed
printf '#!/bin/sh\necho 1000\n' > "$bin/id"
chmod +x "$bin/dpkg-query" "$bin/id"
ln -s "$(command -v grep)" "$bin/grep"
out=$(PATH="$bin" "$BASH" "$1" 2>&1)
rc=$?
echo "$out"
[ $rc -eq 1 ] || { echo "FAIL: exit code $rc, not 1"; exit 1; }
case "$out" in *"not found"*) echo "FAIL: a command was missing"; exit 1 ;; esac
case "$out" in *"apt-get install --no-install-recommends build-essential g++ cmake"*) ;;
  *) echo "FAIL: the missing packages are not named"; exit 1 ;; esac
echo "OK"
