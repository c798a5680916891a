<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ClipboardClear</name>
    <message>
        <source>Clipboard clears in %1 s</source>
        <translation>Portapapeles vacío en %1 s</translation>
    </message>
    <message>
        <source>Clipboard clears at your next click or key in this window</source>
        <translation>Portapapeles vacío con su próximo clic o tecla en esta ventana</translation>
    </message>
    <message>
        <source>A clipboard manager keeps copies in its history</source>
        <translation>Un gestor del portapapeles guarda copias en su historial</translation>
    </message>
    <message>
        <source>%1 keeps copies in its history</source>
        <extracomment>%1 is the name of a clipboard manager program (CopyQ, Diodon, ...).</extracomment>
        <translation>%1 guarda copias en su historial</translation>
    </message>
</context>
<context>
    <name>GeneratorBits</name>
    <message>
        <source>The generator gives %1 bits: the bar counts characters, not how the password was made.</source>
        <translation>El generador da %1 bits: la barra cuenta caracteres, no cómo se creó la contraseña.</translation>
    </message>
    <message>
        <source>The generator gives %1 bits.</source>
        <translation>El generador da %1 bits.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Aviso: %1</translation>
    </message>
    <message>
        <source>a common password or word</source>
        <translation>una contraseña o palabra común</translation>
    </message>
    <message>
        <source>a common word with letters swapped for look-alikes</source>
        <translation>una palabra común con letras cambiadas por otras parecidas</translation>
    </message>
    <message>
        <source>repeated characters</source>
        <translation>caracteres repetidos</translation>
    </message>
    <message>
        <source>a sequence</source>
        <translation>una secuencia</translation>
    </message>
    <message>
        <source>a row of neighbouring keys</source>
        <translation>una fila de teclas contiguas</translation>
    </message>
    <message>
        <source>a date or year</source>
        <translation>una fecha o un año</translation>
    </message>
    <message>
        <source>a year</source>
        <translation>un año</translation>
    </message>
    <message>
        <source>characters that fit no pattern</source>
        <translation>caracteres sin ningún patrón</translation>
    </message>
    <message>
        <source>the rest of a long password</source>
        <translation>el resto de una contraseña larga</translation>
    </message>
    <message>
        <source>%1: “%2”, about 2^%3 guesses</source>
        <translation>%1: «%2», unos 2^%3 intentos</translation>
    </message>
    <message>
        <source>%1, again</source>
        <translation>%1, repetido</translation>
    </message>
    <message>
        <source>What a guesser would find:</source>
        <translation>Lo que encontraría un atacante:</translation>
    </message>
    <message>
        <source>Found %1 times in breaches</source>
        <translation>Encontrada %1 veces en filtraciones</translation>
    </message>
    <message>
        <source>Not found in the breach list</source>
        <translation>No está en la lista de filtraciones</translation>
    </message>
    <message>
        <source>The breach list could not be searched</source>
        <translation>No se pudo consultar la lista de filtraciones</translation>
    </message>
    <message>
        <source>A guesser would need about 2^%1 guesses</source>
        <translation>Un atacante necesitaría unos 2^%1 intentos</translation>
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
        <translation>Las opciones no se están guardando: %1</translation>
    </message>
</context>
<context>
    <name>ManageProfilesDialog</name>
    <message>
        <source>Manage Profiles</source>
        <translation>Administrar perfiles</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renombrar...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Rename Profile</source>
        <translation>Renombrar perfil</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Eliminar perfil</translation>
    </message>
    <message>
        <source>Delete the profile &quot;%1&quot;?</source>
        <translation>¿Eliminar el perfil «%1»?</translation>
    </message>
