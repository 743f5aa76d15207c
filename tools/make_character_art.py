#!/usr/bin/env python3
"""Writes the character SVGs of content/art/characters from the tables below.

    tools/make_character_art.py            write every character SVG
    tools/make_character_art.py --list     print the files it would write
    tools/make_character_art.py --heads    write only the babies' sleeping heads
                                           (heads/; add --list to print them)

Every character gets a standing and a sitting pose, a closed-eye overlay and a
closed-mouth and an open-mouth overlay for each pose, a swimming and a surfing pose
(the standing picture with other arms, which the standing overlays fit) and a
sleeping head for the bed board. Boys and girls wear a dress overlay (content/art/characters/dresses):
a standing picture, a sitting picture and a folded item per dress.

The SVGs are generated: change a colour or a shape here and run the script again
(then tools/render_art.sh), rather than editing the files one by one.
Standard library only.
"""

import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "art", "characters")

INK = "#4a3b52"
WHITE = "#ffffff"
ROSE = "#f7a8c8"

# Palette (content/art/README.md): base colours and the tints used here.
P = {
    "cream": "#fff4e0", "cream_s": "#dbcfc4", "cream_ss": "#c0b3ae",
    "peach": "#ffc9a8", "peach_l": "#ffd6be", "peach_s": "#dbad97",
    "coral": "#ff7b6b", "coral_l": "#ff9c90", "coral_ll": "#ffbdb5", "coral_s": "#db6e66",
    "coral_ss": "#c06562",
    "sun": "#ffd35c", "sun_l": "#ffde85", "sun_ll": "#ffe9ae", "sun_s": "#dbb55a",
    "mint": "#8fe3c0", "mint_l": "#abead0", "mint_ll": "#c7f1e0", "mint_s": "#81c1aa",
    "sky": "#7cc7f2", "sky_l": "#9dd5f5", "sky_ll": "#bee3f8", "sky_s": "#72abd2",
    "sky_ss": "#6a96ba",
    "lav": "#b9a4f0", "lav_l": "#cabbf4", "lav_ll": "#dcd2f8", "lav_s": "#a38fd0",
    "lav_ss": "#927fb9",
    "rose": "#f7a8c8", "rose_l": "#f9bed6", "rose_ll": "#fbd4e4", "rose_s": "#d492b0",
    "wood": "#c98b5a", "wood_l": "#d6a883", "wood_ll": "#e4c5ac", "wood_s": "#b07b58",
    "wood_ss": "#9d6f57",
    "leaf": "#5fbf6a", "leaf_l": "#87cf8f", "leaf_ll": "#afdfb4", "leaf_s": "#5ba565",
    "ink": INK, "ink_l": "#776c7d", "ink_ll": "#a49da8",
    "white": WHITE,
}

# Skin tones: (skin, cheek). Cheeks are rose on light skin, coral tints on darker skin.
SKIN = {
    "peach": (P["peach"], P["rose"]),
    "light": (P["peach_l"], P["rose"]),
    "tan": (P["wood_ll"], P["coral_l"]),
    "brown": (P["wood_l"], P["coral_l"]),
    "deep": (P["wood"], P["coral_s"]),
}

# Size classes. Canvas width and the standing / sitting heights; the head centre and
# radius are the same in both poses (measured from the top-left corner), so a pose
# swap with top-centre anchors keeps the face still.
CLASSES = {
    "baby": dict(w=260, stand_h=420, sit_h=320, cx=130, cy=118, r=84),
    "kid": dict(w=300, stand_h=520, sit_h=400, cx=150, cy=128, r=96),
    "adult": dict(w=340, stand_h=620, sit_h=480, cx=170, cy=126, r=104),
}

# The characters. hair: style and colour; outfit: colours used by the body builder.
CHARACTERS = [
    # name,       class,  skin,    hair style,   hair,        outfit
    ("BabyBoy1", "baby", "peach", "baby_boy", "wood", dict(top="sky", trim="sun", motif="star")),
    ("BabyBoy2", "baby", "tan", "baby_boy", "ink", dict(top="mint", trim="sky", motif="heart")),
    ("BabyBoy3", "baby", "light", "baby_boy", "sun", dict(top="coral", trim="cream", motif="moon")),
    ("BabyBoy4", "baby", "deep", "baby_boy", "ink", dict(top="sun", trim="coral", motif="dot")),
    ("BabyBoy5", "baby", "peach", "baby_boy", "coral_s", dict(top="leaf_l", trim="sun", motif="flower")),
    ("BabyGirl1", "baby", "peach", "baby_girl", "wood", dict(top="rose", trim="cream", motif="heart", bow="coral")),
    ("BabyGirl2", "baby", "deep", "baby_girl", "ink", dict(top="lav", trim="sun", motif="star", bow="sun")),
    ("BabyGirl3", "baby", "light", "baby_girl", "sun", dict(top="coral_l", trim="cream", motif="flower", bow="sky")),
    ("BabyGirl4", "baby", "tan", "baby_girl", "wood_ss", dict(top="mint", trim="rose", motif="moon", bow="rose")),
    ("BabyGirl5", "baby", "peach", "baby_girl", "coral_s", dict(top="sky", trim="lav_ll", motif="dot", bow="lav")),
    ("Boy1", "kid", "peach", "kid_fringe", "wood", dict(shoes="coral")),
    ("Boy2", "kid", "brown", "kid_curly", "ink", dict(shoes="sky")),
    ("Boy3", "kid", "light", "kid_side", "sun", dict(shoes="leaf")),
    ("Girl1", "kid", "peach", "pigtails", "wood", dict(shoes="coral", tie="sun")),
    ("Girl2", "kid", "tan", "long", "ink", dict(shoes="lav", tie="rose")),
    ("Girl3", "kid", "light", "buns", "coral_s", dict(shoes="sky", tie="mint")),
    ("Man", "adult", "brown", "man", "wood_ss", dict(top="sky", bottom="sky_ss", shoes="wood_s")),
    ("Woman", "adult", "peach", "woman", "wood", dict(top="coral", bottom="coral", shoes="rose", band="sun")),
]

# The dresses of boys (Dress1..Dress4) and girls (Dress5..Dress11).
DRESSES = [
    # name, kind, shape, colours, pattern
    ("Dress1", "boy", "tee_shorts", dict(top="sun", bottom="sky", accent="coral"), "star"),
    ("Dress2", "boy", "tee_trousers", dict(top="mint", bottom="wood_s", accent="white"), "stripes"),
    ("Dress3", "boy", "hoodie_trousers", dict(top="coral", bottom="sky_ss", accent="cream"), "pocket"),
    ("Dress4", "boy", "dungarees", dict(top="cream", bottom="sky", accent="sun"), "heart"),
    ("Dress5", "girl", "dress", dict(top="rose", bottom="rose", accent="white"), "dots"),
    ("Dress6", "girl", "dress", dict(top="lav", bottom="lav", accent="sun"), "belt"),
    ("Dress7", "girl", "pinafore", dict(top="cream", bottom="mint", accent="mint_s"), "flower"),
    ("Dress8", "girl", "frill", dict(top="coral", bottom="coral", accent="coral_ll"), "frill"),
    ("Dress9", "girl", "sundress", dict(top="sun", bottom="sun", accent="leaf"), "flower"),
    ("Dress10", "girl", "collar", dict(top="sky", bottom="sky", accent="white"), "collar"),
    ("Dress11", "girl", "tutu", dict(top="leaf_l", bottom="rose_l", accent="rose"), "tutu"),
]


