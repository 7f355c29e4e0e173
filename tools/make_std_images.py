#!/usr/bin/env python3
"""Draws the launcher's standard images and packs them into its image pack, std.tgl.

The launcher shows an indicator or system item with the pack's image for the item's state and
falls back to the item's icon when the pack has none. The images are drawn with the pictograms
of the icon maker (make_launcher_icons.py), so the two look like one set, each on a plate that
lets the home screen show through and carries an opaque rim, and with marks for the states the
icons do not tell apart: a radio off is grey and struck through, a radio waiting carries a
clock. Every image is written at 16, 32 and 64 pixels as a 32-bit BMP with straight alpha,
named "std_<name>_<size>_1.bmp", and the BMPs are stored in an ordinary ZIP archive, the form
whose index the launcher caches beside the pack on first use. Entries carry a fixed time, so a
drawing left alone packs to the same bytes.

The pack is committed (resources/launcher/std.tgl), so the build needs no Python: run this only
after changing a drawing.

    python3 tools/make_std_images.py [output file]
"""
import math
import os
import struct
import sys
import zipfile

from make_launcher_icons import (
    BLUE, DARK_GREY, GOLD, GREEN, GREY, INK, LIGHT_BLUE, ORANGE, PAPER, RED, SIZES, WHITE,
    YELLOW, Layer, arc, battery, capsule, circle, icons, memory_chip, render, rrect, union)

PLATE = (0xFF, 0xFF, 0xFF)
RIM = (0xD8, 0xE6, 0xF2)


def plate():
    """The tile under every image: a translucent face inside an opaque rim."""
    return [Layer(rrect(1, 1, 63, 63, 12), RIM, None),
            Layer(rrect(4, 4, 60, 60, 10), PLATE, None, erase=True),
            Layer(rrect(4, 4, 60, 60, 10), PLATE, None, opacity=0.3)]


def greyed(layers):
    """The pictogram of something switched off: its colours turned grey."""
    out = []
    for layer in layers:
        fill = layer.fill if layer.fill in (WHITE, PAPER, INK) else GREY
        out.append(Layer(layer.shape, fill, layer.outline, layer.erase, layer.opacity))
    return out


def struck():
    return [Layer(capsule(12, 52, 52, 12, 7), RED, WHITE)]


def waiting():
    """A small clock at the lower right: the radio is switching."""
    return [Layer(circle(48, 48, 12), YELLOW),
            Layer(union(capsule(48, 48, 48, 40, 3), capsule(48, 48, 54, 48, 3)), INK, None)]


def discoverable():
    """Two waves at the upper right: the radio can be found by others."""
    return [Layer(union(arc(44, 20, 10, 4, 270, 360), arc(44, 20, 17, 4, 270, 360)), GREEN,
                  None)]


def storage(level, colour):
    layers = [Layer(rrect(5, 18, 59, 46, 5), GREY),
              Layer(rrect(11, 26, 45, 38, 2), PAPER, None)]
    if level > 0:
        layers.append(Layer(rrect(11, 26, 11 + 34 * level, 38, 2), colour, None))
    layers.append(Layer(circle(52, 32, 4), GREEN, None))
    return layers


def vibrating():
    return [Layer(rrect(22, 10, 42, 54, 4), DARK_GREY),
            Layer(rrect(26, 16, 38, 44, 1), LIGHT_BLUE, None),
            Layer(union(capsule(14, 20, 10, 26, 4), capsule(10, 26, 14, 32, 4),
                        capsule(14, 32, 10, 38, 4), capsule(50, 20, 54, 26, 4),
                        capsule(54, 26, 50, 32, 4), capsule(50, 32, 54, 38, 4)), ORANGE, None)]


def sun():
    rays = [capsule(32 + 20 * math.cos(math.radians(a)), 32 + 20 * math.sin(math.radians(a)),
                    32 + 27 * math.cos(math.radians(a)), 32 + 27 * math.sin(math.radians(a)), 5)
            for a in range(0, 360, 45)]
    return [Layer(union(*rays), GOLD, None), Layer(circle(32, 32, 13), YELLOW)]


def tasks_off():
    """Two program windows, the front one closed."""
    return [Layer(rrect(6, 8, 44, 38, 3), GREY),
            Layer(rrect(18, 22, 58, 54, 3), PAPER),
            Layer(rrect(18, 22, 58, 29, 3), BLUE, None),
            Layer(union(capsule(31, 35, 45, 49, 4), capsule(45, 35, 31, 49, 4)), RED, None)]


def images():
    icon = icons()
    radio = {'on': lambda g: icon[g],
             'off': lambda g: greyed(icon[g]) + struck(),
             'wait': lambda g: icon[g] + waiting()}
    return {
        'logo_lanch': icon[229],
        'bat-charge': icon[284], 'bat-100': icon[279], 'bat-75': icon[283],
        'bat-50': icon[282], 'bat-0': battery(0.12, RED),
        # Free memory: plenty, half, little; "full" when nothing is free (or unknown).
        'memory-100': memory_chip(1.0, GREEN), 'memory-50': memory_chip(0.5, YELLOW),
        'memory-0': memory_chip(0.15, RED), 'memory-full': greyed(memory_chip(1.0, RED)) + [
            Layer(circle(32, 32, 9), RED, WHITE)],
        'mail-missed': icon[290], 'mail-ok': icon[236],
        'calls-missed': icon[288], 'calls-ok': icon[292],
        'sms-missed': icon[291], 'sms-ok': icon[293],
        'flash': icon[294],
        'taskoff': tasks_off(),
        'l5': sun(),
        'son': icon[300], 'soff': greyed(icon[300]) + struck(), 'vbr': vibrating(),
        'sup': icon[299], 'sdown': icon[298],
        '90': icon[301], '180': icon[305], '270': icon[306],
        'reset': icon[296], 'off': icon[297],
        'bt': radio['on'](303), 'btoff': radio['off'](303), 'btw': radio['wait'](303),
        'btd': icon[303] + discoverable(),
        'wf': radio['on'](302), 'wfoff': radio['off'](302), 'wfw': radio['wait'](302),
        'mmem-100': storage(1.0, GREEN), 'mmem-50': storage(0.5, YELLOW),
        'mmem-0': storage(0.12, RED),
        'gsmon': radio['on'](304), 'gsmoff': radio['off'](304), 'gsmw': radio['wait'](304),
    }


def bmp_bytes(pixels, size):
    """A 32-bit BMP, rows bottom-up, bytes blue, green, red and straight alpha."""
    rows = []
    for y in reversed(range(size)):
        rows.append(b''.join(struct.pack('BBBB', p[2], p[1], p[0], p[3])
                             for p in pixels[y * size:(y + 1) * size]))
    data = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources', 'launcher',
                                                             'std.tgl')
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as pack:
        for name, layers in sorted(images().items()):
            for size in SIZES:
                entry = zipfile.ZipInfo('std_%s_%d_1.bmp' % (name, size), (1980, 1, 1, 0, 0, 0))
                entry.compress_type = zipfile.ZIP_DEFLATED
                entry.external_attr = 0o644 << 16
                pack.writestr(entry, bmp_bytes(render(plate() + layers, size), size))


if __name__ == '__main__':
    main()
