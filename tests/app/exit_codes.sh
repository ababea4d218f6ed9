#!/usr/bin/env bash
# The runner's exit codes and messages for bad input, one row each: what to run, the exit code,
# and a piece of the one message it must print (once).
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkfifo "$tmp/fifo"
printf '{"name": "Empty", "components": []}' > "$tmp/empty.json"
printf '0 press F12\n' > "$tmp/f12.txt"
failures=0

check() {  # expected-code expected-text args...
  local code="$1" text="$2"
  shift 2
  local out rc
  out="$("$game" "$@" 2>&1 >/dev/null)"
  rc=$?
  if [ "$rc" -ne "$code" ]; then
    echo "FAIL: duskrunner $* exited $rc, expected $code: $out"
    failures=$((failures + 1))
  elif ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: duskrunner $* did not say \"$text\": $out"
    failures=$((failures + 1))
  elif [ "$(grep -cF -- "$text" <<<"$out")" -ne 1 ]; then
    echo "FAIL: duskrunner $* said \"$text\" more than once: $out"
    failures=$((failures + 1))
  fi
}

check 2 "at most 2147483647" --headless --frames 4294967296
check 2 "non-negative" --headless --seed -1
check 2 "writes .png or .jpg" --headless --screenshot "$tmp/x.bmp"
check 2 "run with --headless" --level 1
check 2 "no such file" --headless --level 1 --input "$tmp/missing.txt"
check 2 "not a regular file" --headless --level 1 --input "$tmp"
check 2 "not a regular file" --headless --level 1 --input "$tmp/fifo"
check 2 "no project.json there" --headless --assets "$tmp"
check 3 "the levels are" --headless --level 99
check 3 "the scenes are" --headless --scene Nope
check 3 "cannot write the screenshot" --headless --level 1 --frames 2 --screenshot "$tmp/no/such/dir/x.png"
check 1 "exactly one Player, found 0" --headless --level-file "$tmp/empty.json"
check 1 "no GameFinishFlag" --headless --level-file "$tmp/empty.json"
check 2 "$tmp/missing.json: no such file" --headless --level-file "$tmp/missing.json"

# F12 from a timeline writes a screenshot into the save folder, headless too.
"$game" --headless --level 1 --frames 3 --input "$tmp/f12.txt" --save-dir "$tmp/save" >/dev/null 2>&1
ls "$tmp/save"/screenshot-*.png >/dev/null 2>&1 || { echo "FAIL: F12 in a timeline wrote no screenshot"; failures=$((failures + 1)); }
# A JPEG by its extension.
"$game" --headless --level 1 --frames 2 --screenshot "$tmp/shot.jpg" >/dev/null 2>&1
head -c 3 "$tmp/shot.jpg" 2>/dev/null | od -An -tx1 | grep -q "ff d8 ff" || { echo "FAIL: --screenshot .jpg wrote no JPEG"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "exit codes: all rows hold"
exit $((failures > 0))
