<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AppSourcePrivacyPolicy</name>
    <message>
        <source>com.1password.1password, com.agilebits.onepassword7, plus 1Password name matches</source>
        <translation>com.1password.1password, com.agilebits.onepassword7, ainsi que les noms correspondant à 1Password</translation>
    </message>
    <message>
        <source>com.bitwarden.desktop, plus Bitwarden name matches</source>
        <translation>com.bitwarden.desktop, ainsi que les noms correspondant à Bitwarden</translation>
    </message>
</context>
<context>
    <name>AvahiServiceDiscovery</name>
    <message>
        <source>No D-Bus system bus (%1).</source>
        <translation>Aucun bus système D-Bus (%1).</translation>
    </message>
    <message>
        <source>The Avahi daemon is not running.</source>
        <translation>Le démon Avahi n&apos;est pas en cours d&apos;exécution.</translation>
    </message>
    <message>
        <source>The Avahi daemon stopped.</source>
        <translation>Le démon Avahi s&apos;est arrêté.</translation>
    </message>
</context>
<context>
    <name>ClipDetails</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Text snippet</source>
        <translation>Extrait de texte</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
</context>
<context>
    <name>ClipListQueries</name>
    <message numerus="yes">
        <source>%n clips</source>
        <translation>
            <numerusform>%n élément</numerusform>
            <numerusform>%n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>Clips shown, of all clips.</extracomment>
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>ClipPresentation</name>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Envoi…</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Distribué</translation>
    </message>
    <message>
        <source>On its clipboard</source>
        <translation>Dans son presse-papiers</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <source>Not delivered</source>
        <translation>Non distribué</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 fichier</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation>1 dossier</translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation>
            <numerusform>%n dossier</numerusform>
            <numerusform>%n dossiers</numerusform>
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
        <translation>Domaine</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>1 char</source>
        <translation>1 car.</translation>
    </message>
    <message>
        <source>%1 chars</source>
        <translation>%1 car.</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>à l&apos;instant</translation>
    </message>
    <message>
        <source>%1s ago</source>
        <extracomment>Seconds.</extracomment>
        <translation>il y a %1 s</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <extracomment>Minutes.</extracomment>
        <translation>il y a %1 min</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <extracomment>Hours.</extracomment>
        <translation>il y a %1 h</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Days.</extracomment>
        <translation>il y a %1 j</translation>
    </message>
</context>
<context>
    <name>ClipboardPayloadDisplay</name>
    <message>
        <source>Code snippet</source>
        <translation>Extrait de code</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 caractère</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 caractères</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 ligne</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 lignes</translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation>
            <numerusform>%n dossier</numerusform>
            <numerusform>%n dossiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Browser tab</source>
        <translation>Onglet de navigateur</translation>
    </message>
    <message>
        <source>%1 × %2 image</source>
        <extracomment>Width and height in pixels.</extracomment>
        <translation>Image de %1 × %2</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Empty text clip</source>
        <translation>Élément texte vide</translation>
    </message>
    <message>
        <source>%1 snippet</source>
        <extracomment>A language&apos;s name: &quot;Json snippet&quot;.</extracomment>
        <translation>Extrait %1</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n élément</numerusform>
            <numerusform>%n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
</context>
<context>
    <name>ClipboardPayloadSearch</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Plus récents</translation>
    </message>
    <message>
        <source>Oldest</source>
        <translation>Plus anciens</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Browser Tab</source>
        <translation>Onglet de navigateur</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
</context>
<context>
    <name>ClipboardPrivacyRules</name>
    <message>
        <source>a password manager</source>
        <extracomment>Stands for the program&apos;s name in &quot;Skipped clipboard from %1.&quot;.</extracomment>
        <translation>un gestionnaire de mots de passe</translation>
    </message>
    <message>
        <source>Skipped clipboard from %1.</source>
        <translation>Presse-papiers ignoré&#x202f;: contenu copié depuis %1.</translation>
    </message>
    <message>
        <source>Skipped clipboard from excluded app %1.</source>
        <translation>Presse-papiers ignoré&#x202f;: contenu copié depuis l&apos;application exclue %1.</translation>
    </message>
    <message>
        <source>Skipped %1&apos;s clip from %2.</source>
        <extracomment>The sending computer, then the program the clip was copied from.</extracomment>
        <translation>Élément de %1 ignoré&#x202f;: il a été copié depuis %2.</translation>
    </message>
    <message>
        <source>Skipped %1&apos;s clip from excluded app %2.</source>
        <extracomment>The sending computer, then the program the clip was copied from.</extracomment>
        <translation>Élément de %1 ignoré&#x202f;: il a été copié depuis l&apos;application exclue %2.</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>Search clips, links, text…</source>
        <translation>Rechercher des éléments, liens, textes…</translation>
    </message>
    <message>
        <source>Search clips</source>
        <translation>Rechercher dans les éléments</translation>
    </message>
    <message>
        <source>Sort: %1</source>
        <translation>Tri&#x202f;: %1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>All clips</source>
        <translation>Tous les éléments</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>Épinglés</translation>
    </message>
    <message>
        <source>Clips</source>
        <translation>Éléments</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Trier par</translation>
    </message>
    <message>
        <source>SORT BY</source>
        <translation>TRIER PAR</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Plus récents</translation>
    </message>
    <message>
        <source>Oldest</source>
        <translation>Plus anciens</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>ControlClient</name>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est indiqué deux fois</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>option «&#xa0;%1&#xa0;» inconnue</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 attend une valeur</translation>
    </message>
    <message>
        <source>%1 needs a whole number, not &quot;%2&quot;</source>
        <translation>%1 attend un nombre entier, et non «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>missing %1</source>
        <extracomment>A word of the command&apos;s usage: &quot;missing NAME-OR-ID&quot;.</extracomment>
        <translation>il manque %1</translation>
    </message>
    <message>
        <source>%1 expected, not &quot;%2&quot;</source>
        <translation>%1 attendu, et non «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>unexpected &quot;%1&quot;</source>
        <translation>«&#xa0;%1&#xa0;» inattendu</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not fit</source>
        <translation>«&#xa0;%1&#xa0;» ne convient pas</translation>
    </message>
    <message>
        <source>No nearby computers.</source>
        <translation>Aucun ordinateur à proximité.</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>connecté</translation>
    </message>
    <message>
        <source>nearby</source>
        <translation>à proximité</translation>
    </message>
    <message>
        <source>away</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>auto-sync on</source>
        <translation>synchronisation automatique activée</translation>
    </message>
    <message>
        <source>auto-sync off</source>
        <translation>synchronisation automatique désactivée</translation>
    </message>
    <message numerus="yes">
        <source>%n computers claim this id</source>
        <translation>
            <numerusform>%n ordinateur revendique cet identifiant</numerusform>
            <numerusform>%n ordinateurs revendiquent cet identifiant</numerusform>
        </translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>code %1</translation>
    </message>
    <message>
        <source>(new certificate)</source>
        <translation>(nouveau certificat)</translation>
    </message>
    <message>
        <source>active</source>
        <translation>actif</translation>
    </message>
    <message>
        <source>taken by another program</source>
        <translation>déjà utilisé par un autre programme</translation>
    </message>
    <message>
        <source>The history is empty.</source>
        <translation>L&apos;historique est vide.</translation>
    </message>
    <message>
        <source>pinned</source>
        <translation>épinglé</translation>
    </message>
    <message>
        <source>%1 (its reason is in the session&apos;s log)</source>
        <extracomment>Why the bus could not start Pastiq.</extracomment>
        <translation>%1 (la raison figure dans le journal de la session)</translation>
    </message>
    <message>
        <source>it ended as it started (its reason is in the session&apos;s log)</source>
        <translation>il s&apos;est arrêté dès son démarrage (la raison figure dans le journal de la session)</translation>
    </message>
    <message>
        <source>Pastiq is not running.</source>
        <translation>Pastiq n&apos;est pas en cours d&apos;exécution.</translation>
    </message>
    <message>
        <source>Pastiq is not running and could not be started: %1</source>
        <translation>Pastiq n&apos;est pas en cours d&apos;exécution et n&apos;a pas pu être démarré&#x202f;: %1</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Impossible d&apos;écrire %1.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>The history cannot be read as it is on the disk; start Pastiq, which keeps what it cannot read aside.</source>
        <translation>L’historique ne peut pas être lu tel qu’il est sur le disque&#x202f;; lancez Pastiq, qui met de côté ce qu’il ne peut pas lire.</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>à %1</translation>
    </message>
