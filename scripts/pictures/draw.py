#!/usr/bin/env python3
"""Draws the program's resource pictures (rsc/image) as SVG and renders them.

Run from anywhere:  python3 scripts/pictures/draw.py [--out DIR] [--only NAME ...]
Needs Debian's librsvg2-bin (rsvg-convert), pngquant and optipng. The build
does not run this script: the PNGs it writes are committed, so these tools
are not part of scripts/setup.

Every picture keeps the file name and pixel size the program expects. Wizard
pictures share one 120 x 240 drawing space, scaled to each family's size.
Pictures avoid words: the program is translated, so labels are digits, the
position letters A-D and units. Some pictures are drawn ahead of the pages
that will show them and are not yet in rsc/resources.qrc.
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import struct
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGE_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "rsc", "image"))

# Colours shared by every picture.
INK = "#263445"
FLOOR_TOP = "#f5f8fb"
FLOOR_BOTTOM = "#dbe4ee"
BODY_DARK = "#333c48"
BODY_LIGHT = "#d5dbe2"
OUTLINE = "#4b5563"
LENS = "#7cc8f2"
BEAM = "#e0262d"
GUIDE = "#2f6db5"
PASS = "#1f9d55"
FAIL = "#d12f2f"
WAIT = "#eaa300"
NEXT = "#2f6db5"
TAG = "#2f6db5"
METAL = "#8c96a3"
FONT = "DejaVu Sans"

# Shared gradients: id -> (radial?, geometry, stops).
GRADIENTS = {
    "floor": (False, (0, 0, 0, 1), ((0, FLOOR_TOP), (1, FLOOR_BOTTOM))),
    "smr": (True, (0.38, 0.32, 0.75), ((0, "#ffffff"), (0.45, "#c9d0d8"), (1, "#6f7985"))),
    "glass": (True, (0.4, 0.35, 0.8), ((0, "#5b6b7d"), (1, "#1d2630"))),
    "yoke": (False, (0, 0, 1, 0), ((0, "#eef1f4"), (1, "#aab3be"))),
    "head": (False, (0, 0, 1, 1), ((0, "#56616f"), (1, "#222a34"))),
    "tile": (False, (0, 0, 1, 1), ((0, "#2f5f96"), (1, "#132b4a"))),
    "card": (False, (0, 0, 0, 1), ((0, "#ffffff"), (1, "#dfe7f0"))),
    "bar": (False, (0, 0, 0, 1), ((0, "#5d6672"), (0.5, "#2a3039"), (1, "#454d58"))),
}


def gradient(name, radial, geometry, stops):
    if radial:
        kind, attrs = "radialGradient", 'cx="%s" cy="%s" r="%s"' % geometry
    else:
        kind, attrs = "linearGradient", 'x1="%s" y1="%s" x2="%s" y2="%s"' % geometry
    body = "".join('<stop offset="%s" stop-color="%s"/>' % stop for stop in stops)
    return '<%s id="%s" %s>%s</%s>' % (kind, name, attrs, body, kind)


DEFS = "<defs>%s</defs>" % "".join(gradient(name, *spec) for name, spec in GRADIENTS.items())


def svg(width, height, body, view=None, background=True):
    vw, vh = view if view else (width, height)
    bg = '<rect width="%g" height="%g" fill="url(#floor)"/>' % (vw, vh) if background else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %g %g">%s%s%s</svg>' % (width, height, vw, vh, DEFS, bg, body))


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def text(x, y, s, size=10, fill=INK, weight="bold", anchor="middle"):
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" fill="%s" '
            'text-anchor="%s">%s</text>' % (f(x), f(y), FONT, f(size), weight, fill, anchor, s))


def line(x1, y1, x2, y2, stroke=INK, width=1.0, dash=None, cap="round", opacity=1.0):
    d = ' stroke-dasharray="%s"' % dash if dash else ""
    o = ' opacity="%s"' % f(opacity) if opacity < 1 else ""
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
            'stroke-linecap="%s"%s%s/>' % (f(x1), f(y1), f(x2), f(y2), stroke, f(width), cap, d, o))


def arrow_head(x, y, angle, size=5.0, fill=INK):
    """Filled head whose tip is at (x, y), pointing along angle (radians)."""
    a1, a2 = angle + math.radians(150), angle - math.radians(150)
    pts = [(x, y), (x + size * math.cos(a1), y + size * math.sin(a1)),
           (x + size * math.cos(a2), y + size * math.sin(a2))]
    return '<polygon points="%s" fill="%s"/>' % (" ".join("%s,%s" % (f(a), f(b)) for a, b in pts), fill)


def arrow(x1, y1, x2, y2, stroke=INK, width=1.6, size=5.5, dash=None, both=False):
    ang = math.atan2(y2 - y1, x2 - x1)
    back = size * 0.7
    out = line(x1 + (back * math.cos(ang) if both else 0), y1 + (back * math.sin(ang) if both else 0),
               x2 - back * math.cos(ang), y2 - back * math.sin(ang), stroke, width, dash)
    out += arrow_head(x2, y2, ang, size, stroke)
    if both:
        out += arrow_head(x1, y1, ang + math.pi, size, stroke)
    return out


def arc_path(cx, cy, r, a0, a1):
    """Arc from angle a0 to a1 (degrees, screen angles, clockwise positive)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return "M%s,%s A%s,%s 0 %d %d %s,%s" % (f(x0), f(y0), f(r), f(r), large, sweep, f(x1), f(y1))


def arc_arrow(cx, cy, r, a0, a1, stroke=INK, width=1.8, size=5.5):
    out = '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        arc_path(cx, cy, r, a0, a1 - (6 if a1 > a0 else -6)), stroke, f(width))
    ex, ey = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    tangent = math.radians(a1 + (90 if a1 > a0 else -90))
    return out + arrow_head(ex, ey, tangent, size, stroke)


def shadow(x, y, w, h=None, opacity=0.18):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000" opacity="%s"/>' % (
        f(x), f(y), f(w), f(h if h is not None else w * 0.28), f(opacity))


# ---------------------------------------------------------------- objects

def smr(x, y, r, facing=None, rotation=0.0, tilt=0.0, mark=False):
    """A spherically mounted retroreflector: a steel ball with its glass opening.

    facing: angle (radians) of the direction the opening looks to, seen from
    the side; None draws the opening head-on (the view from the tracker), with
    the three edges of the cube corner turned by rotation (degrees).
    tilt: for the head-on view, degrees the opening is turned sideways.
    """
    out = '<circle cx="%s" cy="%s" r="%s" fill="url(#smr)" stroke="%s" stroke-width="%s"/>' % (
        f(x), f(y), f(r), OUTLINE, f(max(0.5, r * 0.06)))
    if facing is not None:
        ox, oy = x + r * 0.52 * math.cos(facing), y + r * 0.52 * math.sin(facing)
        rot = math.degrees(facing) + 90
        out += ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#glass)" '
                'transform="rotate(%s %s %s)"/>' % (f(ox), f(oy), f(r * 0.55), f(r * 0.28),
                                                    f(rot), f(ox), f(oy)))
        return out
    shift = r * 0.55 * math.sin(math.radians(tilt))
    squash = math.cos(math.radians(tilt))
    ar = r * 0.6
    cx = x + shift
    out += ('<g transform="translate(%s %s) scale(%s 1)">' % (f(cx), f(y), f(squash)))
    out += '<circle r="%s" fill="url(#glass)" stroke="#9aa6b2" stroke-width="%s"/>' % (f(ar), f(r * 0.05))
    for k in range(3):
        a = math.radians(rotation - 90 + 120 * k)
        out += line(0, 0, ar * 0.92 * math.cos(a), ar * 0.92 * math.sin(a), "#b9c6d3", max(0.5, r * 0.05))
    out += '<circle cx="%s" cy="%s" r="%s" fill="#fff" opacity="0.55"/>' % (
        f(-ar * 0.35), f(-ar * 0.4), f(ar * 0.16))
    if mark:
        a = math.radians(rotation - 90)
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#fff" stroke-width="%s"/>' % (
            f((ar + (r - ar) * 0.5) * math.cos(a)), f((ar + (r - ar) * 0.5) * math.sin(a)),
            f(r * 0.12), BEAM, f(r * 0.03))
    out += "</g>"
    return out


def cup(x, y, w, h):
    """A magnetic nest cup whose rim centre is at (x, y)."""
    return ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="%s" stroke="%s" stroke-width="%s"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#7b8592" stroke="%s" stroke-width="%s"/>' % (
                f(x - w / 2), f(y), f(x + w / 2), f(y), f(x + w * 0.3), f(y + h), f(x - w * 0.3), f(y + h),
                "#59636f", OUTLINE, f(w * 0.04), f(x), f(y), f(w / 2), f(h * 0.3), OUTLINE, f(w * 0.04)))


def nest(x, y, s=1.0, with_smr=False, toward=None, state=None):
    """A target nest on a post standing at (x, y). Returns (svg, smr_centre)."""
    out = shadow(x, y, 9 * s)
    out += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s"/>' % (
        f(x - 8 * s), f(y), f(x + 8 * s), f(y), f(x), f(y - 6 * s), METAL)
    out += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        f(x - 1.6 * s), f(y - 18 * s), f(3.2 * s), f(17 * s), "#a3acb7", OUTLINE, f(0.4 * s))
    ring = ""
    if state:
        colour = {"pass": PASS, "fail": FAIL, "active": TAG}[state]
        ring = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
            f(x), f(y - 1 * s), f(12 * s), f(4 * s), colour, f(1.6 * s))
    out = ring + out
    out += cup(x, y - 22 * s, 12 * s, 4.5 * s)
    centre = (x, y - 26.5 * s)
    if with_smr:
        facing = None
        if toward is not None:
            facing = math.atan2(toward[1] - centre[1], toward[0] - centre[0])
        out += smr(centre[0], centre[1], 5.5 * s, facing=facing)
    return out, centre