</context>
<context>
    <name>PassphrasePage</name>
    <message>
        <source>&amp;Words:</source>
        <translation>Pala&amp;bras:</translation>
    </message>
    <message>
        <source>S&amp;eparator:</source>
        <translation>Sepa&amp;rador:</translation>
    </message>
    <message>
        <source>Capitalise e&amp;ach word</source>
        <translation>Capitali&amp;zar cada palabra</translation>
    </message>
    <message>
        <source>Wor&amp;d list:</source>
        <translation>Lis&amp;ta:</translation>
    </message>
    <message>
        <source>Choose a Word List</source>
        <translation>Elegir una lista de palabras</translation>
    </message>
    <message>
        <source>Entropy: %1 bits, from a list of %2 words</source>
        <translation>Entropía: %1 bits, de una lista de %2 palabras</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Archivo de texto (*.txt)|*.txt|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finés</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>Noruego bokmål</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>Portugués (Brasil)</translation>
    </message>
    <message>
        <source>Portuguese (Portugal)</source>
        <translation>Portugués (Portugal)</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The system&apos;s list (not installed)</source>
        <translation>Lista del sistema (no instalada)</translation>
    </message>
    <message>
        <source>Other file...</source>
        <translation>Otro archivo...</translation>
    </message>
    <message>
        <source>The words of the passphrases: a list of the system, or a UTF-8 file of one word a line</source>
        <translation>Las palabras de las frases: una lista del sistema o un archivo UTF-8 de una palabra por línea</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Lista de palabras</translation>
    </message>
    <message>
        <source>Word lists</source>
        <translation>Listas de palabras</translation>
    </message>
    <message>
        <source>The word list is still being read.</source>
        <translation>La lista de palabras aún se está leyendo.</translation>
    </message>
    <message>
        <source>Reading the word list...</source>
        <translation>Leyendo la lista...</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>Tama&amp;ño:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Shortest word</source>
        <translation>Palabra más corta</translation>
    </message>
    <message>
        <source>Longest word</source>
        <translation>Palabra más larga</translation>
    </message>
    <message>
        <source>Only words of at least this many characters are drawn; 0 for any</source>
        <translation>Solo se eligen palabras de al menos tantos caracteres; 0 para cualquiera</translation>
    </message>
    <message>
        <source>Only words of at most this many characters are drawn; 0 for any</source>
        <translation>Solo se eligen palabras de como mucho tantos caracteres; 0 para cualquiera</translation>
    </message>
    <message>
        <source>&amp;Vary from:</source>
        <translation>Mi&amp;xtos de:</translation>
    </message>
    <message>
        <source>Each separator is drawn from these characters</source>
        <translation>Cada separador se elige entre estos caracteres</translation>
    </message>
    <message>
        <source>Separators to vary from</source>
        <translation>Separadores entre los que elegir</translation>
    </message>
    <message>
        <source>In&amp;ject a digit:</source>
        <translation>Insertar un d&amp;ígito:</translation>
    </message>
    <message>
        <source>One of these digits goes into one of the words, at a random place</source>
        <translation>Uno de estos dígitos entra en una de las palabras, en un lugar al azar</translation>
    </message>
    <message>
        <source>Mi&amp;x in a symbol:</source>
        <translation>&amp;Juntar un símbolo:</translation>
    </message>
    <message>
        <source>One of these symbols goes into one of the words, at a random place</source>
        <translation>Uno de estos símbolos entra en una de las palabras, en un lugar al azar</translation>
    </message>
    <message>
        <source>Digits to inject</source>
        <translation>Dígitos a insertar</translation>
    </message>
    <message>
        <source>Symbols to mix in</source>
        <translation>Símbolos a juntar</translation>
    </message>
    <message>
        <source>The shortest word cannot be longer than the longest.</source>
        <translation>La palabra más corta no puede ser más larga que la más larga.</translation>
    </message>
    <message>
        <source>Name the characters that separators vary from.</source>
        <translation>Indique los caracteres entre los que se eligen los separadores.</translation>
    </message>
    <message>
        <source>Counting the passphrases...</source>
        <translation>Contando las frases de contraseña...</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>Profile &amp;name:</source>
        <translation>&amp;Nombre del perfil:</translation>
    </message>
    <message>
        <source>Pr&amp;ofiles</source>
        <translation>Per&amp;files</translation>
    </message>
    <message>
        <source>There is no profile named &quot;%1&quot;.</source>
        <translation>No hay ningún perfil llamado «%1».</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>&amp;Sin perfil</translation>
    </message>
    <message>
        <source>profiles.ini cannot be read</source>
        <translation>No se puede leer profiles.ini</translation>
    </message>
    <message>
        <source>Save &amp;Current Options as Profile...</source>
        <translation>&amp;Guardar opciones actuales como perfil...</translation>
    </message>
    <message>
        <source>&amp;Add from Site Rules...</source>
        <translation>Añadir desde &amp;reglas del sitio...</translation>
    </message>
    <message>
        <source>&amp;Manage Profiles...</source>
        <translation>&amp;Administrar perfiles...</translation>
    </message>
    <message>
        <source>Only the options of the Random page can be saved as a profile.</source>
        <translation>Solo las opciones de la página Aleatoria se pueden guardar como perfil.</translation>
    </message>
    <message>
        <source>Save Current Options as Profile</source>
        <translation>Guardar opciones actuales como perfil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Some sections of profiles.ini are not used</source>
        <translation>Algunas secciones de profiles.ini no se usan</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Ya existe un perfil llamado «%1». ¿Reemplazarlo?</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already, and names match without regard to letter case. Replace it with &quot;%2&quot;?</source>
        <translation>Ya existe un perfil llamado «%1», y los nombres no distinguen mayúsculas de minúsculas. ¿Reemplazarlo por «%2»?</translation>
    </message>
    <message>
        <source>Replace Profile</source>
        <translation>Reemplazar perfil</translation>
    </message>
    <message>
        <source>Its rules: %1</source>
        <translation>Sus reglas: %1</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Reemplazar</translation>
    </message>
