#!/usr/bin/env python3
"""An X window dump (the screen file Xvfb keeps with -fbdir) as a PNG, and a check that a PNG shows something.

    xwd_to_png.py DUMP OUT.png     writes the dump's picture (24- or 32-bit true colour) as OUT.png
    xwd_to_png.py --check IN.png   exit 1 when the picture is one flat colour or nearly (a window never drawn)
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    (header_size, _version, _format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order, _pad,
     bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_per_rgb, _entries,
     ncolors) = fields[:20]
    if bits_per_pixel != 32:
        sys.exit(f"{path}: {bits_per_pixel} bits a pixel, only 32 are read")
    start = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        pixels = struct.unpack(f"{order}{width}I", line)
        row = bytearray(width * 3)
        for x, p in enumerate(pixels):
            row[3 * x] = (p >> shifts[0]) & 255
            row[3 * x + 1] = (p >> shifts[1]) & 255
            row[3 * x + 2] = (p >> shifts[2]) & 255
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def read_png_rgb(path):
    data = open(path, "rb").read()
    pos, width, height, idat = 8, 0, 0, b""
    while pos < len(data):
        (size,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 2):
                sys.exit(f"{path}: only 8-bit RGB is read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    raw = zlib.decompress(idat)
    stride = 1 + width * 3
    # Only unfiltered rows are read back: the ones this script writes.
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        width, height, rows = read_png_rgb(sys.argv[2])
        colours = set()
        for row in rows[::8]:
            for x in range(0, width * 3, 24):
                colours.add(row[x:x + 3])
        if len(colours) < 64:
            sys.exit(f"{sys.argv[2]}: {width}x{height} shows only {len(colours)} colours")
        print(f"{sys.argv[2]}: {width}x{height}, {len(colours)} colours in a sample")
        return
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_png(sys.argv[2], *read_xwd(sys.argv[1]))


if __name__ == "__main__":
    main()
