#!/usr/bin/env python3
"""Draws the launcher's own icon groups and writes them as .ico files.

Each pictogram is made of a few flat-coloured shapes given as signed distance functions on a
64-unit square; every shape is rendered at 16, 32 and 64 pixels with edge coverage taken from
the distance, so the small sizes stay sharp without supersampling. An icon file holds the
three sizes as 32-bit BGRA images with their AND masks.

The generated files are committed (resources/launcher/icons/), so the build needs no Python:
run this only after changing a drawing.

    python3 tools/make_launcher_icons.py [output folder]
"""
import math
import os
import struct
import sys

SIZES = (16, 32, 64)
# Outline width in 64-units per size: one pixel at 16, a pixel and a half at 32, three at 64.
OUTLINE = {16: 4.0, 32: 3.0, 64: 3.0}

INK = (0x22, 0x2E, 0x38)
WHITE = (0xFF, 0xFF, 0xFF)
PAPER = (0xF4, 0xF6, 0xF8)
GREY = (0x9A, 0xA6, 0xB0)
DARK_GREY = (0x48, 0x55, 0x60)
BLUE = (0x2F, 0x80, 0xD8)
LIGHT_BLUE = (0x7F, 0xC4, 0xF4)
GREEN = (0x3C, 0xB0, 0x43)
YELLOW = (0xF2, 0xC1, 0x2E)
ORANGE = (0xF0, 0x8A, 0x24)
RED = (0xE0, 0x41, 0x3A)
GOLD = (0xE8, 0xB0, 0x20)
TEAL = (0x1F, 0xA3, 0xA3)


# --- signed distance functions (negative inside), in 64-units -------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rrect(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def capsule(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return d


def poly(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def d(x, y):
        best = 1e9
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -best if inside else best
    return d


def ellipse_ring(cx, cy, a, b, width):
    # Distance scaled by the shorter half-axis: close enough for thin outlines.
    def d(x, y):
        return abs((math.hypot((x - cx) / a, (y - cy) / b) - 1) * min(a, b)) - width / 2
    return d


def arc(cx, cy, r, width, a0, a1):
    """A band of the circle from angle a0 to a1 (degrees, clockwise from +x on screen), with
    round ends."""
    ends = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (a0, a1)]

    def d(x, y):
        angle = math.degrees(math.atan2(y - cy, x - cx))
        if (angle - a0) % 360 <= (a1 - a0) % 360 or (a1 - a0) >= 360:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def arrow_head(cx, cy, r, angle, clockwise, size=12):
    """A triangle at the end of an arc, pointing along the arc's direction."""
    a = math.radians(angle)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    nx, ny = math.cos(a), math.sin(a)               # outward
    tx, ty = (-ny, nx) if clockwise else (ny, -nx)  # direction of travel
    return poly([(px + nx * size * 0.75, py + ny * size * 0.75),
                 (px + tx * size, py + ty * size),
                 (px - nx * size * 0.75, py - ny * size * 0.75)])


# --- layers and rendering --------------------------------------------------------------------

class Layer:
    """A shape filled and outlined; `opacity` below 1 lets what lies under it show through."""
    def __init__(self, shape, fill, outline=INK, erase=False, opacity=1.0):
        self.shape, self.fill, self.outline, self.erase = shape, fill, outline, erase
        self.opacity = opacity


