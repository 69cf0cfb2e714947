<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>DiffProgram</name>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>%1 does not start.</source>
        <translation>%1 startet nicht.</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>Changing Dir..</source>
        <translation>Ordner wird gewechselt …</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Verbunden.</translation>
    </message>
    <message>
        <source>Connecting to host.</source>
        <translation>Verbindung wird hergestellt.</translation>
    </message>
    <message>
        <source>Connection lost.</source>
        <translation>Verbindung abgebrochen.</translation>
    </message>
    <message>
        <source>Deleting Directory.</source>
        <translation>Ordner wird gelöscht.</translation>
    </message>
    <message>
        <source>Deleting File.</source>
        <translation>Datei wird gelöscht.</translation>
    </message>
    <message>
        <source>Deleting File..</source>
        <translation>Datei wird gelöscht …</translation>
    </message>
    <message>
        <source>Deletion Failed.</source>
        <translation>Löschen fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Deletion Success.</source>
        <translation>Gelöscht.</translation>
    </message>
    <message>
        <source>Dir Deleted.</source>
        <translation>Ordner gelöscht.</translation>
    </message>
    <message>
        <source>Downloading File.</source>
        <translation>Datei wird heruntergeladen.</translation>
    </message>
    <message>
        <source>Getting Dir Listing.</source>
        <translation>Auflistung wird geholt.</translation>
    </message>
    <message>
        <source>Resolving address.</source>
        <translation>Adresse wird aufgelöst.</translation>
    </message>
    <message>
        <source>Sending Password.</source>
        <translation>Passwort wird gesendet.</translation>
    </message>
    <message>
        <source>Sending Username.</source>
        <translation>Benutzername wird gesendet.</translation>
    </message>
    <message>
        <source>Transfer Complete.</source>
        <translation>Übertragung abgeschlossen.</translation>
    </message>
    <message>
        <source>Transfer Interupted.</source>
        <translation>Übertragung unterbrochen.</translation>
    </message>
    <message>
        <source>Uploading File.</source>
        <translation>Datei wird hochgeladen.</translation>
    </message>
    <message>
        <source>Listing of: %1</source>
        <translation>Auflistung von: %1</translation>
    </message>
    <message>
        <source>A line of the server&apos;s reply is too long</source>
        <translation>Eine Zeile der Serverantwort ist zu lang</translation>
    </message>
    <message>
        <source>Connection to:  %1 FAILED!</source>
        <translation>Die Verbindung mit %1 ist fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Login to: %1 as anonymous failed.</source>
        <translation>Die anonyme Anmeldung bei %1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Login to: %1 failed.</source>
        <translation>Die Anmeldung bei %1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Passive connection failed.</source>
        <translation>Die passive Verbindung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Service not available, closing control connection!</source>
        <translation>Der Dienst steht nicht zur Verfügung, die Verbindung wird geschlossen!</translation>
    </message>
    <message>
        <source>The connection is closed</source>
        <translation>Die Verbindung ist geschlossen</translation>
    </message>
    <message>
        <source>The connection to %1 was lost.</source>
        <translation>Die Verbindung mit %1 ist abgebrochen.</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>Der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>The server did not open the data connection.</source>
        <translation>Der Server hat die Datenverbindung nicht geöffnet.</translation>
    </message>
    <message>
        <source>The server does not answer</source>
        <translation>Der Server antwortet nicht</translation>
    </message>
    <message>
        <source>The server does not lead back to its directory</source>
        <translation>Der Server kehrt nicht in den vorherigen Ordner zurück</translation>
    </message>
    <message>
        <source>The server does not speak FTP</source>
        <translation>Der Server spricht kein FTP</translation>
    </message>
    <message>
        <source>The server gave no port for the data connection: %1</source>
        <translation>Der Server hat keinen Port für die Datenverbindung genannt: %1</translation>
    </message>
    <message>
        <source>The server refuses active connections.</source>
        <translation>Der Server lehnt aktive Verbindungen ab.</translation>
    </message>
    <message>
        <source>The server&apos;s reply is too long</source>
        <translation>Die Serverantwort ist zu lang</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not renamed.</source>
        <translation>„%1“ wurde nicht umbenannt.</translation>
    </message>
    <message>
        <source>A name or text with a line break cannot be sent to the server.</source>
        <translation>Ein Name oder Text mit Zeilenumbruch kann nicht an den Server gesendet werden.</translation>
    </message>
    <message>
        <source>Bad sequence of commands!</source>
        <translation>Falsche Reihenfolge der Befehle!</translation>
    </message>
    <message>
        <source>Command not implemented!</source>
        <translation>Der Server kennt diesen Befehl nicht!</translation>
    </message>
    <message>
        <source>Entries with names longer than 4096 bytes are not shown: %1</source>
        <translation>Einträge, deren Name länger als 4096 Byte ist, werden nicht angezeigt: %1</translation>
    </message>
    <message>
        <source>Error in parameters</source>
        <translation>Fehlerhafte Parameter</translation>
    </message>
    <message>
        <source>Left alone, for it is a link.</source>
        <translation>Nicht angerührt, denn es ist ein Link.</translation>
    </message>
    <message>
        <source>Left alone, for it leads to %1</source>
        <translation>Nicht angerührt, denn es führt nach %1</translation>
    </message>
    <message>
        <source>Left alone, for the name leads elsewhere.</source>
        <translation>Nicht angerührt, denn der Name führt woandershin.</translation>
    </message>
    <message>
        <source>The directories are nested too deeply.</source>
        <translation>Die Ordner sind zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>The directory &quot;%1&quot; was not created.</source>
        <translation>Der Ordner „%1“ wurde nicht erstellt.</translation>
    </message>
    <message>
        <source>The directory cannot be opened.</source>
        <translation>Der Ordner lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The listing could not be read.</source>
        <translation>Die Auflistung konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The server did not delete everything:</source>
        <translation>Der Server hat nicht alles gelöscht:</translation>
    </message>
    <message>
        <source>The server has no directory or file %1.</source>
        <translation>Auf dem Server gibt es keinen Ordner und keine Datei %1.</translation>
    </message>
    <message>
        <source>The server lists a directory inside itself: %1</source>
        <translation>Der Server führt einen Ordner als Inhalt seiner selbst auf: %1</translation>
    </message>
    <message>
        <source>The server refused the request.</source>
        <translation>Der Server hat die Anfrage abgelehnt.</translation>
    </message>
    <message>
        <source>The system has no thread left to fetch the listing.</source>
        <translation>Das System stellt keinen Thread bereit, der die Auflistung holt.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>it has more than 10,000,000 entries.</source>
        <translation>sie hat mehr als 10.000.000 Einträge.</translation>
    </message>
    <message>
        <source>the listing is larger than 1 GiB.</source>
        <translation>sie ist größer als 1 GiB.</translation>
    </message>
    <message>
        <source>  *Could not open file for reading!*</source>
        <translation>  *Datei nicht lesbar!*</translation>
    </message>
    <message>
        <source>Another transfer is writing %1 already.</source>
        <translation>Eine andere Übertragung schreibt bereits %1.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Only %1 of %2 bytes came.</source>
        <translation>Nur %1 von %2 Byte kamen an.</translation>
    </message>
    <message>
        <source>%1 bytes came of a file that has %2.</source>
        <translation>%1 Byte kamen von einer Datei an, die %2 hat.</translation>
    </message>
    <message>
        <source>The file became shorter while it was being sent.</source>
        <translation>Die Datei wurde kürzer, während sie gesendet wurde.</translation>
    </message>
    <message>
        <source>The folder has no name of its own.</source>
        <translation>Der Ordner hat keinen eigenen Namen.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be a local folder&apos;s.</source>
        <translation>„%1“ kann kein Name eines lokalen Ordners sein.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; cannot be used for a local file.</source>
        <translation>„%1“ kann kein Name einer lokalen Datei sein.</translation>
    </message>
    <message>
        <source>What follows is not listed any more.</source>
        <translation>Alles Weitere wird nicht mehr aufgeführt.</translation>
    </message>
    <message>
        <source>a link or a special file</source>
        <translation>ein Link oder eine Spezialdatei</translation>
    </message>
    <message>
        <source>a link to a folder</source>
        <translation>ein Link auf einen Ordner</translation>
    </message>
    <message>
        <source>a link to no file</source>
        <translation>ein Link auf keine Datei</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>Another program holds the file.</source>
        <translation>Ein anderes Programm benutzt die Datei gerade.</translation>
    </message>
    <message>
        <source>The file is damaged. Move it away to begin with a new one.</source>
        <translation>Die Datei ist beschädigt. Verschieben Sie sie, um mit einer neuen zu beginnen.</translation>
    </message>
    <message>
        <source>The list is full.</source>
        <translation>Die Liste ist voll.</translation>
    </message>
    <message>
        <source>The path of the file is too long.</source>
        <translation>Der Pfad der Datei ist zu lang.</translation>
    </message>
    <message>
        <source>The preference store failed.</source>
        <translation>Der Speicher der Einstellungen hat versagt.</translation>
    </message>
    <message>
        <source>There is no list of shortcuts to add it to.</source>
        <translation>Es gibt keine Liste von Verknüpfungen, zu der sie hinzugefügt werden könnte.</translation>
    </message>
    <message>
        <source>Active connection failed.</source>
        <translation>Die aktive Verbindung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already.</source>
        <translation>„%1“ gibt es bereits.</translation>
    </message>
    <message>
        <source>Could not make the folder: %1</source>
        <translation>Der Ordner konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 ließ sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 ließ sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Could not read the file: %1</source>
        <translation>Die Datei ließ sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>Could not read the folder: %1</source>
        <translation>Der Ordner ließ sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>Could not resolve the address for:

 %1</source>
        <translation>Die Adresse ließ sich nicht auflösen:

 %1</translation>
    </message>
    <message>
        <source>Could not write the file: %1</source>
        <translation>Die Datei ließ sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>Left alone, for it is there already.</source>
        <translation>Nicht angerührt, denn es ist schon da.</translation>
    </message>
    <message>
        <source>Left out: %1 (%2)</source>
        <translation>Ausgelassen: %1 (%2)</translation>
    </message>
    <message>
        <source>Login to: %1 failed.

Username is invalid</source>
        <translation>Die Anmeldung bei %1 ist fehlgeschlagen.

Der Benutzername ist ungültig</translation>
    </message>
    <message>
        <source>Login to: %1 failed.
Invalid Username or Password.</source>
        <translation>Die Anmeldung bei %1 ist fehlgeschlagen.
