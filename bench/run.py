#!/usr/bin/env python3
"""Side-by-side benchmark: zyk against zip/unzip, 7-Zip and tar with gzip or
pigz on the corpus of bench/corpus.py. Every command runs --runs times under
GNU time; the tables give medians of wall time, CPU time (user + system), peak
memory and output size, and how many times longer each peer takes than zyk.

    bench/run.py --zyk build/bench/build/src/cli/zyk      # after bench/build
    bench/run.py --case tiny     # 50,000 files of 1-300 bytes in 100 folders
    bench/run.py --case share    # this machine's /usr/share, read where it is

When build/bench/build/bench/velmora_window_add exists (bench/build --window),
adding the same tree from the window's Add command is timed too, beside
`zyk add` (--window PATH names another; --window "" leaves it out).
"""
import argparse
import datetime
import json
import os
import random
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
QUIET_7Z = "-bd -bso0 -bsp0"
PASSWORD = "benchmark-key-2026"
# Programs of the peers; a peer whose program is not installed is left out.
PEER_PROGRAMS = ("zip", "unzip", "7zz", "gzip", "pigz", "tar")


def tools(zyk, key_file):
    """name -> operation -> shell command. {w} is the work folder, {o} the
    extraction folder, {s} the source folder's name; commands run in the
    folder that holds it."""
    key = f"--key-file {key_file}"
    z = {
        "zyk": ("", "{w}/plain.zyk"),
        "zyk format 1 Blowfish": (f"--encrypt {key}", "{w}/crypt.zyk"),
        "zyk format 2 encrypted": (f"--format 2 --encrypt {key}", "{w}/crypt2.zyk"),
        "zyk segmented": ("--split 64M", "{w}/seg.zyk"),
        "zyk 1 thread": ("--threads 1", "{w}/one.zyk"),
    }
    result = {}
    for name, (options, archive) in z.items():
        read = key if "encrypt" in options else ""
        threads = "--threads 1" if "threads" in options else ""
        result[name] = {
            "add": f"{zyk} add {archive} {{s}} -q {options}",
            "test": f"{zyk} test {archive} -q {read} {threads}",
            # Links that lead out of the tree (/usr/share has hundreds) are
            # made as tar makes them, not reported and skipped.
            "extract": f"{zyk} extract {archive} -o {{o}} -q --absolute-links {read} {threads}",
            "list": f"{zyk} list {archive} {read} > /dev/null",
            "output": archive.replace(".zyk", "*.zyk"),
        }
    result.update({
        "zip -6": {
            "add": "zip -r -6 -q {w}/c.zip {s}",
            "test": "unzip -tq {w}/c.zip > /dev/null",
            "extract": "unzip -q {w}/c.zip -d {o}",
            "list": "unzip -l {w}/c.zip > /dev/null",
            "output": "{w}/c.zip",
        },
        "7zz zip -mx=5": {
            "add": f"7zz a -tzip -mx=5 {{w}}/c7.zip {{s}} {QUIET_7Z}",
            "test": f"7zz t {{w}}/c7.zip {QUIET_7Z}",
            "extract": f"7zz x {{w}}/c7.zip -o{{o}} {QUIET_7Z}",
            "list": "7zz l {w}/c7.zip > /dev/null",
            "output": "{w}/c7.zip",
        },
        "7zz 7z -mx=1": {
            "add": f"7zz a -t7z -mx=1 {{w}}/c.7z {{s}} {QUIET_7Z}",
            "test": f"7zz t {{w}}/c.7z {QUIET_7Z}",
            "extract": f"7zz x {{w}}/c.7z -o{{o}} {QUIET_7Z}",
            "list": "7zz l {w}/c.7z > /dev/null",
            "output": "{w}/c.7z",
        },
        # The peer of format 2: 7-Zip's AES-256 with its key stretching.
        "7zz 7z -mx=1 -p": {
            "add": f"7zz a -t7z -mx=1 -p{{p}} {{w}}/cp.7z {{s}} {QUIET_7Z}",
            "test": f"7zz t -p{{p}} {{w}}/cp.7z {QUIET_7Z}",
            "extract": f"7zz x -p{{p}} {{w}}/cp.7z -o{{o}} {QUIET_7Z}",
            "list": "7zz l -p{p} {w}/cp.7z > /dev/null",
            "output": "{w}/cp.7z",
        },
        "tar | gzip -6": {
            "add": "tar -cf - {s} | gzip -6 > {w}/c.tgz",
            "test": "gzip -t {w}/c.tgz",
            "extract": "gzip -dc {w}/c.tgz | tar -xf - -C {o}",
            "list": "tar -tzf {w}/c.tgz > /dev/null",
            "output": "{w}/c.tgz",
        },
        "tar": {
            "add": "tar -cf {w}/c.tar {s}",
            "test": "tar -tf {w}/c.tar > /dev/null",
            "extract": "tar -xf {w}/c.tar -C {o}",
            "list": "tar -tf {w}/c.tar > /dev/null",
            "output": "{w}/c.tar",
        },
        "tar | pigz -6": {
            "add": "tar -cf - {s} | pigz -6 > {w}/cp.tgz",
            "test": "pigz -t {w}/cp.tgz",
            "extract": "pigz -dc {w}/cp.tgz | tar -xf - -C {o}",
            "list": "pigz -dc {w}/cp.tgz | tar -tf - > /dev/null",
            "output": "{w}/cp.tgz",
        },
    })
    return result


