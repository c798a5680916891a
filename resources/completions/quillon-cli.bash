# bash completion for quillon-cli                                  -*- shell-script -*-

_quillon_cli() {
    # -s: --option=VALUE is one word, split here into the option (prev) and the value
    # (cur), so that the value completes as after --option VALUE.
    local cur prev words cword split
    _init_completion -s || return

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            generate | passphrase | estimate | wordlists | profiles | sites)
                command=${words[i]}
                break
                ;;
        esac
    done

    case $prev in
        -o | --output | --breach-list)
            _filedir
            return
            ;;
        --wordlist)
            # The names of the system's lists, and files.
            _filedir
            COMPREPLY+=($(compgen -W "$(quillon-cli wordlists 2>/dev/null | cut -d ' ' -f 1)" -- "$cur"))
            return
            ;;
        -l | --length | -n | --count | -w | --words | -s | --separator | --others | -k | --keyword | \
            --rules | --min-bits | --separators | --digits | --symbols | --min-word-length | --max-word-length)
            return
            ;;
        --site)
            # The known sites' domains.
            COMPREPLY=($(compgen -W "$(quillon-cli sites --domains 2>/dev/null)" -- "$cur"))
            return
            ;;
        --profile | remove)
            # The saved profiles' names, one a line (they may hold blanks).
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(quillon-cli profiles 2>/dev/null | cut -f1)" -- "$cur"))
            return
            ;;
    esac

    $split && return

    local options
    case $command in
        generate)
            options="--length --count --no-digits --no-lower --no-upper --no-others --others --keyword
                     --no-look-alikes --each-class --rules --profile --site --min-bits --entropy --output --qr --help"
            ;;
        passphrase)
            options="--words --separator --separators --capitalise --digit --digits --symbol --symbols
                     --min-word-length --max-word-length --min-bits --wordlist --count --entropy --output --qr
                     --help"
            ;;
        sites)
            if [[ $cur == -* ]]; then
                options="--domains --help"
            else
                COMPREPLY=($(compgen -W "$(quillon-cli sites --domains 2>/dev/null)" -- "$cur"))
                return
            fi
            ;;
        estimate)
            options="--guesses --breach-list --help"
            [[ $cur == -* ]] || return
            ;;
        wordlists)
            options="--help"
            [[ $cur == -* ]] || return
            ;;
        profiles)
            if [[ $cur == -* ]]; then
                options="--rules --site --help"
            elif [[ $prev == profiles ]]; then
                options="add remove"
            else
                return
            fi
            ;;
        *)
            if [[ $cur == -* ]]; then
                options="--help --version"
            else
                COMPREPLY=($(compgen -W "generate passphrase estimate wordlists profiles sites" -- "$cur"))
                return
            fi
            ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
} &&
    complete -F _quillon_cli quillon-cli
