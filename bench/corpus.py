#!/usr/bin/env python3
"""Writes the benchmark corpus: source text, program binaries, incompressible
data and 20,000 small files, about 400 MB in all.

Text, small files and noise come from a seeded generator, so they are the same
on every machine. The binaries are the ELF files of this machine's /usr/lib and
/usr/bin taken in name order: real machine code compresses like nothing a
generator makes; the manifest lists which files were taken.
"""
import argparse
import json
import os
import random
import shutil
import sys

MB = 1 << 20
SEED = 14
KEYWORDS = ["if", "for", "while", "return", "const", "auto", "static", "struct", "switch",
            "case", "break", "else", "void", "int", "std::string", "std::vector", "template",
            "namespace", "using", "class", "public:", "private:", "bool", "double", "#include"]
OPERATORS = [" = ", " == ", " != ", " + ", " - ", " * ", " / ", " < ", " > ", " && ", " || ",
             "->", ".", "::", ", "]


def make_words(rng, count):
    syllables = ["ar", "be", "co", "da", "el", "fi", "ga", "ho", "in", "ju", "ka", "lo", "me",
                 "no", "op", "pa", "qu", "re", "si", "to", "un", "ve", "wa", "xy", "ze"]
    words = set()
    while len(words) < count:
        word = "".join(rng.choice(syllables) for _ in range(rng.randint(1, 4)))
        if rng.random() < 0.3:
            word = word.capitalize() + rng.choice(syllables).capitalize()
        words.add(word)
    return sorted(words)


def make_line(rng, words):
    indent = "    " * rng.choice((0, 1, 1, 2, 2, 2, 3, 3, 4))
    kind = rng.random()
    if kind < 0.12:
        return indent + "// " + " ".join(rng.choices(words, k=rng.randint(3, 12))) + "\n"
    if kind < 0.2:
        return "\n"
    parts = [rng.choice(KEYWORDS) + " "] if kind < 0.55 else []
    for _ in range(rng.randint(1, 5)):
        parts.append(rng.choice(words))
        if rng.random() < 0.15:
            parts.append("(" + str(rng.randint(0, 64)) + ")")
        parts.append(rng.choice(OPERATORS))
    parts.append(rng.choice(words))
    return indent + "".join(parts) + rng.choice((";\n", ") {\n", ";\n", "\n", "}\n"))


class Text:
    """Lines drawn from a large pool: the structure and vocabulary of source
    code, without the long exact repeats that would flatter every compressor."""

    def __init__(self, rng):
        words = make_words(rng, 1500)
        self.lines = [make_line(rng, words) for _ in range(300_000)]
        self.average = sum(map(len, self.lines)) / len(self.lines)

    def bytes(self, rng, size):
        count = int(size / self.average) + 16
        data = "".join(rng.choices(self.lines, k=count)).encode()
        return data[:size]


def log_uniform(rng, low, high):
    return int(low * (high / low) ** rng.random())


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def text_files(rng, text, root, budget):
    done, index = 0, 0
    while done < budget:
        size = min(log_uniform(rng, 4096, 4 * MB), budget - done)
        write(os.path.join(root, "src", f"module{index // 50:03}", f"file{index:05}.cpp"),
              text.bytes(rng, size))
        done += size
        index += 1
    return index


def is_elf(path):
    try:
        with open(path, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def binary_files(root, budget):
    taken, done = [], 0
    os.makedirs(os.path.join(root, "bin"), exist_ok=True)
    for folder in ("/usr/lib/x86_64-linux-gnu", "/usr/lib", "/usr/bin", "/usr/libexec"):
        for base, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(base, name)
                if os.path.islink(path) or not os.path.isfile(path):
                    continue
                size = os.path.getsize(path)
                if not 16384 <= size <= 8 * MB or done + size > budget or not is_elf(path):
                    continue
                shutil.copyfile(path, os.path.join(root, "bin", f"{len(taken):05}-{name}"))
                taken.append({"path": path, "size": size})
                done += size
                if done > budget - 16384:
                    return taken
    return taken


def noise_files(rng, root, budget, count=4):
    for i in range(count):
        write(os.path.join(root, "media", f"video{i}.bin"), rng.randbytes(budget // count))


def small_files(rng, text, root, count):
    total = 0
    for i in range(count):
        size = log_uniform(rng, 64, 8192)
        kind = rng.random()
        if kind < 0.8:
            data = text.bytes(rng, size)
        elif kind < 0.9:
            data = rng.randbytes(size)
        else:
            data = json.dumps({"id": i, "name": f"item{i}", "values": [
                rng.randint(0, 1000) for _ in range(size // 8)]}).encode()
        write(os.path.join(root, "small", f"d{i // 100:03}", f"n{i:05}.txt"), data)
        total += len(data)
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("dest", help="folder to create (its content is replaced)")
    parser.add_argument("--scale", type=float, default=1.0, help="size factor (1.0: ~400 MB)")
    parser.add_argument("--small", type=int, default=20_000, help="number of small files")
    args = parser.parse_args()
    settings = {"seed": SEED, "scale": args.scale, "small": args.small, "version": 1}
    manifest_path = os.path.join(args.dest, "..", os.path.basename(args.dest) + ".json")
    if os.path.exists(manifest_path):
        with open(manifest_path) as f:
            if json.load(f).get("settings") == settings and os.path.isdir(args.dest):
                print(f"corpus: {args.dest} is up to date")
                return
    shutil.rmtree(args.dest, ignore_errors=True)
    rng = random.Random(SEED)
    text = Text(rng)
    os.makedirs(args.dest)
    texts = text_files(rng, text, args.dest, int(150 * MB * args.scale))
    binaries = binary_files(args.dest, int(130 * MB * args.scale))
    noise_files(rng, args.dest, int(80 * MB * args.scale))
    small = small_files(rng, text, args.dest, args.small)
    manifest = {"settings": settings, "text_files": texts, "small_bytes": small,
                "binaries": binaries}
    with open(manifest_path, "w") as f:
        json.dump(manifest, f, indent=1)
    total = sum(os.path.getsize(os.path.join(b, n)) for b, _, fs in os.walk(args.dest) for n in fs)
    count = sum(len(fs) for _, _, fs in os.walk(args.dest))
    print(f"corpus: {count} files, {total / MB:.0f} MiB in {args.dest}")


if __name__ == "__main__":
    sys.exit(main())
