#!/bin/sh
# A recorded session replays to the world it recorded: the first-Play hint followed, map
# 12, the atom bomb and the cluster bomb picked from the skill bar and tapped, 20 s. The scenario is played twice
# headless, recording its input; both runs, the headless replay and (with a virtual X
# server) the windowed replay must reach the same world hash, which is printed.
# usage: replay_golden.sh KESTRUNE SCENARIO WORKDIR
set -u
prog=$1
scenario=$2
work=$3/replay-golden
rm -rf "$work"
mkdir -p "$work/a" "$work/b"
for run in a b; do
  cp "$scenario" "$work/$run/golden.json"
  "$prog" --headless --data-dir "$work/$run/data" --scenario "$work/$run/golden.json" \
    --record "$work/$run/tape.json" >"$work/$run/log" 2>&1 &
  eval "pid_$run=\$!"
done
for run in a b; do
  eval "pid=\$pid_$run"
  wait "$pid" || { echo "run $run failed"; tail -20 "$work/$run/log"; exit 1; }
done
hash_of() { sed -n 's/.*"worldHash": "\([0-9a-f]*\)".*/\1/p' "$1"; }
ha=$(hash_of "$work/a/report.json")
hb=$(hash_of "$work/b/report.json")
echo "world hash: $ha (first run), $hb (second run)"
[ -n "$ha" ] && [ "$ha" = "$hb" ] || { echo "the two runs differ"; exit 1; }
cmp -s "$work/a/tape.json" "$work/b/tape.json" || { echo "the two recordings differ"; exit 1; }

hr=$("$prog" --headless --replay "$work/a/tape.json" 2>"$work/replay.log")
echo "headless replay: $hr"
[ "$hr" = "$ha" ] || { tail -20 "$work/replay.log"; echo "the headless replay differs"; exit 1; }

if command -v xvfb-run >/dev/null 2>&1; then
  # The window's GL and X libraries keep a little memory to the end: not ours to check.
  hw=$(SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
       xvfb-run -a -s "-screen 0 1280x720x24" "$prog" --replay "$work/a/tape.json" 2>"$work/window.log")
  echo "windowed replay: $hw"
  [ "$hw" = "$ha" ] || { tail -20 "$work/window.log"; echo "the windowed replay differs"; exit 1; }
else
  echo "no xvfb-run: windowed replay skipped"
fi