def render(layers, size):
    k = size / 64.0
    width = OUTLINE[size]
    pixels = []
    for py in range(size):
        for px in range(size):
            x, y = (px + 0.5) / k, (py + 0.5) / k
            r = g = b = a = 0.0  # premultiplied
            for layer in layers:
                d = layer.shape(x, y)
                if layer.erase:
                    keep = 1 - max(0.0, min(1.0, 0.5 - d * k))
                    r, g, b, a = r * keep, g * keep, b * keep, a * keep
                    continue
                passes = []
                if layer.outline is not None:
                    passes.append((layer.outline, max(0.0, min(1.0, 0.5 - (d - width) * k))))
                passes.append((layer.fill, max(0.0, min(1.0, 0.5 - d * k)) * layer.opacity))
                for colour, cover in passes:
                    if cover <= 0:
                        continue
                    r = colour[0] * cover + r * (1 - cover)
                    g = colour[1] * cover + g * (1 - cover)
                    b = colour[2] * cover + b * (1 - cover)
                    a = cover + a * (1 - cover)
            if a > 0:
                pixels.append((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                pixels.append((0, 0, 0, 0))
    return pixels


def ico_bytes(layers):
    images = []
    for size in SIZES:
        pixels = render(layers, size)
        header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        rows = []
        for y in reversed(range(size)):  # bottom-up
            rows.append(b''.join(struct.pack('BBBB', p[2], p[1], p[0], p[3])
                                 for p in pixels[y * size:(y + 1) * size]))
        stride = (size + 31) // 32 * 4
        mask = []
        for y in reversed(range(size)):
            bits = bytearray(stride)
            for x in range(size):
                if pixels[y * size + x][3] < 128:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask.append(bytes(bits))
        images.append((size, header + b''.join(rows) + b''.join(mask)))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, data in images)


# --- the pictograms --------------------------------------------------------------------------

def badge():
    """The red dot of something missed or unread."""
    return [Layer(circle(51, 14, 10), RED, WHITE)]


def battery(level, colour, charging=False):
    layers = [Layer(union(rrect(4, 18, 54, 46, 5), rrect(52, 26, 60, 38, 2)), PAPER),
              Layer(rrect(4, 18, 54, 46, 5), PAPER)]
    if level > 0:
        layers.append(Layer(rrect(10, 24, 10 + 38 * level, 40, 2), colour, None))
    if charging:
        layers.append(Layer(poly([(34, 12), (18, 35), (30, 35), (26, 52), (44, 28), (32, 28),
                                  (38, 12)]), YELLOW))
    return layers


def memory_chip(level, colour):
    pins = []
    for i in range(4):
        y = 17 + i * 10
        pins.append(capsule(6, y, 58, y, 5))
    layers = [Layer(union(*pins), GREY),
              Layer(rrect(13, 10, 51, 54, 4), DARK_GREY),
              Layer(rrect(20, 17, 44, 47, 2), PAPER, None)]
    if level > 0:
        layers.append(Layer(rrect(20, 47 - 30 * level, 44, 47, 2), colour, None))
    return layers


def envelope():
    return [Layer(rrect(5, 14, 59, 50, 4), PAPER),
            Layer(union(capsule(9, 18, 32, 35, 4), capsule(32, 35, 55, 18, 4)), INK, None)]


def handset(colour):
    cx, cy = 48, 48
    # The handle's arc with the ear and mouth pieces at its ends.
    return [Layer(union(arc(cx, cy, 28, 10, 180, 270), capsule(21, 46, 23, 56, 14),
                        capsule(46, 21, 56, 23, 14)), colour)]


def speech_bubble():
    return [Layer(union(rrect(5, 10, 59, 44, 11), poly([(14, 38), (12, 58), (30, 40)])), BLUE),
            Layer(union(circle(20, 27, 4), circle(32, 27, 4), circle(44, 27, 4)), WHITE, None)]


def speaker(sign_colour, plus):
    body = poly([(6, 23), (16, 23), (30, 10), (30, 54), (16, 41), (6, 41)])
    sign = [capsule(39, 32, 59, 32, 7)]
    if plus:
        sign.append(capsule(49, 22, 49, 42, 7))
    return [Layer(body, GREY), Layer(union(*sign), sign_colour)]


def screen_rotation(turn):
    """A phone screen with an arrow turning round it by 90, 180 or 270 degrees."""
    start = -90
    end = start + turn
    return [Layer(rrect(22, 16, 42, 48, 3), LIGHT_BLUE),
            Layer(arc(32, 32, 25, 6, start, end - 10), ORANGE),
            Layer(arrow_head(32, 32, 25, end - 14, True, 11), ORANGE)]


def icons():
    gear_teeth = [capsule(32, 32, 32 + 26 * math.cos(math.radians(a)),
                          32 + 26 * math.sin(math.radians(a)), 10) for a in range(0, 360, 45)]
    return {
        # Groups and additions: a folder, a plus, a web page's globe, the indicators' dial.
        226: [Layer(union(rrect(5, 12, 28, 24, 3), rrect(5, 17, 59, 52, 4)), YELLOW),
              Layer(rrect(5, 24, 59, 52, 4), GOLD)],
        227: [Layer(circle(32, 32, 26), GREEN),
              Layer(union(capsule(32, 18, 32, 46, 8), capsule(18, 32, 46, 32, 8)), WHITE, None)],
        228: [Layer(circle(32, 32, 26), BLUE),
              Layer(union(ellipse_ring(32, 32, 11, 26, 4), capsule(7, 32, 57, 32, 4),
                          capsule(12, 20, 52, 20, 3), capsule(12, 44, 52, 44, 3)),
                    LIGHT_BLUE, None)],
        242: [Layer(minus(circle(32, 40, 28), rrect(0, 44, 64, 64)), DARK_GREY),
              Layer(arc(32, 40, 20, 7, 180, 235), GREEN, None),
              Layer(arc(32, 40, 20, 7, 245, 295), YELLOW, None),
              Layer(arc(32, 40, 20, 7, 305, 360), RED, None),
              Layer(capsule(32, 40, 44, 24, 5), WHITE, None)],
        # The setup item: a gear.
        229: [Layer(minus(union(circle(32, 32, 20), *gear_teeth), circle(32, 32, 8)), GREY),
              Layer(minus(circle(32, 32, 14), circle(32, 32, 8)), LIGHT_BLUE, None)],
        # Battery by charge: full, three quarters, half, empty, charging.
        279: battery(1.0, GREEN),
        283: battery(0.75, GREEN),
        282: battery(0.5, YELLOW),
        280: battery(0.12, RED),
        284: battery(1.0, GREEN, charging=True),
        # Free memory: plenty (or unknown), half, little.
        240: memory_chip(1.0, GREEN),
        286: memory_chip(0.5, YELLOW),
        287: memory_chip(0.15, RED),
        # Mail, calls and text messages; the red dot marks something new or missed.
        236: envelope(),
        290: envelope() + badge(),
        292: handset(GREEN),
        288: handset(GREEN) + badge(),
        293: speech_bubble(),
        291: speech_bubble() + badge(),
        # Storage card and main storage.
        294: [Layer(poly([(14, 6), (40, 6), (50, 16), (50, 58), (14, 58)]), BLUE),
              Layer(union(*[rrect(19 + i * 7, 11, 23 + i * 7, 22, 1) for i in range(4)]),
                    YELLOW, None)],
        295: [Layer(rrect(5, 18, 59, 46, 5), GREY),
              Layer(union(capsule(13, 32, 36, 32, 4)), DARK_GREY, None),
              Layer(circle(49, 32, 5), GREEN, None)],
        # System actions: soft reset, power off.
        296: [Layer(arc(32, 33, 21, 8, -60, 230), BLUE),
              Layer(arrow_head(32, 33, 21, 232, False, 13), BLUE)],
        297: [Layer(arc(32, 35, 21, 8, -55, 235), RED),
              Layer(capsule(32, 6, 32, 30, 8), RED)],
        # Sound: volume down and up, ring mode.
        298: speaker(RED, plus=False),
        299: speaker(GREEN, plus=True),
        300: [Layer(union(circle(32, 27, 17), rrect(15, 27, 49, 44),
                          poly([(8, 50), (56, 50), (49, 40), (15, 40)])), GOLD),
              Layer(circle(32, 55, 6), GOLD)],
        # Screen rotation by 90, 180 and 270 degrees.
        301: screen_rotation(90),
        305: screen_rotation(180),
        306: screen_rotation(270),
        # Radios: WiFi, Bluetooth, GSM.
        302: [Layer(union(arc(32, 52, 44, 7, 225, 315), arc(32, 52, 30, 7, 225, 315),
                          arc(32, 52, 16, 7, 225, 315), circle(32, 52, 5)), TEAL)],
        303: [Layer(rrect(12, 3, 52, 61, 18), BLUE),
              Layer(union(capsule(30, 12, 30, 52, 5), capsule(30, 12, 42, 22, 5),
                          capsule(42, 22, 20, 42, 5), capsule(30, 52, 42, 42, 5),
                          capsule(42, 42, 20, 22, 5)), WHITE, None)],
        304: [Layer(union(*[rrect(6 + i * 14, 56 - h, 16 + i * 14, 58, 2)
                            for i, h in enumerate((12, 24, 36, 48))]), GREEN)],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources', 'launcher',
                                                             'icons')
    os.makedirs(out, exist_ok=True)
    for group, layers in sorted(icons().items()):
        with open(os.path.join(out, 'item_%d.ico' % group), 'wb') as f:
            f.write(ico_bytes(layers))


if __name__ == '__main__':
    main()
