#!/bin/sh
# Gives the headings that help2man writes in English (where the system lacks the locale
# that would translate them) in LANGUAGE: manheadings.sh LANGUAGE < page > page.
set -eu
case ${1:?usage: manheadings.sh LANGUAGE} in
de) name=BEZEICHNUNG description=BESCHREIBUNG seealso="SIEHE AUCH" commands=Benutzerbefehle ;;
fr) name=NOM description=DESCRIPTION seealso="VOIR AUSSI" commands="Commandes de l'utilisateur" ;;
es) name=NOMBRE description=DESCRIPCIÓN seealso="VÉASE TAMBIÉN" commands="Órdenes de usuario" ;;
pt_BR) name=NOME description=DESCRIÇÃO seealso="VEJA TAMBÉM" commands="Comandos de usuário" ;;
*) exec cat ;;
esac
sed -e "s/^\.SH NAME\$/.SH $name/" -e "s/^\.SH DESCRIPTION\$/.SH $description/" \
    -e "s/^\.SH \"SEE ALSO\"\$/.SH \"$seealso\"/" -e "/^\.TH /s/\"User Commands\"/\"$commands\"/"
