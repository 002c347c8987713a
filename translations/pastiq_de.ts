<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppSourcePrivacyPolicy</name>
    <message>
        <source>com.1password.1password, com.agilebits.onepassword7, plus 1Password name matches</source>
        <translation>com.1password.1password, com.agilebits.onepassword7 sowie Apps mit „1Password“ im Namen</translation>
    </message>
    <message>
        <source>com.bitwarden.desktop, plus Bitwarden name matches</source>
        <translation>com.bitwarden.desktop sowie Apps mit „Bitwarden“ im Namen</translation>
    </message>
</context>
<context>
    <name>AvahiServiceDiscovery</name>
    <message>
        <source>No D-Bus system bus (%1).</source>
        <translation>Kein D-Bus-Systembus (%1).</translation>
    </message>
    <message>
        <source>The Avahi daemon is not running.</source>
        <translation>Der Avahi-Dienst läuft nicht.</translation>
    </message>
    <message>
        <source>The Avahi daemon stopped.</source>
        <translation>Der Avahi-Dienst wurde beendet.</translation>
    </message>
</context>
<context>
    <name>ClipDetails</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Text snippet</source>
        <translation>Textausschnitt</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>ClipListQueries</name>
    <message numerus="yes">
        <source>%n clips</source>
        <translation>
            <numerusform>%n Clip</numerusform>
            <numerusform>%n Clips</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Clips shown, of all clips.</extracomment>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>ClipPresentation</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Zugestellt</translation>
    </message>
    <message>
        <source>On its clipboard</source>
        <translation>In seiner Zwischenablage</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Not delivered</source>
        <translation>Nicht zugestellt</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation>1 Ordner</translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation>
            <numerusform>%n Ordner</numerusform>
            <numerusform>%n Ordner</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the counts of files and of folders: &quot;2 files, 1 folder&quot;.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>The files&apos; count, then their total size: &quot;1 file · 482.1 kB&quot;.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>1 char</source>
        <translation>1 Zeichen</translation>
    </message>
    <message>
        <source>%1 chars</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>gerade eben</translation>
    </message>
    <message>
        <source>%1s ago</source>
        <extracomment>Seconds.</extracomment>
        <translation>vor %1 Sek.</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <extracomment>Minutes.</extracomment>
        <translation>vor %1 Min.</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <extracomment>Hours.</extracomment>
        <translation>vor %1 Std.</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Days.</extracomment>
        <translation>vor %1 Tagen</translation>
    </message>
</context>
<context>
    <name>ClipboardPayloadDisplay</name>
    <message>
        <source>Code snippet</source>
        <translation>Codeausschnitt</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 Zeichen</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation>
            <numerusform>%n Ordner</numerusform>
            <numerusform>%n Ordner</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Browser tab</source>
        <translation>Browser-Tab</translation>
    </message>
    <message>
        <source>%1 × %2 image</source>
        <extracomment>Width and height in pixels.</extracomment>
        <translation>Bild (%1 × %2)</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Empty text clip</source>
        <translation>Leerer Text-Clip</translation>
    </message>
    <message>
        <source>%1 snippet</source>
        <extracomment>A language&apos;s name: &quot;Json snippet&quot;.</extracomment>
        <translation>%1-Ausschnitt</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n Element</numerusform>
            <numerusform>%n Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>ClipboardPayloadSearch</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Neueste</translation>
    </message>
    <message>
        <source>Oldest</source>
        <translation>Älteste</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Browser Tab</source>
        <translation>Browser-Tab</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>ClipboardPrivacyRules</name>
    <message>
        <source>a password manager</source>
        <extracomment>Stands for the program&apos;s name in &quot;Skipped clipboard from %1.&quot;.</extracomment>
        <translation>einem Passwortmanager</translation>
    </message>
    <message>
        <source>Skipped clipboard from %1.</source>
        <translation>Zwischenablage von %1 übersprungen.</translation>
    </message>
    <message>
        <source>Skipped clipboard from excluded app %1.</source>
        <translation>Zwischenablage der ausgeschlossenen App %1 übersprungen.</translation>
    </message>
    <message>
        <source>Skipped %1&apos;s clip from %2.</source>
        <extracomment>The sending computer, then the program the clip was copied from.</extracomment>
        <translation>Clip von %1 aus %2 übersprungen.</translation>
    </message>
    <message>
        <source>Skipped %1&apos;s clip from excluded app %2.</source>
        <extracomment>The sending computer, then the program the clip was copied from.</extracomment>
        <translation>Clip von %1 aus der ausgeschlossenen App %2 übersprungen.</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>Search clips, links, text…</source>
        <translation>Clips, Links, Text durchsuchen…</translation>
    </message>
    <message>
        <source>Search clips</source>
        <translation>Clips durchsuchen</translation>
    </message>
    <message>
        <source>Sort: %1</source>
        <translation>Sortierung: %1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>All clips</source>
        <translation>Alle Clips</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Angeheftet</translation>
    </message>
    <message>
        <source>Clips</source>
        <translation>Clips</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>SORT BY</source>
        <translation>SORTIEREN NACH</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Neueste</translation>
    </message>
    <message>
        <source>Oldest</source>
        <translation>Älteste</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>ControlClient</name>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 wurde zweimal angegeben</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 benötigt einen Wert</translation>
    </message>
    <message>
        <source>%1 needs a whole number, not &quot;%2&quot;</source>
        <translation>%1 benötigt eine ganze Zahl, nicht „%2“</translation>
    </message>
    <message>
        <source>missing %1</source>
        <extracomment>A word of the command&apos;s usage: &quot;missing NAME-OR-ID&quot;.</extracomment>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>%1 expected, not &quot;%2&quot;</source>
        <translation>%1 erwartet, nicht „%2“</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot;</source>
        <translation>unerwartet: „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not fit</source>
        <translation>„%1“ passt nicht</translation>
    </message>
    <message>
        <source>No nearby computers.</source>
        <translation>Keine Computer in der Nähe.</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>nearby</source>
        <translation>in der Nähe</translation>
    </message>
    <message>
        <source>away</source>
        <translation>nicht erreichbar</translation>
    </message>
    <message>
        <source>auto-sync on</source>
        <translation>automatische Synchronisierung an</translation>
    </message>
    <message>
        <source>auto-sync off</source>
        <translation>automatische Synchronisierung aus</translation>
    </message>
    <message numerus="yes">
        <source>%n computers claim this id</source>
        <translation>
            <numerusform>%n Computer beansprucht diese ID</numerusform>
            <numerusform>%n Computer beanspruchen diese ID</numerusform>
        </translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>(new certificate)</source>
        <translation>(neues Zertifikat)</translation>
    </message>
    <message>
        <source>active</source>
        <translation>aktiv</translation>
    </message>
    <message>
        <source>taken by another program</source>
        <translation>von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>The history is empty.</source>
        <translation>Der Verlauf ist leer.</translation>
    </message>
    <message>
        <source>pinned</source>
        <translation>angeheftet</translation>
    </message>
    <message>
        <source>%1 (its reason is in the session&apos;s log)</source>
        <extracomment>Why the bus could not start Pastiq.</extracomment>
        <translation>%1 (der Grund steht im Protokoll der Sitzung)</translation>
    </message>
    <message>
        <source>it ended as it started (its reason is in the session&apos;s log)</source>
        <translation>es wurde gleich nach dem Start wieder beendet (der Grund steht im Protokoll der Sitzung)</translation>
    </message>
    <message>
        <source>Pastiq is not running.</source>
        <translation>Pastiq läuft nicht.</translation>
    </message>
    <message>
        <source>Pastiq is not running and could not be started: %1</source>
        <translation>Pastiq läuft nicht und konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The history cannot be read as it is on the disk; start Pastiq, which keeps what it cannot read aside.</source>
        <translation>Der Verlauf lässt sich so, wie er auf der Festplatte liegt, nicht lesen; starten Sie Pastiq, das beiseitelegt, was es nicht lesen kann.</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>unter %1</translation>
    </message>
