<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>ClipboardClear</name>
    <message>
        <source>Clipboard clears in %1 s</source>
        <translation>Área de transferência limpa em %1 s</translation>
    </message>
    <message>
        <source>Clipboard clears at your next click or key in this window</source>
        <translation>Área de transferência limpa no próximo clique ou tecla aqui</translation>
    </message>
    <message>
        <source>A clipboard manager keeps copies in its history</source>
        <translation>Um gerenciador da área de transferência guarda cópias no seu histórico</translation>
    </message>
    <message>
        <source>%1 keeps copies in its history</source>
        <extracomment>%1 is the name of a clipboard manager program (CopyQ, Diodon, ...).</extracomment>
        <translation>%1 guarda cópias no seu histórico</translation>
    </message>
</context>
<context>
    <name>GeneratorBits</name>
    <message>
        <source>The generator gives %1 bits: the bar counts characters, not how the password was made.</source>
        <translation>O gerador dá %1 bits: a barra conta caracteres, não como a senha foi feita.</translation>
    </message>
    <message>
        <source>The generator gives %1 bits.</source>
        <translation>O gerador dá %1 bits.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Aviso: %1</translation>
    </message>
    <message>
        <source>a common password or word</source>
        <translation>uma senha ou palavra comum</translation>
    </message>
    <message>
        <source>a common word with letters swapped for look-alikes</source>
        <translation>uma palavra comum com letras trocadas por outras parecidas</translation>
    </message>
    <message>
        <source>repeated characters</source>
        <translation>caracteres repetidos</translation>
    </message>
    <message>
        <source>a sequence</source>
        <translation>uma sequência</translation>
    </message>
    <message>
        <source>a row of neighbouring keys</source>
        <translation>uma fileira de teclas vizinhas</translation>
    </message>
    <message>
        <source>a date or year</source>
        <translation>uma data ou um ano</translation>
    </message>
    <message>
        <source>a year</source>
        <translation>um ano</translation>
    </message>
    <message>
        <source>characters that fit no pattern</source>
        <translation>caracteres sem nenhum padrão</translation>
    </message>
    <message>
        <source>the rest of a long password</source>
        <translation>o resto de uma senha longa</translation>
    </message>
    <message>
        <source>%1: “%2”, about 2^%3 guesses</source>
        <translation>%1: “%2”, cerca de 2^%3 tentativas</translation>
    </message>
    <message>
        <source>%1, again</source>
        <translation>%1, repetido</translation>
    </message>
    <message>
        <source>What a guesser would find:</source>
        <translation>O que um atacante encontraria:</translation>
    </message>
    <message>
        <source>Found %1 times in breaches</source>
        <translation>Encontrada %1 vezes em vazamentos</translation>
    </message>
    <message>
        <source>Not found in the breach list</source>
        <translation>Não consta na lista de vazamentos</translation>
    </message>
    <message>
        <source>The breach list could not be searched</source>
        <translation>Não foi possível consultar a lista de vazamentos</translation>
    </message>
    <message>
        <source>A guesser would need about 2^%1 guesses</source>
        <translation>Um atacante precisaria de cerca de 2^%1 tentativas</translation>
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
        <translation>As opções não estão sendo salvas: %1</translation>
    </message>
</context>
<context>
    <name>ManageProfilesDialog</name>
    <message>
        <source>Manage Profiles</source>
        <translation>Gerenciar perfis</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Renomear...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Excluir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Rename Profile</source>
        <translation>Renomear perfil</translation>
    </message>
    <message>
        <source>Delete Profile</source>
        <translation>Excluir perfil</translation>
    </message>
    <message>
        <source>Delete the profile &quot;%1&quot;?</source>
        <translation>Excluir o perfil “%1”?</translation>
    </message>
