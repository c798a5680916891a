<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ClipboardClear</name>
    <message>
        <source>Clipboard clears in %1 s</source>
        <translation>Zwischenablage wird in %1 s geleert</translation>
    </message>
    <message>
        <source>Clipboard clears at your next click or key in this window</source>
        <translation>Zwischenablage wird beim nächsten Klick oder Tastendruck hier geleert</translation>
    </message>
    <message>
        <source>A clipboard manager keeps copies in its history</source>
        <translation>Ein Zwischenablage-Verwalter behält Kopien im Verlauf</translation>
    </message>
    <message>
        <source>%1 keeps copies in its history</source>
        <extracomment>%1 is the name of a clipboard manager program (CopyQ, Diodon, ...).</extracomment>
        <translation>%1 behält Kopien im Verlauf</translation>
    </message>
</context>
<context>
    <name>GeneratorBits</name>
    <message>
        <source>The generator gives %1 bits: the bar counts characters, not how the password was made.</source>
        <translation>Der Generator liefert %1 Bit: Der Balken zählt Zeichen, nicht wie das Passwort entstand.</translation>
    </message>
    <message>
        <source>The generator gives %1 bits.</source>
        <translation>Der Generator liefert %1 Bit.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>a common password or word</source>
        <translation>ein häufiges Passwort oder Wort</translation>
    </message>
    <message>
        <source>a common word with letters swapped for look-alikes</source>
        <translation>ein häufiges Wort mit ähnlich aussehenden Ersatzzeichen</translation>
    </message>
    <message>
        <source>repeated characters</source>
        <translation>wiederholte Zeichen</translation>
    </message>
    <message>
        <source>a sequence</source>
        <translation>eine Folge</translation>
    </message>
    <message>
        <source>a row of neighbouring keys</source>
        <translation>eine Reihe benachbarter Tasten</translation>
    </message>
    <message>
        <source>a date or year</source>
        <translation>ein Datum oder Jahr</translation>
    </message>
    <message>
        <source>a year</source>
        <translation>ein Jahr</translation>
    </message>
    <message>
        <source>characters that fit no pattern</source>
        <translation>Zeichen ohne erkennbares Muster</translation>
    </message>
    <message>
        <source>the rest of a long password</source>
        <translation>der Rest eines langen Passworts</translation>
    </message>
    <message>
        <source>%1: “%2”, about 2^%3 guesses</source>
        <translation>%1: „%2“, etwa 2^%3 Versuche</translation>
    </message>
    <message>
        <source>%1, again</source>
        <translation>%1, wiederholt</translation>
    </message>
    <message>
        <source>What a guesser would find:</source>
        <translation>Was ein Angreifer erkennen würde:</translation>
    </message>
    <message>
        <source>Found %1 times in breaches</source>
        <translation>In Datenlecks %1-mal gefunden</translation>
    </message>
    <message>
        <source>Not found in the breach list</source>
        <translation>Nicht in der Datenleck-Liste</translation>
    </message>
    <message>
        <source>The breach list could not be searched</source>
        <translation>Die Datenleck-Liste konnte nicht durchsucht werden</translation>
    </message>
    <message>
        <source>A guesser would need about 2^%1 guesses</source>
        <translation>Ein Angreifer bräuchte etwa 2^%1 Versuche</translation>
    </message>
    <message>
        <source>%1. %2.</source>
        <translation>%1. %2.</translation>
    </message>
</context>
<context>
    <name>MainModel</name>
    <message>
        <source>Options are not being saved: %1</source>
        <translation>Optionen werden nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>ManageProfilesDialog</name>
    <message>
        <source>Manage Profiles</source>
        <translation>Profile verwalten</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Rename Profile</source>
        <translation>Profil umbenennen</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Profil löschen</translation>
    </message>
    <message>
        <source>Delete the profile &quot;%1&quot;?</source>
        <translation>Das Profil „%1“ löschen?</translation>
    </message>
