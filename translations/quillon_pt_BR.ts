<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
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
        <source>The system&apos;s %1</source>
        <translation>%1 do sistema</translation>
    </message>
    <message>
        <source>A UTF-8 file of one word a line; empty: %1</source>
        <translation>Um arquivo UTF-8 com uma palavra por linha; vazio: %1</translation>
    </message>
    <message>
        <source>Wor&amp;d list:</source>
        <translation>&amp;Dicionário:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a word list</source>
        <translation>Escolher uma lista de palavras</translation>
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
        <translation>&amp;Arquivo</translation>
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
        <source>Options are not being saved: %1</source>
        <translation>As opções não estão sendo salvas: %1</translation>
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
        <translation>&amp;Frase secreta</translation>
    </message>
    <message>
        <source>&amp;Integers:</source>
        <translation>&amp;Números:</translation>
    </message>
    <message>
        <source>L&amp;owercase:</source>
        <translation>M&amp;inúsculas:</translation>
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
        <source>&amp;Copy</source>
        <translation>C&amp;opiar</translation>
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
        <translation>Clique para baixar o %1 %2</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Character set cannot be empty!</source>
        <translation>O conjunto de caracteres não pode estar vazio!</translation>
    </message>
</context>
</TS>
