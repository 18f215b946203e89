#!/usr/bin/env bash
# Installs the built game into a throw-away prefix and plays the installed copy from another
# folder: it must find its own content there (not the sources'), run headless, and come with a
# desktop entry, an icon and AppStream metainfo that the desktop's own checkers accept.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d /tmp/dashra-install-test-XXXXXX)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
app=com.velmorquix.Dashra
for f in bin/dashra share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
  share/icons/hicolor/256x256/apps/$app.png share/dashra/content/catalogue/catalogue.json; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
[ -L "$prefix/share/dashra/content" ] && fail "the installed content is a link, not a copy"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
# The content it checks is the installed one, found from the program's place.
check="$("$prefix/bin/dashra" --check-content)" || fail "the installed content has problems: $check"
[ "$check" = "0 problems in $prefix/share/dashra/content" ] || fail "--check-content said: $check"
if grep -q --fixed-strings "$source_dir/content" "$prefix/bin/dashra"; then
  fail "the installed program names the sources' content folder"
fi

"$prefix/bin/dashra" --headless --frames 240 --seed 5 --report "$work/report.json" ||
  fail "the installed game did not run headless (exit $?)"
grep -q '"framesRun": *240' "$work/report.json" || fail "the report does not show 240 frames: $(head -c 300 "$work/report.json")"
[ -f "$XDG_DATA_HOME/dashra/default/prefs.sqlite" ] || fail "the installed game kept no profile"

version="$("$prefix/bin/dashra" --version)"
[[ "$version" =~ ^dashra\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
grep -q "release version=\"${version#dashra }\"" "$prefix/share/metainfo/$app.metainfo.xml" ||
  fail "the metainfo does not describe release ${version#dashra }"

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" ||
  fail "appstreamcli refused the metainfo: $(cat "$work/appstream.log")"
# A PNG of 256 x 256 pixels: the signature, then the header's width and height.
header="$(od -An -tx1 -N24 "$prefix/share/icons/hicolor/256x256/apps/$app.png" | tr -d ' \n')"
[ "$header" = "89504e470d0a1a0a0000000d4948445200000100""00000100" ] || fail "the icon is not a 256 x 256 PNG ($header)"

# The build tree's own program still plays from the build tree.
"$build/dashra" --check-content >/dev/null || fail "the build tree's program lost its content"

if [ "$failures" -gt 0 ]; then
  echo "0 passed, $failures failed"
  exit 1
fi
echo "1 passed, 0 failed"
