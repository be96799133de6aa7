# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a Windows icon file holding the given PNG pictures as they are.

Since Windows Vista an .ico may hold PNG data for each size; the program's icon is
made at build time from the same PNG pictures the Linux package installs.

    make_ico.py OUTPUT.ico PICTURE.png...
"""

import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def write_icon(output, pictures):
    header = struct.pack("<HHH", 0, 1, len(pictures))
    entries = b""
    offset = 6 + 16 * len(pictures)
    for data in pictures:
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise ValueError("an icon picture is at most 256 pixels wide")
        # 256 is written as 0 in the one-byte size fields.
        entries += struct.pack(
            "<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset
        )
        offset += len(data)
    with open(output, "wb") as out:
        out.write(header + entries + b"".join(pictures))


def main(argv):
    if len(argv) < 3:
        sys.exit("usage: make_ico.py OUTPUT.ico PICTURE.png...")
    pictures = []
    for name in argv[2:]:
        with open(name, "rb") as picture:
            pictures.append(picture.read())
    write_icon(argv[1], pictures)


if __name__ == "__main__":
    main(sys.argv)
