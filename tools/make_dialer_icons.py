#!/usr/bin/env python3
"""Draws the speed dialer's dialog icons and writes them as .ico files: the faces of the
details dialog's eight buttons (add, delete, up, down, numbers, picture, options entry,
options), the image picker's parent-folder row, and the product icon (Callrun's, and the
desktop chooser's Dialer button).

The shapes and the icon file format are the launcher icons' (make_launcher_icons.py). The
generated files are committed (resources/dialer/icons/), so the build needs no Python: run
this only after changing a drawing.

    python3 tools/make_dialer_icons.py [output folder]
"""
import os
import sys

from make_launcher_icons import (BLUE, DARK_GREY, GREEN, INK, LIGHT_BLUE, PAPER, RED, WHITE,
                                 YELLOW, Layer, capsule, circle, ico_bytes, poly, rrect, union)


def plus(cx, cy, half, width):
    return union(capsule(cx - half, cy, cx + half, cy, width),
                 capsule(cx, cy - half, cx, cy + half, width))


def cross(cx, cy, half, width):
    return union(capsule(cx - half, cy - half, cx + half, cy + half, width),
                 capsule(cx - half, cy + half, cx + half, cy - half, width))


def person(colour):
    return [Layer(circle(26, 20, 11), colour), Layer(rrect(8, 34, 44, 58, 12), colour)]


def icons():
    return {
        # Add a contact: a person with a green plus.
        213: person(LIGHT_BLUE) + [Layer(circle(46, 44, 15), GREEN),
                                   Layer(plus(46, 44, 8, 5), WHITE, None)],
        # Delete: a person with a red cross.
        214: person(LIGHT_BLUE) + [Layer(circle(46, 44, 15), RED),
                                   Layer(cross(46, 44, 6, 5), WHITE, None)],
        # Move up and down: a blue arrow.
        215: [Layer(union(poly([(32, 6), (56, 32), (8, 32)]), capsule(32, 28, 32, 56, 14)),
                    BLUE)],
        216: [Layer(union(poly([(32, 58), (56, 32), (8, 32)]), capsule(32, 8, 32, 36, 14)),
                    BLUE)],
        # The numbers: a handset.
        217: [Layer(union(capsule(14, 14, 22, 46, 12), capsule(14, 14, 44, 8, 10),
                          capsule(22, 46, 52, 52, 10)), DARK_GREY)],
        # A picture: a framed landscape.
        222: [Layer(rrect(6, 10, 58, 54, 4), PAPER),
              Layer(poly([(10, 50), (26, 28), (38, 42), (46, 34), (54, 50)]), GREEN, None),
              Layer(circle(44, 20, 6), YELLOW, None)],
        # The options entry: a cell with a yellow plus.
        220: [Layer(rrect(6, 6, 46, 46, 6), LIGHT_BLUE),
              Layer(circle(46, 46, 15), YELLOW),
              Layer(plus(46, 46, 8, 5), INK, None)],
        # Options: three sliders.
        221: [Layer(capsule(10, 16, 54, 16, 5), INK), Layer(circle(22, 16, 7), RED),
              Layer(capsule(10, 32, 54, 32, 5), INK), Layer(circle(42, 32, 7), GREEN),
              Layer(capsule(10, 48, 54, 48, 5), INK), Layer(circle(30, 48, 7), BLUE)],
        # The product: a grid of four contact cells with a green handset over it.
        101: [Layer(rrect(4, 4, 30, 30, 5), LIGHT_BLUE), Layer(rrect(34, 4, 60, 30, 5), BLUE),
              Layer(rrect(4, 34, 30, 60, 5), BLUE), Layer(rrect(34, 34, 60, 60, 5), LIGHT_BLUE),
              Layer(union(capsule(20, 20, 26, 44, 9), capsule(20, 20, 40, 16, 8),
                          capsule(26, 44, 48, 48, 8)), GREEN)],
        # The parent folder: a folder with an arrow up.
        210: [Layer(rrect(4, 14, 60, 56, 4), YELLOW),
              Layer(rrect(4, 8, 26, 20, 3), YELLOW),
              Layer(union(poly([(32, 20), (46, 36), (18, 36)]), capsule(32, 32, 32, 48, 8)),
                    INK, None)],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources', 'dialer',
                                                             'icons')
    os.makedirs(out, exist_ok=True)
    for number, layers in sorted(icons().items()):
        with open(os.path.join(out, 'dialer_%d.ico' % number), 'wb') as f:
            f.write(ico_bytes(layers))


if __name__ == '__main__':
    main()
