# Shared by e2e.sh and demo.sh: a private Wine environment under the build tree.
#   wine_env_init STATE_DIR   sets WINEPREFIX (made once by wine_env_prepare_prefix, reused)
#   wine_env_start_x          a private Xvfb display (DISPLAY)
#   wine_env_start_sound      a PulseAudio null sink of our own, in a private runtime folder
#   wine_env_start_recording FILE   records the null sink's monitor into FILE (raw 16-bit mono,
#                             22050 Hz) for the whole run, so that tests hear what came out
#   wine_env_prepare_prefix   makes the prefix the first time
#   wine_env_start_idle EXE   one idle Windows process kept alive for the run
#   wine_env_run_logged LOG SECONDS EXE [ARGS...]   runs a Windows program, its output in LOG and shown
#   wine_env_stop             stops all of the above; safe to call twice (use it in a trap)
#   wine_env_use_emulated     Wine commands from here on run in the emulated 32-bit Wine root
#                             (scripts/wine32.sh), which runs 32- and 64-bit programs; all of them
#                             in one namespace, held from wine_env_prepare_prefix to wine_env_stop
#   wine_env_wine ARGS...     runs wine (of the host, or of the emulated root)
# Everything started here is ended by its own process id or through our own prefix.
WINE_ENV_RUNNER=()

wine_env_use_emulated() {
  WINE_ENV_RUNNER=(bash "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/wine32.sh")
}

wine_env_wine() { "${WINE_ENV_RUNNER[@]}" wine "$@"; }
wine_env_wineserver() { "${WINE_ENV_RUNNER[@]}" wineserver "$@"; }

# True when FILE is a 64-bit Windows program (its PE header names the x86-64 machine).
wine_env_is_64bit() {
  od -An -tx1 -j"$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')" -N6 "$1" | grep -q '50 45 00 00 64 86'
}

wine_env_init() {
  WINE_ENV_STATE=$(mkdir -p "$1" && cd "$1" && pwd)
  export WINEPREFIX=$WINE_ENV_STATE/wineprefix
  export WINEDEBUG=-all
  # No downloads of optional runtime components while the prefix is made.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  WINE_ENV_XVFB_PID= WINE_ENV_IDLE_PID= WINE_ENV_PULSE= WINE_ENV_PAREC_PID= WINE_ENV_SESSION_PID=
}

