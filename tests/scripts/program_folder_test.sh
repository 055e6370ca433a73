#!/usr/bin/env bash
# Every target that starts the built program or reads its folder (compiled
# with QV_PROGRAM_DIR) builds all that folder holds, so building that target
# alone in a fresh build folder is enough to run it: the program, its device
# library, its catalogue, and each picture and sound of the source tree.
#   program_folder_test.sh <source dir> <build dir>
set -euo pipefail
src="$1"
build="$2"
[ -f "$build/build.ninja" ] || { echo "SKIP: not a Ninja build"; exit 77; }

mapfile -t targets < <(grep -F 'QV_PROGRAM_DIR=' "$build/compile_commands.json" |
  grep -oE 'CMakeFiles/[A-Za-z0-9_.+-]+\.dir/' | sed -E 's|CMakeFiles/(.*)\.dir/|\1|' | sort -u)
needed=(program/Quenvalis-4 program/libzemsim.so program/translations/quenvalis_zh_CN.qm)
while read -r f; do needed+=("program/$f"); done < <(cd "$src" && find Images ZEM_Sound -type f | sort)

# The ones known to start the program must be among them.
expected=(tst_startup tst_language)
grep -q '^QV_BUILD_BENCH:BOOL=ON' "$build/CMakeCache.txt" && expected+=(bench_startup)
failures=0
for t in "${expected[@]}"; do
  if ! printf '%s\n' "${targets[@]}" | grep -qx "$t"; then
    echo "FAIL: $t is not found among the targets that read the program's folder"
    failures=$((failures + 1))
  fi
done
for t in "${targets[@]}"; do
  built="$(ninja -C "$build" -t graph "$t" | grep -oE 'label="program/[^"]*"' | sed -E 's/^label="(.*)"$/\1/')"
  for f in "${needed[@]}"; do
    if ! grep -qxF "$f" <<<"$built"; then
      echo "FAIL: building $t does not build $f"
      failures=$((failures + 1))
    fi
  done
done
[ $failures -eq 0 ] || exit 1
echo "PASS: ${#targets[@]} targets (${targets[*]}) each build the ${#needed[@]} files of the program's folder"