</context>
<context>
    <name>PassphrasePage</name>
    <message>
        <source>&amp;Words:</source>
        <translation>Pala&amp;vras:</translation>
    </message>
    <message>
        <source>S&amp;eparator:</source>
        <translation>Sepa&amp;rador:</translation>
    </message>
    <message>
        <source>Capitalise e&amp;ach word</source>
        <translation>Iniciais &amp;em maiúscula</translation>
    </message>
    <message>
        <source>Wor&amp;d list:</source>
        <translation>&amp;Dicionário:</translation>
    </message>
    <message>
        <source>Choose a Word List</source>
        <translation>Escolher uma lista de palavras</translation>
    </message>
    <message>
        <source>Entropy: %1 bits, from a list of %2 words</source>
        <translation>Entropia: %1 bits, de uma lista de %2 palavras</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Arquivo de texto (*.txt)|*.txt|Todos os arquivos (*)|*</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglês</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finlandês</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francês</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemão</translation>
    </message>
    <message>
        <source>Norwegian Bokmål</source>
        <translation>Norueguês bokmål</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>Português (Brasil)</translation>
    </message>
    <message>
        <source>Portuguese (Portugal)</source>
        <translation>Português (Portugal)</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espanhol</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The system&apos;s list (not installed)</source>
        <translation>Lista do sistema (não instalada)</translation>
    </message>
    <message>
        <source>Other file...</source>
        <translation>Outro arquivo...</translation>
    </message>
    <message>
        <source>The words of the passphrases: a list of the system, or a UTF-8 file of one word a line</source>
        <translation>As palavras das frases: uma lista do sistema ou um arquivo UTF-8 de uma palavra por linha</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Dicionário</translation>
    </message>
    <message>
        <source>Word lists</source>
        <translation>Dicionários</translation>
    </message>
    <message>
        <source>The word list is still being read.</source>
        <translation>O dicionário ainda está sendo lido.</translation>
    </message>
    <message>
        <source>Reading the word list...</source>
        <translation>Lendo o dicionário...</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>E&amp;xtensão:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Shortest word</source>
        <translation>Palavra mais curta</translation>
    </message>
    <message>
        <source>Longest word</source>
        <translation>Palavra mais longa</translation>
    </message>
    <message>
        <source>Only words of at least this many characters are drawn; 0 for any</source>
        <translation>Só são sorteadas palavras de pelo menos tantos caracteres; 0 para qualquer</translation>
    </message>
    <message>
        <source>Only words of at most this many characters are drawn; 0 for any</source>
        <translation>Só são sorteadas palavras de no máximo tantos caracteres; 0 para qualquer</translation>
    </message>
    <message>
        <source>&amp;Vary from:</source>
        <translation>Aleat&amp;órios de:</translation>
    </message>
    <message>
        <source>Each separator is drawn from these characters</source>
        <translation>Cada separador é sorteado entre estes caracteres</translation>
    </message>
    <message>
        <source>Separators to vary from</source>
        <translation>Separadores a sortear</translation>
    </message>
    <message>
        <source>In&amp;ject a digit:</source>
        <translation>Inserir um d&amp;ígito:</translation>
    </message>
    <message>
        <source>One of these digits goes into one of the words, at a random place</source>
        <translation>Um destes dígitos entra em uma das palavras, num lugar ao acaso</translation>
    </message>
    <message>
        <source>Mi&amp;x in a symbol:</source>
        <translation>Lan&amp;çar um símbolo:</translation>
    </message>
    <message>
        <source>One of these symbols goes into one of the words, at a random place</source>
        <translation>Um destes símbolos entra em uma das palavras, num lugar ao acaso</translation>
    </message>
    <message>
        <source>Digits to inject</source>
        <translation>Dígitos a inserir</translation>
    </message>
    <message>
        <source>Symbols to mix in</source>
        <translation>Símbolos a lançar</translation>
    </message>
    <message>
        <source>The shortest word cannot be longer than the longest.</source>
        <translation>A palavra mais curta não pode ser mais longa que a mais longa.</translation>
    </message>
    <message>
        <source>Name the characters that separators vary from.</source>
        <translation>Indique os caracteres entre os quais os separadores são sorteados.</translation>
    </message>
    <message>
        <source>Counting the passphrases...</source>
        <translation>Contando as frases secretas...</translation>
    </message>
