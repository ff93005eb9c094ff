#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# The layer check fails on a copy of src/ with one include that crosses the layers, and names it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/tools/check_layers.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# file | line put at its top | what the check must say
cases=(
  'toolkit/form.cpp|#include "shop/shop.h"|toolkit may not include "shop/shop.h"'
  'wardrobe/catalogue.h|#include <QWidget>|wardrobe may not include <QWidget>'
  'pictures/bitmap.cpp|#include "wardrobe/catalogue.h"|pictures may not include "wardrobe/catalogue.h"'
  'pictures/limits.h|#include <QtGlobal>|pictures may not include <QtGlobal>'
  'toolkit/image.h|#include "ui_shop.h"|toolkit may not include "ui_shop.h"'
  'wardrobe/compositor.cpp|#include "catalogue.h"|includes "catalogue.h" without its room'"'"'s name'
  'shop/shop.cpp|#  include "app/winmain.h"|shop may not include "app/winmain.h"'
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  rm -rf "$scratch/src" && cp -r "$root/src" "$scratch/src"
  printf '%s\n' "$include" | cat - "$root/src/$file" >"$scratch/src/$file"
  if output="$("$check" "$scratch/src" 2>&1)"; then
    echo "FAIL $file with $include: the check passed"
    failures=$((failures + 1))
  elif [[ "$output" != *"$file:1: $expected"* ]]; then
    echo "FAIL $file with $include: expected '$file:1: $expected', got:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $file with $include"
  fi
done

# A room the layers do not know is a fault too, so that a new folder is placed before it is used.
rm -rf "$scratch/src" && cp -r "$root/src" "$scratch/src"
mkdir "$scratch/src/sound" && echo '#include "shop/shop.h"' >"$scratch/src/sound/sound.cpp"
if "$check" "$scratch/src" >/dev/null 2>&1; then
  echo "FAIL a new room passed unplaced"
  failures=$((failures + 1))
fi

# And the tree as it stands passes.
"$check" "$root/src" >/dev/null || { echo "FAIL the tree as it stands"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
