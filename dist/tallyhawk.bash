# bash completion for tallyhawk. The commands, options and the valid texts of TYPE, KEY and
# CRITERION come from the program's own --help, so they never fall out of step with it.

# Prints the texts listed under "NAME, one of..." in the help text on stdin.
_tallyhawk_choices() {
  awk -v name="$1" 'index($0, name ", one of") == 1 { listing = 1; next }
                    listing && /^  / { sub(/^  /, ""); print; next }
                    listing { exit }'
}

_tallyhawk() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]} command="" i
  for ((i = 1; i < COMP_CWORD; ++i)); do
    case ${COMP_WORDS[i]} in
      -C) ((++i)) ;;
      -*) ;;
      *) command=${COMP_WORDS[i]}; break ;;
    esac
  done

  local IFS=$'\n' words
  if [[ -z $command ]]; then
    if [[ $prev == -C ]]; then
      COMPREPLY=($(compgen -d -- "$cur"))
    else
      words=$("$program" --help 2>/dev/null | awk '/^commands:/ { c = 1; next } c && /^  / { print $1 }')
      COMPREPLY=($(compgen -W "$words"$'\n-C\n--help\n--version' -- "$cur"))
    fi
    return
  fi

  local help
  help=$("$program" "$command" --help 2>/dev/null) || return
  case $prev in
    --type) words=$(_tallyhawk_choices TYPE <<<"$help") ;;
    --by)
      words=$(_tallyhawk_choices CRITERION <<<"$help")
      [[ -n $words ]] || words=$(_tallyhawk_choices KEY <<<"$help")
      ;;
    --game-dir | --site) COMPREPLY=($(compgen -d -- "$cur")); return ;;
    --out)
      if [[ $command == site ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
      else
        COMPREPLY=($(compgen -f -- "$cur"))
      fi
      return
      ;;
    --comment | --max | --top | --backup | --since | --until) return ;;
    *) words=$(sed -n 1p <<<"$help" | grep -o -- '--[a-z-]*' | sort -u)$'\n--help' ;;
  esac
  local unquoted=${cur#[\"\']} choice
  COMPREPLY=()
  for choice in $(compgen -W "$words" -- "$unquoted"); do
    COMPREPLY+=("$(printf '%q' "$choice")")
  done
}

complete -F _tallyhawk tallyhawk
