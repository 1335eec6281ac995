#!/usr/bin/env python3
"""Draws the store art of the maker's other games promoted in the house windows: for each game a splash
(1024x500, the full-screen windows), a banner (exactly 1024x150) and an icon (512x512, full bleed: stores round its corners), as SVG beside the PNG the
build makes from it (the `promo-pictures` target). Run it again after changing a picture here:

    python3 tools/promoart/draw_promos.py assets/AppConfig/BackFill
"""
import math
import os
import random
import re
import sys

from outline_text import outline, width


def num(m):
    v = float(m.group(0))
    return ("%.1f" % v).rstrip("0").rstrip(".") if abs(v - round(v)) > 1e-6 else str(int(round(v)))


def tidy(d):
    return re.sub(r"-?\d+\.\d+", num, d)


def text(s, size, x, y, fill, font="DejaVuSerif-Bold", anchor="middle", tracking=0, extra=""):
    return '<path d="%s" fill="%s"%s/>' % (tidy(outline(s, font, size, x, y, anchor, tracking)), fill, extra)


_gid = [0]


def title(s, size, x, y, fill, shadow="#000000", font="DejaVuSerif-Bold", anchor="middle", tracking=0, depth=3):
    """Outlined title with a soft drop shadow and a dark rim, as store logos are set. A list of (offset, colour)
    as `fill` runs top to bottom over the capitals."""
    d = tidy(outline(s, font, size, x, y, anchor, tracking))
    out = []
    if isinstance(fill, list):
        _gid[0] += 1
        gid = "t%d" % _gid[0]
        out.append(lin(gid, [(o, c, 1) for o, c in fill], x1="0", y1="%.0f" % (y - size * 0.74), x2="0", y2="%.0f" % y, user=True))
        fill = "url(#%s)" % gid
    for i, a in ((depth * 2, 0.25), (depth, 0.55)):
        out.append('<path d="%s" fill="%s" opacity="%.2f" transform="translate(%d,%d)"/>' % (d, shadow, a, i // 2, i))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" opacity="0.8"/>'
               % (d, shadow, max(2, size / 14)))
    out.append('<path d="%s" fill="%s"/>' % (d, fill))
    return "\n".join(out)


GOLD = [("0", "#fff4c4"), ("0.5", "#f2c75c"), ("1", "#a8701c")]
ICE = [("0", "#ffffff"), ("0.55", "#c4ecf7"), ("1", "#4f9fc0")]
CGOLD = [("0", "#fff0c0"), ("0.5", "#eab54a"), ("1", "#8f4f16")]


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>\n%s\n</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def lin(id_, stops, x1="0", y1="0", x2="0", y2="1", user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (id_, x1, y1, x2, y2, units, s)


def rad(id_, stops, cx, cy, r):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">%s</radialGradient>'
            % (id_, cx, cy, r, s))


def stars(rng, w, h, n, color="#e8e2cf", rmax=1.6):
    return "\n".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>'
                     % (rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.4, rmax), color, rng.uniform(0.3, 0.9))
                     for _ in range(n))


def waves(rng, w, y0, y1, n, color):
    out = []
    for _ in range(n):
        y = rng.uniform(y0, y1)
        x = rng.uniform(-40, w)
        L = rng.uniform(30, 120) * (0.6 + (y - y0) / (y1 - y0 + 1))
        out.append('<path d="M%.0f,%.0f q%.0f,-4 %.0f,0 t%.0f,0" fill="none" stroke="%s" stroke-width="%.1f" '
                   'stroke-linecap="round" opacity="%.2f"/>' % (x, y, L / 4, L / 2, L / 2, color,
                                                               1 + (y - y0) / 60, rng.uniform(0.25, 0.6)))
    return "\n".join(out)


# ---------------------------------------------------------------- Lighthouse Keeper ---------------------------------

