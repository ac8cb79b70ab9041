#!/bin/bash
# Builds the Debian package: build-package/kelvara_VERSION_ARCH.deb, which installs with
#   sudo apt install ./build-package/kelvara_*.deb
# It builds only what the package holds, with Debian's hardening flags, and checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
    -- kelvara kelvara-table manual package_docs
scripts/check-package.sh build-package
