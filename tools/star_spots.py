#!/usr/bin/env python3
"""Finds spots for the stars and hearts of a room, clear of what can be tapped there.

    tools/star_spots.py 4.Kitchen [--margin 40] [--spacing 135]

Without --margin and --spacing, a room too full for twelve spots at 40 and 135 takes the
largest values (margin first) that give twelve, and says which on stderr.

Reads content/scenes/NAME.scene.json (and the prefabs it uses), collects the boxes of every
button, collider and picture under Canvas/Room and Canvas/Items (characters aside: they move; a
patrol's whole lane counts, and so does the place a character takes on each seat), and picks spots in the middle of the picture that keep `margin` reference pixels from each box and
`spacing` from one another. Prints the JSON to paste into the room's StarGift and HeartCorner
instances: the spot objects and the "set" entries that hand them to the three star pickers and
to UiController.HearthPositions. Stars and hearts share the spots.
"""
import argparse
import json
import math
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def load(path):
    text = open(path).read()
    text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
    return json.loads(text)


_prefabs = {}


def prefab(path):
    if path not in _prefabs:
        _prefabs[path] = load(os.path.join(ROOT, "prefabs", path + ".prefab.json"))
    return _prefabs[path]


def boxes_of(obj, pos, scale, out):
    if "prefab" in obj:
        base = dict(prefab(obj["prefab"]))
        base.update({k: v for k, v in obj.items() if k not in ("prefab", "set", "children")})
        base["children"] = list(prefab(obj["prefab"]).get("children", [])) + list(obj.get("children", []))
        obj = base
    if obj.get("layer") == 8:
        return  # a character: it is carried about, a star over it is fine
    lp = obj.get("position", [0, 0])
    sc = obj.get("scale", [1, 1, 1])
    if isinstance(sc, (int, float)):
        sc = [sc, sc, 1]
    wp = (pos[0] + scale[0] * lp[0], pos[1] + scale[1] * lp[1])
    ws = (scale[0] * sc[0], scale[1] * sc[1])
    rect = obj.get("rect", [0, 0])
    pivot = obj.get("pivot", [0.5, 0.5])
    for c in obj.get("components", []):
        if c.get("type") == "BoxCollider2D":
            size = c.get("size", rect)
            off = c.get("offset", [0, 0])
            out.append((wp[0] + ws[0] * off[0], wp[1] + ws[1] * off[1], abs(ws[0] * size[0]), abs(ws[1] * size[1])))
        if c.get("type") == "Image" and obj.get("active", True) and rect[0] * rect[1] > 0:
            # a picture of the room's own (a flower bed, a crate): a star over it would hide it
            out.append((wp[0] + (0.5 - pivot[0]) * rect[0] * ws[0], wp[1] + (0.5 - pivot[1]) * rect[1] * ws[1],
                        abs(rect[0] * ws[0]), abs(rect[1] * ws[1])))
        if c.get("type") == "MoveLeftRight":  # it patrols: keep its whole lane clear
            w, h = abs(ws[0] * rect[0]), abs(ws[1] * rect[1])
            left = pos[0] + scale[0] * c.get("Left_X_Pos", lp[0])
            right = pos[0] + scale[0] * c.get("Right_X_Pos", lp[0])
            out.append(((left + right) / 2, wp[1], abs(right - left) + w, h))
        if c.get("type") == "Button":
            out.append((wp[0] + (0.5 - pivot[0]) * rect[0] * ws[0], wp[1] + (0.5 - pivot[1]) * rect[1] * ws[1],
                        abs(rect[0] * ws[0]), abs(rect[1] * ws[1])))
    if obj.get("tag") == "Chair":
        # a seat: the character sitting there is tapped where it sits, up to its head
        out.append((wp[0], wp[1] + 190, 260, 420))
    for child in obj.get("children", []):
        boxes_of(child, wp, ws, out)