</context>
<context>
    <name>DesktopBoundHotkeys</name>
    <message>
        <source>Settings → Keyboard → Custom Shortcuts</source>
        <translation>Einstellungen → Tastatur → Eigene Tastenkürzel</translation>
    </message>
    <message>
        <source>System Settings → Shortcuts</source>
        <translation>Systemeinstellungen → Kurzbefehle</translation>
    </message>
    <message>
        <source>sway&apos;s configuration (bindsym … exec …)</source>
        <translation>der Konfiguration von sway (bindsym … exec …)</translation>
    </message>
    <message>
        <source>Hyprland&apos;s configuration (bind = … exec …)</source>
        <translation>der Konfiguration von Hyprland (bind = … exec …)</translation>
    </message>
    <message>
        <source>your desktop&apos;s keyboard settings</source>
        <translation>den Tastatureinstellungen Ihrer Arbeitsumgebung</translation>
    </message>
</context>
<context>
    <name>DeviceSidebar</name>
    <message>
        <source>%1 of %2 syncing</source>
        <translation>%1 von %2 synchronisieren</translation>
    </message>
    <message>
        <source>%1/%2 on</source>
        <translation>%1/%2 aktiv</translation>
    </message>
</context>
<context>
    <name>FileStaging</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Der Ordner %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Not a file name: %1</source>
        <translation>Kein Dateiname: %1</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>1 clip</source>
        <translation>1 Clip</translation>
    </message>
    <message>
        <source>%1 clips</source>
        <translation>%1 Clips</translation>
    </message>
    <message>
        <source>The history could not be exported.</source>
        <translation>Der Verlauf konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Exported %1.</source>
        <translation>%1 exportiert.</translation>
    </message>
    <message>
        <source> Left out %1 whose content could not be read.</source>
        <translation> %1 mit unlesbarem Inhalt ausgelassen.</translation>
    </message>
</context>
<context>
    <name>HistoryListJson</name>
    <message>
        <source>Unknown kind &quot;%1&quot;: one of all, text, image, link, color.</source>
        <translation>Unbekannte Art „%1“: erlaubt sind all, text, image, link, color.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Pastiq</source>
        <translation>Pastiq</translation>
    </message>
</context>
<context>
    <name>PQAddComputerSheet</name>
    <message>
        <source>Add a computer</source>
        <translation>Computer hinzufügen</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>Searching for nearby computers…</source>
        <translation>Suche nach Computern in der Nähe…</translation>
    </message>
    <message>
        <source>Tap a computer to pair. Both computers need Pastiq open on the same network.</source>
        <translation>Klicken Sie auf einen Computer, um ihn zu koppeln. Auf beiden Computern muss Pastiq im selben Netzwerk geöffnet sein.</translation>
    </message>
    <message>
        <source>Add by address…</source>
        <translation>Über Adresse hinzufügen…</translation>
    </message>
    <message>
        <source>Address of the computer</source>
        <translation>Adresse des Computers</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Host or IP address[:port]</source>
        <translation>Host oder IP-Adresse[:Port]</translation>
    </message>
</context>
<context>
    <name>PQClipCard</name>
    <message>
        <source>Solid color</source>
        <translation>Volltonfarbe</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Formatted text</source>
        <translation>Formatierter Text</translation>
    </message>
</context>
<context>
    <name>PQDetailPanel</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Close details</source>
        <translation>Details schließen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Captured</source>
        <translation>Erfasst</translation>
    </message>
    <message>
        <source>DELIVERY</source>
        <translation>ZUSTELLUNG</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>SEND TO DEVICE</source>
        <translation>AN GERÄT SENDEN</translation>
    </message>
    <message>
        <source>Send to %1</source>
        <translation>An %1 senden</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>pausiert</translation>
    </message>
    <message>
        <source>Clip text</source>
        <translation>Clip-Text</translation>
    </message>
    <message>
        <source>The first %1 of %2 characters. Copy to clipboard copies all of it.</source>
        <translation>Die ersten %1 von %2 Zeichen. „In die Zwischenablage kopieren“ kopiert den gesamten Text.</translation>
    </message>
    <message>
        <source>Show %1 in its folder</source>
        <translation>%1 im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Not on this computer</source>
        <translation>Nicht auf diesem Computer</translation>
    </message>
    <message>
        <source>Formatted text</source>
        <translation>Formatierter Text</translation>
    </message>
    <message>
        <source>Copy as plain text</source>
        <translation>Als reinen Text kopieren</translation>
    </message>
</context>
<context>
    <name>PQExcludedAppsSheet</name>
    <message>
        <source>Excluded apps</source>
        <translation>Ausgeschlossene Apps</translation>
    </message>
    <message>
        <source>No excluded apps yet.</source>
        <translation>Noch keine ausgeschlossenen Apps.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>PQFoundTile</name>
    <message>
        <source>Synced</source>
        <translation>Synchronisiert</translation>
    </message>
    <message>
        <source>Waiting…</source>
        <translation>Warten…</translation>
    </message>
    <message>
        <source>Asks to pair</source>
        <translation>Möchte sich koppeln</translation>
    </message>
    <message>
        <source>New certificate</source>
        <translation>Neues Zertifikat</translation>
    </message>
    <message>
        <source>Tap to pair</source>
        <translation>Zum Koppeln klicken</translation>
    </message>
    <message>
        <source>waiting for it to accept</source>
        <translation>wartet auf Annahme</translation>
    </message>
    <message>
        <source>, code %1</source>
        <translation>, Code %1</translation>
    </message>
</context>
<context>
    <name>PQPairingSheet</name>
    <message>
        <source>Code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>Do these codes match the other screen?</source>
        <translation>Stimmen diese Codes mit denen auf dem anderen Bildschirm überein?</translation>
    </message>
    <message>
        <source>It was paired with another certificate. Accept only if it was set up again.</source>
        <translation>Der Computer war mit einem anderen Zertifikat gekoppelt. Nehmen Sie nur an, wenn er neu eingerichtet wurde.</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Annehmen</translation>
    </message>
</context>
<context>
    <name>PQRenameSheet</name>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
    <message>
        <source>Its own name</source>
        <translation>Eigener Name</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Name on this computer</source>
        <translation>Name auf diesem Computer</translation>
    </message>
</context>
<context>
    <name>PQSettingsSheet</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Pastiq %1</source>
        <translation>Pastiq %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PQSheetHeader</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>PQShortcutField</name>
    <message>
        <source>Recording… press keys</source>
        <translation>Aufnahme… Tasten drücken</translation>
    </message>
</context>
<context>
    <name>PQSidebar</name>
    <message>
        <source>DEVICES</source>
        <translation>GERÄTE</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>%1, this computer</source>
        <translation>%1, dieser Computer</translation>
    </message>
    <message>
        <source>THIS</source>
        <translation>DIESER</translation>
    </message>
    <message>
        <source>Sync with %1</source>
        <translation>Mit %1 synchronisieren</translation>
    </message>
    <message>
        <source>Add a computer</source>
        <translation>Computer hinzufügen</translation>
    </message>
</context>
<context>
    <name>PQSpotlightView</name>
    <message>
        <source>Quick search</source>
        <translation>Schnellsuche</translation>
    </message>
    <message>
        <source>Search your clipboard across every computer…</source>
        <translation>Zwischenablage aller Computer durchsuchen…</translation>
    </message>
    <message>
        <source>Search your clipboard</source>
        <translation>Zwischenablage durchsuchen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Captured</source>
        <translation>Erfasst</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>SEND TO DEVICE</source>
        <translation>AN GERÄT SENDEN</translation>
    </message>
    <message>
        <source>Send to %1</source>
        <translation>An %1 senden</translation>
    </message>
    <message>
        <source>away</source>
        <translation>nicht erreichbar</translation>
    </message>
    <message>
        <source>navigate</source>
        <translation>navigieren</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>kopieren</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>einfügen</translation>
    </message>
    <message>
        <source>quick copy</source>
        <translation>schnell kopieren</translation>
    </message>
    <message>
        <source>close</source>
        <translation>schließen</translation>
    </message>
</context>
<context>
    <name>PQStepperControl</name>
    <message>
        <source>Fewer</source>
        <translation>Weniger</translation>
    </message>
    <message>
        <source>%1 number</source>
        <translation>%1 (Zahl)</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
</context>
<context>
    <name>PQTitleBar</name>
    <message>
        <source>Pastiq</source>
        <translation>Pastiq</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>PQWindowButtons</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
</context>
<context>
    <name>PairingRequest</name>
    <message>
        <source>%1 has a new certificate</source>
        <translation>%1 hat ein neues Zertifikat</translation>
    </message>
    <message>
        <source>%1 wants to pair</source>
        <translation>%1 möchte sich koppeln</translation>
    </message>
