#!/usr/bin/env bash
# Keeps the windows apart: only the composition root (windows/main/workbench.*, window_set.*)
# knows every window. Any other file of windows/ includes a window's header only when it is
# that window's own file, one that defines members of the window's class. The windows are the
# classes the window set holds; each is found in the header that declares it.
set -euo pipefail
cd "$(dirname "$0")/.."
root='^windows/main/(workbench|window_set)\.(h|cpp)$'
status=0
declare -A classes=() # a window's header -> the window classes it declares
while IFS= read -r class; do
  header=$(grep -lE "^class $class( final)? *[:{]" $(find windows -name '*.h') || true)
  if [[ -z $header ]]; then
    echo "windows/main/window_set.h: no header of windows/ declares the window $class"; status=1; continue
  fi
  classes[$header]="${classes[$header]:-} $class"
done < <(awk '/^struct WindowSet/,/^};/' windows/main/window_set.h |
         grep -oE '^\s+[A-Za-z_]+\* [A-Za-z_]+' | awk '$1 != "QWidget*" {sub(/\*$/, "", $1); print $1}')
while IFS= read -r file; do
  [[ $file =~ $root ]] && continue
  while IFS= read -r header; do
    [[ -z ${classes[$header]+x} || $file == "$header" ]] && continue
    own=0
    for class in ${classes[$header]}; do
      grep -qE "^([A-Za-z_].*[^A-Za-z_0-9])?$class::~?[A-Za-z_]+\(" "$file" && own=1
    done
    if ((own == 0)); then
      echo "$file: includes $header of the window ${classes[$header]# } and defines none of its members"
      status=1
    fi
  done < <(grep -oE '^#include "windows/[^"]*"' "$file" | sed -E 's/^#include "(.*)"$/\1/' || true)
done < <(find windows -name '*.h' -o -name '*.cpp' | sort)
exit $status