</context>
<context>
    <name>ProfilesMenu</name>
    <message>
        <source>Profile &amp;name:</source>
        <translation>&amp;Nome do perfil:</translation>
    </message>
    <message>
        <source>Pr&amp;ofiles</source>
        <translation>Per&amp;fis</translation>
    </message>
    <message>
        <source>There is no profile named &quot;%1&quot;.</source>
        <translation>Não há perfil chamado &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>&amp;Nenhum perfil</translation>
    </message>
    <message>
        <source>profiles.ini cannot be read</source>
        <translation>Não é possível ler profiles.ini</translation>
    </message>
    <message>
        <source>Save &amp;Current Options as Profile...</source>
        <translation>&amp;Salvar opções atuais como perfil...</translation>
    </message>
    <message>
        <source>&amp;Add from Site Rules...</source>
        <translation>Adicionar de &amp;regras do site...</translation>
    </message>
    <message>
        <source>&amp;Manage Profiles...</source>
        <translation>&amp;Gerenciar perfis...</translation>
    </message>
    <message>
        <source>Only the options of the Random page can be saved as a profile.</source>
        <translation>Apenas as opções da página Aleatória podem ser salvas como perfil.</translation>
    </message>
    <message>
        <source>Save Current Options as Profile</source>
        <translation>Salvar opções atuais como perfil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Some sections of profiles.ini are not used</source>
        <translation>Algumas seções de profiles.ini não são usadas</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Já existe um perfil chamado “%1”. Substituí-lo?</translation>
    </message>
    <message>
        <source>A profile named &quot;%1&quot; exists already, and names match without regard to letter case. Replace it with &quot;%2&quot;?</source>
        <translation>Já existe um perfil chamado “%1”, e os nomes não diferenciam maiúsculas de minúsculas. Substituí-lo por “%2”?</translation>
    </message>
    <message>
        <source>Replace Profile</source>
        <translation>Substituir perfil</translation>
    </message>
    <message>
        <source>Its rules: %1</source>
        <translation>Suas regras: %1</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Substituir</translation>
    </message>
</context>
<context>
    <name>QrCodeView</name>
    <message>
        <source>QR code of the password</source>
        <translation>Código QR da senha</translation>
    </message>
    <message>
        <source>A phone&apos;s camera reads the password from this code.</source>
        <translation>A câmera de um celular lê a senha deste código.</translation>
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
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>Closes in %1 s</source>
        <translation>Fecha em %1 s</translation>
    </message>
</context>
<context>
    <name>SiteRulesDialog</name>
    <message>
        <source>Add from Site Rules</source>
        <translation>Adicionar de regras do site</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nome:</translation>
    </message>
    <message>
        <source>&amp;Rules:</source>
        <translation>&amp;Regras:</translation>
    </message>
    <message>
        <source>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</source>
        <translation>minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; max-consecutive: 2</translation>
    </message>
    <message>
        <source>&amp;Sample:</source>
        <translation>&amp;Exemplo:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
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
        <translation> (ignorado: %1)</translation>
    </message>
    <message>
        <source>Si&amp;te:</source>
        <translation>Si&amp;te:</translation>
    </message>
    <message>
        <source>example.com</source>
        <translation>example.com</translation>
    </message>
    <message>
        <source>Rules have at most %1 characters: the rest was left out.</source>
        <translation>As regras têm no máximo %1 caracteres: o restante foi deixado de fora.</translation>
    </message>
    <message>
        <source>No rules are known for &quot;%1&quot;.</source>
        <translation>Não há regras conhecidas para “%1”.</translation>
    </message>
    <message>
        <source>Counting the passwords these rules allow...</source>
        <translation>Contando as senhas que estas regras permitem...</translation>
    </message>
    <message>
        <source>Left out of the sets, as not printable ASCII: %1</source>
        <translation>Deixados de fora dos conjuntos, por não serem ASCII imprimível: %1</translation>
    </message>
