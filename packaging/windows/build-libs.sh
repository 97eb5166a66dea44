#!/usr/bin/env bash
# Builds the static libraries the Windows program's PDF module links (cairo with its PDF and
# SVG surfaces and FreeType fonts only, and zlib, libpng, FreeType, expat, fontconfig and
# pixman under it) from Debian's own source packages, at pinned versions whose upstream
# tarballs are checked against the checksums below, with two changes to cairo (below). The
# result goes into a folder that is reused while this script and its patch are unchanged; its
# path is the last line printed.
#   bash packaging/windows/build-libs.sh [CACHE_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${1:-${VORTANEX_WINDOWS_CACHE:-$HOME/.cache/vortanex-windows}}
host=x86_64-w64-mingw32
key=$(cat "$here/build-libs.sh" "$here"/*.patch | sha256sum | cut -c1-16)
prefix=$cache/libs-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# package=version, then the upstream tarball and its SHA-256 from the version's .dsc.
sources=(
  "zlib=1:1.2.13.dfsg-1 zlib_1.2.13.dfsg.orig.tar.bz2
   71feb7947e3c00ef125f83b79a4e529bde31171e5babe48b391f06758d1ab0a1"
  "libpng1.6=1.6.39-2+deb12u5 libpng1.6_1.6.39.orig.tar.gz
   a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441"
  "freetype=2.12.1+dfsg-5+deb12u4 freetype_2.12.1+dfsg.orig.tar.xz
   7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1"
  "expat=2.5.0-1+deb12u2 expat_2.5.0.orig.tar.gz
   ab00ee05c7067fd10a35c5d2a4922ebba746ddd50ff83b79c828da17bbdf1757"
  "fontconfig=2.14.1-4 fontconfig_2.14.1.orig.tar.xz
   298e883f6e11d2c5e6d53c8a8394de58d563902cfab934e6be12fb5a5f361ef0"
  "pixman=0.42.2-1 pixman_0.42.2.orig.tar.gz
   ea1480efada2fd948bc75366f7c349e1c96d3297d09a3fe62626e38e234a625e"
  "cairo=1.16.0-7 cairo_1.16.0.orig.tar.xz
   5e7b29b3f113ef870d1e3ecf8adf21f923396401604bda16d44be45e66052331"
)

work=$cache/work-$key
# Builds of an earlier form of this script go.
rm -rf "$cache"/work-* "$cache"/libs-*
mkdir -p "$work/download" "$prefix/include" "$prefix/lib/pkgconfig"
cd "$work/download"
for entry in "${sources[@]}"; do
  read -r package tarball sum <<<"${entry//$'\n'/ }"
  if [ ! -f "$cache/$tarball" ]; then
    # The source package's other files are not needed (and the archive's mirror has been seen
    # to refuse some of them): only the upstream tarball is kept, once its checksum holds.
    apt-get source -qq --download-only "$package" >/dev/null 2>&1 || true
    [ -f "$tarball" ] || { echo "cannot download $tarball (source package $package)" >&2; exit 1; }
    echo "$sum  $tarball" | sha256sum --quiet -c - >&2
    mv "$tarball" "$cache/$tarball"
  fi
  echo "$sum  $cache/$tarball" | sha256sum --quiet -c - >&2
  tar -C "$work" -xf "$cache/$tarball"
done

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
export CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
# The C runtime's own printf rounds ties otherwise than glibc's; the numbers cairo writes
# into a page must be the Linux program's.
export CFLAGS="-O2 -D__USE_MINGW_ANSI_STDIO=1"
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
jobs=$(nproc)
configure() {  # configure [OPTION...]: a static library for the host, installed in the prefix
  ./configure -q --host=$host --prefix="$prefix" --enable-static --disable-shared "$@" >&2
}
log() { echo "== $*" >&3; }
# What the builds print goes to a log, shown only when a step fails.
exec 3>&2 2>"$work/build.log"
trap 'status=$?; [ $status -eq 0 ] || { tail -n 40 "$work/build.log" >&3; }; exit $status' EXIT

log zlib
cd "$work"/zlib-*/
for source in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
  inflate inftrees trees uncompr zutil; do
  $CC $CFLAGS -c $source.c
done
$host-ar rcs libz.a ./*.o
install -D -m644 libz.a "$prefix/lib/libz.a"
install -m644 zlib.h zconf.h "$prefix/include/"
mkdir -p "$prefix/lib/pkgconfig"
printf '%s\n' "prefix=$prefix" 'Name: zlib' 'Description: zlib' 'Version: 1.2.13' \
  'Libs: -L${prefix}/lib -lz' 'Cflags: -I${prefix}/include' >"$prefix/lib/pkgconfig/zlib.pc"

log libpng
cd "$work"/libpng-*/
configure
make -s -j"$jobs" >&2
make -s install >&2

log freetype
cd "$work"/freetype-*/
configure --with-zlib=yes --without-png --without-bzip2 --without-brotli --without-harfbuzz
make -s -j"$jobs" >&2
make -s install >&2

log expat
cd "$work"/libexpat-*/expat
cmake -S . -B build -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF >&2
cmake --build build -j "$jobs" >&2
cmake --install build >&2

log fontconfig
cd "$work"/fontconfig-*/
configure --disable-docs --disable-nls --disable-cache-build \
  --sysconfdir=/etc --with-default-fonts=fonts --with-cache-dir=LOCAL_APPDATA_FONTCONFIG_CACHE
make -s -j"$jobs" -C fontconfig >&2
make -s -j"$jobs" -C fc-case >&2
make -s -j"$jobs" -C fc-lang >&2
make -s -j"$jobs" -C src >&2
make -s install -C src >&2
make -s install -C fontconfig >&2
make -s install-pkgconfigDATA >&2

log pixman
cd "$work"/pixman-*/
configure --disable-gtk --disable-libpng --disable-openmp
make -s -j"$jobs" -C pixman >&2
make -s install -C pixman >&2
make -s install-pkgconfigDATA >&2

log cairo
cd "$work"/cairo-*/
# Keep the C runtime's printf from taking the place of the standard one.
sed -i -e '/^#define snprintf _snprintf$/d' -e '/^#define vsnprintf _vsnprintf$/d' \
  src/cairo-compiler-private.h
# A font subset's tag in the PDF is hashed from its glyph numbers as longs: hashed as 64-bit
# numbers here, so that the tags are the Linux program's.
patch -s -p1 <"$here/cairo-subset-tag.patch" >&2
configure --disable-win32 --disable-win32-font --enable-ft --enable-fc --enable-png \
  --enable-pdf --enable-svg --disable-ps --disable-script --disable-xlib --disable-xcb \
  --disable-xlib-xrender --disable-gobject --disable-trace --disable-interpreter \
  --disable-full-testing --disable-symbol-lookup --disable-valgrind
make -s -j"$jobs" -C src libcairo.la >&2
make -s install -C src >&2

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
