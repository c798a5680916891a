<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PassphrasePage</name>
    <message>
        <source>&amp;Words:</source>
        <translation>Mot&amp;s :</translation>
    </message>
    <message>
        <source>S&amp;eparator:</source>
        <translation>Sépa&amp;rateur :</translation>
    </message>
    <message>
        <source>Capitalise e&amp;ach word</source>
        <translation>Majuscul&amp;e à chaque mot</translation>
    </message>
    <message>
        <source>The system&apos;s %1</source>
        <translation>%1 du système</translation>
    </message>
    <message>
        <source>A UTF-8 file of one word a line; empty: %1</source>
        <translation>Un fichier UTF-8 d&apos;un mot par ligne ; vide : %1</translation>
    </message>
    <message>
        <source>Wor&amp;d list:</source>
        <translation>&amp;Dictionnaire :</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a word list</source>
        <translation>Choisir une liste de mots</translation>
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
        <translation>&amp;Paramètres</translation>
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
        <source>Options are not being saved: %1</source>
        <translation>Les options ne sont pas enregistrées : %1</translation>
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
        <translation>&amp;Mémorisable</translation>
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
        <source>L&amp;owercase:</source>
        <translation>Mi&amp;nuscules :</translation>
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
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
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
        <translation>Cliquez pour télécharger %1 %2</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Character set cannot be empty!</source>
        <translation>Le jeu de caractères ne peut pas être vide !</translation>
    </message>
</context>
</TS>
