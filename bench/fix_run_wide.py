#!/usr/bin/env python3
"""Times the fix's run-wide replacement: `quorvane --check --fix` on a
source of N lines, each with one misspelled word (wrold), in a
pseudo-terminal; at the first finding R and "world" are typed, which
replace every later occurrence too, and the time is taken from the Enter
to the end of the run (the source written). Each source is made in a
temporary folder, which is removed after. The project's test dictionary
is used, so that the figures do not depend on the system's.

Usage: bench/fix_run_wide.py BIN [N...] [--runs R]
"""
import argparse
import os
import pty
import select
import statistics
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_until(fd, marker, seen):
    """Reads the terminal until marker has been shown; False at its end."""
    while marker not in seen[0]:
        ready, _, _ = select.select([fd], [], [], 600)
        if not ready:
            return False
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return False
        if not chunk:
            return False
        seen[0] += chunk
    return True


def run_wide(binary, folder):
    """Seconds from the Enter of R's replacement to the end of the run."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ["DICPATH"] = os.path.join(ROOT, "tests", "dictionary")
        os.execv(binary, [binary, "--check", "--fix", "--lang=qv_TEST", "--no-backup", "P.BAS"])
    seen = [b""]
    elapsed = None
    if read_until(fd, b"? ", seen):
        os.write(fd, b"R")
        if read_until(fd, b"with: ", seen):
            start = time.monotonic()
            os.write(fd, b"world\r")
            while True:  # to the end of the run
                ready, _, _ = select.select([fd], [], [], 600)
                if not ready:
                    break
                try:
                    if not os.read(fd, 65536):
                        break
                except OSError:
                    break
            os.waitpid(pid, 0)
            elapsed = time.monotonic() - start
    if elapsed is None:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    os.close(fd)
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("lines", nargs="*", type=int, default=[1000, 2000, 4000, 8000])
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    for lines in args.lines:
        times = []
        for _ in range(args.runs):
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "P.BAS")
                with open(path, "w", newline="") as source:
                    source.write("".join('PRINT "hello wrold"; %d\r\n' % i for i in range(lines)))
                elapsed = run_wide(binary, folder)
                with open(path, newline="") as source:
                    if source.read().count("wrold") != 0:
                        raise SystemExit("%d lines: not every wrold was replaced" % lines)
                if elapsed is not None:
                    times.append(elapsed)
        if times:
            print("%6d occurrences: median %.3f s, min %.3f, max %.3f (%d runs)" % (
                lines, statistics.median(times), min(times), max(times), len(times)))


if __name__ == "__main__":
    main()
