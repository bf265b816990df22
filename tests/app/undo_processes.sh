#!/bin/sh
# The undo scenarios in processes of their own: the world after undo_a.json's undo is the
# world of undo_b.json, which never used the atom bomb (undo_compare.py).
# usage: undo_processes.sh KESTRUNE SCENARIOS WORKDIR
set -u
prog=$1
scenarios=$2
here=$(dirname "$0")
work=$3/undo-processes
rm -rf "$work"
for run in a b; do
  mkdir -p "$work/$run"
  "$prog" --headless --data-dir "$work/$run/data" --scenario "$scenarios/undo_$run.json" --out "$work/$run" \
    >"$work/$run/log" 2>&1 &
  eval "pid_$run=\$!"
done
for run in a b; do
  eval "pid=\$pid_$run"
  wait "$pid" || { echo "run $run failed"; tail -20 "$work/$run/log"; exit 1; }
done
python3 "$here/undo_compare.py" "$work/a/undone.json" "$work/b/undone.json" || { echo "the worlds differ"; exit 1; }
echo "after the undo the world is the one without the atom bomb"