</context>
<context>
    <name>SpoolView</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>%1 passwords are too many to copy. Save... writes the whole list to a file.</source>
        <translation>%1 senhas são demais para copiar. Salvar... grava a lista inteira em um arquivo.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Selecionar &amp;tudo</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Sobre o %1</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licença</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>Arquivo não encontrado!</translation>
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
        <translation>&amp;Agradecimentos...</translation>
    </message>
    <message>
        <source>How to &amp;uninstall...</source>
        <translation>Como &amp;desinstalar...</translation>
    </message>
    <message>
        <source>&amp;License...</source>
        <translation>&amp;Licença...</translation>
    </message>
</context>
<context>
    <name>TAppForm</name>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Outros</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Força</translation>
    </message>
    <message>
        <source>Generate &amp;Multiple Passwords...</source>
        <translation>Gerar &amp;várias senhas...</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>Ar&amp;quivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configurações</translation>
    </message>
    <message>
        <source>&amp;Automatically Copy Generated Password</source>
        <translation>Copiar &amp;automaticamente a senha gerada</translation>
    </message>
    <message>
        <source>Leave Out &amp;Look-Alike Characters</source>
        <translation>Omitir caracteres &amp;parecidos</translation>
    </message>
    <message>
        <source>Random passwords leave out %1, from the classes and from Others</source>
        <translation>Senhas aleatórias omitem %1, das classes e de Outros</translation>
    </message>
    <message>
        <source>Use &amp;Every Chosen Class</source>
        <translation>Usar &amp;todas as classes escolhidas</translation>
    </message>
    <message>
        <source>Every random password holds a character of each ticked class</source>
        <translation>Cada senha aleatória contém um caractere de cada classe marcada</translation>
    </message>
    <message>
        <source>&amp;Reset to Defaults...</source>
        <translation>&amp;Restaurar padrões...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>Online &amp;Help</source>
        <translation>A&amp;juda online</translation>
    </message>
    <message>
        <source>&amp;Update Notifications</source>
        <translation>Notificações de &amp;atualização</translation>
    </message>
    <message>
        <source>Send &amp;Feedback...</source>
        <translation>Enviar &amp;comentários...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Sobre...</translation>
    </message>
    <message>
        <source>Estimate: %1 bits</source>
        <translation>Estimativa: %1 bits</translation>
    </message>
    <message>
        <source>; generator: %1 bits</source>
        <translation>; gerador: %1 bits</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Restart Application?</source>
        <translation>Reiniciar o aplicativo?</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmação</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>&amp;Length:</source>
        <translation>&amp;Tamanho:</translation>
    </message>
    <message>
        <source>&amp;Random</source>
        <translation>A&amp;leatória</translation>
    </message>
    <message>
        <source>&amp;Memorable</source>
        <translation>&amp;Memorável</translation>
    </message>
    <message>
        <source>&amp;Passphrase</source>
        <translation>Fr&amp;ase secreta</translation>
    </message>
    <message>
        <source>&amp;Integers:</source>
        <translation>&amp;Números:</translation>
    </message>
    <message>
        <source>&amp;Uppercase:</source>
        <translation>Maiú&amp;sculas:</translation>
    </message>
    <message>
        <source>O&amp;thers:</source>
        <translation>O&amp;utros:</translation>
    </message>
    <message>
        <source>&amp;Keyword:</source>
        <translation>&amp;Palavra:</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Gerar</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>&amp;Bits wanted:</source>
        <translation>&amp;Bits desejados:</translation>
    </message>
    <message>
        <source>Random passwords get the shortest length whose bits reach this; 0 for off</source>
        <translation>Senhas aleatórias usam o menor tamanho que alcança estes bits; 0: desligado</translation>
    </message>
    <message>
        <source>Lower&amp;case:</source>
        <translation>M&amp;inúsculas:</translation>
    </message>
    <message>
        <source>&amp;No profile</source>
        <translation>Nen&amp;hum perfil</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>C&amp;opiar</translation>
    </message>
    <message>
        <source>&amp;Clear the Clipboard After</source>
        <translation>&amp;Limpar a área de transferência após</translation>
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
        <translation>Limpar a área de transferência a&amp;gora</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>Profile &quot;%1&quot; is in use: its rules choose the characters.</source>
        <translation>O perfil &quot;%1&quot; está em uso: suas regras escolhem os caracteres.</translation>
    </message>
    <message>
        <source>&amp;Breach List...</source>
        <translation>Lista de &amp;vazamentos...</translation>
    </message>
    <message>
        <source>A list of breached passwords that typed passwords are looked up in</source>
        <translation>Uma lista de senhas vazadas na qual as senhas digitadas são procuradas</translation>
    </message>
    <message>
        <source>&amp;Forget Breach List</source>
        <translation>&amp;Esquecer a lista de vazamentos</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*)|*</source>
        <translation>Arquivo de texto (*.txt)|*.txt|Todos os arquivos (*)|*</translation>
    </message>
    <message>
        <source>Choose a Breach List</source>
        <translation>Escolher uma lista de vazamentos</translation>
    </message>
    <message>
        <source>Show as &amp;QR Code...</source>
        <translation>Mostrar como código &amp;QR...</translation>
    </message>
    <message>
        <source>There is no password to show: generate one first.</source>
        <translation>Não há senha para mostrar: gere uma primeiro.</translation>
    </message>
    <message>
        <source>settings.ini could not be read: it was moved to &quot;%1&quot;, and the options start from their defaults.</source>
        <translation>Não foi possível ler settings.ini: o arquivo foi movido para “%1”, e as opções voltam aos valores padrão.</translation>
    </message>