</context>
<context>
    <name>DesktopBoundHotkeys</name>
    <message>
        <source>Settings → Keyboard → Custom Shortcuts</source>
        <translation>Paramètres → Clavier → Raccourcis personnalisés</translation>
    </message>
    <message>
        <source>System Settings → Shortcuts</source>
        <translation>Configuration du système → Raccourcis</translation>
    </message>
    <message>
        <source>sway&apos;s configuration (bindsym … exec …)</source>
        <translation>la configuration de sway (bindsym … exec …)</translation>
    </message>
    <message>
        <source>Hyprland&apos;s configuration (bind = … exec …)</source>
        <translation>la configuration de Hyprland (bind = … exec …)</translation>
    </message>
    <message>
        <source>your desktop&apos;s keyboard settings</source>
        <translation>les paramètres du clavier de votre bureau</translation>
    </message>
</context>
<context>
    <name>DeviceSidebar</name>
    <message>
        <source>%1 of %2 syncing</source>
        <translation>%1 sur %2 en synchronisation</translation>
    </message>
    <message>
        <source>%1/%2 on</source>
        <translation>%1/%2 actifs</translation>
    </message>
</context>
<context>
    <name>FileStaging</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>Not a file name: %1</source>
        <translation>Nom de fichier non valide&#x202f;: %1</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>1 clip</source>
        <translation>1 élément</translation>
    </message>
    <message>
        <source>%1 clips</source>
        <translation>%1 éléments</translation>
    </message>
    <message>
        <source>The history could not be exported.</source>
        <translation>Impossible d&apos;exporter l&apos;historique.</translation>
    </message>
    <message>
        <source>Exported %1.</source>
        <translation>Exportation de %1 terminée.</translation>
    </message>
    <message>
        <source> Left out %1 whose content could not be read.</source>
        <translation> %1 omis, faute d&apos;avoir pu en lire le contenu.</translation>
    </message>
</context>
<context>
    <name>HistoryListJson</name>
    <message>
        <source>Unknown kind &quot;%1&quot;: one of all, text, image, link, color.</source>
        <translation>Type « %1 » inconnu : choisissez parmi all, text, image, link, color.</translation>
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
        <translation>Ajouter un ordinateur</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
    </message>
    <message>
        <source>Searching for nearby computers…</source>
        <translation>Recherche d&apos;ordinateurs à proximité…</translation>
    </message>
    <message>
        <source>Tap a computer to pair. Both computers need Pastiq open on the same network.</source>
        <translation>Cliquez sur un ordinateur pour l&apos;associer. Pastiq doit être ouvert sur les deux ordinateurs, connectés au même réseau.</translation>
    </message>
    <message>
        <source>Add by address…</source>
        <translation>Ajouter par adresse…</translation>
    </message>
    <message>
        <source>Address of the computer</source>
        <translation>Adresse de l’ordinateur</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Host or IP address[:port]</source>
        <translation>Hôte ou adresse IP[:port]</translation>
    </message>
</context>
<context>
    <name>PQClipCard</name>
    <message>
        <source>Solid color</source>
        <translation>Couleur unie</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Désépingler</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Formatted text</source>
        <translation>Texte mis en forme</translation>
    </message>
</context>
<context>
    <name>PQDetailPanel</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Close details</source>
        <translation>Fermer les détails</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Captured</source>
        <translation>Capturé</translation>
    </message>
    <message>
        <source>DELIVERY</source>
        <translation>DISTRIBUTION</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Désépingler</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>SEND TO DEVICE</source>
        <translation>ENVOYER À UN APPAREIL</translation>
    </message>
    <message>
        <source>Send to %1</source>
        <translation>Envoyer à %1</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>en pause</translation>
    </message>
    <message>
        <source>Clip text</source>
        <translation>Texte de l&apos;élément</translation>
    </message>
    <message>
        <source>The first %1 of %2 characters. Copy to clipboard copies all of it.</source>
        <translation>Les %1 premiers caractères sur %2. «&#xa0;Copier dans le presse-papiers&#xa0;» copie la totalité.</translation>
    </message>
    <message>
        <source>Show %1 in its folder</source>
        <translation>Afficher %1 dans son dossier</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Not on this computer</source>
        <translation>Absent de cet ordinateur</translation>
    </message>
    <message>
        <source>Formatted text</source>
        <translation>Texte mis en forme</translation>
    </message>
    <message>
        <source>Copy as plain text</source>
        <translation>Copier en texte brut</translation>
    </message>
</context>
<context>
    <name>PQExcludedAppsSheet</name>
    <message>
        <source>Excluded apps</source>
        <translation>Applications exclues</translation>
    </message>
    <message>
        <source>No excluded apps yet.</source>
        <translation>Aucune application exclue pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Retirer %1</translation>
    </message>
</context>
<context>
    <name>PQFoundTile</name>
    <message>
        <source>Synced</source>
        <translation>Synchronisé</translation>
    </message>
    <message>
        <source>Waiting…</source>
        <translation>En attente…</translation>
    </message>
    <message>
        <source>Asks to pair</source>
        <translation>Demande l&apos;association</translation>
    </message>
    <message>
        <source>New certificate</source>
        <translation>Nouveau certificat</translation>
    </message>
    <message>
        <source>Tap to pair</source>
        <translation>Cliquez pour associer</translation>
    </message>
    <message>
        <source>waiting for it to accept</source>
        <translation>en attente de son acceptation</translation>
    </message>
    <message>
        <source>, code %1</source>
        <translation>, code %1</translation>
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
        <translation>Ces codes correspondent-ils à ceux de l&apos;autre écran&#x202f;?</translation>
    </message>
    <message>
        <source>It was paired with another certificate. Accept only if it was set up again.</source>
        <translation>Il était associé avec un autre certificat. N&apos;acceptez que s&apos;il a été réinstallé.</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accepter</translation>
    </message>
</context>
<context>
    <name>PQRenameSheet</name>
    <message>
        <source>Rename %1</source>
        <translation>Renommer %1</translation>
    </message>
    <message>
        <source>Its own name</source>
        <translation>Son nom d&apos;origine</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Name on this computer</source>
        <translation>Nom sur cet ordinateur</translation>
    </message>
</context>
<context>
    <name>PQSettingsSheet</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Pastiq %1</source>
        <translation>Pastiq %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PQSheetHeader</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>PQShortcutField</name>
    <message>
        <source>Recording… press keys</source>
        <translation>Enregistrement… appuyez sur des touches</translation>
    </message>
</context>
<context>
    <name>PQSidebar</name>
    <message>
        <source>DEVICES</source>
        <translation>APPAREILS</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <source>%1, this computer</source>
        <translation>%1, cet ordinateur</translation>
    </message>
    <message>
        <source>THIS</source>
        <translation>LOCAL</translation>
    </message>
    <message>
        <source>Sync with %1</source>
        <translation>Synchroniser avec %1</translation>
    </message>
    <message>
        <source>Add a computer</source>
        <translation>Ajouter un ordinateur</translation>
    </message>
</context>
<context>
    <name>PQSpotlightView</name>
    <message>
        <source>Quick search</source>
        <translation>Recherche rapide</translation>
    </message>
    <message>
        <source>Search your clipboard across every computer…</source>
        <translation>Rechercher dans votre presse-papiers sur tous vos ordinateurs…</translation>
    </message>
    <message>
        <source>Search your clipboard</source>
        <translation>Rechercher dans votre presse-papiers</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Captured</source>
        <translation>Capturé</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>SEND TO DEVICE</source>
        <translation>ENVOYER À UN APPAREIL</translation>
    </message>
    <message>
        <source>Send to %1</source>
        <translation>Envoyer à %1</translation>
    </message>
    <message>
        <source>away</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>navigate</source>
        <translation>naviguer</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>copier</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>coller</translation>
    </message>
    <message>
        <source>quick copy</source>
        <translation>copie rapide</translation>
    </message>
    <message>
        <source>close</source>
        <translation>fermer</translation>
    </message>
</context>
<context>
    <name>PQStepperControl</name>
    <message>
        <source>Fewer</source>
        <translation>Moins</translation>
    </message>
    <message>
        <source>%1 number</source>
        <translation>%1 (nombre)</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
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
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>PQWindowButtons</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
</context>
<context>
    <name>PairingRequest</name>
    <message>
        <source>%1 has a new certificate</source>
        <translation>%1 a un nouveau certificat</translation>
    </message>
    <message>
        <source>%1 wants to pair</source>
        <translation>%1 souhaite s&apos;associer</translation>
    </message>