def tracker(x, y, s=1.0, aim=None, bath_smr=False):
    """The laser tracker on its stand, standing at (x, y). Returns (svg, head, birdbath)."""
    hx, hy = x, y - 46 * s
    out = shadow(x, y, 16 * s)
    # Stand: three legs and a column.
    for dx in (-14, 14):
        out += line(x, y - 14 * s, x + dx * s, y, OUTLINE, 2.0 * s)
    out += line(x, y - 14 * s, x, y + 1 * s, OUTLINE, 2.0 * s)
    out += '<rect x="%s" y="%s" width="%s" height="%s" fill="#6b7480"/>' % (
        f(x - 2.5 * s), f(y - 24 * s), f(5 * s), f(11 * s))
    # Base with the birdbath nest on its front.
    out += '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="#1f252d" stroke-width="%s"/>' % (
        f(x - 14 * s), f(y - 32 * s), f(28 * s), f(9 * s), f(2 * s), BODY_DARK, f(0.5 * s))
    # Yoke.
    out += ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" fill="url(#yoke)" stroke="%s" '
            'stroke-width="%s" stroke-linejoin="round"/>' % (
                f(x - 13 * s), f(y - 32 * s), f(x - 13 * s), f(y - 54 * s), f(x - 8 * s), f(y - 54 * s),
                f(x - 8 * s), f(y - 36 * s), f(x - 13 * s), f(y - 36 * s), f(x - 13 * s), f(y - 32 * s),
                OUTLINE, f(0.5 * s)))
    out += ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="url(#yoke)" stroke="%s" stroke-width="%s"/>' % (
        f(x + 8 * s), f(y - 54 * s), f(x + 13 * s), f(y - 54 * s), f(x + 13 * s), f(y - 32 * s),
        f(x + 8 * s), f(y - 32 * s), OUTLINE, f(0.5 * s)))
    out += '<rect x="%s" y="%s" width="%s" height="%s" fill="url(#yoke)" stroke="%s" stroke-width="%s"/>' % (
        f(x - 13 * s), f(y - 36 * s), f(26 * s), f(4 * s), OUTLINE, f(0.5 * s))
    # The birdbath: the home nest on a bracket at the side of the base.
    bx, by = x + 17.5 * s, y - 30.5 * s
    out += '<rect x="%s" y="%s" width="%s" height="%s" fill="#59636f"/>' % (
        f(x + 13 * s), f(y - 29 * s), f(4 * s), f(2.6 * s))
    out += cup(bx, by, 7.5 * s, 3.2 * s)
    bath = (bx, by - 3.4 * s)
    if bath_smr:
        out += smr(bath[0], bath[1], 3.6 * s, facing=-math.pi / 2)
    # Head with its lens, turned toward the aim point; the trunnion sits behind it.
    out += '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#8d96a1"/>' % (
        f(x - 10 * s), f(hy - 1.8 * s), f(20 * s), f(3.6 * s), f(1.2 * s))
    out += '<circle cx="%s" cy="%s" r="%s" fill="url(#head)" stroke="#1f252d" stroke-width="%s"/>' % (
        f(hx), f(hy), f(9.2 * s), f(0.5 * s))
    lx, ly = hx, hy
    if aim is not None:
        a = math.atan2(aim[1] - hy, aim[0] - hx)
        lx, ly = hx + 3.2 * s * math.cos(a), hy + 3.2 * s * math.sin(a)
    out += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#1b4f72" stroke-width="%s"/>' % (
        f(lx), f(ly), f(3.8 * s), LENS, f(0.6 * s))
    out += '<circle cx="%s" cy="%s" r="%s" fill="#fff" opacity="0.8"/>' % (
        f(lx - 1.2 * s), f(ly - 1.2 * s), f(1.1 * s))
    # Beams leave from the lens.
    return out, (lx, ly), bath


def beam(p, q, weak=False, broken=False, colour=BEAM):
    if broken:
        mx, my = p[0] + (q[0] - p[0]) * 0.55, p[1] + (q[1] - p[1]) * 0.55
        out = line(p[0], p[1], mx, my, colour, 1.3)
        return out
    if weak:
        return line(p[0], p[1], q[0], q[1], colour, 1.0, dash="2 2.5", opacity=0.6)
    return (line(p[0], p[1], q[0], q[1], colour, 3.2, opacity=0.18) +
            line(p[0], p[1], q[0], q[1], colour, 1.2))


def tag(x, y, label, active=False, colour=TAG):
    """A small numbered tag: filled when it is the target to pick."""
    fill, ink = (colour, "#fff") if active else ("#fff", colour)
    return ('<rect x="%s" y="%s" width="14" height="14" rx="3.5" fill="%s" stroke="%s" stroke-width="1.3"/>' % (
        f(x - 7), f(y - 7), fill, colour) + text(x, y + 4, label, 11, ink))


def step(x, y, label, r=8.5):
    """A position number: white digit in a dark disc."""
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#fff" stroke-width="1.2"/>' % (
        f(x), f(y), f(r), INK) + text(x, y + r * 0.42, label, r * 1.25, "#fff"))


def badge(kind, x, y, r=13.0):
    """Status disc: pass, fail, redo, wait, next, take, warn."""
    colour = {"pass": PASS, "fail": FAIL, "redo": FAIL, "wait": WAIT, "next": NEXT,
              "take": PASS, "warn": WAIT}[kind]
    if kind == "warn":
        pts = [(x, y - r * 1.05), (x + r * 1.1, y + r * 0.85), (x - r * 1.1, y + r * 0.85)]
        out = '<polygon points="%s" fill="%s" stroke="#fff" stroke-width="%s" stroke-linejoin="round"/>' % (
            " ".join("%s,%s" % (f(a), f(b)) for a, b in pts), colour, f(r * 0.12))
        out += line(x, y - r * 0.45, x, y + r * 0.2, INK, r * 0.2)
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y + r * 0.52), f(r * 0.12), INK)
        return out
    out = '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#fff" stroke-width="%s"/>' % (
        f(x), f(y), f(r), colour, f(r * 0.12))
    w = f(r * 0.2)
    if kind == "pass":
        out += ('<path d="M%s,%s L%s,%s L%s,%s" fill="none" stroke="#fff" stroke-width="%s" '
                'stroke-linecap="round" stroke-linejoin="round"/>' % (
                    f(x - r * 0.45), f(y + r * 0.02), f(x - r * 0.1), f(y + r * 0.38),
                    f(x + r * 0.5), f(y - r * 0.35), w))
    elif kind == "fail":
        k = r * 0.38
        out += line(x - k, y - k, x + k, y + k, "#fff", r * 0.2)
        out += line(x - k, y + k, x + k, y - k, "#fff", r * 0.2)
    elif kind == "redo":
        out += arc_arrow(x, y, r * 0.5, -60, 230, "#fff", r * 0.17, r * 0.42)
    elif kind == "wait":
        k = r * 0.42
        out += ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="#fff" stroke="#fff" stroke-width="%s" '
                'stroke-linejoin="round"/>' % (f(x - k), f(y - k * 1.2), f(x + k), f(y - k * 1.2),
                                               f(x - k), f(y + k * 1.2), f(x + k), f(y + k * 1.2), f(r * 0.08)))
        out += '<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s"/>' % (
            f(x - k * 0.55), f(y - k * 0.95), f(x + k * 0.55), f(y - k * 0.95), f(x), f(y - k * 0.1), colour)
    elif kind == "next":
        out += arrow(x - r * 0.5, y, x + r * 0.55, y, "#fff", r * 0.2, r * 0.55)
    elif kind == "take":
        out += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#fff" stroke-width="%s"/>' % (
            f(x), f(y), f(r * 0.48), f(r * 0.13))
        for a in range(0, 360, 90):
            c, si = math.cos(math.radians(a)), math.sin(math.radians(a))
            out += line(x + c * r * 0.3, y + si * r * 0.3, x + c * r * 0.72, y + si * r * 0.72, "#fff", r * 0.12)
        out += '<circle cx="%s" cy="%s" r="%s" fill="#fff"/>' % (f(x), f(y), f(r * 0.14))
    return out


def signal(x, y, level, colour=FAIL, w=4.0, gap=1.6, steps=4):
    """Signal-strength bars standing on (x, y): level of steps lit."""
    out = ""
    for k in range(steps):
        h = 5 + 4 * k
        fill = colour if k < level else "#c3cbd4"
        out += '<rect x="%s" y="%s" width="%s" height="%s" rx="0.8" fill="%s"/>' % (
            f(x + k * (w + gap)), f(y - h), f(w), f(h), fill)
    return out


def dim_line(p, q, colour=INK, offset=0.0, label=None, size=9, label_side=1):
    """Dimension arrow between two points, pushed sideways by offset."""
    ang = math.atan2(q[1] - p[1], q[0] - p[0])
    nx, ny = -math.sin(ang) * offset, math.cos(ang) * offset
    a = (p[0] + nx, p[1] + ny)
    b = (q[0] + nx, q[1] + ny)
    out = arrow(a[0], a[1], b[0], b[1], colour, 1.1, 4.2, both=True)
    if label:
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        lx = mx - math.sin(ang) * 9 * label_side
        ly = my + math.cos(ang) * 9 * label_side + size * 0.35
        out += text(lx, ly, label, size, colour)
    return out


# ---------------------------------------------------------------- birdbath scenes
# Wizard pictures: drawing space 120 x 240; status badges sit bottom right.
BADGE = (98, 216)


def pair_scene(where, smr_on=None, beams=(), line_state=None, tags=True, badge_kind=None,
               position=None, wedge=False, turn=False):
    """Tracker and the two target nests, the tracker outside the pair (Position 1)
    or between them (Position 2). smr_on: 1 or 2, the target holding the SMR."""
    if where == "out":
        t1, t2, trk = (64, 140, 1.25), (80, 70, 0.95), (44, 232, 1.3)
    else:
        # Targets either side at the height of the head: the beams run level.
        t1, t2, trk = (15, 150, 1.0), (105, 150, 1.0), (60, 186, 1.3)
    body = ""
    # The tracker is needed first for the direction the SMR openings face.
    _, head, _ = tracker(trk[0], trk[1], trk[2])
    aim = None
    if smr_on:
        aim = nest(*(t1 if smr_on == 1 else t2), with_smr=True)[1]
    elif beams:
        aim = nest(*(t1 if beams[0] == 1 else t2))[1]
    parts = {}
    for k, t in ((1, t1), (2, t2)):
        state = None
        if line_state == "pass":
            state = "pass"
        parts[k] = nest(t[0], t[1], t[2], with_smr=(smr_on == k), toward=head, state=state)
    tr, head, _ = tracker(trk[0], trk[1], trk[2], aim=aim)
    c1, c2 = parts[1][1], parts[2][1]
    guide = ""
    if line_state:
        colour = {"guide": GUIDE, "pass": PASS, "fail": FAIL}[line_state]
        if where == "out":
            far = c2
            ext = (head[0] + (far[0] - head[0]) * 1.25, head[1] + (far[1] - head[1]) * 1.25)
            guide += line(head[0], head[1], ext[0], ext[1], colour, 1.3, dash="4 3")
        else:
            e1 = (head[0] + (c1[0] - head[0]) * 1.25, head[1] + (c1[1] - head[1]) * 1.25)
            e2 = (head[0] + (c2[0] - head[0]) * 1.25, head[1] + (c2[1] - head[1]) * 1.25)
            guide += line(e1[0], e1[1], e2[0], e2[1], colour, 1.3, dash="4 3")
    if wedge:
        # Tolerance cone around the line through the targets.
        for far in ((c2,) if where == "out" else (c1, c2)):
            a = math.atan2(far[1] - head[1], far[0] - head[0])
            L = math.hypot(far[0] - head[0], far[1] - head[1]) * 1.2
            pts = [head]
            for d in (-10, 10):
                pts.append((head[0] + L * math.cos(a + math.radians(d)), head[1] + L * math.sin(a + math.radians(d))))
            guide += '<polygon points="%s" fill="%s" opacity="0.12"/>' % (
                " ".join("%s,%s" % (f(u), f(v)) for u, v in pts), GUIDE)
    rays = ""
    for k in beams:
        c = c1 if k == 1 else c2
        rays += beam(head, c)
    # Paint back to front: far objects first.
    order = sorted([(t1[1], parts[1][0]), (t2[1], parts[2][0]), (trk[1], tr)])
    body += guide
    for depth, piece in order:
        if depth == trk[1] and where == "in":
            body += rays  # level beams leave the head sideways, behind the yoke
        body += piece
    if where == "out":
        body += rays
    if turn:
        body += arc_arrow(head[0], head[1], 17, 200, 340, NEXT, 1.8, 5)
        body += arc_arrow(head[0], head[1], 17, 20, 160, NEXT, 1.8, 5)
    if tags:
        for k, (c, t) in ((1, (c1, t1)), (2, (c2, t2))):
            active = (smr_on == k) or (not smr_on and beams and beams[-1] == k)
            colour = {"pass": PASS, "fail": FAIL}.get(line_state, TAG)
            if where == "out":
                body += tag(c[0] + 14 * t[2], c[1] - 2, str(k), active, colour)
            else:
                body += tag(c[0], c[1] - 18, str(k), active, colour)
    if position:
        body += step(18, 24, str(position))
    if badge_kind:
        body += badge(badge_kind, *BADGE)
    return body