</context>
<context>
    <name>TFeedbackForm</name>
    <message>
        <source>Failure</source>
        <translation>Falha</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Sucesso</translation>
    </message>
    <message>
        <source>I &amp;like it!</source>
        <translation>&amp;Gostei!</translation>
    </message>
    <message>
        <source>I &amp;dislike it!</source>
        <translation>&amp;Não gostei!</translation>
    </message>
    <message>
        <source>%1 feedback</source>
        <translation>Comentários sobre o %1</translation>
    </message>
    <message>
        <source>We would really appreciate your feedback.</source>
        <translation>Gostaríamos muito de saber sua opinião.</translation>
    </message>
    <message>
        <source>&amp;What did you like or dislike?</source>
        <translation>O &amp;que você gostou ou não gostou?</translation>
    </message>
    <message>
        <source>Include my &amp;e-mail:</source>
        <translation>Incluir meu &amp;e-mail:</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Envi&amp;ar</translation>
    </message>
    <message>
        <source>Invalid e-mail address!</source>
        <translation>Endereço de e-mail inválido!</translation>
    </message>
    <message>
        <source>Your feedback is received.

Thank you!</source>
        <translation>Seus comentários foram recebidos.

Obrigado!</translation>
    </message>
    <message>
        <source>Something went wrong. Your feedback could not be delivered.

Please try again later.</source>
        <translation>Algo deu errado. Não foi possível entregar seus comentários.

Tente novamente mais tarde.</translation>
    </message>
