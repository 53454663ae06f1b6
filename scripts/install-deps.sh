#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need and generates the German locale the
# tests use; does nothing when all is there.
set -euo pipefail
# qt6-base-dev: the windows (its offscreen platform runs their tests); fonts-dejavu-extra: the
# program's one application font, DejaVu Sans Condensed; qt6-translations-l10n: Qt's dialogs in
# the user's language; xvfb, openbox, x11-utils: the tests that need a display with a window
# manager start their own; xdotool: they click there as the user does.
# libuemf-dev: enhanced-metafile export; emf2svg, poppler-utils: the export tests read the
# metafiles and the printed PDF pages back.
packages=(g++ cmake ninja-build googletest libgtest-dev libbenchmark-dev locales clang libclang-rt-14-dev
          qt6-base-dev fonts-dejavu-extra qt6-translations-l10n xvfb openbox x11-utils xdotool
          libuemf-dev emf2svg poppler-utils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The system-file tests run a second time under a German locale.
if ! locale -a | grep -qix 'de_DE.utf-\?8'; then
  echo "generating the locale de_DE.UTF-8"
  "${sudo[@]}" sed -i 's/^# *de_DE.UTF-8/de_DE.UTF-8/' /etc/locale.gen
  "${sudo[@]}" locale-gen
fi
