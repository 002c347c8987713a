#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Pastiq needs to build, run and test, when any is missing.
# Usage: scripts/install-deps.sh [--tests] [--sanitizers]
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-image-formats-plugins libssl-dev libsimdjson-dev libxcb1-dev
    libxcb-xtest0-dev libxcb-keysyms1-dev libxcb-xfixes0-dev libxkbcommon-x11-dev zlib1g-dev x11proto-dev libcanberra-dev
    libstartup-notification0-dev libwayland-dev
    libbenchmark-dev
    avahi-daemon
    # Making the Debian package: dpkg-buildpackage with debhelper (debian/rules).
    dpkg-dev debhelper
    # The window application: Qt Quick with its QML modules, SVG pictures, the fallback icon theme.
    qt6-declarative-dev qt6-svg-dev libqt6svg6
    # The QML module's build (qmltyperegistrar, qmlcachegen) and the qmllint test.
    qt6-declarative-dev-tools
    # The translations: lrelease builds the catalogues into the program (lupdate keeps them).
    qt6-l10n-tools
    qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
    qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtquick-window
    adwaita-icon-theme fonts-dejavu-core
)
for option in "$@"; do
    case "$option" in
        --tests)
            # The other side of the clipboard: two browsers and GTK (for Python) play the
            # applications people copy and paste with.
            packages+=(xvfb xauth xclip xdotool x11-utils openbox dbus iproute2 util-linux
                python3-dbusmock chromium firefox-esr python3-gi gir1.2-gtk-3.0
                libgl1-mesa-dri at-spi2-core python3-pyatspi
                desktop-file-utils man-db appstream sway wl-clipboard zsh fish)
            ;;
        --sanitizers)  # clang with the sanitizer and libFuzzer runtimes
            packages+=(clang libclang-rt-dev)
            ;;
        *)
            echo "unknown option $option" >&2
            exit 2
            ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
