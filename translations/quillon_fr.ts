<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ClipboardClear</name>
    <message>
        <source>Clipboard clears in %1 s</source>
        <translation>Presse-papiers vidé dans %1 s</translation>
    </message>
    <message>
        <source>Clipboard clears at your next click or key in this window</source>
        <translation>Presse-papiers vidé à votre prochain clic ou touche ici</translation>
    </message>
    <message>
        <source>A clipboard manager keeps copies in its history</source>
        <translation>Un gestionnaire de presse-papiers conserve des copies dans son historique</translation>
    </message>
    <message>
        <source>%1 keeps copies in its history</source>
        <extracomment>%1 is the name of a clipboard manager program (CopyQ, Diodon, ...).</extracomment>
        <translation>%1 conserve des copies dans son historique</translation>
    </message>
</context>
<context>
    <name>GeneratorBits</name>
    <message>
        <source>The generator gives %1 bits: the bar counts characters, not how the password was made.</source>
        <translation>Le générateur donne %1 bits : la barre compte les caractères, pas la façon de créer le mot de passe.</translation>
    </message>
    <message>
        <source>The generator gives %1 bits.</source>
        <translation>Le générateur donne %1 bits.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Attention : %1</translation>
    </message>
    <message>
        <source>a common password or word</source>
        <translation>un mot de passe ou un mot courant</translation>
    </message>
    <message>
        <source>a common word with letters swapped for look-alikes</source>
        <translation>un mot courant aux lettres remplacées par des caractères semblables</translation>
    </message>
    <message>
        <source>repeated characters</source>
        <translation>des caractères répétés</translation>
    </message>
    <message>
        <source>a sequence</source>
        <translation>une suite</translation>
    </message>
    <message>
        <source>a row of neighbouring keys</source>
        <translation>une rangée de touches voisines</translation>
    </message>
    <message>
        <source>a date or year</source>
        <translation>une date ou une année</translation>
    </message>
    <message>
        <source>a year</source>
        <translation>une année</translation>
    </message>
    <message>
        <source>characters that fit no pattern</source>
        <translation>des caractères sans motif reconnaissable</translation>
    </message>
    <message>
        <source>the rest of a long password</source>
        <translation>le reste d’un long mot de passe</translation>
    </message>
    <message>
        <source>%1: “%2”, about 2^%3 guesses</source>
        <translation>%1&#xa0;: «&#xa0;%2&#xa0;», environ 2^%3 essais</translation>
    </message>
    <message>
        <source>%1, again</source>
        <translation>%1, répété</translation>
    </message>
    <message>
        <source>What a guesser would find:</source>
        <translation>Ce qu’un attaquant repérerait&#xa0;:</translation>
    </message>
    <message>
        <source>Found %1 times in breaches</source>
        <translation>Trouvé %1&#xa0;fois dans des fuites</translation>
    </message>
    <message>
        <source>Not found in the breach list</source>
        <translation>Absent de la liste de fuites</translation>
    </message>
    <message>
        <source>The breach list could not be searched</source>
        <translation>Impossible de consulter la liste de fuites</translation>
    </message>
    <message>
        <source>A guesser would need about 2^%1 guesses</source>
        <translation>Un attaquant aurait besoin d’environ 2^%1 essais</translation>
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
        <translation>Les options ne sont pas enregistrées : %1</translation>
    </message>
</context>
<context>
    <name>ManageProfilesDialog</name>
    <message>
        <source>Manage Profiles</source>
        <translation>Gérer les profils</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renommer...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Rename Profile</source>
        <translation>Renommer le profil</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Supprimer le profil</translation>
    </message>
    <message>
        <source>Delete the profile &quot;%1&quot;?</source>
        <translation>Supprimer le profil « %1 » ?</translation>
    </message>
