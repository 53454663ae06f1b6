#!/usr/bin/env bash
# Holds the engine's folders to their order: a folder includes only itself and the folders
# below it, no folder includes the operations in engine/ itself, no engine file includes Qt or
# anything above the engine. The session above it includes only the engine and itself, no Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
declare -A allowed=(
  [base]="base"
  [model]="base model"
  [optics]="base model optics"
  [trace]="base model optics trace"
  [layout]="base model optics trace layout"
  [evaluation]="base model optics trace evaluation"
  [files]="base model optics trace files"
  [editing]="base model optics trace files editing"
  [synthesis]="base model optics trace files synthesis"
)
status=0
# A file of `layer` includes nothing quoted outside the folders `within` (an extended regex),
# and no Qt.
keepsTo() {
  local file=$1 layer=$2 within=$3 line
  while IFS= read -r line; do
    echo "$file: the $layer may not include ${line#\#include }"; status=1
  done < <(grep '^#include "' "$file" | grep -vE "^#include \"($within)/" || true)
  if grep -q '^#include <Q' "$file"; then echo "$file: includes Qt"; status=1; fi
}
while IFS= read -r file; do
  folder=${file#engine/}
  folder=${folder%%/*}
  [[ $folder == *.* ]] && folder=""          # a file of engine/ itself
  if [[ -n $folder && -z ${allowed[$folder]+x} ]]; then
    echo "$file: engine/$folder/ is not a known engine folder"; status=1; continue
  fi
  while IFS= read -r line; do
    target=${line#*\"engine/}
    target=${target%%\"*}
    if [[ $target != */* ]]; then
      [[ -n $folder ]] && { echo "$file: includes engine/$target of engine/ itself"; status=1; }
      continue
    fi
    [[ -z $folder ]] && continue
    tfolder=${target%%/*}
    if [[ " ${allowed[$folder]} " != *" $tfolder "* ]]; then
      echo "$file: engine/$folder/ may not include engine/$target"; status=1
    fi
  done < <(grep -o '^#include "engine/[^"]*"' "$file" || true)
  keepsTo "$file" engine engine
done < <(find engine -name '*.h' -o -name '*.cpp' | sort)
while IFS= read -r file; do keepsTo "$file" session 'engine|session'; done < <(find session -name '*.h' -o -name '*.cpp' | sort)
exit $status