</context>
<context>
    <name>QrCodeView</name>
    <message>
        <source>QR code of the password</source>
        <translation>Código QR de la contraseña</translation>
    </message>
    <message>
        <source>A phone&apos;s camera reads the password from this code.</source>
        <translation>La cámara de un teléfono lee la contraseña de este código.</translation>
    </message>
</context>
<context>
    <name>QrCodeWindow</name>
    <message>
        <source>QR Code</source>
        <translation>Código QR</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Closes in %1 s</source>
        <translation>Se cierra en %1 s</translation>
    </message>
</context>
<context>
    <name>SiteRulesDialog</name>
    <message>
        <source>Add from Site Rules</source>
        <translation>Añadir desde reglas del sitio</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Rules:</source>
        <translation>&amp;Reglas:</translation>
    </message>
    <message>
        <source>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</source>
        <translation>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</translation>
    </message>
    <message>
        <source>&amp;Sample:</source>
        <translation>&amp;Ejemplo:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 characters: %2 bits</source>
        <translation>%1 caracteres: %2 bits</translation>
    </message>
    <message>
        <source> (skipped: %1)</source>
        <translation> (omitido: %1)</translation>
    </message>
    <message>
        <source>Si&amp;te:</source>
        <translation>Si&amp;tio:</translation>
    </message>
    <message>
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message>
        <source>Rules have at most %1 characters: the rest was left out.</source>
        <translation>Las reglas tienen como máximo %1 caracteres: el resto se ha omitido.</translation>
    </message>
    <message>
        <source>No rules are known for &quot;%1&quot;.</source>
        <translation>No se conocen reglas para «%1».</translation>
    </message>
    <message>
        <source>Counting the passwords these rules allow...</source>
        <translation>Contando las contraseñas que permiten estas reglas...</translation>
    </message>
    <message>
        <source>Left out of the sets, as not printable ASCII: %1</source>
        <translation>Omitidos de los conjuntos, por no ser ASCII imprimible: %1</translation>
    </message>
