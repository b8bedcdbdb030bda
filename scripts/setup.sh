#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing, then
# configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

need=()
for pkg in g++ cmake ninja-build pkg-config libsqlcipher-dev libncurses-dev googletest libgtest-dev \
           libgmock-dev libbenchmark-dev tmux procps; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
fi

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE="${TV_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$here/build" -j"$(nproc)" "$@"