def timed(command, cwd, time_file):
    """Runs command under GNU time: (wall s, cpu s, peak MiB)."""
    subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", time_file, "bash", "-c",
                    "set -o pipefail; " + command], cwd=cwd, check=True)
    with open(time_file) as f:
        wall, user, system, kib = f.read().split()[-4:]
    return float(wall), float(user) + float(system), int(kib) / 1024


def output_size(pattern):
    folder, name = os.path.split(pattern)
    prefix, _, suffix = name.partition("*")
    return sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder)
               if f.startswith(prefix) and f.endswith(suffix) and
               (suffix or f == prefix))


def tree_summary(folder):
    count, size = 0, 0
    for base, _, files in os.walk(folder):
        count += len(files)
        size += sum(os.lstat(os.path.join(base, f)).st_size for f in files)
    return count, size


def measure(name, ops, args, work, out, parent, source, time_file):
    row = {}
    for op in ("add", "test", "extract", "list"):
        runs = []
        for _ in range(args.runs):
            if op == "add":
                for f in os.listdir(work):
                    os.remove(os.path.join(work, f))
            if op == "extract":
                shutil.rmtree(out, ignore_errors=True)
                os.makedirs(out)
            command = ops[op].format(w=work, o=out, p=PASSWORD, s=source)
            runs.append(timed(command, parent, time_file))
            if op == "add":
                # Each add starts from nothing; the archive of the last run stays
                # for test, extract and list.
                size = output_size(ops["output"].format(w=work))
        row[op] = {"wall": statistics.median(r[0] for r in runs),
                   "cpu": statistics.median(r[1] for r in runs),
                   "mem": statistics.median(r[2] for r in runs),
                   "runs": runs}
        if op == "add":
            row[op]["size"] = size
        if op == "extract":
            row[op]["tree"] = tree_summary(os.path.join(out, source) if os.path.isdir(
                os.path.join(out, source)) else out)
        print(f"  {name:16} {op:8} {row[op]['wall']:7.2f} s  cpu {row[op]['cpu']:7.2f} s  "
              f"{row[op]['mem']:7.1f} MiB", flush=True)
    # The next tool's archives go to an empty folder.
    shutil.rmtree(out, ignore_errors=True)
    return row


