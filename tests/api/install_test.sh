#!/bin/sh
# The installed C library as a program of its user's sees it: `cmake --install` into a folder of the test's own,
# the README's example compiled with the flags of pkg-config and run against the installed library.
# Usage: install_test.sh BUILD EXAMPLE.c [CFLAGS]   (exit 77, a skip, without a C compiler or pkg-config); CFLAGS
# are those the library was built with that a program linked to it needs too (the sanitizers).
set -e
build=$1
example=$2
flags=${3:-}
[ -n "$(command -v cc)" ] && [ -n "$(command -v pkg-config)" ] || { echo "no cc or pkg-config: skipped"; exit 77; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/veldinst.XXXXXX")
trap 'rm -rf "$dir"' EXIT
# `cmake --install`, its list of the installed files written into the test's folder instead of the build's
sed "s|file(WRITE \"$build/|file(WRITE \"$dir/|" "$build/cmake_install.cmake" >"$dir/install.cmake"
cmake -DCMAKE_INSTALL_PREFIX="$dir/prefix" -P "$dir/install.cmake" >"$dir/install.log"
[ -f "$dir/install_manifest.txt" ]
pc=$(find "$dir/prefix" -name veldoran.pc)
[ -n "$pc" ] || { echo "no veldoran.pc installed"; exit 1; }
PKG_CONFIG_PATH=$(dirname "$pc")
export PKG_CONFIG_PATH
[ "$(pkg-config --modversion veldoran)" = "$(sed -n 's/^Version: //p' "$pc")" ]
lib=$(pkg-config --variable=libdir veldoran)
[ -f "$(pkg-config --variable=includedir veldoran)/veldoran.h" ]
# the soname carries the version
ls "$lib"/libveldoran.so.* >"$dir/libs.txt"
cc -Wall -Werror $flags "$example" $(pkg-config --cflags --libs veldoran) -o "$dir/example"
LD_LIBRARY_PATH=$lib "$dir/example" >"$dir/out.txt"
cat "$dir/out.txt"
grep -q '^D [0-9.]* kg/m3  H [0-9.]* kJ/kg' "$dir/out.txt"
grep -q '^120 C is above the critical temperature 101.03 C' "$dir/out.txt"