def overview_scene():
    """Both tracker positions around the same two nests: 1 outside, 2 between."""
    body = ""
    n_far, c_far = nest(74, 66, 0.85)
    n_near, c_near = nest(50, 176, 1.05)
    t2, h2, _ = tracker(62, 128, 0.9)
    t1, h1, _ = tracker(38, 238, 1.05)
    # The line the targets and both positions share.
    body += line(h1[0] - (c_far[0] - h1[0]) * 0.05, h1[1] + 10, c_far[0] + 4, c_far[1] - 24, GUIDE, 1.2, dash="4 3")
    body += n_far + t2 + n_near + t1
    body += step(h2[0] + 20, h2[1] + 4, "2") + step(h1[0] + 22, h1[1] + 4, "1")
    # The move from position 1 to position 2.
    body += ('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.6" '
             'stroke-dasharray="3 2.5"/>' % (f(h1[0] - 16), f(h1[1] + 6), f(6), f(h1[1] - 30), f(10),
                                             f(h2[1] + 30), f(h2[0] - 14), f(h2[1] + 6), NEXT))
    body += arrow_head(h2[0] - 12, h2[1] + 6, math.radians(-15), 5.5, NEXT)
    return body


def error_pair_scene(badge_kind="fail"):
    """Two targets that do not lie on one line with the tracker."""
    n1, c1 = nest(28, 110, 0.85)
    n2, c2 = nest(92, 92, 0.8)
    tr, head, _ = tracker(60, 210, 1.0, aim=((c1[0] + c2[0]) / 2, c1[1]))
    body = n2 + n1 + tr
    body += line(head[0], head[1], c1[0], c1[1], FAIL, 1.3, dash="4 3")
    body += line(head[0], head[1], c2[0], c2[1], FAIL, 1.3, dash="4 3")
    a1 = math.degrees(math.atan2(c1[1] - head[1], c1[0] - head[0]))
    a2 = math.degrees(math.atan2(c2[1] - head[1], c2[0] - head[0]))
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="1.8"/>' % (arc_path(head[0], head[1], 34, a1, a2), FAIL)
    body += tag(c1[0] + 13, c1[1] - 2, "1", False, FAIL) + tag(c2[0] + 13, c2[1] - 2, "2", False, FAIL)
    body += badge(badge_kind, *BADGE)
    return body


def measured_pair_scene(ok):
    """The distance between the two targets: measured (pass) or to measure again."""
    colour = PASS if ok else FAIL
    n1, c1 = nest(34, 150, 1.15, with_smr=False, state="pass" if ok else "fail")
    n2, c2 = nest(84, 86, 0.95, with_smr=False, state="pass" if ok else "fail")
    body = n2 + n1
    body += dim_line((c1[0], c1[1] - 8), (c2[0], c2[1] - 8), colour, offset=-4)
    body += tag(c1[0] + 16, c1[1] + 2, "1", True, colour) + tag(c2[0] + 15, c2[1] + 2, "2", True, colour)
    body += badge("pass" if ok else "redo", 60, 205, 18)
    return body


# ---------------------------------------------------------------- scale bar scenes

def scalebar_scene(smr_on=(), beams=(), angle=None, arc_state=None, length=False, badge_kind=None,
                   bar_state=None, far=False, bath=False):
    """Scale bar on two supports with a nest at each end and the tracker in front."""
    body = ""
    y_bar = 128
    xl, xr = 14, 106
    ty, ts = (198, 1.0) if not far else (238, 0.72)
    _, head, bath_pt = tracker(60, ty, ts)
    for sx in (30, 90):
        body += shadow(sx, 172, 7)
        body += line(sx, y_bar + 4, sx - 6, 172, OUTLINE, 1.4) + line(sx, y_bar + 4, sx + 6, 172, OUTLINE, 1.4)
    body += '<rect x="%s" y="%s" width="%s" height="6" rx="2" fill="url(#bar)" stroke="#1f252d" stroke-width="0.5"/>' % (
        f(xl - 4), f(y_bar), f(xr - xl + 8))
    ends = {}
    for k, x in ((1, xl), (2, xr)):
        piece = cup(x, y_bar - 2, 13, 4.5)
        c = (x, y_bar - 7.5)
        if k in smr_on:
            piece += smr(c[0], c[1], 6.2, facing=math.atan2(head[1] - c[1], head[0] - c[0]))
        ends[k] = c
        body += piece
    if bar_state:
        colour = PASS if bar_state == "pass" else FAIL
        body += dim_line((xl, y_bar - 22), (xr, y_bar - 22), colour)
        for k in (1, 2):
            body += '<circle cx="%s" cy="%s" r="10" fill="none" stroke="%s" stroke-width="1.5"/>' % (
                f(ends[k][0]), f(ends[k][1]), colour)
    if length:
        body += line(xl, y_bar - 14, xl, y_bar - 30, INK, 0.8) + line(xr, y_bar - 14, xr, y_bar - 30, INK, 0.8)
        body += dim_line((xl, y_bar - 26), (xr, y_bar - 26), INK)
    tr, head, bath_pt = tracker(60, ty, ts, aim=ends[beams[-1]] if beams else None, bath_smr=bath)
    if angle:
        colour = {"pass": PASS, "fail": FAIL, None: GUIDE}[arc_state]
        for k in (1, 2):
            body += line(head[0], head[1], ends[k][0], ends[k][1], colour, 1.2, dash="4 3")
        a1 = math.degrees(math.atan2(ends[1][1] - head[1], ends[1][0] - head[0]))
        a2 = math.degrees(math.atan2(ends[2][1] - head[1], ends[2][0] - head[0]))
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (
            arc_path(head[0], head[1], 22, a1, a2 + 360 if a2 < a1 else a2), colour)
        if angle is not True:
            body += text(60, y_bar - 28, angle, 13, colour)
    body += tr
    for k in beams:
        body += beam(head, ends[k])
    for k in (1, 2):
        active = k in smr_on
        colour = {"pass": PASS, "fail": FAIL}.get(bar_state, TAG)
        body += tag(ends[k][0] + (8 if k == 1 else -8), ends[k][1] + 22, str(k), active, colour)
    if bath:
        body += '<circle cx="%s" cy="%s" r="7" fill="none" stroke="%s" stroke-width="1.6"/>' % (
            f(bath_pt[0]), f(bath_pt[1]), PASS)
    if badge_kind:
        body += badge(badge_kind, *BADGE)
    return body


def intro_scene():
    """The tracker's birdbath holding an SMR, and the three SMR sizes."""
    body = ""
    tr, head, bath = tracker(52, 150, 1.7, bath_smr=True)
    body += tr
    body += '<circle cx="%s" cy="%s" r="11" fill="none" stroke="%s" stroke-width="1.8"/>' % (
        f(bath[0]), f(bath[1]), NEXT)
    return body + smr_sizes((28, 64, 94), 205, 13.0, 234, 9.5)


def smr_sizes(xs, y, big, label_y, size):
    """The 1.5, 7/8 and 0.5 inch balls side by side, in true proportion."""
    out = ""
    for x, k, label in zip(xs, (1.0, 0.585, 0.34), ("1.5\"", "7/8\"", "0.5\"")):
        r = big * k
        out += shadow(x, y + r * 0.92, r * 0.9, r * 0.25)
        out += smr(x, y, r, rotation=0)
        out += text(x, label_y, label, size, INK)
    return out


def complete_scene():
    """The conventional method done: both positions measured."""
    body = ""
    n_far, c_far = nest(76, 64, 0.65, state="pass")
    n_near, c_near = nest(60, 150, 0.85, state="pass")
    t2, h2, _ = tracker(68, 110, 0.65)
    t1, h1, _ = tracker(48, 214, 0.8)
    body += n_far + t2 + n_near + t1
    body += step(h2[0] + 18, h2[1] + 4, "2", 7.5) + step(h1[0] + 20, h1[1] + 4, "1", 7.5)
    body += badge("pass", 60, 24, 16)
    return body


# ---------------------------------------------------------------- ADM scenes
# Target stations from about 2 m (near) to 20 m (far), in perspective.
STATIONS = [(56, 210, 1.15), (72, 158, 0.95), (84, 120, 0.8), (94, 90, 0.68), (102, 66, 0.58)]
FREE = [(58, 210, 1.15), (88, 160, 0.95), (64, 118, 0.8), (100, 92, 0.68), (78, 64, 0.58)]


def fit_glyph(x, y):
    """Points with a fitted line: the calibration."""
    out = '<rect x="%s" y="%s" width="30" height="24" rx="3" fill="#fff" stroke="%s" stroke-width="1"/>' % (
        f(x - 15), f(y - 12), OUTLINE)
    out += line(x - 11, y + 8, x + 11, y + 8, OUTLINE, 0.8) + line(x - 11, y + 8, x - 11, y - 9, OUTLINE, 0.8)
    out += line(x - 10, y + 5, x + 11, y - 7, NEXT, 1.4)
    for px, py in ((-7, 4.5), (-2, -0.5), (3, 0), (8, -5.5)):
        out += '<circle cx="%s" cy="%s" r="1.6" fill="%s"/>' % (f(x + px), f(y + py), BEAM)
    return out


def compare_glyph(x, y):
    """Two readings side by side and equal: the verification."""
    out = '<rect x="%s" y="%s" width="30" height="24" rx="3" fill="#fff" stroke="%s" stroke-width="1"/>' % (
        f(x - 15), f(y - 12), OUTLINE)
    out += '<rect x="%s" y="%s" width="7" height="16" fill="%s"/>' % (f(x - 10), f(y - 8), BEAM)
    out += '<rect x="%s" y="%s" width="7" height="16" fill="%s"/>' % (f(x + 3), f(y - 8), NEXT)
    out += line(x - 13, y - 8, x + 13, y - 8, INK, 0.9, dash="2 1.5")
    return out