def c(name):
    return P.get(name, name)


# ---------------------------------------------------------------- geometry helpers

def f(v):
    """A number as short text."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def unit_path(d, cx, cy, s):
    """Maps a path written in head units (head radius 100 at 0,0) onto the canvas."""
    def pair(m):
        x, y = float(m.group(1)), float(m.group(2))
        return f"{f(cx + x * s)},{f(cy + y * s)}"
    return re.sub(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)", pair, d)


def quad(p0, p1, p2, t):
    a = (1 - t) * (1 - t)
    b = 2 * (1 - t) * t
    d = t * t
    return (a * p0[0] + b * p1[0] + d * p2[0], a * p0[1] + b * p1[1] + d * p2[1])


def quad_part(p0, p1, p2, t):
    """The first part (0..t) of a quadratic curve, as new control points."""
    q1 = ((1 - t) * p0[0] + t * p1[0], (1 - t) * p0[1] + t * p1[1])
    end = quad(p0, p1, p2, t)
    return p0, q1, end


def limb(p0, p1, p2, width, fill, outline=6):
    """A rounded limb along a quadratic curve: an ink stroke under a fill stroke."""
    d = f"M{f(p0[0])},{f(p0[1])} Q{f(p1[0])},{f(p1[1])} {f(p2[0])},{f(p2[1])}"
    return [
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(width + 2 * outline)}" stroke-linecap="round"/>',
        f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{f(width)}" stroke-linecap="round"/>',
    ]


def torso_path(cx, top, sw, hip, hw):
    """A rounded torso from the shoulders (half width sw) to the hips (half width hw)."""
    mid = top + (hip - top) * 0.5
    return (f"M{f(cx - sw * 0.62)},{f(top)} Q{f(cx)},{f(top - 12)} {f(cx + sw * 0.62)},{f(top)} "
            f"Q{f(cx + sw + 4)},{f(top + 14)} {f(cx + hw)},{f(mid)} "
            f"Q{f(cx + hw + 4)},{f(hip)} {f(cx + hw - 24)},{f(hip)} "
            f"L{f(cx - hw + 24)},{f(hip)} "
            f"Q{f(cx - hw - 4)},{f(hip)} {f(cx - hw)},{f(mid)} "
            f"Q{f(cx - sw - 4)},{f(top + 14)} {f(cx - sw * 0.62)},{f(top)} Z")


def skirt_path(cx, top, tw, hem, hw, scallop=0):
    """An A-line skirt from the waist (half width tw) to the hem (half width hw)."""
    d = (f"M{f(cx - tw)},{f(top)} L{f(cx + tw)},{f(top)} "
         f"Q{f(cx + hw - 6)},{f(hem - 30)} {f(cx + hw)},{f(hem - 8)} "
         f"Q{f(cx + hw)},{f(hem)} {f(cx + hw - 14)},{f(hem)} ")
    if scallop:
        n = scallop
        x0, x1 = cx + hw - 14, cx - hw + 14
        step = (x0 - x1) / n
        for i in range(n):
            xa = x0 - step * (i + 0.5)
            xb = x0 - step * (i + 1)
            d += f"Q{f(xa)},{f(hem + 14)} {f(xb)},{f(hem)} "
    else:
        d += f"L{f(cx - hw + 14)},{f(hem)} "
    d += (f"Q{f(cx - hw)},{f(hem)} {f(cx - hw)},{f(hem - 8)} "
          f"Q{f(cx - hw + 6)},{f(hem - 30)} {f(cx - tw)},{f(top)} Z")
    return d


def g(items, stroke=True, extra=""):
    head = f'<g stroke="{INK}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"{extra}>' \
        if stroke else f"<g{extra}>"
    return [head] + ["  " + i for i in items] + ["</g>"]


# ---------------------------------------------------------------- the head

EYE_DX, EYE_DY, EYE_R = 35, 12, 11.5


def eye_points(k):
    s = k["r"] / 100
    return [(k["cx"] - EYE_DX * s, k["cy"] + EYE_DY * s), (k["cx"] + EYE_DX * s, k["cy"] + EYE_DY * s)]


HAIR_BACK = {
    # Hair drawn behind the head (and behind the body for long hair).
    "pigtails": ["M-92,-10 Q-150,-30 -150,40 Q-146,90 -112,100 Q-124,50 -100,30 Z",
                 "M92,-10 Q150,-30 150,40 Q146,90 112,100 Q124,50 100,30 Z"],
    "long": ["M-100,-20 Q-116,60 -112,170 Q-60,196 0,190 Q60,196 112,170 Q116,60 100,-20 Z"],
    "buns": [("circle", -70, -86, 34), ("circle", 70, -86, 34)],
    "woman": ["M-100,-30 Q-124,60 -118,150 Q-100,176 -64,168 Q-70,120 -60,80 L60,80 Q70,120 64,168 "
              "Q100,176 118,150 Q124,60 100,-30 Z"],
}

# Long hair reaches below the sleeping head's canvas; these shorter backs are used there.
HAIR_BACK_SHORT = {
    "pigtails": ["M-92,-10 Q-126,-24 -126,26 Q-124,60 -104,70 Q-110,40 -98,28 Z",
                 "M92,-10 Q126,-24 126,26 Q124,60 104,70 Q110,40 98,28 Z"],
    "long": ["M-100,-20 Q-118,40 -104,74 Q-92,86 -80,64 L80,64 Q92,86 104,74 Q118,40 100,-20 Z"],
    "woman": ["M-100,-30 Q-124,40 -106,76 Q-92,88 -80,64 L80,64 Q92,88 106,76 Q124,40 100,-30 Z"],
}

HAIR_FRONT = {
    "baby_boy": ["M-98,-8 C-98,-80 -44,-106 0,-106 C44,-106 98,-80 98,-8 "
                 "Q88,-42 64,-36 Q46,-60 24,-42 Q3,-65 -18,-44 Q-40,-62 -59,-38 Q-85,-42 -98,-8 Z",
                 "M-5,-103 C-13,-127 13,-137 22,-124 C13,-126 5,-118 10,-105"],
    "baby_girl": ["M-98,-6 C-98,-82 -44,-106 0,-106 C44,-106 98,-82 98,-6 "
                  "Q92,-46 62,-52 Q30,-34 4,-58 Q-26,-34 -60,-52 Q-92,-46 -98,-6 Z",
                  "M-80,-62 Q-104,-100 -130,-80 Q-142,-52 -100,-34 Z",
                  "M80,-62 Q104,-100 130,-80 Q142,-52 100,-34 Z"],
    "kid_fringe": ["M-100,0 C-102,-80 -48,-110 0,-110 C48,-110 102,-80 100,0 "
                   "L86,-30 L70,-40 L56,-28 L42,-44 L26,-30 L10,-46 L-6,-30 L-22,-46 L-38,-30 "
                   "L-54,-44 L-68,-28 L-84,-38 Z"],
    "kid_curly": ["M-100,4 Q-118,-20 -100,-44 Q-110,-80 -76,-88 Q-66,-118 -30,-110 Q-6,-130 20,-112 "
                  "Q54,-124 70,-94 Q104,-92 102,-56 Q120,-30 100,4 Q92,-28 70,-36 Q56,-56 34,-44 "
                  "Q14,-62 -6,-46 Q-28,-60 -46,-42 Q-70,-54 -82,-30 Q-96,-24 -100,4 Z"],
    "kid_side": ["M-100,-2 C-100,-84 -46,-112 6,-110 C60,-108 104,-76 100,0 "
                 "Q96,-34 80,-44 Q40,-40 -4,-70 Q-30,-40 -70,-36 Q-92,-30 -100,-2 Z",
                 "M-4,-70 Q6,-92 30,-96"],
    "pigtails": ["M-98,-4 C-98,-82 -44,-108 0,-108 C44,-108 98,-82 98,-4 "
                 "Q90,-44 58,-46 Q28,-46 4,-72 L0,-60 L-4,-72 Q-28,-46 -58,-46 Q-90,-44 -98,-4 Z"],
    "long": ["M-100,10 C-104,-80 -48,-110 0,-110 C48,-110 104,-80 100,10 "
             "Q94,-30 80,-44 Q40,-30 10,-42 Q-30,-28 -80,-44 Q-94,-30 -100,10 Z"],
    "buns": ["M-98,-6 C-98,-82 -44,-108 0,-108 C44,-108 98,-82 98,-6 "
             "Q84,-50 50,-48 Q24,-50 0,-64 Q-24,-50 -50,-48 Q-84,-50 -98,-6 Z"],
    "man": ["M-100,-4 C-104,-84 -50,-112 2,-112 C56,-112 104,-84 100,-4 "
            "L94,-40 Q60,-58 20,-62 Q-2,-46 -30,-54 Q-70,-52 -92,-40 Z",
            "M20,-62 Q36,-80 64,-78"],
    "woman": ["M-100,10 C-104,-80 -48,-112 2,-112 C52,-112 104,-80 100,10 "
              "Q98,-40 72,-52 Q28,-32 -6,-70 Q-40,-40 -74,-46 Q-96,-30 -100,10 Z"],
}


def hair_back(style, colour, k, short=False):
    table = HAIR_BACK_SHORT if short and style in HAIR_BACK_SHORT else HAIR_BACK
    out = []
    s = k["r"] / 100
    for d in table.get(style, []):
        if isinstance(d, tuple):  # ("circle", x, y, r) in head units
            _, x, y, r = d
            out.append(f'<circle cx="{f(k["cx"] + x * s)}" cy="{f(k["cy"] + y * s)}" r="{f(r * s)}" fill="{colour}"/>')
        else:
            out.append(f'<path d="{unit_path(d, k["cx"], k["cy"], s)}" fill="{colour}"/>')
    return out


def hair_front(style, colour, k, outfit):
    s = k["r"] / 100
    cx, cy = k["cx"], k["cy"]
    out = []
    for i, d in enumerate(HAIR_FRONT[style]):
        closed = d.rstrip().endswith("Z")
        if closed:
            out.append(f'<path d="{unit_path(d, cx, cy, s)}" fill="{colour}"/>')
        else:
            # an open stroke: a curl or a parting line
            fill = colour if style == "baby_boy" else "none"
            out.append(f'<path d="{unit_path(d, cx, cy, s)}" fill="{fill}"/>')
    # light shine band on the hair
    shine = {"ink": P["ink_l"], "wood": P["wood_l"], "wood_ss": P["wood"], "sun": P["sun_ll"],
             "coral_s": P["coral_l"]}.get(outfit.get("_hair_name"), None)
    if shine and style not in ("kid_curly",):
        d = unit_path("M-60,-78 Q-30,-96 0,-98", cx, cy, s)
        out.append(f'<path d="{d}" fill="none" stroke="{shine}" stroke-width="{f(10 * s)}"/>')
    # ties, bows and bands
    if style == "baby_girl":
        out += bow(cx + 46 * s, cy - 92 * s, 0.9 * s, c(outfit.get("bow", "coral")))
    if style == "pigtails":
        for sx in (-1, 1):
            x, y = cx + sx * 100 * s, cy - 14 * s
            out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(11 * s)}" fill="{c(outfit.get("tie", "sun"))}"/>')
    if style == "long":
        out += bow(cx - 58 * s, cy - 62 * s, 0.7 * s, c(outfit.get("tie", "rose")))
    if style == "woman":
        d = unit_path("M-94,-36 Q-40,-96 10,-92 Q64,-88 94,-38", cx, cy, s)
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(20 * s)}"/>')
        out.append(f'<path d="{d}" fill="none" stroke="{c(outfit.get("band", "sun"))}" stroke-width="{f(20 * s - 10)}"/>')
    return out


def bow(x, y, s, colour):
    return [
        f'<path d="M{f(x)},{f(y)} L{f(x - 30 * s)},{f(y - 18 * s)} Q{f(x - 38 * s)},{f(y)} {f(x - 30 * s)},{f(y + 18 * s)} Z" fill="{colour}"/>',
        f'<path d="M{f(x)},{f(y)} L{f(x + 30 * s)},{f(y - 18 * s)} Q{f(x + 38 * s)},{f(y)} {f(x + 30 * s)},{f(y + 18 * s)} Z" fill="{colour}"/>',
        f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(9 * s)}" fill="{colour}"/>',
    ]


def face(k, skin, cheek, style):
    s = k["r"] / 100
    cx, cy = k["cx"], k["cy"]
    out = []
    for (x, y) in eye_points(k):
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(EYE_R * s)}" fill="{INK}"/>')
        out.append(f'<circle cx="{f(x - 4 * s)}" cy="{f(y - 4 * s)}" r="{f(3.6 * s)}" fill="{WHITE}"/>')
    for sx in (-1, 1):
        out.append(f'<ellipse cx="{f(cx + sx * 62 * s)}" cy="{f(cy + 44 * s)}" rx="{f(17 * s)}" ry="{f(11 * s)}" '
                   f'fill="{cheek}" opacity="0.8"/>')
    if style == "man":
        # eyebrows
        for sx in (-1, 1):
            x = cx + sx * EYE_DX * s
            out.append(f'<path d="M{f(x - 14 * s)},{f(cy - 14 * s)} Q{f(x)},{f(cy - 22 * s)} {f(x + 14 * s)},{f(cy - 14 * s)}" '
                       f'fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    out += mouth_closed(k)
    return out


def nose(k):
    s = k["r"] / 100
    return [f'<path d="M{f(k["cx"] - 6 * s)},{f(k["cy"] + 30 * s)} Q{f(k["cx"])},{f(k["cy"] + 36 * s)} '
            f'{f(k["cx"] + 6 * s)},{f(k["cy"] + 30 * s)}" fill="none" stroke="{INK}" stroke-width="5" '
            f'stroke-linecap="round"/>']


def mouth_closed(k):
    d = unit_path("M-20,49 Q0,76 20,49 Q0,57 -20,49 Z", k["cx"], k["cy"], k["r"] / 100)
    return [f'<path d="{d}" fill="{P["coral"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>']


def mouth_patch(k, skin):
    s = k["r"] / 100
    return [f'<ellipse cx="{f(k["cx"])}" cy="{f(k["cy"] + 60 * s)}" rx="{f(31 * s)}" ry="{f(22 * s)}" fill="{skin}"/>']


def mouth_open(k):
    s = k["r"] / 100
    cx, cy = k["cx"], k["cy"]
    d = unit_path("M-19,50 Q0,42 19,50 Q26,72 0,80 Q-26,72 -19,50 Z", cx, cy, s)
    return [
        f'<path d="{d}" fill="{P["coral_ss"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        f'<ellipse cx="{f(cx)}" cy="{f(cy + 70 * s)}" rx="{f(11 * s)}" ry="{f(6 * s)}" fill="{P["rose"]}"/>',
    ]


def eyes_closed(k, skin):
    s = k["r"] / 100
    out = []
    for (x, y) in eye_points(k):
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(16 * s)}" fill="{skin}"/>')
    lids = " ".join(f"M{f(x - 14 * s)},{f(y - 2 * s)} Q{f(x)},{f(y + 11 * s)} {f(x + 14 * s)},{f(y - 2 * s)}"
                    for (x, y) in eye_points(k))
    out.append(f'<path d="{lids}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    return out


def back_hair(k, ch, short=False):
    """Hair behind the head and the body (pigtails, long hair, buns)."""
    items = hair_back(ch["style"], c(ch["hair"]), k, short)
    return g(items) if items else []


def head(k, ch, skin, cheek, eyes="open", with_back=False):
    """Ears, head, front hair and face, in drawing order (and the back hair first
    when with_back is set; the poses draw it before the body instead)."""
    s = k["r"] / 100
    cx, cy = k["cx"], k["cy"]
    style, hair = ch["style"], c(ch["hair"])
    outfit = dict(ch["outfit"], _hair_name=ch["hair"])
    items = hair_back(style, hair, k, short=True) if with_back else []
    for sx in (-1, 1):
        items.append(f'<circle cx="{f(cx + sx * 96 * s)}" cy="{f(cy + 12 * s)}" r="{f(20 * s)}" fill="{skin}"/>')
    items.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(k["r"])}" fill="{skin}"/>')
    items += hair_front(style, hair, k, outfit)
    out = g(items)
    out += face(k, skin, cheek, style)
    if ch["cls"] != "baby":
        out += nose(k)
    if eyes == "closed":
        out += eyes_closed(k, skin)
    return out


# ---------------------------------------------------------------- bodies

def body_frame(cls, pose):
    """Where the body parts are for a size class and pose (canvas coordinates)."""
    k = CLASSES[cls]
    cx = k["cx"]
    base = "sit" if pose == "sit" else "stand"  # the water poses stand
    if cls == "baby":
        fr = dict(top=194, sw=60, hw=66, shoulder_y=222, arm_w=30, hand_r=19)
        if base == "stand":
            fr.update(hip=328, leg_top=318, leg_bottom=390, leg_dx=31, leg_w=40,
                      foot_y=398, foot_rx=33, foot_ry=17,
                      arm_ctrl=(cx + 74, 262), hand=(cx + 84, 306))
        else:
            fr.update(hip=282, knee_y=278, knee_r=29, knee_dx=32, shin_bottom=298, leg_w=36,
                      foot_y=302, foot_rx=31, foot_ry=15,
                      arm_ctrl=(cx + 78, 248), hand=(cx + 80, 270))
    elif cls == "kid":
        fr = dict(top=214, sw=58, hw=58, shoulder_y=240, arm_w=28, hand_r=19)
        if base == "stand":
            fr.update(hip=372, leg_top=360, leg_bottom=486, leg_dx=27, leg_w=38,
                      foot_y=496, foot_rx=33, foot_ry=16,
                      arm_ctrl=(cx + 78, 290), hand=(cx + 82, 346))
        else:
            fr.update(hip=336, knee_y=332, knee_r=30, knee_dx=30, shin_bottom=374, leg_w=36,
                      foot_y=380, foot_rx=32, foot_ry=15,
                      arm_ctrl=(cx + 80, 280), hand=(cx + 82, 318))
    else:
        fr = dict(top=238, sw=70, hw=62, shoulder_y=266, arm_w=32, hand_r=22, neck=True)
        if base == "stand":
            fr.update(hip=430, leg_top=416, leg_bottom=590, leg_dx=31, leg_w=44,
                      foot_y=600, foot_rx=37, foot_ry=16,
                      arm_ctrl=(cx + 96, 340), hand=(cx + 94, 424))
        else:
            fr.update(hip=402, knee_y=400, knee_r=34, knee_dx=34, shin_bottom=450, leg_w=42,
                      foot_y=458, foot_rx=37, foot_ry=16,
                      arm_ctrl=(cx + 98, 330), hand=(cx + 92, 392))
    fr["cx"] = cx
    fr["shoulder_dx"] = fr["sw"] - 6
    if pose in ("swim", "surf"):
        # Hands out to the sides, kept inside the picture's width.
        reach = min(fr["shoulder_dx"] + 56, cx - fr["hand_r"] - 8)
        sy = fr["shoulder_y"]
        if pose == "swim":  # paddling: arms stretched out level with the shoulders
            fr.update(arm_ctrl=(cx + reach - 20, sy - 6), hand=(cx + reach, sy + 14))
        else:  # riding the board: arms up and out for balance, feet apart
            fr.update(arm_ctrl=(cx + reach - 26, sy - 8), hand=(cx + reach, sy - 70))
            fr["leg_dx"] += 10
    return fr


def arm_curve(fr, side):
    """Shoulder, control point and hand of one arm; side -1 is the viewer's left."""
    cx = fr["cx"]
    sx = cx + side * fr["shoulder_dx"]
    ctrl = (cx + side * (fr["arm_ctrl"][0] - cx), fr["arm_ctrl"][1])
    hand = (cx + side * (fr["hand"][0] - cx), fr["hand"][1])
    return (sx, fr["shoulder_y"]), ctrl, hand


