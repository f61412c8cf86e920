#!/usr/bin/env bash
# Runs a check with a tool that may not be installed: SkipWithout.sh TOOL COMMAND...
# prints the command's output, or says that the tool is missing and ends with 77 (skipped).
set -euo pipefail
tool=$1
shift
if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/bootstrap installs it)"
    exit 77
fi
echo "$*:"
exec "$@"
