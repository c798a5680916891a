<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SpoolView</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 passwords are too many to copy. Save... writes the whole list to a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acknowledgements...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to uninstall...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAppForm</name>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memorable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowercase:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uppercase:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyword:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capitalise each word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system&apos;s %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A UTF-8 file of one word a line; empty: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a word list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate &amp;Multiple Passwords...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Automatically Copy Generated Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave Out &amp;Look-Alike Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random passwords leave out %1, from the classes and from Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use &amp;Every Chosen Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every random password holds a character of each ticked class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset to Defaults...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online &amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send &amp;Feedback...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimate: %1 bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; generator: %1 bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options are not being saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Word List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any File (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entropy: %1 bits, from a list of %2 words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Application?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFeedbackForm</name>
    <message>
        <source>Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormMultiPassword</name>
    <message>
        <source>Generate Multiple Passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editable list of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only view of %1, kept in a temporary file in %2 until this window closes; Save... writes them all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped by an error: %1 of %2 were made and are kept. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled: %1 of %2 were made and are kept. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 need %2 of room while they are shown, but the temporary folder %3 has only %4 free. Choose fewer passwords, or make room there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving cancelled: no file was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 of %3 (%4 a second)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;How many:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TNewVer</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Character set cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
