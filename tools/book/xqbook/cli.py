# SPDX-License-Identifier: GPL-3.0-or-later
"""The command line of the book maker (tools/book/make_book.py)."""

import argparse
import os
import sys
import time

from .bookfile import book_bytes, finish, write_book
from .cache import Cache
from .growth import run_growth
from .replay import Rules, check_coordinates
from .report import check_openings, summary
from .shares import check as check_shares
from .shares import report as share_report
from .shape import SHAPE
from .tree import grow

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def parse_arguments(argv=None, description=None):
    parser = argparse.ArgumentParser(
        description=description or "Makes the opening book step.dat.",
        formatter_class=argparse.RawDescriptionHelpFormatter,
    )
    parser.add_argument(
        "library", nargs="?", help="path of libxqcore.so, whose rules check every line"
    )
    parser.add_argument(
        "--engine",
        default="/usr/games/fairy-stockfish",
        help="UCI engine that plays xiangqi (default: %(default)s)",
    )
    parser.add_argument(
        "--output",
        default=os.path.join(ROOT, "data", "step.dat"),
        help="book file to write (default: data/step.dat)",
    )
    parser.add_argument(
        "--cache",
        default=os.path.join(ROOT, "tools", "book", "analysis.txt"),
        help="analysis cache (default: tools/book/analysis.txt)",
    )
    parser.add_argument(
        "--cache-lines",
        type=int,
        default=None,
        help="read only this many lines of the cache (to write an earlier book again; "
        "the cache only grows at its end)",
    )
    parser.add_argument(
        "--source",
        default=os.path.join(ROOT, "tools", "book", "book_source.txt"),
        help="where to note how many lines of the cache made the book "
        "(default: tools/book/book_source.txt)",
    )
    parser.add_argument(
        "--from-cache",
        action="store_true",
        help="write the book from the cache alone, without the engine",
    )
    parser.add_argument(
        "--grow-only", action="store_true", help="grow the tree into the cache, write no book"
    )
    parser.add_argument(
        "--workers",
        type=int,
        default=1,
        help="engines searching at once, one per core (default: 1)",
    )
    parser.add_argument("--quiet", action="store_true", help="print only the summary")
    args = parser.parse_args(argv)
    if not args.grow_only and not args.library:
        parser.error("the path of libxqcore.so is needed to write the book")
    return args


def main(argv=None, description=None, shape=SHAPE):
    args = parse_arguments(argv, description)

    def log(text):
        if not args.quiet:
            print(text, file=sys.stderr, flush=True)

    started = time.monotonic()
    cache = Cache(args.cache, args.cache_lines)
    rules = None
    if not args.grow_only:
        rules = Rules(args.library)
        check_coordinates(rules)
    if not args.from_cache:
        run_growth(cache, shape, args.engine, max(args.workers, 1), log)
        cache = Cache(args.cache, args.cache_lines)
    if args.grow_only:
        return
    lines = grow(cache, shape, shape.branch_plies, shape.target_plies, set())
    book = finish(shape, lines, rules.playable_prefix, log)
    data = book_bytes(key for key, _, _ in book)
    write_book(args.output, data)
    with open(args.source, "w", encoding="utf-8") as file:
        file.write(
            f"{cache.lines_read}\n# {os.path.basename(args.output)} was written from this "
            f"many lines of {os.path.basename(args.cache)}: make_book.py LIBXQCORE "
            f"--from-cache --cache-lines {cache.lines_read} writes it again.\n"
        )
    print(f"{args.output}: {len(data)} bytes")
    for text in summary(book, cache):
        print(text)
    keys = [key for key, _, _ in book]
    for text in share_report(keys):
        print(text)
    failures = check_openings(shape, book, print)
    missed = check_shares(keys, shape)
    for text in missed:
        print(f"  share missed: {text}")
    print(f"made in {time.monotonic() - started:.0f} s")
    if failures:
        raise SystemExit("required openings missing: " + ", ".join(failures))
    if missed:
        raise SystemExit("the book misses the shares it must reach")
