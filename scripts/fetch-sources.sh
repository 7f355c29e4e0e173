#!/usr/bin/env bash
# Third-party sources that have no mingw package are taken from Debian's source packages
# into third_party/ (not committed). Nothing to fetch yet.
set -euo pipefail
