#!/usr/bin/env python3
"""Makes the served folder from the linked game and the generated asset root:
    pack_site.py --game DIR --node-game FILE --assets ROOT --page DIR --out SITE --work DIR

- Pictures are palette-quantised (pngquant), kept as they were where that fails or does not shrink
  them; sounds become Ogg Vorbis (oggenc). Each conversion is kept in WORK/cache under the hash of
  its input, so a rebuild converts only what changed. WORK/root is the asset root as the browser sees
  its pictures (the sounds stay WAV there), for comparing the browser's screens with native ones.
- The files go into packages: "start", what the game's loading page reads, fetched before the game
  starts; "lobby", the pictures the lobby and its menus read besides, fetched while the loading page
  shows, and "lobbysounds", the sounds they play, fetched once the lobby shows (all found by playing
  them in the Node build and noting every file it opens); "boards", the rest of what every board shares, fetched once the lobby shows; and one per board, each
  folder of assets/ that is not shared. A package is "SCPK", a little-endian uint32 length, a JSON
  list of [path, size], then the files one after another.
- Every file the page names is content-hashed (name.HASH.ext) so it can be cached for good;
  index.html, the manifest, the icons and sw.js keep their names and are served short-lived.
  index.html carries the build's catalogue; sw.js is named after index.html's hash.
- Each compressible file gets .gz and .br beside it for a server's gzip_static / brotli_static.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import threading
from pathlib import Path

SHARED_FOLDERS = {'graphics', 'menupage', 'sound'}
# The game's loading page to its last frame, and the lobby with each of its menus as a player meets
# them before a board.
START_WALK = 'wait 2900\n'
LOBBY_WALK = 'lobby_walk.txt'
# What a screen reads can depend on its shape (the bars reaching a wide or tall screen's edges), so
# each walk is played at a 16:9 screen, a phone's and a tablet's, and the files of all three are kept.
WALK_SIZES = ('1280x720', '844x390', '1024x768')
PNG_QUALITY = '65-95'
OGG_QUALITY = '3'
ICON_SIZES = (192, 512)
SPLASH = '#2b1206'
COMPRESSED = {'.js', '.wasm', '.pack', '.css', '.html', '.json', '.webmanifest'}


def digest(data, length=16):
    return hashlib.sha256(data).hexdigest()[:length]


def run(command):
    return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)


def convert(source, cache, kind):
    """The converted copy of source (a Path) from the cache, made when missing; source itself when
    the tool cannot make a smaller one."""
    data = source.read_bytes()
    ext = '.png' if kind == 'png' else '.ogg'
    target = cache / f'{digest(data + kind.encode() + PNG_QUALITY.encode() + OGG_QUALITY.encode(), 32)}{ext}'
    if not target.exists():
        # Named per thread: two pictures of the same content are converted at once to the same target,
        # and one's rename must not take the other's half-written file away.
        partial = target.with_suffix(f'.part{threading.get_ident()}{ext}')
        if kind == 'png':
            result = run(['pngquant', f'--quality={PNG_QUALITY}', '--speed', '3', '--strip', '--force',
                          '--output', str(partial), '--', str(source)])
            # 98/99: the picture cannot be quantised within the quality asked for; kept as it is.
            if result.returncode in (98, 99) or (result.returncode == 0 and partial.stat().st_size >= len(data)):
                shutil.copyfile(source, partial)
            elif result.returncode != 0:
                sys.exit(f'pack_site: pngquant failed on {source}: {result.stderr.decode()}')
        else:
            result = run(['oggenc', '-Q', '-q', OGG_QUALITY, '-o', str(partial), str(source)])
            if result.returncode != 0:
                sys.exit(f'pack_site: oggenc failed on {source}: {result.stderr.decode()}')
        partial.replace(target)
    return target


def files_opened(node_game, root, page, work, name, walk):
    """The files of the asset root (relative paths) the game opens playing walk (script text), then
    drawing its screen, at any of WALK_SIZES."""
    files = set()
    for size in WALK_SIZES:
        files |= files_opened_at(node_game, root, page, work, name, walk, size)
    return files


def files_opened_at(node_game, root, page, work, name, walk, size):
    """The files of the asset root the game opens playing walk at a screen of size (WxH): the Node
    build plays it with every file it opens noted."""
    opened = work / f'{name}-{size}-opened.txt'
    data = work / f'{name}-{size}-walk-data'
    if data.exists():
        shutil.rmtree(data)
    data.mkdir(parents=True)
    opened.write_text('')
    script = work / f'{name}-{size}-walk.txt'
    # The shot draws the screen, so what is read only to be drawn (the font) is noted too.
    script.write_text(walk + f'shot {data / "screen.png"}\n')
    result = subprocess.run(
        ['node', '--no-experimental-fetch', '--require', str(page / 'record_opens.cjs'), str(node_game),
         '--headless', '--seed', '1', '--size', size, '--assets', str(root), '--data-dir', str(data), '--script', str(script)],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False,
        env={**os.environ, 'SLOTS_OPENED': str(opened)})
    if result.returncode != 0:
        sys.exit(f'pack_site: the {name} walk failed: {result.stderr.decode()}')
    shutil.rmtree(data)
    files = set()
    for line in opened.read_text().splitlines():
        path = Path(os.path.normpath(line))
        if path.is_relative_to(root.resolve()):
            files.add(path.relative_to(root.resolve()))
        elif path.is_relative_to(root):
            files.add(path.relative_to(root))
    if not files:
        sys.exit(f'pack_site: the {name} walk opened no file of the asset root')
    return files


def package_of(relative, start, lobby):
    """'start', 'lobby', 'lobbysounds', 'boards' or the board folder a file of the asset root belongs
    to."""
    if relative in start:
        return 'start'
    if relative in lobby:
        # The lobby shows without its music and its menus' sounds, which come right after it.
        return 'lobbysounds' if relative.suffix == '.wav' else 'lobby'
    parts = relative.parts
    if len(parts) >= 3 and parts[0] == 'assets' and parts[1] not in SHARED_FOLDERS:
        return parts[1]
    return 'boards'


def write_package(files):
    """files: [(game path, bytes)] -> the package's bytes."""
    index = json.dumps([[name, len(body)] for name, body in files], separators=(',', ':')).encode()
    return b'SCPK' + struct.pack('<I', len(index)) + index + b''.join(body for _, body in files)


