#!/usr/bin/env python3
"""Times the fix's first screen: how long after its start `quorvane --check
--fix /C SOURCE` has drawn the screen of the first finding (up to its
prompt) in a pseudo-terminal, against the whole run of `--check -q /C
SOURCE` (no suggestion) on the same copy. The source is copied to a
temporary folder, which is removed after; the fix is stopped with q at its
first prompt, so the copy is never changed.

Usage: bench/fix_first_screen.py BIN SOURCE [--runs N]
"""
import argparse
import os
import pty
import select
import shutil
import statistics
import subprocess
import tempfile
import time


def first_screen(binary, folder, name):
    """Seconds from the start to the first byte and to the prompt."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execv(binary, [binary, "--check", "--fix", "/C", name])
    start = time.monotonic()
    first = prompt = None
    seen = b""
    while prompt is None:
        ready, _, _ = select.select([fd], [], [], 30)
        if not ready:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        if first is None:
            first = time.monotonic() - start
        seen += chunk
        if b"? " in seen:
            prompt = time.monotonic() - start
    try:
        os.write(fd, b"q")
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    return first, prompt


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("source")
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    with tempfile.TemporaryDirectory() as folder:
        name = "SOURCE.BAS"
        shutil.copyfile(args.source, os.path.join(folder, name))
        screens, checks = [], []
        for _ in range(args.runs):
            screens.append(first_screen(binary, folder, name))
            start = time.monotonic()
            subprocess.run([binary, "--check", "-q", "/C", name], cwd=folder,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            checks.append(time.monotonic() - start)
    for label, values in (("first byte", [s[0] for s in screens if s[0] is not None]),
                          ("whole first screen", [s[1] for s in screens if s[1] is not None]),
                          ("--check -q /C", checks)):
        if values:
            print("%-20s median %.3f s, min %.3f, max %.3f (%d runs)" % (
                label, statistics.median(values), min(values), max(values), len(values)))


if __name__ == "__main__":
    main()
