# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# What the game needs from Debian, and a way to install what is missing; sourced by run.sh and test.sh.

# To build and start the game.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core)
# To run every test headless, to build the benchmarks and the fuzz target, and to build and check the Debian package;
# a session bus, the accessibility bus and a client of it, to play as a screen reader does; a Wayland compositor and
# Qt's Wayland plugin, to play natively on Wayland.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-apps openbox libbenchmark-dev clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream clang-format reuse lintian
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0 sway qt6-wayland)

# ensure_packages NAME...: installs those of the named Debian packages that are not installed yet.
ensure_packages() {
  local missing=()
  local name
  for name in "$@"; do
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || missing+=("$name")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_game: configures build/ once with the default preset (Ninja, RelWithDebInfo, warnings as errors), then builds
# the game alone and what it needs: test.sh builds the rest in the same build/, so nothing is built twice.
build_game() {
  [ -f build/CMakeCache.txt ] || cmake --preset default
  cmake --build --preset game
}
