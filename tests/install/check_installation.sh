#!/bin/sh
# Checks a laid-out installation folder (oggcus/, norme/, esempi/); see check_installation.py.
exec python3 "$(dirname "$0")/check_installation.py" "$@"
