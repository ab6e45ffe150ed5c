#!/usr/bin/env bash
# Installs the Debian packages the build, the tools and the tests need, when missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libexpat1-dev libpng-dev libjpeg-dev zlib1g-dev libtinyxml-dev
  libsdl2-dev libopenal-dev libvorbis-dev libogg-dev libglm-dev
  libfreetype-dev fonts-dejavu-core
  libgl1-mesa-dri libegl1 libegl-mesa0
  xvfb openbox libx11-dev libxext-dev libxtst-dev libxdamage-dev
  strace
)
# CI's extras: --fuzz the compiler and linker of the fuzzers and the
# sanitized tests, --format the format check.
for extra in "$@"; do
  case $extra in
    --fuzz) packages+=(clang libclang-rt-14-dev lld) ;;
    --format) packages+=(clang-format) ;;
    *) echo "deps.sh: unknown option $extra" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
