#!/usr/bin/env bash
# Builds the Debian package as a release would, from a copy of the sources as a clean
# checkout has them (no build folders, nothing git ignores), and passes it through lintian:
# no error and no warning, pedantic infos shown. Ends with 77 (skipped) without lintian.
# Arguments: the cmake program, the source folder, the project's version.
set -euo pipefail
cmake=$1 source=$2 version=$3
if ! command -v lintian >/dev/null; then
    echo "skipped: lintian is not installed (scripts/bootstrap installs it)"
    exit 77
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
checkout="$folder/source" build="$folder/build"
mkdir "$checkout"
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    # What is committed and what is new, as a clean checkout of these changes holds them.
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        (cd "$source" && xargs -0 cp --parents -t "$checkout" 2>/dev/null || true)
else
    tar -C "$source" --exclude=./build -cf - . | tar -C "$checkout" -xf -
fi
"$cmake" -S "$checkout" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$folder/configure.log" ||
    { cat "$folder/configure.log"; exit 1; }
# What the package holds, without the tests.
"$cmake" --build "$build" -j "${VELMORA_JOBS:-6}" --target quenvar zyk velmora_icons \
    velmora_zyk_1 velmora_quenvar_1 velmora_changelog >"$folder/build.log" ||
    { tail -50 "$folder/build.log"; exit 1; }
(cd "$build" && cpack -G DEB >"$folder/cpack.log" 2>&1) || { cat "$folder/cpack.log"; exit 1; }
package=$(echo "$build"/velmora_"$version"_*.deb)
[ -f "$package" ] || { echo "FAIL: no package velmora_${version}_*.deb"; exit 1; }

report=$(lintian --pedantic --display-info --display-experimental "$package" 2>&1 | grep -v '^running with root') || true
echo "lintian --pedantic --display-info --display-experimental $(basename "$package"):"
echo "${report:-(nothing)}"
failures=0
if grep -E '^[EW]: ' <<<"$report"; then
    echo "FAIL: lintian finds errors or warnings"
    failures=1
fi
# The changelog speaks of the version packaged.
dpkg-deb --fsys-tarfile "$package" | tar -xOf - ./usr/share/doc/velmora/changelog.gz | zcat |
    head -n 1 | grep -q "^velmora ($version) " ||
    { echo "FAIL: the changelog's first entry is not of version $version"; failures=1; }
[ "$failures" -eq 0 ]
