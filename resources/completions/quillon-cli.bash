# bash completion for quillon-cli                                  -*- shell-script -*-

_quillon_cli() {
    local cur prev words cword
    _init_completion || return

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            generate | passphrase | estimate | profiles)
                command=${words[i]}
                break
                ;;
        esac
    done

    case $prev in
        -o | --output | --wordlist)
            _filedir
            return
            ;;
        -l | --length | -n | --count | -w | --words | -s | --separator | --others | -k | --keyword | \
            --rules | --min-bits)
            return
            ;;
        --profile | remove)
            # The saved profiles' names, one a line (they may hold blanks).
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(quillon-cli profiles 2>/dev/null | cut -f1)" -- "$cur"))
            return
            ;;
    esac

    local options
    case $command in
        generate)
            options="--length --count --no-digits --no-lower --no-upper --no-others --others --keyword
                     --no-look-alikes --each-class --rules --profile --min-bits --entropy --output --help"
            ;;
        passphrase)
            options="--words --separator --capitalise --wordlist --count --entropy --output --help"
            ;;
        estimate)
            options="--help"
            [[ $cur == -* ]] || return
            ;;
        profiles)
            if [[ $cur == -* ]]; then
                options="--rules --help"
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
                COMPREPLY=($(compgen -W "generate passphrase estimate profiles" -- "$cur"))
                return
            fi
            ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
} &&
    complete -F _quillon_cli quillon-cli
