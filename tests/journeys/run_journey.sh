#!/usr/bin/env bash
# Plays one journey: the real program on its own virtual X server, driven by key presses through XTEST, and
# judged afterwards by its data file, the files it wrote, its exit status and the windows it showed.
#
#   run_journey.sh JOURNEY_FILE PROGRAM OUTPUT_FOLDER [GENERATOR]
#
# A journey file is a table of steps, one a line: a step name and its words, quoted as in the shell; "#" starts
# a comment. Words are expanded as the shell does, so $HOME_DIR and $OUT can be used.
# Steps (times in seconds; every wait ends at the journey's bound at the latest):
#   bound S                      the whole journey must end within S seconds (default 120)
#   generate ARGS...             a generated data file in the scratch home (the generator's own options)
#   start [NAME=VALUE...]        the program, as a user starts it, with a scratch BELVORN_HOME
#   wait-window TITLE [S]        until a visible window's title matches TITLE (an extended regular expression)
#   wait-no-window TITLE [S]     until no visible window's title matches TITLE
#   wait-windows TITLE N [S]     until exactly N visible windows' titles match TITLE (message boxes share the
#                                main window's title "Belvorn")
#   key KEY...                   key presses (xdotool names: ctrl+n, Tab, Return, Escape, shift+Delete)
#   type TEXT                    typed text, umlauts included
#   click TITLE X Y              a click at X,Y inside the window whose title matches TITLE
#   double-click TITLE X Y       a double click there
#   pause S                      time for the program to react where nothing shows it
#   screenshot NAME              the whole screen as OUTPUT_FOLDER/NAME.png
#   end-display                  the X server goes away, as at a log-out
#   wait-exit [STATUS] [S]       until the program ends; with STATUS also its exit status ("normal": not ended
#                                by a signal)
#   use-file GLOB                later SQL steps read the file of the scratch home matching GLOB (a backup)
#   expect-sql SQL VALUE         SQL on the data file gives VALUE
#   expect-no-file GLOB...       no file of the scratch home matches any GLOB
#   expect-file GLOB             a file of the scratch home matches GLOB
# A failed step ends the journey with status 1, a screenshot "failure.png" and the program's error output
# beside the log in OUTPUT_FOLDER.

set -uo pipefail

journey=$1
program=$2
OUT=$3
generator=${4:-}

rm -rf "$OUT"
mkdir -p "$OUT"
HOME_DIR=$OUT/home
mkdir -p "$HOME_DIR"
DATA=$HOME_DIR/Kelm-DB.mdb
log=$OUT/journey.log
bound=120
start_time=$(date +%s)
xvfb_pid=""
wm_pid=""
program_pid=""
program_status=""
line_number=0

say() { echo "$*" | tee -a "$log"; }

