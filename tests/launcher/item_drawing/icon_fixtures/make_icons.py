#!/usr/bin/env python3
"""Writes the icon files of the item icon tests: 24-bit icons whose left half is one solid
colour per image and whose right half is transparent (mask only), so a test can tell which
image of a group was drawn and whether the transparent half stayed transparent."""
import struct


def image(size, rgb):
    r, g, b = rgb
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    row_bytes = (size * 3 + 3) // 4 * 4
    xor = b''
    for _ in range(size):
        row = b''.join(bytes((b, g, r)) if x < size // 2 else b'\0\0\0' for x in range(size))
        xor += row + b'\0' * (row_bytes - len(row))
    mask_row_bytes = (size + 31) // 32 * 4
    bits = ''.join('0' if x < size // 2 else '1' for x in range(size))
    bits += '0' * (mask_row_bytes * 8 - size)
    mask_row = int(bits, 2).to_bytes(mask_row_bytes, 'big')
    return header + xor + mask_row * size


def icon(path, images):
    data = [image(size, rgb) for size, rgb in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, _), blob in zip(images, data):
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 24, len(blob), offset)
        offset += len(blob)
    with open(path, 'wb') as f:
        f.write(out + b''.join(data))


icon('program.ico', [(16, (200, 0, 0)), (32, (200, 0, 0))])
icon('document.ico', [(16, (0, 160, 160)), (32, (0, 160, 160))])
icon('group.ico', [(16, (0, 200, 0)), (32, (255, 255, 0)), (64, (255, 128, 0))])
icon('group_low.ico', [(16, (128, 0, 128)), (32, (128, 0, 128))])
