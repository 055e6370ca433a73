#!/usr/bin/env bash
# The step reports of long runs (scripts/steps.sh): each step's name and
# times, the run stopped at the first failing step with its status, and a
# last line that says what passed or which step failed. Then .ci/run itself,
# with stand-ins for the scripts it calls: the same calls in the same order,
# and a failing one named in the last line.
#   steps_test.sh <source dir>
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# NAME, NAME, NAME
joined() {
  local IFS=, all
  all="$*"
  echo "${all//,/, }"
}
# expect_in_order <case> <file> <line>...: the file holds these lines, in this order.
expect_in_order() {
  local title="$1" file="$2" at=0 line next
  shift 2
  for line in "$@"; do
    next="$(grep -nxF -- "$line" "$file" | cut -d: -f1 | awk -v at="$at" '$1 > at { print; exit }' || true)"
    if [ -z "$next" ]; then
      fail "$title: no line '$line' after line $at of:"
      sed 's/^/    /' "$file"
      return
    fi
    at=$next
  done
}

# A fake step: says its number, marks that it ran, lets the scripted clock go
# on by its seconds, and ends with its status.
cat >"$tmp/fakestep" <<'EOF'
#!/usr/bin/env bash
echo "output of step $1"
touch "$(dirname "$0")/ran-$1"
echo $(($(cat "$(dirname "$0")/clock") + $3)) >"$(dirname "$0")/clock"
exit "$2"
EOF
chmod +x "$tmp/fakestep"
cat >"$tmp/run" <<EOF
#!/usr/bin/env bash
set -euo pipefail
. "$src/scripts/steps.sh"
steps_now() { cat "$tmp/clock"; }
steps_begin fake
step "one" "$tmp/fakestep" 1 \$1 \$4
step "two" "$tmp/fakestep" 2 \$2 \$5
step "three" "$tmp/fakestep" 3 \$3 \$6
steps_run
EOF
chmod +x "$tmp/run"

# statuses | seconds each takes | exit | lines, in order (the last one last)
cases=(
  "0 0 0|59 60 3599|0|== fake [1/3] one (from 0s): $tmp/fakestep 1 0 59|output of step 1|== fake [1/3] one: passed in 59s (elapsed 59s)|== fake [2/3] two (from 59s): $tmp/fakestep 2 0 60|output of step 2|== fake [2/3] two: passed in 1m00s (elapsed 1m59s)|== fake [3/3] three (from 1m59s): $tmp/fakestep 3 0 3599|output of step 3|== fake [3/3] three: passed in 59m59s (elapsed 1h01m58s)|fake passed in 1h01m58s: one, two, three"
  "0 3 0|5 3600 1|3|== fake [1/3] one: passed in 5s (elapsed 5s)|output of step 2|== fake [2/3] two: FAILED (exit 3) after 1h00m00s (elapsed 1h00m05s)|fake FAILED at step 2/3, two (exit 3), after 1h00m05s; passed: one; not run: three"
  "4 0 0|0 0 0|4|== fake [1/3] one: FAILED (exit 4) after 0s (elapsed 0s)|fake FAILED at step 1/3, one (exit 4), after 0s; passed: none; not run: two, three"
  "0 0 1|0 0 61|1|== fake [3/3] three: FAILED (exit 1) after 1m01s (elapsed 1m01s)|fake FAILED at step 3/3, three (exit 1), after 1m01s; passed: one, two; not run: none"
)
for c in "${cases[@]}"; do
  IFS='|' read -r -a f <<<"$c"
  read -r -a statuses <<<"${f[0]}"
  read -r -a seconds <<<"${f[1]}"
  title="statuses ${f[0]}"
  rm -f "$tmp"/ran-*
  echo 1000 >"$tmp/clock"
  status=0
  "$tmp/run" "${statuses[@]}" "${seconds[@]}" >"$tmp/out" 2>&1 || status=$?
  [ "$status" = "${f[2]}" ] || fail "$title: exit $status, not ${f[2]}"
  expect_in_order "$title" "$tmp/out" "${f[@]:3}"
  [ "$(tail -n 1 "$tmp/out")" = "${f[-1]}" ] || fail "$title: the last line is '$(tail -n 1 "$tmp/out")'"
  # The steps up to the first that fails run, none after it.
  for k in 1 2 3; do
    ran=no
    [ -e "$tmp/ran-$k" ] && ran=yes
    earlier_failed=no
    for ((j = 1; j < k; j++)); do [ "${statuses[j - 1]}" = 0 ] || earlier_failed=yes; done
    [ "$ran" != "$earlier_failed" ] || fail "$title: step $k ran: $ran"
  done