def find_spots(boxes, margin, spacing):
    def clear(x, y):
        return all(abs(x - cx) >= w / 2 + margin or abs(y - cy) >= h / 2 + margin for cx, cy, w, h in boxes)

    # Below the star bar and the panel, away from the middle where the gift box opens.
    candidates = [(x, y) for x in range(-820, 821, 20) for y in range(-330, 321, 20)
                  if clear(x, y) and math.dist((x, y), (0, 40)) > 160]
    spots = []
    while True:  # farthest point first
        best, best_d = None, 0
        for p in candidates:
            d = min([math.dist(p, q) for q in spots] or [1e9])
            if d > best_d:
                best, best_d = p, d
        if best is None or best_d < spacing:
            break
        spots.append(best)
    return spots


def fitting(boxes):
    """The largest (margin, spacing) at or below the defaults that give twelve spots."""
    for spacing in range(135, 59, -5):
        for margin in range(40, 9, -10):
            spots = find_spots(boxes, margin, spacing)
            if len(spots) >= 12:
                return margin, spacing, spots
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("scene", help="a scene of content/build.json, e.g. 4.Kitchen")
    ap.add_argument("--margin", type=int, help="reference pixels kept from each box (default 40)")
    ap.add_argument("--spacing", type=int, help="reference pixels between spots (default 135)")
    args = ap.parse_args()
    path = os.path.join(ROOT, "scenes", args.scene + ".scene.json")
    if not os.path.exists(path):
        raise SystemExit(f"star_spots: no scene {args.scene!r} (content/scenes/{args.scene}.scene.json)")
    scene = load(path)
    canvas = next((o for o in scene["objects"] if o.get("name") == "Canvas"), None)
    if canvas is None:
        raise SystemExit(f"star_spots: {args.scene} has no Canvas")
    boxes = []
    for child in canvas.get("children", []):
        if child.get("name") in ("Room", "Items"):
            boxes_of(child, (0, 0), (1, 1), boxes)
    boxes = [b for b in boxes if b[2] * b[3] < 600 * 600]  # floors and walls are not tapped

    margin = 40 if args.margin is None else args.margin
    spacing = 135 if args.spacing is None else args.spacing
    spots = find_spots(boxes, margin, spacing)
    if len(spots) < 12:
        fit = fitting(boxes)
        if fit is None:
            raise SystemExit(f"star_spots: {args.scene}: fewer than 12 spots clear even at --margin 10 --spacing 60")
        if args.margin is not None or args.spacing is not None:
            raise SystemExit(f"star_spots: {args.scene}: only {len(spots)} spots clear at --margin {margin} "
                             f"--spacing {spacing}; --margin {fit[0]} --spacing {fit[1]} gives {len(fit[2])}")
        print(f"star_spots: {args.scene}: only {len(spots)} spots clear at --margin 40 --spacing 135; "
              f"using --margin {fit[0]} --spacing {fit[1]} ({len(fit[2])} spots)", file=sys.stderr)
        spots = fit[2]
    spots.sort()
    n = len(spots)
    thirds = [spots[: n // 3], spots[n // 3: 2 * n // 3], spots[2 * n // 3:]]
    index = {p: i for i, p in enumerate(spots)}
    star_set = {}
    for key, third in zip("ABC", thirds):
        third = sorted(third, key=lambda p: -p[1])
        half = (len(third) + 1) // 2
        for field, part in (("poses1", third[:half]), ("poses2", third[half:])):
            star_set[f"Pickers/StarSpawn{key}:star_random_spawn.{field}"] = [
                f"Canvas/StarGift/RoomSpots/StarSpot{index[p]}" for p in part]
    by_slant = sorted(spots, key=lambda p: p[0] * 0.7 + p[1] * 0.3)
    hearts = [by_slant[int(i * n / 10)] for i in range(10)]
    print(json.dumps({
        "StarGift": {"set": star_set, "children": [{"name": "RoomSpots", "rect": [1920, 1080], "children": [
            {"name": f"StarSpot{i}", "position": list(p), "rect": [10, 10]} for i, p in enumerate(spots)]}]},
        "HeartCorner": {"set": {"UiController.HearthPositions": [
            f"Canvas/HeartCorner/RoomHeartSpots/HeartSpot{i}" for i in range(10)]},
            "children": [{"name": "RoomHeartSpots", "rect": [1920, 1080], "children": [
                {"name": f"HeartSpot{i}", "position": list(p), "rect": [10, 10]} for i, p in enumerate(hearts)]}]},
    }, indent=1))


if __name__ == "__main__":
    main()