</context>
<context>
    <name>PassphrasePage</name>
    <message>
        <source>&amp;Words:</source>
        <translation>Mot&amp;s :</translation>
    </message>
    <message>
        <source>S&amp;eparator:</source>
        <translation>Séparat&amp;eur :</translation>
    </message>
    <message>
        <source>Capitalise e&amp;ach word</source>
        <translation>Majuscule à cha&amp;que mot</translation>
    </message>
    <message>
        <source>Wor&amp;d list:</source>
        <translation>&amp;Dictionnaire :</translation>
    </message>
    <message>
        <source>Choose a Word List</source>
        <translation>Choisir une liste de mots</translation>
    </message>
    <message>
        <source>Entropy: %1 bits, from a list of %2 words</source>
        <translation>Entropie : %1 bits, d&apos;une liste de %2 mots</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Fichier texte (*.txt)|*.txt|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnois</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>Norvégien bokmål</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>Portugais (Brésil)</translation>
    </message>
    <message>
        <source>Portuguese (Portugal)</source>
        <translation>Portugais (Portugal)</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The system&apos;s list (not installed)</source>
        <translation>Liste du système (non installée)</translation>
    </message>
    <message>
        <source>Other file...</source>
        <translation>Autre fichier...</translation>
    </message>
    <message>
        <source>The words of the passphrases: a list of the system, or a UTF-8 file of one word a line</source>
        <translation>Les mots des phrases de passe : une liste du système, ou un fichier UTF-8 d&apos;un mot par ligne</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Dictionnaire</translation>
    </message>
    <message>
        <source>Word lists</source>
        <translation>Dictionnaires</translation>
    </message>
    <message>
        <source>The word list is still being read.</source>
        <translation>Le dictionnaire est encore en lecture.</translation>
    </message>
    <message>
        <source>Reading the word list...</source>
        <translation>Lecture du dictionnaire...</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Étendue :</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Shortest word</source>
        <translation>Mot le plus court</translation>
    </message>
    <message>
        <source>Longest word</source>
        <translation>Mot le plus long</translation>
    </message>
    <message>
        <source>Only words of at least this many characters are drawn; 0 for any</source>
        <translation>Seuls les mots d’au moins autant de caractères sont tirés ; 0 pour tous</translation>
    </message>
    <message>
        <source>Only words of at most this many characters are drawn; 0 for any</source>
        <translation>Seuls les mots d’au plus autant de caractères sont tirés ; 0 pour tous</translation>
    </message>
    <message>
        <source>&amp;Vary from:</source>
        <translation>Mi&amp;xer parmi :</translation>
    </message>
    <message>
        <source>Each separator is drawn from these characters</source>
        <translation>Chaque séparateur est tiré parmi ces caractères</translation>
    </message>
    <message>
        <source>Separators to vary from</source>
        <translation>Séparateurs parmi lesquels tirer</translation>
    </message>
    <message>
        <source>In&amp;ject a digit:</source>
        <translation>&amp;Y glisser un chiffre :</translation>
    </message>
    <message>
        <source>One of these digits goes into one of the words, at a random place</source>
        <translation>L’un de ces chiffres entre dans l’un des mots, à une place au hasard</translation>
    </message>
    <message>
        <source>Mi&amp;x in a symbol:</source>
        <translation>Un symbole, &amp;ça et là :</translation>
    </message>
    <message>
        <source>One of these symbols goes into one of the words, at a random place</source>
        <translation>L’un de ces symboles entre dans l’un des mots, à une place au hasard</translation>
    </message>
    <message>
        <source>Digits to inject</source>
        <translation>Chiffres à glisser</translation>
    </message>
    <message>
        <source>Symbols to mix in</source>
        <translation>Symboles à glisser</translation>
    </message>
    <message>
        <source>The shortest word cannot be longer than the longest.</source>
        <translation>Le mot le plus court ne peut pas être plus long que le plus long.</translation>
    </message>
    <message>
        <source>Name the characters that separators vary from.</source>
        <translation>Indiquez les caractères parmi lesquels tirer les séparateurs.</translation>
    </message>
    <message>
        <source>Counting the passphrases...</source>
        <translation>Comptage des phrases de passe...</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>Profile &amp;name:</source>
        <translation>&amp;Nom du profil :</translation>
    </message>
    <message>
        <source>Pr&amp;ofiles</source>
        <translation>&amp;Profils</translation>
    </message>
    <message>
        <source>There is no profile named &quot;%1&quot;.</source>
        <translation>Aucun profil ne s&apos;appelle « %1 ».</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>&amp;Aucun profil</translation>
    </message>
    <message>
        <source>profiles.ini cannot be read</source>
        <translation>profiles.ini ne peut être lu</translation>
    </message>
    <message>
        <source>Save &amp;Current Options as Profile...</source>
        <translation>&amp;Enregistrer les options comme profil...</translation>
    </message>
    <message>
        <source>&amp;Add from Site Rules...</source>
        <translation>Ajouter depuis des &amp;règles de site...</translation>
    </message>
    <message>
        <source>&amp;Manage Profiles...</source>
        <translation>&amp;Gérer les profils...</translation>
    </message>
    <message>
        <source>Only the options of the Random page can be saved as a profile.</source>
        <translation>Seules les options de la page Aléatoire peuvent être enregistrées comme profil.</translation>
    </message>
    <message>
        <source>Save Current Options as Profile</source>
        <translation>Enregistrer les options comme profil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Some sections of profiles.ini are not used</source>
        <translation>Certaines sections de profiles.ini ne sont pas utilisées</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Un profil nommé « %1 » existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already, and names match without regard to letter case. Replace it with &quot;%2&quot;?</source>
        <translation>Un profil nommé « %1 » existe déjà, et les noms ne tiennent pas compte des majuscules. Le remplacer par « %2 » ?</translation>
    </message>
    <message>
        <source>Replace Profile</source>
        <translation>Remplacer le profil</translation>
    </message>
    <message>
        <source>Its rules: %1</source>
        <translation>Ses règles : %1</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
