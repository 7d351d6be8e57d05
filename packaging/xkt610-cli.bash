# bash completion for xkt610-cli

_xkt610_cli_ports() {
    xkt610-cli ports 2>/dev/null
}

_xkt610_cli() {
    local cur prev words cword
    _init_completion || return

    # The commands and their options come from the program's own help, so they cannot drift.
    local commands
    commands=$(xkt610-cli --help 2>/dev/null | awk '/^commands:/ {f = 1; next} f && /^  [a-z]/ {print $1} /^$/ {f = 0}')
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            -*) ;;
            *) command="${words[i]}"; break ;;
        esac
    done

    case "$prev" in
        --port)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(_xkt610_cli_ports)" -- "$cur"))
            return ;;
        --out|--backup|--base)
            _filedir KT128
            return ;;
        --model)
            COMPREPLY=($(compgen -W "U P V" -- "$cur"))
            return ;;
        --language)
            COMPREPLY=($(compgen -W "ch eng" -- "$cur"))
            return ;;
        --paper)
            COMPREPLY=($(compgen -W "A4 Letter" -- "$cur"))
            return ;;
    esac

    if [[ -z "$command" ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    if [[ "$cur" == -* ]]; then
        local options
        options=$(xkt610-cli "$command" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi

    case "$command" in
        detect)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(_xkt610_cli_ports)" -- "$cur")) ;;
        export-csv)
            if [[ "$prev" == *.KT128 ]]; then _filedir csv; else _filedir KT128; fi ;;
        import-csv)
            if [[ "$prev" == *.csv ]]; then _filedir KT128; else _filedir csv; fi ;;
        card)
            if [[ "$prev" == *.KT128 ]]; then _filedir pdf; else _filedir KT128; fi ;;
        ports|history) ;;
        *)
            _filedir KT128 ;;
    esac
}

complete -F _xkt610_cli xkt610-cli