done

# The wall clock: times as the same readable figures.
cat >"$tmp/wall" <<EOF
#!/usr/bin/env bash
set -euo pipefail
. "$src/scripts/steps.sh"
steps_begin wall
step "only" true
steps_run
EOF
chmod +x "$tmp/wall"
"$tmp/wall" >"$tmp/out" 2>&1 || fail "a run of one step that passes fails"
grep -qxE 'wall passed in ([0-9]+h[0-9]{2}m[0-9]{2}s|[0-9]+m[0-9]{2}s|[0-9]+s): only' "$tmp/out" ||
  fail "on the wall clock: $(tail -n 1 "$tmp/out")"

# .ci/run on a copy of the tree whose scripts are stand-ins: each notes its
# call; the one at QV_FAIL_AT fails.
tree="$tmp/tree"
mkdir -p "$tree/.ci" "$tree/scripts"
cp "$src/.ci/run" "$tree/.ci/run"
cp "$src/scripts/steps.sh" "$tree/scripts/steps.sh"
cat >"$tree/scripts/standin" <<'EOF'
#!/usr/bin/env bash
log="$(dirname "$0")/../calls"
echo "$(basename "$0")${*:+ $*}" >>"$log"
[ "$(wc -l <"$log")" != "${QV_FAIL_AT:-0}" ] || exit 1
EOF
chmod +x "$tree/scripts/standin"
for s in test check-packages fuzz; do ln -s standin "$tree/scripts/$s"; done
calls=("test" "check-packages build" "test --sanitize" "fuzz 60" "check-packages build build-asan build-tsan build-fuzz")
names=("suite" "packages of the build" "sanitizers" "fuzzing" "packages of every build")
time_re='([0-9]+h[0-9]{2}m[0-9]{2}s|[0-9]+m[0-9]{2}s|[0-9]+s)'
for fail_at in 0 1 3 5; do
  rm -f "$tree/calls"
  status=0
  QV_FAIL_AT=$fail_at "$tree/.ci/run" >"$tmp/out" 2>&1 || status=$?
  n=$fail_at
  [ "$fail_at" = 0 ] && n=${#calls[@]}
  printf '%s\n' "${calls[@]:0:n}" >"$tmp/calls"
  cmp -s "$tmp/calls" "$tree/calls" || fail ".ci/run failing at $fail_at: calls $(paste -sd'|' "$tree/calls")"
  last="$(tail -n 1 "$tmp/out")"
  if [ "$fail_at" = 0 ]; then
    [ "$status" = 0 ] || fail ".ci/run: exit $status when every step passes"
    [[ "$last" =~ ^CI\ passed\ in\ $time_re:\ suite,\ packages\ of\ the\ build,\ sanitizers,\ fuzzing,\ packages\ of\ every\ build$ ]] ||
      fail ".ci/run: the last line is '$last'"
  else
    [ "$status" = 1 ] || fail ".ci/run failing at $fail_at: exit $status"
    i=$((fail_at - 1))
    passed="$(joined "${names[@]:0:i}")"
    rest="$(joined "${names[@]:i+1}")"
    want="CI FAILED at step $fail_at/5, ${names[i]} (exit 1), after X; passed: ${passed:-none}; not run: ${rest:-none}"
    [ "$(sed -E "s/after $time_re;/after X;/" <<<"$last")" = "$want" ] ||
      fail ".ci/run failing at $fail_at: the last line is '$last', not '$want'"
  fi
done

[ $failures -eq 0 ] || exit 1
echo "PASS"
