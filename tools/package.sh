#!/usr/bin/env bash
# Makes the Debian package ravconv_<version>_<architecture>.deb of a Release build: builds
# build/ (or $BUILD_DIR) with tools/build.sh first, unless --no-build packages the build folder as
# it stands (it must be a complete Release build without sanitizers). The package goes into the
# build folder, or into $OUT_DIR; its path is printed.
#
# The files are the ones `cmake --install` puts under /usr, stripped, with the manual pages
# compressed, and the copyright and change log in /usr/share/doc/ravconv. Depends is worked out
# by dpkg-shlibdeps from the programs, plus what they load or show at run time: Qt's platform
# plugins and the DejaVu fonts. There are no maintainer scripts: Debian's triggers refresh the
# file type and desktop databases.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if [ "${1:-}" != --no-build ]; then
  BUILD_DIR=$build_dir BUILD_TYPE=Release RAV_BUILD=release bash tools/build.sh
fi
build_path=$(cd "$build_dir" && pwd)
out_dir=$(mkdir -p "${OUT_DIR:-$build_path}" && cd "${OUT_DIR:-$build_path}" && pwd)

setting() { sed -n "s/^$1:[A-Z]*=//p" "$build_path/CMakeCache.txt"; }
if [ "$(setting CMAKE_BUILD_TYPE)" != Release ] || [ ! -x "$build_path/ravconv" ]; then
  echo "package.sh: $build_dir is no Release build with the window program" >&2
  exit 1
fi
for option in RAV_SANITIZE RAV_THREAD_SANITIZE RAV_FUZZ; do
  case "$(setting "$option")" in
    ON | TRUE | 1) echo "package.sh: $build_dir is built with $option" >&2; exit 1 ;;
  esac
done

# The version and its day, as the installed metainfo gives them.
metainfo=$build_path/app/ravconv.metainfo.xml
version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
release_date=$(sed -n 's/.*<release [^>]*date="\([^"]*\)".*/\1/p' "$metainfo")
architecture=$(dpkg --print-architecture)
# Files and archive members get the release day as their time, so that one build gives one package.
export SOURCE_DATE_EPOCH=$(date -u -d "$release_date" +%s)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps expects the files where a Debian source package would stage them.
tree=$work/debian/ravconv
DESTDIR=$tree cmake --install "$build_path" --prefix /usr >/dev/null
# As Debian strips its programs: the symbols, the compiler's notes and the build comments go.
strip --remove-section=.comment --remove-section=.note "$tree"/usr/bin/*
gzip -9n "$tree"/usr/share/man/man1/*.1
doc=$tree/usr/share/doc/ravconv
install -d "$doc"
install -m 0644 tools/debian/copyright "$doc/copyright"
# A package whose version has no Debian revision is native: its change log is changelog.gz.
printf '%s\n' "ravconv ($version) stable; urgency=medium" "" "  * Release $version." "" \
  " -- $(sed -n 's/^Maintainer: //p' tools/debian/control.in)  $(date -u -R -d "@$SOURCE_DATE_EPOCH")" \
  | gzip -9n >"$doc/changelog.gz"
find "$tree" -type d -exec chmod 0755 {} +
find "$tree" -type f -exec chmod 0644 {} +
chmod 0755 "$tree"/usr/bin/*

# dpkg-shlibdeps reads the package names from a debian/control of the folder it runs in, and
# finds the package's root by its DEBIAN folder.
install -d "$tree/DEBIAN"
printf 'Source: ravconv\n\nPackage: ravconv\nArchitecture: any\n' >"$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O debian/ravconv/usr/bin/ravconv debian/ravconv/usr/bin/ravconv-cli | sed -n 's/^shlibs:Depends=//p')
depends="$shlibs, fonts-dejavu-core, qt6-qpa-plugins"

(cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$tree/DEBIAN/md5sums"
chmod 0644 "$tree/DEBIAN/md5sums"
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" \
  -e "s/@INSTALLED_SIZE@/$(du -sk --exclude=DEBIAN "$tree" | cut -f1)/" -e "s/@DEPENDS@/$depends/" \
  tools/debian/control.in >"$tree/DEBIAN/control"

package=$out_dir/ravconv_${version}_${architecture}.deb
dpkg-deb --root-owner-group -Zxz --build "$tree" "$package" >/dev/null
echo "$package"