def lighthouse(x, base, top, scale=1.0, lit="#ffd76a"):
    """A striped tower standing at (x, base), lantern room at `top`."""
    s = scale
    hb, ht = 30 * s, 20 * s  # half widths at base and top
    h = base - top
    out = ['<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#d9d2c0"/>'
           % (x - hb, base, x - ht, top, x + ht, top, x + hb, base)]
    for i in range(4):  # red bands
        y0 = top + h * (0.12 + i * 0.23)
        y1 = y0 + h * 0.11
        w0 = ht + (hb - ht) * (y0 - top) / h
        w1 = ht + (hb - ht) * (y1 - top) / h
        out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#9a2424"/>'
                   % (x - w0, y0, x + w0, y0, x + w1, y1, x - w1, y1))
    # shade on the right half
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#000" opacity="0.35"/>'
               % (x + 2 * s, top, x + ht, top, x + hb, base, x + 4 * s, base))
    # gallery, lantern, roof
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#1b1f26"/>' % (x - 30 * s, top - 6 * s, 60 * s, 7 * s))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x - 15 * s, top - 30 * s, 30 * s, 24 * s, lit))
    for dx in (-8, 0, 8):
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#1b1f26"/>' % (x + dx * s - 1.2 * s, top - 30 * s, 2.4 * s, 24 * s))
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#1b1f26"/>' % (x - 20 * s, top - 29 * s, x, top - 52 * s, x + 20 * s, top - 29 * s))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#1b1f26"/>' % (x - 1.5 * s, top - 62 * s, 3 * s, 12 * s))
    # door and windows
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#1b1f26"/>' % (x - 6 * s, base - 20 * s, 12 * s, 20 * s, 5 * s))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" opacity="0.85"/>' % (x - 3 * s, top + h * 0.45, 6 * s, 9 * s, lit))
    return "\n".join(out)


def beam(x, y, to_x, y_hi, y_lo, gid):
    return '<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="url(#%s)"/>' % (x, y, to_x, y_hi, to_x, y_lo, gid)


def lighthouse_defs(w, h, horizon, lx, ly, reach):
    return "\n".join([
        lin("sky", [("0", "#07101d", 1), ("0.7", "#163049", 1), ("1", "#2a4a63", 1)], y2="%d" % horizon, user=True),
        lin("sea", [("0", "#0f2a3c", 1), ("1", "#050d15", 1)], y1="%d" % horizon, y2="%d" % h, user=True),
        lin("beamR", [("0", "#ffe08a", 0.75), ("1", "#ffe08a", 0)], x1="%d" % lx, y1="0", x2="%d" % (lx + reach), y2="0", user=True),
        lin("beamL", [("0", "#ffe08a", 0.45), ("1", "#ffe08a", 0)], x1="%d" % lx, y1="0", x2="%d" % (lx - reach * 0.6), y2="0", user=True),
        rad("halo", [("0", "#fff2c0", 0.9), ("0.25", "#ffd76a", 0.45), ("1", "#ffd76a", 0)], lx, ly, 90),
        rad("moonglow", [("0", "#e8e2cf", 0.35), ("1", "#e8e2cf", 0)], 0, 0, 1),
                lin("rock", [("0", "#1a232d", 1), ("1", "#080c11", 1)], y1="%d" % (h * 0.4), y2="%d" % h, user=True),
    ])


def moon(cx, cy, r, color="#e8e2cf", glow="moonglow"):
    return ('<circle cx="%d" cy="%d" r="%d" fill="url(#%s)" transform="translate(%d,%d) scale(%d) translate(%d,%d)"/>'
            % (0, 0, 1, glow, cx, cy, r * 4, 0, 0) +
            '\n<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, r, color) +
            '\n<circle cx="%d" cy="%d" r="%d" fill="#000" opacity="0.08"/>' % (cx + r * 0.3, cy - r * 0.2, r * 0.35))


def clouds(rng, w, y0, y1, n, color="#0a1420", op=(0.35, 0.7)):
    out = []
    for _ in range(n):
        cx, cy = rng.uniform(-50, w + 50), rng.uniform(y0, y1)
        rx = rng.uniform(60, 160)
        out.append('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="%.2f"/>'
                   % (cx, cy, rx, rx * rng.uniform(0.12, 0.25), color, rng.uniform(*op)))
    return "\n".join(out)


def boat(x, y, s=1.0):
    return ('<path d="M%.1f,%.1f l%.1f,0 l%.1f,%.1f l%.1f,0 Z" fill="#05090e"/>' % (x - 24 * s, y, 48 * s, -8 * s, 10 * s, -32 * s) +
            '<path d="M%.1f,%.1f l0,%.1f l%.1f,%.1f Z" fill="#0b131b"/>' % (x, y - 2 * s, -38 * s, 20 * s, 32 * s))