</context>
<context>
    <name>PeerDirectory</name>
    <message>
        <source>Not trusted: two computers claim to be %1. Compare the verification codes on both screens and trust it when only one is nearby.</source>
        <translation>Nicht vertraut: Zwei Computer geben sich als %1 aus. Vergleichen Sie die Verifizierungscodes auf beiden Bildschirmen und vertrauen Sie ihm erst, wenn nur einer in der Nähe ist.</translation>
    </message>
    <message>
        <source>Not trusted: %1 is not nearby. Trust it once it is found.</source>
        <translation>Nicht vertraut: %1 ist nicht in der Nähe. Vertrauen Sie ihm, sobald er gefunden wurde.</translation>
    </message>
    <message>
        <source>Trusted %1.</source>
        <translation>%1 ist jetzt vertrauenswürdig.</translation>
    </message>
    <message>
        <source>device</source>
        <translation>Das Gerät</translation>
    </message>
</context>
<context>
    <name>PrivateFile</name>
    <message>
        <source>Cannot write %1: %2</source>
        <extracomment>The path, then the system&apos;s words for why.</extracomment>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Der Ordner %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s.</source>
        <translation>%1 ist kein Ordner dieses Benutzers.</translation>
    </message>
    <message>
        <source>Others can change %1.</source>
        <translation>Andere können %1 ändern.</translation>
    </message>
    <message>
        <source>Cannot make %1 private.</source>
        <translation>%1 kann nicht vor dem Zugriff anderer geschützt werden.</translation>
    </message>
</context>
<context>
    <name>ReceivedItemDiskStore</name>
    <message>
        <source>Saved to Text.</source>
        <extracomment>&quot;Text&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation>In „Text“ gespeichert.</translation>
    </message>
    <message>
        <source>Saved to Images.</source>
        <extracomment>&quot;Images&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation>In „Images“ gespeichert.</translation>
    </message>
    <message>
        <source>Could not save a copy: %1</source>
        <translation>Es konnte keine Kopie gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Some file references could not be saved.</source>
        <translation>Einige Dateiverweise konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Saved to Files.</source>
        <extracomment>&quot;Files&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation>In „Files“ gespeichert.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files to Files.</source>
        <translation>
            <numerusform>%n Datei in „Files“ gespeichert.</numerusform>
            <numerusform>%n Dateien in „Files“ gespeichert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved 1 file. Some references were skipped.</source>
        <translation>1 Datei gespeichert. Einige Verweise wurden übersprungen.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files. Some references were skipped.</source>
        <translation>
            <numerusform>%n Datei gespeichert. Einige Verweise wurden übersprungen.</numerusform>
            <numerusform>%n Dateien gespeichert. Einige Verweise wurden übersprungen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectionSound</name>
    <message>
        <source>Clip received</source>
        <translation>Clip empfangen</translation>
    </message>
</context>
<context>
    <name>SensitiveContentPolicy</name>
    <message>
        <source>Private key material detected.</source>
        <translation>Privates Schlüsselmaterial erkannt.</translation>
    </message>
    <message>
        <source>Possible token, API key, or credential detected.</source>
        <translation>Möglicherweise Token, API-Schlüssel oder Zugangsdaten erkannt.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Run without any window.</source>
        <translation>Ohne Fenster ausführen.</translation>
    </message>
    <message>
        <source>Print every status line.</source>
        <translation>Jede Statuszeile ausgeben.</translation>
    </message>
    <message>
        <source>Start in the tray, the window closed (as at login).</source>
        <translation>Im Infobereich starten, mit geschlossenem Fenster (wie bei der Anmeldung).</translation>
    </message>
    <message>
        <source>Accept connections from other computers on this TCP port (default: any free port, announced by DNS-SD).</source>
        <translation>Verbindungen anderer Computer an diesem TCP-Port annehmen (Vorgabe: ein beliebiger freier Port, per DNS-SD bekannt gegeben).</translation>
    </message>
    <message>
        <source>number</source>
        <extracomment>The value of --port, shown as &lt;number&gt;.</extracomment>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Clipboard history and peer-to-peer clipboard sync.

Started without a command, Pastiq runs (or brings the running one&apos;s window forward).
A command talks to the running Pastiq:

</source>
        <translation>Verlauf der Zwischenablage und Peer-to-Peer-Synchronisierung der Zwischenablage.

Ohne Befehl gestartet, läuft Pastiq (oder holt das Fenster der bereits laufenden Instanz nach vorn).
Ein Befehl wendet sich an das laufende Pastiq:

</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the clipboard lives in a graphical session.</source>
        <translation>keine Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); die Zwischenablage gibt es nur in einer grafischen Sitzung.</translation>
    </message>
    <message>
        <source>the window needs X11 or XWayland (DISPLAY is not set); pastiq --headless keeps the clipboard on Wayland alone.</source>
        <translation>das Fenster benötigt X11 oder XWayland (DISPLAY ist nicht gesetzt); mit pastiq --headless funktioniert die Zwischenablage auch allein unter Wayland.</translation>
    </message>
    <message>
        <source>--port needs a number from 0 to 65535, not &quot;%1&quot;.</source>
        <translation>--port benötigt eine Zahl von 0 bis 65535, nicht „%1“.</translation>
    </message>
    <message>
        <source>Pastiq is already running; `pastiq status` talks to it.</source>
        <translation>Pastiq läuft bereits; `pastiq status` wendet sich an diese Instanz.</translation>
    </message>
    <message>
        <source>cannot take the bus name %1: %2</source>
        <translation>der Bus-Name %1 kann nicht übernommen werden: %2</translation>
    </message>
    <message>
        <source>no D-Bus session bus: `pastiq &lt;command&gt;` cannot reach this Pastiq.</source>
        <translation>kein D-Bus-Sitzungsbus: `pastiq &lt;command&gt;` kann dieses Pastiq nicht erreichen.</translation>
    </message>
    <message>
        <source>Clipboard: Wayland data control</source>
        <translation>Zwischenablage: Wayland (Data-Control-Protokoll)</translation>
    </message>
    <message>
        <source>Clipboard: X11</source>
        <translation>Zwischenablage: X11</translation>
    </message>
    <message>
        <source>%1 (the compositor went away; connecting again)</source>
        <translation>%1 (der Compositor ist nicht mehr erreichbar; Verbindung wird neu aufgebaut)</translation>
    </message>
    <message>
        <source>the main window could not be made (are the QML packages installed?).</source>
        <translation>das Hauptfenster konnte nicht erstellt werden (sind die QML-Pakete installiert?).</translation>
    </message>
    <message>
        <source>Listening on TCP port %1.</source>
        <translation>Wartet auf TCP-Port %1 auf Verbindungen.</translation>
    </message>
</context>
<context>
    <name>StorageFailure</name>
    <message>
        <source>the history</source>
        <extracomment>What cannot be saved, in &quot;Pastiq cannot save %1&quot;.</extracomment>
        <translation>den Verlauf</translation>
    </message>
    <message>
        <source>the settings</source>
        <translation>die Einstellungen</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>der Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>permission is denied</source>
        <translation>die Berechtigung fehlt</translation>
    </message>
    <message>
        <source>the disk reported an error</source>
        <translation>der Datenträger hat einen Fehler gemeldet</translation>
    </message>
    <message>
        <source>Pastiq cannot save %1: %2 (%3).</source>
        <extracomment>What, why, and the path.</extracomment>
        <translation>Pastiq kann %1 nicht speichern: %2 (%3).</translation>
    </message>
    <message>
        <source>Pastiq cannot save %1</source>
        <translation>Pastiq kann %1 nicht speichern</translation>
    </message>
    <message>
        <source>%1 (%2). Nothing is lost while Pastiq runs: it keeps trying.</source>
        <extracomment>Why, and the path.</extracomment>
        <translation>%1 (%2). Solange Pastiq läuft, geht nichts verloren: Es versucht es weiter.</translation>
    </message>
    <message>
        <source>%1 is saved again.</source>
        <translation>Pastiq speichert %1 wieder.</translation>
    </message>
</context>
<context>
    <name>TextMetrics</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