Benutzername oder Passwort ist ungültig.</translation>
    </message>
    <message>
        <source>The connection could not be begun.</source>
        <translation>Die Verbindung konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The connection was lost: %1</source>
        <translation>Die Verbindung ist abgebrochen: %1</translation>
    </message>
    <message>
        <source>The file is not complete: %1</source>
        <translation>Die Datei ist nicht vollständig: %1</translation>
    </message>
    <message>
        <source>The listing is not complete: %1</source>
        <translation>Die Auflistung ist nicht vollständig: %1</translation>
    </message>
    <message>
        <source>The request could not be carried out: %1</source>
        <translation>Die Anfrage konnte nicht ausgeführt werden: %1</translation>
    </message>
    <message>
        <source>The server does not stop replying</source>
        <translation>Der Server hört nicht auf zu antworten</translation>
    </message>
    <message>
        <source>The server refuses passive connections.</source>
        <translation>Der Server lehnt passive Verbindungen ab.</translation>
    </message>
    <message>
        <source>The server&apos;s listing is in a form that is not understood.</source>
        <translation>Die Auflistung des Servers hat eine unbekannte Form.</translation>
    </message>
    <message>
        <source>The system has no thread to give.</source>
        <translation>Das System stellt keinen weiteren Thread bereit.</translation>
    </message>
    <message>
        <source>The transfer could not be carried out: %1</source>
        <translation>Die Übertragung konnte nicht ausgeführt werden: %1</translation>
    </message>
    <message>
        <source>the server stopped in the middle.</source>
        <translation>der Server hörte mittendrin auf.</translation>
    </message>
    <message>
        <source>The server does not tell about %1.</source>
        <translation>Der Server gibt keine Auskunft über %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not copied.</source>
        <translation>„%1“ wurde nicht kopiert.</translation>
    </message>
    <message>
        <source>Looking up %1 …</source>
        <translation>%1 wird nachgeschlagen …</translation>
    </message>
    <message>
        <source>Connecting to port %1</source>
        <translation>Verbindung mit Port %1</translation>
    </message>
    <message>
        <source>Connecting to port %1 …</source>
        <translation>Verbindung mit Port %1 wird hergestellt …</translation>
    </message>
    <message>
        <source>Logging in as %1</source>
        <translation>Anmeldung als %1</translation>
    </message>
    <message>
        <source>Logging in as %1 …</source>
        <translation>Anmeldung als %1 …</translation>
    </message>
    <message>
        <source>Logged in as %1.</source>
        <translation>Angemeldet als %1.</translation>
    </message>
    <message>
        <source>The address of the proxy is %1.</source>
        <translation>Die Adresse des Proxys ist %1.</translation>
    </message>
    <message>
        <source>The address is %1.</source>
        <translation>Die Adresse ist %1.</translation>
    </message>
    <message>
        <source>Waiting for the server&apos;s greeting.</source>
        <translation>Warten auf die Begrüßung des Servers.</translation>
    </message>
    <message>
        <source>Port %1 answers.</source>
        <translation>Port %1 antwortet.</translation>
    </message>
    <message>
        <source>Asking where the link leads …</source>
        <translation>Ziel der Verknüpfung wird erfragt …</translation>
    </message>
    <message>
        <source>Deleting …</source>
        <translation>Wird gelöscht …</translation>
    </message>
    <message>
        <source>Renaming …</source>
        <translation>Wird umbenannt …</translation>
    </message>
    <message>
        <source>Creating the directory …</source>
        <translation>Ordner wird angelegt …</translation>
    </message>
    <message>
        <source>Moving …</source>
        <translation>Wird verschoben …</translation>
    </message>
    <message>
        <source>Duplicating …</source>
        <translation>Wird dupliziert …</translation>
    </message>
    <message>
        <source>Fetching %1 …</source>
        <translation>%1 wird geholt …</translation>
    </message>
    <message>
        <source>Waiting until the connection is free …</source>
        <translation>Warten, bis die Verbindung frei ist …</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Stopped before the listing came.</source>
        <translation>Angehalten, bevor das Verzeichnis kam.</translation>
    </message>
    <message>
        <source>Opening the first directory</source>
        <translation>Ersten Ordner öffnen</translation>
    </message>
    <message>
        <source>Opening the first directory …</source>
        <translation>Erster Ordner wird geöffnet …</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Opening %1 …</source>
        <translation>%1 wird geöffnet …</translation>
    </message>
    <message>
        <source>Not connected.</source>
        <translation>Nicht verbunden.</translation>
    </message>
    <message>
        <source>A directory cannot be moved into itself.</source>
        <translation>Ein Ordner kann nicht in sich selbst verschoben werden.</translation>
    </message>
    <message>
        <source>There is one of that name already.</source>
        <translation>Es gibt dort schon einen Eintrag dieses Namens.</translation>
    </message>
    <message>
        <source>Not everything was moved to %1:</source>
        <translation>Nicht alles wurde nach %1 verschoben:</translation>
    </message>
    <message>
        <source>The directory %1 cannot be entered.</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The server has too much to do at the moment; later it may let you in.</source>
        <translation>Der Server ist im Augenblick ausgelastet; später lässt er Sie vielleicht ein.</translation>
    </message>
    <message>
        <source>Mostly the name is mistyped, or this computer is not connected to a network.</source>
        <translation>Meist ist der Name falsch geschrieben, oder dieser Rechner ist mit keinem Netz verbunden.</translation>
    </message>
    <message>
        <source>Mostly the server is switched off, or a firewall is in the way.</source>
        <translation>Meist ist der Server ausgeschaltet, oder eine Firewall ist im Weg.</translation>
    </message>
    <message>
        <source>Mostly the port is wrong, or no FTP server runs on that computer.</source>
        <translation>Meist ist der Port falsch, oder auf jenem Rechner läuft kein FTP-Server.</translation>
    </message>
    <message>
        <source>Mostly the username or the password is wrong; capitals count.</source>
        <translation>Meist ist der Benutzername oder das Passwort falsch; Groß- und Kleinschreibung zählt.</translation>
    </message>
    <message>
        <source>No answer came, so the server may have carried out the last command or not.</source>
        <translation>Es kam keine Antwort; vielleicht hat der Server den letzten Befehl ausgeführt, vielleicht nicht.</translation>
    </message>
    <message>
        <source>The server closed it after %1 seconds without a command.</source>
        <translation>Der Server hat sie nach %1 Sekunden ohne Befehl geschlossen.</translation>
    </message>
    <message>
        <source>The server closed it after %1 minutes without a command.</source>
        <translation>Der Server hat sie nach %1 Minuten ohne Befehl geschlossen.</translation>
    </message>
    <message>
        <source>The connection was lost. Logged in anew.</source>
        <translation>Die Verbindung war verloren. Neu angemeldet.</translation>
    </message>
    <message>
        <source>The server closed the connection after %1 seconds without a command. Logged in anew.</source>
        <translation>Der Server hat die Verbindung nach %1 Sekunden ohne Befehl geschlossen. Neu angemeldet.</translation>
    </message>
    <message>
        <source>The server closed the connection after %1 minutes without a command. Logged in anew.</source>
        <translation>Der Server hat die Verbindung nach %1 Minuten ohne Befehl geschlossen. Neu angemeldet.</translation>
    </message>
    <message>
        <source>Looking for the password...</source>
        <translation>Das Passwort wird gesucht ...</translation>
    </message>
    <message>
        <source>No keyring runs: passwords stand in a file that only you can read.</source>
        <translation>Es läuft kein Schlüsselbund: Passwörter stehen in einer Datei, die nur Sie lesen können.</translation>
    </message>
    <message>
        <source>No password was given.</source>
        <translation>Es wurde kein Passwort angegeben.</translation>
    </message>
    <message>
        <source>The keyring did not take the password.</source>
        <translation>Der Schlüsselbund hat das Passwort nicht angenommen.</translation>
    </message>
    <message>
        <source>The keyring does not work: passwords stand in a file that only you can read.</source>
        <translation>Der Schlüsselbund arbeitet nicht: Passwörter stehen in einer Datei, die nur Sie lesen können.</translation>
    </message>
    <message>
        <source>The keyring is locked: passwords stand in a file that only you can read.</source>
        <translation>Der Schlüsselbund ist gesperrt: Passwörter stehen in einer Datei, die nur Sie lesen können.</translation>
    </message>
    <message>
        <source>The password of “%1” now stands in the keyring.</source>
        <translation>Das Passwort von „%1“ steht jetzt im Schlüsselbund.</translation>
    </message>
    <message>
        <source>The server cannot set a file&apos;s time.</source>
        <translation>Der Server kann die Zeit einer Datei nicht setzen.</translation>
    </message>
    <message>
        <source>The shortcuts could not be saved: %1</source>
        <translation>Die Verknüpfungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Trusted certificates cannot be kept: %1</source>
        <translation>Zertifikate, denen Sie vertrauen, können nicht aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>The trusted certificates could not be read. What there is of them is kept as %1.</source>
        <translation>Die Zertifikate, denen Sie vertrauen, konnten nicht gelesen werden. Was davon da ist, ist als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The trusted certificates were written by a newer version. They are kept as %1.</source>
        <translation>Die Zertifikate, denen Sie vertrauen, hat eine neuere Version geschrieben. Sie sind als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>A name or password is too long for the proxy.</source>
        <translation>Ein Name oder ein Passwort ist zu lang für den Proxy.</translation>
    </message>
    <message>
        <source>Ask the server&apos;s administrator for its encryption, or choose another one here.</source>
        <translation>Fragen Sie den Verwalter des Servers nach seiner Verschlüsselung, oder wählen Sie hier eine andere.</translation>
    </message>
    <message>
        <source>Ask the server&apos;s administrator for the certificate&apos;s fingerprint and compare.</source>
        <translation>Fragen Sie den Verwalter des Servers nach dem Fingerabdruck des Zertifikats und vergleichen Sie.</translation>
    </message>
    <message>
        <source>Could not resolve the address for the proxy:

 %1</source>
        <translation>Die Adresse des Proxys wurde nicht gefunden:

 %1</translation>
    </message>
    <message>
        <source>Encrypted, %1.</source>
        <translation>Verschlüsselt, %1.</translation>
    </message>
    <message>
        <source>Encrypting the connection</source>
        <translation>Verbindung verschlüsseln</translation>
    </message>
    <message>
        <source>Encrypting the connection …</source>
        <translation>Die Verbindung wird verschlüsselt …</translation>
    </message>
    <message>
        <source>Encrypting the connection.</source>
        <translation>Die Verbindung wird verschlüsselt.</translation>
    </message>
    <message>
        <source>Files on the server do not keep their times: %1</source>
        <translation>Dateien auf dem Server behalten ihre Zeiten nicht: %1</translation>
    </message>
    <message>
        <source>Folders on the server do not keep their times: %1</source>
        <translation>Ordner auf dem Server behalten ihre Zeiten nicht: %1</translation>
    </message>
    <message>
        <source>It shows another certificate.</source>
        <translation>Sie zeigt ein anderes Zertifikat.</translation>
    </message>
    <message>
        <source>Not encrypted.</source>
        <translation>Nicht verschlüsselt.</translation>
    </message>
    <message>
        <source>Something came before the encryption had begun, as it does when somebody stands between you and the server.</source>
        <translation>Bevor die Verschlüsselung begonnen hatte, kam schon etwas, wie es geschieht, wenn jemand zwischen Ihnen und dem Server steht.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted.</source>
        <translation>Dem Zertifikat von %1 wird nicht vertraut.</translation>
    </message>
    <message>
        <source>The certificate of yours cannot be used.</source>
        <translation>Ihr eigenes Zertifikat kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The data connection was not encrypted.</source>
        <translation>Die Datenverbindung wurde nicht verschlüsselt.</translation>
    </message>
    <message>
        <source>The data ended without a word that it was all.</source>
        <translation>Die Daten endeten ohne ein Wort davon, dass es alle waren.</translation>
    </message>
    <message>
        <source>The encryption did not come about.</source>
        <translation>Die Verschlüsselung kam nicht zustande.</translation>
    </message>
    <message>
        <source>The name has letters that %1 does not have.</source>
        <translation>Der Name hat Buchstaben, die es in %1 nicht gibt.</translation>
    </message>
    <message>
        <source>The preferences name no address for the proxy.</source>
        <translation>In den Einstellungen steht keine Adresse für den Proxy.</translation>
    </message>
    <message>
        <source>The proxy cannot be reached: %1</source>
        <translation>Der Proxy ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The proxy cannot find or reach the server.</source>
        <translation>Der Proxy findet oder erreicht den Server nicht.</translation>
    </message>
    <message>
        <source>The proxy could not connect, and gives no reason.</source>
        <translation>Der Proxy konnte keine Verbindung herstellen und nennt keinen Grund.</translation>
    </message>
    <message>
        <source>The proxy does not answer.</source>
        <translation>Der Proxy antwortet nicht.</translation>
    </message>
    <message>
        <source>The proxy does not let this connection through.</source>
        <translation>Der Proxy lässt diese Verbindung nicht zu.</translation>
    </message>
    <message>
        <source>The proxy does not make connections of this kind.</source>
        <translation>Der Proxy stellt keine Verbindungen dieser Art her.</translation>
    </message>
    <message>
        <source>The proxy has closed the connection.</source>
        <translation>Der Proxy hat die Verbindung beendet.</translation>
    </message>
    <message>
        <source>The proxy refuses the user name or the password.</source>
        <translation>Der Proxy lehnt Benutzername oder Passwort ab.</translation>
    </message>
    <message>
        <source>The proxy refuses with the code %1.</source>
        <translation>Der Proxy lehnt mit dem Code %1 ab.</translation>
    </message>
    <message>
        <source>The proxy refuses: %1</source>
        <translation>Der Proxy lehnt ab: %1</translation>
    </message>
    <message>
        <source>The proxy wants a user name and a password.</source>
        <translation>Der Proxy verlangt Benutzername und Passwort.</translation>
    </message>
    <message>
        <source>The server and Corvane have no way of encrypting in common.</source>
        <translation>Der Server und Corvane beherrschen keine gemeinsame Verschlüsselung.</translation>
    </message>
    <message>
        <source>The server does not encrypt listings and transfers.</source>
        <translation>Der Server verschlüsselt Listen und Übertragungen nicht.</translation>
    </message>
    <message>
        <source>The server does not offer encryption, and the password was not sent.</source>
        <translation>Der Server bietet keine Verschlüsselung an, und das Passwort wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>The server does not offer encryption.</source>
        <translation>Der Server bietet keine Verschlüsselung an.</translation>
    </message>
    <message>
        <source>The server does not speak TLS here.</source>
        <translation>Der Server spricht hier kein TLS.</translation>
    </message>
    <message>
        <source>The server has no TLS 1.2 or newer.</source>
        <translation>Der Server beherrscht weder TLS 1.2 noch eine neuere Fassung.</translation>
    </message>
    <message>
        <source>The server lets in only who shows a certificate that it knows.</source>
        <translation>Der Server lässt nur den ein, der ein Zertifikat zeigt, das er kennt.</translation>
    </message>
    <message>
        <source>The server refuses the connection from the proxy.</source>
        <translation>Der Server lehnt die Verbindung vom Proxy ab.</translation>
    </message>
    <message>
        <source>The server was encrypted before and does not offer encryption any more. Nothing was sent to it.</source>
        <translation>Der Server war früher verschlüsselt und bietet keine Verschlüsselung mehr an. Es wurde ihm nichts gesendet.</translation>
    </message>
    <message>
        <source>The server&apos;s name cannot be sent to the proxy.</source>
        <translation>Der Name des Servers kann dem Proxy nicht übermittelt werden.</translation>
    </message>
    <message>
        <source>What answers there is no %1 proxy.</source>
        <translation>Was dort antwortet, ist kein %1-Proxy.</translation>
    </message>
    <message>
        <source>What came was changed on its way.</source>
        <translation>Was ankam, wurde unterwegs verändert.</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Baltisch</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>Mitteleuropäisch</translation>
    </message>
    <message>
        <source>Central European (ISO)</source>
        <translation>Mitteleuropäisch (ISO)</translation>
    </message>
    <message>
        <source>Chinese, simplified</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Chinese, traditional</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Cyrillic (KOI8-R)</source>
        <translation>Kyrillisch (KOI8-R)</translation>
    </message>
    <message>
        <source>Cyrillic (KOI8-U)</source>
        <translation>Kyrillisch (KOI8-U)</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Japanese (EUC)</source>
        <translation>Japanisch (EUC)</translation>
    </message>
    <message>
        <source>Japanese (Shift_JIS)</source>
        <translation>Japanisch (Shift_JIS)</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Western European</source>
        <translation>Westeuropäisch</translation>
    </message>
    <message>
        <source>Western European (ISO)</source>
        <translation>Westeuropäisch (ISO)</translation>
    </message>
    <message>
        <source>The certificate in %1 cannot be used.</source>
        <translation>Das Zertifikat in %1 lässt sich nicht verwenden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 lässt sich nicht lesen.</translation>
    </message>
    <message>
        <source>The file %1 holds no certificate with its key.</source>
        <translation>Die Datei %1 enthält kein Zertifikat mit seinem Schlüssel.</translation>
    </message>
    <message>
        <source>The file %1 holds no certificate.</source>
        <translation>Die Datei %1 enthält kein Zertifikat.</translation>
    </message>
    <message>
        <source>The file %1 holds no key.</source>
        <translation>Die Datei %1 enthält keinen Schlüssel.</translation>
    </message>
    <message>
        <source>The key in %1 cannot be opened without its passphrase.</source>
        <translation>Der Schlüssel in %1 lässt sich ohne seine Passphrase nicht öffnen.</translation>
    </message>
    <message>
        <source>There is no TLS on this machine.</source>
        <translation>Auf diesem Rechner gibt es kein TLS.</translation>
    </message>
    <message>
        <source>Waiting for your answer.</source>
        <translation>Warten auf Ihre Antwort.</translation>
    </message>
    <message>
        <source>The server cannot go on with a file that was sent in part.</source>
        <translation>Der Server kann eine zum Teil gesendete Datei nicht fortsetzen.</translation>
    </message>
    <message>
        <source>The server has %1 of %2 bytes.</source>
        <translation>Der Server hat %1 von %2 Bytes.</translation>
    </message>
    <message>
        <source>The server makes no checksum of the file.</source>
        <translation>Der Server bildet keine Prüfsumme der Datei.</translation>
    </message>
    <message>
        <source>The server takes no more connections at the moment.</source>
        <translation>Der Server nimmt im Augenblick keine weiteren Verbindungen an.</translation>
    </message>
    <message>
        <source>%1 of %2 files failed</source>
        <translation>%1 von %2 Dateien fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 of %2 files failed: %3: %4</source>
        <translation>%1 von %2 Dateien fehlgeschlagen: %3: %4</translation>
    </message>
    <message>
        <source>Another program keeps the list of transfers. What is transferred here is forgotten when this program ends.</source>
        <translation>Ein anderes Programm führt die Liste der Übertragungen. Was hier übertragen wird, ist vergessen, wenn dieses Programm endet.</translation>
    </message>
    <message>
        <source>Everything is there already.</source>
        <translation>Alles ist schon vorhanden.</translation>
    </message>
    <message>
        <source>It arrived as %1 and could not get its name: %2</source>
        <translation>Sie kam als %1 an und konnte ihren Namen nicht bekommen: %2</translation>
    </message>
    <message>
        <source>Nothing comes from the server any more.</source>
        <translation>Vom Server kommt nichts mehr.</translation>
    </message>
    <message>
        <source>Only %1 of %2 bytes arrived.</source>
        <translation>Nur %1 von %2 Bytes kamen an.</translation>
    </message>
    <message>
        <source>The list of transfers cannot be kept: %1</source>
        <translation>Die Liste der Übertragungen kann nicht aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>The list of transfers could not be read. What there is of it is kept as %1.</source>
        <translation>Die Liste der Übertragungen konnte nicht gelesen werden. Was davon da ist, wird als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The list of transfers was written by another version. It is kept as %1.</source>
        <translation>Die Liste der Übertragungen stammt von einer anderen Version. Sie wird als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The transfer was not finished.</source>
        <translation>Die Übertragung wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Waiting for a connection to the server.</source>
        <translation>Wartet auf eine Verbindung zum Server.</translation>
    </message>
    <message>
        <source>What arrived is not what was sent: the checksums differ.</source>
        <translation>Was ankam, ist nicht, was gesendet wurde: Die Prüfsummen unterscheiden sich.</translation>
    </message>
    <message>
        <source>What came is not what the server has: the checksums differ.</source>
        <translation>Was kam, ist nicht, was der Server hat: Die Prüfsummen unterscheiden sich.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has been changed on the server.</source>
        <translation>„%1“ wurde auf dem Server geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer on the server.</source>
        <translation>„%1“ ist nicht mehr auf dem Server.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands on the server by now.</source>
        <translation>„%1“ steht inzwischen auf dem Server.</translation>
    </message>
    <message>
        <source>%1 But port %2 is open.</source>
        <translation>%1 Aber Port %2 ist offen.</translation>
    </message>
    <message>
        <source>%1 The server names %2, which is not its address here.</source>
        <translation>%1 Der Server nennt %2, was hier nicht seine Adresse ist.</translation>
    </message>
    <message>
        <source>%1 came from its second byte on.</source>
        <translation>%1 kam vom zweiten Byte an.</translation>
    </message>
    <message>
        <source>%1 entries came.</source>
        <translation>%1 Einträge kamen.</translation>
    </message>
    <message>
        <source>%1 features; the system is %2.</source>
        <translation>%1 Fähigkeiten; das System ist %2.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 is %2.</source>
        <translation>%1 ist %2.</translation>
    </message>
    <message>
        <source>%1 is accepted.</source>
        <translation>%1 wird angenommen.</translation>
    </message>
    <message>
        <source>%1 is an address already.</source>
        <translation>%1 ist schon eine Adresse.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 names lead elsewhere.</source>
        <translation>%1 Namen führen anderswohin.</translation>
    </message>
    <message>
        <source>%1 takes connections, %2 does not.</source>
        <translation>%1 nimmt Verbindungen an, %2 nicht.</translation>
    </message>
    <message>
        <source>%1 takes connections.</source>
        <translation>%1 nimmt Verbindungen an.</translation>
    </message>
    <message>
        <source>%1 was changed %2 from now: the server’s clock is ahead.</source>
        <translation>%1 wurde in %2 geändert: Die Uhr des Servers geht vor.</translation>
    </message>
    <message>
        <source>%1, the certificate is trusted by this computer.</source>
        <translation>%1, dieser Rechner vertraut dem Zertifikat.</translation>
    </message>
    <message>
        <source>%1, you have trusted the certificate.</source>
        <translation>%1, Sie haben dem Zertifikat vertraut.</translation>
    </message>
    <message>
        <source>1 entry came.</source>
        <translation>1 Eintrag kam.</translation>
    </message>
    <message>
        <source>A firewall at the server’s side closes the ports that the server offers. With the active mode the server opens the connections.</source>
        <translation>Eine Firewall auf der Seite des Servers sperrt die Ports, die der Server anbietet. Im aktiven Modus baut der Server die Verbindungen auf.</translation>
    </message>
    <message>
        <source>A firewall lets commands through, and no data.</source>
        <translation>Eine Firewall lässt Befehle durch, aber keine Daten.</translation>
    </message>
    <message>
        <source>A firewall that does not know encrypted FTP may stand in between. “Always, from the first byte on” may go through.</source>
        <translation>Vielleicht steht eine Firewall dazwischen, die verschlüsseltes FTP nicht kennt. „Immer, vom ersten Byte an“ kommt womöglich durch.</translation>
    </message>
    <message>
        <source>A router or a firewall at your side lets nothing in. With the passive mode Corvane opens all connections itself.</source>
        <translation>Ein Router oder eine Firewall auf Ihrer Seite lässt nichts herein. Im passiven Modus baut Corvane alle Verbindungen selbst auf.</translation>
    </message>
    <message>
        <source>A server takes connections there, and none at the port of the connection.</source>
        <translation>Dort nimmt ein Server Verbindungen an, am Port der Verbindung keiner.</translation>
    </message>
    <message>
        <source>A web server is at port %1.</source>
        <translation>An Port %1 ist ein Webserver.</translation>
    </message>
    <message>
        <source>A web server is there.</source>
        <translation>Dort ist ein Webserver.</translation>
    </message>
    <message>
        <source>All connections to the server are in use.</source>
        <translation>Alle Verbindungen zum Server sind belegt.</translation>
    </message>
    <message>
        <source>An SSH server is at port %1.</source>
        <translation>An Port %1 ist ein SSH-Server.</translation>
    </message>
    <message>
        <source>An SSH server is there: %1</source>
        <translation>Dort ist ein SSH-Server: %1</translation>
    </message>
    <message>
        <source>Ask for encryption, or change the connection’s.</source>
        <translation>Bitten Sie um Verschlüsselung, oder ändern Sie die der Verbindung.</translation>
    </message>
    <message>
        <source>Ask what the server can do</source>
        <translation>Fragen, was der Server kann</translation>
    </message>
    <message>
        <source>Ask whoever runs the server to unlock it.</source>
        <translation>Bitten Sie den Betreiber des Servers, es zu entsperren.</translation>
    </message>
    <message>
        <source>Ask whoever runs the server whether it is theirs.</source>
        <translation>Fragen Sie den Betreiber des Servers, ob es seines ist.</translation>
    </message>
    <message>
        <source>Ask whoever runs the server why.</source>
        <translation>Fragen Sie den Betreiber des Servers, warum.</translation>
    </message>
    <message>
        <source>Begin where the server puts you.</source>
        <translation>Beginnen Sie dort, wohin der Server Sie führt.</translation>
    </message>
    <message>
        <source>Broken transfers begin anew.</source>
        <translation>Abgebrochene Übertragungen beginnen von vorn.</translation>
    </message>
    <message>
        <source>Check that this computer is online, and whether a firewall is in between.</source>
        <translation>Prüfen Sie, ob dieser Rechner am Netz ist und ob eine Firewall dazwischen steht.</translation>
    </message>
    <message>
        <source>Check the address, and tell whoever runs the server.</source>
        <translation>Prüfen Sie die Adresse, und benachrichtigen Sie den Betreiber des Servers.</translation>
    </message>
    <message>
        <source>Check the name.</source>
        <translation>Prüfen Sie den Namen.</translation>
    </message>
    <message>
        <source>Check the network, then connect again.</source>
        <translation>Prüfen Sie das Netz, und verbinden Sie sich dann erneut.</translation>
    </message>
    <message>
        <source>Check the port.</source>
        <translation>Prüfen Sie den Port.</translation>
    </message>
    <message>
        <source>Check the proxy in the preferences.</source>
        <translation>Prüfen Sie den Proxy in den Einstellungen.</translation>
    </message>
    <message>
        <source>Choose another kind of encryption.</source>
        <translation>Wählen Sie eine andere Art der Verschlüsselung.</translation>
    </message>
    <message>
        <source>Choose another port.</source>
        <translation>Wählen Sie einen anderen Port.</translation>
    </message>
    <message>
        <source>Choose its file anew.</source>
        <translation>Wählen Sie seine Datei neu.</translation>
    </message>
    <message>
        <source>Choose “Always, from the first byte on” as the encryption.</source>
        <translation>Wählen Sie „Immer, vom ersten Byte an“ als Verschlüsselung.</translation>
    </message>
    <message>
        <source>Choose “Always” as the encryption.</source>
        <translation>Wählen Sie „Immer“ als Verschlüsselung.</translation>
    </message>
    <message>
        <source>Close other windows and programs that are connected with this server.</source>
        <translation>Schließen Sie andere Fenster und Programme, die mit diesem Server verbunden sind.</translation>
    </message>
    <message>
        <source>Compare the clocks</source>
        <translation>Uhren vergleichen</translation>
    </message>
    <message>
        <source>Connect again.</source>
        <translation>Verbinden Sie sich erneut.</translation>
    </message>
    <message>
        <source>Connect only if the password may be read on the way.</source>
        <translation>Verbinden Sie sich nur, wenn das Passwort unterwegs gelesen werden darf.</translation>
    </message>
    <message>
        <source>Corvane takes the other one. Whoever runs the server or your network should mend it.</source>
        <translation>Corvane nimmt die andere. Der Betreiber des Servers oder Ihres Netzes sollte das beheben.</translation>
    </message>
    <message>
        <source>Corvane takes the right one. Other programs may fail: tell whoever runs the server.</source>
        <translation>Corvane nimmt die richtige. Andere Programme scheitern womöglich: Benachrichtigen Sie den Betreiber des Servers.</translation>
    </message>
    <message>
        <source>Corvane understands that; rights and owners are not told.</source>
        <translation>Corvane versteht das; Rechte und Besitzer werden nicht genannt.</translation>
    </message>
    <message>
        <source>Encrypt</source>
        <translation>Verschlüsseln</translation>
    </message>
    <message>
        <source>Enter the directory</source>
        <translation>Verzeichnis öffnen</translation>
    </message>
    <message>
        <source>Enter the password again.</source>
        <translation>Geben Sie das Passwort noch einmal ein.</translation>
    </message>
    <message>
        <source>Enter your user name and password.</source>
        <translation>Geben Sie Ihren Benutzernamen und Ihr Passwort ein.</translation>
    </message>
    <message>
        <source>Entries whose names the listing does not tell: %1</source>
        <translation>Einträge, deren Namen die Auflistung nicht erkennen lässt: %1</translation>
    </message>
    <message>
        <source>FTP and SFTP are different things. The port of FTP is 21 as a rule; a server that has SFTP only cannot be reached with Corvane.</source>
        <translation>FTP und SFTP sind zweierlei. Der Port von FTP ist in der Regel 21; ein Server, der nur SFTP kann, ist mit Corvane nicht zu erreichen.</translation>
    </message>
    <message>
        <source>Fetch a listing, active</source>
        <translation>Auflistung holen, aktiv</translation>
    </message>
    <message>
        <source>Fetch a listing, passive</source>
        <translation>Auflistung holen, passiv</translation>
    </message>
    <message>
        <source>Find a way there</source>
        <translation>Weg dorthin finden</translation>
    </message>
    <message>
        <source>Find the address</source>
        <translation>Adresse finden</translation>
    </message>
    <message>
        <source>Hidden files cannot be listed.</source>
        <translation>Versteckte Dateien können nicht aufgelistet werden.</translation>
    </message>
    <message>
        <source>It is locked, damaged or gone. If it has a passphrase, connect and enter it.</source>
        <translation>Es ist gesperrt, beschädigt oder nicht mehr da. Wenn es eine Passphrase hat, verbinden Sie sich und geben Sie diese ein.</translation>
    </message>
    <message>
        <source>It is reached over SSH, which Corvane does not speak.</source>
        <translation>Der Server ist über SSH zu erreichen, das Corvane nicht spricht.</translation>
    </message>
    <message>
        <source>It is reached over a protocol that Corvane does not speak.</source>
        <translation>Der Server ist über ein Protokoll zu erreichen, das Corvane nicht spricht.</translation>
    </message>
    <message>
        <source>It may be misspelt. If other names are not found either, this computer is not online.</source>
        <translation>Vielleicht ist er falsch geschrieben. Werden auch andere Namen nicht gefunden, so ist dieser Rechner nicht am Netz.</translation>
    </message>
    <message>
        <source>It names no server.</source>
        <translation>Der Eintrag nennt keinen Server.</translation>
    </message>
    <message>
        <source>It refuses, or is not there. Whoever runs it knows what it lets through.</source>
        <translation>Er lehnt ab oder ist nicht da. Sein Betreiber weiß, was er durchlässt.</translation>
    </message>
    <message>
        <source>It stands for all servers, and names none of them.</source>
        <translation>Der Eintrag steht für alle Server und nennt keinen.</translation>
    </message>
    <message>
        <source>It stopped after %1 were found.</source>
        <translation>Nach %1 Funden wurde aufgehört.</translation>
    </message>
    <message>
        <source>It takes the connection and then says nothing, or turns it away.</source>
        <translation>Er nimmt die Verbindung an und sagt dann nichts, oder weist sie ab.</translation>
    </message>
    <message>
        <source>It was encrypted before: another machine may stand in its place.</source>
        <translation>Früher war er verschlüsselt: Vielleicht steht ein anderer Rechner an seiner Stelle.</translation>
    </message>
    <message>
        <source>Its account is left out.</source>
        <translation>Das Konto (account) wird weggelassen.</translation>
    </message>
    <message>
        <source>Its address cannot be read.</source>
        <translation>Die Adresse ist nicht lesbar.</translation>
    </message>
    <message>
        <source>Its address holds a character that a shortcut cannot hold.</source>
        <translation>Die Adresse hat ein Zeichen, das in keiner Verknüpfung stehen kann.</translation>
    </message>
    <message>
        <source>Its certificate, %1, was made out to %2 by %3.</source>
        <translation>Sein Zertifikat, %1, wurde von %3 auf %2 ausgestellt.</translation>
    </message>
    <message>
        <source>Its directory cannot be read, and is left out.</source>
        <translation>Das Verzeichnis ist nicht lesbar und wird weggelassen.</translation>
    </message>
    <message>
        <source>Its directory holds a character that a shortcut cannot hold, and is left out.</source>
        <translation>Das Verzeichnis hat ein Zeichen, das in keiner Verknüpfung stehen kann, und wird weggelassen.</translation>
    </message>
    <message>
        <source>Its encoding is not known here.</source>
        <translation>Die Zeichenkodierung ist hier nicht bekannt.</translation>
    </message>
    <message>
        <source>Its encryption is out of date, or something on the way disturbs it.</source>
        <translation>Seine Verschlüsselung ist veraltet, oder etwas auf dem Weg stört sie.</translation>
    </message>
    <message>
        <source>Its end is missing.</source>
        <translation>Das Ende fehlt.</translation>
    </message>
    <message>
        <source>Its own bookmarks are left out.</source>
        <translation>Die Lesezeichen des Eintrags werden weggelassen.</translation>
    </message>
    <message>
        <source>Its password cannot be read, and is asked for.</source>
        <translation>Das Passwort ist nicht lesbar und wird erfragt.</translation>
    </message>
    <message>
        <source>Its password holds a character that a shortcut cannot hold: it is asked for.</source>
        <translation>Das Passwort hat ein Zeichen, das in keiner Verknüpfung stehen kann: Es wird erfragt.</translation>
    </message>
    <message>
        <source>Its password is encrypted with a master password, and is asked for.</source>
        <translation>Das Passwort ist mit einem Hauptpasswort verschlüsselt und wird erfragt.</translation>
    </message>
    <message>
        <source>Its port is no number from 1 to 65535.</source>
        <translation>Der Port ist keine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <source>Its username holds a character that a shortcut cannot hold.</source>
        <translation>Der Benutzername hat ein Zeichen, das in keiner Verknüpfung stehen kann.</translation>
    </message>
    <message>
        <source>Left alone, for the listing does not tell its name.</source>
        <translation>Nicht angerührt, denn die Auflistung lässt den Namen nicht erkennen.</translation>
    </message>
    <message>
        <source>Left out until a listing comes.</source>
        <translation>Ausgelassen, bis eine Auflistung kommt.</translation>
    </message>
    <message>
        <source>Left out: %1</source>
        <translation>Ausgelassen: %1</translation>
    </message>
    <message>
        <source>Left out: %1 may not be read.</source>
        <translation>Ausgelassen: %1 darf nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Left out: no file tells its time.</source>
        <translation>Ausgelassen: Von keiner Datei ist die Zeit bekannt.</translation>
    </message>
    <message>
        <source>Left out: no small file is there to try.</source>
        <translation>Ausgelassen: Es ist keine kleine Datei zum Probieren da.</translation>
    </message>
    <message>
        <source>Left out: the check has taken too long already.</source>
        <translation>Ausgelassen: Die Prüfung hat schon zu lange gedauert.</translation>
    </message>
    <message>
        <source>Left out: the server does not tell exact times.</source>
        <translation>Ausgelassen: Der Server nennt keine genauen Zeiten.</translation>
    </message>
    <message>
        <source>Line %1 cannot be read.</source>
        <translation>Zeile %1 ist nicht lesbar.</translation>
    </message>
    <message>
        <source>Lines of the listing that are not understood: %1</source>
        <translation>Zeilen der Auflistung, die nicht verstanden werden: %1</translation>
    </message>
    <message>
        <source>Listings do not come in active mode.</source>
        <translation>Im aktiven Modus kommen keine Auflistungen.</translation>
    </message>
    <message>
        <source>Listings do not come in passive mode.</source>
        <translation>Im passiven Modus kommen keine Auflistungen.</translation>
    </message>
    <message>
        <source>Listings tell the server’s own time.</source>
        <translation>Auflistungen nennen die Ortszeit des Servers.</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Look at the certificate, then decide.</source>
        <translation>Sehen Sie sich das Zertifikat an, und entscheiden Sie dann.</translation>
    </message>
    <message>
        <source>Name and password may be right all the same.</source>
        <translation>Name und Passwort können dennoch stimmen.</translation>
    </message>
    <message>
        <source>No FTP server is at port %1.</source>
        <translation>An Port %1 ist kein FTP-Server.</translation>
    </message>
    <message>
        <source>No address is known for %1.</source>
        <translation>Für %1 ist keine Adresse bekannt.</translation>
    </message>
    <message>
        <source>No address is known for the proxy %1.</source>
        <translation>Für den Proxy %1 ist keine Adresse bekannt.</translation>
    </message>
    <message>
        <source>No copy could be made for sending: %1</source>
        <translation>Zum Senden konnte keine Kopie angelegt werden: %1</translation>
    </message>
    <message>
        <source>No list of features; the system is %1.</source>
        <translation>Keine Liste der Fähigkeiten; das System ist %1.</translation>
    </message>
    <message>
        <source>No listing comes in either mode.</source>
        <translation>In keinem der beiden Modi kommt eine Auflistung.</translation>
    </message>
    <message>
        <source>No password.</source>
        <translation>Kein Passwort.</translation>
    </message>
    <message>
        <source>Nobody whom this computer trusts vouches for the server. %1</source>
        <translation>Niemand, dem dieser Rechner vertraut, bürgt für den Server. %1</translation>
    </message>
    <message>
        <source>Nothing came of it within %1 s.</source>
        <translation>Innerhalb von %1 s wurde nichts daraus.</translation>
    </message>
    <message>
        <source>Nothing comes from port %1.</source>
        <translation>Von Port %1 kommt nichts.</translation>
    </message>
    <message>
        <source>Nothing comes from there.</source>
        <translation>Von dort kommt nichts.</translation>
    </message>
    <message>
        <source>Nothing is newer than now.</source>
        <translation>Nichts ist neuer als jetzt.</translation>
    </message>
    <message>
        <source>Nothing is said there.</source>
        <translation>Dort wird nichts gesagt.</translation>
    </message>
    <message>
        <source>Nothing stands in the way of a connection.</source>
        <translation>Einer Verbindung steht nichts im Weg.</translation>
    </message>
    <message>
        <source>Nothing takes connections at port %1.</source>
        <translation>An Port %1 nimmt nichts Verbindungen an.</translation>
    </message>
    <message>
        <source>Nothing takes connections there.</source>
        <translation>Dort nimmt nichts Verbindungen an.</translation>
    </message>
    <message>
        <source>One of the server’s addresses leads nowhere.</source>
        <translation>Eine der Adressen des Servers führt nirgendwohin.</translation>
    </message>
    <message>
        <source>Only the login would be encrypted, and what you transfer could be read.</source>
        <translation>Nur die Anmeldung wäre verschlüsselt, und was Sie übertragen, könnte gelesen werden.</translation>
    </message>
    <message>
        <source>Paused.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Port %1 is the wrong one.</source>
        <translation>Port %1 ist der falsche.</translation>
    </message>
    <message>
        <source>Reach port %1</source>
        <translation>Port %1 erreichen</translation>
    </message>
    <message>
        <source>Resume a file</source>
        <translation>Datei fortsetzen</translation>
    </message>
    <message>
        <source>Send the report to whoever runs the server.</source>
        <translation>Schicken Sie den Bericht dem Betreiber des Servers.</translation>
    </message>
    <message>
        <source>Tell whoever runs the server that its passive ports are closed.</source>
        <translation>Sagen Sie dem Betreiber des Servers, dass dessen passive Ports gesperrt sind.</translation>
    </message>
    <message>
        <source>Tell whoever runs the server, or look at the certificate yourself.</source>
        <translation>Benachrichtigen Sie den Betreiber des Servers, oder sehen Sie sich das Zertifikat selbst an.</translation>
    </message>
    <message>
        <source>Tell whoever runs the server.</source>
        <translation>Benachrichtigen Sie den Betreiber des Servers.</translation>
    </message>
    <message>
        <source>The account of %1 is locked.</source>
        <translation>Das Konto von %1 ist gesperrt.</translation>
    </message>
    <message>
        <source>The certificate is not that of %1. %2</source>
        <translation>Das Zertifikat ist nicht das von %1. %2</translation>
    </message>
    <message>
        <source>The certificate is not the one that you trust. %1</source>
        <translation>Das Zertifikat ist nicht das, dem Sie vertrauen. %1</translation>
    </message>
    <message>
        <source>The certificate is not valid today. %1</source>
        <translation>Das Zertifikat ist heute nicht gültig. %1</translation>
    </message>
    <message>
        <source>The certificate is shown before anything is sent. Compare its fingerprint with what whoever runs the server tells you.</source>
        <translation>Das Zertifikat wird gezeigt, bevor etwas gesendet wird. Vergleichen Sie seinen Fingerabdruck mit dem, was Ihnen der Betreiber des Servers nennt.</translation>
    </message>
    <message>
        <source>The certificate of yours cannot be used: %1</source>
        <translation>Ihr eigenes Zertifikat kann nicht benutzt werden: %1</translation>
    </message>
    <message>
        <source>The certificate was made out to another name.</source>
        <translation>Das Zertifikat wurde auf einen anderen Namen ausgestellt.</translation>
    </message>
    <message>
        <source>The connection is in use.</source>
        <translation>Die Verbindung ist belegt.</translation>
    </message>
    <message>
        <source>The connection is set to stay unencrypted.</source>
        <translation>Die Verbindung ist so eingestellt, dass sie unverschlüsselt bleibt.</translation>
    </message>
    <message>
        <source>The connection is to stay unencrypted.</source>
        <translation>Die Verbindung soll unverschlüsselt bleiben.</translation>
    </message>
    <message>
        <source>The copy here could not be read: %1</source>
        <translation>Die Kopie hier konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The directory is empty.</source>
        <translation>Das Verzeichnis ist leer.</translation>
    </message>
    <message>
        <source>The directory of the connection is not there, or you have no rights in it.</source>
        <translation>Das Verzeichnis der Verbindung ist nicht da, oder Sie haben dort keine Rechte.</translation>
    </message>
    <message>
        <source>The encryption does not come about.</source>
        <translation>Die Verschlüsselung kommt nicht zustande.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei ist nicht lesbar: %1</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>Die Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The file holds more than 10,000 connections.</source>
        <translation>Die Datei enthält mehr als 10.000 Verbindungen.</translation>
    </message>
    <message>
        <source>The file holds no connections.</source>
        <translation>Die Datei enthält keine Verbindungen.</translation>
    </message>
    <message>
        <source>The file holds no sites.</source>
        <translation>Die Datei enthält keine Server.</translation>
    </message>
    <message>
        <source>The file is damaged: %1</source>
        <translation>Die Datei ist beschädigt: %1</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file is longer than 16 MB: it is no list of connections.</source>
        <translation>Die Datei ist länger als 16 MB: Sie ist keine Liste von Verbindungen.</translation>
    </message>
    <message>
        <source>The file is of a version that Corvane cannot read.</source>
        <translation>Diese Version der Datei kann Corvane nicht lesen.</translation>
    </message>
    <message>
        <source>The file was changed on the server while it was fetched.</source>
        <translation>Die Datei wurde auf dem Server geändert, während sie geholt wurde.</translation>
    </message>
    <message>
        <source>The file was written by a newer version of Corvane.</source>
        <translation>Die Datei stammt von einer neueren Version von Corvane.</translation>
    </message>
    <message>
        <source>The folder %1 is not there any more.</source>
        <translation>Der Ordner %1 ist nicht mehr da.</translation>
    </message>
    <message>
        <source>The folders in this file are too deep.</source>
        <translation>Die Ordner in dieser Datei sind zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>The list of edited files cannot be kept: %1</source>
        <translation>Die Liste der bearbeiteten Dateien kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The listing is in a form that is well known.</source>
        <translation>Die Auflistung hat eine bekannte Form.</translation>
    </message>
    <message>
        <source>The listing is not understood.</source>
        <translation>Die Auflistung wird nicht verstanden.</translation>
    </message>
    <message>
        <source>The machine is there, but no server listens at this port. It may be another port, or the server may not be running.</source>
        <translation>Der Rechner ist da, aber an diesem Port hört kein Server. Vielleicht ist es ein anderer Port, oder der Server läuft nicht.</translation>
    </message>
    <message>
        <source>The name is longer than %1 bytes.</source>
        <translation>Der Name ist länger als %1 Bytes.</translation>
    </message>
    <message>
        <source>The name of its server has a character that no name can have.</source>
        <translation>Der Name des Servers hat ein Zeichen, das kein Name haben kann.</translation>
    </message>
    <message>
        <source>The name or the password is not right. Capitals count.</source>
        <translation>Der Name oder das Passwort stimmt nicht. Groß- und Kleinschreibung zählt.</translation>
    </message>
    <message>
        <source>The port of FTP is 21 as a rule.</source>
        <translation>Der Port von FTP ist in der Regel 21.</translation>
    </message>
    <message>
        <source>The proxy %1 is %2.</source>
        <translation>Der Proxy %1 ist %2.</translation>
    </message>
    <message>
        <source>The proxy does not lead to the server.</source>
        <translation>Der Proxy führt nicht zum Server.</translation>
    </message>
    <message>
        <source>The proxy leads there.</source>
        <translation>Der Proxy führt dorthin.</translation>
    </message>
    <message>
        <source>The server begins at the start of a file all the same.</source>
        <translation>Der Server beginnt trotzdem am Anfang der Datei.</translation>
    </message>
    <message>
        <source>The server begins without encryption.</source>
        <translation>Der Server beginnt ohne Verschlüsselung.</translation>
    </message>
    <message>
        <source>The server cannot begin within a file: %1</source>
        <translation>Der Server kann nicht mitten in einer Datei beginnen: %1</translation>
    </message>
    <message>
        <source>The server cannot go on within a file.</source>
        <translation>Der Server kann nicht mitten in einer Datei weitermachen.</translation>
    </message>
    <message>
        <source>The server cannot open a connection to this computer.</source>
        <translation>Der Server kann keine Verbindung zu diesem Rechner aufbauen.</translation>
    </message>
    <message>
        <source>The server does not accept %1.</source>
        <translation>Der Server nimmt %1 nicht an.</translation>
    </message>
    <message>
        <source>The server does not encrypt any more.</source>
        <translation>Der Server verschlüsselt nicht mehr.</translation>
    </message>
    <message>
        <source>The server does not encrypt from the first byte on.</source>
        <translation>Der Server verschlüsselt nicht vom ersten Byte an.</translation>
    </message>
    <message>
        <source>The server does not encrypt listings and transfers: %1</source>
        <translation>Der Server verschlüsselt Auflistungen und Übertragungen nicht: %1</translation>
    </message>
    <message>
        <source>The server does not encrypt, so that the password was not sent: %1</source>
        <translation>Der Server verschlüsselt nicht; das Passwort wurde deshalb nicht gesendet: %1</translation>
    </message>
    <message>
        <source>The server does not encrypt.</source>
        <translation>Der Server verschlüsselt nicht.</translation>
    </message>
    <message>
        <source>The server does not encrypt: %1</source>
        <translation>Der Server verschlüsselt nicht: %1</translation>
    </message>
    <message>
        <source>The server does not greet.</source>
        <translation>Der Server meldet sich nicht.</translation>
    </message>
    <message>
        <source>The server does not open %1: %2</source>
        <translation>Der Server öffnet %1 nicht: %2</translation>
    </message>
    <message>
        <source>The server does not tell its permissions.</source>
        <translation>Der Server nennt die Rechte nicht.</translation>
    </message>
    <message>
        <source>The server does not tell where it stands: %1</source>
        <translation>Der Server sagt nicht, wo er steht: %1</translation>
    </message>
    <message>
        <source>The server falls silent when encryption is asked for.</source>
        <translation>Der Server verstummt, wenn um Verschlüsselung gebeten wird.</translation>
    </message>
    <message>
        <source>The server gives no listing.</source>
        <translation>Der Server gibt keine Auflistung.</translation>
    </message>
    <message>
        <source>The server gives no listing: %1</source>
        <translation>Der Server gibt keine Auflistung: %1</translation>
    </message>
    <message>
        <source>The server greets first. Nothing of yours is sent before it encrypts.</source>
        <translation>Der Server meldet sich zuerst. Bevor er verschlüsselt, wird nichts von Ihnen gesendet.</translation>
    </message>
    <message>
        <source>The server lets nobody in at the moment.</source>
        <translation>Der Server lässt zurzeit niemanden herein.</translation>
    </message>
    <message>
        <source>The server lets nobody in without a name.</source>
        <translation>Der Server lässt niemanden ohne Namen herein.</translation>
    </message>
    <message>
        <source>The server lets nobody in without encryption.</source>
        <translation>Der Server lässt niemanden ohne Verschlüsselung herein.</translation>
    </message>
    <message>
        <source>The server lists as DOS does, without rights and owners.</source>
        <translation>Der Server listet auf wie DOS, ohne Rechte und Besitzer.</translation>
    </message>
    <message>
        <source>The server lists as DOS does.</source>
        <translation>Der Server listet auf wie DOS.</translation>
    </message>
    <message>
        <source>The server lists in a form of its own.</source>
        <translation>Der Server hat eine eigene Form der Auflistung.</translation>
    </message>
    <message>
        <source>The server lists only without options: hidden files stay hidden.</source>
        <translation>Der Server listet nur ohne Optionen auf: Versteckte Dateien bleiben versteckt.</translation>
    </message>
    <message>
        <source>The server may be known by several names, or another one may stand in its place.</source>
        <translation>Vielleicht hat der Server mehrere Namen, oder ein anderer steht an seiner Stelle.</translation>
    </message>
    <message>
        <source>The server names a wrong address for its data.</source>
        <translation>Der Server nennt eine falsche Adresse für seine Daten.</translation>
    </message>
    <message>
        <source>The server refuses the options for that. The rest works.</source>
        <translation>Der Server lehnt die Optionen dafür ab. Alles Übrige geht.</translation>
    </message>
    <message>
        <source>The server says nothing before the connection is encrypted.</source>
        <translation>Der Server sagt nichts, bevor die Verbindung verschlüsselt ist.</translation>
    </message>
    <message>
        <source>The server says: %1</source>
        <translation>Der Server sagt: %1</translation>
    </message>
    <message>
        <source>The server shows another certificate than before.</source>
        <translation>Der Server zeigt ein anderes Zertifikat als früher.</translation>
    </message>
    <message>
        <source>The server waits for Corvane to encrypt before it says anything.</source>
        <translation>Der Server wartet, bis Corvane verschlüsselt, bevor er etwas sagt.</translation>
    </message>
    <message>
        <source>The server wants encryption from the first byte on.</source>
        <translation>Der Server will Verschlüsselung vom ersten Byte an.</translation>
    </message>
    <message>
        <source>The server was encrypted before, and is not any more: %1</source>
        <translation>Der Server war früher verschlüsselt und ist es nicht mehr: %1</translation>
    </message>
    <message>
        <source>The server’s certificate is not trusted.</source>
        <translation>Dem Zertifikat des Servers wird nicht vertraut.</translation>
    </message>
    <message>
        <source>The server’s certificate is not valid today.</source>
        <translation>Das Zertifikat des Servers ist heute nicht gültig.</translation>
    </message>
    <message>
        <source>The server’s clock is ahead.</source>
        <translation>Die Uhr des Servers geht vor.</translation>
    </message>
    <message>
        <source>The server’s name is not known.</source>
        <translation>Der Name des Servers ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The “*” in its label becomes a “-”.</source>
        <translation>Der „*“ in der Bezeichnung wird zu „-“.</translation>
    </message>
    <message>
        <source>There is no connection.</source>
        <translation>Es besteht keine Verbindung.</translation>
    </message>
    <message>
        <source>There is no thread for it.</source>
        <translation>Dafür ist kein Thread frei.</translation>
    </message>
    <message>
        <source>This computer cannot open a connection to the server’s port: %1</source>
        <translation>Dieser Rechner kann keine Verbindung zum Port des Servers aufbauen: %1</translation>
    </message>
    <message>
        <source>This computer goes there as %1, and has no way to %2.</source>
        <translation>Dieser Rechner geht als %1 dorthin und hat keinen Weg zu %2.</translation>
    </message>
    <message>
        <source>This computer goes there as %1.</source>
        <translation>Dieser Rechner geht als %1 dorthin.</translation>
    </message>
    <message>
        <source>This computer has no way to %1.</source>
        <translation>Dieser Rechner hat keinen Weg zu %1.</translation>
    </message>
    <message>
        <source>This computer has no way to the server.</source>
        <translation>Dieser Rechner hat keinen Weg zum Server.</translation>
    </message>
    <message>
        <source>This is no list of connections that Corvane can read.</source>
        <translation>Das ist keine Liste von Verbindungen, die Corvane lesen kann.</translation>
    </message>
    <message>
        <source>This server cannot change permissions.</source>
        <translation>Dieser Server kann keine Rechte ändern.</translation>
    </message>
    <message>
        <source>Through the proxy nothing can come in.</source>
        <translation>Durch den Proxy kann nichts hereinkommen.</translation>
    </message>
    <message>
        <source>Times in listings are %1 ahead of universal time.</source>
        <translation>Zeiten in Auflistungen sind der Weltzeit um %1 voraus.</translation>
    </message>
    <message>
        <source>Times in listings are %1 behind universal time.</source>
        <translation>Zeiten in Auflistungen liegen %1 hinter der Weltzeit.</translation>
    </message>
    <message>
        <source>Times in listings are not those of your clock.</source>
        <translation>Zeiten in Auflistungen sind nicht die Ihrer Uhr.</translation>
    </message>
    <message>
        <source>Try again later, or tell whoever runs the server.</source>
        <translation>Versuchen Sie es später, oder benachrichtigen Sie den Betreiber des Servers.</translation>
    </message>
    <message>
        <source>Turn off “Passive Connection”.</source>
        <translation>Schalten Sie „Passive Verbindung“ aus.</translation>
    </message>
    <message>
        <source>Turn on “Passive Connection”.</source>
        <translation>Schalten Sie „Passive Verbindung“ ein.</translation>
    </message>
    <message>
        <source>Understand the listing</source>
        <translation>Auflistung verstehen</translation>
    </message>
    <message>
        <source>Use a name that stands in the certificate.</source>
        <translation>Benutzen Sie einen Namen, der im Zertifikat steht.</translation>
    </message>
    <message>
        <source>Use port %1.</source>
        <translation>Benutzen Sie Port %1.</translation>
    </message>
    <message>
        <source>Wait a little, then connect again.</source>
        <translation>Warten Sie ein wenig, und verbinden Sie sich dann erneut.</translation>
    </message>
    <message>
        <source>Wait for the greeting</source>
        <translation>Auf die Begrüßung warten</translation>
    </message>
    <message>
        <source>What is newer cannot be told by the time. Tell whoever runs the server.</source>
        <translation>Was neuer ist, ist an der Zeit nicht zu erkennen. Benachrichtigen Sie den Betreiber des Servers.</translation>
    </message>
    <message>
        <source>What is there is no FTP server: %1</source>
        <translation>Was dort ist, ist kein FTP-Server: %1</translation>
    </message>
    <message>
        <source>What it says stands beside the step.</source>
        <translation>Was er sagt, steht beim Schritt.</translation>
    </message>
    <message>
        <source>What was wrong has passed, or comes and goes.</source>
        <translation>Was gefehlt hat, ist vorbei oder kommt und geht.</translation>
    </message>
    <message>
        <source>Without encryption everybody on the way can read the password. Only you can allow that, in the connection’s settings.</source>
        <translation>Ohne Verschlüsselung kann jeder auf dem Weg das Passwort lesen. Nur Sie können das erlauben, in den Angaben zur Verbindung.</translation>
    </message>
    <message>
        <source>You are asked once more before it is sent.</source>
        <translation>Sie werden noch einmal gefragt, bevor es gesendet wird.</translation>
    </message>
    <message>
        <source>You get them from whoever runs the server.</source>
        <translation>Sie bekommen sie vom Betreiber des Servers.</translation>
    </message>
    <message>
        <source>You may have no right to list this directory.</source>
        <translation>Vielleicht haben Sie kein Recht, dieses Verzeichnis aufzulisten.</translation>
    </message>
    <message>
        <source>Your own certificate cannot be used.</source>
        <translation>Ihr eigenes Zertifikat kann nicht benutzt werden.</translation>
    </message>
    <message>
        <source>a netrc file</source>
        <translation>einer netrc-Datei</translation>
    </message>
    <message>
        <source>bookmarks of lftp</source>
        <translation>Lesezeichen von lftp</translation>
    </message>
    <message>
        <source>its last line has no end.</source>
        <translation>die letzte Zeile hat kein Ende.</translation>
    </message>
    <message>
        <source>shortcuts that Corvane has written</source>
        <translation>Verknüpfungen, die Corvane geschrieben hat</translation>
    </message>
    <message>
        <source>the listing does not tell its name</source>
        <translation>die Auflistung lässt den Namen nicht erkennen</translation>
    </message>
    <message>
        <source>the site manager of FileZilla</source>
        <translation>dem Servermanager von FileZilla</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Some edited files could not be taken up. Their copies stand in %1.</source>
        <translation>Einige bearbeitete Dateien konnten nicht wieder aufgenommen werden. Ihre Kopien liegen in %1.</translation>
    </message>
    <message>
        <source>The copy here has been saved once more meanwhile.</source>
        <translation>Die Kopie hier wurde inzwischen noch einmal gespeichert.</translation>
    </message>
    <message>
        <source>The list of edited files could not be read. It is kept as %1, and the copies stay beside it.</source>
        <translation>Die Liste der bearbeiteten Dateien konnte nicht gelesen werden. Sie liegt als %1 vor, und die Kopien bleiben daneben liegen.</translation>
    </message>
    <message>
        <source>The names of folders in this file are too long.</source>
        <translation>Die Namen von Ordnern in dieser Datei sind zu lang.</translation>
    </message>
    <message>
        <source>The server is out of step</source>
        <translation>Die Antworten des Servers passen nicht zu dem, was gefragt wurde</translation>
    </message>
    <message>
        <source>It stopped after %1 entries, in %2.</source>
        <translation>Angehalten nach %1 Einträgen, in %2.</translation>
    </message>
    <message>
        <source>Left alone, for it is a special file.</source>
        <translation>Nicht angerührt, denn es ist eine besondere Datei.</translation>
    </message>
    <message>
        <source>Left out, for the transfer has more than %1 entries.</source>
        <translation>Ausgelassen, denn die Übertragung hat mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>The deletion stopped here, after %1 entries.</source>
        <translation>Das Löschen hat hier nach %1 Einträgen angehalten.</translation>
    </message>
    <message>
        <source>The server is out of step; its reply does not belong to what it was asked: %1</source>
        <translation>Der Server ist aus dem Tritt; seine Antwort gehört nicht zu dem, was er gefragt wurde: %1</translation>
    </message>
    <message>
        <source>The server said that it has the file before all of it was sent.</source>
        <translation>Der Server hat gesagt, er habe die Datei, bevor sie ganz gesendet war.</translation>
    </message>
    <message>
        <source>The server says again and again that it will be ready later: %1</source>
        <translation>Der Server sagt immer wieder, dass er später bereit sein wird: %1</translation>
    </message>
    <message>
        <source>The server takes no more connections at the moment: %1</source>
        <translation>Der Server nimmt gerade keine weiteren Verbindungen an: %1</translation>
    </message>
    <message>
        <source>The server asks for an account in addition to the password.</source>
        <translation>Der Server verlangt zusätzlich zum Passwort ein Konto.</translation>
    </message>
    <message>
        <source>The server asks for an account in addition to the password: %1</source>
        <translation>Der Server verlangt zusätzlich zum Passwort ein Konto: %1</translation>
    </message>
    <message>
        <source>The server says that this is all, and keeps the data connection open.</source>
        <translation>Der Server sagt, dass dies alles ist, und lässt die Datenverbindung offen.</translation>
    </message>
