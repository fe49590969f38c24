#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test that mounts small file systems: as it is for root, and for an ordinary user as root
# of a user and mount namespace of its own (unshare -r -m), where its mounts are its own and vanish
# with it. Without user namespaces the test runs as it is, and its mounting cases say they skip.
if [ "$(id -u)" -ne 0 ] && unshare -r -m true 2>/dev/null; then
    exec unshare -r -m -- "$@"
fi
exec "$@"
