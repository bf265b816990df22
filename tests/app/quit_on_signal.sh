#!/bin/sh
# The headless program quits cleanly, saving its settings, on SIGTERM and on SIGINT.
# usage: quit_on_signal.sh KESTRUNE WORKDIR
set -u
prog=$1
work=$2
for sig in TERM INT; do
  data="$work/data-$sig"
  rm -rf "$data"
  "$prog" --headless --data-dir "$data" >"$work/log-$sig" 2>&1 &
  pid=$!
  # Running once its first-start settings are due (written within a second of a change).
  n=0
  while [ ! -e "$data/.lock" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
  sleep 0.5
  kill -s "$sig" "$pid"
  n=0
  while kill -0 "$pid" 2>/dev/null && [ $n -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
  if kill -0 "$pid" 2>/dev/null; then
    echo "SIG$sig: still running after 10 s"
    kill -9 "$pid"
    exit 1
  fi
  wait "$pid"
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "SIG$sig: exit code $code"
    cat "$work/log-$sig"
    exit 1
  fi
  if ! grep -q SetFirstTimePlayGame "$data/settings.json" 2>/dev/null; then
    echo "SIG$sig: settings were not saved"
    exit 1
  fi
done
echo "quits on SIGTERM and SIGINT"