</context>
<context>
    <name>PassphrasePage</name>
    <message>
        <source>&amp;Words:</source>
        <translation>&amp;Wörter:</translation>
    </message>
    <message>
        <source>S&amp;eparator:</source>
        <translation>T&amp;renner:</translation>
    </message>
    <message>
        <source>Capitalise e&amp;ach word</source>
        <translation>Anfangsbu&amp;chstaben groß</translation>
    </message>
    <message>
        <source>Wor&amp;d list:</source>
        <translation>Wortli&amp;ste:</translation>
    </message>
    <message>
        <source>Choose a Word List</source>
        <translation>Wortliste wählen</translation>
    </message>
    <message>
        <source>Entropy: %1 bits, from a list of %2 words</source>
        <translation>Entropie: %1 Bit, aus einer Liste von %2 Wörtern</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Textdatei (*.txt)|*.txt|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>Norwegisch (Bokmål)</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>Portugiesisch (Brasilien)</translation>
    </message>
    <message>
        <source>Portuguese (Portugal)</source>
        <translation>Portugiesisch (Portugal)</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The system&apos;s list (not installed)</source>
        <translation>Liste des Systems (nicht installiert)</translation>
    </message>
    <message>
        <source>Other file...</source>
        <translation>Andere Datei...</translation>
    </message>
    <message>
        <source>The words of the passphrases: a list of the system, or a UTF-8 file of one word a line</source>
        <translation>Die Wörter der Passphrasen: eine Liste des Systems oder eine UTF-8-Datei mit einem Wort pro Zeile</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Wortliste</translation>
    </message>
    <message>
        <source>Word lists</source>
        <translation>Wortlisten</translation>
    </message>
    <message>
        <source>The word list is still being read.</source>
        <translation>Die Wortliste wird noch gelesen.</translation>
    </message>
    <message>
        <source>Reading the word list...</source>
        <translation>Wortliste wird gelesen...</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>Gr&amp;öße:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Shortest word</source>
        <translation>Kürzestes Wort</translation>
    </message>
    <message>
        <source>Longest word</source>
        <translation>Längstes Wort</translation>
    </message>
    <message>
        <source>Only words of at least this many characters are drawn; 0 for any</source>
        <translation>Nur Wörter mit mindestens so vielen Zeichen werden gezogen; 0 für beliebig</translation>
    </message>
    <message>
        <source>Only words of at most this many characters are drawn; 0 for any</source>
        <translation>Nur Wörter mit höchstens so vielen Zeichen werden gezogen; 0 für beliebig</translation>
    </message>
    <message>
        <source>&amp;Vary from:</source>
        <translation>&amp;Variabel aus:</translation>
    </message>
    <message>
        <source>Each separator is drawn from these characters</source>
        <translation>Jedes Trennzeichen wird aus diesen Zeichen gezogen</translation>
    </message>
    <message>
        <source>Separators to vary from</source>
        <translation>Trennzeichen zur Auswahl</translation>
    </message>
    <message>
        <source>In&amp;ject a digit:</source>
        <translation>Ziffer einf&amp;ügen:</translation>
    </message>
    <message>
        <source>One of these digits goes into one of the words, at a random place</source>
        <translation>Eine dieser Ziffern kommt an zufälliger Stelle in eines der Wörter</translation>
    </message>
    <message>
        <source>Mi&amp;x in a symbol:</source>
        <translation>S&amp;ymbol einmischen:</translation>
    </message>
    <message>
        <source>One of these symbols goes into one of the words, at a random place</source>
        <translation>Eines dieser Symbole kommt an zufälliger Stelle in eines der Wörter</translation>
    </message>
    <message>
        <source>Digits to inject</source>
        <translation>Einzufügende Ziffern</translation>
    </message>
    <message>
        <source>Symbols to mix in</source>
        <translation>Einzumischende Symbole</translation>
    </message>
    <message>
        <source>The shortest word cannot be longer than the longest.</source>
        <translation>Das kürzeste Wort kann nicht länger als das längste sein.</translation>
    </message>
    <message>
        <source>Name the characters that separators vary from.</source>
        <translation>Nennen Sie die Zeichen, aus denen die Trennzeichen gezogen werden.</translation>
    </message>
    <message>
        <source>Counting the passphrases...</source>
        <translation>Die Passphrasen werden gezählt...</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>Profile &amp;name:</source>
        <translation>Profil&amp;name:</translation>
    </message>
    <message>
        <source>Pr&amp;ofiles</source>
        <translation>Pro&amp;file</translation>
    </message>
    <message>
        <source>There is no profile named &quot;%1&quot;.</source>
        <translation>Es gibt kein Profil namens „%1“.</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>&amp;Kein Profil</translation>
    </message>
    <message>
        <source>profiles.ini cannot be read</source>
        <translation>profiles.ini kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Save &amp;Current Options as Profile...</source>
        <translation>Aktuelle Optionen als Profil &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Add from Site Rules...</source>
        <translation>Aus &amp;Website-Regeln hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Manage Profiles...</source>
        <translation>Profile &amp;verwalten...</translation>
    </message>
    <message>
        <source>Only the options of the Random page can be saved as a profile.</source>
        <translation>Nur die Optionen der Seite „Zufällig“ können als Profil gespeichert werden.</translation>
    </message>
    <message>
        <source>Save Current Options as Profile</source>
        <translation>Aktuelle Optionen als Profil speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Some sections of profiles.ini are not used</source>
        <translation>Einige Abschnitte von profiles.ini werden nicht verwendet</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Ein Profil namens „%1“ gibt es bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already, and names match without regard to letter case. Replace it with &quot;%2&quot;?</source>
        <translation>Ein Profil namens „%1“ gibt es bereits, und bei Namen zählt die Groß- und Kleinschreibung nicht. Durch „%2“ ersetzen?</translation>
    </message>
    <message>
        <source>Replace Profile</source>
        <translation>Profil ersetzen</translation>
    </message>
    <message>
        <source>Its rules: %1</source>
        <translation>Seine Regeln: %1</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