</context>
<context>
    <name>SpoolView</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>%1 passwords are too many to copy. Save... writes the whole list to a file.</source>
        <translation>%1 contraseñas son demasiadas para copiarlas. Guardar... escribe la lista entera en un archivo.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licencia</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>¡Archivo no encontrado!</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Acknowledgements...</source>
        <translation>&amp;Agradecimientos...</translation>
    </message>
    <message>
        <source>How to &amp;uninstall...</source>
        <translation>Cómo &amp;desinstalar...</translation>
    </message>
    <message>
        <source>&amp;License...</source>
        <translation>&amp;Licencia...</translation>
    </message>
</context>
<context>
    <name>TAppForm</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Fortaleza</translation>
    </message>
    <message>
        <source>Generate &amp;Multiple Passwords...</source>
        <translation>Generar &amp;varias contraseñas...</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;Automatically Copy Generated Password</source>
        <translation>Copiar &amp;automáticamente la contraseña generada</translation>
    </message>
    <message>
        <source>Leave Out &amp;Look-Alike Characters</source>
        <translation>Omitir caracteres &amp;parecidos</translation>
    </message>
    <message>
        <source>Random passwords leave out %1, from the classes and from Others</source>
        <translation>Las contraseñas aleatorias omiten %1, de las clases y de Otros</translation>
    </message>
    <message>
        <source>Use &amp;Every Chosen Class</source>
        <translation>Usar &amp;cada clase elegida</translation>
    </message>
    <message>
        <source>Every random password holds a character of each ticked class</source>
        <translation>Cada contraseña aleatoria contiene un carácter de cada clase marcada</translation>
    </message>
    <message>
        <source>&amp;Reset to Defaults...</source>
        <translation>&amp;Restablecer valores predeterminados...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Online &amp;Help</source>
        <translation>A&amp;yuda en línea</translation>
    </message>
    <message>
        <source>&amp;Update Notifications</source>
        <translation>Avisos de &amp;actualización</translation>
    </message>
    <message>
        <source>Send &amp;Feedback...</source>
        <translation>Enviar &amp;comentarios...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Acerca &amp;de...</translation>
    </message>
    <message>
        <source>Estimate: %1 bits</source>
        <translation>Estimación: %1 bits</translation>
    </message>
    <message>
        <source>; generator: %1 bits</source>
        <translation>; generador: %1 bits</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Restart Application?</source>
        <translation>¿Reiniciar la aplicación?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Longitud:</translation>
    </message>
    <message>
        <source>&amp;Random</source>
        <translation>Al&amp;eatoria</translation>
    </message>
    <message>
        <source>&amp;Memorable</source>
        <translation>&amp;Memorable</translation>
    </message>
    <message>
        <source>&amp;Passphrase</source>
        <translation>Frase &amp;de contraseña</translation>
    </message>
    <message>
        <source>&amp;Integers:</source>
        <translation>&amp;Números:</translation>
    </message>
    <message>
        <source>&amp;Uppercase:</source>
        <translation>Mayúsc&amp;ulas:</translation>
    </message>
    <message>
        <source>O&amp;thers:</source>
        <translation>&amp;Otros:</translation>
    </message>
    <message>
        <source>&amp;Keyword:</source>
        <translation>Cla&amp;ve:</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Generar</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>&amp;Bits wanted:</source>
        <translation>Bit&amp;s deseados:</translation>
    </message>
    <message>
        <source>Random passwords get the shortest length whose bits reach this; 0 for off</source>
        <translation>Las contraseñas aleatorias toman la menor longitud que alcanza estos bits; 0: desactivado</translation>
    </message>
    <message>
        <source>Lower&amp;case:</source>
        <translation>M&amp;inúsculas:</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>&amp;Quitar perfil</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>Co&amp;piar</translation>
    </message>
    <message>
        <source>&amp;Clear the Clipboard After</source>
        <translation>&amp;Vaciar el portapapeles tras</translation>
    </message>
    <message>
        <source>&amp;Never</source>
        <translation>&amp;Nunca</translation>
    </message>
    <message>
        <source>&amp;%1 seconds</source>
        <translation>&amp;%1 segundos</translation>
    </message>
    <message>
        <source>Clear Clipboard &amp;Now</source>
        <translation>Vaciar el portapapeles a&amp;hora</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; is in use: its rules choose the characters.</source>
        <translation>El perfil «%1» está en uso: sus reglas eligen los caracteres.</translation>
    </message>
    <message>
        <source>&amp;Breach List...</source>
        <translation>Lista de &amp;filtraciones...</translation>
    </message>
    <message>
        <source>A list of breached passwords that typed passwords are looked up in</source>
        <translation>Una lista de contraseñas filtradas en la que se buscan las contraseñas escritas</translation>
    </message>
    <message>
        <source>&amp;Forget Breach List</source>
        <translation>&amp;Olvidar la lista de filtraciones</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Archivo de texto (*.txt)|*.txt|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>Choose a Breach List</source>
        <translation>Elegir una lista de filtraciones</translation>
    </message>
    <message>
        <source>Show as &amp;QR Code...</source>
        <translation>Mostrar como código &amp;QR...</translation>
    </message>
    <message>
        <source>There is no password to show: generate one first.</source>
        <translation>No hay ninguna contraseña que mostrar: genere una primero.</translation>
    </message>
    <message>
        <source>settings.ini could not be read: it was moved to &quot;%1&quot;, and the options start from their defaults.</source>
        <translation>No se pudo leer settings.ini: se movió a «%1» y las opciones vuelven a sus valores predeterminados.</translation>
    </message>
