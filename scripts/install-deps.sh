#!/usr/bin/env bash
# Installs the Debian packages that are missing: `install-deps.sh run` those the build and the
# program need, `install-deps.sh test` (the default) those and what the tests and benchmarks need.
set -euo pipefail
run_packages=(g++ cmake ninja-build pkg-config libmariadb-dev libpugixml-dev zlib1g-dev libcurl4-openssl-dev
              p7zip-full qt6-base-dev qt6-qpa-plugins libcrypt-dev libxcb1-dev libxcb-keysyms1-dev)
test_packages=(libgtest-dev libgmock-dev mariadb-server mariadb-client gzip time fonts-dejavu-core clang-format
               qt6-l10n-tools)
case ${1:-test} in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