# In the emulated root, a process that holds the namespace every later Wine command joins: the
# wineserver must share it with the programs whose memory it reads and writes.
wine_env_start_session() {
  ((${#WINE_ENV_RUNNER[@]})) && [[ -z ${WINE_ENV_SESSION_PID:-} ]] || return 0
  unset SSS_WINE32_SESSION
  "${WINE_ENV_RUNNER[@]}" sleep infinity </dev/null >/dev/null 2>&1 &
  WINE_ENV_SESSION_PID=$!
  # The process id stays the same through every exec; it is ready once it is the sleep.
  wine_env_wait 60 grep -qx sleep "/proc/$WINE_ENV_SESSION_PID/comm" ||
    { echo "the emulated Wine's namespace did not start" >&2; return 1; }
  export SSS_WINE32_SESSION=$WINE_ENV_SESSION_PID
}

# Polls a command until it succeeds, for at most $1 seconds.
wine_env_wait() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

wine_env_start_x() {
  local fdfile=$WINE_ENV_STATE/display
  rm -f "$fdfile"
  Xvfb -displayfd 5 -screen 0 "${WINE_ENV_SCREEN:-1024x768x24}" -nolisten tcp -nolisten unix \
    5>"$fdfile" >/dev/null 2>&1 &
  WINE_ENV_XVFB_PID=$!
  wine_env_wait 20 test -s "$fdfile" || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$(head -n1 "$fdfile")
}

wine_env_start_sound() {
  export XDG_RUNTIME_DIR=$WINE_ENV_STATE/run
  export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
  export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
  # The cookie beside the socket, not in the home folder: the emulated Wine's root has its own.
  export PULSE_COOKIE=$XDG_RUNTIME_DIR/cookie
  rm -rf "$XDG_RUNTIME_DIR"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n --use-pid-file=yes \
    --load="module-null-sink sink_name=null" --load="module-native-protocol-unix auth-cookie=$PULSE_COOKIE" >/dev/null 2>&1 ||
    { echo "PulseAudio did not start; sound tests will fail" >&2; return 0; }
  WINE_ENV_PULSE=1
}

wine_env_start_recording() {
  [[ -n ${WINE_ENV_PULSE:-} ]] || return 0
  parec -d null.monitor --raw --format=s16le --rate=22050 --channels=1 --latency-msec=20 >"$1" 2>/dev/null &
  WINE_ENV_PAREC_PID=$!
}

wine_env_prepare_prefix() {
  wine_env_start_session || return 1
  # The marker names the prefix's settings: a prefix made with older ones is made again.
  local marker=.sss-ready-2
  ((${#WINE_ENV_RUNNER[@]} == 0)) || marker=.sss-ready-emulated-3
  if [[ ! -f $WINEPREFIX/$marker ]]; then
    echo "creating the Wine prefix $WINEPREFIX (once)"
    rm -rf "$WINEPREFIX"
    wine_env_wine wineboot -i >/dev/null 2>&1
    # Without a window manager, hiding or destroying a managed window waits about 2 s.
    wine_env_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # DirectShow's video renderer draws through Direct3D; on Xvfb's software OpenGL Wine cannot
    # make its context current in a child window (the video's panel), so WMV and MPEG pictures go
    # nowhere. Direct3D's GDI renderer draws them. Not in the emulated root: there Wine 10 corrupts
    # its heap with that renderer while it shows a video, and the process dies.
    if ((${#WINE_ENV_RUNNER[@]} == 0)); then
      wine_env_wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d gdi /f >/dev/null 2>&1
    fi
    wine_env_wineserver -w
    touch "$WINEPREFIX/$marker"
  fi
}

wine_env_start_idle() {
  # The server starts here, without our output: one started by the test program would inherit its
  # output pipe and hold the reader of that pipe open until the end of the run.
  wine_env_wineserver -p </dev/null >/dev/null 2>&1
  "${WINE_ENV_RUNNER[@]}" wine "$1" >/dev/null 2>&1 </dev/null &
  WINE_ENV_IDLE_PID=$!
}

# The program writes into the log file, never into a pipe: Wine's own helper processes that it
# starts (server, services, desktop) inherit its output and outlive it, and would hold a pipe's
# reader open until the end of the run. Returns the program's exit status.
wine_env_run_logged() {
  local log=$1 seconds=$2 status
  shift 2
  : >"$log"
  timeout "$seconds" "${WINE_ENV_RUNNER[@]}" wine "$@" </dev/null >"$log" 2>&1 &
  local program=$!
  tail -n +1 -f --pid="$program" "$log"
  wait "$program" && status=0 || status=$?
  return "$status"
}

wine_env_stop() {
  if [[ -n ${WINE_ENV_IDLE_PID:-} ]]; then
    kill "$WINE_ENV_IDLE_PID" 2>/dev/null || true
    WINE_ENV_IDLE_PID=
  fi
  if [[ -n ${WINEPREFIX:-} && -d ${WINEPREFIX:-/nonexistent} ]]; then
    wine_env_wineserver -k 2>/dev/null || true  # our own prefix only
  fi
  if [[ -n ${WINE_ENV_PAREC_PID:-} ]]; then
    kill "$WINE_ENV_PAREC_PID" 2>/dev/null || true
    wait "$WINE_ENV_PAREC_PID" 2>/dev/null || true
    WINE_ENV_PAREC_PID=
  fi
  if [[ -n ${WINE_ENV_PULSE:-} ]]; then
    pulseaudio --kill 2>/dev/null || true
    WINE_ENV_PULSE=
  fi
  if [[ -n ${WINE_ENV_SESSION_PID:-} ]]; then
    kill "$WINE_ENV_SESSION_PID" 2>/dev/null || true
    wait "$WINE_ENV_SESSION_PID" 2>/dev/null || true
    WINE_ENV_SESSION_PID=
    unset SSS_WINE32_SESSION
  fi
  if [[ -n ${WINE_ENV_XVFB_PID:-} ]]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
}
