#!/usr/bin/env python3
"""Renders every SVG under content/art to the PNG beside it (same name, .png).

Each picture is rendered at the largest size the game draws it (in pixels of
its 1920x1080 picture), as content/art/drawn_sizes.json lists it, and never
larger than the SVG's own width/height (its layout size in reference pixels).
A picture the list does not name is rendered at its layout size. A PNG smaller
than its layout size carries the layout size in a "ppSz" chunk, so the game
lays it out as before. PNGs are reduced to 256 colours with pngquant where
that keeps the quality (70 to 90), then compressed with optipng.

  render_art.py                 render SVGs whose PNG is missing, out of date or of another size
  render_art.py --force         render every SVG
  render_art.py --check         render nothing; exit 1 if any PNG is missing, out of
                                date or of another size (lists them)

A PNG is out of date when its SVG's content is not the content it was rendered
from: content/art/rendered.json keeps, for each PNG, the SHA-256 of the SVG it
was rendered from (file times say nothing in a fresh clone).
  render_art.py --measure GAME  first run every scenario under tests/scenarios with
                                GAME (build/app/pretendplay) headless and write the
                                sizes it draws each picture at to drawn_sizes.json;
                                then render every SVG

Needs rsvg-convert (librsvg2-bin), pngquant, optipng and the DejaVu fonts.
"""
import concurrent.futures
import hashlib
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
ART = os.path.join(CONTENT, "art")
SIZES = os.path.join(ART, "drawn_sizes.json")
RENDERED = os.path.join(ART, "rendered.json")
JOBS = int(os.environ.get("PP_ART_JOBS", "4"))
# pngquant's quality range: below 70 the picture keeps its full colours.
QUANT_QUALITY = "70-90"


def fail(message):
    print("render_art: " + message, file=sys.stderr)
    sys.exit(2)


def svg_size(svg):
    """The SVG's own width and height (reference pixels)."""
    with open(svg, encoding="utf-8") as f:
        head = f.read(4096)
    tag = re.search(r"<svg\b[^>]*>", head, re.S)
    if not tag:
        raise ValueError("no <svg> element")
    dims = []
    for name in ("width", "height"):
        m = re.search(r'\b%s="([0-9.]+)(px)?"' % name, tag.group(0))
        if not m:
            raise ValueError("no %s in pixels on <svg>" % name)
        dims.append(float(m.group(1)))
    return dims[0], dims[1]


