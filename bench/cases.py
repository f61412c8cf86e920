"""What bench/run.py packs: the corpus, tiny files at three counts, a
/usr/share tree, and one large file of text or of random bytes. Generated data
is made once in the bench folder and kept; --quick takes smaller sizes of the
same kinds, in folders of their own."""
import os
import random
import subprocess
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import corpus  # noqa: E402  (its text generator makes the large text file too)

MB = 1 << 20
CHUNK = 16 * MB
FILES_PER_FOLDER = 500
# Tiny files are drawn from these letters, as short text files are.
LETTERS = bytes((b"abcdefghij klmnop\n" * 15)[:256])

# Each case takes the rows that tell something about it, within the time of a
# full run; zyk's default threads and one thread are in every case.
ZYK_THREADS = ["zyk", "zyk --threads 1"]
ZYK_CORE = ZYK_THREADS + ["zyk --format 2", "zyk --format 2 --threads 1",
                          "zyk --format 2 --encrypt"]
ZYK_CODECS = ["zyk --format 2 --codec zstd", "zyk --format 2 --codec zstd --encrypt",
              "zyk --format 2 --codec deflate"]
ZIP_PEERS = ["zip -6", "7zz zip -mx=5", "7zz 7z -mx=1"]
TAR_PEERS = ["tar --zstd", "tar | pigz -6", "tar"]


@dataclass
class Source:
    parent: str  # the commands run here
    name: str  # the tree, in parent
    file: str = ""  # the one file of a single-file case, in the tree


@dataclass
class Case:
    key: str
    title: str
    tools: list
    peer: str  # the baseline of zyk's main rows
    make: object  # (bench folder) -> Source
    files: int = 0  # for the per-file cost of the tiny cases
    extras: list = field(default_factory=list)  # "list-many", "big-blocks"


def tiny_files(dest, count):
    """Files of 1-300 bytes, 500 a folder: what a home folder or a source tree
    is mostly made of."""
    stamp = dest + ".done"
    if os.path.exists(stamp) and os.path.isdir(dest):
        return
    subprocess.run(["rm", "-rf", dest], check=True)
    rng = random.Random(22)
    table = bytes.maketrans(bytes(range(256)), LETTERS)
    for i in range(count):
        folder = os.path.join(dest, f"d{i // FILES_PER_FOLDER:04}")
        if i % FILES_PER_FOLDER == 0:
            os.makedirs(folder)
        with open(os.path.join(folder, f"f{i:06}.txt"), "wb") as f:
            f.write(rng.randbytes(rng.randint(1, 300)).translate(table))
    open(stamp, "w").close()


def large_file(dest, name, size, kind):
    """One file of source-like text or of random bytes (stored data)."""
    path = os.path.join(dest, name)
    if os.path.isfile(path) and os.path.getsize(path) == size:
        return
    os.makedirs(dest, exist_ok=True)
    rng = random.Random(41)
    text = corpus.Text(rng) if kind == "text" else None
    with open(path + ".part", "wb") as f:
        for done in range(0, size, CHUNK):
            part = min(CHUNK, size - done)
            f.write(text.bytes(rng, part) if text else rng.randbytes(part))
    os.replace(path + ".part", path)


def corpus_tree(folder, name, scale, small):
    subprocess.run([sys.executable, os.path.join(HERE, "corpus.py"), os.path.join(folder, name),
                    "--scale", str(scale), "--small", str(small)], check=True, stdout=sys.stderr)
    return Source(folder, name)


def tiny_case(key, count, tools):
    def make(folder):
        tiny_files(os.path.join(folder, f"tiny{count}"), count)
        return Source(folder, f"tiny{count}")
    return Case(key, f"{count:,} files of 1-300 bytes, {FILES_PER_FOLDER} a folder", tools,
                "tar | pigz -6", make, files=count)


def large_case(key, size, kind, tools, extras=()):
    name = f"{kind}{size // MB}M"

    def make(folder):
        large_file(os.path.join(folder, name), f"{kind}.bin", size, kind)
        return Source(folder, name, f"{kind}.bin")
    what = "source-like text" if kind == "text" else "random bytes (stored)"
    return Case(key, f"one file of {size // MB} MiB of {what}", tools, "zstd -T0 -3", make,
                extras=list(extras))


def all_cases(quick, scale):
    """key -> Case, in the order they run."""
    tiny = (1_000, 5_000, 20_000) if quick else (10_000, 50_000, 500_000)
    large = 64 * MB if quick else 1024 * MB
    share = ("/usr/share", "man") if quick else ("/usr", "share")
    corpus_scale, small = (0.05 * scale, 1_000) if quick else (scale, 20_000)
    cases = [
        Case("corpus", f"Corpus (text, program binaries, random data, {small:,} small files)",
             ZYK_CORE + ["zyk --format 1 --encrypt", "zyk --split 64M"] + ZYK_CODECS +
             ["zyk --format 2 --level max"] + TAR_PEERS + ZIP_PEERS +
             ["7zz 7z -mx=1 -p -mhe", "tar --zstd | openssl aes"],
             "tar --zstd",
             lambda folder: corpus_tree(folder, "corpus-quick" if quick else "corpus",
                                        corpus_scale, small),
             extras=["list-many"]),
        tiny_case("tiny10k", tiny[0], ZYK_THREADS + ["zyk --split 64M"] + TAR_PEERS),
        tiny_case("tiny50k", tiny[1], ZYK_CORE + ["zyk --split 64M", "zyk --format 2 --codec zstd"]
                  + TAR_PEERS + ["zip -6", "7zz 7z -mx=1"]),
        # Only what the per-file cost needs: each run creates and removes 500,000 files.
        tiny_case("tiny500k", tiny[2], ZYK_THREADS + ["tar | pigz -6"]),
        Case("share", f"{os.path.join(*share)}, read where it is",
             ZYK_THREADS + ["zyk --format 2", "zyk --format 2 --codec zstd"] + TAR_PEERS,
             "tar --zstd", lambda folder: Source(*share)),
        large_case("text", large, "text", ZYK_THREADS + [
            "zyk --format 2", "zyk --format 2 --encrypt", "zyk --format 2 --codec zstd",
            "zyk --format 2 --codec deflate", "zstd -T0 -3", "pigz -6"], extras=["big-blocks"]),
        # Stored data: what the hand-off to the workers costs when there is nothing to pack.
        large_case("random", large, "random", ZYK_THREADS + [
            "zyk --format 2", "zyk --format 2 --threads 1", "zyk --format 2 --codec zstd",
            "zstd -T0 -3"]),
    ]
    return {c.key: c for c in cases}