def lighthouse_splash(tagline="ESCAPE THE NIGHT OF THE STORM"):
    W, H, horizon = 1024, 500, 338
    rng = random.Random(11)
    lx, ly = 232, 118
    cliff = ('<path d="M0,500 L0,262 C40,250 90,236 150,232 C190,230 214,214 232,212 C262,212 282,226 318,236 '
             'C360,250 392,262 420,300 C440,330 470,352 520,372 L560,500 Z" fill="url(#rock)"/>'
             '<path d="M150,232 C190,230 214,214 232,212 C262,212 282,226 318,236 C360,250 392,262 420,300" '
             'fill="none" stroke="#3b4e5e" stroke-width="3" opacity="0.7"/>')
    body = "\n".join([
        '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H),
        stars(rng, W, 260, 90),
        moon(860, 86, 30),
        clouds(rng, W, 40, 250, 14),
        beam(lx, ly - 15, 1024, 30, 210, "beamR"),
        beam(lx, ly - 15, 0, 60, 150, "beamL"),
        '<rect y="%d" width="%d" height="%d" fill="url(#sea)"/>' % (horizon, W, H - horizon),
        '<ellipse cx="760" cy="%d" rx="260" ry="10" fill="#ffe08a" opacity="0.12"/>' % (horizon + 14),
        waves(rng, W, horizon + 6, H - 10, 70, "#3d7390"),
        boat(700, horizon + 40, 1.0),
        cliff,
        lighthouse(lx, 214, ly, 1.25),
        '<circle cx="%d" cy="%d" r="90" fill="url(#halo)"/>' % (lx, ly - 18),
        '<path d="M0,470 C120,455 260,470 380,462 C520,452 700,470 860,460 C940,455 990,462 1024,458 L1024,500 L0,500 Z" fill="#02060a" opacity="0.8"/>',
        title("LIGHTHOUSE", 76, 712, 258, GOLD, tracking=2),
        title("KEEPER", 58, 712, 318, GOLD, tracking=10),
        text(tagline, 19, 712, 352, "#c9d6df", font="DejaVuSans-Bold", tracking=3),
    ])
    return svg(W, H, body, lighthouse_defs(W, H, horizon, lx, ly, 800))


def lighthouse_banner(tagline="Relight the lamp. Survive the storm."):
    W, H, horizon = 1024, 150, 110
    rng = random.Random(12)
    lx, ly = 88, 52
    body = "\n".join([
        '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H),
        stars(rng, W, 100, 60),
        moon(940, 34, 14),
        beam(lx, ly - 10, 1024, -10, 90, "beamR"),
        '<rect y="%d" width="%d" height="%d" fill="url(#sea)"/>' % (horizon, W, H - horizon),
        waves(rng, W, horizon + 4, H - 4, 40, "#3d7390"),
        '<path d="M0,150 L0,122 C30,116 60,110 88,108 C120,108 150,118 180,130 C200,138 214,146 222,150 Z" fill="url(#rock)"/>',
        lighthouse(lx, 110, ly, 0.62),
        '<circle cx="%d" cy="%d" r="90" fill="url(#halo)"/>' % (lx, ly - 10),
        title("LIGHTHOUSE KEEPER", 40, 226, 76, GOLD, anchor="start", tracking=1, depth=2),
        text(tagline, 20, 228, 110, "#c9d6df", font="DejaVuSans-Bold", anchor="start", tracking=1),
    ])
    return svg(W, H, body, lighthouse_defs(W, H, horizon, lx, ly, 700))


def lighthouse_icon():
    S = 512
    rng = random.Random(13)
    lx, ly = 256, 176
    body = "\n".join([
        '<rect width="512" height="512" fill="url(#sky)"/>',
        stars(rng, S, 300, 40, rmax=2.2),
        moon(400, 96, 22),
        beam(lx, ly - 24, 512, 40, 250, "beamR"),
        beam(lx, ly - 24, 0, 60, 220, "beamL"),
        '<path d="M0,392 L512,392 L512,416 C512,469 469,512 416,512 L96,512 C43,512 0,469 0,416 Z" fill="url(#sea)"/>',
        waves(rng, S, 398, 500, 26, "#3d7390"),
        '<path d="M70,512 L96,430 C140,404 190,392 256,390 C322,392 372,404 416,430 L442,512 Z" fill="url(#rock)"/>',
        lighthouse(lx, 394, ly, 2.1),
        '<circle cx="%d" cy="%d" r="120" fill="url(#halo)" transform="translate(%d,%d) scale(1.4) translate(%d,%d)"/>' % (lx, ly - 36, lx, ly - 36, -lx, -(ly - 36)),
    ])
    return svg(S, S, body, lighthouse_defs(S, S, 392, lx, ly, 500).replace('r="90"', 'r="120"'))