def hashed(site, stem, ext, data):
    name = f'{stem}.{digest(data)}{ext}'
    (site / name).write_bytes(data)
    return name


def make_icons(root, site):
    names = []
    for size in ICON_SIZES:
        name = f'icon-{size}.png'
        # The launch picture is drawn turned for a portrait screen: upright again, inside the
        # maskable icon's safe circle, on the splash colour.
        inner = int(size * 0.66)
        result = run(['convert', str(root / 'Default@2x.png'), '-rotate', '-90', '-resize', f'{inner}x{inner}',
                      '-background', SPLASH, '-gravity', 'center', '-extent', f'{size}x{size}', '-strip',
                      str(site / name)])
        if result.returncode != 0:
            sys.exit(f'pack_site: could not draw {name}: {result.stderr.decode()}')
        names.append((name, size))
    return names


def precompress(site):
    for path in sorted(site.iterdir()):
        if path.suffix not in COMPRESSED:
            continue
        data = path.read_bytes()
        # The packages are mostly PNG and Ogg already: a quicker brotli, and no copy that saves little.
        quality = '9' if path.suffix == '.pack' else '11'
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < 0.95 * len(data):
            Path(f'{path}.gz').write_bytes(packed)
        result = run(['brotli', '-f', '-q', quality, '-o', f'{path}.br', str(path)])
        if result.returncode != 0:
            sys.exit(f'pack_site: brotli failed on {path}: {result.stderr.decode()}')
        if os.path.getsize(f'{path}.br') >= 0.95 * len(data):
            os.remove(f'{path}.br')


def main():
    parser = argparse.ArgumentParser()
    for option in ('--game', '--node-game', '--assets', '--page', '--out', '--work'):
        parser.add_argument(option, required=True, type=Path)
    args = parser.parse_args()
    root, site, work = args.assets, args.out, args.work
    cache = work / 'cache'
    cache.mkdir(parents=True, exist_ok=True)
    browser_root = work / 'root'

    sources = sorted(p for p in [*(root / 'assets').rglob('*'), *(root / 'data' / 'boards').glob('*.json'),
                                 root / 'Default@2x.png', root / 'Caribbean.ttf', root / 'settings.json']
                     if p.is_file())
    start = files_opened(args.node_game, root, args.page, work, 'start', START_WALK)
    lobby = files_opened(args.node_game, root, args.page, work, 'lobby', (args.page / LOBBY_WALK).read_text())
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get('SLOTS_WEB_JOBS', '4'))) as pool:
        for source in sources:
            if source.suffix == '.png':
                jobs[source] = pool.submit(convert, source, cache, 'png')
            elif source.suffix == '.wav':
                jobs[source] = pool.submit(convert, source, cache, 'ogg')
    packages = {}
    sizes = []
    if browser_root.exists():
        shutil.rmtree(browser_root)
    for source in sources:
        relative = source.relative_to(root)
        shipped, name = source, relative
        if source in jobs:
            shipped = jobs[source].result()
            if source.suffix == '.wav':
                name = relative.with_suffix('.ogg')
            sizes.append((str(relative), source.stat().st_size, shipped.stat().st_size))
        copy = browser_root / (relative if source.suffix == '.wav' else name)
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source if source.suffix == '.wav' else shipped, copy)
        packages.setdefault(package_of(relative, start, lobby), []).append((f'/game/{name.as_posix()}', shipped.read_bytes()))

    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    catalogue = {'packages': {}}
    for key, files in sorted(packages.items()):
        data = write_package(files)
        catalogue['packages'][key] = {'file': hashed(site, key, '.pack', data), 'bytes': len(data)}
    catalogue['wasm'] = hashed(site, 'slots', '.wasm', (args.game / 'slots.wasm').read_bytes())
    catalogue['js'] = hashed(site, 'slots', '.js', (args.game / 'slots.js').read_bytes())
    page_js = hashed(site, 'page', '.js', (args.page / 'page.js').read_bytes())
    page_css = hashed(site, 'page', '.css', (args.page / 'page.css').read_bytes())

    icons = make_icons(browser_root, site)
    manifest = json.loads((args.page / 'manifest.webmanifest').read_text())
    manifest['icons'] = [{'src': name, 'sizes': f'{size}x{size}', 'type': 'image/png', 'purpose': 'any maskable'}
                         for name, size in icons]
    (site / 'manifest.webmanifest').write_text(json.dumps(manifest, indent=1) + '\n')

    page = (args.page / 'index.html').read_text()
    page = (page.replace('@CATALOGUE@', json.dumps(catalogue, separators=(',', ':')))
                .replace('page.css', page_css).replace('page.js', page_js))
    (site / 'index.html').write_text(page)
    worker = (args.page / 'sw.js').read_text().replace('@BUILD@', digest(page.encode()))
    (site / 'sw.js').write_text(worker)
    precompress(site)

    with open(work / 'sizes.json', 'w') as out:
        json.dump({'files': sizes, 'packages': {k: v['bytes'] for k, v in catalogue['packages'].items()}}, out, indent=1)


if __name__ == '__main__':
    main()