</context>
<context>
    <name>QrCodeView</name>
    <message>
        <source>QR code of the password</source>
        <translation>QR-Code des Passworts</translation>
    </message>
    <message>
        <source>A phone&apos;s camera reads the password from this code.</source>
        <translation>Die Kamera eines Telefons liest das Passwort aus diesem Code.</translation>
    </message>
</context>
<context>
    <name>QrCodeWindow</name>
    <message>
        <source>QR Code</source>
        <translation>QR-Code</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Closes in %1 s</source>
        <translation>Schließt in %1 s</translation>
    </message>
</context>
<context>
    <name>SiteRulesDialog</name>
    <message>
        <source>Add from Site Rules</source>
        <translation>Aus Website-Regeln hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Rules:</source>
        <translation>&amp;Regeln:</translation>
    </message>
    <message>
        <source>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</source>
        <translation>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</translation>
    </message>
    <message>
        <source>&amp;Sample:</source>
        <translation>&amp;Beispiel:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 characters: %2 bits</source>
        <translation>%1 Zeichen: %2 Bit</translation>
    </message>
    <message>
        <source> (skipped: %1)</source>
        <translation> (übersprungen: %1)</translation>
    </message>
    <message>
        <source>Si&amp;te:</source>
        <translation>&amp;Website:</translation>
    </message>
    <message>
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message>
        <source>Rules have at most %1 characters: the rest was left out.</source>
        <translation>Regeln haben höchstens %1 Zeichen: Der Rest wurde weggelassen.</translation>
    </message>
    <message>
        <source>No rules are known for &quot;%1&quot;.</source>
        <translation>Für „%1“ sind keine Regeln bekannt.</translation>
    </message>
    <message>
        <source>Counting the passwords these rules allow...</source>
        <translation>Die Passwörter, die diese Regeln zulassen, werden gezählt...</translation>
    </message>
    <message>
        <source>Left out of the sets, as not printable ASCII: %1</source>
        <translation>Aus den Zeichenmengen weggelassen, da kein druckbares ASCII: %1</translation>
    </message>