</context>
<context>
    <name>PeerDirectory</name>
    <message>
        <source>Not trusted: two computers claim to be %1. Compare the verification codes on both screens and trust it when only one is nearby.</source>
        <translation>Non approuvé&#x202f;: deux ordinateurs prétendent être %1. Comparez les codes de vérification sur les deux écrans et faites-lui confiance lorsqu&apos;un seul est à proximité.</translation>
    </message>
    <message>
        <source>Not trusted: %1 is not nearby. Trust it once it is found.</source>
        <translation>Non approuvé&#x202f;: %1 n&apos;est pas à proximité. Faites-lui confiance dès qu&apos;il sera détecté.</translation>
    </message>
    <message>
        <source>Trusted %1.</source>
        <translation>Vous faites désormais confiance à %1.</translation>
    </message>
    <message>
        <source>device</source>
        <translation>l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>PrivateFile</name>
    <message>
        <source>Cannot write %1: %2</source>
        <extracomment>The path, then the system&apos;s words for why.</extracomment>
        <translation>Impossible d&apos;écrire %1&#x202f;: %2</translation>
    </message>
</context>
<context>
    <name>PrivateFiles</name>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s.</source>
        <translation>%1 n&apos;est pas un dossier appartenant à cet utilisateur.</translation>
    </message>
    <message>
        <source>Others can change %1.</source>
        <translation>D&apos;autres utilisateurs peuvent modifier %1.</translation>
    </message>
    <message>
        <source>Cannot make %1 private.</source>
        <translation>Impossible de rendre %1 privé.</translation>
    </message>
</context>
<context>
    <name>ReceivedItemDiskStore</name>
    <message>
        <source>Saved to Text.</source>
        <extracomment>&quot;Text&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation>Copie enregistrée dans Text.</translation>
    </message>
    <message>
        <source>Saved to Images.</source>
        <extracomment>&quot;Images&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation>Copie enregistrée dans Images.</translation>
    </message>
    <message>
        <source>Could not save a copy: %1</source>
        <translation>Impossible d&apos;enregistrer une copie&#x202f;: %1</translation>
    </message>
    <message>
        <source>Some file references could not be saved.</source>
        <translation>Certaines références de fichiers n&apos;ont pas pu être enregistrées.</translation>
    </message>
    <message>
        <source>Saved to Files.</source>
        <extracomment>&quot;Files&quot; is the folder&apos;s name on disk, which stays as it is.</extracomment>
        <translation>Copie enregistrée dans Files.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files to Files.</source>
        <translation>
            <numerusform>%n fichier enregistré dans Files.</numerusform>
            <numerusform>%n fichiers enregistrés dans Files.</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved 1 file. Some references were skipped.</source>
        <translation>1 fichier enregistré. Certaines références ont été ignorées.</translation>
    </message>
    <message numerus="yes">
        <source>Saved %n files. Some references were skipped.</source>
        <translation>
            <numerusform>%n fichier enregistré. Certaines références ont été ignorées.</numerusform>
            <numerusform>%n fichiers enregistrés. Certaines références ont été ignorées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectionSound</name>
    <message>
        <source>Clip received</source>
        <translation>Élément reçu</translation>
    </message>
