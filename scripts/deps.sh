#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Fast when everything is already there: dpkg is asked first, apt only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libimgui-dev
  libpugixml-dev libjpeg62-turbo-dev libpng-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libgl1-mesa-dev libegl-mesa0 mesa-utils xvfb xauth
  fonts-dejavu-core locales
)

# The web version's tools (scripts/web.sh): emscripten, dpkg-dev for apt-get source, stb
# for the font reader, Debian's chromium for the browser tests and googletest's source for
# the tests in Node. Only with --web, so ./run.sh stays quick.
web_packages=(emscripten dpkg-dev chromium libstb-dev googletest)
web=""
if [ "${1:-}" = "--web" ]; then
  packages=("${web_packages[@]}")
  web=1
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# The number-text test runs under a German locale (decimal comma) to show that course files
# keep their "." whatever the user's language.
german_locale() {
  if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    return 0
  fi
  echo "Generating the de_DE.UTF-8 locale"
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm installs the browser tests' driver (tests/web/package-lock.json). A Node.js that
# brings its own npm needs no Debian package for it.
if [ -n "$web" ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
german_locale
