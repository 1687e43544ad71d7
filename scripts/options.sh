# Sourced by the scripts that take options: reads them into variables and prints the script's
# usage (the comment at its head, from its second line) for an option it does not know.
#
#   parse_options "n:kills s:seed" "$@"; shift "$options_used"
# sets $kills from -n and $seed from -s; $options_used is how many arguments the options took.
parse_options() {
  local wanted=$1 letters= pair option OPTIND=1
  local -A names=()
  shift
  for pair in $wanted; do
    letters+="${pair%%:*}:"
    names[${pair%%:*}]=${pair#*:}
  done
  while getopts "$letters" option; do
    if [ -z "${names[$option]:-}" ]; then
      sed -n '2,/^[^#]/{/^#/p}' "$0"
      exit 2
    fi
    printf -v "${names[$option]}" '%s' "$OPTARG"
  done
  options_used=$((OPTIND - 1))
}