</context>
<context>
    <name>SpoolView</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 passwords are too many to copy. Save... writes the whole list to a file.</source>
        <translation>%1 Passwörter sind zu viele zum Kopieren. Speichern... schreibt die ganze Liste in eine Datei.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>Datei nicht gefunden!</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Acknowledgements...</source>
        <translation>Dan&amp;ksagungen...</translation>
    </message>
    <message>
        <source>How to &amp;uninstall...</source>
        <translation>&amp;Deinstallation...</translation>
    </message>
    <message>
        <source>&amp;License...</source>
        <translation>&amp;Lizenz...</translation>
    </message>
</context>
<context>
    <name>TAppForm</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Generate &amp;Multiple Passwords...</source>
        <translation>&amp;Mehrere Passwörter erzeugen...</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Automatically Copy Generated Password</source>
        <translation>Erzeugtes Passwort &amp;automatisch kopieren</translation>
    </message>
    <message>
        <source>Leave Out &amp;Look-Alike Characters</source>
        <translation>&amp;Verwechselbare Zeichen weglassen</translation>
    </message>
    <message>
        <source>Random passwords leave out %1, from the classes and from Others</source>
        <translation>Zufällige Passwörter lassen %1 weg, aus den Klassen und aus Andere</translation>
    </message>
    <message>
        <source>Use &amp;Every Chosen Class</source>
        <translation>&amp;Jede gewählte Klasse verwenden</translation>
    </message>
    <message>
        <source>Every random password holds a character of each ticked class</source>
        <translation>Jedes zufällige Passwort enthält ein Zeichen jeder angekreuzten Klasse</translation>
    </message>
    <message>
        <source>&amp;Reset to Defaults...</source>
        <translation>Auf &amp;Standard zurücksetzen...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Online &amp;Help</source>
        <translation>Online-&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Update Notifications</source>
        <translation>&amp;Update-Benachrichtigungen</translation>
    </message>
    <message>
        <source>Send &amp;Feedback...</source>
        <translation>&amp;Feedback senden...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>Estimate: %1 bits</source>
        <translation>Schätzung: %1 Bit</translation>
    </message>
    <message>
        <source>; generator: %1 bits</source>
        <translation>; Generator: %1 Bit</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Restart Application?</source>
        <translation>Anwendung neu starten?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Länge:</translation>
    </message>
    <message>
        <source>&amp;Random</source>
        <translation>&amp;Zufällig</translation>
    </message>
    <message>
        <source>&amp;Memorable</source>
        <translation>&amp;Merkbar</translation>
    </message>
    <message>
        <source>&amp;Passphrase</source>
        <translation>&amp;Passphrase</translation>
    </message>
    <message>
        <source>&amp;Integers:</source>
        <translation>Ziffer&amp;n</translation>
    </message>
    <message>
        <source>&amp;Uppercase:</source>
        <translation>&amp;Großbuchstaben:</translation>
    </message>
    <message>
        <source>O&amp;thers:</source>
        <translation>&amp;Andere</translation>
    </message>
    <message>
        <source>&amp;Keyword:</source>
        <translation>S&amp;tichwort:</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>Erze&amp;ugen</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <source>&amp;Bits wanted:</source>
        <translation>Ziel in &amp;Bit:</translation>
    </message>
    <message>
        <source>Random passwords get the shortest length whose bits reach this; 0 for off</source>
        <translation>Zufällige Passwörter erhalten die kürzeste Länge, die so viele Bit erreicht; 0: aus</translation>
    </message>
    <message>
        <source>Lower&amp;case:</source>
        <translation>&amp;Kleinbuchstaben:</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>Ke&amp;in Profil</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>K&amp;opieren</translation>
    </message>
    <message>
        <source>&amp;Clear the Clipboard After</source>
        <translation>&amp;Zwischenablage leeren nach</translation>
    </message>
    <message>
        <source>&amp;Never</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>&amp;%1 seconds</source>
        <translation>&amp;%1 Sekunden</translation>
    </message>
    <message>
        <source>Clear Clipboard &amp;Now</source>
        <translation>Zwischenablage jetzt &amp;leeren</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; is in use: its rules choose the characters.</source>
        <translation>Profil „%1“ ist aktiv: seine Regeln wählen die Zeichen.</translation>
    </message>
    <message>
        <source>&amp;Breach List...</source>
        <translation>&amp;Datenleck-Liste...</translation>
    </message>
    <message>
        <source>A list of breached passwords that typed passwords are looked up in</source>
        <translation>Eine Liste geleakter Passwörter, in der eingegebene Passwörter nachgeschlagen werden</translation>
    </message>
    <message>
        <source>&amp;Forget Breach List</source>
        <translation>Datenleck-Liste ver&amp;gessen</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Textdatei (*.txt)|*.txt|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>Choose a Breach List</source>
        <translation>Datenleck-Liste wählen</translation>
    </message>
    <message>
        <source>Show as &amp;QR Code...</source>
        <translation>Als &amp;QR-Code zeigen...</translation>
    </message>
    <message>
        <source>There is no password to show: generate one first.</source>
        <translation>Es gibt kein Passwort zum Zeigen: erzeugen Sie zuerst eines.</translation>
    </message>
    <message>
        <source>settings.ini could not be read: it was moved to &quot;%1&quot;, and the options start from their defaults.</source>
        <translation>settings.ini konnte nicht gelesen werden: Die Datei wurde nach „%1“ verschoben, und die Optionen beginnen mit ihren Standardwerten.</translation>
    </message>