</context>
<context>
    <name>QrCodeView</name>
    <message>
        <source>QR code of the password</source>
        <translation>Code QR du mot de passe</translation>
    </message>
    <message>
        <source>A phone&apos;s camera reads the password from this code.</source>
        <translation>L’appareil photo d’un téléphone lit le mot de passe dans ce code.</translation>
    </message>
</context>
<context>
    <name>QrCodeWindow</name>
    <message>
        <source>QR Code</source>
        <translation>Code QR</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Closes in %1 s</source>
        <translation>Se ferme dans %1 s</translation>
    </message>
</context>
<context>
    <name>SiteRulesDialog</name>
    <message>
        <source>Add from Site Rules</source>
        <translation>Ajouter depuis des règles de site</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>&amp;Rules:</source>
        <translation>&amp;Règles :</translation>
    </message>
    <message>
        <source>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</source>
        <translation>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</translation>
    </message>
    <message>
        <source>&amp;Sample:</source>
        <translation>&amp;Exemple :</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 characters: %2 bits</source>
        <translation>%1 caractères : %2 bits</translation>
    </message>
    <message>
        <source> (skipped: %1)</source>
        <translation> (ignoré : %1)</translation>
    </message>
    <message>
        <source>Si&amp;te:</source>
        <translation>Si&amp;te :</translation>
    </message>
    <message>
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message>
        <source>Rules have at most %1 characters: the rest was left out.</source>
        <translation>Les règles ont au plus %1 caractères : le reste a été laissé de côté.</translation>
    </message>
    <message>
        <source>No rules are known for &quot;%1&quot;.</source>
        <translation>Aucune règle n’est connue pour « %1 ».</translation>
    </message>
    <message>
        <source>Counting the passwords these rules allow...</source>
        <translation>Décompte des mots de passe que ces règles permettent...</translation>
    </message>
    <message>
        <source>Left out of the sets, as not printable ASCII: %1</source>
        <translation>Retirés des ensembles, car hors de l’ASCII imprimable : %1</translation>
    </message>