</context>
<context>
    <name>Figures</name>
    <message>
        <source>en_GB</source>
        <comment>the locale of figures where the system has none</comment>
        <translation>de_DE</translation>
    </message>
    <message>
        <source>%1 of %2 %3</source>
        <translation>%1 von %2 %3</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
</context>
<context>
    <name>Kinds</name>
    <message>
        <source>Directory</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Text file</source>
        <translation>Textdatei</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Binary file</source>
        <translation>Binärdatei</translation>
    </message>
    <message>
        <source>Not understood</source>
        <translation>Nicht verstanden</translation>
    </message>
</context>
<context>
    <name>MWindow</name>
    <message>
        <source>%1 copy</source>
        <translation>%1 Kopie</translation>
    </message>
    <message>
        <source>%1 copy %2</source>
        <translation>%1 Kopie %2</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>This desktop has no program that opens pages. The manual begins here:</source>
        <translation>Auf diesem Desktop öffnet kein Programm Webseiten. Das Handbuch beginnt hier:</translation>
    </message>
    <message>
        <source>The manual was not installed with this program.</source>
        <translation>Das Handbuch wurde nicht mit dem Programm installiert.</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
</context>
<context>
    <name>Pace</name>
    <message>
        <source>%1 s left</source>
        <translation>noch %1 s</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %1 min</translation>
    </message>
    <message>
        <source>about %1 h left</source>
        <translation>noch etwa %1 h</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>Reveal</name>
    <message>
        <source>Reveal in Tracker</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>No file manager could be asked. This is where to look:</source>
        <translation>Es ließ sich kein Dateimanager ansprechen. Zu finden ist es hier:</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>No file manager answered.</source>
        <translation>Kein Dateimanager hat geantwortet.</translation>
    </message>
    <message>
        <source>This is where to look:</source>
        <translation>Dort liegt es:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>No program opens this file:</source>
        <translation>Kein Programm öffnet diese Datei:</translation>
    </message>
    <message>
        <source>No program opens this file.</source>
        <translation>Kein Programm öffnet diese Datei.</translation>
    </message>
    <message>
        <source>This is where it is:</source>
        <translation>Hier liegt sie:</translation>
    </message>