</context>
<context>
    <name>TlsIdentity</name>
    <message>
        <source>OpenSSL could not make a key and certificate.</source>
        <translation>OpenSSL konnte keinen Schlüssel und kein Zertifikat erstellen.</translation>
    </message>
    <message>
        <source>Cannot create %1.</source>
        <translation>%1 kann nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>TlsNetwork</name>
    <message>
        <source>This computer has no TLS certificate.</source>
        <translation>Dieser Computer hat kein TLS-Zertifikat.</translation>
    </message>
    <message>
        <source>Cannot listen on port %1: %2</source>
        <translation>Auf Port %1 kann nicht gelauscht werden: %2</translation>
    </message>
    <message>
        <source>Turned away %1 connection(s) from %2 host(s) that did not say who they are.</source>
        <translation>%1 Verbindung(en) von %2 Host(s) abgewiesen, die sich nicht ausgewiesen haben.</translation>
    </message>
    <message>
        <source>%1 is not connected.</source>
        <translation>%1 ist nicht verbunden.</translation>
    </message>
    <message>
        <source>An unreliable message may hold at most %1 bytes.</source>
        <translation>Eine unzuverlässige Nachricht darf höchstens %1 Byte enthalten.</translation>
    </message>
    <message>
        <source>The message is larger than %1 MiB.</source>
        <translation>Die Nachricht ist größer als %1 MiB.</translation>
    </message>
    <message>
        <source>Too much is still waiting to be sent to %1.</source>
        <translation>Für %1 warten noch zu viele Daten auf den Versand.</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>keine Antwort in der vorgesehenen Zeit</translation>
    </message>
    <message>
        <source>it answers with another certificate</source>
        <translation>es antwortet mit einem anderen Zertifikat</translation>
    </message>
    <message>
        <source>it does not say who it is</source>
        <translation>es sagt nicht, wer es ist</translation>
    </message>
    <message>
        <source>it is this computer</source>
        <translation>es ist dieser Computer</translation>
    </message>
    <message>
        <source>it answers as another computer</source>
        <translation>es antwortet als ein anderer Computer</translation>
    </message>
</context>
<context>
    <name>TrayStatusItem</name>
    <message>
        <source>Open Pastiq</source>
        <translation>Pastiq öffnen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Quit Pastiq</source>
        <translation>Pastiq beenden</translation>
    </message>
</context>
<context>
    <name>pastiq::ClipActions</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste into previous application</source>
        <translation>In vorherige Anwendung einfügen</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>Link öffnen</translation>
    </message>
    <message>
        <source>Save image as…</source>
        <translation>Bild speichern unter…</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No application to paste into</source>
        <translation>Keine Anwendung zum Einfügen vorhanden</translation>
    </message>
    <message>
        <source>No browser could open the link</source>
        <translation>Kein Browser konnte den Link öffnen</translation>
    </message>
    <message>
        <source>The image is no longer in the history</source>
        <translation>Das Bild ist nicht mehr im Verlauf</translation>
    </message>
    <message>
        <source>Could not save the image: %1</source>
        <translation>Das Bild konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Image saved</source>
        <translation>Bild gespeichert</translation>
    </message>
</context>
<context>
    <name>pastiq::ControlService</name>
    <message>
        <source>No nearby computer is called &quot;%1&quot;.</source>
        <translation>Kein Computer in der Nähe heißt „%1“.</translation>
    </message>
    <message>
        <source>Several computers answer to &quot;%1&quot;: use the id `pastiq devices` shows.</source>
        <translation>Mehrere Computer heißen „%1“: Verwenden Sie die ID, die `pastiq devices` anzeigt.</translation>
    </message>
    <message>
        <source>No clip in the history has the id &quot;%1&quot;.</source>
        <translation>Kein Clip im Verlauf hat die ID „%1“.</translation>
    </message>
    <message>
        <source>No open file came with the request.</source>
        <translation>Der Anfrage lag keine geöffnete Datei bei.</translation>
    </message>
    <message>
        <source>Settings reset to defaults.</source>
        <translation>Einstellungen auf Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>No shortcut is called &quot;%1&quot;.</source>
        <translation>Es gibt kein Tastenkürzel namens „%1“.</translation>
    </message>
    <message>
        <source>%1 is reached at %2.</source>
        <translation>%1 ist unter %2 erreichbar.</translation>
    </message>
</context>
<context>
    <name>pastiq::MainWindowModel</name>
    <message>
        <source>Waiting for %1 to accept…</source>
        <translation>Warten, bis %1 die Kopplung annimmt…</translation>
    </message>
    <message>
        <source>%1 is already synced</source>
        <translation>%1 ist bereits synchronisiert</translation>
    </message>
    <message>
        <source>Waiting for %1 to accept… Code %2</source>
        <translation>Warten, bis %1 die Kopplung annimmt… Code %2</translation>
    </message>
    <message>
        <source>New certificate — compare codes</source>
        <translation>Neues Zertifikat — Codes vergleichen</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Paired · away since %1</source>
        <translation>Gekoppelt · nicht erreichbar seit %1</translation>
    </message>
    <message>
        <source>Paired · away</source>
        <translation>Gekoppelt · nicht erreichbar</translation>
    </message>
    <message>
        <source>Syncing · 1 clip</source>
        <translation>Synchronisiert · 1 Clip</translation>
    </message>
    <message numerus="yes">
        <source>Syncing · %n clips</source>
        <translation>
            <numerusform>Synchronisiert · %n Clip</numerusform>
            <numerusform>Synchronisiert · %n Clips</numerusform>
        </translation>
    </message>
    <message>
        <source>No clips yet</source>
        <translation>Noch keine Clips</translation>
    </message>
    <message>
        <source>No clips match</source>
        <translation>Keine passenden Clips</translation>
    </message>
    <message>
        <source>No devices syncing</source>
        <translation>Kein Gerät synchronisiert</translation>
    </message>
    <message>
        <source>Copy something in any application and it appears here.</source>
        <translation>Kopieren Sie etwas in einer beliebigen Anwendung, dann erscheint es hier.</translation>
    </message>
    <message>
        <source>Try a different search or filter.</source>
        <translation>Versuchen Sie eine andere Suche oder einen anderen Filter.</translation>
    </message>
    <message>
        <source>Turn on sync for a device in the sidebar.</source>
        <translation>Schalten Sie in der Seitenleiste die Synchronisierung für ein Gerät ein.</translation>
    </message>
    <message>
        <source>Not on this computer</source>
        <translation>Nicht auf diesem Computer</translation>
    </message>
    <message>
        <source>This computer syncing</source>
        <translation>Synchronisierung für diesen Computer aktiv</translation>
    </message>
    <message>
        <source>This computer paused</source>
        <translation>Synchronisierung für diesen Computer pausiert</translation>
    </message>
    <message>
        <source>%1 paused</source>
        <translation>Synchronisierung mit %1 pausiert</translation>
    </message>
    <message>
        <source>%1 syncing</source>
        <translation>Synchronisierung mit %1 aktiv</translation>
    </message>
    <message>
        <source>Pair again…</source>
        <translation>Erneut koppeln…</translation>
    </message>
    <message>
        <source>Stop syncing</source>
        <translation>Synchronisierung beenden</translation>
    </message>
    <message>
        <source>Start syncing</source>
        <translation>Synchronisierung starten</translation>
    </message>
    <message>
        <source>Send clipboard</source>
        <translation>Zwischenablage senden</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Umbenennen…</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Kopplung aufheben</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Blockieren</translation>
    </message>
    <message>
        <source>Unpaired %1</source>
        <translation>Kopplung mit %1 aufgehoben</translation>
    </message>
    <message>
        <source>Blocked %1</source>
        <translation>%1 blockiert</translation>
    </message>
    <message>
        <source>Copied to clipboard</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Clip deleted</source>
        <translation>Clip gelöscht</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>The clip cannot be restored</source>
        <translation>Der Clip kann nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Clip restored</source>
        <translation>Clip wiederhergestellt</translation>
    </message>
    <message>
        <source>device</source>
        <translation>das Gerät</translation>
    </message>
    <message>
        <source>Sent to %1</source>
        <translation>An %1 gesendet</translation>
    </message>
</context>
<context>
    <name>pastiq::PastiqApp</name>
    <message>
        <source>Copied; no application to paste into</source>
        <translation>Kopiert; keine Anwendung zum Einfügen vorhanden</translation>
    </message>
    <message>
        <source>Save image as</source>
        <translation>Bild speichern unter</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <extracomment>Keep &quot;(*.png)&quot;: the dialog reads the pattern from it.</extracomment>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>No system tray on this desktop: open Pastiq with its shortcut or by starting it again.</source>
        <translation>Diese Arbeitsumgebung hat keinen Infobereich: Öffnen Sie Pastiq mit seinem Tastenkürzel oder indem Sie es erneut starten.</translation>
    </message>