</context>
<context>
    <name>TFormMultiPassword</name>
    <message>
        <source>Generate Multiple Passwords</source>
        <translation>Gerar várias senhas</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Senhas</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Generating</source>
        <translation>Gerando</translation>
    </message>
    <message>
        <source>Editable list of %1.</source>
        <translation>Lista editável de %1.</translation>
    </message>
    <message>
        <source>Read-only view of %1, kept in a temporary file in %2 until this window closes; Save... writes them all.</source>
        <translation>Visualização somente leitura de %1, mantidas em um arquivo temporário em %2 até que esta janela seja fechada; Salvar... grava todas.</translation>
    </message>
    <message>
        <source>Stopped by an error: %1 of %2 were made and are kept. </source>
        <translation>Interrompido por um erro: %1 de %2 foram geradas e mantidas. </translation>
    </message>
    <message>
        <source>Cancelled: %1 of %2 were made and are kept. </source>
        <translation>Cancelado: %1 de %2 foram geradas e mantidas. </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>%1 need %2 of room while they are shown, but the temporary folder %3 has only %4 free. Choose fewer passwords, or make room there.</source>
        <translation>%1 precisam de %2 de espaço enquanto são exibidas, mas a pasta temporária %3 tem apenas %4 livres. Escolha menos senhas ou libere espaço nela.</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Salvo em %1.</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Salvando</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>Nada foi salvo.</translation>
    </message>
    <message>
        <source>Saving cancelled: no file was written.</source>
        <translation>Salvamento cancelado: nenhum arquivo foi gravado.</translation>
    </message>
    <message>
        <source>Saved %1 to %2.</source>
        <translation>%1 salvas em %2.</translation>
    </message>
    <message>
        <source>%1: %2 of %3 (%4 a second)...</source>
        <translation>%1: %2 de %3 (%4 por segundo)...</translation>
    </message>
    <message>
        <source>1 password</source>
        <translation>1 senha</translation>
    </message>
    <message>
        <source>%1 passwords</source>
        <translation>%1 senhas</translation>
    </message>
    <message>
        <source>Text File (*.txt)|*.txt|Any File (*.*)|*.*</source>
        <translation>Arquivo de texto (*.txt)|*.txt|Todos os arquivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>&amp;How many:</source>
        <translation>&amp;Quantidade:</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Gerar</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Salvar...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>%1 is not finished. Stop it and close the window?</source>
        <translation>%1 não terminou. Parar e fechar a janela?</translation>
    </message>
    <message>
        <source>&amp;Stop and Close</source>
        <translation>&amp;Parar e fechar</translation>
    </message>
    <message>
        <source>&amp;Go On</source>
        <translation>&amp;Continuar</translation>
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
        <translation>Fechar</translation>
    </message>
    <message>
        <source>UPDATE AVAILABLE</source>
        <translation>ATUALIZAÇÃO DISPONÍVEL</translation>
    </message>
    <message>
        <source>Click to download %1 %2</source>
        <translation>Clique para baixar o %1&#xa0;%2</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Character set cannot be empty!</source>
        <translation>O conjunto de caracteres não pode estar vazio!</translation>
    </message>
</context>
<context>
    <name>refusals</name>
    <message>
        <source>The length must be at least %1 to use each of the %1 chosen classes.</source>
        <translation>O tamanho deve ser de pelo menos %1 para usar cada uma das %1 classes escolhidas.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters hold every chosen class too rarely to be found: choose a greater length, or fewer classes.</source>
        <translation>Senhas de %1 caracteres contêm todas as classes escolhidas raramente demais para serem encontradas: escolha um tamanho maior ou menos classes.</translation>
    </message>
    <message>
        <source>No password can meet these rules: minlength is greater than maxlength.</source>
        <translation>Nenhuma senha pode cumprir estas regras: minlength é maior que maxlength.</translation>
    </message>
    <message>
        <source>The length must be %1 characters, as the password rules say.</source>
        <translation>O tamanho deve ser de %1 caracteres, como dizem as regras de senha.</translation>
    </message>
    <message>
        <source>The length must be %1 to %2 characters, as the password rules say.</source>
        <translation>O tamanho deve ser de %1 a %2 caracteres, como dizem as regras de senha.</translation>
    </message>
    <message>
        <source>No password of %1 characters can meet these rules.</source>
        <translation>Nenhuma senha de %1 caracteres pode cumprir estas regras.</translation>
    </message>
    <message>
        <source>Passwords of %1 characters meet these rules too rarely to be found: choose another length, or looser rules.</source>
        <translation>Senhas de %1 caracteres cumprem estas regras raramente demais para serem encontradas: escolha outro tamanho ou regras mais flexíveis.</translation>
    </message>
    <message>
        <source>No length up to %1 gives %2 bits with these options.</source>
        <translation>Nenhum tamanho até %1 dá %2 bits com estas opções.</translation>
    </message>
    <message>
        <source>No length from %1 to %2 gives %3 bits under these rules.</source>
        <translation>Nenhum tamanho de %1 a %2 dá %3 bits com estas regras.</translation>
    </message>
</context>
</TS>