</context>
<context>
    <name>ShortCutItem</name>
    <message>
        <source>Passive</source>
        <translation>Passiv</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>%1, folder</source>
        <translation>%1, Ordner</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Corvane runs already and refuses this address.</source>
        <translation>Corvane läuft bereits und weist diese Adresse zurück.</translation>
    </message>
    <message>
        <source>Corvane runs already but does not answer.</source>
        <translation>Corvane läuft bereits, antwortet aber nicht.</translation>
    </message>
</context>
<context>
    <name>TextEditor</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>The text editor “%1” does not start.</source>
        <translation>Der Texteditor „%1“ startet nicht.</translation>
    </message>
    <message>
        <source>The preferences say which program edits text.</source>
        <translation>Welches Programm Text bearbeitet, steht in den Einstellungen.</translation>
    </message>
</context>
<context>
    <name>corvane::About</name>
    <message>
        <source>About Corvane</source>
        <translation>Über Corvane</translation>
    </message>
</context>
<context>
    <name>corvane::AboutView</name>
    <message>
        <source>Corvane, version %1</source>
        <translation>Corvane, Version %1</translation>
    </message>
    <message>
        <source>An FTP client for the desktop</source>
        <translation>Ein FTP-Programm für den Desktop</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>corvane::BrowserCommands</name>
    <message>
        <source>&amp;Add Shortcut</source>
        <translation>&amp;Verknüpfung hinzufügen</translation>
    </message>
    <message>
        <source>Add Shortcut</source>
        <translation>Verknüpfung hinzufügen</translation>
    </message>
    <message>
        <source>&amp;New Connection</source>
        <translation>&amp;Neue Verbindung</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy URL</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Download File</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>&amp;Upload File</source>
        <translation>Hoch&amp;laden</translation>
    </message>
    <message>
        <source>De&amp;lete File</source>
        <translation>Lös&amp;chen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>R&amp;ename File/Dir</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Parent Dir</source>
        <translation>Ü&amp;bergeordneter Ordner</translation>
    </message>
    <message>
        <source>Parent Dir</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>&amp;Change Dir</source>
        <translation>&amp;Ordner wechseln</translation>
    </message>
    <message>
        <source>Create Di&amp;r</source>
        <translation>O&amp;rdner erstellen</translation>
    </message>
    <message>
        <source>Create Dir</source>
        <translation>Ordner erstellen</translation>
    </message>
    <message>
        <source>Re&amp;fresh Listing</source>
        <translation>&amp;Auflistung aktualisieren</translation>
    </message>
    <message>
        <source>Refresh Listing</source>
        <translation>Auflistung aktualisieren</translation>
    </message>
    <message>
        <source>View Dir Li&amp;sting</source>
        <translation>Auflistung an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;View File</source>
        <translation>&amp;Datei anzeigen</translation>
    </message>
    <message>
        <source>View File</source>
        <translation>Datei anzeigen</translation>
    </message>
    <message>
        <source>&amp;Log Window</source>
        <translation>&amp;Protokoll</translation>
    </message>
    <message>
        <source>&amp;Transfer List</source>
        <translation>Übertragungs&amp;liste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Commands</source>
        <translation>B&amp;efehle</translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Control Window</source>
        <translation>&amp;Verbindungsfenster</translation>
    </message>
    <message>
        <source>&amp;Open in New Window</source>
        <translation>In neuem &amp;Fenster öffnen</translation>
    </message>
    <message>
        <source>Open in New Window</source>
        <translation>In neuem Fenster öffnen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>A&amp;usschneiden</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filtern</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Dupl&amp;icate</source>
        <translation>Du&amp;plizieren</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>Zurüc&amp;k</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Startverzeichnis</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Abbr&amp;echen</translation>
    </message>
    <message>
        <source>View Dir Listing</source>
        <translation>Verzeichnisliste anzeigen</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>H&amp;ilfe</translation>
    </message>
    <message>
        <source>The connection is busy or not there.</source>
        <translation>Die Verbindung ist beschäftigt oder besteht nicht.</translation>
    </message>
    <message>
        <source>Select something in the listing first.</source>
        <translation>Wählen Sie zuerst etwas in der Liste aus.</translation>
    </message>
    <message>
        <source>Select a directory first.</source>
        <translation>Wählen Sie zuerst ein Verzeichnis aus.</translation>
    </message>
    <message>
        <source>Select one file first.</source>
        <translation>Wählen Sie zuerst eine Datei aus.</translation>
    </message>
    <message>
        <source>This server cannot copy files.</source>
        <translation>Dieser Server kann keine Dateien kopieren.</translation>
    </message>
    <message>
        <source>Nothing of this server has been cut.</source>
        <translation>Von diesem Server wurde nichts ausgeschnitten.</translation>
    </message>
    <message>
        <source>There is no directory to go back to.</source>
        <translation>Es gibt kein Verzeichnis, zu dem es zurückgeht.</translation>
    </message>
    <message>
        <source>There is no directory to go forward to.</source>
        <translation>Es gibt kein Verzeichnis, zu dem es vorwärts geht.</translation>
    </message>
    <message>
        <source>Saves the connection as a shortcut</source>
        <translation>Speichert die Verbindung als Verknüpfung</translation>
    </message>
    <message>
        <source>Brings the connection window forward</source>
        <translation>Holt das Verbindungsfenster nach vorn</translation>
    </message>
    <message>
        <source>Opens the selected directory in a window of its own</source>
        <translation>Öffnet das ausgewählte Verzeichnis in einem eigenen Fenster</translation>
    </message>
    <message>
        <source>Closes this window</source>
        <translation>Schließt dieses Fenster</translation>
    </message>
    <message>
        <source>Copies the addresses of what is selected</source>
        <translation>Kopiert die Adressen des Ausgewählten</translation>
    </message>
    <message>
        <source>Takes what is selected along, to be moved by Paste</source>
        <translation>Merkt das Ausgewählte vor, damit Einfügen es verschiebt</translation>
    </message>
    <message>
        <source>Moves what was cut into this directory</source>
        <translation>Verschiebt das Ausgeschnittene in dieses Verzeichnis</translation>
    </message>
    <message>
        <source>Selects everything that is listed</source>
        <translation>Wählt alles Aufgelistete aus</translation>
    </message>
    <message>
        <source>Shows only entries whose names match</source>
        <translation>Zeigt nur Einträge, deren Namen passen</translation>
    </message>
    <message>
        <source>Downloads what is selected</source>
        <translation>Lädt das Ausgewählte herunter</translation>
    </message>
    <message>
        <source>Uploads files and folders into this directory</source>
        <translation>Lädt Dateien und Ordner in dieses Verzeichnis hoch</translation>
    </message>
    <message>
        <source>Deletes what is selected, after a question</source>
        <translation>Löscht das Ausgewählte, nach einer Rückfrage</translation>
    </message>
    <message>
        <source>Renames the selected entry</source>
        <translation>Benennt den ausgewählten Eintrag um</translation>
    </message>
    <message>
        <source>Has the server copy the selected file</source>
        <translation>Lässt den Server die ausgewählte Datei kopieren</translation>
    </message>
    <message>
        <source>Goes to the directory shown before</source>
        <translation>Geht zum zuvor gezeigten Verzeichnis</translation>
    </message>
    <message>
        <source>Goes back to the directory left with Back</source>
        <translation>Geht zum Verzeichnis, das mit Zurück verlassen wurde</translation>
    </message>
    <message>
        <source>Goes to the parent directory</source>
        <translation>Geht zum übergeordneten Verzeichnis</translation>
    </message>
    <message>
        <source>Goes to your home directory on the server</source>
        <translation>Geht zu Ihrem Startverzeichnis auf dem Server</translation>
    </message>
    <message>
        <source>Goes into the selected directory, or to the path in the field</source>
        <translation>Geht in das ausgewählte Verzeichnis oder zum Pfad im Feld</translation>
    </message>
    <message>
        <source>Creates a directory here</source>
        <translation>Legt hier ein Verzeichnis an</translation>
    </message>
    <message>
        <source>Fetches the listing anew</source>
        <translation>Holt die Auflistung neu</translation>
    </message>
    <message>
        <source>Stops what the window waits for</source>
        <translation>Bricht ab, worauf das Fenster wartet</translation>
    </message>
    <message>
        <source>Shows the listing as the server sent it</source>
        <translation>Zeigt die Auflistung, wie der Server sie gesendet hat</translation>
    </message>
    <message>
        <source>Shows the selected file as text</source>
        <translation>Zeigt die ausgewählte Datei als Text</translation>
    </message>
    <message>
        <source>Shows what was said between Corvane and the server</source>
        <translation>Zeigt, was Corvane und der Server einander gesagt haben</translation>
    </message>
    <message>
        <source>Brings the transfer window forward</source>
        <translation>Holt das Übertragungsfenster nach vorn</translation>
    </message>
    <message>
        <source>Opens the manual</source>
        <translation>Öffnet das Handbuch</translation>
    </message>
    <message>
        <source>Connection &amp;Security…</source>
        <translation>&amp;Sicherheit der Verbindung …</translation>
    </message>
    <message>
        <source>Shows how the connection is protected</source>
        <translation>Zeigt, wie die Verbindung geschützt ist</translation>
    </message>
    <message>
        <source>There is no connection.</source>
        <translation>Es besteht keine Verbindung.</translation>
    </message>
    <message>
        <source>Opens the selected files in their programs; what is saved there is sent back</source>
        <translation>Öffnet die ausgewählten Dateien in ihren Programmen; was dort gespeichert wird, wird zurückgesendet</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Edit Te&amp;xt</source>
        <translation>&amp;Text bearbeiten</translation>
    </message>
    <message>
        <source>Opens the selected files in the text editor; what is saved there is sent back</source>
        <translation>Öffnet die ausgewählten Dateien im Texteditor; was dort gespeichert wird, wird zurückgesendet</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Sho&amp;w Properties…</source>
        <translation>Ei&amp;genschaften …</translation>
    </message>
    <message>
        <source>Shows what is selected in detail, and changes its permissions</source>
        <translation>Zeigt das Ausgewählte im Einzelnen und ändert seine Rechte</translation>
    </message>
    <message>
        <source>Properties…</source>
        <translation>Eigenschaften …</translation>
    </message>
    <message>
        <source>Fi&amp;nd…</source>
        <translation>Suche&amp;n …</translation>
    </message>
    <message>
        <source>Finds files below this directory</source>
        <translation>Sucht Dateien unterhalb dieses Verzeichnisses</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Suchen …</translation>
    </message>
    <message>
        <source>&amp;Edited Files</source>
        <translation>Bearbeitete &amp;Dateien</translation>
    </message>
    <message>
        <source>Brings the window of edited files forward</source>
        <translation>Holt das Fenster der bearbeiteten Dateien nach vorn</translation>
    </message>
    <message>
        <source>&amp;What Is Wrong?</source>
        <translation>&amp;Was stimmt nicht?</translation>
    </message>
    <message>
        <source>Looks at the connection step by step</source>
        <translation>Prüft die Verbindung Schritt für Schritt</translation>
    </message>
    <message>
        <source>Forw&amp;ard</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
</context>
<context>
    <name>corvane::BusySign</name>
    <message>
        <source>Busy</source>
        <translation>Beschäftigt</translation>
    </message>
</context>
<context>
    <name>corvane::Certificates</name>
    <message>
        <source>Certificate – %1</source>
        <translation>Zertifikat – %1</translation>
    </message>
    <message>
        <source>%1 (itself)</source>
        <translation>%1 (er selbst)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Issued by</source>
        <translation>Ausgestellt von</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>Gültig</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>The certificate expired on %1.</source>
        <translation>Das Zertifikat ist am %1 abgelaufen.</translation>
    </message>
    <message>
        <source>The certificate is not valid before %1.</source>
        <translation>Das Zertifikat gilt erst ab %1.</translation>
    </message>
    <message>
        <source>The certificate is made out to other names: %1.</source>
        <translation>Das Zertifikat lautet auf andere Namen: %1.</translation>
    </message>
    <message>
        <source>The certificate is of a kind that is easily forged.</source>
        <translation>Das Zertifikat ist von einer Art, die leicht zu fälschen ist.</translation>
    </message>
    <message>
        <source>This computer cannot check the certificate.</source>
        <translation>Dieser Computer kann das Zertifikat nicht prüfen.</translation>
    </message>
</context>
<context>
    <name>corvane::ConnectingPage</name>
    <message>
        <source>%1 Done.</source>
        <translation>%1 Fertig.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Verbindung mit %1</translation>
    </message>
