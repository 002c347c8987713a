# SPDX-License-Identifier: GPL-3.0-or-later
# A native Wayland session for tests and benchmarks: sway headless, run as a throwaway user (sway
# refuses root) with XWayland off, so no X11 path can help. Sourced; needs root and sway.
#
#   sway_session_start DIR   starts it with DIR as that user's home; sets sway_pid, sway_user,
#                            sway_socket (the Wayland socket) and SWAYSOCK (its IPC socket)
#   sway_session_end_compositor, sway_session_run   end the compositor; start it again
#   sway_session_stop        ends it and removes the user
sway_session_start() {
    local dir=$1
    sway_user=pastiq-wl-$$
    sway_dir=$dir
    useradd --no-create-home --home-dir "$dir" --shell /bin/false "$sway_user"
    mkdir -m 700 "$dir/compositor"
    chown "$sway_user" "$dir/compositor"
    printf 'xwayland disable\n' >"$dir/sway.conf"
    chmod 755 "$dir"
    chmod 644 "$dir/sway.conf"
    sway_session_run
}

# The compositor alone: ended (as by a crash of it) and started again at the same socket.
sway_session_end_compositor() {
    kill "$sway_pid" 2>/dev/null
    wait "$sway_pid" 2>/dev/null || true
    sway_pid=""
}
sway_session_run() {
    local i
    setpriv --reuid="$sway_user" --regid="$sway_user" --clear-groups env -i PATH=/usr/bin:/bin HOME="$sway_dir" \
        XDG_RUNTIME_DIR="$sway_dir/compositor" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS=1 sway -c "$sway_dir/sway.conf" >>"$sway_dir/sway.log" 2>&1 &
    sway_pid=$!
    sway_socket=$sway_dir/compositor/wayland-1
    for ((i = 0; i < 100; i++)); do
        [ -S "$sway_socket" ] && ls "$sway_dir"/compositor/sway-ipc.*.sock >/dev/null 2>&1 && break
        sleep 0.1
    done
    [ -S "$sway_socket" ] || return 1
    export SWAYSOCK
    SWAYSOCK=$(ls -t "$sway_dir"/compositor/sway-ipc.*.sock | head -1)
}

sway_session_stop() {
    [ -n "${sway_pid:-}" ] && kill "$sway_pid" 2>/dev/null
    [ -n "${sway_pid:-}" ] && wait "$sway_pid" 2>/dev/null
    sway_pid=""
    [ -n "${sway_user:-}" ] && userdel -r "$sway_user" >/dev/null 2>&1
    sway_user=""
}