def legs(fr, pose, skin, shoes, bottom=None, bottom_len=0.0):
    """Legs and shoes. bottom/bottom_len: trouser colour and how much of the leg it covers."""
    cx = fr["cx"]
    out = []
    if pose != "sit":
        for side in (-1, 1):
            x = cx + side * fr["leg_dx"]
            top, bot, w = fr["leg_top"], fr["leg_bottom"], fr["leg_w"]
            out.append(f'<rect x="{f(x - w / 2)}" y="{f(top)}" width="{f(w)}" height="{f(bot - top)}" rx="{f(w / 2 - 2)}" fill="{skin}"/>')
        for side in (-1, 1):
            x = cx + side * (fr["leg_dx"] + 4)
            out.append(f'<ellipse cx="{f(x)}" cy="{f(fr["foot_y"])}" rx="{f(fr["foot_rx"])}" ry="{f(fr["foot_ry"])}" fill="{shoes}"/>')
    else:
        for side in (-1, 1):
            x = cx + side * fr["knee_dx"]
            top, bot, w = fr["knee_y"], fr["shin_bottom"], fr["leg_w"]
            out.append(f'<rect x="{f(x - w / 2)}" y="{f(top)}" width="{f(w)}" height="{f(bot - top)}" rx="{f(w / 2 - 2)}" fill="{skin}"/>')
        for side in (-1, 1):
            x = cx + side * (fr["knee_dx"] + 3)
            out.append(f'<ellipse cx="{f(x)}" cy="{f(fr["foot_y"])}" rx="{f(fr["foot_rx"])}" ry="{f(fr["foot_ry"])}" fill="{shoes}"/>')
    return out


