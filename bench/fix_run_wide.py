#!/usr/bin/env python3
"""Times the fix's run-wide replacement: `quorvane --check --fix` on a
source of N lines, each with one misspelled word (wrold), in a
pseudo-terminal; at the first finding R and "world" are typed, which
replace every later occurrence too, and the time is taken from the Enter
to the end of the run (the source written). With --refused, the lines
are comments (' hello world wrold text goodbye, checked with /C), the replacement is "it's",
and the middle line is a REM comment, where the apostrophe would read
otherwise: the replacement is refused there, that finding is asked about
and left with a blank, and the others are replaced. Each source is made in
a temporary folder, which is removed after. The project's test dictionary
is used, so that the figures do not depend on the system's.

Usage: bench/fix_run_wide.py BIN [N...] [--runs R] [--refused]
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


def run_wide(binary, folder, refused):
    """Seconds from the Enter of R's replacement to the end of the run."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ["DICPATH"] = os.path.join(ROOT, "tests", "dictionary")
        args = ["--check", "--fix", "--lang=qv_TEST", "--no-backup", "P.BAS"]
        os.execv(binary, [binary] + args + (["/C"] if refused else []))
    seen = [b""]
    elapsed = None
    if read_until(fd, b"? ", seen):
        os.write(fd, b"R")
        if read_until(fd, b"with: ", seen):
            start = time.monotonic()
            os.write(fd, b"it's\r" if refused else b"world\r")
            after = b""
            while True:  # to the end of the run, a blank at the prompt of a refusal
                ready, _, _ = select.select([fd], [], [], 600)
                if not ready:
                    break
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                after += chunk
                if b"? " in after:
                    os.write(fd, b" ")
                    after = b""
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
    parser.add_argument("--refused", action="store_true")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    for lines in args.lines:
        times = []
        for _ in range(args.runs):
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "P.BAS")
                if args.refused:
                    text = ["' hello world wrold text goodbye\r\n"] * lines
                    text[lines // 2] = "REM hello world wrold text goodbye\r\n"
                else:
                    text = ['PRINT "hello wrold"; %d\r\n' % i for i in range(lines)]
                with open(path, "w", newline="") as source:
                    source.write("".join(text))
                elapsed = run_wide(binary, folder, args.refused)
                with open(path, newline="") as source:
                    if source.read().count("wrold") != (1 if args.refused else 0):
                        raise SystemExit("%d lines: not every wrold was replaced" % lines)
                if elapsed is not None:
                    times.append(elapsed)
        if times:
            print("%6d occurrences: median %.3f s, min %.3f, max %.3f (%d runs)" % (
                lines, statistics.median(times), min(times), max(times), len(times)))


if __name__ == "__main__":
    main()
