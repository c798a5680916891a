# fish completion for quillon-cli

set -l commands generate passphrase estimate wordlists profiles sites
complete -c quillon-cli -f
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'Display help'
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -l version -d 'Display version information'
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -a generate -d 'Build passwords'
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -a passphrase -d 'Build passphrases of random words'
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -a estimate -d 'Estimate the strength of passwords in bits'
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -a wordlists -d 'List the word lists that the system offers'
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -a profiles -d 'List, add and remove profiles of password rules'
complete -c quillon-cli -n "not __fish_seen_subcommand_from $commands" -a sites -d 'List the sites whose password rules Quillon knows'

set -l gen "__fish_seen_subcommand_from generate"
complete -c quillon-cli -n $gen -s l -l length -x -d 'Length of each password'
complete -c quillon-cli -n $gen -s n -l count -x -d 'Number of passwords'
complete -c quillon-cli -n $gen -l no-digits -d 'Leave the digits out'
complete -c quillon-cli -n $gen -l no-lower -d 'Leave the lower-case letters out'
complete -c quillon-cli -n $gen -l no-upper -d 'Leave the upper-case letters out'
complete -c quillon-cli -n $gen -l no-others -d 'Leave the other characters out'
complete -c quillon-cli -n $gen -l others -x -d 'The other characters'
complete -c quillon-cli -n $gen -s k -l keyword -x -d 'Build memorable passwords from a word'
complete -c quillon-cli -n $gen -l no-look-alikes -d 'Leave out characters that are easily confused'
complete -c quillon-cli -n $gen -l each-class -d 'Use every chosen class at least once'
complete -c quillon-cli -n $gen -l rules -x -d "Build passwords that meet a site's password rules"
complete -c quillon-cli -n $gen -l profile -x -a '(quillon-cli profiles 2>/dev/null | cut -f1)' -d 'Build passwords that meet the rules of a profile'
complete -c quillon-cli -n $gen -l site -x -a '(quillon-cli sites --domains 2>/dev/null)' -d 'Build passwords that meet the rules of a known site'
complete -c quillon-cli -n $gen -l min-bits -x -d 'Use the shortest length whose bits reach N'
complete -c quillon-cli -n $gen -l entropy -d 'Print the bits of the output to standard error'
complete -c quillon-cli -n $gen -s o -l output -r -F -d 'Save the passwords to a file'
complete -c quillon-cli -n $gen -l qr -d 'Draw the password as a QR code on standard error'
complete -c quillon-cli -n $gen -s h -l help -d 'Display help'

set -l pp "__fish_seen_subcommand_from passphrase"
complete -c quillon-cli -n $pp -s w -l words -x -d 'Number of words'
complete -c quillon-cli -n $pp -s s -l separator -x -d 'Text between the words'
complete -c quillon-cli -n $pp -l separators -x -d 'Draw each separator from a set'
complete -c quillon-cli -n $pp -l capitalise -d 'Capitalise each word'
complete -c quillon-cli -n $pp -l digit -d 'Put a digit into one of the words'
complete -c quillon-cli -n $pp -l digits -x -d 'Put a digit of a set into one of the words'
complete -c quillon-cli -n $pp -l symbol -d 'Put a symbol into one of the words'
complete -c quillon-cli -n $pp -l symbols -x -d 'Put a symbol of a set into one of the words'
complete -c quillon-cli -n $pp -l min-word-length -x -d 'Draw only words of at least N characters'
complete -c quillon-cli -n $pp -l max-word-length -x -d 'Draw only words of at most N characters'
complete -c quillon-cli -n $pp -l min-bits -x -d 'Use the fewest words whose bits reach N'
complete -c quillon-cli -n $pp -l wordlist -r -F -a '(quillon-cli wordlists 2>/dev/null | string split -f 1 " ")' -d 'The word list: a file, or the name of a list of the system'
complete -c quillon-cli -n $pp -s n -l count -x -d 'Number of passphrases'
complete -c quillon-cli -n $pp -l entropy -d 'Print the bits of the output to standard error'
complete -c quillon-cli -n $pp -s o -l output -r -F -d 'Save the passphrases to a file'
complete -c quillon-cli -n $pp -l qr -d 'Draw the passphrase as a QR code on standard error'
complete -c quillon-cli -n $pp -s h -l help -d 'Display help'

set -l est "__fish_seen_subcommand_from estimate"
complete -c quillon-cli -n $est -l guesses -d 'Add the bits of a guesser that knows words and patterns'
complete -c quillon-cli -n $est -l breach-list -r -F -d 'Add how often each text was found in a list of breached passwords'
complete -c quillon-cli -n $est -s h -l help -d 'Display help'
complete -c quillon-cli -n "__fish_seen_subcommand_from wordlists" -s h -l help -d 'Display help'

set -l prof "__fish_seen_subcommand_from profiles"
complete -c quillon-cli -n "$prof; and not __fish_seen_subcommand_from add remove" -a 'add remove'
complete -c quillon-cli -n "$prof; and __fish_seen_subcommand_from remove" -a '(quillon-cli profiles 2>/dev/null | cut -f1)'
complete -c quillon-cli -n $prof -l rules -x -d 'The rules of the profile that add saves'
complete -c quillon-cli -n $prof -l site -x -a '(quillon-cli sites --domains 2>/dev/null)' -d 'add saves the rules of a known site'
complete -c quillon-cli -n $prof -s h -l help -d 'Display help'

set -l sites "__fish_seen_subcommand_from sites"
complete -c quillon-cli -n $sites -a '(quillon-cli sites --domains 2>/dev/null)'
complete -c quillon-cli -n $sites -l domains -d 'List the domains alone'
complete -c quillon-cli -n $sites -s h -l help -d 'Display help'