</context>
<context>
    <name>pastiq::PastiqCoordinator</name>
    <message>
        <source>Saved image locally. Image sync is paused.</source>
        <translation>Bild lokal gespeichert. Die Bildsynchronisierung ist pausiert.</translation>
    </message>
    <message>
        <source>Saved locally. Sync is off.</source>
        <translation>Lokal gespeichert. Die Synchronisierung ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>This clip is too large to keep (%1; the limit is %2). Skipped.</source>
        <translation>Dieser Clip ist zu groß zum Aufbewahren (%1; die Grenze liegt bei %2). Übersprungen.</translation>
    </message>
    <message>
        <source>Not sent: image sync is off</source>
        <translation>Nicht gesendet: Die Bildsynchronisierung ist ausgeschaltet</translation>
    </message>
    <message>
        <source>Not sent: sync is paused</source>
        <translation>Nicht gesendet: Die Synchronisierung ist pausiert</translation>
    </message>
    <message>
        <source>Settings reset to defaults.</source>
        <translation>Einstellungen auf Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>Sync to All is on.</source>
        <translation>„Mit allen synchronisieren“ ist eingeschaltet.</translation>
    </message>
    <message>
        <source>Sync to All is off. Trusted computers stay available for manual sends.</source>
        <translation>„Mit allen synchronisieren“ ist ausgeschaltet. Vertrauenswürdige Computer bleiben für manuelles Senden verfügbar.</translation>
    </message>
    <message>
        <source>Image sync enabled.</source>
        <translation>Bildsynchronisierung aktiviert.</translation>
    </message>
    <message>
        <source>Image sync paused.</source>
        <translation>Bildsynchronisierung pausiert.</translation>
    </message>
    <message>
        <source>Screenshots will sync.</source>
        <translation>Bildschirmfotos werden synchronisiert.</translation>
    </message>
    <message>
        <source>Screenshot syncing is off.</source>
        <translation>Die Synchronisierung von Bildschirmfotos ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>Incoming clips will respect excluded-app rules.</source>
        <translation>Eingehende Clips beachten die Regeln für ausgeschlossene Apps.</translation>
    </message>
    <message>
        <source>Incoming clips will ignore custom excluded-app rules.</source>
        <translation>Eingehende Clips ignorieren eigene Regeln für ausgeschlossene Apps.</translation>
    </message>
    <message>
        <source>Password manager clips are blocked from team sync.</source>
        <translation>Clips aus Passwortmanagern werden nicht synchronisiert.</translation>
    </message>
    <message>
        <source>Password manager clips can sync when sent.</source>
        <translation>Clips aus Passwortmanagern können beim Senden synchronisiert werden.</translation>
    </message>
    <message>
        <source>The history could not be read; it is kept in %1.</source>
        <translation>Der Verlauf konnte nicht gelesen werden; er wird in %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>%1 to the history could not be read; the history as it was is kept in %2.</source>
        <translation>Der Verlauf konnte nicht vollständig gelesen werden (%1 unlesbar); der Verlauf im vorherigen Zustand wird in %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>1 change</source>
        <translation>1 Änderung</translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation>%1 Änderungen</translation>
    </message>
    <message>
        <source>That history item is no longer available.</source>
        <translation>Dieser Clip ist nicht mehr im Verlauf verfügbar.</translation>
    </message>
    <message>
        <source>The clip is on the clipboard.</source>
        <translation>Der Clip ist in der Zwischenablage.</translation>
    </message>
    <message>
        <source>Clip deleted.</source>
        <translation>Clip gelöscht.</translation>
    </message>
    <message>
        <source>The clip cannot be restored.</source>
        <translation>Der Clip kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>The clip cannot be restored; its pin is back.</source>
        <translation>Der Clip kann nicht wiederhergestellt werden; er ist wieder angeheftet.</translation>
    </message>
    <message>
        <source>Clip restored.</source>
        <translation>Clip wiederhergestellt.</translation>
    </message>
    <message>
        <source>Clip pinned.</source>
        <translation>Clip angeheftet.</translation>
    </message>
    <message>
        <source>Clip unpinned.</source>
        <translation>Clip nicht mehr angeheftet.</translation>
    </message>
    <message>
        <source>That file is not a Pastiq history.</source>
        <translation>Diese Datei ist kein Pastiq-Verlauf.</translation>
    </message>
    <message>
        <source>%1 already there</source>
        <translation>%1 bereits vorhanden</translation>
    </message>
    <message>
        <source>%1 beyond the history limit of %2 not kept</source>
        <translation>%1 jenseits der Verlaufsgrenze von %2 nicht übernommen</translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <translation>%1 importiert.</translation>
    </message>
    <message>
        <source>Imported %1 (%2).</source>
        <translation>%1 importiert (%2).</translation>
    </message>
    <message>
        <source>Code %1. Do these codes match the other screen?</source>
        <translation>Code %1. Stimmen diese Codes mit denen auf dem anderen Bildschirm überein?</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Annehmen</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>Not paired</source>
        <translation>Nicht gekoppelt</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>Sync is off.</source>
        <translation>Die Synchronisierung ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source>Approve a nearby computer or keep syncing locally.</source>
        <translation>Bestätigen Sie einen Computer in der Nähe oder arbeiten Sie weiter lokal.</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source> Pastiq kept it out of team sync.</source>
        <translation> Pastiq hat den Clip von der Synchronisierung ausgenommen.</translation>
    </message>
    <message>
        <source> Pastiq kept it local.</source>
        <translation> Pastiq hat den Clip nur lokal behalten.</translation>
    </message>
    <message>
        <source> Use the same send action again within 30 seconds to send once.</source>
        <translation> Wiederholen Sie das Senden innerhalb von 30 Sekunden, um den Clip einmalig zu senden.</translation>
    </message>
    <message>
        <source>No frontmost app was detected.</source>
        <translation>Es wurde keine Anwendung im Vordergrund erkannt.</translation>
    </message>
    <message>
        <source>Excluded %1 from sync.</source>
        <translation>%1 von der Synchronisierung ausgeschlossen.</translation>
    </message>
    <message>
        <source>Removed %1 from exclusions.</source>
        <translation>%1 aus den Ausschlüssen entfernt.</translation>
    </message>
    <message>
        <source>Screenshot saved locally. Image sync is paused.</source>
        <translation>Bildschirmfoto lokal gespeichert. Die Bildsynchronisierung ist pausiert.</translation>
    </message>
    <message>
        <source>Screenshot saved locally. Sync is off.</source>
        <translation>Bildschirmfoto lokal gespeichert. Die Synchronisierung ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>A shortcut is taken by another program</source>
        <translation>Ein Tastenkürzel ist von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>%1: choose another in Pastiq&apos;s settings (Shortcuts).</source>
        <translation>%1: Wählen Sie in den Einstellungen von Pastiq (Tastenkürzel) ein anderes.</translation>
    </message>
    <message>
        <source>Bind Pastiq&apos;s shortcuts in your desktop</source>
        <translation>Tastenkürzel von Pastiq in der Arbeitsumgebung zuweisen</translation>
    </message>
    <message>
        <source>This desktop gives keys only to commands bound in %1. Bind a key there to each of: %2.</source>
        <translation>Diese Arbeitsumgebung gibt Tasten nur an Befehle weiter, die in %1 zugewiesen sind. Weisen Sie dort jedem dieser Befehle eine Taste zu: %2.</translation>
    </message>
    <message>
        <source>This desktop binds keys in %1: bind %2 there.</source>
        <translation>Diese Arbeitsumgebung weist Tasten in %1 zu: Richten Sie dort ein Tastenkürzel für %2 ein.</translation>
    </message>
    <message>
        <source>That shortcut is already used by Pastiq.</source>
        <translation>Dieses Tastenkürzel verwendet Pastiq bereits.</translation>
    </message>
    <message>
        <source>That shortcut is taken by another program.</source>
        <translation>Dieses Tastenkürzel ist von einem anderen Programm belegt.</translation>
    </message>
    <message>
        <source>Shortcut updated.</source>
        <translation>Tastenkürzel aktualisiert.</translation>
    </message>
    <message>
        <source>No clips to paste.</source>
        <translation>Keine Clips zum Einfügen.</translation>
    </message>
    <message>
        <source>The clip is on the clipboard: press Ctrl+V to paste it.</source>
        <translation>Der Clip ist in der Zwischenablage: Drücken Sie Ctrl+V, um ihn einzufügen.</translation>
    </message>
    <message>
        <source>Ignored image from %1. Image sync is paused.</source>
        <translation>Bild von %1 ignoriert. Die Bildsynchronisierung ist pausiert.</translation>
    </message>
    <message>
        <source>Incoming image exceeds the size limit. Skipped.</source>
        <translation>Das eingehende Bild überschreitet die Größengrenze. Übersprungen.</translation>
    </message>
    <message>
        <source>Clipboard updated</source>
        <translation>Zwischenablage aktualisiert</translation>
    </message>
    <message>
        <source>Kept a clip from %1 in the history.</source>
        <translation>Clip von %1 in den Verlauf übernommen.</translation>
    </message>
    <message>
        <source> from %1.</source>
        <translation> – Clip von %1.</translation>
    </message>
    <message>
        <source>A clip from %1</source>
        <translation>Ein Clip von %1</translation>
    </message>
    <message>
        <source>A clip stayed on this computer</source>
        <translation>Ein Clip ist auf diesem Computer geblieben</translation>
    </message>
    <message>
        <source>. Send it from the history if it should go.</source>
        <translation>. Senden Sie ihn aus dem Verlauf, falls er gesendet werden soll.</translation>
    </message>
    <message>
        <source>No synced computers to send to.</source>
        <translation>Keine synchronisierten Computer zum Senden vorhanden.</translation>
    </message>
    <message>
        <source>Nothing sendable is in the clipboard.</source>
        <translation>Die Zwischenablage enthält nichts, was gesendet werden kann.</translation>
    </message>
    <message>
        <source>Temporary sync window ended.</source>
        <translation>Der befristete Synchronisierungszeitraum ist abgelaufen.</translation>
    </message>
    <message>
        <source>Syncing resumed.</source>
        <translation>Synchronisierung fortgesetzt.</translation>
    </message>
    <message>
        <source>Syncing paused — running on battery.</source>
        <translation>Synchronisierung pausiert — Akkubetrieb.</translation>
    </message>
    <message>
        <source>Pastiq listens on port %1 from its next start.</source>
        <translation>Pastiq wartet ab dem nächsten Start auf Port %1 auf Verbindungen.</translation>
    </message>
    <message>
        <source>Pastiq listens on any free port from its next start.</source>
        <translation>Pastiq wartet ab dem nächsten Start auf einem beliebigen freien Port auf Verbindungen.</translation>
    </message>
