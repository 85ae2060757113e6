#!/usr/bin/env bash
# The README names every benchmark program of bench/.
set -u
src="$1"
missing=0
for f in "$src"/bench/*.cpp; do
  name=$(basename "$f" .cpp)
  if ! grep -q "build/bin/$name " "$src/README.md"; then
    echo "README.md does not list $name"
    missing=1
  fi
done
exit $missing
