#!/usr/bin/env bash
# Installs the Debian packages that are missing: `install-deps.sh run` those the build and the
# program need, `install-deps.sh test` (the default) those and what the tests and benchmarks need;
# `headless` and `headless-test` the same for the programs without a desktop (no Qt). With
# `--missing` first (`install-deps.sh --missing run`) it only prints the missing ones, one line, and
# needs no root.
set -euo pipefail
list_only=false
if [ "${1:-}" = --missing ]; then
    list_only=true
    shift
fi
headless_packages=(g++ cmake ninja-build pkg-config libmariadb-dev libpugixml-dev zlib1g-dev libcurl4-openssl-dev
                   p7zip-full libcrypt-dev)
desktop_packages=(qt6-base-dev qt6-qpa-plugins libxcb1-dev libxcb-keysyms1-dev)
headless_test_packages=(libgtest-dev libgmock-dev mariadb-server mariadb-client gzip time clang-format openssl)
desktop_test_packages=(fonts-dejavu-core qt6-l10n-tools)
case ${1:-test} in
    run) packages=("${headless_packages[@]}" "${desktop_packages[@]}") ;;
    test) packages=("${headless_packages[@]}" "${desktop_packages[@]}" "${headless_test_packages[@]}"
                    "${desktop_test_packages[@]}") ;;
    headless) packages=("${headless_packages[@]}") ;;
    headless-test) packages=("${headless_packages[@]}" "${headless_test_packages[@]}") ;;
    *) echo "usage: $0 [--missing] [run|test|headless|headless-test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if $list_only; then
    echo "${missing[*]}"
elif [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