</context>
<context>
    <name>TFeedbackForm</name>
    <message>
        <source>Failure</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>I &amp;like it!</source>
        <translation>&amp;Gefällt mir!</translation>
    </message>
    <message>
        <source>I &amp;dislike it!</source>
        <translation>Gefällt mir &amp;nicht!</translation>
    </message>
    <message>
        <source>%1 feedback</source>
        <translation>%1-Feedback</translation>
    </message>
    <message>
        <source>We would really appreciate your feedback.</source>
        <translation>Wir freuen uns sehr über Ihr Feedback.</translation>
    </message>
    <message>
        <source>&amp;What did you like or dislike?</source>
        <translation>&amp;Was hat Ihnen gefallen oder nicht gefallen?</translation>
    </message>
    <message>
        <source>Include my &amp;e-mail:</source>
        <translation>&amp;E-Mail-Adresse mitsenden:</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Invalid e-mail address!</source>
        <translation>Ungültige E-Mail-Adresse!</translation>
    </message>
    <message>
        <source>Your feedback is received.

Thank you!</source>
        <translation>Ihr Feedback ist angekommen.

Vielen Dank!</translation>
    </message>
    <message>
        <source>Something went wrong. Your feedback could not be delivered.

Please try again later.</source>
        <translation>Etwas ist schiefgegangen. Ihr Feedback konnte nicht zugestellt werden.

Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>TFormMultiPassword</name>
    <message>
        <source>Generate Multiple Passwords</source>
        <translation>Mehrere Passwörter erzeugen</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Passwörter</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Generating</source>
        <translation>Erzeugung</translation>
    </message>
    <message>
        <source>Editable list of %1.</source>
        <translation>Bearbeitbare Liste: %1.</translation>
    </message>
    <message>
        <source>Read-only view of %1, kept in a temporary file in %2 until this window closes; Save... writes them all.</source>
        <translation>Schreibgeschützte Ansicht: %1, bis zum Schließen dieses Fensters in einer temporären Datei in %2 aufbewahrt; Speichern... schreibt sie alle.</translation>
    </message>
    <message>
        <source>Stopped by an error: %1 of %2 were made and are kept. </source>
        <translation>Durch einen Fehler angehalten: %2 verlangt, %1 davon erzeugt und erhalten. </translation>
    </message>
    <message>
        <source>Cancelled: %1 of %2 were made and are kept. </source>
        <translation>Abgebrochen: %2 verlangt, %1 davon erzeugt und erhalten. </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 need %2 of room while they are shown, but the temporary folder %3 has only %4 free. Choose fewer passwords, or make room there.</source>
        <translation>%1 brauchen %2 Platz, solange sie angezeigt werden, aber der temporäre Ordner %3 hat nur %4 frei. Wählen Sie weniger Passwörter oder schaffen Sie dort Platz.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Gespeichert in %1.</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Saving cancelled: no file was written.</source>
        <translation>Speichern abgebrochen: Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Saved %1 to %2.</source>
        <translation>%1 in %2 gespeichert.</translation>
    </message>
    <message>
        <source>%1: %2 of %3 (%4 a second)...</source>
        <translation>%1: %3, davon %2 fertig (%4 pro Sekunde)...</translation>
    </message>
    <message>
        <source>1 password</source>
        <translation>1 Passwort</translation>
    </message>
    <message>
        <source>%1 passwords</source>
        <translation>%1 Passwörter</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*.*)|*.*</source>
        <translation>Textdatei (*.txt)|*.txt|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>&amp;How many:</source>
        <translation>&amp;Anzahl:</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Erzeugen</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>%1 is not finished. Stop it and close the window?</source>
        <translation>%1 ist nicht fertig. Anhalten und das Fenster schließen?</translation>
    </message>
    <message>
        <source>&amp;Stop and Close</source>
        <translation>&amp;Anhalten und schließen</translation>
    </message>
    <message>
        <source>&amp;Go On</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>1 passphrase</source>
        <translation>1 Passphrase</translation>
    </message>
    <message>
        <source>%1 passphrases</source>
        <translation>%1 Passphrasen</translation>
    </message>
