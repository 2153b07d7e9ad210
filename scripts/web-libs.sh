#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType for the browser from Debian's source
# packages of the versions installed here, with emcmake, offline once the sources are fetched.
# The result is cached outside the build folder, keyed by those versions, so a second run does nothing.
# Prints the install prefix (with lib/pkgconfig in it) on its last line.
set -euo pipefail

cache_root="${SLOTS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/slots-canyon-casino/web-libs}"

# The binary packages whose sources are built, in the order they need each other.
binaries=(libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev)

key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for b in "${binaries[@]}"; do
  key+="_$(dpkg-query -W -f='${source:Package}-${source:Version}' "$b")"
done
# The build options below are part of the key too.
key+="_$(sha256sum "$0" | cut -c1-12)"
key="$(printf '%s' "$key" | tr -c 'A-Za-z0-9._+-' '_')"
prefix="$cache_root/$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/slots-web-libs.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A private apt configuration whose only sources are the machine's own, as source entries, so the
# system's lists stay as they are.
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >"$work/apt/sources.list.d/$(basename "$f").list"
done
shopt -u nullglob
cat >"$work/apt/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$work/apt/sources.list.d";
Dir::State::Lists "$work/apt/lists";
Dir::Cache "$work/apt/cache";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$work/apt/apt.conf"
# A repository without source indexes only warns; the Debian ones are what is needed.
apt-get update -qq || true

(
  cd "$work/src"
  for b in "${binaries[@]}"; do
    apt-get source -qq "$(dpkg-query -W -f='${source:Package}=${source:Version}' "$b")" >/dev/null
  done
)

srcdir() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

jobs="${SLOTS_WEB_JOBS:-$(nproc)}"
build() {
  local name="$1"
  shift
  emcmake cmake -S "$(srcdir "$name")" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -50 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 || { tail -50 "$work/$name.log" >&2; exit 1; }
}

rm -rf "$prefix"
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
touch "$prefix/.complete"
echo "$prefix"