</context>
<context>
    <name>SensitiveContentPolicy</name>
    <message>
        <source>Private key material detected.</source>
        <translation>Clé privée détectée.</translation>
    </message>
    <message>
        <source>Possible token, API key, or credential detected.</source>
        <translation>Jeton, clé d&apos;API ou identifiant potentiel détecté.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Run without any window.</source>
        <translation>Fonctionner sans aucune fenêtre.</translation>
    </message>
    <message>
        <source>Print every status line.</source>
        <translation>Afficher chaque ligne d&apos;état.</translation>
    </message>
    <message>
        <source>Start in the tray, the window closed (as at login).</source>
        <translation>Démarrer dans la zone de notification, fenêtre fermée (comme à l&apos;ouverture de session).</translation>
    </message>
    <message>
        <source>Accept connections from other computers on this TCP port (default: any free port, announced by DNS-SD).</source>
        <translation>Accepter les connexions des autres ordinateurs sur ce port TCP (par défaut&#x202f;: n&apos;importe quel port libre, annoncé par DNS-SD).</translation>
    </message>
    <message>
        <source>number</source>
        <extracomment>The value of --port, shown as &lt;number&gt;.</extracomment>
        <translation>nombre</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Clipboard history and peer-to-peer clipboard sync.

Started without a command, Pastiq runs (or brings the running one&apos;s window forward).
A command talks to the running Pastiq:

</source>
        <translation>Historique du presse-papiers et synchronisation du presse-papiers de pair à pair.

Lancé sans commande, Pastiq démarre (ou met au premier plan la fenêtre du Pastiq déjà lancé).
Une commande s&apos;adresse au Pastiq en cours d&apos;exécution&#x202f;:

</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>commande «&#xa0;%1&#xa0;» inconnue</translation>
    </message>
    <message>
        <source>no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the clipboard lives in a graphical session.</source>
        <translation>aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n&apos;est défini)&#x202f;; le presse-papiers n&apos;existe que dans une session graphique.</translation>
    </message>
    <message>
        <source>the window needs X11 or XWayland (DISPLAY is not set); pastiq --headless keeps the clipboard on Wayland alone.</source>
        <translation>la fenêtre nécessite X11 ou XWayland (DISPLAY n&apos;est pas défini)&#x202f;; pastiq --headless gère le presse-papiers avec Wayland seul.</translation>
    </message>
    <message>
        <source>--port needs a number from 0 to 65535, not &quot;%1&quot;.</source>
        <translation>--port attend un nombre entre 0 et 65535, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Pastiq is already running; `pastiq status` talks to it.</source>
        <translation>Pastiq est déjà en cours d&apos;exécution&#x202f;; `pastiq status` permet de l&apos;interroger.</translation>
    </message>
    <message>
        <source>cannot take the bus name %1: %2</source>
        <translation>impossible d&apos;obtenir le nom de bus %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>no D-Bus session bus: `pastiq &lt;command&gt;` cannot reach this Pastiq.</source>
        <translation>aucun bus de session D-Bus&#x202f;: `pastiq &lt;command&gt;` ne peut pas joindre ce Pastiq.</translation>
    </message>
    <message>
        <source>Clipboard: Wayland data control</source>
        <translation>Presse-papiers&#x202f;: protocole «&#xa0;data control&#xa0;» de Wayland</translation>
    </message>
    <message>
        <source>Clipboard: X11</source>
        <translation>Presse-papiers&#x202f;: X11</translation>
    </message>
    <message>
        <source>%1 (the compositor went away; connecting again)</source>
        <translation>%1 (le compositeur a disparu&#x202f;; reconnexion en cours)</translation>
    </message>
    <message>
        <source>the main window could not be made (are the QML packages installed?).</source>
        <translation>impossible de créer la fenêtre principale (les paquets QML sont-ils installés&#x202f;?).</translation>
    </message>
    <message>
        <source>Listening on TCP port %1.</source>
        <translation>À l’écoute sur le port TCP %1.</translation>
    </message>
</context>
<context>
    <name>StorageFailure</name>
    <message>
        <source>the history</source>
        <extracomment>What cannot be saved, in &quot;Pastiq cannot save %1&quot;.</extracomment>
        <translation>l&apos;historique</translation>
    </message>
    <message>
        <source>the settings</source>
        <translation>les paramètres</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>le dossier est en lecture seule</translation>
    </message>
    <message>
        <source>permission is denied</source>
        <translation>l&apos;autorisation est refusée</translation>
    </message>
    <message>
        <source>the disk reported an error</source>
        <translation>le disque a signalé une erreur</translation>
    </message>
    <message>
        <source>Pastiq cannot save %1: %2 (%3).</source>
        <extracomment>What, why, and the path.</extracomment>
        <translation>Pastiq ne peut pas enregistrer %1&#x202f;: %2 (%3).</translation>
    </message>
    <message>
        <source>Pastiq cannot save %1</source>
        <translation>Pastiq ne peut pas enregistrer %1</translation>
    </message>
    <message>
        <source>%1 (%2). Nothing is lost while Pastiq runs: it keeps trying.</source>
        <extracomment>Why, and the path.</extracomment>
        <translation>%1 (%2). Rien n&apos;est perdu tant que Pastiq fonctionne&#x202f;: il continue d&apos;essayer.</translation>
    </message>
    <message>
        <source>%1 is saved again.</source>
        <translation>Pastiq peut de nouveau enregistrer %1.</translation>
    </message>
</context>
<context>
    <name>TextMetrics</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 octet</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
</context>
<context>
    <name>TlsIdentity</name>
    <message>
        <source>OpenSSL could not make a key and certificate.</source>
        <translation>OpenSSL n&apos;a pas pu créer de clé ni de certificat.</translation>
    </message>
    <message>
        <source>Cannot create %1.</source>
        <translation>Impossible de créer %1.</translation>
    </message>
</context>
<context>
    <name>TlsNetwork</name>
    <message>
        <source>This computer has no TLS certificate.</source>
        <translation>Cet ordinateur n&apos;a pas de certificat TLS.</translation>
    </message>
    <message>
        <source>Cannot listen on port %1: %2</source>
        <translation>Impossible d&apos;écouter sur le port %1&#x202f;: %2</translation>
    </message>
    <message>
        <source>Turned away %1 connection(s) from %2 host(s) that did not say who they are.</source>
        <translation>%1 connexion(s) refusée(s) venant de %2 hôte(s) qui ne se sont pas identifiés.</translation>
    </message>
    <message>
        <source>%1 is not connected.</source>
        <translation>%1 n&apos;est pas connecté.</translation>
    </message>
    <message>
        <source>An unreliable message may hold at most %1 bytes.</source>
        <translation>Un message non fiable ne peut pas dépasser %1 octets.</translation>
    </message>
    <message>
        <source>The message is larger than %1 MiB.</source>
        <translation>Le message dépasse %1 Mio.</translation>
    </message>
    <message>
        <source>Too much is still waiting to be sent to %1.</source>
        <translation>Trop de données sont encore en attente d&apos;envoi vers %1.</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>pas de réponse à temps</translation>
    </message>
    <message>
        <source>it answers with another certificate</source>
        <translation>il répond avec un autre certificat</translation>
    </message>
    <message>
        <source>it does not say who it is</source>
        <translation>il ne dit pas qui il est</translation>
    </message>
    <message>
        <source>it is this computer</source>
        <translation>c’est cet ordinateur</translation>
    </message>
    <message>
        <source>it answers as another computer</source>
        <translation>il répond comme un autre ordinateur</translation>
    </message>
</context>
<context>
    <name>TrayStatusItem</name>
    <message>
        <source>Open Pastiq</source>
        <translation>Ouvrir Pastiq</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Quit Pastiq</source>
        <translation>Quitter Pastiq</translation>
    </message>
</context>
<context>
    <name>pastiq::ClipActions</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Paste into previous application</source>
        <translation>Coller dans l&apos;application précédente</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Désépingler</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Open link</source>
        <translation>Ouvrir le lien</translation>
    </message>
    <message>
        <source>Save image as…</source>
        <translation>Enregistrer l&apos;image sous…</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>No application to paste into</source>
        <translation>Aucune application où coller</translation>
    </message>
    <message>
        <source>No browser could open the link</source>
        <translation>Aucun navigateur n&apos;a pu ouvrir le lien</translation>
    </message>
    <message>
        <source>The image is no longer in the history</source>
        <translation>L&apos;image n&apos;est plus dans l&apos;historique</translation>
    </message>
    <message>
        <source>Could not save the image: %1</source>
        <translation>Impossible d&apos;enregistrer l&apos;image&#x202f;: %1</translation>
    </message>
    <message>
        <source>Image saved</source>
        <translation>Image enregistrée</translation>
    </message>
</context>
<context>
    <name>pastiq::ControlService</name>
    <message>
        <source>No nearby computer is called &quot;%1&quot;.</source>
        <translation>Aucun ordinateur à proximité ne s&apos;appelle «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Several computers answer to &quot;%1&quot;: use the id `pastiq devices` shows.</source>
        <translation>Plusieurs ordinateurs répondent au nom «&#xa0;%1&#xa0;»&#x202f;: utilisez l&apos;identifiant qu&apos;affiche `pastiq devices`.</translation>
    </message>
    <message>
        <source>No clip in the history has the id &quot;%1&quot;.</source>
        <translation>Aucun élément de l&apos;historique n&apos;a l&apos;identifiant «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>No open file came with the request.</source>
        <translation>Aucun fichier ouvert n&apos;accompagnait la demande.</translation>
    </message>
    <message>
        <source>Settings reset to defaults.</source>
        <translation>Les paramètres ont été réinitialisés.</translation>
    </message>
    <message>
        <source>No shortcut is called &quot;%1&quot;.</source>
        <translation>Aucun raccourci ne s&apos;appelle «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>%1 is reached at %2.</source>
        <translation>%1 est joint à %2.</translation>
    </message>
</context>
<context>
    <name>pastiq::MainWindowModel</name>
    <message>
        <source>Waiting for %1 to accept…</source>
        <translation>En attente de l&apos;acceptation de %1…</translation>
    </message>
    <message>
        <source>%1 is already synced</source>
        <translation>%1 est déjà synchronisé</translation>
    </message>
    <message>
        <source>Waiting for %1 to accept… Code %2</source>
        <translation>En attente de l&apos;acceptation de %1… Code %2</translation>
    </message>
    <message>
        <source>New certificate — compare codes</source>
        <translation>Nouveau certificat — comparez les codes</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Paired · away since %1</source>
        <translation>Associé · absent depuis %1</translation>
    </message>
    <message>
        <source>Paired · away</source>
        <translation>Associé · absent</translation>
    </message>
    <message>
        <source>Syncing · 1 clip</source>
        <translation>Synchronisation · 1 élément</translation>
    </message>
    <message numerus="yes">
        <source>Syncing · %n clips</source>
        <translation>
            <numerusform>Synchronisation · %n élément</numerusform>
            <numerusform>Synchronisation · %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>No clips yet</source>
        <translation>Aucun élément pour l&apos;instant</translation>
    </message>
    <message>
        <source>No clips match</source>
        <translation>Aucun élément ne correspond</translation>
    </message>
    <message>
        <source>No devices syncing</source>
        <translation>Aucun appareil en synchronisation</translation>
    </message>
    <message>
        <source>Copy something in any application and it appears here.</source>
        <translation>Copiez quelque chose dans n&apos;importe quelle application et l&apos;élément apparaîtra ici.</translation>
    </message>
    <message>
        <source>Try a different search or filter.</source>
        <translation>Essayez une autre recherche ou un autre filtre.</translation>
    </message>
    <message>
        <source>Turn on sync for a device in the sidebar.</source>
        <translation>Activez la synchronisation d&apos;un appareil dans la barre latérale.</translation>
    </message>
    <message>
        <source>Not on this computer</source>
        <translation>Absent de cet ordinateur</translation>
    </message>
    <message>
        <source>This computer syncing</source>
        <translation>Synchronisation activée sur cet ordinateur</translation>
    </message>
    <message>
        <source>This computer paused</source>
        <translation>Synchronisation en pause sur cet ordinateur</translation>
    </message>
    <message>
        <source>%1 paused</source>
        <translation>Synchronisation avec %1 en pause</translation>
    </message>
    <message>
        <source>%1 syncing</source>
        <translation>Synchronisation avec %1 activée</translation>
    </message>
    <message>
        <source>Pair again…</source>
        <translation>Associer de nouveau…</translation>
    </message>
    <message>
        <source>Stop syncing</source>
        <translation>Arrêter la synchronisation</translation>
    </message>
    <message>
        <source>Start syncing</source>
        <translation>Démarrer la synchronisation</translation>
    </message>
    <message>
        <source>Send clipboard</source>
        <translation>Envoyer le presse-papiers</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Renommer…</translation>
    </message>
    <message>
        <source>Unpair</source>
        <translation>Dissocier</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Bloquer</translation>
    </message>
    <message>
        <source>Unpaired %1</source>
        <translation>%1 dissocié</translation>
    </message>
    <message>
        <source>Blocked %1</source>
        <translation>%1 bloqué</translation>
    </message>
    <message>
        <source>Copied to clipboard</source>
        <translation>Copié dans le presse-papiers</translation>
    </message>
    <message>
        <source>Clip deleted</source>
        <translation>Élément supprimé</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The clip cannot be restored</source>
        <translation>Impossible de restaurer l&apos;élément</translation>
    </message>
    <message>
        <source>Clip restored</source>
        <translation>Élément restauré</translation>
    </message>
    <message>
        <source>device</source>
        <translation>l&apos;appareil</translation>
    </message>
    <message>
        <source>Sent to %1</source>
        <translation>Envoyé à %1</translation>
    </message>
</context>
<context>
    <name>pastiq::PastiqApp</name>
    <message>
        <source>Copied; no application to paste into</source>
        <translation>Copié&#x202f;; aucune application où coller</translation>
    </message>
    <message>
        <source>Save image as</source>
        <translation>Enregistrer l&apos;image sous</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <extracomment>Keep &quot;(*.png)&quot;: the dialog reads the pattern from it.</extracomment>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>No system tray on this desktop: open Pastiq with its shortcut or by starting it again.</source>
        <translation>Aucune zone de notification sur ce bureau&#x202f;: ouvrez Pastiq avec son raccourci ou en le relançant.</translation>
    </message>
</context>
<context>
    <name>pastiq::PastiqCoordinator</name>
    <message>
        <source>Saved image locally. Image sync is paused.</source>
        <translation>Image enregistrée localement. La synchronisation des images est en pause.</translation>
    </message>
    <message>
        <source>Saved locally. Sync is off.</source>
        <translation>Enregistré localement. La synchronisation est désactivée.</translation>
    </message>
    <message>
        <source>This clip is too large to keep (%1; the limit is %2). Skipped.</source>
        <translation>Cet élément est trop volumineux pour être conservé (%1&#x202f;; la limite est de %2). Il a été ignoré.</translation>
    </message>
    <message>
        <source>Not sent: image sync is off</source>
        <translation>Non envoyé&#x202f;: la synchronisation des images est désactivée</translation>
    </message>
    <message>
        <source>Not sent: sync is paused</source>
        <translation>Non envoyé&#x202f;: la synchronisation est en pause</translation>
    </message>
    <message>
        <source>Settings reset to defaults.</source>
        <translation>Les paramètres ont été réinitialisés.</translation>
    </message>
    <message>
        <source>Sync to All is on.</source>
        <translation>La synchronisation avec tous les ordinateurs est activée.</translation>
    </message>
    <message>
        <source>Sync to All is off. Trusted computers stay available for manual sends.</source>
        <translation>La synchronisation avec tous les ordinateurs est désactivée. Les ordinateurs approuvés restent disponibles pour les envois manuels.</translation>
    </message>
    <message>
        <source>Image sync enabled.</source>
        <translation>Synchronisation des images activée.</translation>
    </message>
    <message>
        <source>Image sync paused.</source>
        <translation>Synchronisation des images en pause.</translation>
    </message>
    <message>
        <source>Screenshots will sync.</source>
        <translation>Les captures d&apos;écran seront synchronisées.</translation>
    </message>
    <message>
        <source>Screenshot syncing is off.</source>
        <translation>La synchronisation des captures d&apos;écran est désactivée.</translation>
    </message>
    <message>
        <source>Incoming clips will respect excluded-app rules.</source>
        <translation>Les éléments reçus respecteront les règles des applications exclues.</translation>
    </message>
    <message>
        <source>Incoming clips will ignore custom excluded-app rules.</source>
        <translation>Les éléments reçus ignoreront les règles personnalisées des applications exclues.</translation>
    </message>
    <message>
        <source>Password manager clips are blocked from team sync.</source>
        <translation>Les éléments des gestionnaires de mots de passe sont exclus de la synchronisation entre ordinateurs.</translation>
    </message>
    <message>
        <source>Password manager clips can sync when sent.</source>
        <translation>Les éléments des gestionnaires de mots de passe peuvent être synchronisés lorsqu&apos;ils sont envoyés.</translation>
    </message>
    <message>
        <source>The history could not be read; it is kept in %1.</source>
        <translation>Impossible de lire l&apos;historique&#x202f;; il est conservé dans %1.</translation>
    </message>
    <message>
        <source>%1 to the history could not be read; the history as it was is kept in %2.</source>
        <translation>Impossible de lire %1 de l&apos;historique&#x202f;; l&apos;historique tel qu&apos;il était est conservé dans %2.</translation>
    </message>
    <message>
        <source>1 change</source>
        <translation>1 modification</translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation>%1 modifications</translation>
    </message>
    <message>
        <source>That history item is no longer available.</source>
        <translation>Cet élément de l&apos;historique n&apos;est plus disponible.</translation>
    </message>
    <message>
        <source>The clip is on the clipboard.</source>
        <translation>L&apos;élément est dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Clip deleted.</source>
        <translation>Élément supprimé.</translation>
    </message>
    <message>
        <source>The clip cannot be restored.</source>
        <translation>Impossible de restaurer l&apos;élément.</translation>
    </message>
    <message>
        <source>The clip cannot be restored; its pin is back.</source>
        <translation>Impossible de restaurer l&apos;élément&#x202f;; il est de nouveau épinglé.</translation>
    </message>
    <message>
        <source>Clip restored.</source>
        <translation>Élément restauré.</translation>
    </message>
    <message>
        <source>Clip pinned.</source>
        <translation>Élément épinglé.</translation>
    </message>
    <message>
        <source>Clip unpinned.</source>
        <translation>Élément désépinglé.</translation>
    </message>
    <message>
        <source>That file is not a Pastiq history.</source>
        <translation>Ce fichier n&apos;est pas un historique Pastiq.</translation>
    </message>
    <message>
        <source>%1 already there</source>
        <translation>déjà présents&#x202f;: %1</translation>
    </message>
    <message>
        <source>%1 beyond the history limit of %2 not kept</source>
        <translation>au-delà de la limite de l&apos;historique (%2), non conservés&#x202f;: %1</translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <translation>Importation de %1 terminée.</translation>
    </message>
    <message>
        <source>Imported %1 (%2).</source>
        <translation>Importation de %1 terminée (%2).</translation>
    </message>
    <message>
        <source>Code %1. Do these codes match the other screen?</source>
        <translation>Code %1. Ces codes correspondent-ils à ceux de l&apos;autre écran&#x202f;?</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Not paired</source>
        <translation>Non associé</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Cet ordinateur</translation>
    </message>
    <message>
        <source>Sync is off.</source>
        <translation>La synchronisation est désactivée.</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Prêt.</translation>
    </message>
    <message>
        <source>Approve a nearby computer or keep syncing locally.</source>
        <translation>Approuvez un ordinateur à proximité ou continuez en local.</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source> Pastiq kept it out of team sync.</source>
        <translation> Pastiq l&apos;a exclu de la synchronisation entre ordinateurs.</translation>
    </message>
    <message>
        <source> Pastiq kept it local.</source>
        <translation> Pastiq l&apos;a gardé sur cet ordinateur.</translation>
    </message>
    <message>
        <source> Use the same send action again within 30 seconds to send once.</source>
        <translation> Refaites le même envoi dans les 30 secondes pour l&apos;envoyer une fois.</translation>
    </message>
    <message>
        <source>No frontmost app was detected.</source>
        <translation>Aucune application au premier plan n&apos;a été détectée.</translation>
    </message>
    <message>
        <source>Excluded %1 from sync.</source>
        <translation>L&apos;application %1 est exclue de la synchronisation.</translation>
    </message>
    <message>
        <source>Removed %1 from exclusions.</source>
        <translation>L&apos;application %1 a été retirée des exclusions.</translation>
    </message>
    <message>
        <source>Screenshot saved locally. Image sync is paused.</source>
        <translation>Capture d&apos;écran enregistrée localement. La synchronisation des images est en pause.</translation>
    </message>
    <message>
        <source>Screenshot saved locally. Sync is off.</source>
        <translation>Capture d&apos;écran enregistrée localement. La synchronisation est désactivée.</translation>
    </message>
    <message>
        <source>A shortcut is taken by another program</source>
        <translation>Un raccourci est déjà utilisé par un autre programme</translation>
    </message>
    <message>
        <source>%1: choose another in Pastiq&apos;s settings (Shortcuts).</source>
        <translation>%1&#x202f;: choisissez-en un autre dans les paramètres de Pastiq (Raccourcis).</translation>
    </message>
    <message>
        <source>Bind Pastiq&apos;s shortcuts in your desktop</source>
        <translation>Définissez les raccourcis de Pastiq dans votre bureau</translation>
    </message>
    <message>
        <source>This desktop gives keys only to commands bound in %1. Bind a key there to each of: %2.</source>
        <translation>Ce bureau n&apos;attribue des touches qu&apos;aux commandes définies dans %1. Attribuez-y un raccourci à chacune de ces commandes&#x202f;: %2.</translation>
    </message>
    <message>
        <source>This desktop binds keys in %1: bind %2 there.</source>
        <translation>Ce bureau définit les raccourcis dans %1&#x202f;: attribuez-y un raccourci à %2.</translation>
    </message>
    <message>
        <source>That shortcut is already used by Pastiq.</source>
        <translation>Ce raccourci est déjà utilisé par Pastiq.</translation>
    </message>
    <message>
        <source>That shortcut is taken by another program.</source>
        <translation>Ce raccourci est déjà utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>Shortcut updated.</source>
        <translation>Raccourci mis à jour.</translation>
    </message>
    <message>
        <source>No clips to paste.</source>
        <translation>Aucun élément à coller.</translation>
    </message>
    <message>
        <source>The clip is on the clipboard: press Ctrl+V to paste it.</source>
        <translation>L&apos;élément est dans le presse-papiers&#x202f;: appuyez sur Ctrl+V pour le coller.</translation>
    </message>
    <message>
        <source>Ignored image from %1. Image sync is paused.</source>
        <translation>Image de %1 ignorée. La synchronisation des images est en pause.</translation>
    </message>
    <message>
        <source>Incoming image exceeds the size limit. Skipped.</source>
        <translation>L&apos;image reçue dépasse la taille limite. Elle a été ignorée.</translation>
    </message>
    <message>
        <source>Clipboard updated</source>
        <translation>Presse-papiers mis à jour</translation>
    </message>
    <message>
        <source>Kept a clip from %1 in the history.</source>
        <translation>Un élément de %1 a été conservé dans l&apos;historique.</translation>
    </message>
    <message>
        <source> from %1.</source>
        <translation> par %1.</translation>
    </message>
    <message>
        <source>A clip from %1</source>
        <translation>Un élément de %1</translation>
    </message>
    <message>
        <source>A clip stayed on this computer</source>
        <translation>Un élément est resté sur cet ordinateur</translation>
    </message>
    <message>
        <source>. Send it from the history if it should go.</source>
        <translation>. Envoyez-le depuis l&apos;historique s&apos;il doit partir.</translation>
    </message>
    <message>
        <source>No synced computers to send to.</source>
        <translation>Aucun ordinateur synchronisé auquel envoyer.</translation>
    </message>
    <message>
        <source>Nothing sendable is in the clipboard.</source>
        <translation>Le presse-papiers ne contient rien qui puisse être envoyé.</translation>
    </message>
    <message>
        <source>Temporary sync window ended.</source>
        <translation>La période de synchronisation temporaire est terminée.</translation>
    </message>
    <message>
        <source>Syncing resumed.</source>
        <translation>Synchronisation reprise.</translation>
    </message>
    <message>
        <source>Syncing paused — running on battery.</source>
        <translation>Synchronisation en pause — fonctionnement sur batterie.</translation>
    </message>
    <message>
        <source>Pastiq listens on port %1 from its next start.</source>
        <translation>Pastiq écoutera sur le port %1 à partir de son prochain démarrage.</translation>
    </message>
    <message>
        <source>Pastiq listens on any free port from its next start.</source>
        <translation>Pastiq écoutera sur un port libre quelconque à partir de son prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>pastiq::PeerSync</name>
    <message>
        <source>Unblock %1 before pairing with it.</source>
        <translation>Débloquez %1 avant de l&apos;associer.</translation>
    </message>
    <message>
        <source>Already paired with %1.</source>
        <translation>Déjà associé à %1.</translation>
    </message>
    <message>
        <source>Not paired: two computers claim to be %1. Pair with it when only one is nearby.</source>
        <translation>Non associé&#x202f;: deux ordinateurs prétendent être %1. Associez-le lorsqu&apos;un seul est à proximité.</translation>
    </message>
    <message>
        <source>Not paired: %1 is not nearby. Pair with it once it is found.</source>
        <translation>Non associé&#x202f;: %1 n&apos;est pas à proximité. Associez-le dès qu&apos;il sera détecté.</translation>
    </message>
    <message>
        <source>Waiting for %1 to accept…</source>
        <translation>En attente de l&apos;acceptation de %1…</translation>
    </message>
    <message>
        <source>No pairing request from %1.</source>
        <translation>Aucune demande d&apos;association de %1.</translation>
    </message>
    <message>
        <source>Not paired: two computers claim to be %1.</source>
        <translation>Non associé&#x202f;: deux ordinateurs prétendent être %1.</translation>
    </message>
    <message>
        <source>Paired with %1.</source>
        <translation>Associé à %1.</translation>
    </message>
    <message>
        <source>Declined pairing with %1.</source>
        <translation>Association avec %1 refusée.</translation>
    </message>
    <message>
        <source>Set up again</source>
        <translation>Réinstallé</translation>
    </message>
    <message>
        <source>%1 asks to pair. Compare the codes on both screens: %2.</source>
        <translation>%1 demande à s&apos;associer. Comparez les codes sur les deux écrans&#x202f;: %2.</translation>
    </message>
    <message>
        <source>%1 declined the pairing.</source>
        <translation>%1 a refusé l&apos;association.</translation>
    </message>
    <message>
        <source>Unpaired</source>
        <translation>Dissocié</translation>
    </message>
    <message>
        <source>%1 unpaired this computer.</source>
        <translation>%1 a dissocié cet ordinateur.</translation>
    </message>
    <message>
        <source>%1 did not answer the pairing request.</source>
        <translation>%1 n&apos;a pas répondu à la demande d&apos;association.</translation>
    </message>
    <message>
        <source>Connection dropped</source>
        <translation>Connexion perdue</translation>
    </message>
    <message>
        <source>Refreshing connection to %1...</source>
        <translation>Actualisation de la connexion à %1…</translation>
    </message>
    <message>
        <source>Nearby</source>
        <translation>À proximité</translation>
    </message>
    <message>
        <source>Refreshing the nearby computer connection...</source>
        <translation>Actualisation de la connexion aux ordinateurs à proximité…</translation>
    </message>
    <message>
        <source>Computer woke up. Refreshing nearby computers...</source>
        <translation>L&apos;ordinateur est sorti de veille. Actualisation des ordinateurs à proximité…</translation>
    </message>
    <message>
        <source>Display woke up. Refreshing nearby computers...</source>
        <translation>L&apos;écran est sorti de veille. Actualisation des ordinateurs à proximité…</translation>
    </message>
    <message>
        <source>Received invalid data from %1.</source>
        <translation>Données non valides reçues de %1.</translation>
    </message>
    <message>
        <source>text</source>
        <translation>texte</translation>
    </message>
    <message>
        <source>code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>link</source>
        <translation>lien</translation>
    </message>
    <message>
        <source>browser tab</source>
        <translation>onglet de navigateur</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>dossier</translation>
    </message>
    <message>
        <source>Image is larger than the sync limit (%1): kept on this computer, not sent.</source>
        <translation>L&apos;image dépasse la limite de synchronisation (%1)&#x202f;: elle reste sur cet ordinateur, sans être envoyée.</translation>
    </message>
    <message>
        <source>Not sent: larger than the sync limit (%1)</source>
        <translation>Non envoyé&#x202f;: dépasse la limite de synchronisation (%1)</translation>
    </message>
    <message>
        <source>No trusted connected device is available.</source>
        <translation>Aucun appareil approuvé n&apos;est connecté.</translation>
    </message>
    <message>
        <source>Saved locally. Waiting for a trusted computer.</source>
        <translation>Enregistré localement. En attente d&apos;un ordinateur approuvé.</translation>
    </message>
    <message>
        <source>Not sent: it holds a private key</source>
        <translation>Non envoyé&#x202f;: il contient une clé privée</translation>
    </message>
    <message>
        <source>Not sent: it looks like a secret</source>
        <translation>Non envoyé&#x202f;: il ressemble à un secret</translation>
    </message>
    <message>
        <source>This clip is too large to sync (over %1): kept on this computer, not sent.</source>
        <translation>Cet élément est trop volumineux pour être synchronisé (plus de %1)&#x202f;: il reste sur cet ordinateur, sans être envoyé.</translation>
    </message>
    <message>
        <source>Not sent: too large to sync (over %1)</source>
        <translation>Non envoyé&#x202f;: trop volumineux pour être synchronisé (plus de %1)</translation>
    </message>
    <message>
        <source>Sending %1</source>
        <translation>Envoi en cours (%1)</translation>
    </message>
    <message>
        <source>Send failed</source>
        <translation>Échec de l&apos;envoi</translation>
    </message>
    <message>
        <source>Sent %1 to %2.</source>
        <translation>Élément de type %1 envoyé à %2.</translation>
    </message>
    <message>
        <source>Synced %1 to %2.</source>
        <translation>Élément de type %1 synchronisé avec %2.</translation>
    </message>
    <message>
        <source>Send failed to %1.</source>
        <translation>Échec de l&apos;envoi à %1.</translation>
    </message>
    <message>
        <source>Missed clips while away</source>
        <translation>Éléments manqués pendant l&apos;absence</translation>
    </message>
    <message>
        <source>Not delivered before quitting</source>
        <translation>Non distribué avant la fermeture</translation>
    </message>
    <message>
        <source>Clipboard updated</source>
        <translation>Presse-papiers mis à jour</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Distribué</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <source>Delivered to %1.</source>
        <translation>Distribué à %1.</translation>
    </message>
    <message>
        <source>%1 updated its clipboard.</source>
        <translation>%1 a mis à jour son presse-papiers.</translation>
    </message>
    <message>
        <source>%1 skipped this clip.</source>
        <translation>%1 a ignoré cet élément.</translation>
    </message>
    <message>
        <source>Failed to send receipt to %1.</source>
        <translation>Impossible d&apos;envoyer l&apos;accusé de réception à %1.</translation>
    </message>
    <message>
        <source>Searching for nearby computers...</source>
        <translation>Recherche d&apos;ordinateurs à proximité…</translation>
    </message>
    <message>
        <source>Clipboard sync disabled.</source>
        <translation>Synchronisation du presse-papiers désactivée.</translation>
    </message>
    <message>
        <source>Found %1. Approval needed before connecting.</source>
        <translation>%1 détecté. Une approbation est nécessaire avant la connexion.</translation>
    </message>
    <message>
        <source>Found %1. Connecting...</source>
        <translation>%1 détecté. Connexion…</translation>
    </message>
    <message>
        <source>Found %1. Waiting for their connection...</source>
        <translation>%1 détecté. En attente de sa connexion…</translation>
    </message>
    <message>
        <source>Lost sight of %1. Refreshing nearby computers...</source>
        <translation>%1 n&apos;est plus visible. Actualisation des ordinateurs à proximité…</translation>
    </message>
    <message>
        <source>Refused %1: it claimed two different device ids.</source>
        <translation>%1 refusé&#x202f;: il a revendiqué deux identifiants d&apos;appareil différents.</translation>
    </message>
    <message>
        <source>Blocked invitation from %1.</source>
        <translation>Invitation de %1 bloquée.</translation>
    </message>
    <message>
        <source>Approval required for %1.</source>
        <translation>Approbation requise pour %1.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Connexion à %1…</translation>
    </message>
    <message>
        <source>Advertising failed: %1</source>
        <translation>Échec de l&apos;annonce sur le réseau&#x202f;: %1</translation>
    </message>
    <message>
        <source>Browsing failed: %1</source>
        <translation>Échec de la recherche sur le réseau&#x202f;: %1</translation>
    </message>
    <message>
        <source>Connected to %1.</source>
        <translation>Connecté à %1.</translation>
    </message>
    <message>
        <source>Reconnecting to %1...</source>
        <translation>Reconnexion à %1…</translation>
    </message>
    <message>
        <source>Connected to %1 computer(s).</source>
        <translation>Connecté à %1 ordinateur(s).</translation>
    </message>
    <message>
        <source>Waiting for a trusted nearby computer.</source>
        <translation>En attente d&apos;un ordinateur approuvé à proximité.</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Bloqué</translation>
    </message>
    <message>
        <source>Blocked %1.</source>
        <translation>Vous avez bloqué %1.</translation>
    </message>
    <message>
        <source>Unblocked %1.</source>
        <translation>Vous avez débloqué %1.</translation>
    </message>
    <message>
        <source>Unpaired %1; with approval off it may still connect.</source>
        <translation>Vous avez dissocié %1&#x202f;; l&apos;approbation étant désactivée, il peut encore se connecter.</translation>
    </message>
    <message>
        <source>Unpaired %1.</source>
        <translation>Vous avez dissocié %1.</translation>
    </message>
    <message>
        <source>Only a paired computer can be renamed.</source>
        <translation>Seul un ordinateur associé peut être renommé.</translation>
    </message>
    <message>
        <source>%1 is now called %2.</source>
        <translation>Nouveau nom de %1&#x202f;: %2.</translation>
    </message>
    <message>
        <source>Trust this computer before changing auto-sync.</source>
        <translation>Faites confiance à cet ordinateur avant de modifier la synchronisation automatique.</translation>
    </message>
    <message>
        <source>Auto-sync enabled for %1.</source>
        <translation>Synchronisation automatique activée pour %1.</translation>
    </message>
    <message>
        <source>Auto-sync paused for %1. Manual send stays available.</source>
        <translation>Synchronisation automatique en pause pour %1. L&apos;envoi manuel reste possible.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an address. Give a host name or an IP address, and a port after a colon if it is not %2.</source>
        <translation>« %1 » n’est pas une adresse. Indiquez un nom d’hôte ou une adresse IP, et un port après deux-points s’il ne s’agit pas de %2.</translation>
    </message>
    <message>
        <source>Turn sync on to add a computer.</source>
        <translation>Activez la synchronisation pour ajouter un ordinateur.</translation>
    </message>
    <message>
        <source>Already asking who is at %1.</source>
        <translation>Demande déjà en cours pour savoir qui est à %1.</translation>
    </message>
    <message>
        <source>Asking who is at %1...</source>
        <translation>Demande de qui est à %1...</translation>
    </message>
    <message>
        <source>%1 answers at %2, and it is blocked.</source>
        <translation>%1 répond à %2, et il est bloqué.</translation>
    </message>
    <message>
        <source>Not added: %1 answers as %2 with another certificate than the paired one.</source>
        <translation>Non ajouté : %1 répond comme %2 avec un autre certificat que celui de l’association.</translation>
    </message>
    <message>
        <source>Already paired with %1; it is reached at %2.</source>
        <translation>Déjà associé à %1 ; il est joint à %2.</translation>
    </message>
    <message>
        <source>No computer to pair with at %1: %2.</source>
        <translation>Aucun ordinateur à associer à %1 : %2.</translation>
    </message>
    <message>
        <source>Refused %1 at %2: %3.</source>
        <translation>%1 refusé à %2 : %3.</translation>
    </message>
    <message>
        <source>Not added: the search for computers stopped. Add %1 again.</source>
        <translation>Non ajouté : la recherche d’ordinateurs s’est arrêtée. Ajoutez %1 à nouveau.</translation>
    </message>
    <message>
        <source>a paired computer</source>
        <extracomment>Stands for the computer&apos;s name in &quot;Refused %1 at %2: %3.&quot;.</extracomment>
        <translation>un ordinateur associé</translation>
    </message>
</context>
<context>
    <name>pastiq::PortalGlobalShortcuts</name>
    <message>
        <source>Search the clipboard history</source>
        <translation>Rechercher dans l&apos;historique du presse-papiers</translation>
    </message>
    <message>
        <source>Open Pastiq</source>
        <translation>Ouvrir Pastiq</translation>
    </message>
    <message>
        <source>Send the clipboard to your computers</source>
        <translation>Envoyer le presse-papiers à vos ordinateurs</translation>
    </message>
    <message>
        <source>Paste the latest clip</source>
        <translation>Coller le dernier élément</translation>
    </message>
</context>
<context>
    <name>pastiq::SettingsSheetModel</name>
    <message>
        <source>Pastiq Spotlight</source>
        <translation>Recherche rapide Pastiq</translation>
    </message>
    <message>
        <source>Open Pastiq</source>
        <translation>Ouvrir Pastiq</translation>
    </message>
    <message>
        <source>Copy &amp; sync</source>
        <translation>Copier et synchroniser</translation>
    </message>
    <message>
        <source>Paste last clip</source>
        <translation>Coller le dernier élément</translation>
    </message>
    <message>
        <source>Quick clipboard search overlay</source>
        <translation>Recherche rapide dans le presse-papiers, en surimpression</translation>
    </message>
    <message>
        <source>Bring the window forward</source>
        <translation>Mettre la fenêtre au premier plan</translation>
    </message>
    <message>
        <source>Copy selection and push it</source>
        <translation>Copier la sélection et l&apos;envoyer</translation>
    </message>
    <message>
        <source>Paste the most recent clip</source>
        <translation>Coller l&apos;élément le plus récent</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Match your desktop, or force a look</source>
        <translation>Suivre le bureau ou imposer un thème</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Start Pastiq when you sign in</source>
        <translation>Démarrer Pastiq lorsque vous ouvrez votre session</translation>
    </message>
    <message>
        <source>Show in system tray</source>
        <translation>Afficher dans la zone de notification</translation>
    </message>
    <message>
        <source>Keep the Pastiq icon in the panel</source>
        <translation>Garder l&apos;icône de Pastiq dans le panneau</translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation>Afficher dans la barre des tâches</translation>
    </message>
    <message>
        <source>Also show the window in the taskbar</source>
        <translation>Afficher aussi la fenêtre dans la barre des tâches</translation>
    </message>
    <message>
        <source>Sound on sync</source>
        <translation>Son lors de la synchronisation</translation>
    </message>
    <message>
        <source>A soft chime when a clip arrives</source>
        <translation>Un léger carillon à l&apos;arrivée d&apos;un élément</translation>
    </message>
    <message>
        <source>Notify of received clips</source>
        <translation>Notifier les éléments reçus</translation>
    </message>
    <message>
        <source>A notification for each clip from another computer while the window is closed</source>
        <translation>Une notification pour chaque élément venant d&apos;un autre ordinateur lorsque la fenêtre est fermée</translation>
    </message>
    <message>
        <source>New computers</source>
        <translation>Nouveaux ordinateurs</translation>
    </message>
    <message>
        <source>How to treat computers that appear</source>
        <translation>Que faire des ordinateurs qui apparaissent</translation>
    </message>
    <message>
        <source>Auto-sync</source>
        <translation>Synchronisation automatique</translation>
    </message>
    <message>
        <source>Ask first</source>
        <translation>Demander d&apos;abord</translation>
    </message>
    <message>
        <source>Require approval</source>
        <translation>Exiger une approbation</translation>
    </message>
    <message>
        <source>Confirm before a computer can pair</source>
        <translation>Confirmer avant qu&apos;un ordinateur puisse s&apos;associer</translation>
    </message>
    <message>
        <source>Pause on battery</source>
        <translation>Suspendre sur batterie</translation>
    </message>
    <message>
        <source>Stop syncing while on battery</source>
        <translation>Arrêter la synchronisation lors du fonctionnement sur batterie</translation>
    </message>
    <message>
        <source>Blocked: refused until unblocked</source>
        <translation>Bloqué&#x202f;: refusé jusqu&apos;à son déblocage</translation>
    </message>
    <message>
        <source>Unblock</source>
        <translation>Débloquer</translation>
    </message>
    <message>
        <source>Clips to keep</source>
        <translation>Éléments à conserver</translation>
    </message>
    <message>
        <source>How many recent clips to remember</source>
        <translation>Nombre d&apos;éléments récents à mémoriser</translation>
    </message>
    <message>
        <source>Include images</source>
        <translation>Inclure les images</translation>
    </message>
    <message>
        <source>Sync screenshots and copied images</source>
        <translation>Synchroniser les captures d&apos;écran et les images copiées</translation>
    </message>
    <message>
        <source>Sync screenshots</source>
        <translation>Synchroniser les captures d&apos;écran</translation>
    </message>
    <message>
        <source>Auto-sync screenshots saved to your screenshot folder</source>
        <translation>Synchroniser automatiquement les captures enregistrées dans votre dossier de captures d&apos;écran</translation>
    </message>
    <message>
        <source>Max image size</source>
        <translation>Taille maximale des images</translation>
    </message>
    <message>
        <source>Skip images larger than this</source>
        <translation>Ignorer les images plus volumineuses</translation>
    </message>
    <message>
        <source>5 MB</source>
        <translation>5 Mo</translation>
    </message>
    <message>
        <source>25 MB</source>
        <translation>25 Mo</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Illimitée</translation>
    </message>
    <message>
        <source>Clear on quit</source>
        <translation>Effacer en quittant</translation>
    </message>
    <message>
        <source>Forget history when Pastiq quits</source>
        <translation>Oublier l&apos;historique lorsque Pastiq se ferme</translation>
    </message>
    <message>
        <source>Local network only</source>
        <translation>Réseau local uniquement</translation>
    </message>
    <message>
        <source>Pastiq never routes clips over the internet</source>
        <translation>Pastiq ne fait jamais transiter les éléments par Internet</translation>
    </message>
    <message>
        <source>Always on</source>
        <translation>Toujours actif</translation>
    </message>
    <message>
        <source>Encrypt transfers</source>
        <translation>Chiffrer les transferts</translation>
    </message>
    <message>
        <source>Every transfer is end-to-end encrypted</source>
        <translation>Chaque transfert est chiffré de bout en bout</translation>
    </message>
    <message>
        <source>Ignore password fields</source>
        <translation>Ignorer les champs de mot de passe</translation>
    </message>
    <message>
        <source>Skip clips from password managers</source>
        <translation>Ignorer les éléments venant des gestionnaires de mots de passe</translation>
    </message>
    <message>
        <source>Excluded apps</source>
        <translation>Applications exclues</translation>
    </message>
    <message>
        <source>Apps Pastiq never reads from</source>
        <translation>Applications que Pastiq ne lit jamais</translation>
    </message>
    <message>
        <source>Manage…</source>
        <translation>Gérer…</translation>
    </message>
    <message>
        <source>Bind “%1” in %2</source>
        <translation>Attribuez un raccourci à «&#xa0;%1&#xa0;» dans %2</translation>
    </message>
    <message>
        <source>Taken by another program — choose another</source>
        <translation>Déjà utilisé par un autre programme — choisissez-en un autre</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Restore the default shortcuts</source>
        <translation>Rétablir les raccourcis par défaut</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Sync engine</source>
        <translation>Moteur de synchronisation</translation>
    </message>
    <message>
        <source>Local peer discovery</source>
        <translation>Découverte des pairs sur le réseau local</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Réinitialiser les paramètres</translation>
    </message>
    <message>
        <source>Restore everything to defaults</source>
        <translation>Tout rétablir par défaut</translation>
    </message>
    <message>
        <source>Keep only %1 clips?</source>
        <translation>Ne conserver que %1 éléments&#x202f;?</translation>
    </message>
    <message>
        <source>The 1 oldest clip will be deleted.</source>
        <translation>L&apos;élément le plus ancien sera supprimé.</translation>
    </message>
    <message numerus="yes">
        <source>The %n oldest clips will be deleted.</source>
        <translation>
            <numerusform>%n élément, le plus ancien, sera supprimé.</numerusform>
            <numerusform>Les %n éléments les plus anciens seront supprimés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Settings reset</source>
        <translation>Paramètres réinitialisés</translation>
    </message>
    <message>
        <source>Shortcuts reset</source>
        <translation>Raccourcis réinitialisés</translation>
    </message>
    <message>
        <source>Unblocked %1</source>
        <translation>%1 débloqué</translation>
    </message>
    <message>
        <source>Reset all settings?</source>
        <translation>Réinitialiser tous les paramètres&#x202f;?</translation>
    </message>
    <message>
        <source>Clips beyond the default of %1 will be deleted: %2 of them.</source>
        <translation>Les éléments au-delà de la limite par défaut de %1 seront supprimés&#x202f;: %2 au total.</translation>
    </message>
    <message>
        <source>Every setting goes back to its default. The history stays.</source>
        <translation>Chaque paramètre reprend sa valeur par défaut. L&apos;historique est conservé.</translation>
    </message>
    <message>
        <source>%1 is already %2</source>
        <extracomment>A key chord, then the shortcut that has it: &quot;Ctrl+Alt+V is already “Open Pastiq”&quot;.</extracomment>
        <translation>%1 est déjà attribué à %2</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>«&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1 is taken by another program</source>
        <translation>%1 est déjà utilisé par un autre programme</translation>
    </message>
    <message>
        <source>Add current app (%1)</source>
        <translation>Ajouter l&apos;application actuelle (%1)</translation>
    </message>
    <message>
        <source>Fixed port</source>
        <translation>Port fixe</translation>
    </message>
    <message>
        <source>Reached on TCP port %1, for a firewall or VPN rule (from the next start)</source>
        <translation>Joignable sur le port TCP %1, pour une règle de pare-feu ou de VPN (à partir du prochain démarrage)</translation>
    </message>
    <message>
        <source>Listen on TCP port %1, for a firewall or VPN rule (from the next start)</source>
        <translation>Écouter sur le port TCP %1, pour une règle de pare-feu ou de VPN (à partir du prochain démarrage)</translation>
    </message>
</context>
<context>
    <name>pastiq::SpotlightController</name>
    <message>
        <source>1 result</source>
        <translation>1 résultat</translation>
    </message>
    <message numerus="yes">
        <source>%n results</source>
        <translation>
            <numerusform>%n résultat</numerusform>
            <numerusform>%n résultats</numerusform>
        </translation>
    </message>
    <message>
        <source>No clips yet</source>
        <translation>Aucun élément pour l&apos;instant</translation>
    </message>
    <message>
        <source>No clips match “%1”</source>
        <translation>Aucun élément ne correspond à «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
</TS>
