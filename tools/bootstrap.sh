#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build needs and is missing.
# Does nothing when everything is there.
set -euo pipefail

packages=(cmake ninja-build g++ clang lld libclang-rt-14-dev ccache make pkg-config
          liblzma-dev libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