</context>
<context>
    <name>corvane::ConnectionForm</name>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Passive C&amp;onnection</source>
        <translation>Passi&amp;ve Verbindung</translation>
    </message>
    <message>
        <source>Po&amp;rt:</source>
        <translation>Po&amp;rt:</translation>
    </message>
    <message>
        <source>&amp;Label:</source>
        <translation>Be&amp;zeichnung:</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Username:</source>
        <translation>Ben&amp;utzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>Pa&amp;th:</source>
        <translation>&amp;Pfad:</translation>
    </message>
    <message>
        <source>ftp.example.org or an ftp:// address</source>
        <translation>ftp.example.org oder ftp://…</translation>
    </message>
    <message>
        <source>chosen by the server</source>
        <translation>bestimmt der Server</translation>
    </message>
    <message>
        <source>Please enter the address of the server.</source>
        <translation>Bitte die Adresse des Servers eingeben.</translation>
    </message>
    <message>
        <source>This address cannot be read. Write it like ftp.example.org, ftp.example.org:2121 or ftp://user:password@host:port/path.</source>
        <translation>Diese Adresse ist nicht lesbar. Geschrieben wird sie wie ftp.example.org, ftp.example.org:2121 oder ftp://name:passwort@host:port/pfad.</translation>
    </message>
    <message>
        <source>The port has to be a number from 1 to 65535.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>kept in the keyring</source>
        <translation>im Schlüsselbund</translation>
    </message>
    <message>
        <source>asked for each time</source>
        <translation>wird jedes Mal erfragt</translation>
    </message>
    <message>
        <source>Encr&amp;yption:</source>
        <translation>V&amp;erschlüsselung:</translation>
    </message>
</context>
<context>
    <name>corvane::DirListModel</name>
    <message>
        <source>&lt;dir&gt;</source>
        <translation>&lt;Ordner&gt;</translation>
    </message>
    <message>
        <source>&lt;link&gt;</source>
        <translation>&lt;Link&gt;</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the decimal point of a size</comment>
        <translation>,</translation>
    </message>
    <message>
        <source>%1/%2/%3</source>
        <comment>month, day, year</comment>
        <translation>%2.%1.%3</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Rechte</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
</context>
<context>
    <name>corvane::DirListView</name>
    <message>
        <source>Remote directory</source>
        <translation>Ordner auf dem Server</translation>
    </message>
    <message>
        <source>File Info:</source>
        <translation>Dateiinfo:</translation>
    </message>
    <message>
        <source>Perm: </source>
        <translation>Rechte: </translation>
    </message>
    <message>
        <source>User: </source>
        <translation>Besitzer: </translation>
    </message>
    <message>
        <source>Group: </source>
        <translation>Gruppe: </translation>
    </message>
    <message>
        <source>This directory is empty</source>
        <translation>Dieser Ordner ist leer</translation>
    </message>
    <message>
        <source>Nothing matches</source>
        <translation>Nichts passt</translation>
    </message>
    <message>
        <source>Drag files here, or press Upload.</source>
        <translation>Ziehen Sie Dateien hierher, oder drücken Sie „Hochladen“.</translation>
    </message>
    <message>
        <source>Change or close the filter.</source>
        <translation>Ändern oder schließen Sie den Filter.</translation>
    </message>
    <message>
        <source>&amp;Sort by</source>
        <translation>&amp;Sortieren nach</translation>
    </message>
    <message>
        <source>&amp;Descending</source>
        <translation>&amp;Absteigend</translation>
    </message>
    <message>
        <source>Directories &amp;first</source>
        <translation>&amp;Ordner zuerst</translation>
    </message>
    <message>
        <source>&amp;Numbers by value</source>
        <translation>&amp;Zahlen nach ihrem Wert</translation>
    </message>
</context>
<context>
    <name>corvane::DoctorWindow</name>
    <message>
        <source>Turn &amp;On and Connect</source>
        <translation>&amp;Einschalten und verbinden</translation>
    </message>
    <message>
        <source>Turn &amp;Off and Connect</source>
        <translation>&amp;Ausschalten und verbinden</translation>
    </message>
    <message>
        <source>C&amp;onnect to Port %1</source>
        <translation>&amp;Mit Port %1 verbinden</translation>
    </message>
    <message>
        <source>C&amp;onnect Without It</source>
        <translation>&amp;Ohne dieses verbinden</translation>
    </message>
    <message>
        <source>&amp;Enter Password…</source>
        <translation>&amp;Passwort eingeben …</translation>
    </message>
    <message>
        <source>&amp;Edit Connection…</source>
        <translation>Verbindung &amp;bearbeiten …</translation>
    </message>
    <message>
        <source>Copy &amp;Report</source>
        <translation>Bericht &amp;kopieren</translation>
    </message>
    <message>
        <source>C&amp;onnect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Check &amp;Again</source>
        <translation>E&amp;rneut prüfen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>What Is Wrong? – %1</source>
        <translation>Was stimmt nicht? – %1</translation>
    </message>
    <message>
        <source>Looking for what is wrong…</source>
        <translation>Es wird gesucht, was nicht stimmt …</translation>
    </message>
    <message>
        <source>The connection could not be looked at.</source>
        <translation>Die Verbindung konnte nicht geprüft werden.</translation>
    </message>
    <message>
        <source>%1 of %2 steps were tried with %3 as %4.</source>
        <translation>%1 von %2 Schritten wurden mit %3 als %4 ausgeführt.</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Port %1</translation>
    </message>
</context>
<context>
    <name>corvane::DownLoadWin</name>
    <message>
        <source>Transfer List</source>
        <translation>Übertragungsliste</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>You need to cancel the transfer to remove this item.</source>
        <translation>Um diesen Eintrag zu entfernen, muss die Übertragung zuerst abgebrochen werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n running</source>
        <translation>
            <numerusform>%n läuft</numerusform>
            <numerusform>%n laufen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fehlgeschlagen</numerusform>
            <numerusform>%n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing to do</source>
        <translation>Nichts zu tun</translation>
    </message>
    <message>
        <source>Cancel it before you remove it from the list.</source>
        <translation>Brechen Sie sie ab, bevor Sie sie aus der Liste entfernen.</translation>
    </message>
    <message numerus="yes">
        <source>%n waiting</source>
        <translation>
            <numerusform>%n wartet</numerusform>
            <numerusform>%n warten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n paused</source>
        <translation>
            <numerusform>%n angehalten</numerusform>
            <numerusform>%n angehalten</numerusform>
        </translation>
    </message>
    <message>
        <source>This transfer has not ended.</source>
        <translation>Diese Übertragung ist nicht beendet.</translation>
    </message>
</context>
<context>
    <name>corvane::EditedFiles</name>
    <message>
        <source>“%1” was saved and is not sent yet; it is offered after the next start.</source>
        <translation>„%1“ wurde gespeichert und ist noch nicht gesendet; nach dem nächsten Start wird die Datei angeboten.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>“%1” has been changed on the server too.</source>
        <translation>„%1“ wurde auch auf dem Server geändert.</translation>
    </message>
    <message>
        <source>Nothing has been replaced. What you saved stands here.</source>
        <translation>Nichts wurde ersetzt. Was Sie gespeichert haben, liegt hier.</translation>
    </message>
    <message>
        <source>Here</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>On the server</source>
        <translation>Auf dem Server</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Keep &amp;both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
    <message>
        <source>Keep &amp;mine</source>
        <translation>&amp;Meine behalten</translation>
    </message>
    <message>
        <source>Take the &amp;server’s</source>
        <translation>Die des &amp;Servers nehmen</translation>
    </message>
    <message>
        <source>Com&amp;pare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Sends yours under a free name beside it.</source>
        <translation>Sendet Ihre unter einem freien Namen daneben.</translation>
    </message>
    <message>
        <source>Replaces the file on the server.</source>
        <translation>Ersetzt die Datei auf dem Server.</translation>
    </message>
    <message>
        <source>Drops what you saved here.</source>
        <translation>Verwirft, was Sie hier gespeichert haben.</translation>
    </message>
    <message>
        <source>No program that compares files is installed.</source>
        <translation>Kein Programm, das Dateien vergleicht, ist installiert.</translation>
    </message>
    <message>
        <source>Shows in %1 in what they differ.</source>
        <translation>Zeigt in %1, worin sie sich unterscheiden.</translation>
    </message>
    <message>
        <source>Install Meld, Kompare, KDiff3 or Diffuse to compare.</source>
        <translation>Installieren Sie zum Vergleichen Meld, Kompare, KDiff3 oder Diffuse.</translation>
    </message>
    <message>
        <source>“%1” is no longer on the server.</source>
        <translation>„%1“ ist nicht mehr auf dem Server.</translation>
    </message>
    <message>
        <source>What you saved stands here. It can be sent as a new file.</source>
        <translation>Was Sie gespeichert haben, liegt hier. Es kann als neue Datei gesendet werden.</translation>
    </message>
    <message>
        <source>&amp;Send as New</source>
        <translation>Als neue &amp;senden</translation>
    </message>
    <message>
        <source>Stop Editing</source>
        <translation>Bearbeiten beenden</translation>
    </message>
    <message>
        <source>Drop what was not sent of “%1”?</source>
        <translation>Was von „%1“ nicht gesendet wurde, verwerfen?</translation>
    </message>
    <message numerus="yes">
        <source>Drop what was not sent of %n files?</source>
        <translation>
            <numerusform>Was von %n Datei nicht gesendet wurde, verwerfen?</numerusform>
            <numerusform>Was von %n Dateien nicht gesendet wurde, verwerfen?</numerusform>
        </translation>
    </message>
    <message>
        <source>What you saved is not on the server. There is no way back.</source>
        <translation>Was Sie gespeichert haben, ist nicht auf dem Server. Es gibt keinen Weg zurück.</translation>
    </message>
    <message>
        <source>&amp;Stop Editing</source>
        <translation>Bearbeiten &amp;beenden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Fetch %1 to open it?</source>
        <translation>%1 zum Öffnen holen?</translation>
    </message>
    <message>
        <source>All of it is fetched first, and sent back as a whole when it is saved.</source>
        <translation>Alles wird zuerst geholt und beim Speichern als Ganzes zurückgesendet.</translation>
    </message>
    <message>
        <source>&amp;Fetch</source>
        <translation>&amp;Holen</translation>
    </message>
    <message>
        <source>Sent %1</source>
        <translation>Gesendet %1</translation>
    </message>
    <message>
        <source>Waiting to fetch it: %1</source>
        <translation>Wartet auf das Holen: %1</translation>
    </message>
    <message>
        <source>Fetching …</source>
        <translation>Wird geholt …</translation>
    </message>
    <message>
        <source>Opened, unchanged</source>
        <translation>Geöffnet, unverändert</translation>
    </message>
    <message>
        <source>Changed, not sent</source>
        <translation>Geändert, nicht gesendet</translation>
    </message>
    <message>
        <source>Waiting to send it: %1</source>
        <translation>Wartet auf das Senden: %1</translation>
    </message>
    <message>
        <source>Waiting to send it</source>
        <translation>Wartet auf das Senden</translation>
    </message>
    <message>
        <source>Sending …</source>
        <translation>Wird gesendet …</translation>
    </message>
    <message>
        <source>Not sent: changed there too</source>
        <translation>Nicht gesendet: auch dort geändert</translation>
    </message>
    <message>
        <source>Not sent: no longer there</source>
        <translation>Nicht gesendet: nicht mehr dort</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>Nicht gesendet: %1</translation>
    </message>
    <message>
        <source>Not fetched: %1</source>
        <translation>Nicht geholt: %1</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Not fetched</source>
        <translation>Nicht geholt</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Nicht bekannt</translation>
    </message>
    <message>
        <source>Sending has begun, straight into the file on the server: what stands there may not be whole.</source>
        <translation>Das Senden hat begonnen, direkt in die Datei auf dem Server: Was dort steht, ist vielleicht unvollständig.</translation>
    </message>
    <message>
        <source>more than %1</source>
        <translation>mehr als %1</translation>
    </message>
    <message>
        <source>size not known</source>
        <translation>Größe nicht bekannt</translation>
    </message>
    <message numerus="yes">
        <source>Fetch %n files (%1) to open them?</source>
        <translation>
            <numerusform>%n Datei (%1) holen, um sie zu öffnen?</numerusform>
            <numerusform>%n Dateien (%1) holen, um sie zu öffnen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::EditedModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>corvane::EditedWindow</name>
    <message>
        <source>No edited files</source>
        <translation>Keine bearbeiteten Dateien</translation>
    </message>
    <message>
        <source>Open and Edit in a browser window fetch a file, and send it back when it is saved.</source>
        <translation>„Öffnen“ und „Text bearbeiten“ in einem Browserfenster holen eine Datei und senden sie zurück, wenn sie gespeichert wird.</translation>
    </message>
    <message>
        <source>&amp;Send Now</source>
        <translation>Jetzt &amp;senden</translation>
    </message>
    <message>
        <source>&amp;Open Again</source>
        <translation>Erneut ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Sto&amp;p Editing</source>
        <translation>Bearbeiten &amp;beenden</translation>
    </message>
    <message>
        <source>Edited files</source>
        <translation>Bearbeitete Dateien</translation>
    </message>
    <message>
        <source>No file is selected</source>
        <translation>Keine Datei ist ausgewählt</translation>
    </message>
    <message>
        <source>Everything that was saved is sent</source>
        <translation>Alles, was gespeichert wurde, ist gesendet</translation>
    </message>
    <message>
        <source>1 file; a saved file is sent by itself</source>
        <translation>1 Datei; was gespeichert wird, wird von selbst gesendet</translation>
    </message>
    <message numerus="yes">
        <source>%n files; a saved file is sent by itself</source>
        <translation>
            <numerusform>%n Datei; was gespeichert wird, wird von selbst gesendet</numerusform>
            <numerusform>%n Dateien; was gespeichert wird, wird von selbst gesendet</numerusform>
        </translation>
    </message>
    <message>
        <source>1 needs you</source>
        <translation>1 braucht Sie</translation>
    </message>
    <message numerus="yes">
        <source>%n need you</source>
        <translation>
            <numerusform>%n braucht Sie</numerusform>
            <numerusform>%n brauchen Sie</numerusform>
        </translation>
    </message>
    <message>
        <source>Edited Files</source>
        <translation>Bearbeitete Dateien</translation>
    </message>
</context>
<context>
    <name>corvane::EncryptionField</name>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Where the server offers it</source>
        <translation>Wo der Server sie anbietet</translation>
    </message>
    <message>
        <source>Encrypted wherever the server can do it, else not.</source>
        <translation>Verschlüsselt, wo der Server es kann, sonst nicht.</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Without encryption there is no connection.</source>
        <translation>Ohne Verschlüsselung gibt es keine Verbindung.</translation>
    </message>
    <message>
        <source>Always, from the first byte on</source>
        <translation>Immer, vom ersten Byte an</translation>
    </message>
    <message>
        <source>For servers with a port of their own for it, mostly 990.</source>
        <translation>Für Server, die einen eigenen Port dafür haben, meist 990.</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Others can read your password and your files.</source>
        <translation>Andere können Ihr Passwort und Ihre Dateien lesen.</translation>
    </message>
    <message>
        <source>Where offered</source>
        <translation>Wo angeboten</translation>
    </message>
</context>
<context>
    <name>corvane::EntryFacts</name>
    <message>
        <source>not told</source>
        <translation>nicht genannt</translation>
    </message>
    <message>
        <source>%1 (no time given)</source>
        <translation>%1 (ohne Uhrzeit)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>209,715,200 bytes (209.7 MB)</comment>
        <translation>%1 (%2)</translation>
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
        <source>1 directory</source>
        <translation>1 Ordner</translation>
    </message>
    <message numerus="yes">
        <source>%n directories</source>
        <translation>
            <numerusform>%n Ordner</numerusform>
            <numerusform>%n Ordner</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>files, directories</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>C&amp;ount</source>
        <translation>Z&amp;ählen</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Setzen</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Leads to</source>
        <translation>Führt zu</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in %2 on %3</source>
        <comment>Directory in /htdocs on host</comment>
        <translation>%1 in %2 auf %3</translation>
    </message>
    <message>
        <source>In %1 on %2</source>
        <comment>/htdocs, host</comment>
        <translation>In %1 auf %2</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>not counted yet</source>
        <translation>noch nicht gezählt</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>1.2 MB in 14 files</comment>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>%1 so far</source>
        <translation>bisher %1</translation>
    </message>
    <message>
        <source>%1, not whole</source>
        <comment>what was counted</comment>
        <translation>%1, unvollständig</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Zählen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>They differ</source>
        <translation>Verschieden</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Set the date</source>
        <translation>Datum setzen</translation>
    </message>
    <message>
        <source>This server cannot set the time of a file.</source>
        <translation>Dieser Server kann die Zeit einer Datei nicht setzen.</translation>
    </message>
    <message>
        <source>The time would be that of what the link leads to.</source>
        <translation>Es wäre die Zeit dessen, wohin der Link führt.</translation>
    </message>
</context>
<context>
    <name>corvane::FailurePage</name>
    <message>
        <source>&amp;Try Again</source>
        <translation>&amp;Erneut versuchen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>P&amp;ort:</translation>
    </message>
    <message>
        <source>&amp;Username:</source>
        <translation>Ben&amp;utzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>Enter the server&apos;s address.</source>
        <translation>Geben Sie die Adresse des Servers ein.</translation>
    </message>
    <message>
        <source>The port is a number from 1 to 65535.</source>
        <translation>Der Port ist eine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <source>Encr&amp;yption:</source>
        <translation>&amp;Verschlüsselung:</translation>
    </message>
    <message>
        <source>What &amp;Is Wrong?</source>
        <translation>Was stimmt &amp;nicht?</translation>
    </message>
</context>
<context>
    <name>corvane::FilterLine</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Part of a name</source>
        <translation>Teil eines Namens</translation>
    </message>
    <message>
        <source>Close the filter</source>
        <translation>Filter schließen</translation>
    </message>
    <message>
        <source>%1 of 1 item</source>
        <translation>%1 von 1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items</source>
        <translation>
            <numerusform>%1 von %n Eintrag</numerusform>
            <numerusform>%1 von %n Einträgen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::FindForm</name>
    <message>
        <source>&amp;Match case</source>
        <translation>&amp;Groß/klein beachten</translation>
    </message>
    <message>
        <source>All names</source>
        <translation>Alle Namen</translation>
    </message>
    <message>
        <source>Part of a name; or the whole, with * for anything and ? for one character</source>
        <translation>Teil eines Namens; oder der ganze, mit * für Beliebiges und ? für ein Zeichen</translation>
    </message>
    <message>
        <source>Nam&amp;e:</source>
        <translation>Nam&amp;e:</translation>
    </message>
    <message>
        <source>Everything</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Art:</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>At most</source>
        <translation>Höchstens</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>kB</source>
        <translation>kB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>G&amp;röße:</translation>
    </message>
    <message>
        <source>At any time</source>
        <translation>Irgendwann</translation>
    </message>
    <message>
        <source>Within the last</source>
        <translation>In den letzten</translation>
    </message>
    <message>
        <source>Since</source>
        <translation>Seit</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tagen</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Chan&amp;ged:</source>
        <translation>Geän&amp;dert:</translation>
    </message>
</context>
<context>
    <name>corvane::FindModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>corvane::FindWindow</name>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Below %1 on %2</source>
        <comment>/htdocs, host</comment>
        <translation>Unterhalb von %1 auf %2</translation>
    </message>
    <message>
        <source>What was found</source>
        <translation>Gefundenes</translation>
    </message>
    <message>
        <source>Show in &amp;Directory</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>Down&amp;load</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message>
        <source>Cop&amp;y Address</source>
        <translation>Adresse &amp;kopieren</translation>
    </message>
    <message>
        <source>Dele&amp;te…</source>
        <translation>&amp;Löschen …</translation>
    </message>
    <message>
        <source>Select something found first.</source>
        <translation>Wählen Sie zuerst etwas Gefundenes aus.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>%1 directories looked at, %2 found</source>
        <translation>%1 Ordner durchgesehen, %2 gefunden</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>1 directory not looked at</source>
        <translation>1 Ordner nicht durchgesehen</translation>
    </message>
    <message numerus="yes">
        <source>%n directories not looked at</source>
        <translation>
            <numerusform>%n Ordner nicht durchgesehen</numerusform>
            <numerusform>%n Ordner nicht durchgesehen</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>Change what is looked for.</source>
        <translation>Ändern Sie, was gesucht wird.</translation>
    </message>
    <message>
        <source>Not everything could be looked at</source>
        <translation>Nicht alles war einsehbar</translation>
    </message>
</context>
<context>
    <name>corvane::HostField</name>
    <message>
        <source>Recent Connections</source>
        <translation>Letzte Verbindungen</translation>
    </message>
</context>
<context>
    <name>corvane::ImportWindow</name>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Import Shortcuts</source>
        <translation>Verknüpfungen importieren</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Aus %1</translation>
    </message>
    <message>
        <source>Nothing is stored before you save the list.</source>
        <translation>Gespeichert wird erst, wenn Sie die Liste speichern.</translation>
    </message>
    <message>
        <source>Choose &amp;All</source>
        <translation>A&amp;lle wählen</translation>
    </message>
    <message>
        <source>Choose &amp;None</source>
        <translation>&amp;Keine wählen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Connections in the file</source>
        <translation>Verbindungen in der Datei</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>Cannot be taken: %1</source>
        <translation>Nicht zu übernehmen: %1</translation>
    </message>
    <message>
        <source>Is in the list already.</source>
        <translation>Steht schon in der Liste.</translation>
    </message>
    <message>
        <source>%1 of %2 chosen</source>
        <translation>%1 von %2 gewählt</translation>
    </message>
    <message>
        <source>Choose a shortcut first.</source>
        <translation>Erst eine Verknüpfung wählen.</translation>
    </message>
</context>
<context>
    <name>corvane::InfoPane</name>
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
        <source>1 directory</source>
        <translation>1 Ordner</translation>
    </message>
    <message numerus="yes">
        <source>%n directories</source>
        <translation>
            <numerusform>%n Ordner</numerusform>
            <numerusform>%n Ordner</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing is selected.</source>
        <translation>Nichts ist ausgewählt.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <translation>
            <numerusform>%n ausgewählt</numerusform>
            <numerusform>%n ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>files, directories</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>File Info</source>
        <translation>Dateiinfo</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Rechte</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