</context>
<context>
    <name>pastiq::PeerSync</name>
    <message>
        <source>Unblock %1 before pairing with it.</source>
        <translation>Heben Sie die Blockierung von %1 auf, um die Computer zu koppeln.</translation>
    </message>
    <message>
        <source>Already paired with %1.</source>
        <translation>Bereits mit %1 gekoppelt.</translation>
    </message>
    <message>
        <source>Not paired: two computers claim to be %1. Pair with it when only one is nearby.</source>
        <translation>Nicht gekoppelt: Zwei Computer geben sich als %1 aus. Koppeln Sie, wenn nur einer in der Nähe ist.</translation>
    </message>
    <message>
        <source>Not paired: %1 is not nearby. Pair with it once it is found.</source>
        <translation>Nicht gekoppelt: %1 ist nicht in der Nähe. Koppeln Sie, sobald er gefunden wurde.</translation>
    </message>
    <message>
        <source>Waiting for %1 to accept…</source>
        <translation>Warten, bis %1 die Kopplung annimmt…</translation>
    </message>
    <message>
        <source>No pairing request from %1.</source>
        <translation>Keine Kopplungsanfrage von %1.</translation>
    </message>
    <message>
        <source>Not paired: two computers claim to be %1.</source>
        <translation>Nicht gekoppelt: Zwei Computer geben sich als %1 aus.</translation>
    </message>
    <message>
        <source>Paired with %1.</source>
        <translation>Mit %1 gekoppelt.</translation>
    </message>
    <message>
        <source>Declined pairing with %1.</source>
        <translation>Kopplung mit %1 abgelehnt.</translation>
    </message>
    <message>
        <source>Set up again</source>
        <translation>Neu eingerichtet</translation>
    </message>
    <message>
        <source>%1 asks to pair. Compare the codes on both screens: %2.</source>
        <translation>%1 möchte sich koppeln. Vergleichen Sie die Codes auf beiden Bildschirmen: %2.</translation>
    </message>
    <message>
        <source>%1 declined the pairing.</source>
        <translation>%1 hat die Kopplung abgelehnt.</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Kopplung aufgehoben</translation>
    </message>
    <message>
        <source>%1 unpaired this computer.</source>
        <translation>%1 hat die Kopplung mit diesem Computer aufgehoben.</translation>
    </message>
    <message>
        <source>%1 did not answer the pairing request.</source>
        <translation>%1 hat nicht auf die Kopplungsanfrage geantwortet.</translation>
    </message>
    <message>
        <source>Connection dropped</source>
        <translation>Verbindung unterbrochen</translation>
    </message>
    <message>
        <source>Refreshing connection to %1...</source>
        <translation>Verbindung zu %1 wird erneuert…</translation>
    </message>
    <message>
        <source>Nearby</source>
        <translation>In der Nähe</translation>
    </message>
    <message>
        <source>Refreshing the nearby computer connection...</source>
        <translation>Verbindung zu den Computern in der Nähe wird erneuert…</translation>
    </message>
    <message>
        <source>Computer woke up. Refreshing nearby computers...</source>
        <translation>Der Computer ist aus dem Ruhezustand erwacht. Computer in der Nähe werden neu gesucht…</translation>
    </message>
    <message>
        <source>Display woke up. Refreshing nearby computers...</source>
        <translation>Der Bildschirm ist wieder aktiv. Computer in der Nähe werden neu gesucht…</translation>
    </message>
    <message>
        <source>Received invalid data from %1.</source>
        <translation>Ungültige Daten von %1 empfangen.</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>browser tab</source>
        <translation>Browser-Tab</translation>
    </message>
    <message>
        <source>image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Image is larger than the sync limit (%1): kept on this computer, not sent.</source>
        <translation>Das Bild ist größer als die Synchronisierungsgrenze (%1): Es bleibt auf diesem Computer und wird nicht gesendet.</translation>
    </message>
    <message>
        <source>Not sent: larger than the sync limit (%1)</source>
        <translation>Nicht gesendet: größer als die Synchronisierungsgrenze (%1)</translation>
    </message>
    <message>
        <source>No trusted connected device is available.</source>
        <translation>Kein vertrauenswürdiges verbundenes Gerät verfügbar.</translation>
    </message>
    <message>
        <source>Saved locally. Waiting for a trusted computer.</source>
        <translation>Lokal gespeichert. Warten auf einen vertrauenswürdigen Computer.</translation>
    </message>
    <message>
        <source>Not sent: it holds a private key</source>
        <translation>Nicht gesendet: Er enthält einen privaten Schlüssel</translation>
    </message>
    <message>
        <source>Not sent: it looks like a secret</source>
        <translation>Nicht gesendet: Er enthält vermutlich vertrauliche Zugangsdaten</translation>
    </message>
    <message>
        <source>This clip is too large to sync (over %1): kept on this computer, not sent.</source>
        <translation>Dieser Clip ist zu groß zum Synchronisieren (über %1): Er bleibt auf diesem Computer und wird nicht gesendet.</translation>
    </message>
    <message>
        <source>Not sent: too large to sync (over %1)</source>
        <translation>Nicht gesendet: zu groß zum Synchronisieren (über %1)</translation>
    </message>
    <message>
        <source>Sending %1</source>
        <translation>%1 wird gesendet</translation>
    </message>
    <message>
        <source>Send failed</source>
        <translation>Senden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Sent %1 to %2.</source>
        <translation>%1 an %2 gesendet.</translation>
    </message>
    <message>
        <source>Synced %1 to %2.</source>
        <translation>%1 mit %2 synchronisiert.</translation>
    </message>
    <message>
        <source>Send failed to %1.</source>
        <translation>Senden an %1 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Missed clips while away</source>
        <translation>Clips während der Abwesenheit verpasst</translation>
    </message>
    <message>
        <source>Not delivered before quitting</source>
        <translation>Vor dem Beenden nicht zugestellt</translation>
    </message>
    <message>
        <source>Clipboard updated</source>
        <translation>Zwischenablage aktualisiert</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Zugestellt</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Delivered to %1.</source>
        <translation>An %1 zugestellt.</translation>
    </message>
    <message>
        <source>%1 updated its clipboard.</source>
        <translation>%1 hat seine Zwischenablage aktualisiert.</translation>
    </message>
    <message>
        <source>%1 skipped this clip.</source>
        <translation>%1 hat diesen Clip übersprungen.</translation>
    </message>
    <message>
        <source>Failed to send receipt to %1.</source>
        <translation>Die Empfangsbestätigung konnte nicht an %1 gesendet werden.</translation>
    </message>
    <message>
        <source>Searching for nearby computers...</source>
        <translation>Suche nach Computern in der Nähe…</translation>
    </message>
    <message>
        <source>Clipboard sync disabled.</source>
        <translation>Synchronisierung der Zwischenablage deaktiviert.</translation>
    </message>
    <message>
        <source>Found %1. Approval needed before connecting.</source>
        <translation>%1 gefunden. Vor dem Verbinden ist eine Bestätigung nötig.</translation>
    </message>
    <message>
        <source>Found %1. Connecting...</source>
        <translation>%1 gefunden. Verbindung wird hergestellt…</translation>
    </message>
    <message>
        <source>Found %1. Waiting for their connection...</source>
        <translation>%1 gefunden. Warten, bis die Gegenseite die Verbindung aufbaut…</translation>
    </message>
    <message>
        <source>Lost sight of %1. Refreshing nearby computers...</source>
        <translation>%1 ist nicht mehr sichtbar. Computer in der Nähe werden neu gesucht…</translation>
    </message>
    <message>
        <source>Refused %1: it claimed two different device ids.</source>
        <translation>%1 abgewiesen: Er gab zwei verschiedene Geräte-IDs an.</translation>
    </message>
    <message>
        <source>Blocked invitation from %1.</source>
        <translation>Einladung von %1 blockiert.</translation>
    </message>
    <message>
        <source>Approval required for %1.</source>
        <translation>Bestätigung für %1 erforderlich.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung zu %1 wird hergestellt…</translation>
    </message>
    <message>
        <source>Advertising failed: %1</source>
        <translation>Bekanntgabe im Netzwerk fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Browsing failed: %1</source>
        <translation>Suche im Netzwerk fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Connected to %1.</source>
        <translation>Mit %1 verbunden.</translation>
    </message>
    <message>
        <source>Reconnecting to %1...</source>
        <translation>Verbindung zu %1 wird wiederhergestellt…</translation>
    </message>
    <message>
        <source>Connected to %1 computer(s).</source>
        <translation>Mit %1 Computer(n) verbunden.</translation>
    </message>
    <message>
        <source>Waiting for a trusted nearby computer.</source>
        <translation>Warten auf einen vertrauenswürdigen Computer in der Nähe.</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Blockiert</translation>
    </message>
    <message>
        <source>Blocked %1.</source>
        <translation>%1 blockiert.</translation>
    </message>
    <message>
        <source>Unblocked %1.</source>
        <translation>Blockierung von %1 aufgehoben.</translation>
    </message>
    <message>
        <source>Unpaired %1; with approval off it may still connect.</source>
        <translation>Kopplung mit %1 aufgehoben; da keine Bestätigung verlangt wird, kann er sich weiterhin verbinden.</translation>
    </message>
    <message>
        <source>Unpaired %1.</source>
        <translation>Kopplung mit %1 aufgehoben.</translation>
    </message>
    <message>
        <source>Only a paired computer can be renamed.</source>
        <translation>Nur ein gekoppelter Computer kann umbenannt werden.</translation>
    </message>
    <message>
        <source>%1 is now called %2.</source>
        <translation>%1 heißt jetzt %2.</translation>
    </message>
    <message>
        <source>Trust this computer before changing auto-sync.</source>
        <translation>Vertrauen Sie diesem Computer, bevor Sie die automatische Synchronisierung ändern.</translation>
    </message>
    <message>
        <source>Auto-sync enabled for %1.</source>
        <translation>Automatische Synchronisierung für %1 aktiviert.</translation>
    </message>
    <message>
        <source>Auto-sync paused for %1. Manual send stays available.</source>
        <translation>Automatische Synchronisierung für %1 pausiert. Manuelles Senden bleibt möglich.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an address. Give a host name or an IP address, and a port after a colon if it is not %2.</source>
        <translation>„%1“ ist keine Adresse. Geben Sie einen Hostnamen oder eine IP-Adresse an und nach einem Doppelpunkt den Port, falls er nicht %2 ist.</translation>
    </message>
    <message>
        <source>Turn sync on to add a computer.</source>
        <translation>Schalten Sie die Synchronisierung ein, um einen Computer hinzuzufügen.</translation>
    </message>
    <message>
        <source>Already asking who is at %1.</source>
        <translation>Es wird bereits gefragt, wer unter %1 ist.</translation>
    </message>
    <message>
        <source>Asking who is at %1...</source>
        <translation>Es wird gefragt, wer unter %1 ist...</translation>
    </message>
    <message>
        <source>%1 answers at %2, and it is blocked.</source>
        <translation>%1 antwortet unter %2 und ist blockiert.</translation>
    </message>
    <message>
        <source>Not added: %1 answers as %2 with another certificate than the paired one.</source>
        <translation>Nicht hinzugefügt: %1 antwortet als %2, aber mit einem anderen Zertifikat als dem gekoppelten.</translation>
    </message>
    <message>
        <source>Already paired with %1; it is reached at %2.</source>
        <translation>Bereits mit %1 gekoppelt; es ist unter %2 erreichbar.</translation>
    </message>
    <message>
        <source>No computer to pair with at %1: %2.</source>
        <translation>Kein Computer zum Koppeln unter %1: %2.</translation>
    </message>
    <message>
        <source>Refused %1 at %2: %3.</source>
        <translation>%1 unter %2 abgewiesen: %3.</translation>
    </message>
    <message>
        <source>Not added: the search for computers stopped. Add %1 again.</source>
        <translation>Nicht hinzugefügt: Die Suche nach Computern wurde beendet. Fügen Sie %1 erneut hinzu.</translation>
    </message>
    <message>
        <source>a paired computer</source>
        <extracomment>Stands for the computer&apos;s name in &quot;Refused %1 at %2: %3.&quot;.</extracomment>
        <translation>einen gekoppelten Computer</translation>
    </message>