</context>
<context>
    <name>TFeedbackForm</name>
    <message>
        <source>Failure</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>I &amp;like it!</source>
        <translation>¡Me &amp;gusta!</translation>
    </message>
    <message>
        <source>I &amp;dislike it!</source>
        <translation>¡No me gu&amp;sta!</translation>
    </message>
    <message>
        <source>%1 feedback</source>
        <translation>Comentarios sobre %1</translation>
    </message>
    <message>
        <source>We would really appreciate your feedback.</source>
        <translation>Nos encantaría conocer su opinión.</translation>
    </message>
    <message>
        <source>&amp;What did you like or dislike?</source>
        <translation>¿&amp;Qué le gustó o no le gustó?</translation>
    </message>
    <message>
        <source>Include my &amp;e-mail:</source>
        <translation>Incluir mi &amp;correo:</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Invalid e-mail address!</source>
        <translation>¡Dirección de correo no válida!</translation>
    </message>
    <message>
        <source>Your feedback is received.

Thank you!</source>
        <translation>Hemos recibido sus comentarios.

¡Gracias!</translation>
    </message>
    <message>
        <source>Something went wrong. Your feedback could not be delivered.

Please try again later.</source>
        <translation>Algo salió mal. No se pudieron entregar sus comentarios.

Inténtelo de nuevo más tarde.</translation>
    </message>
