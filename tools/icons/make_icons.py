#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the button pictures and the application icon as XPM files in res/icons/.

Run by hand after changing a picture: python3 tools/icons/make_icons.py
The output depends on nothing but this script, so a second run writes the same files.
"""

import math
import os
import sys

# The colours of the classic 16-colour palette that the pictures use. The key is the
# character that stands for the colour in the XPM text.
PALETTE = {
    " ": "None",
    "#": "#000000",  # black
    "+": "#808080",  # dark grey
    ".": "#C0C0C0",  # grey (the button face)
    "o": "#FFFFFF",  # white
    "n": "#000080",  # navy
    "c": "#00FFFF",  # cyan
    "r": "#800000",  # dark red
    "R": "#FF0000",  # red
    "g": "#008000",  # dark green
    "G": "#00FF00",  # bright green
    "l": "#808000",  # olive
    "y": "#FFFF00",  # yellow
}


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[" "] * size for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def fill(self, inside, c, outline=None):
        """Paints every pixel whose centre is inside; with an outline colour, the pixels
        of the shape that touch the outside (4-neighbourhood) get that colour."""
        mask = [[inside(x + 0.5, y + 0.5) for x in range(self.size)] for y in range(self.size)]

        def m(x, y):
            return 0 <= x < self.size and 0 <= y < self.size and mask[y][x]

        for y in range(self.size):
            for x in range(self.size):
                if not mask[y][x]:
                    continue
                edge = not (m(x - 1, y) and m(x + 1, y) and m(x, y - 1) and m(x, y + 1))
                self.set(x, y, outline if (outline and edge) else c)

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row}, key=lambda c: list(PALETTE).index(c))
        assert len(used) <= 16
        lines = [f'"{self.size} {self.size} {len(used)} 1",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        lines += ['"' + "".join(row) + '",' for row in self.px]
        lines[-1] = lines[-1].rstrip(",")
        return "/* XPM */\nstatic const char* const %s_xpm[] = {\n%s\n};\n" % (
            name,
            "\n".join(lines),
        )


def polygon(points):
    """Even-odd test of a point against a closed polygon."""

    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                    hit = not hit
        return hit

    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment_distance(x, y, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy))


def cross(x0, y0, x1, y1, half_width):
    return lambda x, y: (
        segment_distance(x, y, x0, y0, x1, y1) <= half_width
        or segment_distance(x, y, x1, y0, x0, y1) <= half_width
    )


def button_face(cv, sunken):
    """A grey square one pixel inside the picture. Raised: light upper-left and dark
    lower-right edge; sunken: the reverse."""
    lo, hi = 1, cv.size - 2
    for y in range(lo, hi + 1):
        for x in range(lo, hi + 1):
            cv.set(x, y, ".")
    if cv.size >= 32:
        # Two-pixel edges, as on a full-size push button.
        outer_tl, inner_tl, outer_br, inner_br = ("+", "#", "o", ".") if sunken else ("o", ".", "#", "+")
    else:
        outer_tl, inner_tl, outer_br, inner_br = ("#", "+", "o", ".") if sunken else ("o", ".", "#", "+")
    for i in range(lo, hi + 1):
        # Lower-right first, so that the upper-left edge wins the shared corner pixels.
        cv.set(i, hi, outer_br)
        cv.set(hi, i, outer_br)
    for i in range(lo + 1, hi):
        cv.set(i, hi - 1, inner_br)
        cv.set(hi - 1, i, inner_br)
    for i in range(lo, hi):
        cv.set(i, lo, outer_tl)
        cv.set(lo, i, outer_tl)
    for i in range(lo + 1, hi - 1):
        cv.set(i, lo + 1, inner_tl)
        cv.set(lo + 1, i, inner_tl)


# Symbols, drawn in a 32-unit square around its centre (16, 16) and scaled to the
# picture's size. A sunken face moves its symbol one pixel down and right.


def draw_symbol(cv, kind, colour, sunken):
    s = cv.size / 32.0
    shift = 1 if sunken else 0
    outline = "#" if cv.size >= 32 else None

    def place(inside):
        return lambda x, y: inside((x - shift) / s, (y - shift) / s)

    if kind == "start":
        cv.fill(place(polygon([(10.5, 7), (10.5, 25), (24.5, 16)])), colour, outline)
    elif kind == "play":
        # Scaled down from 32, the small triangle would lose its tip to the pixel grid.
        points = [(11.5, 9), (11.5, 23), (23, 16)] if cv.size >= 32 else [(10, 7), (10, 25), (22, 16)]
        cv.fill(place(polygon(points)), colour, outline)
    elif kind == "stop":
        cv.fill(place(rect(10, 8.5, 14, 23.5)), colour)
        cv.fill(place(rect(18, 8.5, 22, 23.5)), colour)
    elif kind == "record":
        # Two discs rather than a traced rim: a traced rim turns the circle into an octagon.
        if outline:
            cv.fill(place(disc(16, 16, 8.2)), outline)
            cv.fill(place(disc(16, 16, 7.0)), colour)
        else:
            cv.fill(place(disc(16, 16, 8.2)), colour)
    elif kind == "save":
        # Folder: a tab on the upper left, the body below; outline only.
        body = rect(6.5, 12, 25.5, 24)
        tab = polygon([(6.5, 12.5), (6.5, 8.5), (12.5, 8.5), (15, 11), (15, 12.5)])
        body_in = rect(7.5, 13, 24.5, 23)
        tab_in = polygon([(7.5, 13), (7.5, 9.5), (12, 9.5), (14, 11.5), (14, 13)])
        if cv.size < 32:
            body_in = rect(8.5, 14, 23.5, 22)
            tab_in = polygon([(8.5, 14), (8.5, 10.5), (11.5, 10.5), (13, 12), (13, 14)])
        cv.fill(place(lambda x, y: body(x, y) or tab(x, y)), colour)
        cv.fill(place(lambda x, y: body_in(x, y) or tab_in(x, y)), ".")
    elif kind == "delete":
        cv.fill(place(cross(9.5, 9.5, 22.5, 22.5, 2.3)), colour, outline)
    else:
        raise ValueError(kind)


def bolt(cv):
    """The application icon: a yellow lightning bolt with a black rim, no button face."""
    s = cv.size / 32.0
    points = [(19, 0.5), (5.5, 18), (14, 18), (9, 31.5), (27, 12.5), (18, 12.5), (25, 0.5)]
    inside = polygon(points)
    cv.fill(lambda x, y: inside(x / s, y / s), "y", "#")


BUTTONS = [
    # name, symbol, colour, sunken, also 16 x 16
    ("start", "start", "n", False, False),
    ("start_on", "start", "c", True, False),
    ("stop", "stop", "#", False, True),
    ("stop_on", "stop", "#", True, False),
    ("record", "record", "r", False, True),
    ("record_on", "record", "R", True, True),
    ("play", "play", "g", False, True),
    ("play_on", "play", "G", True, True),
    ("save", "save", "#", False, True),
    ("save_on", "save", "#", True, False),
    ("delete", "delete", "l", False, True),
    ("delete_on", "delete", "y", True, False),
]


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    out_dir = os.path.join(root, "res", "icons")
    os.makedirs(out_dir, exist_ok=True)
    pictures = []
    for size in (32, 16):
        cv = Canvas(size)
        bolt(cv)
        pictures.append(("app" if size == 32 else "app_16", cv))
    for name, kind, colour, sunken, small in BUTTONS:
        for size in (32, 16) if small else (32,):
            cv = Canvas(size)
            button_face(cv, sunken)
            draw_symbol(cv, kind, colour, sunken)
            pictures.append((name if size == 32 else name + "_16", cv))
    for name, cv in pictures:
        with open(os.path.join(out_dir, name + ".xpm"), "w", newline="\n") as f:
            f.write(cv.xpm(name))
    print(f"wrote {len(pictures)} pictures to {out_dir}", file=sys.stderr)


if __name__ == "__main__":
    main()
