#!/usr/bin/env python3
"""Draws the desktop product's icon and writes it as an .ico file: the three panels of the
desktop stacked on one screen, the launcher's icon row, the dialer's contact and the task
manager's meters. Framerun carries it as its program icon.

The shapes and the icon file format are the launcher icons' (make_launcher_icons.py). The
generated file is committed (resources/desktop/icons/), so the build needs no Python: run this
only after changing the drawing.

    python3 tools/make_desktop_icons.py [output folder]
"""
import os
import sys

from make_launcher_icons import (BLUE, DARK_GREY, GREEN, INK, LIGHT_BLUE, ORANGE, PAPER, RED,
                                 YELLOW, Layer, circle, ico_bytes, rrect)


def desktop():
    return [
        # The screen.
        Layer(rrect(6, 4, 58, 60, 6), DARK_GREY),
        # Launcher: a row of three icons.
        Layer(rrect(12, 10, 52, 24, 2), PAPER, None),
        Layer(rrect(15, 13, 23, 21, 1), BLUE, None),
        Layer(rrect(28, 13, 36, 21, 1), ORANGE, None),
        Layer(rrect(41, 13, 49, 21, 1), GREEN, None),
        # Dialer: a contact's head and shoulders.
        Layer(rrect(12, 28, 52, 42, 2), PAPER, None),
        Layer(circle(22, 33, 3.5), LIGHT_BLUE, None),
        Layer(rrect(16, 37, 28, 41, 2), LIGHT_BLUE, None),
        Layer(rrect(32, 33, 48, 36, 1), INK, None),
        # Task manager: three meters.
        Layer(rrect(12, 46, 52, 56, 2), PAPER, None),
        Layer(rrect(16, 49, 28, 53, 1), GREEN, None),
        Layer(rrect(30, 49, 38, 53, 1), YELLOW, None),
        Layer(rrect(40, 49, 48, 53, 1), RED, None),
    ]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources', 'desktop',
                                                             'icons')
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'desktop.ico'), 'wb') as f:
        f.write(ico_bytes(desktop()))


if __name__ == '__main__':
    main()