def adm_scene(family, state=None, at=1, glyph=None):
    """Tracker and targets at increasing distance; family 'cal' puts them on a
    rail, 'verify' on free stands. state: None, take, wait, next, low, lost."""
    stations = STATIONS if family == "cal" else FREE
    body = ""
    _, head, _ = tracker(30, 236, 1.15)
    if family == "cal":
        near, far = stations[0], stations[-1]
        for d in (-3.5, 3.5):
            body += line(near[0] + d * 1.4, near[1] + 3, far[0] + d * 0.6, far[1] - 3, "#7d8794", 1.6)
        for k in range(9):
            t = k / 8.0
            x = near[0] + (far[0] - near[0]) * t
            y = near[1] + 3 + (far[1] - 6 - near[1]) * t
            body += line(x - 5 * (1 - 0.5 * t), y, x + 5 * (1 - 0.5 * t), y, "#9aa3ad", 1.0)
        body += text(near[0] + 24, near[1] + 4, "2 m", 9, OUTLINE)
        body += text(far[0] - 2, far[1] - 30, "20 m", 8, OUTLINE)
    else:
        body += line(head[0] + 10, head[1] + 50, stations[-1][0], stations[-1][1], "#b7c1cc", 1.0, dash="3 3")
    centres = []
    pieces = []
    for k, (x, y, sc) in enumerate(stations):
        holds = (k == at)
        piece, c = nest(x, y, sc, with_smr=holds and state != "lost", toward=head if state != "low" else (x + 40, y))
        centres.append(c)
        pieces.append((y, piece))
    for _, piece in sorted(pieces):
        body += piece
    c = centres[at]
    tr, head, _ = tracker(30, 236, 1.15, aim=c)
    body += tr
    if state in (None, "take", "wait", "next", "done", "busy"):
        body += beam(head, c)
    elif state == "low":
        body += beam(head, c, weak=True)
        body += signal(c[0] + 9, c[1] - 4, 1)
    elif state == "lost":
        body += beam(head, c, broken=True)
        mx, my = head[0] + (c[0] - head[0]) * 0.62, head[1] + (c[1] - head[1]) * 0.62
        body += line(mx - 4, my - 4, mx + 4, my + 4, FAIL, 1.8) + line(mx - 4, my + 4, mx + 4, my - 4, FAIL, 1.8)
    if state == "take":
        for r in (10, 15):
            body += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="1.4" opacity="%s"/>' % (
                f(c[0]), f(c[1]), f(r), PASS, "0.9" if r == 10 else "0.5")
    elif state == "wait":
        for side in (-1, 1):
            for r in (9, 13):
                a0, a1 = (150, 210) if side < 0 else (-30, 30)
                body += '<path d="%s" fill="none" stroke="%s" stroke-width="1.4"/>' % (
                    arc_path(c[0], c[1], r, a0, a1), WAIT)
    elif state == "next":
        nx, ny, ns = stations[at + 1]
        ghost, g = nest(nx, ny, ns, with_smr=True, toward=head)
        body += '<g opacity="0.45">%s</g>' % ghost
        body += ('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.6" stroke-dasharray="3 2"/>' % (
            f(c[0] + 7), f(c[1] - 4), f(c[0] + 26), f((c[1] + g[1]) / 2), f(g[0] + 8), f(g[1] + 2), NEXT))
        body += arrow_head(g[0] + 7, g[1] + 2, math.radians(-150), 5.5, NEXT)
    slot = (24, 36)
    if glyph:
        body += glyph(*slot)
    elif state is None:
        body += fit_glyph(*slot) if family == "cal" else compare_glyph(*slot)
    if state in ("done", "busy"):
        body += badge("pass" if state == "done" else "wait", 96, 36, 15)
    elif state is not None:
        body += badge({"take": "take", "wait": "wait", "next": "next", "low": "warn", "lost": "warn"}[state],
                      *((96, 36) if glyph else slot), r=15)
    return body


# ---------------------------------------------------------------- SMR check scenes
ZOOM = (60, 96, 46)


def closeup(rotation=0.0, tilt=0.0, mark=True, ring=None):
    """The SMR in the birdbath nest, seen from the tracker, inside a zoom circle."""
    cx, cy, r = ZOOM
    out = '<circle cx="%s" cy="%s" r="%s" fill="#fff" stroke="%s" stroke-width="1.6"/>' % (
        f(cx), f(cy), f(r), NEXT if ring is None else ring)
    out += cup(cx, cy + 24, 40, 12)
    out += smr(cx, cy - 2, 25, rotation=rotation, tilt=tilt, mark=mark)
    return out


def zoom_tracker(x=60, y=238, s=0.98):
    """Small tracker with its birdbath circled and joined to the zoom circle."""
    cx, cy, r = ZOOM
    tr, head, bath = tracker(x, y, s, bath_smr=True)
    out = ""
    for side in (-1, 1):
        a = math.radians(90 + side * 55)
        out += line(bath[0] + side * 5, bath[1] - 2, cx + r * math.cos(a), cy + r * math.sin(a), "#9fb3c8", 0.9)
    out += tr
    out += '<circle cx="%s" cy="%s" r="6.5" fill="none" stroke="%s" stroke-width="1.5"/>' % (
        f(bath[0]), f(bath[1]), NEXT)
    return out


def orientation_scene(angle):
    cx, cy, r = ZOOM
    body = zoom_tracker() + closeup(rotation=angle)
    body += line(cx, cy - r + 3, cx, cy - r + 9, OUTLINE, 1.4)
    if angle:
        body += arc_arrow(cx, cy - 2, 34, -90, -90 + angle, BEAM, 2.0, 6)
    body += text(cx, 34, "%d°" % angle, 17, INK)
    return body


def tilt_scene(direction):
    cx, cy, r = ZOOM
    body = zoom_tracker() + closeup(tilt=20 * direction)
    body += line(cx, cy - 2, cx, cy - 40, OUTLINE, 1.0, dash="3 2")
    a = math.radians(-90 + 20 * direction)
    body += line(cx, cy - 2, cx + 40 * math.cos(a), cy - 2 + 40 * math.sin(a), BEAM, 1.4)
    body += arc_arrow(cx, cy - 2, 34, -90, -90 + 20 * direction, BEAM, 2.0, 6)
    body += arrow(cx - 14 * direction, 40, cx + 14 * direction, 40, INK, 2.0, 6)
    body += text(cx + (28 if direction < 0 else -28), 45, "20°", 12, INK)
    return body


def smr_home_scene():
    """Page start: the SMR goes into the tracker's birdbath."""
    cx, cy, r = ZOOM
    body = zoom_tracker() + closeup(mark=False)
    return body


def smr_done_scene(kind):
    cx, cy, r = ZOOM
    if kind == 1:
        body = zoom_tracker() + closeup(ring=PASS, mark=False)
        for k, a in enumerate((-90, 0, 90, 180, -150, -30)):
            px, py = cx + (r - 6) * math.cos(math.radians(a)), cy + (r - 6) * math.sin(math.radians(a))
            body += '<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (f(px), f(py), PASS)
        body += badge("pass", cx + 36, cy + 36, 14)
    else:
        body = closeup(ring=PASS, mark=False)
        body += signal(38, 200, 4, PASS, 6, 2.5)
        body += '<rect x="76" y="170" width="28" height="34" rx="2" fill="#fff" stroke="%s" stroke-width="1"/>' % OUTLINE
        for k in range(4):
            body += line(80, 178 + 7 * k, 100, 178 + 7 * k, "#9aa6b2", 1.2)
        body += badge("pass", cx + 36, cy + 36, 14)
    return body


def away_scene(done=False):
    """One pick with the SMR about 3 m from the birdbath."""
    body = ""
    n, c = nest(88, 104, 1.25, with_smr=True, toward=(34, 180))
    tr, head, bath = tracker(36, 236, 1.2, aim=c)
    body += n + tr + beam(head, c)
    body += dim_line((bath[0] + 4, bath[1]), (c[0] + 4, c[1] + 34), INK, offset=-10, label="3 m", size=11, label_side=-1)
    body += '<circle cx="%s" cy="%s" r="7" fill="none" stroke="%s" stroke-width="1.5"/>' % (
        f(bath[0]), f(bath[1]), NEXT)
    if done:
        body += badge("pass", 96, 214, 15)
    return body


def smr_input_scene():
    """Which SMR: its serial number tag and its size."""
    body = ""
    cx, cy = 54, 84
    body += shadow(cx, cy + 36, 28, 6)
    body += smr(cx, cy, 32, rotation=0)
    # Serial number tag hanging from the ball.
    body += line(cx + 26, cy - 18, 92, 40, OUTLINE, 1.0)
    body += '<rect x="80" y="24" width="34" height="22" rx="3" fill="#fff" stroke="%s" stroke-width="1.2"/>' % OUTLINE
    for k, w in enumerate((1.6, 0.8, 1.2, 0.8, 2.0, 0.8, 1.4, 0.8, 1.0, 1.8, 0.8)):
        body += '<rect x="%s" y="29" width="%s" height="12" fill="%s"/>' % (f(84 + k * 2.4), f(w), INK)
    return body + smr_sizes((26, 68, 100), 176, 16.0, 222, 11)


def smr_icon():
    body = cup(32, 50, 34, 9)
    body += smr(32, 30, 21, rotation=0)
    return body


# ---------------------------------------------------------------- program marks and backgrounds

def mark(x, y, size, tile=True, rx=None):
    """The program's mark: a beam meeting an SMR, on a dark tile."""
    out = ""
    if tile:
        out += ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#tile)" stroke="#0f1f33" '
                'stroke-width="%s"/>' % (f(x), f(y), f(size), f(size), f(rx if rx is not None else size * 0.2),
                                         f(size * 0.02)))
    cx, cy, r = x + size * 0.6, y + size * 0.42, size * 0.24
    bx, by = x + size * 0.12, y + size * 0.9
    out += line(bx, by, cx, cy, BEAM, size * 0.1, opacity=0.3)
    out += line(bx, by, cx, cy, BEAM, size * 0.045)
    out += smr(cx, cy, r, rotation=0)
    return out


def texture(w, h, colour, step=16):
    out = ""
    for k in range(0, max(w, h) + 1, step):
        if k <= w:
            out += line(k + 0.5, 0, k + 0.5, h, colour, 1, cap="butt")
        if k <= h:
            out += line(0, k + 0.5, w, k + 0.5, colour, 1, cap="butt")
    return out


def plain(w, h, top, bottom):
    return ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient><rect width="%d" height="%d" fill="url(#g)"/>' % (
                top, bottom, w, h))


def banner():
    out = plain(200, 40, "#ffffff", "#e3ebf4")
    out += line(0, 39, 200, 39, NEXT, 2, cap="butt")
    out += line(110, 34, 186, 14, BEAM, 1.0, opacity=0.7)
    out += smr(188, 13.5, 6, facing=math.atan2(20, -76))
    return out


def background_tile():
    return '<rect width="64" height="64" fill="#e8ecf0"/>' + texture(64, 64, "#dfe4ea")


def dialog_tile():
    return '<rect width="64" height="64" fill="#1c2632"/>' + texture(64, 64, "#232f3d")


def dock_background():
    out = plain(210, 472, "#e4eaf1", "#c2cedb")
    out += '<g opacity="0.5">%s</g>' % texture(210, 472, "#d3dce6", 14)
    return out


def dock_tile(glyph, accent):
    """Dock button picture: a rounded card with an accent foot."""
    out = ('<rect x="3" y="3" width="133" height="124" rx="14" fill="url(#card)" stroke="%s" stroke-width="1.5"/>'
           '<path d="M3,105 L136,105 L136,113 Q136,127 122,127 L17,127 Q3,127 3,113 Z" fill="%s"/>' % (
               OUTLINE, accent))
    return out + glyph


def dock_qvc():
    """Volumetric check: the tracker inside a measured volume, four positions."""
    out = ""
    front = [(26, 40), (96, 40), (96, 96), (26, 96)]
    back = [(44, 22), (114, 22), (114, 78), (44, 78)]
    for a, b in zip(front, back):
        out += line(a[0], a[1], b[0], b[1], "#9fb3c8", 1.2, dash="3 2")
    for quad in (back, front):
        out += '<polygon points="%s" fill="none" stroke="%s" stroke-width="1.4"/>' % (
            " ".join("%s,%s" % p for p in quad), GUIDE)
    tr, head, _ = tracker(68, 98, 0.95)
    out += tr
    for k, (px, py) in enumerate(((26, 40), (114, 22), (96, 96), (44, 78))):
        out += '<circle cx="%d" cy="%d" r="5" fill="url(#smr)" stroke="%s" stroke-width="0.8"/>' % (px, py, OUTLINE)
    out += beam(head, (114, 22))
    return out


def dock_adm():
    """ADM against IFM: the tracker, a beam to an SMR, the distance and a tick."""
    n, c = nest(112, 92, 1.25, with_smr=True, toward=(30, 50))
    tr, head, _ = tracker(30, 96, 1.1, aim=c)
    out = n + tr + beam(head, c)
    out += dim_line((head[0], 30), (c[0], 30), INK)
    out += line(head[0], 24, head[0], head[1] - 12, INK, 0.8) + line(c[0], 24, c[0], c[1] - 8, INK, 0.8)
    out += badge("pass", 70, 64, 13)
    return out


