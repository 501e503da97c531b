#!/usr/bin/env bash
# Installs every Debian package the build, the program, the sandbox and the tests use.
# Idempotent, and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev libqt6sql6 libgl-dev
  unixodbc unixodbc-dev libsqliteodbc odbc-postgresql sqlite3
  postgresql postgresql-client
  libcurl4-openssl-dev libssl-dev openssl
  libxml2-dev libxmlsec1-dev libxmlsec1-openssl xmlsec1
  libzip-dev unzip zip
  libzint-dev
  libcpp-httplib-dev
  libtesseract-dev tesseract-ocr-eng   # reading container numbers and plates in camera images
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good   # a local video camera (V4L through GStreamer)
  qt6-translations-l10n      # Qt's own dialogs (print, file chooser) in Spanish
  libgtest-dev libbenchmark-dev
  time ccache lld strace     # scripts/bench.sh: peak memory (/usr/bin/time), cached builds, fast links, disk syncs counted
  tesseract-ocr              # scripts/bench.sh: the bare command, the camera reading's reference
  xvfb xauth                 # scripts/bench.sh: the movement list painted on a real X server
  tinyproxy-bin
  zbar-tools poppler-utils
  fonts-liberation2          # Arial and Times metrics for printed vouchers
  fonts-freefont-ttf fonts-urw-base35 fonts-b612 fonts-open-sans fonts-roboto-unhinted   # the camera shots the reading is measured on: fonts apart from the painter's
  dpkg-dev file desktop-file-utils groff-base lintian   # Debian packages (cpack), their test and lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
