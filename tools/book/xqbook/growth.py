# SPDX-License-Identifier: GPL-3.0-or-later
"""Growing the tree: engines fill the cache, stage by stage (shape.stages), with the
searches the tree needs next, while the tree is walked again for more."""

import queue
import threading
import time

from .engine import UciEngine
from .tree import grow


def run_growth(cache, shape, engine_path, workers, log):
    """Fills the cache stage by stage with the searches the tree of `shape` needs, on
    `workers` engines at once; returns when the last stage needs nothing more."""
    stages = shape.stages
    jobs = queue.Queue()
    changed = threading.Condition()
    busy = set()
    failed = []

    def work():
        engine = None
        try:
            # Started here, inside the try: an engine that cannot start stops the run
            # like one that dies, instead of leaving the others waiting for it.
            engine = UciEngine(engine_path)
            while True:
                search = jobs.get()
                if search is None:
                    return
                started = time.monotonic()
                results = engine.search(search.fen, search.depth, search.multipv, search.only)
                seconds = time.monotonic() - started
                cache.add(search.fen, search.depth, search.multipv, seconds, results, search.only)
                with changed:
                    busy.discard(search)
                    changed.notify()
        except Exception as error:  # an engine that died stops the run
            with changed:
                failed.append(error)
                changed.notify()
        finally:
            if engine is not None:
                engine.close()

    def dispatch(search):
        busy.add(search)
        jobs.put(search)
        log(
            f"stage {stages[min(stage, len(stages) - 1)]}, ply {search.ply}, "
            f"depth {search.depth}, MultiPV {search.multipv}"
            f"{', only ' + search.only if search.only else ''}: {search.fen}"
        )

    threads = [threading.Thread(target=work, daemon=True) for _ in range(workers)]
    for thread in threads:
        thread.start()
    stage = 0
    pending = []  # searches found by the last walk, in the order of growth
    next_walk = 0.0
    try:
        while not failed:
            with changed:
                if len(busy) >= workers or (stage >= len(stages) and busy):
                    changed.wait()
                    continue
                if stage >= len(stages):
                    break
                pending = [search for search in pending if search not in busy]
                if pending:
                    dispatch(pending.pop(0))
                    if time.monotonic() < next_walk:
                        continue
                busy_now = set(busy)
            # Walk the tree for the searches it needs next, while the engines search
            # what the last walk found (an engine waits only when that ran out). A walk
            # of a large tree takes a while, so the searches it finds are handed out
            # until ten times its own time has passed, then the tree is walked again.
            started = time.monotonic()
            missing, order = set(), {}
            lines = grow(cache, shape, *stages[stage], missing, order)
            if not missing:
                log(
                    f"stage {stages[stage]} done: {len(lines)} lines, "
                    f"{len(cache.results)} searches in the cache"
                )
                stage += 1
                pending = []
                continue
            new = sorted(missing - busy_now, key=order.get)
            if not new and stage + 1 < len(stages):
                # The rest of this stage is being searched: look one stage ahead.
                missing, order = set(), {}
                grow(cache, shape, *stages[stage + 1], missing, order)
                new = sorted(missing - busy_now, key=order.get)
            next_walk = time.monotonic() + 10 * (time.monotonic() - started)
            with changed:
                pending = [search for search in new if search not in busy]
                if pending and len(busy) < workers:
                    dispatch(pending.pop(0))
                elif not pending and busy:
                    changed.wait()
    finally:
        for _ in threads:
            jobs.put(None)
        for thread in threads:
            thread.join()
    if failed:
        raise SystemExit(f"the engine failed: {failed[0]}")
