#!/usr/bin/env bash
# Installs the Debian packages the station needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev libsqlcipher-dev sqlcipher fonts-liberation libhpdf-dev libjpeg-dev libfontconfig-dev
  qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev
  libqrencode-dev qrencode libzxing-dev zbar-tools libgif-dev libcgif-dev giflib-tools libucl-dev libssl-dev
  poppler-utils ghostscript imagemagick xvfb xauth libx11-dev locales
  g++-aarch64-linux-gnu qemu-user libcups2-dev cups cups-client ccache lld
)

# One query for the whole list (a query per package takes seconds at every start); a package not
# known to dpkg prints no line.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '/ install ok installed$/ {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# A locale with a decimal comma: the acceptance suite runs its numbers under it as well as under the
# decimal point of C.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
  echo "Generating the locale pl_PL.UTF-8"
  $sudo localedef -i pl_PL -f UTF-8 pl_PL.UTF-8
fi
