# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for pastiq

# The ids (and one-word names) the running Pastiq knows: pastiq devices|history --json.
function __pastiq_ids --argument-names what field limit
    set -l args $what --json
    test -n "$limit"; and set -a args --limit $limit
    pastiq $args 2>/dev/null | string match -ar '"'$field'":"[^" ]*"' | string replace -r '^"[^"]*":"(.*)"$' '$1'
end

set -l commands status devices add-computer pair trust reject unpair block unblock rename auto-sync history shortcuts restore pin delete send export import reset-settings quit quick-search open send-clipboard paste-last
set -l device_commands pair trust reject unpair block unblock rename auto-sync
set -l item_commands restore pin delete

complete -c pastiq -f
complete -c pastiq -n "not __fish_seen_subcommand_from $commands" -a "$commands"
complete -c pastiq -n "not __fish_seen_subcommand_from $commands" -l headless -d "Watch the clipboard without a window"
complete -c pastiq -n "not __fish_seen_subcommand_from $commands" -l background -d "Start in the tray"
complete -c pastiq -n "not __fish_seen_subcommand_from $commands" -l verbose -d "Print every status line"
complete -c pastiq -n "not __fish_seen_subcommand_from $commands" -l port -r -d "TCP port for other computers"
complete -c pastiq -n "not __fish_seen_subcommand_from $commands" -l version -d "Print the version"
complete -c pastiq -l help -d "Usage"
complete -c pastiq -n "__fish_seen_subcommand_from $device_commands; and test (count (commandline -opc)) -eq 2" \
    -a "(__pastiq_ids devices id; __pastiq_ids devices name)"
complete -c pastiq -n "__fish_seen_subcommand_from auto-sync; and test (count (commandline -opc)) -eq 3" -a "on off"
complete -c pastiq -n "__fish_seen_subcommand_from $item_commands; and test (count (commandline -opc)) -eq 2" \
    -a "(__pastiq_ids history id 50)"
complete -c pastiq -n "__fish_seen_subcommand_from devices shortcuts history" -l json -d "As JSON"
complete -c pastiq -n "__fish_seen_subcommand_from history" -l limit -r -d "At most this many"
complete -c pastiq -n "__fish_seen_subcommand_from history" -l offset -r -d "After this many"
complete -c pastiq -n "__fish_seen_subcommand_from history" -l search -r -d "Clips with these words"
complete -c pastiq -n "__fish_seen_subcommand_from history" -l kind -r -a "all text image link color" -d "Clips of this kind"
complete -c pastiq -n "__fish_seen_subcommand_from reset-settings" -l yes -d "Reset them"
complete -c pastiq -n "__fish_seen_subcommand_from send" -l to -r -a "(__pastiq_ids devices id; __pastiq_ids devices name)" -d "The computer"
complete -c pastiq -n "__fish_seen_subcommand_from send" -l item -r -a "(__pastiq_ids history id 50)" -d "A clip of the history"
complete -c pastiq -n "__fish_seen_subcommand_from export import" -F