def knees(fr, colour):
    cx = fr["cx"]
    return [f'<circle cx="{f(cx + side * fr["knee_dx"])}" cy="{f(fr["knee_y"] - 4)}" r="{f(fr["knee_r"])}" fill="{colour}"/>'
            for side in (-1, 1)]


def arms(fr, skin):
    out = []
    for side in (-1, 1):
        p0, p1, p2 = arm_curve(fr, side)
        out += limb(p0, p1, p2, fr["arm_w"], skin)
    for side in (-1, 1):
        _, _, hand = arm_curve(fr, side)
        out.append(f'<circle cx="{f(hand[0])}" cy="{f(hand[1])}" r="{f(fr["hand_r"])}" fill="{skin}" '
                   f'stroke="{INK}" stroke-width="6"/>')
    return out


def sleeves(fr, colour, length, puff=8):
    """Sleeves over the arms, covering `length` (0..1) of each arm from the shoulder."""
    out = []
    for side in (-1, 1):
        p0, p1, p2 = arm_curve(fr, side)
        a, b, e = quad_part(p0, p1, p2, length)
        out += limb(a, b, e, fr["arm_w"] + puff, colour)
    return out


def torso(fr, colour, grow=0):
    d = torso_path(fr["cx"], fr["top"] - grow, fr["sw"] + grow, fr["hip"] + grow, fr["hw"] + grow)
    return [f'<path d="{d}" fill="{colour}"/>']


