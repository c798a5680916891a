#!/bin/sh
# Stands in for quillon-cli ($QUILLON_CLI) when help2man writes its manual page:
# --help gives the program's help with the help of every command after the list of
# commands, and the exit statuses and examples in sections of their own. Other
# options go to the program itself. The help may be in any language the program
# speaks: its headings are found by what follows them, not by their words.
set -eu
cli=${QUILLON_CLI:?QUILLON_CLI must name quillon-cli}
[ "${1-}" = --help ] || exec "$cli" "$@"

help=$("$cli" --help)
# The heading line (no indent, ending in a colon) above the first line that matches $1.
heading() {
    printf '%s\n' "$help" | awk -v line="$1" '/^[^ ].*:$/ { h = $0 } $0 ~ line { print h; exit }'
}
commands=$(heading '^  generate  ')
status=$(heading '^  0  ')
options=$(heading '^  -h, --help')
# The words before the program's name on the usage line ("Usage: ").
usage=$(printf '%s\n' "$help" | sed -n '1s/^\(.*\)quillon-cli .*/\1/p')
# The heading of the arguments, the one after the options in the help of a command that takes some.
arguments=$("$cli" estimate --help | awk -v o="$options" '$0 == o { seen = 1; next } seen && /^[^ ].*:$/ { print; exit }')

# A heading as help2man's mark of a section, "*Name*" (no colon, nor the space before
# one that French puts).
section() { printf '*%s*' "$(printf '%s' "${1%:}" | sed 's/ *$//')"; }

# The options' heading would start OPTIONS again.
printf '%s\n' "$help" | sed -e "/^$status\$/,\$d" -e "s/^$commands\$/$(section "$commands")/"
for command in $(printf '%s\n' "$help" | sed -n "/^$commands\$/,/^\$/s/^  \([a-z][a-z-]*\)  .*/\1/p"); do
    echo
    "$cli" "$command" --help | sed -e "1s/^$usage\(.*\)/$command:\n  \1/" -e "/^$options\$/d" -e "/^$arguments\$/d"
done
echo
printf '%s\n' "$help" | sed -n -e "s/^$status\$/$(section "$status")/" -e "/^$(section "$status" | sed 's/\*/\\*/g')\$/,\$p"
