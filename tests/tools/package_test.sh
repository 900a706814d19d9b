#!/usr/bin/env bash
# Makes the Debian package of this build folder with tools/package.sh and checks what it holds:
# its name and fields, dependencies that dpkg-shlibdeps found together with the run-time ones,
# exactly the installed files under /usr, no maintainer scripts, stripped programs that convert as
# the build's own do, and a clean lintian report where lintian is installed.
# Called as: package_test.sh SOURCE_DIR BUILD_DIR WORK_DIR; exits 77 (skipped) without dpkg-deb.
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3
if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed: the package is not made"
  exit 77
fi
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
package=$(BUILD_DIR=$build_dir OUT_DIR=$work bash "$source_dir/tools/package.sh" --no-build)

version=$("$build_dir/ravconv-cli" --version | cut -d' ' -f2)
architecture=$(dpkg --print-architecture)
[ "$package" = "$work/ravconv_${version}_${architecture}.deb" ] || fail "the package is $package"
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = ravconv ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
names=$(sed -e 's/ ([^)]*)//g' -e 's/, /\n/g' <<<"$depends")
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-dejavu-core; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
grep -q 'asan\|tsan\|ubsan' <<<"$names" && fail "Depends names a sanitizer: $depends"

expected=(
  ./usr/bin/ravconv
  ./usr/bin/ravconv-cli
  ./usr/share/applications/ravconv.desktop
  ./usr/share/doc/ravconv/changelog.gz
  ./usr/share/doc/ravconv/copyright
  ./usr/share/icons/hicolor/32x32/apps/ravconv.png
  ./usr/share/man/man1/ravconv-cli.1.gz
  ./usr/share/man/man1/ravconv.1.gz
  ./usr/share/metainfo/com.velmar.ravconv.metainfo.xml
  ./usr/share/mime/packages/ravconv-dump.xml
)
held=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
[ "$held" = "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)" ] || fail "the package holds:
$held"
# Debian's triggers refresh the file type and desktop databases; scripts of its own would only
# duplicate them.
control=$(dpkg-deb --ctrl-tarfile "$package" | tar -t | LC_ALL=C sort | tr '\n' ' ')
[ "$control" = "./ ./control ./md5sums " ] || fail "the control part holds: $control"

dpkg-deb -x "$package" "$work/root"
for program in ravconv ravconv-cli; do
  readelf -S "$work/root/usr/bin/$program" | grep -q '\.symtab' && fail "$program is not stripped"
done
for page in ravconv ravconv-cli; do
  gzip -t "$work/root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is no gzip file"
done

# The packaged command line writes the very file that the build's own writes, with the built-in
# record sets only.
export XDG_DATA_HOME=$work/no-data XDG_DATA_DIRS=$work/no-data
mkdir -p "$work/built" "$work/packaged"
head -c 8192 /dev/urandom >"$work/built/unit7.eep"
cp "$work/built/unit7.eep" "$work/packaged/unit7.eep"
(cd "$work/built" && "$build_dir/ravconv-cli" --sw 01.03.09 unit7.eep >/dev/null 2>&1)
(cd "$work/packaged" && "$work/root/usr/bin/ravconv-cli" --sw 01.03.09 unit7.eep >/dev/null 2>&1) ||
  fail "the packaged ravconv-cli does not convert"
cmp -s "$work/built/SW_01.03.09_unit7.s19" "$work/packaged/SW_01.03.09_unit7.s19" ||
  fail "the packaged ravconv-cli writes another file than the build's"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$package" || fail "lintian finds faults"
fi
rm -rf "$work"
