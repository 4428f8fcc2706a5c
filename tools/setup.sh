#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: installs only what is missing; does nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev qt6-svg-dev qt6-l10n-tools
  libssl-dev libsqlite3-dev libxml2-dev libxml2-utils libxslt1-dev libzip-dev zlib1g-dev
  libcurl4-openssl-dev libcups2-dev libqpdf-dev nlohmann-json3-dev libpcre2-dev
  libgtest-dev libgmock-dev libbenchmark-dev ccache clang-format
  fonts-dejavu-core fonts-lato fonts-liberation2 locales qt6-translations-l10n
  xvfb xauth poppler-utils
  cups cups-client python3-pyftpdlib sqlite3 xdg-utils zip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The Polish locale: the program runs under it and every test does (CTest
# sets LANG and LC_ALL to pl_PL.UTF-8).  On a fresh machine the locales
# package lists every locale commented out in /etc/locale.gen (or leaves no
# such file): the line is added and locale-gen builds it.
has_polish_locale() {
  local all
  all=$(locale -a 2>/dev/null || true)
  grep -qiE '^pl_PL\.utf-?8$' <<<"$all"
}
if ! has_polish_locale; then
  echo "Making the pl_PL.UTF-8 locale"
  if ! grep -qE '^[[:space:]]*pl_PL\.UTF-8[[:space:]]+UTF-8' /etc/locale.gen 2>/dev/null; then
    # A file whose last line has no line break would take the entry into it.
    if [ -s /etc/locale.gen ] && [ -n "$(tail -c 1 /etc/locale.gen)" ]; then
      echo | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    echo 'pl_PL.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" env PATH="/usr/sbin:/sbin:$PATH" locale-gen >/dev/null
  if ! has_polish_locale; then
    echo "The pl_PL.UTF-8 locale could not be made (locale-gen, /etc/locale.gen)" >&2
    exit 1
  fi
fi