</context>
<context>
    <name>SpoolView</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>%1 passwords are too many to copy. Save... writes the whole list to a file.</source>
        <translation>%1 mots de passe, c&apos;est trop pour les copier. Enregistrer écrit toute la liste dans un fichier.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>Fichier introuvable !</translation>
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
        <translation>&amp;Remerciements...</translation>
    </message>
    <message>
        <source>How to &amp;uninstall...</source>
        <translation>Comment &amp;désinstaller...</translation>
    </message>
    <message>
        <source>&amp;License...</source>
        <translation>&amp;Licence...</translation>
    </message>
</context>
<context>
    <name>TAppForm</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Force</translation>
    </message>
    <message>
        <source>Generate &amp;Multiple Passwords...</source>
        <translation>Générer &amp;plusieurs mots de passe...</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>Para&amp;mètres</translation>
    </message>
    <message>
        <source>&amp;Automatically Copy Generated Password</source>
        <translation>Copier &amp;automatiquement le mot de passe généré</translation>
    </message>
    <message>
        <source>Leave Out &amp;Look-Alike Characters</source>
        <translation>Exclure les caractères &amp;semblables</translation>
    </message>
    <message>
        <source>Random passwords leave out %1, from the classes and from Others</source>
        <translation>Les mots de passe aléatoires omettent %1, des classes et des Autres</translation>
    </message>
    <message>
        <source>Use &amp;Every Chosen Class</source>
        <translation>Utiliser &amp;chaque classe choisie</translation>
    </message>
    <message>
        <source>Every random password holds a character of each ticked class</source>
        <translation>Chaque mot de passe aléatoire contient un caractère de chaque classe cochée</translation>
    </message>
    <message>
        <source>&amp;Reset to Defaults...</source>
        <translation>&amp;Réinitialiser les paramètres...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Online &amp;Help</source>
        <translation>&amp;Aide en ligne</translation>
    </message>
    <message>
        <source>&amp;Update Notifications</source>
        <translation>Notifications de &amp;mise à jour</translation>
    </message>
    <message>
        <source>Send &amp;Feedback...</source>
        <translation>Envoyer un &amp;commentaire...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>Estimate: %1 bits</source>
        <translation>Estimation : %1 bits</translation>
    </message>
    <message>
        <source>; generator: %1 bits</source>
        <translation> ; générateur : %1 bits</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Restart Application?</source>
        <translation>Redémarrer l&apos;application ?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Longueur :</translation>
    </message>
    <message>
        <source>&amp;Random</source>
        <translation>Aléa&amp;toire</translation>
    </message>
    <message>
        <source>&amp;Memorable</source>
        <translation>Mémorisa&amp;ble</translation>
    </message>
    <message>
        <source>&amp;Passphrase</source>
        <translation>P&amp;hrase de passe</translation>
    </message>
    <message>
        <source>&amp;Integers:</source>
        <translation>Ch&amp;iffres :</translation>
    </message>
    <message>
        <source>&amp;Uppercase:</source>
        <translation>Ma&amp;juscules :</translation>
    </message>
    <message>
        <source>O&amp;thers:</source>
        <translation>A&amp;utres :</translation>
    </message>
    <message>
        <source>&amp;Keyword:</source>
        <translation>M&amp;ot-clé :</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Générer</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>&amp;Bits wanted:</source>
        <translation>Bits &amp;voulus :</translation>
    </message>
    <message>
        <source>Random passwords get the shortest length whose bits reach this; 0 for off</source>
        <translation>Les mots de passe aléatoires prennent la plus petite longueur qui atteint ces bits ; 0 : désactivé</translation>
    </message>
    <message>
        <source>Lower&amp;case:</source>
        <translation>Mi&amp;nuscules :</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>Aucun p&amp;rofil</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Clear the Clipboard After</source>
        <translation>&amp;Vider le presse-papiers après</translation>
    </message>
    <message>
        <source>&amp;Never</source>
        <translation>&amp;Jamais</translation>
    </message>
    <message>
        <source>&amp;%1 seconds</source>
        <translation>&amp;%1 secondes</translation>
    </message>
    <message>
        <source>Clear Clipboard &amp;Now</source>
        <translation>Vider le presse-papiers &amp;maintenant</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; is in use: its rules choose the characters.</source>
        <translation>Le profil « %1 » est actif : ses règles choisissent les caractères.</translation>
    </message>
    <message>
        <source>&amp;Breach List...</source>
        <translation>Liste de &amp;fuites...</translation>
    </message>
    <message>
        <source>A list of breached passwords that typed passwords are looked up in</source>
        <translation>Une liste de mots de passe divulgués où chercher les mots de passe saisis</translation>
    </message>
    <message>
        <source>&amp;Forget Breach List</source>
        <translation>&amp;Oublier la liste de fuites</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Fichier texte (*.txt)|*.txt|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>Choose a Breach List</source>
        <translation>Choisir une liste de fuites</translation>
    </message>
    <message>
        <source>Show as &amp;QR Code...</source>
        <translation>&amp;Afficher en code QR...</translation>
    </message>
    <message>
        <source>There is no password to show: generate one first.</source>
        <translation>Il n’y a pas de mot de passe à afficher : générez-en d’abord un.</translation>
    </message>
    <message>
        <source>settings.ini could not be read: it was moved to &quot;%1&quot;, and the options start from their defaults.</source>
        <translation>Impossible de lire settings.ini : le fichier a été déplacé vers « %1 », et les options reprennent leurs valeurs par défaut.</translation>
    </message>
