<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppSourcePrivacyPolicy</name>
    <message>
        <source>com.1password.1password, com.agilebits.onepassword7, plus 1Password name matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>com.bitwarden.desktop, plus Bitwarden name matches</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AvahiServiceDiscovery</name>
    <message>
        <source>No D-Bus system bus (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Avahi daemon is not running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Avahi daemon stopped.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipDetails</name>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipListQueries</name>
    <message numerus="yes">
        <source>%n clips</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Clips shown, of all clips.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipPresentation</name>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On its clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not delivered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the counts of files and of folders: &quot;2 files, 1 folder&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The files&apos; count, then their total size: &quot;1 file · 482.1 kB&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HEX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 char</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 chars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s ago</source>
        <extracomment>Seconds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m ago</source>
        <extracomment>Minutes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h ago</source>
        <extracomment>Hours.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Days.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardPayloadDisplay</name>
    <message>
        <source>Code snippet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2 image</source>
        <extracomment>Width and height in pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty text clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 snippet</source>
        <extracomment>A language&apos;s name: &quot;Json snippet&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardPayloadSearch</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oldest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipboardPrivacyRules</name>
    <message>
        <source>a password manager</source>
        <extracomment>Stands for the program&apos;s name in &quot;Skipped clipboard from %1.&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped clipboard from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped clipboard from excluded app %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %1&apos;s clip from %2.</source>
        <extracomment>The sending computer, then the program the clip was copied from.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped %1&apos;s clip from excluded app %2.</source>
        <extracomment>The sending computer, then the program the clip was copied from.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>Search clips, links, text…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SORT BY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oldest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ControlClient</name>
    <message>
        <source>%1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a whole number, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing %1</source>
        <extracomment>A word of the command&apos;s usage: &quot;missing NAME-OR-ID&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 expected, not &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No nearby computers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nearby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto-sync on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto-sync off</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n computers claim this id</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(new certificate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>taken by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (its reason is in the session&apos;s log)</source>
        <extracomment>Why the bus could not start Pastiq.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it ended as it started (its reason is in the session&apos;s log)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastiq is not running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastiq is not running and could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopBoundHotkeys</name>
    <message>
        <source>Settings → Keyboard → Custom Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Settings → Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sway&apos;s configuration (bindsym … exec …)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hyprland&apos;s configuration (bind = … exec …)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>your desktop&apos;s keyboard settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceSidebar</name>
    <message>
        <source>%1 of %2 syncing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/%2 on</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileStaging</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a file name: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Pastiq</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQAddComputerSheet</name>
    <message>
        <source>Add a computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching for nearby computers…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap a computer to pair. Both computers need Pastiq open on the same network.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQClipCard</name>
    <message>
        <source>Solid color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQDetailPanel</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DELIVERY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEND TO DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first %1 of %2 characters. Copy to clipboard copies all of it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show %1 in its folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not on this computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQExcludedAppsSheet</name>
    <message>
        <source>Excluded apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No excluded apps yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQFoundTile</name>
    <message>
        <source>Synced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks to pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap to pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for it to accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, code %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQPairingSheet</name>
    <message>
        <source>Code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do these codes match the other screen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was paired with another certificate. Accept only if it was set up again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQRenameSheet</name>
    <message>
        <source>Rename %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its own name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQSettingsSheet</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastiq %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQSheetHeader</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQShortcutField</name>
    <message>
        <source>Recording… press keys</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQSidebar</name>
    <message>
        <source>DEVICES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THIS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQSpotlightView</name>
    <message>
        <source>Quick search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search your clipboard across every computer…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search your clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEND TO DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>navigate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quick copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQStepperControl</name>
    <message>
        <source>Fewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQTitleBar</name>
    <message>
        <source>Pastiq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PQWindowButtons</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PairingRequest</name>
    <message>
        <source>%1 has a new certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wants to pair</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PeerDirectory</name>
    <message>
        <source>Not trusted: two computers claim to be %1. Compare the verification codes on both screens and trust it when only one is nearby.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not trusted: %1 is not nearby. Trust it once it is found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trusted %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivateFile</name>
    <message>
        <source>Cannot write %1: %2</source>
        <extracomment>The path, then the system&apos;s words for why.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others can change %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make %1 private.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReceivedItemDiskStore</name>
    <message>
        <source>Saved to Text.</source>
        <extracomment>&quot;Text&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved to Images.</source>
        <extracomment>&quot;Images&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save a copy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some file references could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved to Files.</source>
        <extracomment>&quot;Files&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files to Files.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Saved 1 file. Some references were skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files. Some references were skipped.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectionSound</name>
    <message>
        <source>Clip received</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SensitiveContentPolicy</name>
    <message>
        <source>Private key material detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible token, API key, or credential detected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Run without any window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print every status line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start in the tray, the window closed (as at login).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept connections from other computers on this TCP port (default: any free port, announced by DNS-SD).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number</source>
        <extracomment>The value of --port, shown as &lt;number&gt;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard history and peer-to-peer clipboard sync.

Started without a command, Pastiq runs (or brings the running one&apos;s window forward).
A command talks to the running Pastiq:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the clipboard lives in a graphical session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the window needs X11 or XWayland (DISPLAY is not set); pastiq --headless keeps the clipboard on Wayland alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port needs a number from 0 to 65535, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastiq is already running; `pastiq status` talks to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot take the bus name %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no D-Bus session bus: `pastiq &lt;command&gt;` cannot reach this Pastiq.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard: Wayland data control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard: X11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (the compositor went away; connecting again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the main window could not be made (are the QML packages installed?).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StorageFailure</name>
    <message>
        <source>the history</source>
        <extracomment>What cannot be saved, in &quot;Pastiq cannot save %1&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permission is denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk reported an error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastiq cannot save %1: %2 (%3).</source>
        <extracomment>What, why, and the path.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastiq cannot save %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2). Nothing is lost while Pastiq runs: it keeps trying.</source>
        <extracomment>Why, and the path.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is saved again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextMetrics</name>
    <message>
        <source>%1 byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TlsIdentity</name>
    <message>
        <source>OpenSSL could not make a key and certificate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TlsNetwork</name>
    <message>
        <source>This computer has no TLS certificate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot listen on port %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turned away %1 connection(s) from %2 host(s) that did not say who they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unreliable message may hold at most %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message is larger than %1 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too much is still waiting to be sent to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayStatusItem</name>
    <message>
        <source>Open Pastiq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Pastiq</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::ClipActions</name>
    <message>
        <source>Copy to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste into previous application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save image as…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application to paste into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No browser could open the link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image is no longer in the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the image: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::ControlService</name>
    <message>
        <source>No nearby computer is called &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Several computers answer to &quot;%1&quot;: use the id `pastiq devices` shows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No clip in the history has the id &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No open file came with the request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings reset to defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown kind &quot;%1&quot;: one of all, text, image, link, color.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No shortcut is called &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::MainWindowModel</name>
    <message>
        <source>Waiting for %1 to accept…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already synced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for %1 to accept… Code %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New certificate — compare codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired · away since %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired · away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing · 1 clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Syncing · %n clips</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No clips yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No clips match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No devices syncing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy something in any application and it appears here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try a different search or filter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on sync for a device in the sidebar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer syncing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 syncing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair again…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop syncing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start syncing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpaired %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clip cannot be restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::PastiqApp</name>
    <message>
        <source>Copied; no application to paste into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save image as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <extracomment>Keep &quot;(*.png)&quot;: the dialog reads the pattern from it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No system tray on this desktop: open Pastiq with its shortcut or by starting it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::PastiqCoordinator</name>
    <message>
        <source>Saved image locally. Image sync is paused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved locally. Sync is off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This clip is too large to keep (%1; the limit is %2). Skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent: image sync is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent: sync is paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings reset to defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync to All is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync to All is off. Trusted computers stay available for manual sends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image sync enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image sync paused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots will sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot syncing is off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming clips will respect excluded-app rules.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming clips will ignore custom excluded-app rules.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password manager clips are blocked from team sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password manager clips can sync when sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history could not be read; it is kept in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to the history could not be read; the history as it was is kept in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That history item is no longer available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clip is on the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clip cannot be restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clip cannot be restored; its pin is back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip pinned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip unpinned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history could not be exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Left out %1 whose content could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That file is not a Pastiq history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 beyond the history limit of %2 not kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code %1. Do these codes match the other screen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not paired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync is off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Approve a nearby computer or keep syncing locally.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Pastiq kept it out of team sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Pastiq kept it local.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Use the same send action again within 30 seconds to send once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No frontmost app was detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluded %1 from sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed %1 from exclusions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot saved locally. Image sync is paused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot saved locally. Sync is off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A shortcut is taken by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: choose another in Pastiq&apos;s settings (Shortcuts).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind Pastiq&apos;s shortcuts in your desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop gives keys only to commands bound in %1. Bind a key there to each of: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This desktop binds keys in %1: bind %2 there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That shortcut is already used by Pastiq.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That shortcut is taken by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No clips to paste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clip is on the clipboard: press Ctrl+V to paste it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored image from %1. Image sync is paused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming image exceeds the size limit. Skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept a clip from %1 in the history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A clip from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A clip stayed on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Send it from the history if it should go.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No synced computers to send to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing sendable is in the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary sync window ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing resumed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing paused — running on battery.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::PeerSync</name>
    <message>
        <source>Unblock %1 before pairing with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already paired with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not paired: two computers claim to be %1. Pair with it when only one is nearby.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not paired: %1 is not nearby. Pair with it once it is found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for %1 to accept…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pairing request from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not paired: two computers claim to be %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Declined pairing with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 asks to pair. Compare the codes on both screens: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 declined the pairing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 unpaired this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not answer the pairing request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection dropped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing connection to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nearby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing the nearby computer connection...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computer woke up. Refreshing nearby computers...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display woke up. Refreshing nearby computers...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received invalid data from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>browser tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image is larger than the sync limit (%1): kept on this computer, not sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent: larger than the sync limit (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No trusted connected device is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved locally. Waiting for a trusted computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent: it holds a private key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent: it looks like a secret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This clip is too large to sync (over %1): kept on this computer, not sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sent: too large to sync (over %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synced %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send failed to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missed clips while away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not delivered before quitting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivered to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 updated its clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 skipped this clip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send receipt to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching for nearby computers...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard sync disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found %1. Approval needed before connecting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found %1. Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found %1. Waiting for their connection...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost sight of %1. Refreshing nearby computers...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused %1: it claimed two different device ids.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked invitation from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Approval required for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advertising failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browsing failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to %1 computer(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for a trusted nearby computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unblocked %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpaired %1; with approval off it may still connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpaired %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a paired computer can be renamed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is now called %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trust this computer before changing auto-sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-sync enabled for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-sync paused for %1. Manual send stays available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::PortalGlobalShortcuts</name>
    <message>
        <source>Search the clipboard history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Pastiq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send the clipboard to your computers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste the latest clip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::SettingsSheetModel</name>
    <message>
        <source>Pastiq Spotlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Pastiq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp; sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste last clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick clipboard search overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring the window forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy selection and push it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste the most recent clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match your desktop, or force a look</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Pastiq when you sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in system tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the Pastiq icon in the panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also show the window in the taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound on sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A soft chime when a clip arrives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify of received clips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A notification for each clip from another computer while the window is closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New computers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to treat computers that appear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require approval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm before a computer can pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause on battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop syncing while on battery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocked: refused until unblocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips to keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many recent clips to remember</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync screenshots and copied images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync screenshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-sync screenshots saved to your screenshot folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max image size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip images larger than this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear on quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget history when Pastiq quits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local network only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pastiq never routes clips over the internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypt transfers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every transfer is end-to-end encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore password fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip clips from password managers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluded apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps Pastiq never reads from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind “%1” in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taken by another program — choose another</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the default shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync engine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local peer discovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore everything to defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep only %1 clips?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 1 oldest clip will be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The %n oldest clips will be deleted.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unblocked %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clips beyond the default of %1 will be deleted: %2 of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every setting goes back to its default. The history stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already %2</source>
        <extracomment>A key chord, then the shortcut that has it: &quot;Ctrl+Alt+V is already “Open Pastiq”&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is taken by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add current app (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pastiq::SpotlightController</name>
    <message>
        <source>1 result</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n results</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No clips yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No clips match “%1”</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