def dock_report():
    """The report: a page with a header band, lines and a small chart."""
    out = '<path d="M40,14 L88,14 L102,28 L102,98 L40,98 Z" fill="#fff" stroke="%s" stroke-width="1.5"/>' % OUTLINE
    out += '<path d="M88,14 L88,28 L102,28" fill="#e3e8ee" stroke="%s" stroke-width="1.2"/>' % OUTLINE
    out += '<rect x="46" y="22" width="36" height="8" fill="%s"/>' % NEXT
    for k in range(3):
        out += line(47, 38 + 7 * k, 95, 38 + 7 * k, "#9aa6b2", 2)
    out += line(48, 90, 94, 90, OUTLINE, 1) + line(48, 90, 48, 62, OUTLINE, 1)
    for k, h in enumerate((10, 18, 14, 24)):
        out += '<rect x="%d" y="%d" width="7" height="%d" fill="%s"/>' % (52 + 10 * k, 89 - h, h, (PASS, NEXT)[k % 2])
    out += mark(96, 66, 30)
    return out


def report_header():
    out = ('<linearGradient id="hb" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#0f2a4a"/>'
           '<stop offset="1" stop-color="#2d6aa8"/></linearGradient>'
           '<rect width="610" height="86" fill="url(#hb)"/>')
    out += mark(14, 11, 64, tile=False)
    out += text(92, 55, "Quenvalis-4", 30, "#ffffff", anchor="start")
    tr, head, _ = tracker(476, 80, 1.0, aim=(590, 30))
    out += line(360, 80, 600, 80, "#6f93bd", 1)
    out += tr + beam(head, (588, 30))
    n = smr(590, 28, 8, facing=math.atan2(head[1] - 28, head[0] - 590))
    return out + n


def config_icon():
    """System settings: a gear behind the tracker."""
    out = gear(62, 58, 46, 34, 12, "#5d7794")
    out += '<circle cx="62" cy="58" r="17" fill="#eef2f6"/>'
    tr, _, _ = tracker(82, 122, 1.2)
    return out + tr


def units_icon():
    """Units and language: a ruler, a thermometer and a globe."""
    out = '<g transform="rotate(-35 56 82)"><rect x="6" y="70" width="100" height="24" rx="3" fill="#f2c14e" stroke="%s" stroke-width="1.5"/>' % OUTLINE
    for k in range(0, 11):
        out += line(12 + 9 * k, 70, 12 + 9 * k, 70 + (12 if k % 5 == 0 else 7), INK, 1.4)
    out += "</g>"
    out += globe(90, 36, 26)
    out += '<rect x="96" y="72" width="10" height="40" rx="5" fill="#fff" stroke="%s" stroke-width="1.5"/>' % OUTLINE
    out += '<circle cx="101" cy="114" r="9" fill="%s" stroke="%s" stroke-width="1.5"/>' % (BEAM, OUTLINE)
    out += '<rect x="98.5" y="84" width="5" height="28" fill="%s"/>' % BEAM
    return out


def gear(cx, cy, r_out, r_in, teeth, colour):
    pts = []
    for k in range(teeth * 2):
        a0 = math.pi * 2 * k / (teeth * 2)
        r = r_out if k % 2 == 0 else r_in
        for d in (-0.09, 0.09):
            pts.append((cx + r * math.cos(a0 + d * (1 if r == r_out else 1.4)), cy + r * math.sin(a0 + d * (1 if r == r_out else 1.4))))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"/>' % (
        " ".join("%s,%s" % (f(a), f(b)) for a, b in pts), colour, OUTLINE)


def globe(cx, cy, r, stroke=NEXT, fill="#e8f1fb", width=2.0):
    out = '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (f(cx), f(cy), f(r), fill, stroke, f(width))
    out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(cx), f(cy), f(r * 0.45), f(r), stroke, f(width * 0.8))
    out += line(cx - r, cy, cx + r, cy, stroke, width * 0.8)
    for d in (-0.5, 0.5):
        w = r * math.sqrt(1 - d * d)
        out += line(cx - w, cy + d * r, cx + w, cy + d * r, stroke, width * 0.7)
    out += line(cx, cy - r, cx, cy + r, stroke, width * 0.8)
    return out


# ---------------------------------------------------------------- tool-bar and menu icons
W = "#ffffff"


def icon(glyph, lit):
    """48 x 48 icon: a rounded tile, brighter and outlined when highlighted."""
    grad = "iconLit" if lit else "iconPlain"
    out = ('<linearGradient id="iconPlain" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a77a8"/>'
           '<stop offset="1" stop-color="#1f3f66"/></linearGradient>'
           '<linearGradient id="iconLit" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5cb4ff"/>'
           '<stop offset="1" stop-color="#1d6fd0"/></linearGradient>')
    out += '<rect x="2.5" y="2.5" width="43" height="43" rx="9" fill="url(#%s)" stroke="%s" stroke-width="%s"/>' % (
        grad, "#ffd24a" if lit else "#142b47", "2" if lit else "1")
    out += '<path d="M6,12 Q6,6 12,6 L36,6 Q42,6 42,12 L42,18 Q24,13 6,20 Z" fill="#fff" opacity="0.12"/>'
    return out + glyph


def sw(width=3.0):
    return 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (W, f(width))


def g_connect():
    return ('<path d="M10,31 L17,24 M17,24 l7,7 M14,34 l-4,4" %s/>' % sw() +
            '<path d="M17,19 L29,31 L25,35 Q20,38 15,33 Q10,28 13,23 Z" fill="%s"/>' % W +
            '<path d="M31,29 L19,17 L23,13 Q28,10 33,15 Q38,20 35,25 Z" fill="%s" opacity="0.85"/>' % W +
            '<path d="M33,15 L38,10 M25,17 l4,-4 M31,23 l4,-4" %s/>' % sw(2.6))


def g_home(pin=False):
    out = '<path d="M9,24 L24,11 L39,24" %s/>' % sw(3.2)
    out += '<path d="M14,22 L14,37 L34,37 L34,22" %s/>' % sw(3)
    out += '<circle cx="24" cy="29" r="4.2" fill="url(#smr)" stroke="%s" stroke-width="0.8"/>' % OUTLINE
    if pin:
        out += '<path d="M35,8 Q41,8 41,14 Q41,18 35,25 Q29,18 29,14 Q29,8 35,8 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (BEAM, W)
        out += '<circle cx="35" cy="14" r="2.2" fill="%s"/>' % W
    return out


def g_eye(slash=False):
    out = '<path d="M7,24 Q24,8 41,24 Q24,40 7,24 Z" %s/>' % sw(2.8)
    out += '<circle cx="24" cy="24" r="6" fill="%s"/>' % W
    out += '<circle cx="24" cy="24" r="2.6" fill="#1f3f66"/>'
    if slash:
        out += line(11, 37, 37, 11, "#1f3f66", 6) + line(11, 37, 37, 11, BEAM, 3)
    return out


def g_power():
    return ('<path d="%s" %s/>' % (arc_path(24, 26, 12, -60, 240), sw(3.4)) + line(24, 9, 24, 25, W, 3.4))


def g_switch():
    out = line(14, 34, 14, 14, W, 2.6) + arrow_head(14, 11, -math.pi / 2, 6, W)
    out += line(14, 34, 32, 34, W, 2.6) + arrow_head(35, 34, 0, 6, W)
    out += line(14, 34, 26, 24, W, 2.6) + arrow_head(28, 22.5, math.radians(-40), 6, W)
    out += arc_arrow(30, 18, 9, 200, 380, "#ffd24a", 2.4, 5)
    return out


def g_gear():
    return gear(24, 24, 16, 11.5, 8, W).replace('stroke="%s"' % OUTLINE, 'stroke="%s"' % W) + \
        '<circle cx="24" cy="24" r="5.5" fill="#2b5482"/>'


def g_pulse():
    out = '<rect x="8" y="11" width="32" height="22" rx="3" %s/>' % sw(2.4)
    out += '<path d="M11,23 L17,23 L20,16 L24,29 L27,21 L29,23 L37,23" %s/>' % sw(2.2).replace(W, "#ffd24a")
    out += line(18, 39, 30, 39, W, 2.6) + line(24, 33, 24, 39, W, 2.6)
    return out


def g_cube(points=4):
    f_ = [(10, 18), (30, 18), (30, 38), (10, 38)]
    b_ = [(18, 10), (38, 10), (38, 30), (18, 30)]
    out = ""
    for a, b in zip(f_, b_):
        out += line(a[0], a[1], b[0], b[1], W, 1.6)
    for quad in (b_, f_):
        out += '<polygon points="%s" %s/>' % (" ".join("%s,%s" % q for q in quad), sw(2))
    spots = [(10, 18), (38, 10), (30, 38), (18, 30)][:points] if points > 1 else [(38, 10)]
    for x, y in spots:
        out += '<circle cx="%d" cy="%d" r="4" fill="url(#smr)" stroke="%s" stroke-width="0.8"/>' % (x, y, OUTLINE)
    if points == 1:
        out += line(24, 24, 38, 10, BEAM, 2) + '<circle cx="24" cy="24" r="3" fill="%s"/>' % W
    return out


def g_ruler(mark_kind):
    out = '<g transform="rotate(-30 24 26)"><rect x="5" y="22" width="38" height="11" rx="2" fill="#f2c14e" stroke="%s" stroke-width="1"/>' % INK
    for k in range(7):
        out += line(9 + 5 * k, 22, 9 + 5 * k, 22 + (6 if k % 2 == 0 else 4), INK, 1.2)
    out += "</g>"
    if mark_kind == "cal":
        out += line(6, 14, 30, 14, BEAM, 2.4) + '<circle cx="33" cy="14" r="4.5" fill="url(#smr)" stroke="%s" stroke-width="0.8"/>' % OUTLINE
        out += '<path d="M36,30 L42,30 M39,27 L39,33" %s/>' % sw(2.4)
    else:
        out += ('<path d="M25,13 L30,18 L40,7" fill="none" stroke="#6ee49a" stroke-width="4" '
                'stroke-linecap="round" stroke-linejoin="round"/>')
    return out


def g_birdbath():
    out = cup(24, 31, 28, 9)
    out += smr(24, 22, 10, rotation=0)
    out += line(24, 40, 24, 43, W, 2)
    return out


def g_front_back():
    out = '<circle cx="24" cy="24" r="8" fill="%s"/>' % W
    out += '<circle cx="24" cy="24" r="3.5" fill="%s"/>' % LENS
    out += line(33, 24, 40, 24, BEAM, 2.6) + arrow_head(43, 24, 0, 6, BEAM)
    out += line(15, 24, 8, 24, "#ffd24a", 2.6) + arrow_head(5, 24, math.pi, 6, "#ffd24a")
    out += arc_arrow(24, 24, 14, 200, 340, W, 2, 4.5)
    return out


def g_sigma():
    out = '<path d="M6,40 Q16,40 20,33 Q24,25 28,33 Q32,40 42,40" %s/>' % sw(2.2).replace(W, "#ffd24a")
    out += text(24, 28, "σ", 24, W, "bold")
    return out


def g_dynamic():
    out = ""
    for k, (x, y) in enumerate(((10, 34), (16, 28), (22, 23))):
        out += '<circle cx="%d" cy="%d" r="%s" fill="%s" opacity="%s"/>' % (x, y, f(2 + k), W, f(0.3 + 0.2 * k))
    out += '<path d="M8,40 Q20,30 34,16" fill="none" stroke="%s" stroke-width="1.6" stroke-dasharray="3 2"/>' % W
    out += smr(33, 16, 8, rotation=0)
    return out