</context>
<context>
    <name>TFeedbackForm</name>
    <message>
        <source>Failure</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>I &amp;like it!</source>
        <translation>J&apos;&amp;aime !</translation>
    </message>
    <message>
        <source>I &amp;dislike it!</source>
        <translation>Je n&apos;aime &amp;pas !</translation>
    </message>
    <message>
        <source>%1 feedback</source>
        <translation>Avis sur %1</translation>
    </message>
    <message>
        <source>We would really appreciate your feedback.</source>
        <translation>Nous aimerions beaucoup avoir votre avis.</translation>
    </message>
    <message>
        <source>&amp;What did you like or dislike?</source>
        <translation>&amp;Qu&apos;avez-vous aimé ou pas aimé ?</translation>
    </message>
    <message>
        <source>Include my &amp;e-mail:</source>
        <translation>Inclure mon &amp;e-mail :</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>En&amp;voyer</translation>
    </message>
    <message>
        <source>Invalid e-mail address!</source>
        <translation>Adresse e-mail invalide !</translation>
    </message>
    <message>
        <source>Your feedback is received.

Thank you!</source>
        <translation>Votre avis a bien été reçu.

Merci !</translation>
    </message>
    <message>
        <source>Something went wrong. Your feedback could not be delivered.

Please try again later.</source>
        <translation>Un problème est survenu. Votre avis n&apos;a pas pu être transmis.

Veuillez réessayer plus tard.</translation>
    </message>
