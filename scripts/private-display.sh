# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package and screenshot scripts. start_private_display FOLDER SIZE: an X server of
# our own (its process in $xvfb, for the caller's clean-up), its name in $display; fails when it
# does not come up.
start_private_display() {
    exec 3>"$1/display"
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
    [ -s "$1/display" ] || { echo "Xvfb did not start"; return 1; }
    display=":$(cat "$1/display")"
}