def star_row(x, y, size, n=5, fill="#f0c45a", filled=4.5):
    out = []
    for i in range(n):
        cx = x + i * size * 2.1 + size
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            r = size if k % 2 == 0 else size * 0.45
            pts.append("%.1f,%.1f" % (cx + r * math.cos(a), y + r * math.sin(a)))
        op = 1 if i + 1 <= filled else 0.45
        out.append('<polygon points="%s" fill="%s" opacity="%.2f"/>' % (" ".join(pts), fill, op))
    return "\n".join(out)


# ---------------------------------------------------------------- Frostbound -----------------------------------------

def frost_defs(w, h):
    return "\n".join([
        lin("fsky", [("0", "#02060d", 1), ("0.6", "#0a1d2b", 1), ("1", "#15384a", 1)], y2="%d" % (h * 0.7), user=True),
        lin("snow", [("0", "#c8dbe6", 1), ("1", "#5d7b90", 1)], y1="%d" % (h * 0.66), y2="%d" % h, user=True),
        rad("redglow", [("0", "#ff4a3a", 0.85), ("0.3", "#c0281e", 0.4), ("1", "#8a1c1c", 0)], 0, 0, 1),
        lin("wall", [("0", "#4b5763", 1), ("1", "#252d36", 1)], y1="%d" % (h * 0.45), y2="%d" % (h * 0.8), user=True),
    ])


AURORA = {"aur1": (("#5fe3a1", 0.0), ("#5fe3a1", 0.6), ("#2a8f8a", 0.0)),
          "aur2": (("#7bd6e0", 0.0), ("#9b7be0", 0.4), ("#7bd6e0", 0.0))}


def aurora(w, y, amp, thick, kind, phase=0.0, n=6):
    """A curtain of light: a wavy band fading out above and below, with fine vertical rays."""
    _gid[0] += 1
    gid = "a%d" % _gid[0]
    (c0, a0), (c1, a1), (c2, a2) = AURORA[kind]
    grad = lin(gid, [("0", c0, a0), ("0.45", c1, a1), ("1", c2, a2)], y1="%.0f" % (y - amp * 1.4),
               y2="%.0f" % (y + amp * 1.4 + thick), user=True)
    pts_top, pts_bot = [], []
    for i in range(n * 4 + 1):
        x = w * i / (n * 4)
        yy = y + amp * math.sin(i * 0.55 + phase) + amp * 0.4 * math.sin(i * 1.3 + phase * 2)
        pts_top.append((x, yy))
        pts_bot.append((x, yy + thick * (0.7 + 0.3 * math.sin(i * 0.9 + phase))))
    d = "M" + " L".join("%.0f,%.0f" % p for p in pts_top) + " L" + " L".join("%.0f,%.0f" % p for p in reversed(pts_bot)) + " Z"
    rays = []
    for i, (x, yy) in enumerate(pts_top):
        if i % 2:
            rays.append('<rect x="%.0f" y="%.0f" width="%.1f" height="%.0f" fill="url(#%s)" opacity="0.3"/>'
                        % (x, yy - amp * 0.3, w / (n * 24), thick * 0.9, gid))
    return grad + '<path d="%s" fill="url(#%s)"/>' % (d, gid) + "".join(rays)