def motif(x, y, kind, colour, s=1.0):
    if kind == "heart":
        d = (f"M{f(x)},{f(y + 12 * s)} C{f(x - 20 * s)},{f(y)} {f(x - 14 * s)},{f(y - 14 * s)} {f(x)},{f(y - 6 * s)} "
             f"C{f(x + 14 * s)},{f(y - 14 * s)} {f(x + 20 * s)},{f(y)} {f(x)},{f(y + 12 * s)} Z")
        return [f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>']
    if kind == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = 15 * s if i % 2 == 0 else 6.5 * s
            pts.append(f"{f(x + rr * math.cos(a))},{f(y + rr * math.sin(a))}")
        return [f'<path d="M{" L".join(pts)} Z" fill="{colour}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>']
    if kind == "moon":
        d = (f"M{f(x + 4 * s)},{f(y - 14 * s)} Q{f(x - 16 * s)},{f(y - 10 * s)} {f(x - 12 * s)},{f(y + 6 * s)} "
             f"Q{f(x - 4 * s)},{f(y + 18 * s)} {f(x + 12 * s)},{f(y + 10 * s)} Q{f(x - 6 * s)},{f(y + 4 * s)} {f(x + 4 * s)},{f(y - 14 * s)} Z")
        return [f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>']
    if kind == "flower":
        out = []
        for dx, dy in ((0, -9), (9, 0), (0, 9), (-9, 0)):
            out.append(f'<circle cx="{f(x + dx * s)}" cy="{f(y + dy * s)}" r="{f(7 * s)}" fill="{colour}" stroke="{INK}" stroke-width="4"/>')
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(6 * s)}" fill="{P["sun"]}" stroke="{INK}" stroke-width="4"/>')
        return out
    if kind == "dot":
        return [f'<circle cx="{f(x + dx * s)}" cy="{f(y + dy * s)}" r="{f(6 * s)}" fill="{colour}"/>'
                for dx, dy in ((-14, -8), (10, -12), (0, 8), (16, 10), (-16, 14))]
    return []


def baby_body(ch, pose, skin):
    """A baby in a romper: short sleeves, the romper's legs end above the knee, booties."""
    fr = body_frame("baby", pose)
    o = ch["outfit"]
    top, trim = c(o["top"]), c(o["trim"])
    cx = fr["cx"]
    items = legs(fr, pose, skin, trim)
    items += arms(fr, skin)
    items += sleeves(fr, top, 0.34, puff=10)
    if pose != "sit":
        # romper legs: rounded shorts under the torso
        y0, y1 = fr["hip"] - 30, fr["hip"] + 16
        items.append(f'<path d="M{f(cx - 64)},{f(y0)} L{f(cx + 64)},{f(y0)} Q{f(cx + 66)},{f(y1)} {f(cx + 48)},{f(y1)} '
                     f'L{f(cx + 14)},{f(y1)} Q{f(cx)},{f(y1 - 14)} {f(cx - 14)},{f(y1)} L{f(cx - 48)},{f(y1)} '
                     f'Q{f(cx - 66)},{f(y1)} {f(cx - 64)},{f(y0)} Z" fill="{top}"/>')
    items += torso(fr, top)
    if pose == "sit":
        items += knees(fr, top)
    # collar and snaps
    items.append(f'<path d="M{f(cx - 30)},{f(fr["top"] - 3)} Q{f(cx)},{f(fr["top"] + 28)} {f(cx + 30)},{f(fr["top"] - 3)}" '
                 f'fill="{trim}"/>')
    out = g(items)
    out += motif(cx, fr["top"] + (62 if pose != "sit" else 44), o["motif"], P["cream"] if o["top"] not in ("cream",) else P["coral"])
    return out


def kid_body(ch, pose, skin):
    """A boy or a girl in a plain vest and shorts; the dress overlay covers both."""
    fr = body_frame("kid", pose)
    o = ch["outfit"]
    cx = fr["cx"]
    items = legs(fr, pose, skin, c(o["shoes"]))
    items += arms(fr, skin)
    if pose != "sit":
        y0, y1 = fr["hip"] - 24, fr["hip"] + 18
        items.append(f'<rect x="{f(cx - 56)}" y="{f(y0)}" width="112" height="{f(y1 - y0)}" rx="14" fill="{P["cream_s"]}"/>')
    items += torso(fr, P["cream"], grow=-4)
    if pose == "sit":
        items += knees(fr, skin)
    return g(items)


def adult_body(ch, pose, skin):
    fr = body_frame("adult", pose)
    o = ch["outfit"]
    cx = fr["cx"]
    top, bottom, shoes = c(o["top"]), c(o["bottom"]), c(o["shoes"])
    woman = ch["style"] == "woman"
    items = [f'<rect x="{f(cx - 20)}" y="{f(fr["top"] - 24)}" width="40" height="36" rx="12" fill="{skin}"/>']
    items += legs(fr, pose, skin, shoes)
    if not woman:
        # trousers over the legs
        if pose != "sit":
            for side in (-1, 1):
                x = cx + side * fr["leg_dx"]
                w = fr["leg_w"] + 8
                items.append(f'<rect x="{f(x - w / 2)}" y="{f(fr["leg_top"] - 20)}" width="{f(w)}" '
                             f'height="{f(fr["leg_bottom"] - fr["leg_top"] + 8)}" rx="14" fill="{bottom}"/>')
        else:
            for side in (-1, 1):
                x = cx + side * fr["knee_dx"]
                w = fr["leg_w"] + 8
                items.append(f'<rect x="{f(x - w / 2)}" y="{f(fr["knee_y"])}" width="{f(w)}" '
                             f'height="{f(fr["shin_bottom"] - fr["knee_y"] + 4)}" rx="14" fill="{bottom}"/>')
    items += arms(fr, skin)
    items += sleeves(fr, top, 0.86 if not woman else 0.3, puff=6)
    items += torso(fr, top)
    if woman and pose != "sit":
        items.append(f'<path d="{skirt_path(cx, fr["hip"] - 44, 64, fr["hip"] + 110, 96)}" fill="{bottom}"/>')
    if pose == "sit":
        if woman:
            # the skirt lies over the knees
            items.append(f'<path d="{skirt_path(cx, fr["hip"] - 44, 64, fr["knee_y"] + 32, 90)}" fill="{bottom}"/>')
        else:
            items += knees(fr, bottom)
    if not woman:
        # shirt collar, buttons and belt
        t = fr["top"]
        items.append(f'<path d="M{f(cx - 34)},{f(t - 4)} L{f(cx)},{f(t + 26)} L{f(cx - 12)},{f(t + 38)} L{f(cx - 40)},{f(t + 10)} Z" fill="{P["white"]}"/>')
        items.append(f'<path d="M{f(cx + 34)},{f(t - 4)} L{f(cx)},{f(t + 26)} L{f(cx + 12)},{f(t + 38)} L{f(cx + 40)},{f(t + 10)} Z" fill="{P["white"]}"/>')
        belt = fr["hip"] - 26 if pose != "sit" else fr["knee_y"] - fr["knee_r"] - 30
        items.append(f'<rect x="{f(cx - 62)}" y="{f(belt)}" width="124" height="20" rx="8" fill="{P["wood_s"]}"/>')
        items.append(f'<rect x="{f(cx - 12)}" y="{f(belt - 2)}" width="24" height="24" rx="6" fill="{P["sun"]}" stroke-width="4"/>')
    else:
        t = fr["top"]
        items.append(f'<path d="M{f(cx - 38)},{f(t - 5)} Q{f(cx)},{f(t + 38)} {f(cx + 38)},{f(t - 5)}" fill="{skin}"/>')
        items.append(f'<rect x="{f(cx - 64)}" y="{f(fr["hip"] - 52)}" width="128" height="16" rx="8" fill="{P["sun"]}"/>')
    out = g(items)
    if not woman:
        for i in range(3):
            out.append(f'<circle cx="{f(cx)}" cy="{f(fr["top"] + 56 + i * 30)}" r="5" fill="{INK}"/>')
    else:
        for i, (dx, dy) in enumerate(((-30, 70), (24, 92), (-8, 128), (36, 150), (-40, 160))):
            if fr["top"] + dy < fr["hip"] - 56:
                out.append(f'<circle cx="{f(cx + dx)}" cy="{f(fr["top"] + dy)}" r="7" fill="{P["coral_ll"]}"/>')
    return out


# ---------------------------------------------------------------- dresses

def dress_overlay(d, pose):
    """The picture of one dress over a kid's pose, at the pose's canvas size."""
    name, kind, shape, col, pattern = d
    fr = body_frame("kid", pose)
    cx = fr["cx"]
    top, bottom, accent = c(col["top"]), c(col["bottom"]), c(col["accent"])
    items = []
    lap = []  # the knees of a sitting boy lie in front of his shirt
    stand = pose == "stand"
    # ---- bottoms
    if shape in ("tee_shorts", "dungarees"):
        if stand:
            y0, y1 = fr["hip"] - 30, fr["hip"] + 44
            items.append(f'<path d="M{f(cx - 62)},{f(y0)} L{f(cx + 62)},{f(y0)} L{f(cx + 64)},{f(y1)} L{f(cx + 6)},{f(y1)} '
                         f'L{f(cx)},{f(y1 - 22)} L{f(cx - 6)},{f(y1)} L{f(cx - 64)},{f(y1)} Z" fill="{bottom}"/>')
        else:
            lap = knees(fr, bottom)
    elif shape in ("tee_trousers", "hoodie_trousers"):
        if stand:
            for side in (-1, 1):
                x = cx + side * fr["leg_dx"]
                w = fr["leg_w"] + 10
                items.append(f'<rect x="{f(x - w / 2)}" y="{f(fr["hip"] - 30)}" width="{f(w)}" '
                             f'height="{f(fr["leg_bottom"] - fr["hip"] + 26)}" rx="14" fill="{bottom}"/>')
            items.append(f'<rect x="{f(cx - 60)}" y="{f(fr["hip"] - 34)}" width="120" height="44" rx="14" fill="{bottom}"/>')
        else:
            for side in (-1, 1):
                x = cx + side * fr["knee_dx"]
                w = fr["leg_w"] + 10
                items.append(f'<rect x="{f(x - w / 2)}" y="{f(fr["knee_y"])}" width="{f(w)}" '
                             f'height="{f(fr["shin_bottom"] - fr["knee_y"] - 2)}" rx="14" fill="{bottom}"/>')
            lap = knees(fr, bottom)
    # ---- sleeves
    sleeve = {"tee_shorts": 0.36, "tee_trousers": 0.36, "hoodie_trousers": 0.82, "dungarees": 0.36,
              "dress": 0.3, "pinafore": 0.34, "frill": 0.28, "sundress": 0.0, "collar": 0.3, "tutu": 0.26}[shape]
    if sleeve:
        items += sleeves(fr, top, sleeve, puff=10 if kind == "girl" else 8)
    # ---- bodice / shirt
    items += torso(fr, top if shape != "pinafore" else P["cream"], grow=0)
    # ---- skirts: over the bodice, the skirt's top edge is the waist
    if kind == "girl":
        if stand:
            hem = fr["hip"] + 40
            hw = 88 if shape != "tutu" else 98
            skirt_top = fr["hip"] - 70
        else:
            hem = fr["knee_y"] + 18
            hw = 92 if shape != "tutu" else 102
            skirt_top = fr["hip"] - 70
        scallop = 6 if shape in ("frill", "tutu") else 0
        items.append(f'<path d="{skirt_path(cx, skirt_top, 61, hem, hw, scallop)}" fill="{bottom}"/>')
    if shape == "dungarees":
        t = fr["top"]
        items.append(f'<path d="M{f(cx - 58)},{f(fr["hip"] - 56)} L{f(cx + 58)},{f(fr["hip"] - 56)} '
                     f'Q{f(cx + 64)},{f(fr["hip"] + 2)} {f(cx + 40)},{f(fr["hip"] + 2)} L{f(cx - 40)},{f(fr["hip"] + 2)} '
                     f'Q{f(cx - 64)},{f(fr["hip"] + 2)} {f(cx - 58)},{f(fr["hip"] - 56)} Z" fill="{bottom}"/>')
        items.append(f'<rect x="{f(cx - 40)}" y="{f(t + 46)}" width="80" height="{f(fr["hip"] - t - 92)}" rx="10" fill="{bottom}"/>')
        items.append(f'<path d="M{f(cx - 36)},{f(t + 50)} L{f(cx - 46)},{f(t + 4)} M{f(cx + 36)},{f(t + 50)} L{f(cx + 46)},{f(t + 4)}" '
                     f'fill="none" stroke="{bottom}" stroke-width="12"/>')
    if shape == "pinafore":
        t = fr["top"]
        items.append(f'<rect x="{f(cx - 44)}" y="{f(t + 40)}" width="88" height="{f(fr["hip"] - t - 94)}" rx="12" fill="{bottom}"/>')
        items.append(f'<path d="M{f(cx - 38)},{f(t + 44)} L{f(cx - 42)},{f(t + 2)} M{f(cx + 38)},{f(t + 44)} L{f(cx + 42)},{f(t + 2)}" '
                     f'fill="none" stroke="{bottom}" stroke-width="12"/>')
    if shape == "sundress":
        t = fr["top"]
        items.append(f'<path d="M{f(cx - 40)},{f(t + 40)} L{f(cx - 46)},{f(t + 2)} M{f(cx + 40)},{f(t + 40)} L{f(cx + 46)},{f(t + 2)}" '
                     f'fill="none" stroke="{top}" stroke-width="10"/>')
    if shape in ("hoodie_trousers",):
        t = fr["top"]
        items.append(f'<rect x="{f(cx - 34)}" y="{f(fr["hip"] - 70)}" width="68" height="34" rx="12" fill="{P["coral_s"]}"/>')
        items.append(f'<path d="M{f(cx - 44)},{f(t - 6)} Q{f(cx)},{f(t + 30)} {f(cx + 44)},{f(t - 6)}" fill="{accent}"/>')
    if shape in ("tee_shorts", "tee_trousers"):
        t = fr["top"]
        items.append(f'<path d="M{f(cx - 28)},{f(t - 5)} Q{f(cx)},{f(t + 22)} {f(cx + 28)},{f(t - 5)}" fill="{accent if shape == "tee_shorts" else top}"/>')
    if shape == "collar":
        t = fr["top"]
        items.append(f'<path d="M{f(cx)},{f(t + 4)} Q{f(cx - 20)},{f(t + 34)} {f(cx - 46)},{f(t + 18)} Q{f(cx - 50)},{f(t)} {f(cx - 36)},{f(t - 6)} Z" fill="{accent}"/>')
        items.append(f'<path d="M{f(cx)},{f(t + 4)} Q{f(cx + 20)},{f(t + 34)} {f(cx + 46)},{f(t + 18)} Q{f(cx + 50)},{f(t)} {f(cx + 36)},{f(t - 6)} Z" fill="{accent}"/>')
    if shape in ("dress", "frill", "collar", "tutu"):
        t = fr["top"]
        items.append(f'<path d="M{f(cx - 28)},{f(t - 5)} Q{f(cx)},{f(t + 20)} {f(cx + 28)},{f(t - 5)}" fill="none"/>')
    items += lap
    if pattern == "belt":
        items.append(f'<rect x="{f(cx - 58)}" y="{f(fr["hip"] - 78)}" width="116" height="18" rx="8" fill="{accent}"/>')
        items += bow(cx + 34, fr["hip"] - 69, 0.55, accent)
    out = []
    # the head covers the neckline: the dress is cut away where the head is
    k = CLASSES["kid"]
    out.append("<defs>")
    out.append(f'  <mask id="head_cut"><rect width="{k["w"]}" height="{k[pose + "_h"]}" fill="#ffffff"/>'
               f'<circle cx="{k["cx"]}" cy="{k["cy"]}" r="{k["r"] + 3}" fill="#000000"/></mask>')
    out.append("</defs>")
    body = g(items)
    # patterns on top
    t = fr["top"]
    if pattern == "star":
        body += motif(cx, t + 62, "star", accent, 1.2)
    if pattern == "heart":
        body += motif(cx, t + 74, "heart", accent, 1.0)
    if pattern == "stripes":
        for i in range(4):
            y = t + 30 + i * 26
            if not stand and y > fr["knee_y"] - fr["knee_r"] - 12:
                break
            body.append(f'<path d="M{f(cx - 52)},{f(y)} L{f(cx + 52)},{f(y)}" stroke="{accent}" stroke-width="9" stroke-linecap="round"/>')
    if pattern == "pocket":
        body.append(f'<path d="M{f(cx - 22)},{f(t + 40)} L{f(cx - 22)},{f(t + 64)} M{f(cx + 22)},{f(t + 40)} L{f(cx + 22)},{f(t + 64)}" '
                    f'stroke="{accent}" stroke-width="5" stroke-linecap="round"/>')
    if pattern == "dots":
        if stand:
            spots = [(-26, t + 56), (26, t + 56), (-48, fr["hip"] - 36), (0, fr["hip"] - 36), (48, fr["hip"] - 36),
                     (-28, fr["hip"] + 14), (28, fr["hip"] + 14), (-70, fr["hip"] + 20), (70, fr["hip"] + 20)]
        else:
            spots = [(-26, t + 40), (26, t + 40), (-50, fr["hip"] - 38), (0, fr["hip"] - 38), (50, fr["hip"] - 38),
                     (-26, fr["hip"] - 8), (26, fr["hip"] - 8)]
        for dx, y in spots:
            body.append(f'<circle cx="{f(cx + dx)}" cy="{f(y)}" r="7" fill="{accent}"/>')
    if pattern == "flower":
        body += motif(cx, t + 70, "flower", accent if shape != "pinafore" else P["rose"], 1.0)
    if pattern == "frill":
        y = fr["hip"] + 14 if stand else fr["hip"] - 36
        body.append(f'<path d="M{f(cx - 62)},{f(y)} L{f(cx + 62)},{f(y)}" stroke="{accent}" '
                    f'stroke-width="10" stroke-linecap="round"/>')
    if pattern == "tutu":
        y = (fr["hip"] - 20) if stand else fr["hip"] - 26
        for dx in (-60, -30, 0, 30, 60):
            body.append(f'<path d="M{f(cx + dx)},{f(y)} L{f(cx + dx * 1.2)},{f(y + 30)}" stroke="{P["rose_ll"]}" '
                        f'stroke-width="6" stroke-linecap="round"/>')
        body += motif(cx, t + 60, "heart", accent, 0.8)
    out.append('<g mask="url(#head_cut)">')
    out += ["  " + b for b in body]
    out.append("</g>")
    return out


def folded_dress(d):
    """A dress taken off, folded into a square: 160x120."""
    name, kind, shape, col, pattern = d
    top, bottom, accent = c(col["top"]), c(col["bottom"]), c(col["accent"])
    items = []
    if kind == "boy" and shape != "dungarees":
        # trousers or shorts folded underneath, the shirt on top
        items.append(f'<rect x="18" y="58" width="124" height="50" rx="14" fill="{bottom}"/>')
        items.append(f'<rect x="12" y="18" width="136" height="62" rx="16" fill="{top}"/>')
        items.append(f'<path d="M56,18 Q80,44 104,18" fill="{accent if shape == "tee_shorts" else P["cream"]}"/>')
    elif shape == "dungarees":
        items.append(f'<rect x="12" y="30" width="136" height="78" rx="16" fill="{bottom}"/>')
        items.append(f'<rect x="48" y="14" width="64" height="40" rx="10" fill="{bottom}"/>')
        items.append(f'<path d="M58,18 L46,4 M102,18 L114,4" fill="none" stroke="{bottom}" stroke-width="10"/>')
    else:
        body = P["cream"] if shape == "pinafore" else top
        items.append(f'<rect x="12" y="50" width="136" height="58" rx="16" fill="{bottom}"/>')
        items.append(f'<rect x="20" y="18" width="120" height="48" rx="16" fill="{body}"/>')
        if shape in ("frill", "tutu"):
            items.append(f'<path d="M12,100 Q24,118 38,104 Q52,118 66,104 Q80,118 94,104 Q108,118 122,104 '
                         f'Q136,118 148,100" fill="{bottom}"/>')
        if shape == "collar":
            items.append(f'<path d="M80,22 Q64,46 46,34 Q42,20 54,18 Z M80,22 Q96,46 114,34 Q118,20 106,18 Z" fill="{accent}"/>')
        else:
            items.append(f'<path d="M56,18 Q80,40 104,18" fill="{P["cream"] if shape != "pinafore" else bottom}"/>')
    out = g(items)
    if pattern == "star":
        out += motif(80, 52, "star", accent, 1.0)
    if pattern == "heart":
        out += motif(80, 72, "heart", accent, 1.0)
    if pattern == "stripes":
        for y in (40, 58):
            out.append(f'<path d="M26,{y} L134,{y}" stroke="{accent}" stroke-width="8" stroke-linecap="round"/>')
    if pattern == "pocket":
        out.append(f'<rect x="58" y="44" width="44" height="24" rx="8" fill="{P["coral_s"]}" stroke="{INK}" stroke-width="4"/>')
    if pattern == "dots":
        for x, y in ((40, 40), (80, 36), (120, 40), (40, 84), (80, 88), (120, 84)):
            out.append(f'<circle cx="{x}" cy="{y}" r="6" fill="{accent}"/>')
    if pattern == "belt":
        out.append(f'<rect x="12" y="54" width="136" height="14" rx="6" fill="{accent}" stroke="{INK}" stroke-width="4"/>')
        out += g(bow(80, 61, 0.6, accent))
    if pattern == "flower":
        out += motif(80, 80, "flower", P["rose"] if shape == "pinafore" else accent, 1.0)
    if pattern == "frill":
        out.append(f'<path d="M26,60 L134,60" stroke="{accent}" stroke-width="9" stroke-linecap="round"/>')
    if pattern == "tutu":
        out += motif(80, 44, "heart", accent, 0.8)
    # a soft fold line
    out.append(f'<path d="M30,82 L130,82" stroke="{INK}" stroke-width="4" stroke-linecap="round" opacity="0.25"/>')
    return out


# ---------------------------------------------------------------- files

def svg(w, h, comment, body):
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
             f"  <!-- {comment}",
             "       Generated by tools/make_character_art.py; change the script, not this file. -->"]
    lines += ["  " + b for b in body]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def character_files(row):
    name, cls, skin_name, style, hair, outfit = row
    ch = dict(name=name, cls=cls, style=style, hair=hair, outfit=outfit)
    skin, cheek = SKIN[skin_name]
    k = CLASSES[cls]
    files = {}
    for pose in ("stand", "sit"):
        h = k[pose + "_h"]
        if cls == "baby":
            body = baby_body(ch, pose, skin)
        elif cls == "kid":
            body = kid_body(ch, pose, skin)
        else:
            body = adult_body(ch, pose, skin)
        what = "standing" if pose == "stand" else "sitting"
        files[f"{name}_{pose}.svg"] = svg(k["w"], h, f"{name}, {what} pose.",
                                          back_hair(k, ch) + body + head(k, ch, skin, cheek))
        files[f"{name}_{pose}_eyes_closed.svg"] = svg(
            k["w"], h, f"{name}, closed-eye overlay for the {what} pose (same size and pivot).",
            eyes_closed(k, skin))
        files[f"{name}_{pose}_mouth_closed.svg"] = svg(
            k["w"], h, f"{name}, closed mouth for the {what} pose (same size and pivot).",
            mouth_patch(k, skin) + mouth_closed(k))
        files[f"{name}_{pose}_mouth_open.svg"] = svg(
            k["w"], h, f"{name}, open chewing mouth for the {what} pose (same size and pivot).",
            mouth_patch(k, skin) + mouth_open(k))
    # the water poses: the standing picture's size and head, so the standing overlays fit them
    for pose, what in (("swim", "swimming"), ("surf", "surfing")):
        body = baby_body(ch, pose, skin) if cls == "baby" else kid_body(ch, pose, skin) if cls == "kid" else adult_body(ch, pose, skin)
        files[f"{name}_{pose}.svg"] = svg(k["w"], k["stand_h"], f"{name}, {what} pose (the standing pose's size and pivot).",
                                          back_hair(k, ch) + body + head(k, ch, skin, cheek))
    # sleeping head for the bed board: 140x140, head radius 54, eyes closed
    hk = dict(w=140, cx=70, cy=74, r=54)
    files[f"{name}_head.svg"] = svg(140, 140, f"{name}, sleeping head for the bed board (eyes closed).",
                                    head(hk, ch, skin, cheek, eyes="closed", with_back=True))
    return files


