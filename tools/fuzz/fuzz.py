#!/usr/bin/env python3
"""Feeds the game damaged input and keeps every case that crashes or hangs.

    tools/fuzz/fuzz.py GAME MODE [--runs N] [--seed S] [--out DIR] [--timeout SECONDS]

MODE is one of
  content   a scene, prefab or clip file of a copy of content/ with one hostile change
            (a number beyond range, deep nesting, a long or escaping path, a value of
            the wrong type, flipped bytes); the game loads the scene and runs a second
  png       a picture of a copy of content/ with flipped bytes, a cut or a chunk length
            run past the end; the game loads a scene that draws it and takes a screenshot
  scenario  a scenario script of random commands with hostile words
  prefs     a preference store written by a run killed with SIGKILL, then one bit
            flipped in its file or its write-ahead log; the next run must start

A run passes when it exits 0, 1 or 2 within the timeout; anything else (a signal, a
sanitizer report, a hang) is kept under --out with the command that shows it.
Everything stays on this machine; nothing is sent anywhere.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
HOSTILE_NUMBERS = ["1e400", "-1e400", "1e39", "3e38", "1e30", "-1e30", "1e12", "-2147483649", "0", "1e-320"]
HOSTILE_STRINGS = ["../../../etc/passwd", "/etc/passwd", "a" * 5000, "x/" * 600, "", "..", "#", "art/../../x.png"]


def run(cmd, timeout, cwd=None):
    start = time.time()
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        return p.returncode, p.stderr.decode(errors="replace")[-2000:], time.time() - start
    except subprocess.TimeoutExpired:
        return "timeout", "", timeout


def mutate_json_text(text, rnd):
    kind = rnd.choice(["number", "string", "nest", "name", "bytes", "children"])
    if kind == "number":
        spots = [m.span() for m in re.finditer(r"(?<![\w.#\"])-?\d+(\.\d+)?([eE][-+]?\d+)?", text)]
        if spots:
            a, b = rnd.choice(spots)
            return text[:a] + rnd.choice(HOSTILE_NUMBERS) + text[b:], kind
    if kind == "string":
        spots = [m.span(1) for m in re.finditer(r'"((?:art|prefabs?|anim|audio|characters)[^"]*)"', text)]
        if spots:
            a, b = rnd.choice(spots)
            return text[:a] + rnd.choice(HOSTILE_STRINGS) + text[b:], kind
    if kind == "nest":
        spots = [m.end() for m in re.finditer(r'"position":\s*', text)]
        if spots:
            at = rnd.choice(spots)
            depth = rnd.choice([300, 70000])
            return text[:at] + "[" * depth + "1" + "]" * depth + "," + text[at:], kind
    if kind == "name":
        spots = [m.span(1) for m in re.finditer(r'"name":\s*("[^"]*")', text)]
        if spots:
            a, b = rnd.choice(spots)
            return text[:a] + rnd.choice(["5", "null", "[1]", "{}", "true"]) + text[b:], kind
    if kind == "children":
        depth = rnd.choice([100, 12000])
        nested = '{"name": "N", "children": [' * depth + '{"name": "L"}' + "]}" * depth
        at = text.find('"objects": [')
        if at >= 0:
            at += len('"objects": [')
            return text[:at] + nested + "," + text[at:], kind
    b = bytearray(text.encode())
    for _ in range(rnd.randint(1, 8)):
        b[rnd.randrange(len(b))] = rnd.randrange(256)
    return b.decode(errors="replace"), "bytes"


def mutate_png(data, rnd):
    b = bytearray(data)
    kind = rnd.choice(["flip", "cut", "length"])
    if kind == "flip":
        for _ in range(rnd.randint(1, 4)):
            b[rnd.randrange(8, len(b))] ^= 1 << rnd.randrange(8)
    elif kind == "cut":
        b = b[: rnd.randrange(8, len(b))]
    else:
        at, chunks = 8, []
        while at + 8 <= len(b):
            chunks.append(at)
            at += 12 + int.from_bytes(b[at:at + 4], "big")
        at = rnd.choice(chunks)
        b[at:at + 4] = rnd.choice([len(b), len(b) * 4, 0x7FFFFFF0, 0xFFFFFFFF]).to_bytes(4, "big")
    return bytes(b), kind


SCENARIO_WORDS = ["tap", "press", "move", "release", "drag", "key", "focus", "load", "screenshot", "expect",
                  "print", "call", "play", "wait", "frames", "set"]
TARGET_WORDS = ["#Foo[]", "#Foo[abc]", "#Foo[99999999999999999999]", "@Canvas", "960,540", "1e30,1e30", "nan,nan",
                "tag:", "has:", "field:.", "bound:", "#IconButton[0]", "../x.png", "/tmp/x.png", "inf", "-1", "1e400"]


def random_scenario(rnd):
    lines = ["set pref int PrivacyPolicy 1", "wait 0.2"]
    for _ in range(rnd.randint(1, 12)):
        words = [rnd.choice(SCENARIO_WORDS)] + [rnd.choice(TARGET_WORDS) for _ in range(rnd.randint(0, 4))]
        lines.append(" ".join(words))
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("mode", choices=["content", "png", "scenario", "prefs"])
    ap.add_argument("--runs", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", default="fuzz-findings")
    ap.add_argument("--timeout", type=float, default=60)
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    game = os.path.abspath(a.game)
    work = tempfile.mkdtemp(prefix="pp-fuzz-")
    content = os.path.join(work, "content")
    shutil.copytree(CONTENT, content)
    os.makedirs(a.out, exist_ok=True)
    findings = 0
    try:
        for i in range(a.runs):
            data = os.path.join(work, "data-%d" % i)
            base = [game, "--headless", "--quiet", "--content", content, "--data-dir", data]
            restore = None
            if a.mode == "content":
                files = [os.path.join(d, f) for d, _, fs in os.walk(content) for f in fs
                         if f.endswith((".scene.json", ".prefab.json", ".clip.json"))]
                target = rnd.choice(files)
                original = open(target, encoding="utf-8").read()
                text, kind = mutate_json_text(original, rnd)
                open(target, "w", encoding="utf-8").write(text)
                restore = (target, original.encode())
                name = os.path.basename(target)
                scene = name[: -len(".scene.json")] if name.endswith(".scene.json") else rnd.choice(
                    ["4.Kitchen", "7.Bathroom", "8.Bedroom", "0.MainMenu"])
                script = os.path.join(work, "load.scenario")
                open(script, "w").write("set pref int PrivacyPolicy 1\nwait 4.3\nload \"%s\"\nwait 1\n" % scene)
                cmd = base + ["--script", script]
                what = "%s in %s" % (kind, os.path.relpath(target, content))
            elif a.mode == "png":
                pngs = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(content, "art")) for f in fs
                        if f.endswith(".png")]
                target = rnd.choice(pngs)
                original = open(target, "rb").read()
                damaged, kind = mutate_png(original, rnd)
                open(target, "wb").write(damaged)
                restore = (target, original)
                script = os.path.join(work, "shot.scenario")
                scene = rnd.choice(["4.Kitchen", "7.Bathroom", "8.Bedroom", "0.MainMenu"])
                open(script, "w").write("set pref int PrivacyPolicy 1\nwait 0.5\nload %s\nframes 3\nscreenshot s.png\n" % scene)
                cmd = base + ["--script", script, "--screenshots", work]
                what = "%s of %s, drawn in %s" % (kind, os.path.relpath(target, content), scene)
            elif a.mode == "scenario":
                script = os.path.join(work, "random.scenario")
                open(script, "w").write(random_scenario(rnd))
                cmd = base + ["--script", script, "--screenshots", os.path.join(work, "shots")]
                what = open(script).read()
            else:
                # A run killed mid-play, then one bit flipped in what it left.
                p = subprocess.Popen(base + ["--seconds", "3600", "--scene", "4.Kitchen"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(rnd.uniform(0.5, 3))
                p.send_signal(signal.SIGKILL)
                p.wait()
                victims = [os.path.join(data, f) for f in ("prefs.sqlite3", "prefs.sqlite3-wal")
                           if os.path.exists(os.path.join(data, f)) and os.path.getsize(os.path.join(data, f)) > 0]
                if victims:
                    target = rnd.choice(victims)
                    b = bytearray(open(target, "rb").read())
                    b[rnd.randrange(len(b))] ^= 1 << rnd.randrange(8)
                    open(target, "wb").write(b)
                cmd = base + ["--seconds", "1"]
                what = "a bit flipped in %s" % (os.path.basename(target) if victims else "nothing")
            status, err, took = run(cmd, a.timeout)
            if restore:
                open(restore[0], "wb").write(restore[1])
            bad = status == "timeout" or status not in (0, 1, 2) or "runtime error" in err or "AddressSanitizer" in err
            print("%4d %-8s %5.1fs %s" % (i, status, took, what.splitlines()[0][:100] if what else ""), flush=True)
            if bad:
                findings += 1
                case = os.path.join(a.out, "%s-%d-%d" % (a.mode, a.seed, i))
                os.makedirs(case, exist_ok=True)
                if a.mode in ("content", "png") and restore:
                    open(os.path.join(case, os.path.basename(restore[0])), "wb").write(
                        text.encode() if a.mode == "content" else damaged)
                if a.mode == "scenario":
                    shutil.copy(script, case)
                if a.mode == "prefs" and os.path.isdir(data):
                    shutil.copytree(data, os.path.join(case, "data"))
                json.dump({"status": str(status), "what": what, "command": cmd, "stderr": err},
                          open(os.path.join(case, "finding.json"), "w"), indent=1)
            shutil.rmtree(data, ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d finding(s) in %d runs" % (findings, a.runs))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
