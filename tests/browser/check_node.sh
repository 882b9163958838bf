#!/usr/bin/env bash
# Whether the node on PATH can run the browser drivers: at least the major
# version that package.json's "engines" asks for. Exits 0 when it can; otherwise
# prints one line saying what was found and what is needed, and exits 1.
# Usage: check_node.sh
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wanted="$(sed -n 's/.*"node": *">= *\([0-9][0-9]*\).*/\1/p' "$here/package.json")"

if ! command -v node >/dev/null 2>&1; then
  echo "Node.js $wanted or later is needed for the browser drivers, and there is no node on PATH"
  exit 1
fi
have="$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)"
if [[ "$have" -lt "$wanted" ]]; then
  echo "Node.js $wanted or later is needed for the browser drivers, and this node is $(node --version)"
  exit 1
fi
