#!/usr/bin/env bash
# Builds Tallyvane when needed and starts it on the books in DIR (default: books/ beside this script).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" --target tallyvane tvhelp >/dev/null
dir="${1:-$here/books}"
mkdir -p "$dir"
cp "$here/build/TVHELP.HLP" "$dir/TVHELP.HLP"
cd "$dir"
exec "$here/build/tallyvane"