def g_diagnostic():
    out = '<rect x="13" y="13" width="22" height="22" rx="3" fill="%s"/>' % W
    for k in range(4):
        for side in ((8, 13), (35, 40)):
            out += line(side[0], 16 + 5 * k, side[1], 16 + 5 * k, W, 2)
            out += line(16 + 5 * k, side[0], 16 + 5 * k, side[1], W, 2)
    for k, h in enumerate((6, 11, 8, 14)):
        out += '<rect x="%d" y="%d" width="3" height="%d" fill="#1f6fd1"/>' % (16 + 4.5 * k, 32 - h, h)
    return out


def g_ttl():
    return '<path d="M5,33 L12,33 L12,15 L22,15 L22,33 L28,33 L28,15 L36,15 L36,33 L43,33" %s/>' % sw(3)


def g_static():
    out = cup(24, 33, 24, 8)
    out += smr(24, 24, 9, rotation=0)
    out += '<circle cx="24" cy="24" r="14" fill="none" stroke="#ffd24a" stroke-width="1.8"/>'
    for a in (0, 90, 180, 270):
        c, s_ = math.cos(math.radians(a)), math.sin(math.radians(a))
        out += line(24 + 11 * c, 24 + 11 * s_, 24 + 19 * c, 24 + 19 * s_, "#ffd24a", 2)
    return out


def g_document(lines=3):
    out = '<path d="M12,7 L30,7 L37,14 L37,41 L12,41 Z" fill="%s"/>' % W
    out += '<path d="M30,7 L30,14 L37,14" fill="#c8d3df"/>'
    for k in range(lines):
        out += line(16, 19 + 5 * k, 33, 19 + 5 * k, "#8a9bb0", 2)
    return out


def g_prm():
    out = g_document(2)
    out += '<circle cx="31" cy="33" r="10" fill="#1f6fd1" stroke="%s" stroke-width="1.5"/>' % W
    out += arc_arrow(31, 33, 5.5, -40, 250, W, 2.2, 4.5)
    return out


def g_report():
    out = g_document(1)
    for k, h in enumerate((7, 13, 10, 16)):
        out += '<rect x="%d" y="%d" width="4" height="%d" fill="%s"/>' % (16 + 5 * k, 37 - h, h, (PASS, NEXT)[k % 2])
    return out


def g_user(admin=False):
    out = '<circle cx="22" cy="16" r="7" fill="%s"/>' % W
    out += '<path d="M9,40 Q9,26 22,26 Q35,26 35,40 Z" fill="%s"/>' % W
    if admin:
        out += '<path d="M34,20 L42,23 L42,30 Q42,36 34,40 Q26,36 26,30 L26,23 Z" fill="#ffd24a" stroke="#1f3f66" stroke-width="1.5"/>'
        out += '<path d="M30,30 L33,33 L38,27" fill="none" stroke="#1f3f66" stroke-width="2" stroke-linecap="round"/>'
    return out


def g_about():
    return ('<circle cx="24" cy="24" r="15" %s/>' % sw(3) + '<circle cx="24" cy="16.5" r="2.5" fill="%s"/>' % W +
            line(24, 22, 24, 32, W, 3.6))


def g_level():
    out = '<rect x="5" y="18" width="38" height="12" rx="3" fill="%s"/>' % W
    out += '<rect x="17" y="20.5" width="14" height="7" rx="3.5" fill="#8ee06a" stroke="#3d7a29" stroke-width="1"/>'
    out += '<ellipse cx="24" cy="24" rx="3" ry="2" fill="#fff"/>'
    out += line(19.5, 19, 19.5, 29, INK, 1) + line(28.5, 19, 28.5, 29, INK, 1)
    out += line(8, 38, 40, 38, W, 2.2)
    return out


def g_probe():
    out = '<rect x="17" y="6" width="14" height="14" rx="3" fill="%s"/>' % W
    out += line(24, 20, 24, 34, W, 3)
    out += '<circle cx="24" cy="37" r="4.5" fill="#f05a5a" stroke="%s" stroke-width="1"/>' % W
    out += '<circle cx="24" cy="13" r="3" fill="%s"/>' % LENS
    out += arc_arrow(24, 37, 10, 200, 340, "#ffd24a", 1.8, 4)
    return out


def g_tuning():
    out = ""
    for k, pos in enumerate((18, 30, 22)):
        x = 14 + 10 * k
        out += line(x, 10, x, 38, W, 2.4)
        out += '<rect x="%d" y="%d" width="8" height="6" rx="1.5" fill="#ffd24a" stroke="#1f3f66" stroke-width="1"/>' % (x - 4, pos - 3)
    return out


def g_jog():
    """The beam's aim moved by hand: arrows to four sides around the SMR."""
    out = ""
    for angle in (0, 90, 180, 270):
        a = math.radians(angle)
        x1, y1 = 24 + 8 * math.cos(a), 24 + 8 * math.sin(a)
        x2, y2 = 24 + 15 * math.cos(a), 24 + 15 * math.sin(a)
        out += line(x1, y1, x2, y2, W, 3) + arrow_head(24 + 19 * math.cos(a), 24 + 19 * math.sin(a), a, 6.5, W)
    out += '<circle cx="24" cy="24" r="5" fill="url(#smr)" stroke="%s" stroke-width="0.8"/>' % OUTLINE
    return out


def g_target_search():
    """A spiral of the beam searching outwards, the SMR found at its end."""
    turns = 2.25
    spiral = [(k / 180 * turns * 2 * math.pi) for k in range(181)]
    at = [(22 + (1 + 0.9 * t) * math.cos(t), 23 + (1 + 0.9 * t) * math.sin(t)) for t in spiral]
    out = '<polyline points="%s" %s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in at), sw(2.2))
    out += '<circle cx="22" cy="23" r="2.2" fill="%s"/>' % BEAM
    out += '<circle cx="%s" cy="%s" r="5" fill="url(#smr)" stroke="%s" stroke-width="0.8"/>' % (
        f(at[-1][0]), f(at[-1][1]), OUTLINE)
    return out


# ---------------------------------------------------------------- volumetric and data-collection scenes
# Drawn ahead of the pages that will show them; the resource list names them
# when those pages are built.


def card(x, y):
    return '<rect x="%s" y="%s" width="30" height="24" rx="3" fill="#fff" stroke="%s" stroke-width="1"/>' % (
        f(x - 15), f(y - 12), OUTLINE)


def static_glyph(x, y):
    out = card(x, y) + '<circle cx="%s" cy="%s" r="7" fill="none" stroke="%s" stroke-width="1.4"/>' % (f(x), f(y), NEXT)
    for a in (0, 90, 180, 270):
        c, s_ = math.cos(math.radians(a)), math.sin(math.radians(a))
        out += line(x + 4 * c, y + 4 * s_, x + 10 * c, y + 10 * s_, NEXT, 1.4)
    return out + '<circle cx="%s" cy="%s" r="2" fill="%s"/>' % (f(x), f(y), BEAM)


def sigma_glyph(x, y):
    out = card(x, y)
    out += '<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.3"/>' % (
        f(x - 13), f(y + 9), f(x - 4), f(y + 9), f(x), f(y - 8), f(x + 4), f(y + 9), f(x + 13), f(y + 9), NEXT)
    return out + text(x + 8, y - 1, "σ", 11, INK)


def pulse_glyph(x, y):
    return card(x, y) + '<path d="M%s,%s l4,0 l0,-12 l6,0 l0,12 l4,0 l0,-12 l6,0 l0,12 l4,0" fill="none" stroke="%s" stroke-width="1.6"/>' % (
        f(x - 12), f(y + 6), NEXT)


def signal_generator(on=True):
    """A signal generator on the floor, its output cabled to the trigger
    input of the tracker's controller at the foot of the stand."""
    x, y = 80, 216
    out = shadow(x + 17, y + 20, 19)
    out += ('<path d="M%s,%s C%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.3"/>' % (
        f(x), f(y + 13), f(x - 14), f(y + 20), f(46), f(y + 12), f(33), f(224), BODY_DARK))
    out += '<circle cx="33" cy="224" r="1.8" fill="%s" stroke="%s" stroke-width="0.6"/>' % (WAIT, OUTLINE)
    out += '<rect x="%s" y="%s" width="34" height="19" rx="2.5" fill="#e8edf2" stroke="%s" stroke-width="0.9"/>' % (
        f(x), f(y), OUTLINE)
    out += '<rect x="%s" y="%s" width="20" height="11" rx="1.2" fill="%s"/>' % (f(x + 3), f(y + 3), BODY_DARK)
    if on:
        out += ('<path d="M%s,%s l2,0 l0,-6 l4,0 l0,6 l3,0 l0,-6 l4,0 l0,6 l2,0" fill="none" stroke="#ffd24a" '
                'stroke-width="1"/>' % (f(x + 5), f(y + 11)))
    out += '<circle cx="%s" cy="%s" r="2.6" fill="#9aa6b2" stroke="%s" stroke-width="0.6"/>' % (
        f(x + 28.5), f(y + 7), OUTLINE)
    out += '<circle cx="%s" cy="%s" r="1.4" fill="%s"/>' % (f(x + 28.5), f(y + 14.5), BODY_DARK)
    return out


def trail_glyph(x, y):
    out = card(x, y)
    out += '<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.4" stroke-dasharray="2.5 1.5"/>' % (
        f(x - 12), f(y + 8), f(x - 4), f(y - 10), f(x + 8), f(y - 4), NEXT)
    return out + '<circle cx="%s" cy="%s" r="3.5" fill="url(#smr)" stroke="%s" stroke-width="0.6"/>' % (
        f(x + 9), f(y - 4), OUTLINE)


def list_glyph(x, y, ticks=(True, True, False)):
    out = '<rect x="%s" y="%s" width="34" height="34" rx="3" fill="#fff" stroke="%s" stroke-width="1"/>' % (
        f(x - 17), f(y - 17), OUTLINE)
    for k, on in enumerate(ticks):
        by = y - 11 + 10 * k
        out += '<rect x="%s" y="%s" width="7" height="7" rx="1" fill="%s" stroke="%s" stroke-width="0.8"/>' % (
            f(x - 13), f(by - 1), NEXT if on else "#fff", OUTLINE)
        if on:
            out += '<path d="M%s,%s l2,2 l3.5,-4" fill="none" stroke="#fff" stroke-width="1.2"/>' % (f(x - 11.5), f(by + 2.5))
        out += line(x - 3, by + 2.5, x + 13, by + 2.5, "#9aa6b2", 1.6)
    return out


def chip_glyph(x, y):
    out = card(x, y)
    for k, h in enumerate((6, 12, 8, 15, 10)):
        out += '<rect x="%s" y="%s" width="3.5" height="%s" fill="%s"/>' % (f(x - 11 + 5 * k), f(y + 9 - h), f(h), (NEXT, PASS)[k % 2])
    return out


def data_scene(glyph, state=None, moving=False):
    """A measurement on free targets, with the kind of data as a card."""
    body = adm_scene("verify", None if state in ("select",) else state, glyph=glyph)
    if moving:
        c = nest(*FREE[1])[1]
        body += ('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.6" stroke-dasharray="3 2"/>' % (
            f(c[0] - 24), f(c[1] + 20), f(c[0] - 20), f(c[1] - 6), f(c[0] - 8), f(c[1] - 4), NEXT))
        body += arrow_head(c[0] - 7, c[1] - 4, 0, 5, NEXT)
    if state == "select":
        body += list_glyph(96, 40)
    return body