</context>
<context>
    <name>pastiq::PortalGlobalShortcuts</name>
    <message>
        <source>Search the clipboard history</source>
        <translation>Verlauf der Zwischenablage durchsuchen</translation>
    </message>
    <message>
        <source>Open Pastiq</source>
        <translation>Pastiq öffnen</translation>
    </message>
    <message>
        <source>Send the clipboard to your computers</source>
        <translation>Zwischenablage an Ihre Computer senden</translation>
    </message>
    <message>
        <source>Paste the latest clip</source>
        <translation>Neuesten Clip einfügen</translation>
    </message>
</context>
<context>
    <name>pastiq::SettingsSheetModel</name>
    <message>
        <source>Pastiq Spotlight</source>
        <translation>Pastiq-Schnellsuche</translation>
    </message>
    <message>
        <source>Open Pastiq</source>
        <translation>Pastiq öffnen</translation>
    </message>
    <message>
        <source>Copy &amp; sync</source>
        <translation>Kopieren &amp; synchronisieren</translation>
    </message>
    <message>
        <source>Paste last clip</source>
        <translation>Letzten Clip einfügen</translation>
    </message>
    <message>
        <source>Quick clipboard search overlay</source>
        <translation>Eingeblendete Schnellsuche in der Zwischenablage</translation>
    </message>
    <message>
        <source>Bring the window forward</source>
        <translation>Das Fenster nach vorn holen</translation>
    </message>
    <message>
        <source>Copy selection and push it</source>
        <translation>Auswahl kopieren und senden</translation>
    </message>
    <message>
        <source>Paste the most recent clip</source>
        <translation>Den neuesten Clip einfügen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Match your desktop, or force a look</source>
        <translation>An die Arbeitsumgebung anpassen oder ein Aussehen erzwingen</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Start Pastiq when you sign in</source>
        <translation>Pastiq starten, wenn Sie sich anmelden</translation>
    </message>
    <message>
        <source>Show in system tray</source>
        <translation>Im Infobereich anzeigen</translation>
    </message>
    <message>
        <source>Keep the Pastiq icon in the panel</source>
        <translation>Das Pastiq-Symbol in der Leiste behalten</translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation>In der Taskleiste anzeigen</translation>
    </message>
    <message>
        <source>Also show the window in the taskbar</source>
        <translation>Das Fenster auch in der Taskleiste anzeigen</translation>
    </message>
    <message>
        <source>Sound on sync</source>
        <translation>Ton bei Synchronisierung</translation>
    </message>
    <message>
        <source>A soft chime when a clip arrives</source>
        <translation>Ein sanfter Klang, wenn ein Clip eintrifft</translation>
    </message>
    <message>
        <source>Notify of received clips</source>
        <translation>Über empfangene Clips benachrichtigen</translation>
    </message>
    <message>
        <source>A notification for each clip from another computer while the window is closed</source>
        <translation>Eine Benachrichtigung für jeden Clip von einem anderen Computer, solange das Fenster geschlossen ist</translation>
    </message>
    <message>
        <source>New computers</source>
        <translation>Neue Computer</translation>
    </message>
    <message>
        <source>How to treat computers that appear</source>
        <translation>Umgang mit neu erscheinenden Computern</translation>
    </message>
    <message>
        <source>Auto-sync</source>
        <translation>Automatisch synchronisieren</translation>
    </message>
    <message>
        <source>Ask first</source>
        <translation>Erst fragen</translation>
    </message>
    <message>
        <source>Require approval</source>
        <translation>Bestätigung verlangen</translation>
    </message>
    <message>
        <source>Confirm before a computer can pair</source>
        <translation>Bestätigen, bevor ein Computer sich koppeln kann</translation>
    </message>
    <message>
        <source>Pause on battery</source>
        <translation>Im Akkubetrieb pausieren</translation>
    </message>
    <message>
        <source>Stop syncing while on battery</source>
        <translation>Synchronisierung im Akkubetrieb anhalten</translation>
    </message>
    <message>
        <source>Blocked: refused until unblocked</source>
        <translation>Blockiert: abgewiesen, bis die Blockierung aufgehoben wird</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Blockierung aufheben</translation>
    </message>
    <message>
        <source>Clips to keep</source>
        <translation>Zu behaltende Clips</translation>
    </message>
    <message>
        <source>How many recent clips to remember</source>
        <translation>Wie viele der neuesten Clips gespeichert bleiben</translation>
    </message>
    <message>
        <source>Include images</source>
        <translation>Bilder einbeziehen</translation>
    </message>
    <message>
        <source>Sync screenshots and copied images</source>
        <translation>Bildschirmfotos und kopierte Bilder synchronisieren</translation>
    </message>
    <message>
        <source>Sync screenshots</source>
        <translation>Bildschirmfotos synchronisieren</translation>
    </message>
    <message>
        <source>Auto-sync screenshots saved to your screenshot folder</source>
        <translation>Bildschirmfotos aus Ihrem Bildschirmfoto-Ordner automatisch synchronisieren</translation>
    </message>
    <message>
        <source>Max image size</source>
        <translation>Maximale Bildgröße</translation>
    </message>
    <message>
        <source>Skip images larger than this</source>
        <translation>Größere Bilder überspringen</translation>
    </message>
    <message>
        <source>5 MB</source>
        <translation>5 MB</translation>
    </message>
    <message>
        <source>25 MB</source>
        <translation>25 MB</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>Clear on quit</source>
        <translation>Beim Beenden leeren</translation>
    </message>
    <message>
        <source>Forget history when Pastiq quits</source>
        <translation>Verlauf vergessen, wenn Pastiq beendet wird</translation>
    </message>
    <message>
        <source>Local network only</source>
        <translation>Nur lokales Netzwerk</translation>
    </message>
    <message>
        <source>Pastiq never routes clips over the internet</source>
        <translation>Pastiq leitet Clips nie über das Internet</translation>
    </message>
    <message>
        <source>Always on</source>
        <translation>Immer an</translation>
    </message>
    <message>
        <source>Encrypt transfers</source>
        <translation>Übertragungen verschlüsseln</translation>
    </message>
    <message>
        <source>Every transfer is end-to-end encrypted</source>
        <translation>Jede Übertragung ist Ende-zu-Ende-verschlüsselt</translation>
    </message>
    <message>
        <source>Ignore password fields</source>
        <translation>Passwortfelder ignorieren</translation>
    </message>
    <message>
        <source>Skip clips from password managers</source>
        <translation>Clips aus Passwortmanagern überspringen</translation>
    </message>
    <message>
        <source>Excluded apps</source>
        <translation>Ausgeschlossene Apps</translation>
    </message>
    <message>
        <source>Apps Pastiq never reads from</source>
        <translation>Apps, aus denen Pastiq nie liest</translation>
    </message>
    <message>
        <source>Manage…</source>
        <translation>Verwalten…</translation>
    </message>
    <message>
        <source>Bind “%1” in %2</source>
        <translation>„%1“ in %2 einem Tastenkürzel zuweisen</translation>
    </message>
    <message>
        <source>Taken by another program — choose another</source>
        <translation>Von einem anderen Programm belegt — wählen Sie ein anderes</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Restore the default shortcuts</source>
        <translation>Die Standard-Tastenkürzel wiederherstellen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Sync engine</source>
        <translation>Synchronisierungsverfahren</translation>
    </message>
    <message>
        <source>Local peer discovery</source>
        <translation>Geräteerkennung im lokalen Netzwerk</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Restore everything to defaults</source>
        <translation>Alles auf die Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Keep only %1 clips?</source>
        <translation>Nur %1 Clips behalten?</translation>
    </message>
    <message>
        <source>The 1 oldest clip will be deleted.</source>
        <translation>Der älteste Clip wird gelöscht.</translation>
    </message>
    <message numerus="yes">
        <source>The %n oldest clips will be deleted.</source>
        <translation>
            <numerusform>Der %n älteste Clip wird gelöscht.</numerusform>
            <numerusform>Die %n ältesten Clips werden gelöscht.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Settings reset</source>
        <translation>Einstellungen zurückgesetzt</translation>
    </message>
    <message>
        <source>Shortcuts reset</source>
        <translation>Tastenkürzel zurückgesetzt</translation>
    </message>
    <message>
        <source>Unblocked %1</source>
        <translation>Blockierung von %1 aufgehoben</translation>
    </message>
    <message>
        <source>Reset all settings?</source>
        <translation>Alle Einstellungen zurücksetzen?</translation>
    </message>
    <message>
        <source>Clips beyond the default of %1 will be deleted: %2 of them.</source>
        <translation>Clips über die Standardanzahl von %1 hinaus werden gelöscht: insgesamt %2.</translation>
    </message>
    <message>
        <source>Every setting goes back to its default. The history stays.</source>
        <translation>Alle Einstellungen werden auf ihre Standardwerte zurückgesetzt. Der Verlauf bleibt erhalten.</translation>
    </message>
    <message>
        <source>%1 is already %2</source>
        <extracomment>A key chord, then the shortcut that has it: &quot;Ctrl+Alt+V is already “Open Pastiq”&quot;.</extracomment>
        <translation>%1 ist bereits %2 zugewiesen</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 is taken by another program</source>
        <translation>%1 ist von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>Add current app (%1)</source>
        <translation>Aktuelle App hinzufügen (%1)</translation>
    </message>
    <message>
        <source>Fixed port</source>
        <translation>Fester Port</translation>
    </message>
    <message>
        <source>Reached on TCP port %1, for a firewall or VPN rule (from the next start)</source>
        <translation>Erreichbar auf TCP-Port %1, für eine Firewall- oder VPN-Regel (ab dem nächsten Start)</translation>
    </message>
    <message>
        <source>Listen on TCP port %1, for a firewall or VPN rule (from the next start)</source>
        <translation>Auf TCP-Port %1 erreichbar sein, für eine Firewall- oder VPN-Regel (ab dem nächsten Start)</translation>
    </message>
</context>
<context>
    <name>pastiq::SpotlightController</name>
    <message>
        <source>1 result</source>
        <translation>1 Ergebnis</translation>
    </message>
    <message numerus="yes">
        <source>%n results</source>
        <translation>
            <numerusform>%n Ergebnis</numerusform>
            <numerusform>%n Ergebnisse</numerusform>
        </translation>
    </message>
    <message>
        <source>No clips yet</source>
        <translation>Noch keine Clips</translation>
    </message>
    <message>
        <source>No clips match “%1”</source>
        <translation>Keine Clips passen zu „%1“</translation>
    </message>
</context>
</TS>
