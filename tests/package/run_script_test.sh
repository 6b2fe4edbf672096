#!/usr/bin/env bash
# `make run`, `make run-b` and `make sim` as a user meets them (scripts/run and
# scripts/sim-command), with a stand-in for the window: the simulator comes up, takes
# control commands while the tool runs and answers each, and stops with the tool.
#   run_script_test.sh SOURCE_DIR DIST_DIR
set -euo pipefail
source_dir=$1
dist=$2

work=$(mktemp -d)
run_pid=
run_b_pid=
cleanup() {
  touch "$work/build/dist/QX7Eval/stop" 2>/dev/null || true
  for pid in $run_pid $run_b_pid; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

build=$work/build
tool_dir=$build/dist/QX7Eval
mkdir -p "$tool_dir"
ln -s "$dist/qx7sim" "$tool_dir/qx7sim"
cp "$dist/qx7eval.ini" "$tool_dir/qx7eval.ini"
# The stand-in window notes its arguments and stays open until the test closes it.
cat >"$tool_dir/qx7eval" <<'EOF'
#!/usr/bin/env bash
here=$(dirname "$0")
args="$*"
port=${args##*--port }
echo "$*" >"$here/args-$(basename "$port")"
while [ ! -e "$here/stop" ]; do sleep 0.05; done
EOF
chmod +x "$tool_dir/qx7eval"

fail() {
  echo "FAIL: $*"
  [ -f "$build/run/qx7sim.log" ] && sed 's/^/  log: /' "$build/run/qx7sim.log"
  exit 1
}
wait_for() { # FILE: waits up to 20 s for it to appear
  for _ in $(seq 200); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
sim() { "$source_dir/scripts/sim-command" "$build" "$@"; }

export QT_QPA_PLATFORM=offscreen
"$source_dir/scripts/run" "$build" >"$work/run.out" 2>&1 &
run_pid=$!
wait_for "$tool_dir/args-qx7-a" || fail "the window on station A did not start: $(cat "$work/run.out")"
grep -q -- "--port $build/run/qx7-a" "$tool_dir/args-qx7-a" || fail "window A: $(cat "$tool_dir/args-qx7-a")"
sim_pid=$(cat "$build/run/qx7sim.pid")

# A command is answered with its own reply, one after the other.
reply=$(sim stations) || fail "stations: $reply"
[[ $reply =~ ^ok\ .*\ 0A( |$) ]] || fail "stations answered: $reply"
reply=$(sim lose 0A 01 ack 3) || fail "lose: $reply"
[ "$reply" = ok ] || fail "lose answered: $reply"
if reply=$(sim lose 0A 01 ack); then fail "a wrong command was taken: $reply"; fi
[[ $reply == error:* ]] || fail "a wrong command answered: $reply"
reply=$(sim help) || fail "help: $reply"
[[ $reply == "ok commands:"* ]] || fail "help answered: $reply"

# The second window joins the same simulator, which still answers.
"$source_dir/scripts/run" "$build" B >"$work/run-b.out" 2>&1 &
run_b_pid=$!
wait_for "$tool_dir/args-qx7-b" || fail "the window on station B did not start: $(cat "$work/run-b.out")"
reply=$(sim state 05) || fail "state: $reply"
[[ $reply == ok* ]] || fail "state answered: $reply"

# Closing the window stops the simulator and takes its pipe away.
touch "$tool_dir/stop"
wait "$run_pid" || fail "make run ended with $?: $(cat "$work/run.out")"
wait "$run_b_pid" || fail "make run-b ended with $?: $(cat "$work/run-b.out")"
run_pid=
run_b_pid=
kill -0 "$sim_pid" 2>/dev/null && fail "the simulator outlived the tool"
[ -e "$build/run/qx7sim.in" ] && fail "the control pipe was left behind"
if reply=$(sim stations 2>&1); then fail "a command was answered without a simulator"; fi
[[ $reply == *"No module simulator is running"* ]] || fail "without a simulator: $reply"
echo "ok"
