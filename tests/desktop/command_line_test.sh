#!/usr/bin/env bash
# What every program answers on its command line before it opens a window: --help and
# --version on the standard output with exit 0, in the language of $LANG; an unknown
# option with its usage on the error output and exit 2; and, started without a display
# (no DISPLAY, no WAYLAND_DISPLAY, no platform asked for), one line and exit 1 rather
# than Qt aborting. None of them may open a window for these: they run without a display
# and must end at once.
#   command_line_test.sh BIN_KUVIX BIN_KUVPLAY BIN_KUVSAVER BIN_SETUP BIN_KUVTOOL
set -u
declare -A program=([kuvix]=$(realpath "$1") [kuvplay]=$(realpath "$2") [kuvsaver]=$(realpath "$3")
                   [setup]=$(realpath "$4") [kuvtool]=$(realpath "$5"))
work=$(mktemp -d "${TMPDIR:-/tmp}/kuvix-command-line-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Runs a program in a language without any display; sets rc, out, err.
run() {
  local name=$1 lang=$2; shift 2
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES LANG="$lang" \
        timeout 10 "${program[$name]}" "$@" 2>"$work/err")
  rc=$?
  err=$(cat "$work/err")
}

# program | LANG | arguments | exit status | text on stdout (out) or stderr (err), a grep pattern
cases=(
  "kuvix|C|--help|0|out|^Usage: kuvix \[--user-folder\] \[FILE\]"
  "kuvix|de_DE.UTF-8|--help|0|out|^Aufruf: kuvix"
  "kuvix|C|--version|0|out|^kuvix \(Kuvix!\) 2\.0$"
  "kuvix|C|--bogus|2|err|unknown option or missing value: '--bogus'"
  "kuvix|de_DE.UTF-8|--bogus|2|err|^Aufruf: kuvix"
  "kuvix|C|one two|2|err|one argument too many: 'two'"
  "kuvix|C|-h|0|out|--user-folder"
  "kuvplay|C|--help|0|out|^Usage: kuvplay"
  "kuvplay|C|--version|0|out|^kuvplay \(Kuvix!\) 2\.0$"
  "kuvplay|C|-x|2|err|^Usage: kuvplay"
  "kuvplay|C|/ HAUS.3DL|2|err|one argument too many: '/'"
  "kuvsaver|C|-s / HAUS.3DL|2|err|one argument too many: '/'"
  "kuvsaver|C|--help|0|out|--window-id N"
  "kuvsaver|de_AT@euro|--help|0|out|^Aufruf: kuvsaver"
  "kuvsaver|C|--version|0|out|^kuvsaver \(Kuvix!\) 2\.0$"
  "kuvsaver|C|--bogus|2|err|^Usage: kuvsaver"
  "kuvsaver|C|--folder|2|err|'--folder'"
  "setup|C|--help|0|out|^Usage: setup \[--uninstall=english \| --uninstall=german\]$"
  "setup|C|--version|0|out|^setup \(Kuvix!\) 2\.0$"
  "setup|C|--bogus|2|err|^Usage: setup"
  "setup|C|--uninstall=french|2|err|unknown option or missing value: '--uninstall=french'"
  "setup|C|install.inf|2|err|one argument too many"
  "kuvtool|C|--help|0|out|kuvtool render"
  "kuvtool|de_DE|--help|0|out|^Aufruf: kuvtool"
  "kuvtool|C|--version|0|out|^kuvtool \(Kuvix!\) 2\.0$"
  "kuvtool|C|--bogus|2|err|^usage: kuvtool"
  # Without a display: one line, exit 1.
  "kuvix|C||1|err|^kuvix: no display to open"
  "kuvix|de_DE.UTF-8|HAUS.3DL|1|err|^kuvix: kein Bildschirm"
  "kuvplay|C||1|err|^kuvplay: no display to open"
  "kuvsaver|C|/s|1|err|^kuvsaver: no display to open"
  "kuvsaver|C|--root|1|err|^kuvsaver: no display to open"
  "kuvsaver|C|/c|1|err|^kuvsaver: no display to open"
  "setup|C||1|err|^setup: no display to open"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name lang arguments status stream pattern <<<"$case"
  # shellcheck disable=SC2086
  run "$name" "$lang" $arguments
  shown="$name $arguments (LANG=$lang)"
  [ "$rc" -eq "$status" ] || fail "$shown: exit $rc, not $status; out: $out; err: $err"
  text=$out
  [ "$stream" = err ] && text=$err
  grep -Eq -- "$pattern" <<<"$text" || fail "$shown: no '$pattern' in its std$stream: $text"
  # The answers are the program's only output; without a display, one line.
  if [ "$status" -eq 0 ] && [ -n "$err" ]; then fail "$shown: writes to stderr: $err"; fi
  if [ "$status" -eq 1 ] && [ "$(wc -l <<<"$err")" -ne 1 ]; then fail "$shown: more than one line: $err"; fi
done
# Displays that are named but cannot be opened end the same way, in one line, whatever the
# libraries below the toolkit say while they try.
for display in "DISPLAY=:64999" "WAYLAND_DISPLAY=kuvix-nowhere-0" "QT_QPA_PLATFORM=xcb"; do
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR LANG=C "$display" \
        timeout 10 "${program[kuvplay]}" 2>&1 >/dev/null)
  rc=$?
  [ "$rc" -eq 1 ] && [ "$err" = "kuvplay: no display to open (DISPLAY and WAYLAND_DISPLAY name none that can be opened)" ] ||
    fail "kuvplay with $display: exit $rc: $err"
done
[ -z "$(ls -A "$work" | grep -v '^err$')" ] || fail "files were left in the current folder: $(ls -A "$work")"

[ "$failures" -eq 0 ] && echo "command lines: ${#cases[@]} cases passed"
exit "$failures"