def station(x, y, s=1.0):
    """Research station modules standing on the snow line y, left edge x."""
    out = []
    # main module
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#wall)"/>' % (x, y - 60 * s, 170 * s, 60 * s, 6 * s))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#cfe3ec" opacity="0.9"/>' % (x - 2 * s, y - 64 * s, 174 * s, 8 * s))
    for i in range(4):
        lit = i == 2
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x + (14 + i * 38) * s, y - 44 * s, 22 * s, 14 * s, "#ff5a44" if lit else "#10171e"))
    # side dome
    out.append('<path d="M%.1f,%.1f a%.1f,%.1f 0 0 1 %.1f,0 Z" fill="url(#wall)"/>' % (x + 170 * s, y, 45 * s, 45 * s, 90 * s))
    out.append('<path d="M%.1f,%.1f a%.1f,%.1f 0 0 1 %.1f,0" fill="none" stroke="#cfe3ec" stroke-width="%.1f" opacity="0.8"/>' % (x + 172 * s, y - 4 * s, 43 * s, 43 * s, 86 * s, 5 * s))
    # door with red emergency light
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#0a0f14"/>' % (x + 60 * s, y - 36 * s, 18 * s, 36 * s))
    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ff4a3a"/>' % (x + 69 * s, y - 42 * s, 3 * s))
    out.append('<circle cx="0" cy="0" r="1" fill="url(#redglow)" transform="translate(%.1f,%.1f) scale(%.1f)"/>' % (x + 69 * s, y - 40 * s, 70 * s))
    # mast with warning light
    mx = x + 30 * s
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="none" stroke="#3a4652" stroke-width="%.1f"/>' % (mx - 8 * s, y - 60 * s, mx, y - 170 * s, mx + 8 * s, y - 60 * s, 2.5 * s))
    for k in range(1, 6):
        yy = y - 60 * s - k * 20 * s
        ww = 8 * s * (1 - k * 20 / 110.0)
        out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#3a4652" stroke-width="%.1f"/>' % (mx - ww, yy, mx + ww, yy - 10 * s, 1.5 * s))
    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ff4a3a"/>' % (mx, y - 172 * s, 4 * s))
    out.append('<circle cx="0" cy="0" r="1" fill="url(#redglow)" transform="translate(%.1f,%.1f) scale(%.1f)"/>' % (mx, y - 172 * s, 40 * s))
    # radar dish
    dx = x + 130 * s
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#3a4652" stroke-width="%.1f"/>' % (dx, y - 64 * s, dx, y - 90 * s, 3 * s))
    out.append('<path d="M%.1f,%.1f a%.1f,%.1f 0 0 0 %.1f,%.1f Z" fill="#8fa5b3" transform="rotate(-30 %.1f %.1f)"/>' % (dx - 22 * s, y - 92 * s, 22 * s, 14 * s, 44 * s, 0, dx, y - 92 * s))
    return "\n".join(out)


def snowfield(w, h, y, rng):
    d = "M0,%d " % y + " ".join("L%d,%.0f" % (x, y + 8 * math.sin(x / 90.0) + 5 * math.sin(x / 31.0)) for x in range(0, w + 1, 32)) + " L%d,%d L0,%d Z" % (w, h, h)
    return '<path d="%s" fill="url(#snow)"/>' % d


def flakes(rng, w, h, n):
    return "\n".join('<circle cx="%.0f" cy="%.0f" r="%.1f" fill="#ffffff" opacity="%.2f"/>' % (rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.8, 2.6), rng.uniform(0.3, 0.85)) for _ in range(n))


def footprints(x0, y0, x1, y1, n):
    out = []
    for i in range(n):
        t = i / (n - 1)
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        side = 6 if i % 2 else -6
        out.append('<ellipse cx="%.0f" cy="%.0f" rx="%.1f" ry="%.1f" fill="#4d6a7d" opacity="0.7"/>' % (x + side * (1 - t * 0.5), y, 5 * (1 - t * 0.6), 2.2 * (1 - t * 0.6)))
    return "\n".join(out)