def sleeping_head_file(row):
    """A baby's head asleep on a sleeping mat's pillow (content/art/characters/heads):
    eyes closed, tilted onto the pillow, drawn at twice the size and shown at half,
    so its outline matches the mats' thinner one."""
    name, cls, skin_name, style, hair, outfit = row
    ch = dict(name=name, cls=cls, style=style, hair=hair, outfit=outfit)
    skin, cheek = SKIN[skin_name]
    vw, vh = 200, 184
    hk = dict(w=vw, cx=96, cy=106, r=54)
    body = [f'<g transform="rotate(-16 {hk["cx"]} {hk["cy"]})">']
    body += ["  " + b for b in head(hk, ch, skin, cheek, eyes="closed", with_back=True)]
    body.append("</g>")
    # a little "z" of sleep above the head
    body.append(f'<path d="M164,18 L182,18 L164,36 L182,36" fill="none" stroke="{P["lav_s"]}" stroke-width="6" '
                f'stroke-linejoin="round" stroke-linecap="round"/>')
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{vw // 2}" height="{vh // 2}" viewBox="0 0 {vw} {vh}">',
             f"  <!-- {name}, asleep on a sleeping mat's pillow (eyes closed), for the bed board.",
             "       Generated by tools/make_character_art.py; change the script, not this file. -->"]
    lines += ["  " + b for b in body]
    lines.append("</svg>")
    return {f"heads/{name}_sleeping.svg": "\n".join(lines) + "\n"}


