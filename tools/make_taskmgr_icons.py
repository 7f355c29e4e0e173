#!/usr/bin/env python3
"""Draws the task manager's own icons and writes them as .ico files: the close button, the
close-all-except-this button, the open button and the product icon (also the icon of a task
that gives none).

The shapes and the icon file format are the launcher icons' (make_launcher_icons.py). The
generated files are committed (resources/taskmgr/icons/), so the build needs no Python: run
this only after changing a drawing.

    python3 tools/make_taskmgr_icons.py [output folder]
"""
import os
import sys

from make_launcher_icons import (BLUE, DARK_GREY, GREEN, INK, LIGHT_BLUE, PAPER, RED, WHITE,
                                 YELLOW, Layer, capsule, circle, ico_bytes, poly, rrect, union)


def cross(cx, cy, half, width):
    return union(capsule(cx - half, cy - half, cx + half, cy + half, width),
                 capsule(cx - half, cy + half, cx + half, cy - half, width))


def icons():
    return {
        # Close: a white cross on a red disc.
        201: [Layer(circle(32, 32, 27), RED),
              Layer(cross(32, 32, 12, 9), WHITE, None)],
        # Close all except this: the cross over a stack of windows, the front one kept.
        209: [Layer(rrect(4, 4, 40, 32, 3), PAPER),
              Layer(rrect(12, 12, 48, 40, 3), PAPER),
              Layer(cross(30, 26, 9, 7), RED, None),
              Layer(rrect(28, 32, 60, 60, 3), LIGHT_BLUE),
              Layer(rrect(28, 32, 60, 39, 3), BLUE, None)],
        # Open: a white arrow on a green disc.
        208: [Layer(circle(32, 32, 27), GREEN),
              Layer(union(capsule(17, 32, 40, 32, 9),
                          poly([(34, 17), (50, 32), (34, 47)])), WHITE, None)],
        # The product: a dark panel with the system cell's three meters.
        205: [Layer(rrect(6, 6, 58, 58, 8), DARK_GREY),
              Layer(rrect(14, 30, 24, 50, 1), GREEN, None),
              Layer(rrect(27, 18, 37, 50, 1), YELLOW, None),
              Layer(rrect(40, 38, 50, 50, 1), RED, None),
              Layer(capsule(14, 13, 50, 13, 3), INK, None)],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources', 'taskmgr',
                                                             'icons')
    os.makedirs(out, exist_ok=True)
    for number, layers in sorted(icons().items()):
        with open(os.path.join(out, 'taskmgr_%d.ico' % number), 'wb') as f:
            f.write(ico_bytes(layers))


if __name__ == '__main__':
    main()