</context>
<context>
    <name>TNewVer</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>UPDATE AVAILABLE</source>
        <translation>UPDATE VERFÜGBAR</translation>
    </message>
    <message>
        <source>Click to download %1 %2</source>
        <translation>Klicken, um %1&#xa0;%2 herunterzuladen</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Character set cannot be empty!</source>
        <translation>Der Zeichensatz darf nicht leer sein!</translation>
    </message>
</context>
<context>
    <name>refusals</name>
    <message>
        <source>The length must be at least %1 to use each of the %1 chosen classes.</source>
        <translation>Die Länge muss mindestens %1 betragen, damit jede der %1 gewählten Klassen vorkommt.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters hold every chosen class too rarely to be found: choose a greater length, or fewer classes.</source>
        <translation>Passwörter mit %1 Zeichen enthalten zu selten jede gewählte Klasse, um gefunden zu werden: Wählen Sie eine größere Länge oder weniger Klassen.</translation>
    </message>
    <message>
        <source>No password can meet these rules: minlength is greater than maxlength.</source>
        <translation>Kein Passwort kann diese Regeln erfüllen: minlength ist größer als maxlength.</translation>
    </message>
    <message>
        <source>The length must be %1 characters, as the password rules say.</source>
        <translation>Die Länge muss %1 Zeichen betragen, wie es die Passwortregeln verlangen.</translation>
    </message>
    <message>
        <source>The length must be %1 to %2 characters, as the password rules say.</source>
        <translation>Die Länge muss %1 bis %2 Zeichen betragen, wie es die Passwortregeln verlangen.</translation>
    </message>
    <message>
        <source>No password of %1 characters can meet these rules.</source>
        <translation>Kein Passwort mit %1 Zeichen kann diese Regeln erfüllen.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters meet these rules too rarely to be found: choose another length, or looser rules.</source>
        <translation>Passwörter mit %1 Zeichen erfüllen diese Regeln zu selten, um gefunden zu werden: Wählen Sie eine andere Länge oder lockerere Regeln.</translation>
    </message>
    <message>
        <source>No length up to %1 gives %2 bits with these options.</source>
        <translation>Keine Länge bis %1 ergibt mit diesen Optionen %2 Bit.</translation>
    </message>
    <message>
        <source>No length from %1 to %2 gives %3 bits under these rules.</source>
        <translation>Keine Länge von %1 bis %2 ergibt unter diesen Regeln %3 Bit.</translation>
    </message>
</context>
</TS>