def dress_files(d):
    name = d[0]
    k = CLASSES["kid"]
    who = "boys" if d[1] == "boy" else "girls"
    return {
        f"dresses/{name}.svg": svg(k["w"], k["stand_h"], f"{name} for {who}, standing picture (overlays a kid's standing pose).",
                                   dress_overlay(d, "stand")),
        f"dresses/{name}_sit.svg": svg(k["w"], k["sit_h"], f"{name} for {who}, sitting picture (overlays a kid's sitting pose).",
                                       dress_overlay(d, "sit")),
        f"dresses/{name}_folded.svg": svg(160, 120, f"{name} for {who}, folded: the item dropped when it is taken off.",
                                          folded_dress(d)),
    }


def main(argv):
    files = {}
    for row in CHARACTERS:
        files.update(character_files(row))
    for d in DRESSES:
        files.update(dress_files(d))
    if "--heads" in argv:  # only the babies' sleeping heads of the mats
        files = {}
        for row in CHARACTERS:
            if row[1] == "baby":
                files.update(sleeping_head_file(row))
    if "--list" in argv:
        for rel in sorted(files):
            print(os.path.join("content/art/characters", rel))
        return 0
    for rel, text in sorted(files.items()):
        path = os.path.join(OUT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                old = fh.read()
        if old != text:  # leave unchanged files alone so render_art.sh skips them
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
    print(f"make_character_art.py: {len(files)} files in content/art/characters")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
