#!/usr/bin/env python3
"""Plants misspellings into copies of real BASIC programs and measures the
suggestions for them: quorvane's (--check --suggest=5 /C --format=json),
`hunspell -a`'s and `aspell -a`'s, given the same words.

One misspelling a program, in a literal or a comment, in the case form of
the word it replaces: either an entry of codespell's list of common
misspellings with one correction (whose wrong word Hunspell rejects and
whose right word it knows), or a typo of one letter made here (a swap of
neighbours, a dropped, an added or a changed letter) that Hunspell
rejects. The programs are a fixed, seeded sample of the collection; the
copies go to a temporary folder and are removed after.

Usage: bench/suggest_plants.py CORPUS [--kind codespell|typo] [--seed N]
           [--files N] [--quorvane BIN ...] [--no-others] [--misses]
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time

CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"
WORD = re.compile(r"[A-Za-z]+")
# Words of BASIC statements: a comment that holds them may be code put
# aside, which the check leaves alone, so none is replaced.
KEYWORDS = set("""
abs and as beep call case chr circle close cls color common const data declare def dim do draw else elseif
end eof exit field for function get gosub goto if include input int key left len let line locate loop mid
next not open or print put randomize read redim rem restore resume return right rnd save screen select
shared sleep sound step sub swap then to type until using view wend while width window write xor
""".split())


def texts_of_line(line):
    """The spans (start, end) of a line's literals and comment, as BASIC
    reads them: a literal between quotes, a comment from an apostrophe
    outside a literal or a REM that starts a statement."""
    spans = []
    i = 0
    n = len(line)
    statement_start = True
    m = re.match(r"\s*\d+\s*", line)
    if m:
        i = m.end()
    while i < n:
        c = line[i]
        if c == '"':
            end = line.find('"', i + 1)
            end = n if end < 0 else end
            spans.append((i + 1, end))
            i = end + 1
            statement_start = False
            continue
        if c == "'" or (statement_start and line[i:i + 3].upper() == "REM" and
                         (i + 3 >= n or not line[i + 3].isalnum())):
            start = i + 1 if c == "'" else i + 3
            # A metacommand ('$INCLUDE) is no prose.
            if not line[start:].lstrip().startswith("$"):
                spans.append((start, n))
            break
        if c == ":":
            statement_start = True
        elif not c.isspace():
            statement_start = False
        i += 1
    return spans


def words_in_texts(lines):
    """(line index, column from 0, word) of each word of letters alone in
    the texts, not joined to digits, dots or underscores."""
    found = []
    for index, line in enumerate(lines):
        for start, end in texts_of_line(line):
            for m in WORD.finditer(line, start, end):
                before = line[m.start() - 1] if m.start() > 0 else " "
                after = line[m.end()] if m.end() < len(line) else " "
                if m.group().lower() in KEYWORDS or before.isalnum() or before in "_.'" or after.isalnum() or after in "_.'$%!#&(":
                    continue
                found.append((index, m.start(), m.group()))
    return found


def case_form(model, word):
    if model.isupper() and len(model) > 1:
        return word.upper()
    if model[0].isupper():
        return word[0].upper() + word[1:]
    return word


class Pipe:
    """`hunspell -a` or `aspell -a`, asked one word a line."""

    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, encoding="utf-8", errors="replace", bufsize=1)
        self.process.stdout.readline()  # the banner

    def ask(self, word):
        """None when the word is known, else its suggestions."""
        self.process.stdin.write("^" + word + "\n")
        self.process.stdin.flush()
        answer = None
        while True:
            line = self.process.stdout.readline()
            if line == "\n" or line == "":
                return answer
            if line.startswith("&"):
                answer = [s.strip() for s in line.split(":", 1)[1].split(",")]
            elif line.startswith("#"):
                answer = []
            elif answer is None and line[0] in "*+-":
                answer = None

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def codespell_pairs(hunspell):
    pairs = {}
    with open(CODESPELL, encoding="utf-8") as f:
        for line in f:
            m = re.fullmatch(r"([a-z]+)->([a-z]+)\n?", line)
            if m:
                pairs.setdefault(m.group(2), []).append(m.group(1))
    return pairs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("corpus")
    parser.add_argument("--kind", choices=["codespell", "typo"], default="codespell")
    parser.add_argument("--seed", type=int, default=32)
    parser.add_argument("--files", type=int, default=300)
    parser.add_argument("--quorvane", action="append", default=[])
    parser.add_argument("--lang", default="en_US")
    parser.add_argument("--no-others", action="store_true", help="leave out hunspell and aspell")
    parser.add_argument("--misses", action="store_true", help="list the plants whose right word is not first")
    parser.add_argument("--plants", help="a file that keeps the plants chosen, read when it is there")
    args = parser.parse_args()
    if args.plants and os.path.exists(args.plants):
        with open(args.plants) as f:
            kept = json.load(f)
        plants = []
        for name, index, column, wrong, right, half, word in kept:
            with open(name, encoding="latin-1") as f:
                plants.append((name, f.read().split("\n"), index, column, wrong, right, half, word))
        measure(args, plants)
        return

    names = sorted(os.path.join(d, f) for d, _, fs in os.walk(args.corpus) for f in fs
                   if f.lower().endswith(".bas"))
    rng = random.Random(args.seed)
    rng.shuffle(names)
    hunspell = Pipe(["hunspell", "-d", args.lang, "-a"])
    known_cache = {}

    def known(word):
        if word not in known_cache:
            known_cache[word] = hunspell.ask(word) is None
        return known_cache[word]

    pairs = codespell_pairs(hunspell) if args.kind == "codespell" else {}
    plants = []  # (name, lines, index, column, wrong, right, half)
    for name in names:
        if len(plants) == args.files:
            break
        with open(name, encoding="latin-1") as f:
            lines = f.read().split("\n")
        words = words_in_texts(lines)
        rng.shuffle(words)
        for index, column, word in words:
            lower = word.lower()
            if args.kind == "codespell":
                wrongs = [w for w in pairs.get(lower, []) if not known(w)]
                if not wrongs or not known(lower):
                    continue
                wrong = rng.choice(wrongs)
            else:
                if len(lower) < 4 or not known(lower):
                    continue
                wrong = None
                for _ in range(20):
                    at = rng.randrange(len(lower))
                    edit = rng.choice(["swap", "drop", "add", "change"])
                    letter = rng.choice("abcdefghijklmnopqrstuvwxyz")
                    if edit == "swap" and at + 1 < len(lower):
                        typo = lower[:at] + lower[at + 1] + lower[at] + lower[at + 2:]
                    elif edit == "drop":
                        typo = lower[:at] + lower[at + 1:]
                    elif edit == "add":
                        typo = lower[:at] + letter + lower[at:]
                    else:
                        typo = lower[:at] + letter + lower[at + 1:]
                    if typo != lower and not known(typo):
                        wrong = typo
                        break
                if wrong is None:
                    continue
            wrong = case_form(word, wrong)
            half = "classic" if "/classic/" in name else "qb64"
            plants.append((name, lines, index, column, wrong, case_form(word, lower), half, word))
            break
    hunspell.close()
    if args.plants:
        with open(args.plants, "w") as f:
            json.dump([[p[0], *p[2:]] for p in plants], f)
    measure(args, plants)


def measure(args, plants):
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        copies = []
        for number, (name, lines, index, column, wrong, right, half, word) in enumerate(plants):
            copy = os.path.join(folder, "P%03d.BAS" % number)
            changed = list(lines)
            changed[index] = changed[index][:column] + wrong + changed[index][column + len(word):]
            with open(copy, "w", encoding="latin-1") as f:
                f.write("\n".join(changed))
            copies.append(copy)
        for binary in args.quorvane:
            start = time.monotonic()
            out = subprocess.run([binary, "--check", "-q", "--suggest=5", "/C", "--format=json", *copies],
                                 capture_output=True, text=True, encoding="utf-8", errors="replace").stdout
            elapsed = time.monotonic() - start
            findings = {}
            for line in out.splitlines():
                o = json.loads(line)
                findings[(o["source"], o["line"], o["column"])] = o.get("suggestions", [])
            ranks = []
            for copy, plant in zip(copies, plants):
                _, lines, index, column, wrong, right, half, word = plant
                # The finding's column counts the source's bytes from 1.
                got = findings.get((copy, index + 1, column + 1))
                ranks.append(None if got is None else got)
            results[binary] = (ranks, elapsed)
    if not args.no_others:
        for tool, command in (("hunspell -a", ["hunspell", "-d", args.lang, "-a"]),
                              ("aspell -a", ["aspell", "-d", args.lang, "-a"])):
            pipe = Pipe(command)
            start = time.monotonic()
            ranks = [pipe.ask(plant[4]) for plant in plants]
            elapsed = time.monotonic() - start
            pipe.close()
            results[tool] = (ranks, elapsed)

    print("%d plants (%s, seed %d): %d classic, %d qb64" % (
        len(plants), args.kind, args.seed, sum(p[6] == "classic" for p in plants),
        sum(p[6] == "qb64" for p in plants)))
    print("| | part | found | right word first | in the first three | in the first five | seconds |")
    print("|---|---|---|---|---|---|---|")
    for tool, (ranks, elapsed) in results.items():
        for part in ("classic", "qb64", "all"):
            chosen = [(r, p) for r, p in zip(ranks, plants) if part == "all" or p[6] == part]
            total = len(chosen)

            def share(count):
                return "%d (%.1f%%)" % (count, 100.0 * count / max(total, 1))

            def within(k):
                return sum(1 for r, p in chosen if r is not None and
                           p[5].lower() in [s.lower() for s in r[:k]])
            found = sum(1 for r, _ in chosen if r is not None)
            print("| %s | %s | %s | %s | %s | %s | %s |" % (
                os.path.basename(tool) if part == "classic" else "", part, share(found), share(within(1)),
                share(within(3)), share(within(5)), "%.2f" % elapsed if part == "all" else ""))
        if args.misses:
            for r, p in zip(ranks, plants):
                if r is None or not r or r[0].lower() != p[5].lower():
                    print("  miss %s: %s -> %s, got %s" % (p[6], p[4], p[5], r), file=sys.stderr)


if __name__ == "__main__":
    main()
