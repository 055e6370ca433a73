#!/usr/bin/env bash
# The fresh-machine check on this build: it passes with the set-up's list,
# and fails, naming the package and a file, when a package the build or a
# listed program needs is left out (qttools5-dev was, once).
#   check_packages_test.sh <source dir> <build dir>
set -euo pipefail
src="$1"
build="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
check() { "$src/scripts/check-packages" "$@" "$build" >"$tmp/out" 2>&1; }

if ! check; then
  cat "$tmp/out"
  echo "FAIL: the check refuses the set-up's own list"
  exit 1
fi
# left-out package | what the report must name
cases=("qttools5-dev|Qt5LinguistToolsConfig.cmake"
       "poppler-utils|/usr/bin/pdftotext")
for c in "${cases[@]}"; do
  package="${c%%|*}"
  file="${c#*|}"
  grep -vE "^$package([[:space:]#]|$)" "$src/scripts/packages.txt" >"$tmp/packages.txt"
  if check --packages "$tmp/packages.txt" ||
     ! grep -q "package $package is not installed by scripts/setup" "$tmp/out" ||
     ! grep -q "$file" "$tmp/out"; then
    cat "$tmp/out"
    echo "FAIL: without $package the check does not name it and $file"
    exit 1
  fi
done
echo "PASS"