cleanup() {
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill -TERM "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

remaining() { echo $((bound - ($(date +%s) - start_time))); }

screenshot() {
    [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null || return 0
    import -window root "$OUT/$1.png" 2>>"$log" || true
}

fail() {
    say "FEHLER in Zeile $line_number ($step): $*"
    screenshot failure
    say "Fenster: $(window_titles | tr '\n' '|')"
    if [ -s "$OUT/program.err" ]; then
        say "--- Fehlerausgabe des Programms ($OUT/program.err) ---"
        tail -n 40 "$OUT/program.err" | tee -a "$log"
    fi
    say "Bildschirmfotos und Protokoll: $OUT"
    exit 1
}

# Seconds a wait may take: its own limit, never past the journey's bound.
limit() {
    local own=${1:-30} left
    left=$(remaining)
    [ "$own" -lt "$left" ] && echo "$own" || echo "$left"
}

window_titles() {
    [ -n "${DISPLAY:-}" ] || return 0
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null
    done
}

matching_windows() { window_titles | grep -cE -- "$1"; }

program_running() { [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; }

start_display() {
    local n
    # A free display number of our own: Xvfb's lock file makes a second server on the same number give up, and
    # then the next number is tried, so journeys running at once never meet.
    for n in $(seq $((100 + RANDOM % 400)) 600); do
        [ -e "/tmp/.X$n-lock" ] && continue
        # Without -noreset the server forgets the keyboard layout whenever its last client leaves.
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset </dev/null 2>"$OUT/xvfb.err" &
        xvfb_pid=$!
        for _ in $(seq 1 50); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break
            sleep 0.1
        done
        if kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=":$n"
            # A German keyboard, as the users have: umlauts are keys of their own, capitals with Shift.
            setxkbmap de || fail "setxkbmap de"
            # A window manager gives new windows the keyboard focus, as on the users' desktops.
            mkdir -p "$OUT/user"
            HOME="$OUT/user" openbox --sm-disable </dev/null >"$OUT/openbox.log" 2>&1 &
            wm_pid=$!
            for _ in $(seq 1 50); do
                grep -q . <(xdotool search --classname openbox 2>/dev/null) && break
                sleep 0.1
            done
            say "X-Server $DISPLAY"
            return
        fi
        wait "$xvfb_pid" 2>/dev/null
    done
    xvfb_pid=""
    fail "kein freier X-Server: $(cat "$OUT/xvfb.err")"
}

sql() { sqlite3 -batch -bail -cmd '.timeout 5000' "$DATA" "$1"; }

run_step() {
    step=$1
    shift
    case "$step" in
    bound) bound=$1 ;;
    generate)
        [ -n "$generator" ] || fail "kein Datengenerator angegeben"
        "$generator" "$DATA" "$@" >>"$log" 2>&1 || fail "Datengenerator scheiterte"
        ;;
    start)
        [ -n "$xvfb_pid" ] || start_display
        mkdir -p "$OUT/user"
        # A home of its own, so that nothing of the person running the tests is read or written.
        env HOME="$OUT/user" "$@" BELVORN_HOME="$HOME_DIR" QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 \
            "$program" </dev/null >"$OUT/program.out" 2>"$OUT/program.err" &
        program_pid=$!
        ;;
    wait-window)
        local until=$(($(date +%s) + $(limit "${2:-30}")))
        while [ "$(matching_windows "$1")" -eq 0 ]; do
            [ "$(date +%s)" -lt "$until" ] || fail "kein Fenster „$1“"
            sleep 0.2
        done
        ;;
    wait-no-window)
        local until=$(($(date +%s) + $(limit "${2:-30}")))
        while [ "$(matching_windows "$1")" -ne 0 ]; do
            [ "$(date +%s)" -lt "$until" ] || fail "Fenster „$1“ bleibt offen"
            sleep 0.2
        done
        ;;
    wait-windows)
        local until=$(($(date +%s) + $(limit "${3:-30}")))
        while [ "$(matching_windows "$1")" -ne "$2" ]; do
            [ "$(date +%s)" -lt "$until" ] || fail "$(matching_windows "$1") Fenster „$1“ statt $2"
            sleep 0.2
        done
        ;;
    key) xdotool key --delay 80 "$@" || fail "xdotool key" ;;
    type) xdotool type --delay 60 -- "$1" || fail "xdotool type" ;;
    click)
        local id
        id=$(xdotool search --onlyvisible --name -- "$1" | head -n1)
        [ -n "$id" ] || fail "kein Fenster „$1“"
        xdotool mousemove --window "$id" "$2" "$3" click 1 || fail "xdotool click"
        ;;
    double-click)
        local id
        id=$(xdotool search --onlyvisible --name -- "$1" | head -n1)
        [ -n "$id" ] || fail "kein Fenster „$1“"
        xdotool mousemove --window "$id" "$2" "$3" click --repeat 2 --delay 80 1 || fail "xdotool click"
        ;;
    pause) sleep "$1" ;;
    screenshot) screenshot "$1" ;;
    end-display)
        kill -TERM "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
        ;;
    wait-exit)
        local until=$(($(date +%s) + $(limit "${2:-30}")))
        while program_running; do
            [ "$(date +%s)" -lt "$until" ] || fail "das Programm endet nicht"
            sleep 0.2
        done
        wait "$program_pid"
        program_status=$?
        program_pid=""
        say "Programm beendet mit Status $program_status"
        case "${1:-}" in
        '') ;;
        # Ended by itself, not by a signal such as a crash.
        normal) [ "$program_status" -lt 128 ] || fail "Status $program_status: durch ein Signal beendet" ;;
        *) [ "$program_status" = "$1" ] || fail "Status $program_status statt $1" ;;
        esac
        ;;
    use-file)
        local found
        found=$(cd "$HOME_DIR" && compgen -G "$1" | head -n1)
        [ -n "$found" ] || fail "keine Datei $1"
        DATA=$HOME_DIR/$found
        ;;
    expect-sql)
        local value
        value=$(sql "$1" 2>&1) || fail "SQL scheiterte: $value"
        [ "$value" = "$2" ] || fail "„$1“ ergab „$value“ statt „$2“"
        ;;
    expect-no-file)
        local pattern found
        for pattern in "$@"; do
            found=$(cd "$HOME_DIR" && compgen -G "$pattern")
            [ -z "$found" ] || fail "Datei übrig: $found"
        done
        ;;
    expect-file)
        [ -n "$(cd "$HOME_DIR" && compgen -G "$1")" ] || fail "keine Datei $1"
        ;;
    *) fail "unbekannter Schritt" ;;
    esac
}

say "Journey $(basename "$journey")"
while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
    [ "$(remaining)" -gt 0 ] || { step=bound; fail "Zeitgrenze von $bound s überschritten"; }
    # The journey files are ours: their words are read as the shell reads them, variables included.
    local_words=()
    eval "local_words=($line)"
    say "[$(($(date +%s) - start_time))s] $line"
    run_step "${local_words[@]}"
done <"$journey"

if program_running; then
    step=end
    fail "das Programm läuft am Ende der Journey noch"
fi
say "bestanden"
