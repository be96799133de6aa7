# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/spdx on a small repository of its own: the licence line goes to the top of
every kind of source file (after a "#!" line), nothing else is touched, a second run
changes nothing, and --check fails exactly while a source file lacks the line."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "spdx")
LINE = "SPDX-License-Identifier: GPL-3.0-or-later"

# name -> (content before, content after the script)
FILES = {
    "engine/move.cpp": ("int x;\n", f"// {LINE}\nint x;\n"),
    "engine/move.h": ("#pragma once\n", f"// {LINE}\n#pragma once\n"),
    "cmake/version.h.in": ("#define V 1\n", f"// {LINE}\n#define V 1\n"),
    "CMakeLists.txt": ("project(x)\n", f"# {LINE}\nproject(x)\n"),
    "cmake/release.cmake": ("set(a 1)\n", f"# {LINE}\nset(a 1)\n"),
    "tools/make.py": ('"""Doc."""\n', f'# {LINE}\n"""Doc."""\n'),
    "tests/run.sh": ("#!/bin/sh\necho hi\n", f"#!/bin/sh\n# {LINE}\necho hi\n"),
    "scripts/play": ("#!/usr/bin/env bash\nexit 0\n", f"#!/usr/bin/env bash\n# {LINE}\nexit 0\n"),
    "packaging/launcher.sh.in": ("#!/bin/sh\n", f"#!/bin/sh\n# {LINE}\n"),
    # Already marked, another licence named, or no source at all: left as they are.
    "engine/done.cpp": (f"// {LINE}\nint y;\n",) * 2,
    "tools/other.py": ("#!/usr/bin/env python3\n# SPDX-License-Identifier: MIT\n",) * 2,
    "data/notes.txt": ("plain text\n",) * 2,
    "packaging/xqboard.desktop.in": ("[Desktop Entry]\n",) * 2,
    "tests/corpus/seed": ("\x00\x01 bytes\n",) * 2,
}


class SpdxTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        os.makedirs(os.path.join(self.root, "scripts"))
        shutil.copy(SCRIPT, os.path.join(self.root, "scripts", "spdx"))
        for name, (before, _) in FILES.items():
            path = os.path.join(self.root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as file:
                file.write(before)
        os.chmod(os.path.join(self.root, "tests", "run.sh"), 0o755)
        subprocess.run(["git", "init", "-q", self.root], check=True)
        subprocess.run(["git", "-C", self.root, "add", "-A"], check=True)

    def run_script(self, *args):
        return subprocess.run(
            [sys.executable, "-B", os.path.join(self.root, "scripts", "spdx"), *args],
            capture_output=True,
            text=True,
        )

    def contents(self):
        result = {}
        for name in FILES:
            with open(os.path.join(self.root, name), encoding="utf-8", newline="") as file:
                result[name] = file.read()
        return result

    def test_adds_the_line_once_where_it_is_missing_and_check_follows(self):
        check = self.run_script("--check")
        self.assertEqual(check.returncode, 1)
        self.assertIn("engine/move.cpp", check.stdout)
        self.assertNotIn("engine/done.cpp", check.stdout)
        self.assertNotIn("data/notes.txt", check.stdout)

        self.assertEqual(self.run_script().returncode, 0)
        after = self.contents()
        for name, (_, expected) in FILES.items():
            with self.subTest(name):
                self.assertEqual(after[name], expected)
        mode = os.stat(os.path.join(self.root, "tests", "run.sh")).st_mode
        self.assertTrue(mode & stat.S_IXUSR, "the script's mode is kept")

        again = self.run_script()
        self.assertEqual(again.returncode, 0)
        self.assertIn("added to 0 files", again.stdout)
        self.assertEqual(self.contents(), after)
        self.assertEqual(self.run_script("--check").returncode, 0)


if __name__ == "__main__":
    unittest.main()