def frost_splash(tagline="SOMETHING WOKE UP UNDER THE ICE"):
    W, H = 1024, 500
    rng = random.Random(21)
    body = "\n".join([
        '<rect width="%d" height="%d" fill="url(#fsky)"/>' % (W, H),
        stars(rng, W, 300, 120),
        aurora(W, 70, 26, 90, "aur1", 0.3),
        aurora(W, 120, 20, 60, "aur2", 1.7),
        '<path d="M0,330 L120,270 L210,310 L330,250 L460,318 L560,290 L700,330 Z" fill="#0c1a24"/>',
        '<path d="M600,330 L720,262 L820,300 L930,240 L1024,290 L1024,330 Z" fill="#0e202c"/>',
        snowfield(W, H, 330, rng),
        station(120, 352, 1.3),
        footprints(212, 360, 520, 470, 14),
        flakes(rng, W, H, 140),
        title("FROSTBOUND", 68, 722, 236, ICE, shadow="#02070c", tracking=3),
        title("STATION 47", 40, 722, 290, "#ff6a55", shadow="#02070c", font="DejaVuSans-Bold", tracking=14, depth=2),
        text(tagline, 18, 722, 326, "#d7ecf4", font="DejaVuSans-Bold", tracking=3),
    ])
    return svg(W, H, body, frost_defs(W, H))


def frost_banner(tagline="The radio went quiet at 03:12. Find out why."):
    W, H = 1024, 150
    rng = random.Random(22)
    body = "\n".join([
        '<rect width="%d" height="%d" fill="url(#fsky)"/>' % (W, H),
        stars(rng, W, 110, 70),
        aurora(W, 14, 10, 46, "aur1", 0.8, n=8),
        snowfield(W, H, 122, rng),
        station(20, 130, 0.55),
        flakes(rng, W, H, 60),
        title("FROSTBOUND", 40, 200, 76, ICE, shadow="#02070c", anchor="start", tracking=2, depth=2),
        title("STATION 47", 22, 200 + width("FROSTBOUND", "DejaVuSerif-Bold", 40, 2) + 14, 76, "#ff6a55", shadow="#02070c", font="DejaVuSans-Bold", anchor="start", tracking=6, depth=1),
        text(tagline, 19, 202, 110, "#d7ecf4", font="DejaVuSans-Bold", anchor="start"),
    ])
    return svg(W, H, body, frost_defs(W, H))


def frost_icon():
    S = 512
    rng = random.Random(23)
    body = "\n".join([
        '<rect width="512" height="512" fill="url(#fsky)"/>',
        stars(rng, S, 260, 50, rmax=2.2),
        aurora(S, 60, 22, 110, "aur1", 0.2, n=4),
        aurora(S, 120, 18, 70, "aur2", 1.4, n=4),
        '<path d="M0,380 C90,362 170,372 256,366 C350,360 430,372 512,364 L512,416 C512,469 469,512 416,512 L96,512 C43,512 0,469 0,416 Z" fill="url(#snow)"/>',
        station(70, 400, 1.55),
        flakes(rng, S, S, 50),
    ])
    return svg(S, S, body, frost_defs(S, S))


# ---------------------------------------------------------------- Carnival of Whispers -------------------------------

def carnival_defs(w, h):
    return "\n".join([
        lin("csky", [("0", "#12061a", 1), ("0.55", "#3a0f2a", 1), ("1", "#6d1f2a", 1)], y2="%d" % h, user=True),
        rad("bloodmoon", [("0", "#ffb08a", 1), ("0.6", "#d8442c", 1), ("1", "#8a1c1c", 1)], 0, 0, 1),
        rad("moonhalo", [("0", "#ff6a44", 0.45), ("1", "#ff6a44", 0)], 0, 0, 1),
        lin("fog", [("0", "#c9a0b0", 0), ("1", "#c9a0b0", 0.3)], y1="%d" % (h * 0.72), y2="%d" % h, user=True),
                rad("bulb", [("0", "#fff3b0", 1), ("0.35", "#ffd76a", 0.6), ("1", "#ffd76a", 0)], 0, 0, 1),
    ])


def blood_moon(cx, cy, r):
    return ('<circle cx="0" cy="0" r="1" fill="url(#moonhalo)" transform="translate(%.0f,%.0f) scale(%.0f)"/>' % (cx, cy, r * 2.4) +
            '<circle cx="0" cy="0" r="1" fill="url(#bloodmoon)" transform="translate(%.0f,%.0f) scale(%.0f)"/>' % (cx, cy, r) +
            '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#5a0f14" opacity="0.25"/>' % (cx - r * 0.3, cy + r * 0.2, r * 0.25) +
            '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#5a0f14" opacity="0.2"/>' % (cx + r * 0.35, cy - r * 0.3, r * 0.15))