QVC_SPOTS = {"A": (-2, 0.35), "B": (-2, 1.0), "C": (-57, 0.8), "D": (56, 0.8)}


def qvc_scene(active=None, done=False, start=False):
    """The four QVC positions around the tracker: A near and level, B far and
    level, C high, D low."""
    body = ""
    tx, ty, ts = 26, 168, 1.15
    _, head, _ = tracker(tx, ty, ts)
    reach = 80
    spots = {}
    for k, (deg, frac) in QVC_SPOTS.items():
        a = math.radians(deg)
        spots[k] = (head[0] + reach * frac * math.cos(a), head[1] + reach * frac * math.sin(a))
    # Elevation bands of C and D, and the level line of A and B.
    for deg in (-55, 55):
        pts = [head]
        for d in (-5, 5):
            a = math.radians(deg + d)
            pts.append((head[0] + reach * 1.05 * math.cos(a), head[1] + reach * 1.05 * math.sin(a)))
        body += '<polygon points="%s" fill="%s" opacity="0.12"/>' % (" ".join("%s,%s" % (f(u), f(v)) for u, v in pts), GUIDE)
    body += line(head[0], head[1], head[0] + reach * 1.08, head[1], GUIDE, 1.0, dash="3 3")
    aim = spots[active] if active else None
    tr, head, _ = tracker(tx, ty, ts, aim=aim)
    body += tr
    for k, p in spots.items():
        on = done or start or k == active
        colour = PASS if done else (NEXT if on else "#aab4bf")
        if k == active and not done:
            body += beam(head, p)
        body += '<g opacity="%s">%s</g>' % ("1" if on else "0.45", smr(p[0], p[1], 6, facing=math.atan2(head[1] - p[1], head[0] - p[0])))
        lx, ly = p[0] + (0 if k in "CD" else 0), p[1] + (-14 if k != "D" else 17)
        body += ('<circle cx="%s" cy="%s" r="7" fill="%s"/>' % (f(lx), f(ly), colour) + text(lx, ly + 3.6, k, 10, "#fff"))
    # What the page asks: A under 1 m, B 3 m or more, C and D 50 to 60 degrees up or down.
    if active == "B" or start:
        body += dim_line((head[0], head[1] + 12), (spots["B"][0], head[1] + 12), INK, label="≥ 3 m", size=9)
    if active == "A":
        # The label beside the short arrow, clear of the tracker's body.
        body += dim_line((head[0], head[1] + 12), (spots["A"][0], head[1] + 12), INK)
        body += text(spots["A"][0] + 6, head[1] + 15.5, "&lt; 1 m", 9, INK, anchor="start")
    if active and active in "CD":
        deg = QVC_SPOTS[active][0]
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="1.4"/>' % (
            arc_path(head[0], head[1], 40, min(0, deg), max(0, deg)), INK)
        body += text(head[0] + 58, head[1] + (-22 if active == "C" else 30), "50–60°", 10, INK)
    # Done: the four points are in; no badge, since the results may still be
    # out of tolerance.
    return body


def qvc_status(kind):
    """Position feedback beside the live distance and elevation: at the
    position (green), elsewhere (red), move up or down, or the point being
    taken while the SMR is off the position (hold still)."""
    body = ""
    if kind in ("green", "red", "collect"):
        colour, glyph = {"green": (PASS, "pass"), "red": (FAIL, "fail"), "collect": (WAIT, "wait")}[kind]
        body += '<rect x="18" y="58" width="84" height="84" rx="12" fill="%s" stroke="#fff" stroke-width="4"/>' % colour
        body += badge(glyph, 60, 100, 30).replace(
            'fill="%s"' % colour, 'fill="none"', 1).replace('stroke="#fff" stroke-width="3.6"', 'stroke="none"')
    else:
        up = kind == "up"
        y0, y1 = (200, 30) if up else (40, 210)
        body += arrow(60, y0, 60, y1, NEXT, 22, 52)
    return body


def one_point_scene():
    """One SMR beyond 2 m, level with the tracker's head (within 5 degrees)."""
    n, c = nest(100, 178, 1.0, with_smr=True, toward=(26, 151))
    tr, head, _ = tracker(26, 206, 1.2, aim=c)
    body = n + tr
    for deg in (-5, 5):
        a = math.radians(deg)
        body += line(head[0], head[1], head[0] + 80 * math.cos(a), head[1] - 80 * math.sin(a), INK, 0.7,
                     dash="2 2", opacity=0.5)
    body += beam(head, c)
    body += dim_line((head[0], 118), (c[0], 118), INK, label="> 2 m", size=10, label_side=-1)
    body += badge("take", 24, 36, 15)
    return body


def front_back_scene():
    """One SMR seen in front sight and in back sight after the turnover; no
    verdict: the pages show results either side of the limit."""
    n, c = nest(100, 178, 1.0, with_smr=True, toward=(30, 151))
    tr, head, _ = tracker(30, 206, 1.2, aim=c)
    body = n + tr
    body += line(head[0], head[1], c[0], c[1] - 1.5, BEAM, 1.3)
    body += line(head[0], head[1] + 3, c[0], c[1] + 1.5, "#7a5bb5", 1.3, dash="3 2")
    body += text((head[0] + c[0]) / 2, c[1] - 6, "F", 8)
    body += text((head[0] + c[0]) / 2, c[1] + 13, "B", 8, fill="#7a5bb5")
    body += arc_arrow(head[0], head[1], 20, 120, 400, NEXT, 1.8, 5)
    return body


# ---------------------------------------------------------------- picture table
PICTURES = {}


def picture(name, size, mode="palette", view=(120, 240), background=True):
    """Registers a drawing function under the file name it renders to.
    mode: palette (8-bit, opaque), palette-alpha (8-bit with transparency) or rgba."""
    def register(fn):
        PICTURES[name] = (size, mode, view, background, fn)
        return fn
    return register


BB = (120, 240)


def bb(name, fn):
    picture(name, BB)(fn)


bb("Birdbath_Intro.png", intro_scene)
bb("BB_Overview.png", overview_scene)
bb("BB_Tracker_Out.PNG", lambda: pair_scene("out", position=1))
bb("BB_Tracker_In.PNG", lambda: pair_scene("in", position=2))
bb("BB_Align_Out.png", lambda: pair_scene("out", line_state="guide", wedge=True, position=1))
bb("BB_Align_in.png", lambda: pair_scene("in", line_state="guide", wedge=True, position=2))
bb("Align_out_A.png", lambda: pair_scene("out", smr_on=1, beams=(1,)))
bb("Align_out_B.png", lambda: pair_scene("out", smr_on=2, beams=(2,)))
bb("Align_out_B2.png", lambda: pair_scene("out", line_state="guide", wedge=True))
bb("Align_out_complete.png", lambda: pair_scene("out", line_state="pass", badge_kind="pass"))
bb("Align_in_A.png", lambda: pair_scene("in", smr_on=1, beams=(1,)))
bb("Align_in_B.png", lambda: pair_scene("in", turn=True))
bb("Align_in_C.png", lambda: pair_scene("in", smr_on=2, beams=(2,)))
bb("Align_in_D.png", lambda: pair_scene("in", line_state="guide", wedge=True))
bb("Align_in_complete.png", lambda: pair_scene("in", line_state="pass", badge_kind="pass"))
bb("BB_Align_Error.png", error_pair_scene)
bb("Measure_out_A.png", lambda: pair_scene("out", smr_on=1, beams=(1,)))
bb("Measure_out_B.png", lambda: pair_scene("out", smr_on=2, beams=(2,)))
# The inside page shows _B while target 1 is next and _A while target 2 is.
bb("Measure_inside_B.png", lambda: pair_scene("in", smr_on=1, beams=(1,)))
bb("Measure_inside_A.png", lambda: pair_scene("in", smr_on=2, beams=(2,)))
bb("Measure_out_complete.png", lambda: measured_pair_scene(True))
bb("BB_Measure_Error.png", lambda: measured_pair_scene(False))
bb("BB_SBar_overview.png", lambda: scalebar_scene(angle="120°"))
bb("BB_SBar_setup.png", lambda: scalebar_scene(length=True))
bb("BB_SBar_measure_point_1.png", lambda: scalebar_scene(smr_on=(1,), beams=(1,)))
bb("BB_SBar_measure_point_2.png", lambda: scalebar_scene(smr_on=(2,), beams=(2,)))
bb("BB_SBar_measurement_complete.png", lambda: scalebar_scene(bar_state="pass", badge_kind="pass"))
bb("BB_SBar_measurement_complete_Error.png", lambda: scalebar_scene(bar_state="fail", badge_kind="redo"))
bb("BB_SBar_Alignment_Complete.png", lambda: scalebar_scene(angle=True, arc_state="pass", badge_kind="pass"))
bb("BB_SBar_Alignment_Complete_Error.png",
   lambda: scalebar_scene(angle=True, arc_state="fail", badge_kind="fail", far=True))
bb("BB_SBar_Complete.png", lambda: scalebar_scene(bath=True, badge_kind="pass"))
bb("Process_complete.png", complete_scene)


ADM = (160, 320)
for name, fam, st in (("watermark1.png", "cal", None), ("ADMTakePoint.PNG", "cal", "take"),
                      ("ADMTargetWait.PNG", "cal", "wait"), ("ADMNextPos.PNG", "cal", "next"),
                      ("ADMLin_Intensity_Warning.PNG", "cal", "low"), ("Intensity_Warning.PNG", "cal", "lost"),
                      ("watermark2.PNG", "verify", None), ("TakePoint.PNG", "verify", "take"),
                      ("TargetWait.PNG", "verify", "wait"), ("NextPos.PNG", "verify", "next"),
                      ("ADMVerify_Intensity_Warning.PNG", "verify", "low")):
    picture(name, ADM)(lambda fam=fam, st=st: adm_scene(fam, st))

SMR = (96, 192)
for angle in (0, 90, 180, 270):
    picture("smrCheckBB_%d.png" % angle, SMR)(lambda a=angle: orientation_scene(a))
picture("smrCheckBB_20L.png", SMR)(lambda: tilt_scene(-1))
picture("smrCheckBB_20R.png", SMR)(lambda: tilt_scene(1))
picture("smrCheckBB.png", SMR)(smr_home_scene)
picture("smrCheckComplete1.png", SMR)(lambda: smr_done_scene(1))
picture("smrCheckBBAway.png", SMR)(away_scene)
picture("smrCheckComplete2.png", SMR)(lambda: away_scene(True))
picture("smrCheckComplete3.png", SMR)(lambda: smr_done_scene(3))
picture("smrCheckInput.png", SMR)(smr_input_scene)
picture("smrCheckIntro.png", (64, 64), "palette-alpha", view=(64, 64), background=False)(smr_icon)


picture("banner.png", (200, 40), view=(200, 40), background=False)(banner)
picture("logo.png", (40, 40), view=(40, 40), background=False)(lambda: mark(0, 0, 40, rx=0))
picture("ZUQA_icon.png", (64, 64), "palette-alpha", view=(64, 64), background=False)(lambda: mark(1, 1, 62))
picture("ZEM_logo_thumb.png", (32, 32), "palette-alpha", view=(32, 32), background=False)(
    lambda: mark(0.5, 0.5, 31))
