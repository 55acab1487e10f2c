# Sourced by the scripts. norvak_start_xvfb starts a virtual X display when
# none is set, exports DISPLAY and sets NORVAK_XVFB_PID (empty when nothing
# was started); norvak_stop_xvfb stops only what was started here.
NORVAK_XVFB_PID=

norvak_start_xvfb() {
  [ -z "${DISPLAY:-}" ] || return 0
  local n pid i
  for n in $(seq 90 250); do
    if [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; then continue; fi
    Xvfb :$n -screen 0 "${NORVAK_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp </dev/null >/dev/null 2>&1 7>&- 8>&- 9>&- &
    pid=$!
    for i in $(seq 100); do
      [ -e /tmp/.X11-unix/X$n ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ -e /tmp/.X11-unix/X$n ] && kill -0 "$pid" 2>/dev/null; then
      NORVAK_XVFB_PID=$pid
      export DISPLAY=:$n
      return 0
    fi
  done
  echo "no X display could be started" >&2
  return 1
}

norvak_stop_xvfb() {
  if [ -n "$NORVAK_XVFB_PID" ]; then
    kill "$NORVAK_XVFB_PID" 2>/dev/null || true
    wait "$NORVAK_XVFB_PID" 2>/dev/null || true
    NORVAK_XVFB_PID=
  fi
}

# A display shared by every Wine program of one build tree, kept running
# between programs: Wine's desktop process outlives a single program and must
# keep talking to the same display. Started once; `scripts/wine-stop` (or the
# end of scripts/test) ends it. Usage: norvak_shared_xvfb BUILD_DIR [RECORD]
norvak_shared_xvfb() {
  [ -z "${DISPLAY:-}" ] || return 0
  local record="$1/${2:-.xvfb}" display pid
  exec 9>"$record.lock"
  flock 9
  if [ -f "$record" ]; then
    read -r display pid < "$record"
    if kill -0 "$pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X${display#:}" ]; then
      export DISPLAY=$display
      exec 9>&-
      return 0
    fi
  fi
  norvak_start_xvfb || { exec 9>&-; return 1; }
  echo "$DISPLAY $NORVAK_XVFB_PID" > "$record"
  NORVAK_XVFB_PID=  # not ours to stop: it stays for the next program
  exec 9>&-
}

# The display of a build tree's prefix: the shared one, or for a prefix of
# another DPI (NORVAK_WINE_DPI) a display of its own, as much larger as the
# DPI is, so that windows scaled up still fit on it whole.
# Usage: norvak_prefix_display BUILD_DIR
norvak_prefix_display() {
  local dpi=${NORVAK_WINE_DPI:-96}
  if [ "$dpi" = 96 ]; then
    norvak_shared_xvfb "$1"
    return
  fi
  unset DISPLAY
  NORVAK_XVFB_SCREEN="$((1280 * dpi / 96))x$((1024 * dpi / 96))x24" norvak_shared_xvfb "$1" ".xvfb-dpi$dpi"
}

# A display for one program at a time, of the size norvak_prefix_display
# gives: the first free of the build tree's numbered displays (kept running
# like the shared one), taken for as long as the caller keeps descriptor 7
# open; programs running side by side then never lie over each other.
# Sets NORVAK_DISPLAY_SLOT. Usage: norvak_slot_display BUILD_DIR
norvak_slot_display() {
  local dpi=${NORVAK_WINE_DPI:-96} record=.xvfb-slot screen=${NORVAK_XVFB_SCREEN:-} slot
  if [ "$dpi" != 96 ]; then
    record=.xvfb-dpi$dpi-slot
    screen="$((1280 * dpi / 96))x$((1024 * dpi / 96))x24"
  fi
  for slot in $(seq 0 31); do
    exec 7>"$1/$record$slot.busy"
    flock -n 7 || continue
    unset DISPLAY
    NORVAK_XVFB_SCREEN=$screen norvak_shared_xvfb "$1" "$record$slot" || { exec 7>&-; return 1; }
    NORVAK_DISPLAY_SLOT=$slot
    return 0
  done
  exec 7>&-
  echo "no free display slot in $1" >&2
  return 1
}