def list_many(zyk, folder, work, runs, time_file, count=100_000):
    """zyk list of an archive with `count` entries (empty files)."""
    source = os.path.join(folder, "list100k")
    if not os.path.isdir(source) or len(os.listdir(source)) != count // 1000:
        shutil.rmtree(source, ignore_errors=True)
        for i in range(count):
            sub = os.path.join(source, f"d{i // 1000:03}")
            if i % 1000 == 0:
                os.makedirs(sub)
            open(os.path.join(sub, f"f{i:06}"), "w").close()
    archive = os.path.join(work, "many.zyk")
    if os.path.exists(archive):
        os.remove(archive)
    timed(f"{zyk} add {archive} list100k -q", folder, time_file)
    results = [timed(f"{zyk} list {archive} > /dev/null", folder, time_file) for _ in range(runs)]
    return {"wall": statistics.median(r[0] for r in results),
            "mem": statistics.median(r[2] for r in results)}


def window_add(program, parent, source, work, runs):
    """The window's Add command on the tree, timed inside the program (its start
    and its windows left out): medians of wall and CPU seconds."""
    results = []
    for _ in range(runs):
        archive = os.path.join(work, "window.zyk")
        if os.path.exists(archive):
            os.remove(archive)
        out = subprocess.run([program, archive, source], cwd=parent, check=True,
                             capture_output=True, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
        wall, cpu, _ = out.split()
        results.append((float(wall), float(cpu)))
    os.remove(os.path.join(work, "window.zyk"))
    return {"wall": statistics.median(r[0] for r in results),
            "cpu": statistics.median(r[1] for r in results), "runs": results}


def cell(name):
    return name.replace("|", "\\|")


def ratio(peer, ours):
    return f"{peer / ours:.1f}x" if ours > 0 else "-"


def report(results, many, window, corpus, args):
    count, size = corpus
    lines = [f"{CASES[args.case]}: {count} files, {size / 1e6:.0f} MB; medians of {args.runs} runs; "
             f"{os.cpu_count()} cores; {datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC.", "",
             "| tool | add s | add cpu s | add MiB | size MB | test s | extract s | "
             "extract MiB | list s |",
             "|---|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for name, row in results.items():
        lines.append(
            f"| {cell(name)} | {row['add']['wall']:.2f} | {row['add']['cpu']:.2f} | "
            f"{row['add']['mem']:.0f} | {row['add']['size'] / 1e6:.1f} | "
            f"{row['test']['wall']:.2f} | {row['extract']['wall']:.2f} | "
            f"{row['extract']['mem']:.0f} | {row['list']['wall']:.2f} |")
    if "zyk" in results:
        ours = results["zyk"]
        lines += ["", "Peer wall time divided by zyk's (above 1: zyk is faster):", "",
                  "| peer | add | test | extract | list |", "|---|---:|---:|---:|---:|"]
        for name, row in results.items():
            if name.startswith("zyk"):
                continue
            lines.append(f"| {cell(name)} | " + " | ".join(
                ratio(row[op]["wall"], ours[op]["wall"])
                for op in ("add", "test", "extract", "list")) + " |")
    if window:
        ours = results.get("zyk")
        versus = (f", {window['wall'] / ours['add']['wall']:.2f}x zyk add's wall time"
                  if ours else "")
        lines += ["", f"Adding from the window (Add command, offscreen): {window['wall']:.2f} s, "
                      f"cpu {window['cpu']:.2f} s{versus}."]
    if many:
        lines += ["", f"zyk list of 100,000 entries: {many['wall']:.2f} s, "
                      f"{many['mem']:.0f} MiB."]
    return "\n".join(lines) + "\n"


CASES = {
    "corpus": "Corpus",
    "tiny": "50,000 files of 1-300 bytes in 100 folders",
    "share": "/usr/share",
}


def tiny_files(dest, count=50_000, folders=100):
    """Many tiny files: what a home folder or a source tree is mostly made of."""
    if os.path.isdir(dest) and sum(len(f) for _, _, f in os.walk(dest)) == count:
        return
    shutil.rmtree(dest, ignore_errors=True)
    rng = random.Random(22)
    letters = b"abcdefghij klmnop\n"
    for i in range(count):
        folder = os.path.join(dest, f"d{i % folders:03}")
        if i < folders:
            os.makedirs(folder)
        with open(os.path.join(folder, f"f{i:05}.txt"), "wb") as f:
            f.write(bytes(rng.choice(letters) for _ in range(rng.randint(1, 300))))


def source_for(case, folder, scale):
    """(folder the commands run in, name of the tree in it)."""
    if case == "share":
        return "/usr", "share"
    if case == "tiny":
        tiny_files(os.path.join(folder, "tiny"))
        return folder, "tiny"
    subprocess.run([sys.executable, os.path.join(HERE, "corpus.py"),
                    os.path.join(folder, "corpus"), "--scale", str(scale)], check=True)
    return folder, "corpus"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3, help="runs of every command (median)")
    parser.add_argument("--zyk", default=os.path.join(ROOT, "build/bench/build/src/cli/zyk"))
    parser.add_argument("--folder", default=os.path.join(ROOT, "build/bench"),
                        help="corpus, work files and results (never committed)")
    parser.add_argument("--only", help="comma-separated tool names (default: all)")
    parser.add_argument("--scale", type=float, default=1.0, help="corpus size factor")
    parser.add_argument("--case", choices=sorted(CASES), default="corpus",
                        help="what is packed: the corpus, 50,000 tiny files, or /usr/share")
    parser.add_argument("--window",
                        default=os.path.join(ROOT, "build/bench/build/bench/velmora_window_add"),
                        help="program that times the window's Add command (empty: none)")
    parser.add_argument("--no-list100k", action="store_true",
                        help="skip listing an archive of 100,000 entries")
    args = parser.parse_args()

    folder = os.path.abspath(args.folder)
    zyk = os.path.abspath(args.zyk)
    if not os.access(zyk, os.X_OK):
        sys.exit(f"no zyk at {zyk}: build it first (see README, Benchmark)")
    parent, source = source_for(args.case, folder, args.scale)
    corpus = os.path.join(parent, source)
    work = os.path.join(folder, "work")
    out = os.path.join(folder, "out")
    results_dir = os.path.join(folder, "results")
    for d in (work, results_dir):
        os.makedirs(d, exist_ok=True)
    key_file = os.path.join(folder, "key.txt")
    with open(key_file, "w") as f:
        f.write(PASSWORD + "\n")
    time_file = os.path.join(folder, "time.txt")

    selected = tools(zyk, key_file)
    if args.only:
        wanted = [t.strip() for t in args.only.split(",")]
        selected = {k: v for k, v in selected.items() if k in wanted}
    for name in list(selected):
        words = " ".join(selected[name][op] for op in ("add", "test", "extract")).split()
        missing = [p for p in PEER_PROGRAMS if p in words and shutil.which(p) is None]
        if missing:
            print(f"  {name}: skipped, {', '.join(missing)} not installed")
            del selected[name]
    summary = tree_summary(corpus)
    results = {}
    for name, ops in selected.items():
        os.makedirs(out, exist_ok=True)
        results[name] = measure(name, ops, args, work, out, parent, source, time_file)
        if results[name]["extract"]["tree"] != summary:
            print(f"  {name}: extracted tree differs from the corpus: "
                  f"{results[name]['extract']['tree']} against {summary}")
        for f in os.listdir(work):
            os.remove(os.path.join(work, f))
    many = None if args.no_list100k or args.case != "corpus" else list_many(
        zyk, folder, work, args.runs, time_file)
    window = None
    if args.window and os.access(args.window, os.X_OK):
        window = window_add(os.path.abspath(args.window), parent, source, work, args.runs)
        print(f"  {'window add':16} {'add':8} {window['wall']:7.2f} s  cpu {window['cpu']:7.2f} s",
              flush=True)
    elif args.window:
        print(f"  window add: skipped, no {args.window} (bench/build --window makes it)")
    text = report(results, many, window, summary, args)
    print()
    print(text)
    stamp = datetime.datetime.utcnow().strftime("%Y%m%d-%H%M%S")
    with open(os.path.join(results_dir, stamp + ".json"), "w") as f:
        json.dump({"results": results, "list100k": many, "window": window,
                   "corpus": summary}, f, indent=1)
    for name in (stamp + ".md", f"latest-{args.case}.md" if args.case != "corpus" else "latest.md"):
        with open(os.path.join(results_dir, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