picture("bg.PNG", (64, 64), view=(64, 64), background=False)(dialog_tile)
picture("Background_Image.png", (64, 64), view=(64, 64), background=False)(background_tile)
picture("Doc_Widget_Background.png", (210, 472), view=(210, 472), background=False)(dock_background)
# The dock buttons stay true colour with alpha (a test reads one as such).
picture("Sys_Chk_1_FullQVC.png", (139, 130), "rgba", view=(139, 130), background=False)(
    lambda: dock_tile(dock_qvc(), GUIDE))
picture("Sys_Chk_2.png", (139, 130), "rgba", view=(139, 130), background=False)(
    lambda: dock_tile(dock_adm(), PASS))
picture("Sys_Chk_3.png", (139, 130), "rgba", view=(139, 130), background=False)(
    lambda: dock_tile(dock_report(), "#7a5bb5"))
picture("Dalvin_Report_Header.png", (610, 86), "rgba", view=(610, 86), background=False)(report_header)
picture("config-128.png", (128, 128), "palette-alpha", view=(128, 128), background=False)(config_icon)
picture("units-and-language.png", (128, 128), "palette-alpha", view=(128, 128), background=False)(units_icon)


ICONS = [
    # (plain file, highlighted file or None, glyph)
    ("connect.png", "Connect_Highlighted.png", g_connect),
    ("Home_Check.png", "Home_Check_Highlighted.png", g_home),
    ("Home_Manager.png", "Home_Manager_Highlighted.png", lambda: g_home(pin=True)),
    ("Show_NonHighlighted.png", "Show_Highlighted.png", g_eye),
    ("Hide_NonHighlighted.png", "Hide_Highlighted.png", lambda: g_eye(slash=True)),
    ("Exit_toolbar.png", "Exit_Highlighted.png", g_power),
    ("Switch_NonHighlighted.png", "Switch_Highlighted.png", g_switch),
    ("Settings.png", "Settings_Highlighted.png", g_gear),
    ("Data_Check.png", "Data_Check_Highlighted.png", g_pulse),
    ("QVC_FULL.png", "QVC_FULL_Highlighted.png", g_cube),
    ("QVC1.png", "QVC1_Highlighted.png", lambda: g_cube(points=1)),
    ("ADM_CAL.png", "ADM_CAL_Highlighted.png", lambda: g_ruler("cal")),
    ("ADM_Verify.png", "ADM_Verify_Highlighted.png", lambda: g_ruler("verify")),
    ("BBCAL.png", "BBCAL_Highlighted.png", g_birdbath),
    ("FB_Site.png", "FB_Site_Highlighted.png", g_front_back),
    ("sigma.png", "Sigma_Highlighted.png", g_sigma),
    ("Dynamic_Measurement.png", "Dynamic_Measurement_Highlighted.png", g_dynamic),
    ("DiagnosticData.png", "DiagnosticData_HighLighted.png", g_diagnostic),
    ("TTL_Trigger.png", "TTL_Trigger_Highlighted.png", g_ttl),
    ("Static_Measurement.png", "Static_Measurement_Highlighted.png", g_static),
    ("PRM_Recovery_icon.png", "PRM_Recovery_icon_highlighted.png", g_prm),
    ("NormalUser_NonHighlighted.png", "NormalUser_Highlighted.png", g_user),
    ("Admin_NonHighlighted.png", "Admin_Highlighted.png", lambda: g_user(admin=True)),
    ("Report_icon.png", "Report_Highlighted.png", g_report),
    ("about.PNG", "About_Highlighted.png", g_about),
    ("Level_NonHighlighted.png", "Level_Highlighted.png", g_level),
    ("Probe_Cal_NonHighlighted.png", "Probe_Cal_Highlighted.png", g_probe),
    ("Tuning_NonHighlighted.png", None, g_tuning),
    ("Jog.png", None, g_jog),
    ("Target_Search.png", None, g_target_search),
]
for plain_name, lit_name, glyph in ICONS:
    for name, lit in ((plain_name, False), (lit_name, True)):
        if name:
            picture(name, (48, 48), "palette-alpha", view=(48, 48), background=False)(
                lambda glyph=glyph, lit=lit: icon(glyph(), lit))


QVC = (160, 320)
picture("Full_QVC_Start.png", QVC)(lambda: qvc_scene(start=True))
for k, letter in enumerate("ABCD"):
    picture("QVC_ILLUSTR%d.PNG" % (k + 1), QVC)(lambda letter=letter: qvc_scene(letter))
picture("QVC_Data_Collect_Finish.png", QVC)(lambda: qvc_scene(done=True))
for kind, name in (("green", "QVC_BOXGREEN.PNG"), ("red", "QVC_BOXRED.PNG"), ("up", "QVC_ARROWUP.PNG"),
                   ("down", "QVC_ARROWDOWN.PNG"), ("collect", "QVC_Data_Collect.png")):
    picture(name, (100, 200), "palette-alpha", background=False)(lambda kind=kind: qvc_status(kind))
picture("watermark1pqvc.PNG", QVC)(one_point_scene)
picture("fbcheck.PNG", QVC)(front_back_scene)
for name, glyph, state in (
        ("Static_Intro.PNG", static_glyph, None), ("static_Measure.png", static_glyph, None),
        ("Static_TakePoint.PNG", static_glyph, "take"), ("Static_TargetWait.PNG", static_glyph, "wait"),
        ("Static_NextPos.PNG", static_glyph, "next"), ("static_data_finished.png", static_glyph, "done"),
        ("Static-data-selection.PNG", static_glyph, "select"),
        ("sigmaIntro.PNG", sigma_glyph, None), ("sigmaMeasure.PNG", sigma_glyph, "take"),
        ("sigmaNextPos.png", sigma_glyph, "next"), ("sigmaTargetWait.png", sigma_glyph, "wait"),
        ("TTL_Intro.PNG", pulse_glyph, None), ("TTL_Measurement.png", pulse_glyph, None),
        ("TTL_Measure.PNG", pulse_glyph, "busy"), ("TTL_Result.PNG", pulse_glyph, "done"),
        ("Diagnostic_Data_Collection.png", chip_glyph, None), ("Diagnostic_Data_Selection.png", chip_glyph, "select"),
        ("Diagnostic_Data_Measure.png", chip_glyph, None), ("Diagnostic_Data_Progress.png", chip_glyph, "busy"),
        ("Diagnostic_Data_Finished.png", chip_glyph, "done")):
    # The TTL pages name the pulses' source: a generator on the controller's trigger input.
    extra = signal_generator if glyph is pulse_glyph else (lambda: "")
    picture(name, QVC)(lambda glyph=glyph, state=state, extra=extra: data_scene(glyph, state) + extra())
for name, state in (("Dyn_Intro.PNG", None), ("Dyn_Measure.PNG", None), ("Dyn_Data_Progress.png", "busy"),
                    ("Dyn_Data_Finished.png", "done")):
    picture(name, QVC)(lambda state=state: data_scene(trail_glyph, state, moving=True))


# ---------------------------------------------------------------- rendering

def run(cmd):
    subprocess.run(cmd, check=True)


def _survives(c, a):
    """Whether a channel value comes back unchanged after the icon engine
    premultiplies it by alpha and takes it back. Qt does this with integer
    steps or with approximate SIMD reciprocals depending on the processor, so
    a value counts only when the way back lands clear of a rounding tie."""
    t = c * a
    for p in ((t + (t >> 8) + 0x80) >> 8, int(t / 255.0 + 0.5)):
        if abs(p * 255.0 / a - c) >= 0.45:
            return False
    return True


def _steady(c, a):
    """The value nearest c that survives that round trip, so an icon shows
    exactly the pixels of its file."""
    if a == 0:
        return 0  # fully transparent pixels come back black
    if a == 255:
        return c
    for d in range(256):
        for v in (c - d, c + d):
            if 0 <= v <= 255 and _survives(v, a):
                return v
    return c


def _chunks(data):
    pos, out = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        out.append([kind, data[pos + 8:pos + 8 + length]])
        pos += 12 + length
    return out


def _png(chunks):
    out = b"\x89PNG\r\n\x1a\n"
    for kind, body in chunks:
        out += struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return out


def steady_palette(path):
    """Snaps the colours of translucent palette entries (see _steady)."""
    chunks = _chunks(open(path, "rb").read())
    kinds = [c[0] for c in chunks]
    if b"tRNS" not in kinds:
        return
    plte = bytearray(chunks[kinds.index(b"PLTE")][1])
    alpha = chunks[kinds.index(b"tRNS")][1]
    for i, a in enumerate(alpha):
        for k in range(3):
            plte[3 * i + k] = _steady(plte[3 * i + k], a)
    chunks[kinds.index(b"PLTE")][1] = bytes(plte)
    open(path, "wb").write(_png(chunks))


def steady_rgba(path):
    """Snaps translucent pixels of an 8-bit RGBA picture (see _steady)."""
    chunks = _chunks(open(path, "rb").read())
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if colour != 6:
        return  # opaque: nothing to snap
    assert (depth, interlace) == (8, 0), path
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line_ = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line_[x - 4] if x >= 4 else 0
            up, corner = prev[x], (prev[x - 4] if x >= 4 else 0)
            if kind == 1:
                line_[x] = (line_[x] + left) & 0xFF
            elif kind == 2:
                line_[x] = (line_[x] + up) & 0xFF
            elif kind == 3:
                line_[x] = (line_[x] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                pa, pb, pc = abs(up - corner), abs(left - corner), abs(left + up - 2 * corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line_[x] = (line_[x] + pred) & 0xFF
        rows.append(line_)
        prev = line_
    for row in rows:
        for x in range(0, stride, 4):
            a = row[x + 3]
            for k in range(3):
                row[x + k] = _steady(row[x + k], a)
    data = zlib.compress(b"".join(b"\x00" + bytes(r) for r in rows), 9)
    keep = [c for c in chunks if c[0] not in (b"IDAT", b"IEND")]
    open(path, "wb").write(_png(keep + [[b"IDAT", data], [b"IEND", b""]]))


def render(name, out_dir, work):
    (w, h), mode, view, background, fn = PICTURES[name]
    source = os.path.join(work, name + ".svg")
    with open(source, "w", encoding="utf-8") as fh:
        fh.write(svg(w, h, fn(), view=view, background=background))
    raw = os.path.join(work, name + ".raw.png")
    run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", raw, source])
    target = os.path.join(out_dir, name)
    if mode == "rgba":
        shutil.copyfile(raw, target + ".tmp")
        steady_rgba(target + ".tmp")
        run(["optipng", "-quiet", "-o5", "-nc", "-nb", "-np", "-strip", "all", target + ".tmp"])
    else:
        # 8-bit palette: small and quick to read at start-up.
        run(["pngquant", "--force", "--strip", "--speed", "1", "--quality", "70-100",
             "--output", target + ".tmp", "256", raw])
        run(["optipng", "-quiet", "-o5", "-strip", "all", target + ".tmp"])
        steady_palette(target + ".tmp")
    os.replace(target + ".tmp", target)
    return target


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=IMAGE_DIR, help="folder to write to (default rsc/image)")
    parser.add_argument("--only", nargs="*", help="file names to draw (default all)")
    parser.add_argument("--svg", help="also keep the SVG sources in this folder")
    args = parser.parse_args()
    names = args.only or sorted(PICTURES)
    unknown = [n for n in names if n not in PICTURES]
    if unknown:
        sys.exit("unknown pictures: " + ", ".join(unknown))
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            render(name, args.out, work)
            if args.svg:
                os.makedirs(args.svg, exist_ok=True)
                shutil.copyfile(os.path.join(work, name + ".svg"), os.path.join(args.svg, name + ".svg"))
    print("%d pictures written to %s" % (len(names), args.out))


if __name__ == "__main__":
    main()