</context>
<context>
    <name>corvane::MViewFile</name>
    <message>
        <source>Only the first %1 MiB are shown.</source>
        <translation>Nur die ersten %1 MiB werden angezeigt.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Fin&amp;d:</source>
        <translation>Su&amp;chen:</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorherige</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächste</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>Nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 × %2 points</source>
        <translation>%1 × %2 Bildpunkte</translation>
    </message>
    <message>
        <source>The picture cannot be shown.</source>
        <translation>Das Bild kann nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>The picture has too many points to be shown.</source>
        <translation>Das Bild hat zu viele Bildpunkte, um angezeigt zu werden.</translation>
    </message>
    <message>
        <source>The picture has more than %1 MiB.</source>
        <translation>Das Bild hat mehr als %1 MiB.</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Zeichensatz:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
</context>
<context>
    <name>corvane::MWindow</name>
    <message>
        <source>Log Window: %1</source>
        <translation>Protokoll: %1</translation>
    </message>
    <message>
        <source>The system has no thread to give.</source>
        <translation>Das System stellt keinen weiteren Thread bereit.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message numerus="yes">
        <source>Delete these %n entries from the server?</source>
        <translation>
            <numerusform>Diesen %n Eintrag vom Server löschen?</numerusform>
            <numerusform>Diese %n Einträge vom Server löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Directories go with everything in them.</source>
        <translation>Ordner werden mit ihrem gesamten Inhalt gelöscht.</translation>
    </message>
    <message>
        <source>Delete the directory &quot;%1&quot; and everything in it from the server?</source>
        <translation>Den Ordner „%1“ und seinen gesamten Inhalt vom Server löschen?</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from the server?</source>
        <translation>„%1“ vom Server löschen?</translation>
    </message>
    <message>
        <source>Alert!</source>
        <translation>Nachfrage</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>This moves the entry to &quot;%1&quot;; the server may replace what is there.</source>
        <translation>Damit wird der Eintrag nach „%1“ verschoben; was dort liegt, ersetzt der Server möglicherweise.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already, and the server may replace it.</source>
        <translation>„%1“ gibt es schon; der Server ersetzt es möglicherweise.</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>This connection is busy with another transfer.</source>
        <translation>Über diese Verbindung läuft gerade eine andere Übertragung.</translation>
    </message>
    <message>
        <source>&amp;Connect Again</source>
        <translation>&amp;Erneut verbinden</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und noch %n</numerusform>
            <numerusform>%1 und noch %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing can be saved in &quot;%1&quot;: %2</source>
        <translation>In „%1“ lässt sich nichts speichern: %2</translation>
    </message>
    <message>
        <source>These are no files of this machine and are left out:</source>
        <translation>Dies sind keine Dateien dieses Rechners; sie werden ausgelassen:</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und noch %n</numerusform>
            <numerusform>und noch %n</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be the name of a local file.</source>
        <translation>„%1“ kann kein Name einer lokalen Datei sein.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a link</source>
        <translation>ein Link</translation>
    </message>
    <message>
        <source>no plain file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in the download folder is %2 and is left alone.</source>
        <translation>„%1“ im Download-Ordner ist %2 und bleibt unverändert.</translation>
    </message>
    <message>
        <source>You have already downloaded the file %1.</source>
        <translation>Die Datei %1 wurde bereits heruntergeladen.</translation>
    </message>
    <message>
        <source>Would you like to download the file again?</source>
        <translation>Soll sie noch einmal heruntergeladen werden?</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message>
        <source>Part of the file %1 already exists.</source>
        <translation>Ein Teil der Datei %1 ist schon vorhanden.</translation>
    </message>
    <message>
        <source>Would you like to overwrite or reget the file?</source>
        <translation>Soll sie überschrieben oder das Herunterladen fortgesetzt werden?</translation>
    </message>
    <message>
        <source>&amp;Reget</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Über&amp;schreiben</translation>
    </message>
    <message>
        <source>1 of these files exists already. Overwrite it?</source>
        <translation>1 dieser Dateien ist schon vorhanden. Soll sie überschrieben werden?</translation>
    </message>
    <message numerus="yes">
        <source>%n of these files exist already. Overwrite them?</source>
        <translation>
            <numerusform>%n dieser Dateien ist schon vorhanden. Soll sie überschrieben werden?</numerusform>
            <numerusform>%n dieser Dateien sind schon vorhanden. Sollen sie überschrieben werden?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Skip it</source>
        <translation>Aus&amp;lassen</translation>
    </message>
    <message>
        <source>&amp;Skip them</source>
        <translation>Aus&amp;lassen</translation>
    </message>
    <message>
        <source>Use &amp;this connection.</source>
        <translation>Diese &amp;Verbindung benutzen</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>Hoch&amp;laden</translation>
    </message>
    <message>
        <source>These names cannot be names of local files and are left out:</source>
        <translation>Diese Namen können keine Namen lokaler Dateien sein; sie werden ausgelassen:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; exists already.

Files in it that have the same names as those on the server are replaced.</source>
        <translation>Den Ordner „%1“ gibt es schon.

Gleichnamige Dateien darin werden durch die vom Server ersetzt.</translation>
    </message>
    <message>
        <source>Close the window and stop that?</source>
        <translation>Das Fenster schließen und das abbrechen?</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>Fenster &amp;schließen</translation>
    </message>
    <message>
        <source>no folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>1 of these entries exists already. Overwrite it?</source>
        <translation>1 dieser Einträge ist schon vorhanden. Soll er überschrieben werden?</translation>
    </message>
    <message numerus="yes">
        <source>%n of these entries exist already. Overwrite them?</source>
        <translation>
            <numerusform>%n dieser Einträge ist schon vorhanden. Soll er überschrieben werden?</numerusform>
            <numerusform>%n dieser Einträge sind schon vorhanden. Sollen sie überschrieben werden?</numerusform>
        </translation>
    </message>
    <message>
        <source>Files in folders that have the same names as those on the server are replaced.</source>
        <translation>Dateien in Ordnern, die so heißen wie die auf dem Server, werden ersetzt.</translation>
    </message>
    <message>
        <source>1 of these names exists on the server already. Replace what is there?</source>
        <translation>1 dieser Namen ist auf dem Server schon vorhanden. Soll ersetzt werden, was dort steht?</translation>
    </message>
    <message numerus="yes">
        <source>%n of these names exist on the server already. Replace what is there?</source>
        <translation>
            <numerusform>%n dieser Namen ist auf dem Server schon vorhanden. Soll ersetzt werden, was dort steht?</numerusform>
            <numerusform>%n dieser Namen sind auf dem Server schon vorhanden. Soll ersetzt werden, was dort steht?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>A transfer runs on the connection to %1.</source>
        <translation>Auf der Verbindung zu %1 läuft eine Übertragung.</translation>
    </message>
    <message>
        <source>Entries on %1 are still being deleted.</source>
        <translation>Auf %1 wird noch gelöscht.</translation>
    </message>
    <message>
        <source>The connection is busy or not there.</source>
        <translation>Die Verbindung ist beschäftigt oder besteht nicht.</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>%1 von %2 ausgewählt</translation>
    </message>
    <message>
        <source>%1 free</source>
        <translation>%1 frei</translation>
    </message>
    <message>
        <source>Select something in the listing first.</source>
        <translation>Wählen Sie zuerst etwas in der Liste aus.</translation>
    </message>
    <message>
        <source>The server was not found.</source>
        <translation>Der Server wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The server does not answer.</source>
        <translation>Der Server antwortet nicht.</translation>
    </message>
    <message>
        <source>The server does not accept connections.</source>
        <translation>Der Server nimmt keine Verbindungen an.</translation>
    </message>
    <message>
        <source>The server refused the login.</source>
        <translation>Der Server hat die Anmeldung abgelehnt.</translation>
    </message>
    <message>
        <source>No connection came about.</source>
        <translation>Es kam keine Verbindung zustande.</translation>
    </message>
    <message>
        <source>The server says:</source>
        <translation>Der Server sagt:</translation>
    </message>
    <message>
        <source>The connection to %1 was lost.</source>
        <translation>Die Verbindung mit %1 ist abgebrochen.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>There is no way back.</source>
        <translation>Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Verzeichnisse</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message numerus="yes">
        <source>%n entries cut: paste them into another directory.</source>
        <translation>
            <numerusform>%n Eintrag ausgeschnitten: Fügen Sie ihn in einem anderen Verzeichnis ein.</numerusform>
            <numerusform>%n Einträge ausgeschnitten: Fügen Sie sie in einem anderen Verzeichnis ein.</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>1 entry cut: paste it into another directory.</source>
        <translation>1 Eintrag ausgeschnitten: Fügen Sie ihn in einem anderen Verzeichnis ein.</translation>
    </message>
    <message>
        <source>&amp;Got It</source>
        <translation>Ver&amp;standen</translation>
    </message>
    <message>
        <source>The connection could not be encrypted.</source>
        <translation>Die Verbindung konnte nicht verschlüsselt werden.</translation>
    </message>
    <message>
        <source>The server’s certificate is not trusted.</source>
        <translation>Dem Zertifikat des Servers wird nicht vertraut.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has letters that the encoding of this site, %2, does not have.</source>
        <translation>„%1“ hat Buchstaben, die es im Zeichensatz dieses Servers, %2, nicht gibt.</translation>
    </message>
    <message>
        <source>The server takes no more connections at the moment.</source>
        <translation>Der Server nimmt im Augenblick keine weiteren Verbindungen an.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; on the server is %2 and is left alone.</source>
        <translation>„%1“ auf dem Server ist %2 und bleibt unberührt.</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Nicht bekannt</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>The folder “%1” is there already.</source>
        <translation>Der Ordner „%1“ ist schon vorhanden.</translation>
    </message>
    <message>
        <source>“%1” is there already.</source>
        <translation>„%1“ ist schon vorhanden.</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Über&amp;springen</translation>
    </message>
    <message>
        <source>The file here stays as it is.</source>
        <translation>Die Datei hier bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The file on the server stays as it is.</source>
        <translation>Die Datei auf dem Server bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>Fetches only the rest, after comparing the beginning.</source>
        <translation>Holt nur den Rest, nach einem Vergleich des Anfangs.</translation>
    </message>
    <message>
        <source>Sends only the rest, after comparing the beginning.</source>
        <translation>Sendet nur den Rest, nach einem Vergleich des Anfangs.</translation>
    </message>
    <message>
        <source>Replaces the file here.</source>
        <translation>Die Datei hier wird ersetzt.</translation>
    </message>
    <message>
        <source>Replaces the file on the server.</source>
        <translation>Die Datei auf dem Server wird ersetzt.</translation>
    </message>
    <message>
        <source>Only &amp;newer</source>
        <translation>Nur &amp;neuere überschreiben</translation>
    </message>
    <message>
        <source>Replaces what is newer on the server, or of another size.</source>
        <translation>Ersetzt, was auf dem Server neuer oder anders groß ist.</translation>
    </message>
    <message>
        <source>Replaces what is newer here, or of another size.</source>
        <translation>Ersetzt, was hier neuer oder anders groß ist.</translation>
    </message>
    <message>
        <source>&amp;Keep both</source>
        <translation>Beide be&amp;halten</translation>
    </message>
    <message>
        <source>The new one becomes “%1”.</source>
        <translation>Die neue heißt „%1“.</translation>
    </message>
    <message>
        <source>Files that are there stay as they are.</source>
        <translation>Vorhandene Dateien bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Completes files that are there in part, replaces what differs.</source>
        <translation>Ergänzt unvollständige Dateien, ersetzt abweichende.</translation>
    </message>
    <message>
        <source>Replaces files that are there.</source>
        <translation>Vorhandene Dateien werden ersetzt.</translation>
    </message>
    <message>
        <source>New ones get names such as “table (2).csv”.</source>
        <translation>Neue heißen etwa „Tabelle (2).csv“.</translation>
    </message>
    <message>
        <source>In %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>New files go into it. What becomes of files that are in both?</source>
        <translation>Neue Dateien kommen hinein. Was wird aus Dateien, die es in beiden gibt?</translation>
    </message>
    <message>
        <source>Both have the same size and date.</source>
        <translation>Beide haben die gleiche Größe und das gleiche Datum.</translation>
    </message>
    <message>
        <source>%1, newer</source>
        <translation>%1, neuer</translation>
    </message>
    <message>
        <source>On the server</source>
        <translation>Auf dem Server</translation>
    </message>
    <message>
        <source>Here</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>The same for the other &amp;folder</source>
        <translation>Für den an&amp;deren Ordner auch</translation>
    </message>
    <message>
        <source>The same for the other &amp;file</source>
        <translation>Für die an&amp;dere Datei auch</translation>
    </message>
    <message numerus="yes">
        <source>The same for the other &amp;%n entries</source>
        <translation>
            <numerusform>Für den &amp;%n anderen Eintrag auch</numerusform>
            <numerusform>Für die &amp;%n anderen Einträge auch</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The same for the other &amp;%n files</source>
        <translation>
            <numerusform>Für die &amp;%n andere Datei auch</numerusform>
            <numerusform>Für die &amp;%n anderen Dateien auch</numerusform>
        </translation>
    </message>
    <message>
        <source>What &amp;Is Wrong?</source>
        <translation>Was stimmt &amp;nicht?</translation>
    </message>
</context>
<context>
    <name>corvane::MoreFields</name>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>As&amp;k for the password each time</source>
        <translation>Jedes Mal nach dem Passwort &amp;fragen</translation>
    </message>
    <message>
        <source>&amp;More</source>
        <translation>&amp;Mehr</translation>
    </message>
    <message>
        <source>Encoding of &amp;names:</source>
        <translation>Zei&amp;chensatz der Namen:</translation>
    </message>
    <message>
        <source>Client c&amp;ertificate:</source>
        <translation>E&amp;igenes Zertifikat:</translation>
    </message>
    <message>
        <source>Encoding of names</source>
        <translation>Zeichensatz der Namen</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Eigenes Zertifikat</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>A file of the form PEM or PKCS#12</source>
        <translation>Eine Datei im Format PEM oder PKCS#12</translation>
    </message>
    <message>
        <source>Choo&amp;se…</source>
        <translation>Au&amp;swählen …</translation>
    </message>
    <message>
        <source>Select a Client Certificate</source>
        <translation>Eigenes Zertifikat auswählen</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.p12 *.pfx)</source>
        <translation>Zertifikate (*.pem *.crt *.p12 *.pfx)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Connections for each transfer:</source>
        <translation>Verbindungen je Übertragung:</translation>
    </message>
    <message>
        <source>Connections for each transfer</source>
        <translation>Verbindungen je Übertragung</translation>
    </message>
    <message>
        <source>As in the preferences</source>
        <translation>Wie in den Einstellungen</translation>
    </message>
</context>
<context>
    <name>corvane::MyStatusBar</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>corvane::NewDir</name>
    <message>
        <source>New Directory</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Create &amp;Dir</source>
        <translation>Ordner &amp;erstellen</translation>
    </message>
</context>
<context>
    <name>corvane::NewDirectoryRow</name>
    <message>
        <source>Name of the new directory</source>
        <translation>Name des neuen Ordners</translation>
    </message>
</context>
<context>
    <name>corvane::Notifier</name>
    <message>
        <source>Download finished</source>
        <translation>Download abgeschlossen</translation>
    </message>
    <message>
        <source>Upload finished</source>
        <translation>Upload abgeschlossen</translation>
    </message>
    <message>
        <source>Download failed</source>
        <translation>Download fehlgeschlagen</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Upload fehlgeschlagen</translation>
    </message>
    <message numerus="yes">
        <source>%n transfers ended</source>
        <translation>
            <numerusform>%n Übertragung beendet</numerusform>
            <numerusform>%n Übertragungen beendet</numerusform>
        </translation>
    </message>
    <message>
        <source>All of them finished.</source>
        <translation>Alle sind abgeschlossen.</translation>
    </message>
    <message>
        <source>%1 finished, %2 failed.</source>
        <translation>%1 abgeschlossen, %2 fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>corvane::Padlock</name>
    <message>
        <source>Encrypted, %1</source>
        <translation>Verschlüsselt, %1</translation>
    </message>
    <message>
        <source>Not encrypted</source>
        <translation>Nicht verschlüsselt</translation>
    </message>
    <message>
        <source>Security – %1</source>
        <translation>Sicherheit – %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>The connection to %1 is encrypted.</source>
        <translation>Die Verbindung zu %1 ist verschlüsselt.</translation>
    </message>
    <message>
        <source>Nobody on its way can read or change your password and your files.</source>
        <translation>Niemand auf ihrem Weg kann Ihr Passwort und Ihre Dateien lesen oder verändern.</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Cipher</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Trusted by</source>
        <translation>Vertraut von</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>diesem Computer</translation>
    </message>
    <message>
        <source>you</source>
        <translation>Ihnen</translation>
    </message>
    <message>
        <source>The connection to %1 is not encrypted.</source>
        <translation>Die Verbindung zu %1 ist nicht verschlüsselt.</translation>
    </message>
    <message>
        <source>Everybody on its way can read and change your password and your files.</source>
        <translation>Jeder auf ihrem Weg kann Ihr Passwort und Ihre Dateien lesen und verändern.</translation>
    </message>
    <message>
        <source>You have chosen “Never” as its encryption.</source>
        <translation>Sie haben als Verschlüsselung „Nie“ gewählt.</translation>
    </message>
    <message>
        <source>The server offers no encryption. With “Always” as its encryption Corvane would not have connected.</source>
        <translation>Der Server bietet keine Verschlüsselung an. Mit „Immer“ als Verschlüsselung hätte Corvane sich nicht verbunden.</translation>
    </message>
</context>
<context>
    <name>corvane::Password</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Hide Password</source>
        <translation>Passwort verbergen</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Passwort zeigen</translation>
    </message>
</context>
<context>
    <name>corvane::Passwords</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password for %1</source>
        <translation>Passwort für %1</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Keep it in the keyring</source>
        <translation>Im &amp;Schlüsselbund aufbewahren</translation>
    </message>
</context>
<context>
    <name>corvane::PathField</name>
    <message>
        <source>Remote path</source>
        <translation>Pfad auf dem Server</translation>
    </message>
    <message>
        <source>Directories shown before</source>
        <translation>Zuvor gezeigte Verzeichnisse</translation>
    </message>
    <message>
        <source>None yet</source>
        <translation>Noch keine</translation>
    </message>
