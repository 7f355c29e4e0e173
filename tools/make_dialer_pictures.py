#!/usr/bin/env python3
"""Draws the speed dialer's bitmaps and the stand-in phone's demo contacts.

Written into resources/dialer/:
  MovarinDialer_0.bmp .. MovarinDialer_4.bmp  the five figure bitmaps (64 x 64, 32-bit, alpha)
  logo128.bmp                                 the cell of an entry without contact (32-bit, alpha)
  Left16.bmp, Right16.bmp                     the row arrows (16 x 16, 24-bit, white is clear)
  contacts/*.bmp                              the demo contacts' photos (96 x 96, 24-bit)
  contacts/demo_contacts.reg                  the demo contacts as the stand-in store keeps them

Shapes are signed distance functions (negative inside) on a unit square, sampled 4 x 4 per
pixel for smooth edges. Alpha is stored straight (not premultiplied), as BMP files carry it.
The files are committed, so the build needs no Python: run this only after changing a drawing.

    python3 tools/make_dialer_pictures.py [output folder]
"""
import math
import os
import struct
import sys

SAMPLES = 4


# --- signed distance functions in unit coordinates (0..1, y down) ---------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)
    return d


def box(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def polygon(points):
    """Convex or not: the distance to the edges, negative inside (even-odd rule)."""
    def d(x, y):
        best = 1e9
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def star(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        angle = -math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(pts)


def heart(cx, cy, size):
    lobes = union(circle(cx - size * 0.25, cy - size * 0.12, size * 0.27),
                  circle(cx + size * 0.25, cy - size * 0.12, size * 0.27))
    tip = polygon([(cx - size * 0.50, cy - size * 0.02), (cx + size * 0.50, cy - size * 0.02),
                   (cx, cy + size * 0.50)])
    return union(lobes, tip)


# --- rendering ---------------------------------------------------------------------------------

def render(size, layers, background=None):
    """layers: (shape, (r, g, b)) painted in order. Returns rows of (r, g, b, a) from the top;
    without background the picture is transparent where no layer covers it."""
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour, alpha = (background, 1.0) if background else ((0, 0, 0), 0.0)
                    for shape, paint in layers:
                        if shape(x, y) <= 0:
                            colour, alpha = paint, 1.0
                    for i in range(3):
                        acc[i] += colour[i] * alpha
                    acc[3] += alpha
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a > 0:
                r, g, b = (acc[i] / acc[3] for i in range(3))
            else:
                r = g = b = 0
            row.append((round(r), round(g), round(b), round(a * 255)))
        rows.append(row)
    return rows


def vertical_gradient(size, top, bottom):
    def colour(py):
        t = py / max(1, size - 1)
        return tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
    return colour


def bmp_bytes(rows, bits):
    height, width = len(rows), len(rows[0])
    stride = (width * bits // 8 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b, a in row:
            line += bytes((b, g, r)) if bits == 24 else bytes((b, g, r, a))
        line += b"\0" * (stride - len(line))
        pixels += line
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 3780, 3780,
                         0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0,
                              14 + len(header))
    return file_header + header + bytes(pixels)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --- the dialer's bitmaps ----------------------------------------------------------------------

FIGURES = [
    # Figure 8 onward: MovarinDialer_0 .. _4.
    [(circle(0.5, 0.5, 0.42), (0x2F, 0x80, 0xD8)), (circle(0.5, 0.5, 0.22), (0xFF, 0xFF, 0xFF))],
    [(box(0.10, 0.10, 0.90, 0.90, 0.16), (0x3C, 0xB0, 0x43))],
    [(polygon([(0.5, 0.08), (0.93, 0.88), (0.07, 0.88)]), (0xF0, 0x8A, 0x24))],
    [(star(0.5, 0.53, 0.46, 0.19), (0xF2, 0xC1, 0x2E))],
    [(heart(0.5, 0.52, 0.86), (0xE0, 0x41, 0x3A))],
]


def handset(cx, cy, s):
    """A telephone handset: two ear pieces joined by a curved grip."""
    grip = subtract(circle(cx, cy + s * 0.55, s * 0.62), circle(cx, cy + s * 0.55, s * 0.40))
    grip = subtract(grip, box(cx - s, cy + s * 0.45, cx + s, cy + s * 1.6))
    ear_l = box(cx - s * 0.66, cy + s * 0.30, cx - s * 0.28, cy + s * 0.56, s * 0.08)
    ear_r = box(cx + s * 0.28, cy + s * 0.30, cx + s * 0.66, cy + s * 0.56, s * 0.08)
    return union(grip, ear_l, ear_r)


def logo():
    return [
        (circle(0.5, 0.5, 0.47), (0x1F, 0x5F, 0xA8)),
        (circle(0.5, 0.5, 0.41), (0x2F, 0x80, 0xD8)),
        (handset(0.5, 0.22, 0.5), (0xFF, 0xFF, 0xFF)),
        (box(0.30, 0.66, 0.36, 0.72), (0xFF, 0xFF, 0xFF)),
        (box(0.47, 0.66, 0.53, 0.72), (0xFF, 0xFF, 0xFF)),
        (box(0.64, 0.66, 0.70, 0.72), (0xFF, 0xFF, 0xFF)),
    ]


def arrow(pointing_left):
    tip, back = (0.18, 0.78) if pointing_left else (0.82, 0.22)
    return [(polygon([(tip, 0.5), (back, 0.15), (back, 0.85)]), (0x48, 0x55, 0x60))]


# --- demo contacts -----------------------------------------------------------------------------

SKIN = [(0xF1, 0xC2, 0x9A), (0x8D, 0x5A, 0x3B), (0xE0, 0xAC, 0x69), (0xC6, 0x86, 0x42),
        (0xFF, 0xDB, 0xAC)]

# file, file-as, first, middle, last, numbers, look (background top, bottom, skin, hair, shirt,
# long hair); no look: a contact without picture.
CONTACTS = [
    ("anna.bmp", "", "Anna", "", "Berg",
     {"Mobile": "+44 20 7946 0101", "Work": "+44 20 7946 0102"},
     ((0xA8, 0xD8, 0xF0), (0x5A, 0x9E, 0xD0), SKIN[0], (0x9A, 0x5B, 0x2E), (0xD8, 0x4A, 0x6A), True)),
    ("ben.bmp", "Okafor, Ben", "Ben", "", "Okafor",
     {"Mobile": "+44 20 7946 0111"},
     ((0xC8, 0xE6, 0xA0), (0x6E, 0xB0, 0x4A), SKIN[1], (0x1E, 0x14, 0x10), (0x2F, 0x5F, 0xA8), False)),
    ("chloe.bmp", "", "Chloe", "", "Martin",
     {"Home": "+44 20 7946 0121", "Work": "+44 20 7946 0122", "SMS": "+44 7700 900121"},
     ((0xF6, 0xD6, 0xA8), (0xE8, 0x9A, 0x4C), SKIN[4], (0xE8, 0xC2, 0x5A), (0x3C, 0xB0, 0x43), True)),
    ("david.bmp", "", "David", "J", "Kim",
     {"Mobile": "+44 7700 900131", "Work": "+44 20 7946 0132"},
     ((0xD8, 0xCC, 0xF0), (0x8E, 0x78, 0xC8), SKIN[2], (0x10, 0x10, 0x18), (0x48, 0x55, 0x60), False)),
    ("elena.bmp", "Rossi, Elena", "Elena", "", "Rossi",
     {"Mobile": "+44 7700 900141"},
     ((0xF0, 0xB8, 0xB8), (0xC8, 0x5A, 0x5A), SKIN[3], (0x3A, 0x22, 0x14), (0xF2, 0xC1, 0x2E), True)),
    ("", "", "Frank", "", "Hale",
     {"Mobile": "+44 7700 900151"}, None),
]


def portrait(look):
    top, bottom, skin, hair, shirt, long_hair = look
    layers = []
    if long_hair:
        layers.append((box(0.24, 0.22, 0.76, 0.78, 0.18), hair))
    layers += [
        (ellipse(0.5, 1.05, 0.40, 0.30), shirt),
        (box(0.43, 0.58, 0.57, 0.80, 0.05), skin),
        (ellipse(0.5, 0.44, 0.21, 0.25), skin),
        (subtract(ellipse(0.5, 0.36, 0.24, 0.20), box(0.0, 0.38, 1.0, 1.0)), hair),
        (circle(0.42, 0.45, 0.022), (0x22, 0x2E, 0x38)),
        (circle(0.58, 0.45, 0.022), (0x22, 0x2E, 0x38)),
        (subtract(ellipse(0.5, 0.53, 0.07, 0.05), box(0.0, 0.0, 1.0, 0.54)), (0xA0, 0x40, 0x40)),
    ]
    size = 96
    rows = render(size, layers)
    shade = vertical_gradient(size, top, bottom)
    out = []
    for py, row in enumerate(rows):
        back = shade(py)
        line = []
        for r, g, b, a in row:
            t = a / 255
            line.append(tuple(round(c * t + bk * (1 - t)) for c, bk in zip((r, g, b), back)) + (255,))
        out.append(line)
    return out


def reg_text(picture_folder):
    lines = ["REGEDIT4", ""]
    key = r"HKEY_LOCAL_MACHINE\Software\StandIn\Device\Contacts"
    first_oid = 0x01000001
    lines += ["[%s]" % key, '"NextOid"=dword:%08x' % (first_oid + len(CONTACTS)), ""]
    for i, (picture, file_as, first, middle, last, numbers, _) in enumerate(CONTACTS):
        oid = first_oid + i
        lines.append("[%s\\%08X]" % (key, oid))
        for name, value in (("FileAs", file_as), ("FirstName", first), ("MiddleName", middle),
                            ("LastName", last)):
            if value:
                lines.append('"%s"="%s"' % (name, value))
        for name, value in numbers.items():
            lines.append('"%s"="%s"' % (name, value))
        if picture:
            path = picture_folder + "\\" + picture
            lines.append('"Picture"="%s"' % path.replace("\\", "\\\\"))
        lines.append('"Oid"=dword:%08x' % oid)
        lines.append("")
    return "\r\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "dialer")
    for i, layers in enumerate(FIGURES):
        write(os.path.join(out, "MovarinDialer_%d.bmp" % i), bmp_bytes(render(64, layers), 32))
    write(os.path.join(out, "logo128.bmp"), bmp_bytes(render(128, logo()), 32))
    white = (0xFF, 0xFF, 0xFF)
    write(os.path.join(out, "Left16.bmp"), bmp_bytes(render(16, arrow(True), white), 24))
    write(os.path.join(out, "Right16.bmp"), bmp_bytes(render(16, arrow(False), white), 24))
    contacts = os.path.join(out, "contacts")
    for picture, *_, look in CONTACTS:
        if look:
            write(os.path.join(contacts, picture), bmp_bytes(portrait(look), 24))
    # The pictures lie in the device's documents, where scripts/run.sh copies them.
    write(os.path.join(contacts, "demo_contacts.reg"),
          reg_text(r"\My Documents\Contacts").encode("ascii"))


if __name__ == "__main__":
    main()
