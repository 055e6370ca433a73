# shellcheck shell=bash
# Sourced by scripts whose run is a row of long steps (.ci/run, scripts/test),
# so their output says where they are:
#   steps_begin TITLE            the run's name, and its clock starts
#   step NAME COMMAND [ARGS...]  a step (recorded; nothing runs yet)
#   steps_run                    runs the steps in turn
# Each step is announced with its name, the time elapsed since the run began
# and its command, and ends with a line of its outcome, its wall time and the
# time elapsed. The first
# step that fails stops the run: its last line names that step, what passed
# and what was not run, and it exits with that step's status. A run whose
# steps all pass ends with a line naming them.

steps_begin() {
  steps_title="$1"
  steps_names=()
  steps_commands=()
  steps_started="$(steps_now)"
}

# Seconds on the wall clock (a test stands a clock of its own in).
steps_now() { date +%s; }

# 75 -> 1m15s, 3725 -> 1h02m05s
steps_duration() {
  local s="$1"
  if [ "$s" -ge 3600 ]; then
    printf '%dh%02dm%02ds' $((s / 3600)) $((s % 3600 / 60)) $((s % 60))
  elif [ "$s" -ge 60 ]; then
    printf '%dm%02ds' $((s / 60)) $((s % 60))
  else
    printf '%ds' "$s"
  fi
}

step() {
  steps_names+=("$1")
  shift
  steps_commands+=("$(printf '%q ' "$@")")
}

# NAME, NAME, NAME; "none" for no name.
steps_list() {
  local out="" name
  for name in "$@"; do out="${out:+$out, }$name"; done
  printf '%s' "${out:-none}"
}

steps_run() {
  local n=${#steps_names[@]} i begun ended status
  for ((i = 0; i < n; i++)); do
    begun="$(steps_now)"
    echo "== $steps_title [$((i + 1))/$n] ${steps_names[i]} (from $(steps_duration $((begun - steps_started)))):" \
      "${steps_commands[i]% }"
    status=0
    eval "${steps_commands[i]}" || status=$?
    ended="$(steps_now)"
    local took elapsed
    took="$(steps_duration $((ended - begun)))"
    elapsed="$(steps_duration $((ended - steps_started)))"
    if [ "$status" -ne 0 ]; then
      echo "== $steps_title [$((i + 1))/$n] ${steps_names[i]}: FAILED (exit $status) after $took (elapsed $elapsed)"
      echo "$steps_title FAILED at step $((i + 1))/$n, ${steps_names[i]} (exit $status), after $elapsed;" \
        "passed: $(steps_list "${steps_names[@]:0:i}"); not run: $(steps_list "${steps_names[@]:i+1}")"
      exit "$status"
    fi
    echo "== $steps_title [$((i + 1))/$n] ${steps_names[i]}: passed in $took (elapsed $elapsed)"
  done
  echo "$steps_title passed in $(steps_duration $(($(steps_now) - steps_started))): $(steps_list "${steps_names[@]}")"
}