</context>
<context>
    <name>TFormMultiPassword</name>
    <message>
        <source>Generate Multiple Passwords</source>
        <translation>Generar varias contraseñas</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Contraseñas</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Generating</source>
        <translation>Generando</translation>
    </message>
    <message>
        <source>Editable list of %1.</source>
        <translation>Lista editable de %1.</translation>
    </message>
    <message>
        <source>Read-only view of %1, kept in a temporary file in %2 until this window closes; Save... writes them all.</source>
        <translation>Vista de solo lectura de %1, guardadas en un archivo temporal en %2 hasta que se cierre esta ventana; Guardar... las escribe todas.</translation>
    </message>
    <message>
        <source>Stopped by an error: %1 of %2 were made and are kept. </source>
        <translation>Detenido por un error: se crearon %1 de %2 y se conservan. </translation>
    </message>
    <message>
        <source>Cancelled: %1 of %2 were made and are kept. </source>
        <translation>Cancelado: se crearon %1 de %2 y se conservan. </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>%1 need %2 of room while they are shown, but the temporary folder %3 has only %4 free. Choose fewer passwords, or make room there.</source>
        <translation>%1 necesitan %2 de espacio mientras se muestran, pero la carpeta temporal %3 solo tiene %4 libres. Elija menos contraseñas o libere espacio allí.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Guardado en %1.</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Guardando</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>No se guardó nada.</translation>
    </message>
    <message>
        <source>Saving cancelled: no file was written.</source>
        <translation>Guardado cancelado: no se escribió ningún archivo.</translation>
    </message>
    <message>
        <source>Saved %1 to %2.</source>
        <translation>%1 guardadas en %2.</translation>
    </message>
    <message>
        <source>%1: %2 of %3 (%4 a second)...</source>
        <translation>%1: %2 de %3 (%4 por segundo)...</translation>
    </message>
    <message>
        <source>1 password</source>
        <translation>1 contraseña</translation>
    </message>
    <message>
        <source>%1 passwords</source>
        <translation>%1 contraseñas</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*.*)|*.*</source>
        <translation>Archivo de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>&amp;How many:</source>
        <translation>&amp;Cantidad:</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Generar</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>G&amp;uardar...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ca&amp;ncelar</translation>
    </message>
    <message>
        <source>%1 is not finished. Stop it and close the window?</source>
        <translation>%1 no ha terminado. ¿Detenerlo y cerrar la ventana?</translation>
    </message>
    <message>
        <source>&amp;Stop and Close</source>
        <translation>&amp;Detener y cerrar</translation>
    </message>
    <message>
        <source>&amp;Go On</source>
        <translation>&amp;Seguir</translation>
    </message>
    <message>
        <source>1 passphrase</source>
        <translation>1 frase</translation>
    </message>
    <message>
        <source>%1 passphrases</source>
        <translation>%1 frases</translation>
    </message>
</context>
<context>
    <name>TNewVer</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>UPDATE AVAILABLE</source>
        <translation>ACTUALIZACIÓN DISPONIBLE</translation>
    </message>
    <message>
        <source>Click to download %1 %2</source>
        <translation>Haga clic para descargar %1&#xa0;%2</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Character set cannot be empty!</source>
        <translation>¡El conjunto de caracteres no puede estar vacío!</translation>
    </message>
</context>
<context>
    <name>refusals</name>
    <message>
        <source>The length must be at least %1 to use each of the %1 chosen classes.</source>
        <translation>La longitud debe ser al menos %1 para usar cada una de las %1 clases elegidas.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters hold every chosen class too rarely to be found: choose a greater length, or fewer classes.</source>
        <translation>Las contraseñas de %1 caracteres contienen cada clase elegida con tan poca frecuencia que no se pueden encontrar: elija una longitud mayor o menos clases.</translation>
    </message>
    <message>
        <source>No password can meet these rules: minlength is greater than maxlength.</source>
        <translation>Ninguna contraseña puede cumplir estas reglas: minlength es mayor que maxlength.</translation>
    </message>
    <message>
        <source>The length must be %1 characters, as the password rules say.</source>
        <translation>La longitud debe ser de %1 caracteres, como dicen las reglas de contraseña.</translation>
    </message>
    <message>
        <source>The length must be %1 to %2 characters, as the password rules say.</source>
        <translation>La longitud debe ser de %1 a %2 caracteres, como dicen las reglas de contraseña.</translation>
    </message>
    <message>
        <source>No password of %1 characters can meet these rules.</source>
        <translation>Ninguna contraseña de %1 caracteres puede cumplir estas reglas.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters meet these rules too rarely to be found: choose another length, or looser rules.</source>
        <translation>Las contraseñas de %1 caracteres cumplen estas reglas con tan poca frecuencia que no se pueden encontrar: elija otra longitud o reglas menos estrictas.</translation>
    </message>
    <message>
        <source>No length up to %1 gives %2 bits with these options.</source>
        <translation>Ninguna longitud hasta %1 da %2 bits con estas opciones.</translation>
    </message>
    <message>
        <source>No length from %1 to %2 gives %3 bits under these rules.</source>
        <translation>Ninguna longitud de %1 a %2 da %3 bits con estas reglas.</translation>
    </message>
</context>
</TS>
