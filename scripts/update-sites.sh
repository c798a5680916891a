#!/usr/bin/env bash
# Refreshes the known sites' rules that the program ships (resources/sites/) from a copy of
# quirks/password-rules.json of the password-manager-resources project, run by hand:
#   scripts/update-sites.sh PATH/TO/password-rules.json [COMMIT]
# COMMIT, the project's commit the copy comes from, goes into resources/sites/LICENSE.
# The build never fetches anything; review the change (git diff) and run the tests
# (Sites.* in core_tests read every rule) before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
source=${1:?usage: scripts/update-sites.sh PATH/TO/password-rules.json [COMMIT]}
commit=${2:-}
target=resources/sites/password-rules.json
python3 - "$source" <<'PY'
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    sites = json.load(f)
if not isinstance(sites, dict) or not sites:
    sys.exit("update-sites.sh: not a file of sites' rules: " + sys.argv[1])
for domain, entry in sites.items():
    if not isinstance(entry, dict) or not isinstance(entry.get("password-rules"), str):
        sys.exit("update-sites.sh: the entry of %s has no password-rules" % domain)
print("update-sites.sh: %d sites" % len(sites))
PY
# The file as the project has it, byte for byte.
cp -- "$source" "$target"
chmod 644 "$target"
if [[ -n $commit ]]; then
  sed -i -E "s/commit [0-9a-f]+\)/commit $commit)/" resources/sites/LICENSE
fi
git --no-pager diff --stat -- resources/sites/