def ferris_wheel(cx, cy, r, color="#07030a", spokes=16, lit=True, legs=1.25):
    out = ['<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>' % (cx, cy, r, color, max(2, r / 28)),
           '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>' % (cx, cy, r * 0.86, color, max(1.2, r / 60))]
    for i in range(spokes):
        a = 2 * math.pi * i / spokes + 0.1
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f"/>' % (cx, cy, x, y, color, max(1, r / 80)))
        gw = r * 0.13
        out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f"/>' % (x, y, x, y + 3, color, max(1, r / 90)))
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>' % (x - gw / 2, y + 2, gw, gw * 0.8, gw * 0.2, color))
        if lit and i % 3 == 0:
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#ffd76a" opacity="0.8"/>' % (x - gw * 0.3, y + gw * 0.25, gw * 0.6, gw * 0.25))
    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, cy, r * 0.08, color))
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="%s"/>' % (cx - r * 0.05, cy, cx - r * 0.7, cy + r * legs, cx - r * 0.6, cy + r * legs, cx, cy + r * 0.15, color))
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="%s"/>' % (cx + r * 0.05, cy, cx + r * 0.7, cy + r * legs, cx + r * 0.6, cy + r * legs, cx, cy + r * 0.15, color))
    return "\n".join(out)


def tent(cx, base, w, h, dark=False):
    """A striped big top: conical roof over a drum, red and pale stripes."""
    out = []
    top = base - h
    roof_base = base - h * 0.45
    n = 8
    for i in range(n):
        x0 = cx - w / 2 + w * i / n
        x1 = cx - w / 2 + w * (i + 1) / n
        fill = "#8a1c1c" if i % 2 == 0 else "#cdbfa8"
        out.append('<path d="M%.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" fill="%s"/>' % (cx, top, x0, roof_base, (x0 + x1) / 2, roof_base + h * 0.06, x1, roof_base, fill))
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x0, roof_base, x1 - x0 + 0.5, base - roof_base, fill))
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#000" opacity="0.45"/>' % (cx - w / 2, roof_base, w, base - roof_base))
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#000" opacity="0.3"/>' % (cx, top, cx + w / 2, roof_base, cx, roof_base))
    # entrance, lit from inside
    ew = w * 0.16
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#ffcf6a" opacity="0.9"/>' % (cx - ew, base, cx, roof_base + h * 0.05, cx + ew, base))
    out.append('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#1a0508"/>' % (cx - ew * 0.5, base, cx, roof_base + h * 0.22, cx + ew * 0.5, base))
    # flag
    out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#1a0508" stroke-width="%.1f"/>' % (cx, top, cx, top - h * 0.15, max(1.5, w / 150)))
    out.append('<path d="M%.1f,%.1f l%.1f,%.1f l%.1f,%.1f Z" fill="#8a1c1c"/>' % (cx, top - h * 0.15, w * 0.09, h * 0.035, -w * 0.09, h * 0.035))
    return "\n".join(out)


def string_lights(x0, y0, x1, y1, sag, n, r):
    out = ['<path d="M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" fill="none" stroke="#1a0508" stroke-width="1.5"/>' % (x0, y0, (x0 + x1) / 2, (y0 + y1) / 2 + sag * 2, x1, y1)]
    for i in range(1, n):
        t = i / n
        x = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * (x0 + x1) / 2 + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * ((y0 + y1) / 2 + sag * 2) + t * t * y1
        out.append('<circle cx="0" cy="0" r="1" fill="url(#bulb)" transform="translate(%.1f,%.1f) scale(%.1f)"/>' % (x, y, r * 3.5))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff3b0"/>' % (x, y, r))
    return "\n".join(out)


def carnival_splash(tagline="THE RIDES STILL RUN AT MIDNIGHT"):
    W, H = 1024, 500
    rng = random.Random(31)
    body = "\n".join([
        '<rect width="%d" height="%d" fill="url(#csky)"/>' % (W, H),
        stars(rng, W, 240, 60, color="#f3d6d0"),
        blood_moon(850, 140, 92),
        clouds(rng, W, 60, 200, 8, color="#12061a", op=(0.3, 0.55)),
        ferris_wheel(850, 200, 132, legs=1.7),
        '<path d="M0,420 L1024,420 L1024,500 L0,500 Z" fill="#07030a"/>',
        tent(180, 430, 300, 250),
        string_lights(300, 250, 700, 230, 30, 14, 3),
        string_lights(20, 220, 330, 262, 16, 9, 3),
        '<rect y="360" width="%d" height="140" fill="url(#fog)"/>' % W,
        title("CARNIVAL", 78, 520, 356, CGOLD, shadow="#12030a", tracking=4),
        title("OF WHISPERS", 40, 520, 408, CGOLD, shadow="#12030a", tracking=12, depth=2),
        text(tagline, 18, 520, 446, "#f3d6d0", font="DejaVuSans-Bold", tracking=4),
    ])
    return svg(W, H, body, carnival_defs(W, H))