</context>
<context>
    <name>corvane::PictureView</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>corvane::PrefWindow</name>
    <message>
        <source>   8 KB</source>
        <translation>   8 KB</translation>
    </message>
    <message>
        <source> 32 KB</source>
        <translation> 32 KB</translation>
    </message>
    <message>
        <source> 64 KB</source>
        <translation> 64 KB</translation>
    </message>
    <message>
        <source>128 KB</source>
        <translation>128 KB</translation>
    </message>
    <message>
        <source>Corvane: Preferences</source>
        <translation>Corvane: Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Misc</source>
        <translation>All&amp;gemein</translation>
    </message>
    <message>
        <source>So&amp;und</source>
        <translation>&amp;Klänge</translation>
    </message>
    <message>
        <source>Pro&amp;xy</source>
        <translation>Pro&amp;xy</translation>
    </message>
    <message>
        <source>&amp;Default Password:</source>
        <translation>Standard&amp;passwort:</translation>
    </message>
    <message>
        <source>D&amp;ownload Folder:</source>
        <translation>Download-&amp;Ordner:</translation>
    </message>
    <message>
        <source>Ask for each download</source>
        <translation>Bei jedem Download fragen</translation>
    </message>
    <message>
        <source>Select &amp;Folder</source>
        <translation>Ordner &amp;wählen</translation>
    </message>
    <message>
        <source>Show &amp;Transfer Window on new transfer.</source>
        <translation>Bei einer neuen Übertragung die Übertragungs&amp;liste zeigen</translation>
    </message>
    <message>
        <source>In force from the next start on.</source>
        <translation>Gilt ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>&amp;Remove transfer item after transfer is done.</source>
        <translation>Abgeschlossene Übertragungen aus der Liste &amp;entfernen</translation>
    </message>
    <message>
        <source>Show a &amp;notification when transfers end.</source>
        <translation>Be&amp;nachrichtigen, wenn Übertragungen enden</translation>
    </message>
    <message>
        <source>Only while no window of Corvane is active.</source>
        <translation>Nur solange kein Fenster von Corvane aktiv ist.</translation>
    </message>
    <message>
        <source>&amp;Buffer Size:</source>
        <translation>Pu&amp;ffergröße:</translation>
    </message>
    <message>
        <source>&amp;Login Success:</source>
        <translation>An&amp;meldung gelungen:</translation>
    </message>
    <message>
        <source>Login &amp;Failure:</source>
        <translation>Anmeldung &amp;fehlgeschlagen:</translation>
    </message>
    <message>
        <source>U&amp;pload Sound:</source>
        <translation>Ho&amp;chladen abgeschlossen:</translation>
    </message>
    <message>
        <source>&amp;Download Sound:</source>
        <translation>&amp;Herunterladen abgeschlossen:</translation>
    </message>
    <message>
        <source>Select the TextBox you want to set the sound for first.</source>
        <translation>Zuerst das Feld anklicken, für das ein Klang gewählt werden soll.</translation>
    </message>
    <message>
        <source>Proxy &amp;Host :</source>
        <translation>Proxy-&amp;Host:</translation>
    </message>
    <message>
        <source>Proxy &amp;Port :</source>
        <translation>Proxy-Po&amp;rt:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Select Sound</source>
        <translation>Klang wählen</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Please enter the address of the proxy.</source>
        <translation>Bitte die Adresse des Proxys eingeben.</translation>
    </message>
    <message>
        <source>The proxy&apos;s port has to be a number from 1 to 65535.</source>
        <translation>Der Port des Proxys muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The preferences are in force but could not be saved for the next start.</source>
        <translation>Die Einstellungen gelten, konnten aber nicht für den nächsten Start gespeichert werden.</translation>
    </message>
    <message>
        <source>Show &amp;in the tray at login.</source>
        <translation>&amp;Beim Anmelden im Benachrichtigungsfeld zeigen</translation>
    </message>
    <message>
        <source>An icon whose menu opens your shortcuts.</source>
        <translation>Ein Symbol, dessen Menü Ihre Verknüpfungen öffnet.</translation>
    </message>
    <message>
        <source>The preferences are saved, all but what is shown in the tray at login.</source>
        <translation>Die Einstellungen sind gespeichert, nur nicht, ob das Symbol beim Anmelden gezeigt wird.</translation>
    </message>
    <message>
        <source>C&amp;lassic style</source>
        <translation>Klass&amp;ischer Stil</translation>
    </message>
    <message>
        <source>In use with “Enable Proxy” alone.</source>
        <translation>Nur mit „Proxy benutzen“ in Gebrauch.</translation>
    </message>
    <message>
        <source>Sizes, dates, order, rows “.” and “..”, texts and colours as in the first version. Windows that open from then on follow it.</source>
        <translation>Größen, Daten, Reihenfolge, Zeilen „.“ und „..“, Texte und Farben wie in der ersten Version. Es gilt für Fenster, die danach aufgehen.</translation>
    </message>
    <message>
        <source>Conn&amp;ections</source>
        <translation>&amp;Verbindungen</translation>
    </message>
    <message>
        <source>Tr&amp;ansfers</source>
        <translation>Übertrag&amp;ungen</translation>
    </message>
    <message>
        <source>Securit&amp;y</source>
        <translation>Sicherhei&amp;t</translation>
    </message>
    <message>
        <source>Select S&amp;ound</source>
        <translation>Klang &amp;wählen</translation>
    </message>
    <message>
        <source>Certificates that you trust</source>
        <translation>Zertifikate, denen Sie vertrauen</translation>
    </message>
    <message>
        <source>FTP proxy</source>
        <translation>FTP-Proxy</translation>
    </message>
    <message>
        <source>SOCKS5</source>
        <translation>SOCKS5</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>&amp;Where the server offers it</source>
        <translation>&amp;Wo der Server sie anbietet</translation>
    </message>
    <message>
        <source>A&amp;lways; without it Corvane does not connect</source>
        <translation>&amp;Immer; ohne sie verbindet Corvane sich nicht</translation>
    </message>
    <message>
        <source>&amp;Never</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Al&amp;ways use same connection to transfer files.</source>
        <translation>Dateien immer über &amp;dieselbe Verbindung übertragen</translation>
    </message>
    <message>
        <source>E&amp;nable Proxy</source>
        <translation>Proxy &amp;benutzen</translation>
    </message>
    <message>
        <source>Proxy &amp;Kind :</source>
        <translation>Prox&amp;y-Art:</translation>
    </message>
    <message>
        <source>Proxy Use&amp;rname :</source>
        <translation>Proxy-Be&amp;nutzername:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Proxy Pass&amp;word :</source>
        <translation>Proxy-&amp;Passwort:</translation>
    </message>
    <message>
        <source>Keep &amp;idle connections open</source>
        <translation>&amp;Ruhende Verbindungen offen halten</translation>
    </message>
    <message>
        <source>Servers close a connection on which nothing is said for long. A sign of life now and then prevents it.</source>
        <translation>Server beenden eine Verbindung, auf der lange nichts gesagt wird. Ein Lebenszeichen ab und zu verhindert das.</translation>
    </message>
    <message>
        <source>Keep the &amp;time of files</source>
        <translation>&amp;Zeit der Dateien erhalten</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Encryption of new connections</source>
        <translation>Verschlüsselung neuer Verbindungen</translation>
    </message>
    <message>
        <source>As&amp;k before a password goes unencrypted</source>
        <translation>Nac&amp;hfragen, bevor ein Passwort unverschlüsselt gesendet wird</translation>
    </message>
    <message>
        <source>Keep them in the &amp;desktop’s keyring</source>
        <translation>Im Schlüssel&amp;bund des Desktops aufbewahren</translation>
    </message>
    <message>
        <source>Without a keyring they are stored as plain text that only you can read.</source>
        <translation>Ohne Schlüsselbund werden sie als Klartext gespeichert, den nur Sie lesen können.</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Passwörter</translation>
    </message>
    <message>
        <source>kept in the keyring</source>
        <translation>im Schlüsselbund</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Resume unfinished</source>
        <translation>Unfertige fortsetzen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Only newer or different</source>
        <translation>Nur neuere oder andere</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Transfers in a&amp;ll:</source>
        <translation>Übertragungen in a&amp;llem:</translation>
    </message>
    <message>
        <source>At the same time</source>
        <translation>Zur selben Zeit</translation>
    </message>
    <message>
        <source>Transfers &amp;for each server:</source>
        <translation>Übertragungen &amp;für jeden Server:</translation>
    </message>
    <message>
        <source>C&amp;onnections for each:</source>
        <translation>V&amp;erbindungen für jede:</translation>
    </message>
    <message>
        <source>&amp;Download at most:</source>
        <translation>Höchstens &amp;herunterladen:</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source> kB/s</source>
        <translation> kB/s</translation>
    </message>
    <message>
        <source>No limit</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>U&amp;pload at most:</source>
        <translation>Höchstens h&amp;ochladen:</translation>
    </message>
    <message>
        <source>T&amp;ry again:</source>
        <translation>E&amp;rneut versuchen:</translation>
    </message>
    <message>
        <source>When a transfer fails</source>
        <translation>Wenn eine Übertragung fehlschlägt</translation>
    </message>
    <message>
        <source>times, first after</source>
        <translation>Mal, zuerst nach</translation>
    </message>
    <message>
        <source>The waits grow with each try. What the server refuses for good is not tried again.</source>
        <translation>Die Pausen wachsen. Endgültig Abgelehntes wird nicht noch einmal versucht.</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;If a file is there already:</source>
        <translation>&amp;Wenn eine Datei schon da ist:</translation>
    </message>
    <message>
        <source>Compare wit&amp;h the server’s checksum where it has one</source>
        <translation>Mit der &amp;Prüfsumme des Servers vergleichen, wo er eine hat</translation>
    </message>
    <message>
        <source>Replace files o&amp;n the server only by whole ones</source>
        <translation>Dateien auf dem Server &amp;nur durch ganze ersetzen</translation>
    </message>
    <message>
        <source>The desktop’s</source>
        <translation>Der des Desktops</translation>
    </message>
    <message>
        <source>&amp;Program for Text:</source>
        <translation>Progra&amp;mm für Text:</translation>
    </message>
    <message>
        <source>Without end</source>
        <translation>Ohne Ende</translation>
    </message>
    <message>
        <source>Co&amp;nnecting to an address:</source>
        <translation>Verbi&amp;ndung zu einer Adresse:</translation>
    </message>
    <message>
        <source>Wait at most for</source>
        <translation>Höchstens warten auf</translation>
    </message>
    <message>
        <source>&amp;Beginning the encryption:</source>
        <translation>&amp;Beginn der Verschlüsselung:</translation>
    </message>
    <message>
        <source>A reply of the ser&amp;ver:</source>
        <translation>Ant&amp;wort des Servers:</translation>
    </message>
    <message>
        <source>The next &amp;data:</source>
        <translation>Die nächsten &amp;Daten:</translation>
    </message>
</context>
<context>
    <name>corvane::PropertiesWindow</name>
    <message>
        <source>Also everything &amp;inside</source>
        <translation>Auch alles dar&amp;in</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Än&amp;dern</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Properties – %1</source>
        <translation>Eigenschaften – %1</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Rechte</translation>
    </message>
    <message>
        <source>Links among them are left alone.</source>
        <translation>Links darunter bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>What is changed inside</source>
        <translation>Was darin geändert wird</translation>
    </message>
    <message>
        <source>Files and directories</source>
        <translation>Dateien und Ordner</translation>
    </message>
    <message>
        <source>Files get the right to execute only where they have it already.</source>
        <translation>Dateien erhalten das Recht zum Ausführen nur, wo sie es schon haben.</translation>
    </message>
    <message>
        <source>Files only</source>
        <translation>Nur Dateien</translation>
    </message>
    <message>
        <source>Directories keep their permissions.</source>
        <translation>Ordner behalten ihre Rechte.</translation>
    </message>
    <message>
        <source>Directories only</source>
        <translation>Nur Ordner</translation>
    </message>
    <message>
        <source>Files keep their permissions.</source>
        <translation>Dateien behalten ihre Rechte.</translation>
    </message>
    <message>
        <source>A link has no permissions of its own: a change would be made to what it leads to.</source>
        <translation>Ein Link hat keine eigenen Rechte: geändert würde, wohin er führt.</translation>
    </message>
    <message>
        <source>A name with a line break cannot be sent to the server: nothing can be changed.</source>
        <translation>Ein Name mit Zeilenumbruch kann dem Server nicht gesendet werden: nichts lässt sich ändern.</translation>
    </message>
    <message>
        <source>A change is under way.</source>
        <translation>Eine Änderung läuft.</translation>
    </message>
    <message>
        <source>The number has three or four digits from 0 to 7.</source>
        <translation>Die Zahl hat drei oder vier Ziffern von 0 bis 7.</translation>
    </message>
    <message>
        <source>Nothing is changed yet.</source>
        <translation>Noch ist nichts geändert.</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>%1 changed, %2 directories looked at.</source>
        <translation>%1 geändert, %2 Ordner durchgesehen.</translation>
    </message>
    <message>
        <source>Stopped: what was changed before stays so.</source>
        <translation>Gestoppt: was schon geändert war, bleibt so.</translation>
    </message>
    <message>
        <source>Not changed:</source>
        <translation>Nicht geändert:</translation>
    </message>
    <message>
        <source>There is no connection.</source>
        <translation>Es besteht keine Verbindung.</translation>
    </message>
    <message>
        <source>Not counted:</source>
        <translation>Nicht gezählt:</translation>
    </message>
</context>
<context>
    <name>corvane::Questions</name>
    <message>
        <source>&amp;Don’t Connect</source>
        <translation>&amp;Nicht verbinden</translation>
    </message>
    <message>
        <source>Nobody whom this computer trusts has signed the server’s certificate.</source>
        <translation>Niemand, dem dieser Computer vertraut, hat das Zertifikat des Servers unterschrieben.</translation>
    </message>
    <message>
        <source>Someone between you and the server could read your password.</source>
        <translation>Jemand zwischen Ihnen und dem Server könnte Ihr Passwort lesen.</translation>
    </message>
    <message>
        <source>Is this really %1?</source>
        <translation>Ist das wirklich %1?</translation>
    </message>
    <message>
        <source>Compare the SHA-256 figures with those its administrator gives you.</source>
        <translation>Vergleichen Sie die SHA-256-Ziffern mit denen, die der Verwalter des Servers Ihnen nennt.</translation>
    </message>
    <message>
        <source>Trust &amp;Once</source>
        <translation>&amp;Einmal vertrauen</translation>
    </message>
    <message>
        <source>&amp;Always Trust</source>
        <translation>&amp;Immer vertrauen</translation>
    </message>
    <message>
        <source>The server may have a new one, or someone stands between you and it. Nothing has been sent yet. Ask its administrator before you trust it.</source>
        <translation>Der Server hat vielleicht ein neues, oder jemand steht zwischen Ihnen und ihm. Noch ist nichts gesendet worden. Fragen Sie seinen Verwalter, bevor Sie ihm vertrauen.</translation>
    </message>
    <message>
        <source>The certificate of %1 has changed.</source>
        <translation>Das Zertifikat von %1 hat sich geändert.</translation>
    </message>
    <message>
        <source>Known since %1</source>
        <translation>Bekannt seit %1</translation>
    </message>
    <message>
        <source>Shown now</source>
        <translation>Jetzt gezeigt</translation>
    </message>
    <message>
        <source>Issued by</source>
        <translation>Ausgestellt von</translation>
    </message>
    <message>
        <source>Valid until</source>
        <translation>Gültig bis</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>&amp;Trust the New One</source>
        <translation>Dem neuen &amp;vertrauen</translation>
    </message>
    <message>
        <source>Encryption – %1</source>
        <translation>Verschlüsselung – %1</translation>
    </message>
    <message>
        <source>Do not &amp;ask again for this server</source>
        <translation>Bei diesem Server nicht mehr &amp;fragen</translation>
    </message>
    <message>
        <source>Client certificate – %1</source>
        <translation>Eigenes Zertifikat – %1</translation>
    </message>
    <message>
        <source>Your client certificate is locked.</source>
        <translation>Ihr eigenes Zertifikat ist gesperrt.</translation>
    </message>
    <message>
        <source>Enter the passphrase that unlocks %1.</source>
        <translation>Geben Sie das Kennwort ein, das %1 entsperrt.</translation>
    </message>
    <message>
        <source>&amp;Passphrase:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>Un&amp;lock</source>
        <translation>&amp;Entsperren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1 offers no encryption any more.</source>
        <translation>%1 bietet keine Verschlüsselung mehr an.</translation>
    </message>
    <message>
        <source>It has done so before. Someone between you and the server may keep it from you, to read your password and your files. Ask its administrator before you go on.</source>
        <translation>Bisher hat er es getan. Jemand zwischen Ihnen und dem Server hält sie vielleicht von Ihnen fern, um Ihr Passwort und Ihre Dateien zu lesen. Fragen Sie seinen Verwalter, bevor Sie weitermachen.</translation>
    </message>
    <message>
        <source>Connect &amp;Unencrypted</source>
        <translation>&amp;Unverschlüsselt verbinden</translation>
    </message>
    <message>
        <source>Send your password to %1 unencrypted?</source>
        <translation>Ihr Passwort unverschlüsselt an %1 senden?</translation>
    </message>
    <message>
        <source>This connection is not encrypted: everybody on its way can read your password and your files.</source>
        <translation>Diese Verbindung ist nicht verschlüsselt: Jeder auf ihrem Weg kann Ihr Passwort und Ihre Dateien lesen.</translation>
    </message>
    <message>
        <source>&amp;Send Unencrypted</source>
        <translation>Unverschlüsselt &amp;senden</translation>
    </message>
    <message>
        <source>Account – %1</source>
        <translation>Konto – %1</translation>
    </message>
    <message>
        <source>%1 asks for an account.</source>
        <translation>%1 verlangt ein Konto.</translation>
    </message>
    <message>
        <source>&amp;Account:</source>
        <translation>&amp;Konto:</translation>
    </message>
    <message>
        <source>&amp;Log In</source>
        <translation>Anm&amp;elden</translation>
    </message>
    <message>
        <source>It wants one in addition to the password of %1. Its administrator can tell you what to enter.</source>
        <translation>Es wird zusätzlich zum Passwort von %1 verlangt. Wer den Server verwaltet, kann Ihnen sagen, was einzutragen ist.</translation>
    </message>
</context>
<context>
    <name>corvane::RecentList</name>
    <message>
        <source>Recent connections</source>
        <translation>Letzte Verbindungen</translation>
    </message>
    <message>
        <source>No recent connections</source>
        <translation>Keine letzten Verbindungen</translation>
    </message>
    <message>
        <source>Forget Recent Connections</source>
        <translation>Letzte Verbindungen vergessen</translation>
    </message>
    <message>
        <source>today %1</source>
        <translation>heute %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <translation>gestern %1</translation>
    </message>
    <message>
        <source>dd MMM yyyy</source>
        <comment>a day; dd.MM.yyyy in German</comment>
        <translation>dd.MM.yyyy</translation>
    </message>
</context>
<context>
    <name>corvane::RenameWin</name>
    <message>
        <source>Rename Item</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Filename:</source>
        <translation>&amp;Dateiname:</translation>
    </message>
    <message>
        <source>Rename &amp;To:</source>
        <translation>Neuer Na&amp;me:</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>Umbe&amp;nennen</translation>
    </message>
</context>
<context>
    <name>corvane::ReplicantView</name>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>&amp;Launch Corvane</source>
        <translation>Corvane &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Remove from the tray</source>
        <translation>Aus dem Benachrichtigungsfeld &amp;entfernen</translation>
    </message>
    <message>
        <source>The port of this shortcut is no number from 1 to 65535.</source>
        <translation>Der Port dieser Verknüpfung ist keine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <source>The shortcuts could not be read.</source>
        <translation>Die Verknüpfungen konnten nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>corvane::RightsBoxes</name>
    <message>
        <source>Owner</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>As a nu&amp;mber:</source>
        <translation>Als &amp;Zahl:</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Betreten</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>Owner: Read</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>gemischt</translation>
    </message>
</context>
<context>
    <name>corvane::RowDelegate</name>
    <message>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
</context>
<context>
    <name>corvane::ShortCutDelegate</name>
    <message>
        <source>Name of the folder</source>
        <translation>Name des Ordners</translation>
    </message>
</context>
<context>
    <name>corvane::ShortCutEditWindow</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Edit Shortcut</source>
        <translation>Verknüpfung bearbeiten</translation>
    </message>
    <message>
        <source>Add Shortcut</source>
        <translation>Verknüpfung hinzufügen</translation>
    </message>
    <message>
        <source>Chan&amp;ge</source>
        <translation>Än&amp;dern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hinzufü&amp;gen</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>A label cannot hold a &quot;*&quot;, and none of the other fields a &quot;:&quot;; username, password and host hold no &quot;@&quot; or &quot;/&quot; either.</source>
        <translation>Eine Bezeichnung darf kein „*“ enthalten, die anderen Felder kein „:“; Benutzername, Passwort und Host außerdem kein „@“ oder „/“.</translation>
    </message>
    <message>
        <source>This shortcut cannot be saved as you entered it.</source>
        <translation>Diese Verknüpfung kann so nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>This shortcut would not come back as you entered it.</source>
        <translation>Diese Verknüpfung würde beim nächsten Laden anders aussehen als jetzt eingegeben.</translation>
    </message>
    <message>
        <source>&amp;Save Anyway</source>
        <translation>&amp;Trotzdem speichern</translation>
    </message>
    <message>
        <source>&amp;Go Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>This shortcut is no longer in the list.</source>
        <translation>Diese Verknüpfung steht nicht mehr in der Liste.</translation>
    </message>
    <message>
        <source>The shortcut could not be saved.</source>
        <translation>Die Verknüpfung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>New Shortcut</source>
        <translation>Neue Verknüpfung</translation>
    </message>
    <message>
        <source>Without a keyring, the password stands in a file that only you can read.</source>
        <translation>Ohne Schlüsselbund steht das Passwort in einer Datei, die nur Sie lesen können.</translation>
    </message>
</context>
<context>
    <name>corvane::ShortCutWindow</name>
    <message>
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>Verbindungsart</translation>
    </message>
    <message>
        <source>Shortcuts[*]</source>
        <translation>Verknüpfungen[*]</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Shortcut</source>
        <translation>&amp;Neue Verknüpfung</translation>
    </message>
    <message>
        <source>&amp;Edit Shortcut</source>
        <translation>Verknüpfung &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Remove Shortcut</source>
        <translation>Verknüpfung &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>You need to have at least one remaining shortcut.</source>
        <translation>Mindestens eine Verknüpfung muss übrig bleiben.</translation>
    </message>
    <message>
        <source>The shortcuts could not be saved.</source>
        <translation>Die Verknüpfungen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Alert!</source>
        <translation>Nachfrage</translation>
    </message>
    <message>
        <source>You have made some changes.  Would you like to save them or discard them?</source>
        <translation>Es gibt ungespeicherte Änderungen. Sollen sie gespeichert oder verworfen werden?</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message numerus="yes">
        <source>One stored shortcut cannot be read. Saving the list loses it and all that lie behind it, %n in all.</source>
        <translation>
            <numerusform>Eine gespeicherte Verknüpfung ist nicht lesbar. Wird die Liste gespeichert, so geht sie verloren.</numerusform>
            <numerusform>Eine gespeicherte Verknüpfung ist nicht lesbar. Wird die Liste gespeichert, so geht sie mit allen dahinter verloren, zusammen %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Save Anyway</source>
        <translation>&amp;Trotzdem speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>Save the list and lose %n shortcuts?</source>
        <translation>
            <numerusform>Die Liste speichern und %n Verknüpfung verlieren?</numerusform>
            <numerusform>Die Liste speichern und %n Verknüpfungen verlieren?</numerusform>
        </translation>
    </message>
    <message>
        <source>One stored shortcut cannot be read. Saving the list loses it and all that lie behind it.</source>
        <translation>Eine gespeicherte Verknüpfung ist nicht lesbar. Beim Speichern der Liste gehen sie und alle dahinter verloren.</translation>
    </message>
    <message>
        <source>Save the changes to the shortcuts?</source>
        <translation>Die Änderungen an den Verknüpfungen speichern?</translation>
    </message>
    <message>
        <source>They are lost if you discard them.</source>
        <translation>Wenn Sie sie verwerfen, sind sie verloren.</translation>
    </message>
    <message>
        <source>Save the list and lose a shortcut?</source>
        <translation>Die Liste speichern und eine Verknüpfung verlieren?</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>New Shortcut</source>
        <translation>Neue Verknüpfung</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Select a shortcut first.</source>
        <translation>Erst eine Verknüpfung wählen.</translation>
    </message>
    <message>
        <source>1 shortcut</source>
        <translation>1 Verknüpfung</translation>
    </message>
    <message numerus="yes">
        <source>%n shortcuts</source>
        <translation>
            <numerusform>%n Verknüpfung</numerusform>
            <numerusform>%n Verknüpfungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Changed, not saved yet</source>
        <translation>Geändert, noch nicht gespeichert</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Search the shortcuts</source>
        <translation>Verknüpfungen durchsuchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>New &amp;Folder</source>
        <translation>Neuer &amp;Ordner</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Rena&amp;me Folder</source>
        <translation>Ordner &amp;umbenennen</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importieren …</translation>
    </message>
    <message>
        <source>E&amp;xport…</source>
        <translation>E&amp;xportieren …</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Move to F&amp;older</source>
        <translation>In &amp;Ordner verschieben</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach o&amp;ben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Out of All Folders</source>
        <translation>Aus allen Ordnern heraus</translation>
    </message>
    <message>
        <source>&amp;Remove Folder</source>
        <translation>Ordner &amp;entfernen</translation>
    </message>
    <message>
        <source>The port of this shortcut is no number from 1 to 65535.</source>
        <translation>Der Port dieser Verknüpfung ist keine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <source>Remove the folder “%1”?</source>
        <translation>Den Ordner „%1“ entfernen?</translation>
    </message>
    <message>
        <source>It holds 1 shortcut.</source>
        <translation>Er enthält 1 Verknüpfung.</translation>
    </message>
    <message numerus="yes">
        <source>It holds %n shortcuts.</source>
        <translation>
            <numerusform>Er enthält %n Verknüpfung.</numerusform>
            <numerusform>Er enthält %n Verknüpfungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove Folder</source>
        <translation>Ordner entfernen</translation>
    </message>
    <message>
        <source>Remove &amp;All of It</source>
        <translation>A&amp;lles entfernen</translation>
    </message>
    <message>
        <source>&amp;Keep What It Holds</source>
        <translation>&amp;Inhalt behalten</translation>
    </message>
