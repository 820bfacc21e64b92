#!/usr/bin/env bash
# Checks that each layer links only the layers beneath it, and that its code calls into no
# layer it does not link. Reads the layers, bottom up, as "name archive link-libraries" lines
# written at configure time (the link libraries joined by '|').
set -euo pipefail
list=$1
nm=${2:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=()
declare -A archive links
while read -r name file libs; do
    names+=("$name")
    archive[$name]=$file
    links[$name]=${libs:-}
done <"$list"

status=0
declare -A below closure
for ((i = 0; i < ${#names[@]}; i++)); do
    layer=${names[i]}
    below[$layer]=" ${names[*]:0:i} "
    closure[$layer]=" "
    IFS='|' read -ra libs <<<"${links[$layer]}"
    for lib in "${libs[@]}"; do
        case " ${names[*]} " in *" $lib "*) ;; *) continue ;; esac
        if [[ ${below[$layer]} != *" $lib "* ]]; then
            echo "$layer links $lib, which is not beneath it"
            status=1
        else
            closure[$layer]+="$lib ${closure[$lib]} "
        fi
    done
    # Strong definitions only: inline functions and templates are emitted weakly wherever used.
    "$nm" -g --defined-only "${archive[$layer]}" | awk 'NF == 3 && $2 ~ /^[TDBRSG]$/ {print $3}' | sort -u >"$work/$layer.def"
    "$nm" -g --undefined-only "${archive[$layer]}" | awk '{print $NF}' | sort -u | comm -23 - "$work/$layer.def" >"$work/$layer.undef"
done

for layer in "${names[@]}"; do
    for other in "${names[@]}"; do
        [ "$other" = "$layer" ] && continue
        [[ ${closure[$layer]} == *" $other "* ]] && continue
        used=$(comm -12 "$work/$layer.undef" "$work/$other.def" | head -3)
        if [ -n "$used" ]; then
            echo "$layer uses $other without linking it, e.g.:"
            echo "$used" | sed 's/^/    /'
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "layers link downward only: ${names[*]}"
exit $status