</context>
<context>
    <name>TFormMultiPassword</name>
    <message>
        <source>Generate Multiple Passwords</source>
        <translation>Générer plusieurs mots de passe</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Mots de passe</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Generating</source>
        <translation>Génération</translation>
    </message>
    <message>
        <source>Editable list of %1.</source>
        <translation>Liste modifiable de %1.</translation>
    </message>
    <message>
        <source>Read-only view of %1, kept in a temporary file in %2 until this window closes; Save... writes them all.</source>
        <translation>Vue en lecture seule de %1, conservés dans un fichier temporaire dans %2 jusqu&apos;à la fermeture de cette fenêtre ; Enregistrer les écrit tous.</translation>
    </message>
    <message>
        <source>Stopped by an error: %1 of %2 were made and are kept. </source>
        <translation>Arrêté par une erreur : %1 sur %2 ont été créés et sont conservés. </translation>
    </message>
    <message>
        <source>Cancelled: %1 of %2 were made and are kept. </source>
        <translation>Annulé : %1 sur %2 ont été créés et sont conservés. </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>%1 need %2 of room while they are shown, but the temporary folder %3 has only %4 free. Choose fewer passwords, or make room there.</source>
        <translation>%1 ont besoin de %2 d&apos;espace tant qu&apos;ils sont affichés, mais le dossier temporaire %3 n&apos;a que %4 de libre. Choisissez moins de mots de passe, ou libérez de la place.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Enregistré dans %1.</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>Rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>Saving cancelled: no file was written.</source>
        <translation>Enregistrement annulé : aucun fichier n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Saved %1 to %2.</source>
        <translation>%1 enregistrés dans %2.</translation>
    </message>
    <message>
        <source>%1: %2 of %3 (%4 a second)...</source>
        <translation>%1 : %2 sur %3 (%4 par seconde)...</translation>
    </message>
    <message>
        <source>1 password</source>
        <translation>1 mot de passe</translation>
    </message>
    <message>
        <source>%1 passwords</source>
        <translation>%1 mots de passe</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*.*)|*.*</source>
        <translation>Fichier texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>&amp;How many:</source>
        <translation>&amp;Nombre :</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Générer</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>%1 is not finished. Stop it and close the window?</source>
        <translation>%1 n&apos;est pas terminé. L&apos;arrêter et fermer la fenêtre ?</translation>
    </message>
    <message>
        <source>&amp;Stop and Close</source>
        <translation>&amp;Arrêter et fermer</translation>
    </message>
    <message>
        <source>&amp;Go On</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <source>1 passphrase</source>
        <translation>1 phrase de passe</translation>
    </message>
    <message>
        <source>%1 passphrases</source>
        <translation>%1 phrases de passe</translation>
    </message>
</context>
<context>
    <name>TNewVer</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>UPDATE AVAILABLE</source>
        <translation>MISE À JOUR DISPONIBLE</translation>
    </message>
    <message>
        <source>Click to download %1 %2</source>
        <translation>Cliquez pour télécharger %1&#xa0;%2</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Character set cannot be empty!</source>
        <translation>Le jeu de caractères ne peut pas être vide !</translation>
    </message>
</context>
<context>
    <name>refusals</name>
    <message>
        <source>The length must be at least %1 to use each of the %1 chosen classes.</source>
        <translation>La longueur doit être d&apos;au moins %1 pour utiliser chacune des %1 classes choisies.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters hold every chosen class too rarely to be found: choose a greater length, or fewer classes.</source>
        <translation>Les mots de passe de %1 caractères contiennent trop rarement chaque classe choisie pour être trouvés : choisissez une longueur plus grande, ou moins de classes.</translation>
    </message>
    <message>
        <source>No password can meet these rules: minlength is greater than maxlength.</source>
        <translation>Aucun mot de passe ne peut respecter ces règles : minlength est supérieur à maxlength.</translation>
    </message>
    <message>
        <source>The length must be %1 characters, as the password rules say.</source>
        <translation>La longueur doit être de %1 caractères, comme le veulent les règles de mot de passe.</translation>
    </message>
    <message>
        <source>The length must be %1 to %2 characters, as the password rules say.</source>
        <translation>La longueur doit être de %1 à %2 caractères, comme le veulent les règles de mot de passe.</translation>
    </message>
    <message>
        <source>No password of %1 characters can meet these rules.</source>
        <translation>Aucun mot de passe de %1 caractères ne peut respecter ces règles.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters meet these rules too rarely to be found: choose another length, or looser rules.</source>
        <translation>Les mots de passe de %1 caractères respectent trop rarement ces règles pour être trouvés : choisissez une autre longueur, ou des règles plus souples.</translation>
    </message>
    <message>
        <source>No length up to %1 gives %2 bits with these options.</source>
        <translation>Aucune longueur jusqu&apos;à %1 ne donne %2 bits avec ces options.</translation>
    </message>
    <message>
        <source>No length from %1 to %2 gives %3 bits under these rules.</source>
        <translation>Aucune longueur de %1 à %2 ne donne %3 bits avec ces règles.</translation>
    </message>
</context>
</TS>