</context>
<context>
    <name>corvane::ShortcutExchange</name>
    <message>
        <source>Import Shortcuts</source>
        <translation>Verknüpfungen importieren</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>Die Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The file could not be imported.</source>
        <translation>Die Datei konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>1 shortcut imported</source>
        <translation>1 Verknüpfung importiert</translation>
    </message>
    <message numerus="yes">
        <source>%n shortcuts imported</source>
        <translation>
            <numerusform>%n Verknüpfung importiert</numerusform>
            <numerusform>%n Verknüpfungen importiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Export 1 shortcut?</source>
        <translation>1 Verknüpfung exportieren?</translation>
    </message>
    <message numerus="yes">
        <source>Export %n shortcuts?</source>
        <translation>
            <numerusform>%n Verknüpfung exportieren?</numerusform>
            <numerusform>%n Verknüpfungen exportieren?</numerusform>
        </translation>
    </message>
    <message>
        <source>They go into a file that Corvane can import again.</source>
        <translation>Sie kommen in eine Datei, die Corvane wieder importieren kann.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>E&amp;xport…</source>
        <translation>E&amp;xportieren …</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>With the &amp;passwords</source>
        <translation>Mit den &amp;Passwörtern</translation>
    </message>
    <message>
        <source>Write the passwords into a file?</source>
        <translation>Die Passwörter in eine Datei schreiben?</translation>
    </message>
    <message>
        <source>Nothing protects them there: who gets the file, or a copy of it, can log in as you.</source>
        <translation>Dort schützt sie nichts: Wer die Datei oder eine Kopie davon bekommt, kann sich in Ihrem Namen anmelden.</translation>
    </message>
    <message>
        <source>&amp;Write Passwords</source>
        <translation>Passwörter &amp;schreiben</translation>
    </message>
    <message>
        <source>Export Shortcuts</source>
        <translation>Verknüpfungen exportieren</translation>
    </message>
    <message>
        <source>The shortcuts could not be exported.</source>
        <translation>Die Verknüpfungen konnten nicht exportiert werden.</translation>
    </message>
    <message>
        <source>1 shortcut exported</source>
        <translation>1 Verknüpfung exportiert</translation>
    </message>
    <message numerus="yes">
        <source>%n shortcuts exported</source>
        <translation>
            <numerusform>%n Verknüpfung exportiert</numerusform>
            <numerusform>%n Verknüpfungen exportiert</numerusform>
        </translation>
    </message>
    <message>
        <source>, 1 password not found</source>
        <translation>, 1 Passwort nicht gefunden</translation>
    </message>
    <message numerus="yes">
        <source>, %n passwords not found</source>
        <translation>
            <numerusform>, %n Passwort nicht gefunden</numerusform>
            <numerusform>, %n Passwörter nicht gefunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::ShortcutField</name>
    <message>
        <source>Shortcuts</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message>
        <source>&amp;Shortcuts</source>
        <translation>Ver&amp;knüpfungen</translation>
    </message>
</context>
<context>
    <name>corvane::ShortcutTree</name>
    <message>
        <source>Shortcuts</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New Folder %1</source>
        <translation>Neuer Ordner %1</translation>
    </message>
    <message>
        <source>The folders are too deep.</source>
        <translation>Die Ordner sind zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>There is a folder of that name already.</source>
        <translation>Es gibt schon einen Ordner mit diesem Namen.</translation>
    </message>
    <message>
        <source>A folder needs a name, and that holds no “/”.</source>
        <translation>Ein Ordner braucht einen Namen, und darin steht kein „/“.</translation>
    </message>
    <message>
        <source>Nothing matches</source>
        <translation>Nichts passt</translation>
    </message>
    <message>
        <source>Change or clear the search.</source>
        <translation>Ändern oder leeren Sie die Suche.</translation>
    </message>
</context>
<context>
    <name>corvane::StartWin</name>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>Verbi&amp;nden</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;About Corvane…</source>
        <translation>Ü&amp;ber Corvane…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Shortcuts</source>
        <translation>&amp;Verknüpfungen</translation>
    </message>
    <message>
        <source>P&amp;references</source>
        <translation>E&amp;instellungen</translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Transfer List</source>
        <translation>Übertragungs&amp;liste</translation>
    </message>
    <message>
        <source>The shortcuts could not be read.</source>
        <translation>Die Verknüpfungen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Grey words hold where a field stays empty. An ftp:// address can be pasted into any field.</source>
        <translation>Graue Wörter gelten, wo ein Feld leer bleibt. Eine ftp://-Adresse lässt sich in jedes Feld einfügen.</translation>
    </message>
    <message>
        <source>He&amp;lp</source>
        <translation>Hi&amp;lfe</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
</context>
<context>
    <name>corvane::StatusLine</name>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
</context>
<context>
    <name>corvane::StepList</name>
    <message>
        <source>Steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Under way</source>
        <translation>Im Gange</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Ausgelassen</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>corvane::Style</name>
    <message>
        <source>Connected To: %1</source>
        <translation>Verbunden mit: %1</translation>
    </message>
    <message>
        <source>%1 Items</source>
        <translation>%1 Einträge</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>1 Item</source>
        <translation>1 Eintrag</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 Eintrag</translation>
    </message>
</context>
<context>
    <name>corvane::TambleApp</name>
    <message>
        <source>Warning!</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The shortcuts could not be read.</source>
        <translation>Die Verknüpfungen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Your preferences could not be read. What you see are the defaults.</source>
        <translation>Die Einstellungen konnten nicht gelesen werden. Gezeigt werden die Vorgaben.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Your preferences could not be read: a proxy that you have set would be bypassed. Connect all the same?</source>
        <translation>Ihre Einstellungen konnten nicht gelesen werden: Ein eingestellter Proxy würde umgangen. Trotzdem verbinden?</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Connect without your preferences?</source>
        <translation>Ohne Ihre Einstellungen verbinden?</translation>
    </message>
    <message>
        <source>They could not be read: a proxy that you have set would be bypassed.</source>
        <translation>Sie konnten nicht gelesen werden: Ein Proxy, den Sie eingestellt haben, würde umgangen.</translation>
    </message>
    <message>
        <source>1 transfer is running.</source>
        <translation>1 Übertragung läuft.</translation>
    </message>
    <message numerus="yes">
        <source>%n transfers are running.</source>
        <translation>
            <numerusform>%n Übertragung läuft.</numerusform>
            <numerusform>%n Übertragungen laufen.</numerusform>
        </translation>
    </message>
    <message>
        <source>A shortcut is being edited.</source>
        <translation>Eine Verknüpfung wird gerade bearbeitet.</translation>
    </message>
    <message>
        <source>The preferences are changed and not saved.</source>
        <translation>Die Einstellungen sind geändert und nicht gespeichert.</translation>
    </message>
    <message>
        <source>The list of shortcuts is changed and not saved.</source>
        <translation>Die Liste der Verknüpfungen ist geändert und nicht gespeichert.</translation>
    </message>
    <message>
        <source>&amp;Keep Running</source>
        <translation>&amp;Weiterlaufen</translation>
    </message>
    <message>
        <source>&amp;Save Shortcuts and Quit</source>
        <translation>Verknüpfungen &amp;speichern und beenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Quit Corvane?</source>
        <translation>Corvane beenden?</translation>
    </message>
    <message>
        <source>1 transfer is paused, and can be resumed after the next start.</source>
        <translation>1 Übertragung wird angehalten und kann nach dem nächsten Start fortgesetzt werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n transfers are paused, and can be resumed after the next start.</source>
        <translation>
            <numerusform>%n Übertragung wird angehalten und kann nach dem nächsten Start fortgesetzt werden.</numerusform>
            <numerusform>%n Übertragungen werden angehalten und können nach dem nächsten Start fortgesetzt werden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TransferBar</name>
    <message>
        <source>Retry Failed</source>
        <translation>Fehlgeschlagene wiederholen</translation>
    </message>
    <message>
        <source>Remove Finished</source>
        <translation>Fertige entfernen</translation>
    </message>
    <message>
        <source>Take everything that is done off the list</source>
        <translation>Alles aus der Liste nehmen, was fertig ist</translation>
    </message>
    <message>
        <source>Nothing in the list is done</source>
        <translation>Nichts in der Liste ist fertig</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>Alle anhalten</translation>
    </message>
    <message>
        <source>Resume All</source>
        <translation>Alle fortsetzen</translation>
    </message>
    <message>
        <source>Go on with everything that is paused</source>
        <translation>Alles fortsetzen, was angehalten ist</translation>
    </message>
    <message>
        <source>Pause everything that runs or waits</source>
        <translation>Alles anhalten, was läuft oder wartet</translation>
    </message>
    <message>
        <source>Nothing runs that could be paused</source>
        <translation>Es läuft nichts, was angehalten werden könnte</translation>
    </message>
    <message>
        <source>Try everything once more that failed or was cancelled</source>
        <translation>Alles noch einmal versuchen, was fehlgeschlagen ist oder abgebrochen wurde</translation>
    </message>
    <message>
        <source>Nothing has failed that could be tried once more</source>
        <translation>Nichts ist fehlgeschlagen, was noch einmal versucht werden könnte</translation>
    </message>
</context>
<context>
    <name>corvane::TransferCommands</name>
    <message>
        <source>&amp;Cancel Transfer</source>
        <translation>Übertragung &amp;abbrechen</translation>
    </message>
    <message>
        <source>Cancel Transfer</source>
        <translation>Übertragung abbrechen</translation>
    </message>
    <message>
        <source>&amp;Remove Item</source>
        <translation>Eintrag &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Eintrag entfernen</translation>
    </message>
    <message>
        <source>Re&amp;try</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Retry &amp;Failed</source>
        <translation>&amp;Fehlgeschlagene wiederholen</translation>
    </message>
    <message>
        <source>Remove Fini&amp;shed</source>
        <translation>Fe&amp;rtige entfernen</translation>
    </message>
    <message>
        <source>Show or Hide Details</source>
        <translation>Einzelheiten zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Reveal in Tracker</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Cancel or Remove</source>
        <translation>Abbrechen oder entfernen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Control Window</source>
        <translation>&amp;Verbindungsfenster</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Cancels what is selected</source>
        <translation>Bricht das Ausgewählte ab</translation>
    </message>
    <message>
        <source>Takes what is selected and has ended off the list</source>
        <translation>Nimmt aus der Liste, was ausgewählt und beendet ist</translation>
    </message>
    <message>
        <source>Takes everything that is done off the list</source>
        <translation>Nimmt alles aus der Liste, was fertig ist</translation>
    </message>
    <message>
        <source>Shows or hides what failed in a directory</source>
        <translation>Zeigt oder verbirgt, was in einem Verzeichnis fehlgeschlagen ist</translation>
    </message>
    <message>
        <source>Shows the download in its folder</source>
        <translation>Zeigt die heruntergeladene Datei in ihrem Ordner</translation>
    </message>
    <message>
        <source>Opens the manual</source>
        <translation>Öffnet das Handbuch</translation>
    </message>
    <message>
        <source>Closes the window; the transfers go on</source>
        <translation>Schließt das Fenster; die Übertragungen laufen weiter</translation>
    </message>
    <message>
        <source>Brings the connection window forward</source>
        <translation>Holt das Verbindungsfenster nach vorn</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Anha&amp;lten</translation>
    </message>
    <message>
        <source>Pauses what is selected; what has come stays</source>
        <translation>Hält an, was ausgewählt ist; was schon da ist, bleibt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>For&amp;tsetzen</translation>
    </message>
    <message>
        <source>Goes on with what is selected and paused</source>
        <translation>Setzt fort, was ausgewählt und angehalten ist</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Tries once more what is selected and has failed</source>
        <translation>Versucht noch einmal, was ausgewählt und fehlgeschlagen ist</translation>
    </message>
    <message>
        <source>Try &amp;Now</source>
        <translation>&amp;Jetzt versuchen</translation>
    </message>
    <message>
        <source>Ends the wait before what is selected is tried again</source>
        <translation>Beendet das Warten, bevor das Ausgewählte noch einmal versucht wird</translation>
    </message>
    <message>
        <source>Try Now</source>
        <translation>Jetzt versuchen</translation>
    </message>
    <message>
        <source>&amp;Move Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Gives what is selected an earlier turn</source>
        <translation>Bringt das Ausgewählte früher an die Reihe</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Gives what is selected a later turn</source>
        <translation>Bringt das Ausgewählte später an die Reihe</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>P&amp;ause All</source>
        <translation>Alle anhalte&amp;n</translation>
    </message>
    <message>
        <source>Pauses everything that runs or waits</source>
        <translation>Hält alles an, was läuft oder wartet</translation>
    </message>
    <message>
        <source>Resum&amp;e All</source>
        <translation>Alle fortset&amp;zen</translation>
    </message>
    <message>
        <source>Goes on with everything that is paused</source>
        <translation>Setzt alles fort, was angehalten ist</translation>
    </message>
    <message>
        <source>Tries everything once more that failed or was cancelled</source>
        <translation>Versucht alles noch einmal, was fehlgeschlagen ist oder abgebrochen wurde</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>Opens a downloaded file in its program</source>
        <translation>Öffnet eine heruntergeladene Datei in ihrem Programm</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Cop&amp;y Address</source>
        <translation>A&amp;dresse kopieren</translation>
    </message>
    <message>
        <source>Copies the addresses of what is selected, without a password</source>
        <translation>Kopiert die Adressen des Ausgewählten, ohne Passwort</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Show &amp;in Folder</source>
        <translation>&amp;Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Cancels what has not ended of the selection, takes the rest of it off the list</source>
        <translation>Bricht ab, was von der Auswahl nicht beendet ist, und nimmt den Rest aus der Liste</translation>
    </message>
    <message>
        <source>Resume, Retry, Reveal or Show Details</source>
        <translation>Fortsetzen, wiederholen, zeigen oder Einzelheiten zeigen</translation>
    </message>
    <message>
        <source>Goes on with what is paused or has failed, shows a finished download in its folder</source>
        <translation>Setzt fort, was angehalten oder fehlgeschlagen ist, zeigt einen fertigen Download in seinem Ordner</translation>
    </message>
    <message>
        <source>&amp;What Is Wrong?</source>
        <translation>Was sti&amp;mmt nicht?</translation>
    </message>
    <message>
        <source>Looks at the connection of what is selected step by step</source>
        <translation>Prüft die Verbindung des Ausgewählten Schritt für Schritt</translation>
    </message>
    <message>
        <source>What Is Wrong?</source>
        <translation>Was stimmt nicht?</translation>
    </message>
</context>
<context>
    <name>corvane::TransferItem</name>
    <message>
        <source>Server: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>Saving to: </source>
        <translation>Speichern in: </translation>
    </message>
    <message>
        <source>Uploading to: </source>
        <translation>Hochladen nach: </translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <translation>
            <numerusform>%n fertig</numerusform>
            <numerusform>%n fertig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n left out</source>
        <translation>
            <numerusform>%n ausgelassen</numerusform>
            <numerusform>%n ausgelassen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 bytes/sec</source>
        <translation>%1 Byte/s</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>The transfer failed.</source>
        <translation>Die Übertragung ist fehlgeschlagen.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und noch %n</numerusform>
            <numerusform>und noch %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Von %1</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>Nach %1</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Partly failed</source>
        <translation>Teilweise fehlgeschlagen</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weiterer</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%1 von %2 fertig</translation>
    </message>
    <message>
        <source>%1 of %2 files failed</source>
        <translation>%1 von %2 Dateien fehlgeschlagen</translation>
    </message>
    <message>
        <source>verified (%1)</source>
        <translation>geprüft (%1)</translation>
    </message>
    <message>
        <source>size checked</source>
        <translation>Größe geprüft</translation>
    </message>
    <message>
        <source>Waiting, %1 before it</source>
        <translation>Wartet, %1 davor</translation>
    </message>
    <message>
        <source>Waiting for its turn</source>
        <translation>Wartet, bis sie an der Reihe ist</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Paused, %1</source>
        <translation>Angehalten, %1</translation>
    </message>
    <message>
        <source>Trying again in %1 s (%2 of %3)</source>
        <translation>Neuer Versuch in %1 s (%2 von %3)</translation>
    </message>
    <message>
        <source>Stalled for %1 s</source>
        <translation>Seit %1 s kommt nichts</translation>
    </message>
    <message>
        <source>%1 of %2 files so far</source>
        <translation>%1 von bisher %2 Dateien</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 von %2 Dateien</translation>
    </message>
    <message>
        <source>Try Now</source>
        <translation>Jetzt versuchen</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Trying again</source>
        <translation>Neuer Versuch</translation>
    </message>
    <message>
        <source>connection lost</source>
        <translation>Verbindung verloren</translation>
    </message>
</context>
<context>
    <name>corvane::TransferListView</name>
    <message>
        <source>Transfers</source>
        <translation>Übertragungen</translation>
    </message>
    <message>
        <source>Cancel this transfer</source>
        <translation>Diese Übertragung abbrechen</translation>
    </message>
    <message>
        <source>Remove from the list</source>
        <translation>Aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Show in its folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Show or hide what failed</source>
        <translation>Zeigen oder verbergen, was fehlgeschlagen ist</translation>
    </message>
    <message>
        <source>No transfers</source>
        <translation>Keine Übertragungen</translation>
    </message>
    <message>
        <source>Downloads and uploads appear here. Drag files onto a browser window to upload them.</source>
        <translation>Hier erscheint, was herunter- und hochgeladen wird. Zum Hochladen ziehen Sie Dateien auf ein Browserfenster.</translation>
    </message>
    <message>
        <source>Pause this transfer</source>
        <translation>Diese Übertragung anhalten</translation>
    </message>
    <message>
        <source>Go on with this transfer</source>
        <translation>Diese Übertragung fortsetzen</translation>
    </message>
    <message>
        <source>Try what failed once more</source>
        <translation>Noch einmal versuchen, was fehlschlug</translation>
    </message>
    <message>
        <source>Do not wait any longer</source>
        <translation>Nicht länger warten</translation>
    </message>
</context>
<context>
    <name>corvane::TransferPane</name>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Download: </source>
        <translation>Herunterladen: </translation>
    </message>
    <message>
        <source>Upload: </source>
        <translation>Hochladen: </translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Ausblenden</translation>
    </message>
</context>
<context>
    <name>corvane::TrayProgram</name>
    <message>
        <source>Corvane stands in the tray already.</source>
        <translation>Corvane steht bereits im Benachrichtigungsfeld.</translation>
    </message>
    <message>
        <source>This desktop has no tray for Corvane&apos;s icon.</source>
        <translation>Dieser Desktop hat kein Benachrichtigungsfeld für das Symbol von Corvane.</translation>
    </message>
    <message>
        <source>Corvane refuses this shortcut.</source>
        <translation>Corvane nimmt diese Verknüpfung nicht an.</translation>
    </message>
    <message>
        <source>Corvane runs already but does not answer.</source>
        <translation>Corvane läuft bereits, antwortet aber nicht.</translation>
    </message>
    <message>
        <source>Corvane could not be started.</source>
        <translation>Corvane konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>corvane::TrustedList</name>
    <message>
        <source>Certificates that you trust</source>
        <translation>Zertifikate, denen Sie vertrauen</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Trusted since</source>
        <translation>Vertraut seit</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>None yet. You are asked when a server shows one that this computer does not know.</source>
        <translation>Noch keine. Sie werden gefragt, wenn ein Server eines zeigt, das dieser Computer nicht kennt.</translation>
    </message>
    <message>
        <source>S&amp;how</source>
        <translation>An&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>Select a certificate first.</source>
        <translation>Wählen Sie zuerst ein Zertifikat aus.</translation>
    </message>
    <message>
        <source>You trust this certificate of %1 since %2.</source>
        <translation>Diesem Zertifikat von %1 vertrauen Sie seit %2.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>corvane::UploadPanel</name>
    <message>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>corvane::WindowLog</name>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
</context>
</TS>
