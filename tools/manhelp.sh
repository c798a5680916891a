#!/bin/sh
# Stands in for quillon-cli ($QUILLON_CLI) when help2man writes its manual page:
# --help gives the program's help with the help of every command after the list of
# commands, and the exit statuses and examples in sections of their own. Other
# options go to the program itself.
set -eu
cli=${QUILLON_CLI:?QUILLON_CLI must name quillon-cli}
[ "${1-}" = --help ] || exec "$cli" "$@"

help=$("$cli" --help)
# help2man marks a section with a line "*Name*"; "Options:" would start OPTIONS again.
printf '%s\n' "$help" | sed -e '/^Exit status:$/,$d' -e 's/^Commands:$/*Commands*/'
for command in $(printf '%s\n' "$help" | sed -n '/^Commands:$/,/^$/s/^  \([a-z][a-z-]*\)  .*/\1/p'); do
    echo
    "$cli" "$command" --help | sed -e "1s/^Usage: \(.*\)/$command:\n  \1/" -e '/^Options:$/d' -e '/^Arguments:$/d'
done
echo
printf '%s\n' "$help" | sed -n -e 's/^Exit status:$/*Exit status*/' -e '/^\*Exit status\*$/,$p'
