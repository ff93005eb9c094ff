#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Checks that every file of the project says under which licence it stands, in a clone or in a plain source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without git, reuse takes every file under the root for the project's own, build folders too. So it looks at a
# copy of the tree without them, the same files that .gitignore leaves to git.
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -cf - --anchored --exclude=./.git --exclude='./build*' . | tar -xf - -C "$copy"
reuse --root "$copy" lint
