# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes every character the game can show: the printable ASCII range and each other
character of the given sources (the window's and the toolkit's texts, the page), so
that the web fonts can be cut down to them."""

import sys


def characters(paths):
    found = {chr(code) for code in range(0x20, 0x7F)}
    for path in paths:
        with open(path, encoding="utf-8") as source:
            found.update(c for c in source.read() if ord(c) > 0x7F)
    # The digits and signs the move log and the boxes write in full width too.
    found.update("０１２３４５６７８９：，。！？（）“”、…")
    return "".join(sorted(found))


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(characters(sys.argv[2:]))