def svg_digest(svg):
    with open(svg, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def target_size(layout, drawn):
    """Pixel size for a picture laid out at `layout` and drawn at most at `drawn`."""
    lw, lh = layout
    if not drawn:
        return round(lw), round(lh)
    scale = min(1.0, max(drawn[0] / lw, drawn[1] / lh))
    return max(1, min(round(lw), math.ceil(lw * scale))), max(1, min(round(lh), math.ceil(lh * scale)))


def png_info(png):
    """(pixel width, pixel height, layout size from ppSz or None), or None."""
    try:
        with open(png, "rb") as f:
            data = f.read(1 << 16)
    except OSError:
        return None
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    w, h = struct.unpack(">II", data[16:24])
    at, layout = 33, None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind in (b"IDAT", b"IEND"):
            break
        if kind == b"ppSz" and length == 8:
            layout = struct.unpack(">II", data[at + 8:at + 16])
        at += 12 + length
    return w, h, layout


def add_layout_chunk(png, layout):
    """Writes the layout size into `png` as a "ppSz" chunk right after IHDR."""
    with open(png, "rb") as f:
        data = f.read()
    body = struct.pack(">II", *layout)
    chunk = struct.pack(">I", 8) + b"ppSz" + body + struct.pack(">I", zlib.crc32(b"ppSz" + body) & 0xFFFFFFFF)
    with open(png, "wb") as f:
        f.write(data[:33] + chunk + data[33:])


def render(svg, png, size, layout):
    tmp = png + ".tmp.%d.png" % os.getpid()
    try:
        subprocess.run(["rsvg-convert", "--format=png", "--width=%d" % size[0], "--height=%d" % size[1],
                        "--output=" + tmp, svg], check=True, capture_output=True)
        # 256 colours where that keeps the picture (flat colours and soft edges
        # do); pngquant leaves the file as it is when the quality would drop.
        q = subprocess.run(["pngquant", "--quality=%s" % QUANT_QUALITY, "--speed", "1", "--strip", "--force",
                            "--output", tmp + ".q", tmp], capture_output=True)
        if q.returncode == 0:
            os.replace(tmp + ".q", tmp)
        elif q.returncode not in (98, 99):  # 98/99: not smaller, or below the quality
            raise subprocess.CalledProcessError(q.returncode, q.args, q.stdout, q.stderr)
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", tmp], check=True, capture_output=True)
        if tuple(size) != (round(layout[0]), round(layout[1])):
            add_layout_chunk(tmp, (round(layout[0]), round(layout[1])))
        os.replace(tmp, png)
        return None
    except (subprocess.CalledProcessError, OSError) as e:
        for f in (tmp, tmp + ".q"):
            if os.path.exists(f):
                os.remove(f)
        err = getattr(e, "stderr", b"") or b""
        return "%s: %s" % (e, err.decode(errors="replace").strip())


def measure(game):
    """Runs every scenario headless with --picture-sizes and merges what they drew."""
    if not os.access(game, os.X_OK):
        fail("no game program at " + game)
    scenarios = []
    for d, _, files in os.walk(os.path.join(ROOT, "tests", "scenarios")):
        scenarios += [os.path.join(d, f) for f in files if f.endswith(".scenario")]
    scenarios.sort()
    work = tempfile.mkdtemp(prefix="pp-sizes-")
    try:
        def run(i):
            data = os.path.join(work, "data%d" % i)
            out = os.path.join(work, "sizes%d.json" % i)
            # Pass or fail, a run writes what it drew; scenarios for other content
            # (fixtures, the services sandbox) only add what they reach.
            # Screenshots the scenarios take go to the scratch folder, as does
            # anything else they write into the working folder.
            shots = os.path.join(work, "shots%d" % i)
            os.makedirs(shots)
            subprocess.run([game, "--headless", "--quiet", "--script", scenarios[i], "--data-dir", data,
                            "--content", CONTENT, "--picture-sizes", out, "--screenshots", shots],
                           capture_output=True, timeout=900, cwd=shots)
            return out

        merged = {}
        with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
            for n, out in enumerate(pool.map(run, range(len(scenarios))), 1):
                print("\rmeasured %d of %d scenarios" % (n, len(scenarios)), end="", flush=True)
                if not os.path.exists(out):
                    continue
                with open(out) as f:
                    for path, (w, h) in json.load(f).items():
                        old = merged.get(path, (0, 0))
                        merged[path] = (max(old[0], w), max(old[1], h))
        print()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    with open(SIZES, "w") as f:
        f.write("{\n" + ",\n".join("  %s: [%d, %d]" % (json.dumps(p), w, h) for p, (w, h) in sorted(merged.items()))
                + "\n}\n")
    print("render_art: %d pictures measured into %s" % (len(merged), os.path.relpath(SIZES, ROOT)))


def main(argv):
    mode = "render"
    if argv[:1] == ["--check"]:
        mode = "check"
    elif argv[:1] == ["--force"]:
        mode = "force"
    elif argv[:1] == ["--measure"] and len(argv) == 2:
        mode = "force"  # a full refresh: PNGs made by other means are rendered the same way too
        if not shutil.which("rsvg-convert"):
            fail("rsvg-convert not found (apt-get install librsvg2-bin)")
        measure(os.path.abspath(argv[1]))
    elif argv[:1] in (["-h"], ["--help"]):
        print(__doc__.strip())
        return 0
    elif argv:
        fail("unknown option '%s' (use --check, --force or --measure GAME)" % " ".join(argv))
    if not os.path.isdir(ART):
        fail("no folder " + ART)
    if mode != "check":
        for tool, package in (("rsvg-convert", "librsvg2-bin"), ("pngquant", "pngquant"), ("optipng", "optipng")):
            if not shutil.which(tool):
                fail("%s not found (apt-get install %s)" % (tool, package))

    drawn = {}
    if os.path.exists(SIZES):
        with open(SIZES) as f:
            drawn = json.load(f)

    rendered = {}
    if os.path.exists(RENDERED):
        with open(RENDERED) as f:
            rendered = json.load(f)

    todo, stale, problems = [], 0, 0
    for d, _, files in os.walk(ART):
        for name in sorted(files):
            if not name.endswith(".svg"):
                continue
            svg = os.path.join(d, name)
            png = svg[:-4] + ".png"
            rel = os.path.relpath(png, CONTENT)
            try:
                layout = svg_size(svg)
            except (OSError, ValueError) as e:
                print("render_art: %s: %s" % (os.path.relpath(svg, ROOT), e), file=sys.stderr)
                problems += 1
                continue
            size = target_size(layout, drawn.get(rel))
            info = png_info(png)
            why = None
            if info is None:
                why = "missing"
            elif rendered.get(rel) != svg_digest(svg):
                why = "out of date" if rel in rendered else "no record of the SVG it was rendered from"
            elif (info[0], info[1]) != size:
                why = "%dx%d, drawn at most at %dx%d" % (info[0], info[1], size[0], size[1])
            if mode == "check":
                if why:
                    print("%s: %s" % (why, rel))
                    stale += 1
            elif why or mode == "force":
                todo.append((svg, png, size, layout, rel))
    if mode == "check":
        if stale or problems:
            print("render_art: %d PNG(s) missing, out of date or of another size; run tools/render_art.sh" % stale,
                  file=sys.stderr)
            return 1
        return 0

    before = sum(os.path.getsize(t[1]) for t in todo if os.path.exists(t[1]))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        for (svg, png, size, layout, rel), error in zip(todo, pool.map(lambda t: render(*t[:4]), todo)):
            if error:
                print("render_art: failed to render %s: %s" % (rel, error), file=sys.stderr)
                failed += 1
            else:
                rendered[rel] = svg_digest(svg)
                print("rendered: %s at %dx%d" % (rel, size[0], size[1]))
    with open(RENDERED + ".tmp", "w") as f:
        json.dump(dict(sorted(rendered.items())), f, indent=0)
        f.write("\n")
    os.replace(RENDERED + ".tmp", RENDERED)
    after = sum(os.path.getsize(t[1]) for t in todo if os.path.exists(t[1]))
    print("render_art: %d rendered, %d failed (%.2f MB -> %.2f MB)" % (len(todo) - failed, failed, before / 1e6,
                                                                    after / 1e6))
    return 0 if failed == 0 and problems == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