def carnival_banner(tagline="Ride the wheel. Find the lost children."):
    W, H = 1024, 150
    rng = random.Random(32)
    body = "\n".join([
        '<rect width="%d" height="%d" fill="url(#csky)"/>' % (W, H),
        stars(rng, W, 100, 40, color="#f3d6d0"),
        blood_moon(130, 60, 34),
        ferris_wheel(130, 74, 54, spokes=12),
        tent(60, 150, 90, 84),
        '<rect y="118" width="%d" height="32" fill="url(#fog)"/>' % W,
        string_lights(210, 18, 760, 18, 12, 24, 2.2),
        title("CARNIVAL OF WHISPERS", 38, 226, 84, CGOLD, shadow="#12030a", anchor="start", tracking=1, depth=2),
        text(tagline, 20, 228, 120, "#f3d6d0", font="DejaVuSans-Bold", anchor="start"),
    ])
    return svg(W, H, body, carnival_defs(W, H))


def carnival_icon():
    S = 512
    rng = random.Random(33)
    body = "\n".join([
        '<rect width="512" height="512" fill="url(#csky)"/>',
        stars(rng, S, 200, 30, color="#f3d6d0", rmax=2.2),
        blood_moon(256, 210, 150),
        ferris_wheel(256, 236, 170, spokes=14),
        '<path d="M0,440 L512,440 L512,416 C512,469 469,512 416,512 L96,512 C43,512 0,469 0,416 Z" fill="#07030a"/>',
        '<path d="M0,430 L512,430 L512,440 L0,440 Z" fill="#07030a"/>',
        tent(256, 500, 300, 200),
        '<rect y="420" width="512" height="92" fill="url(#fog)" opacity="0.8"/>',
    ])
    return svg(S, S, body, carnival_defs(S, S))


GAMES = {
    "com.hollowhouse.lighthouse": (lighthouse_splash, lighthouse_banner, lighthouse_icon),
    "com.hollowhouse.frostbound": (frost_splash, frost_banner, frost_icon),
    "com.hollowhouse.carnival": (carnival_splash, carnival_banner, carnival_icon),
}

# The taglines in the other languages the house speaks: each gives pictures of its own, <id>_<Kind>_<lang>.svg, which
# the windows show on a device in that language (the game's titles stay its logo).
TAGLINES = {
    "ru": {
        "com.hollowhouse.lighthouse": ("ПЕРЕЖИВИ НОЧЬ ШТОРМА", "Зажги маяк. Переживи шторм."),
        "com.hollowhouse.frostbound": ("ПОДО ЛЬДОМ ЧТО-ТО ПРОСНУЛОСЬ", "Рация смолкла в 03:12. Узнай почему."),
        "com.hollowhouse.carnival": ("АТТРАКЦИОНЫ КРУТЯТСЯ В ПОЛНОЧЬ", "Прокатись на колесе. Найди пропавших детей."),
    },
}

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/AppConfig/BackFill"
    os.makedirs(out, exist_ok=True)
    for app_id, (splash, banner, icon) in GAMES.items():
        for kind, draw in (("Splash", splash), ("Banner", banner), ("Icon", icon)):
            with open(os.path.join(out, "%s_%s.svg" % (app_id, kind)), "w") as f:
                f.write(draw())
    for lang, games in TAGLINES.items():
        for app_id, (splash_line, banner_line) in games.items():
            splash, banner, _ = GAMES[app_id]
            for kind, draw, line in (("Splash", splash, splash_line), ("Banner", banner, banner_line)):
                with open(os.path.join(out, "%s_%s_%s.svg" % (app_id, kind, lang)), "w") as f:
                    f.write(draw(line))
