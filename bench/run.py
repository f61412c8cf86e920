#!/usr/bin/env python3
"""Side-by-side benchmark: zyk in its variants (threads, formats, encryption,
segments, codecs and levels) beside tar with zstd or pigz, zstd and pigz
on one file, zip and 7-Zip, on every case in one run: the corpus of
bench/corpus.py, tiny files at 10,000, 50,000 and 500,000, this machine's
/usr/share, and 1 GiB of text and of random bytes. Every program is pinned to
the same cores; every command runs --runs times under GNU time; the tables give
medians of wall time, CPU time, peak memory and archive size, each beside the
row it is compared with, and the performance targets as met or missed.

    bench/run.py --zyk build/bench/build/src/cli/zyk      # after bench/build
    bench/run.py --quick                  # a check run: small data, one run each
    bench/run.py --case tiny50k,share --runs 5
    bench/run.py --markdown               # the tables as Markdown
    bench/run.py --readme README.md       # and put between the README's marks

A zyk variant whose option this zyk does not have (zyk help add) is left out
with a word. When build/bench/build/bench/velmora_window_add exists (bench/build
--window), adding each tree from the window's Add command is timed too.
"""
import argparse
import datetime
import fcntl
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import report  # noqa: E402
from cases import all_cases  # noqa: E402
from tools import OPERATIONS, PEER, ZYK, ZykOptions, all_tools  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PASSWORD = "benchmark-key-2026"
README_MARKS = ("<!-- bench tables: begin -->", "<!-- bench tables: end -->")
DEFAULT_CORES = 8


def say(text):
    print(text, file=sys.stderr, flush=True)


class Runner:
    """Runs commands pinned to the chosen cores under GNU time."""

    def __init__(self, cpus, folder):
        self.cpus = cpus
        self.time_file = os.path.join(folder, "time.txt")

    def timed(self, command, cwd):
        """(wall s, cpu s, peak MiB) of one run; CalledProcessError on failure.
        The wall time is taken here: GNU time gives only hundredths."""
        start = time.perf_counter()
        done = subprocess.run(
            ["/usr/bin/time", "-f", "%U %S %M", "-o", self.time_file, "taskset", "-c",
             self.cpus, "bash", "-c", "set -o pipefail; " + command],
            cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        wall = time.perf_counter() - start
        if done.returncode != 0:
            raise subprocess.CalledProcessError(done.returncode, command, stderr=done.stderr)
        with open(self.time_file) as f:
            user, system, kib = f.read().split()[-3:]
        return wall, float(user) + float(system), int(kib) / 1024

    def medians(self, command, cwd, runs, before=None):
        results = []
        for _ in range(runs):
            if before:
                before()
            results.append(self.timed(command, cwd))
        return {"wall": statistics.median(r[0] for r in results),
                "cpu": statistics.median(r[1] for r in results),
                "mem": statistics.median(r[2] for r in results), "runs": results}


def remove(folder):
    # rm -rf takes less than half the time of shutil.rmtree on many small files.
    subprocess.run(["rm", "-rf", folder], check=True)


def empty(folder):
    remove(folder)
    os.makedirs(folder)


def output_size(pattern):
    folder, name = os.path.split(pattern)
    prefix, _, suffix = name.partition("*")
    return sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder)
               if f.startswith(prefix) and f.endswith(suffix) and (suffix or f == prefix))


def tree_summary(folder):
    count, size = 0, 0
    for base, _, files in os.walk(folder):
        count += len(files)
        size += sum(os.lstat(os.path.join(base, f)).st_size for f in files)
    return count, size


class Bench:
    def __init__(self, args, runner, folder, zyk, tools):
        self.args, self.runner, self.zyk, self.tools = args, runner, zyk, tools
        self.folder = folder
        scratch = os.path.abspath(args.scratch or folder)
        self.work = os.path.join(scratch, "work")
        self.out = os.path.join(scratch, "out")
        self.key_file = os.path.join(folder, "key.txt")
        with open(self.key_file, "w") as f:
            f.write(PASSWORD + "\n")

    def fields(self, source):
        return dict(w=self.work, o=self.out, s=source.name, f=source.file, k=self.key_file,
                    p=PASSWORD)

    def measure(self, tool, source):
        """Medians of every operation; the archive of the last add stays for
        test, extract and list."""
        row = {}
        for op in OPERATIONS:
            command = tool.ops[op].format(**self.fields(source))
            before = {"add": lambda: empty(self.work), "extract": lambda: empty(self.out)}.get(op)
            row[op] = self.runner.medians(command, source.parent, self.args.runs, before)
            if op == "add":
                row[op]["size"] = output_size(tool.output.format(w=self.work))
            if op == "extract":
                tree = os.path.join(self.out, source.name)
                row[op]["tree"] = tree_summary(tree if os.path.isdir(tree) else self.out)
            say(f"  {tool.name:36} {op:8} {row[op]['wall']:7.2f} s  cpu {row[op]['cpu']:7.2f} s"
                f"  {row[op]['mem']:7.1f} MiB")
        return row

    def case(self, case):
        say(f"== {case.key}: {case.title}")
        source = case.make(self.folder)
        summary = tree_summary(os.path.join(source.parent, source.name))
        # The first program timed reads the tree from the page cache, as the others do.
        self.runner.timed(f"tar -cf - {source.name} | cat > /dev/null", source.parent)
        rows, skipped = {}, {}
        for name in case.tools:
            tool = self.tools[name]
            if self.args.only and name not in self.args.only:
                continue
            if tool.needs:
                skipped[name] = tool.needs
                say(f"  {name}: left out, {tool.needs}")
                continue
            try:
                rows[name] = self.measure(tool, source)
            except subprocess.CalledProcessError as failure:
                reason = (failure.stderr or "").strip().splitlines()[-1:] or [""]
                rows[name] = {"error": f"exit {failure.returncode}: {reason[0]}"}
                say(f"  {name}: failed ({rows[name]['error']}): {failure.cmd}")
                continue
            finally:
                empty(self.work)
                remove(self.out)
            if rows[name]["extract"]["tree"] != summary:
                say(f"  {name}: the extracted tree differs: {rows[name]['extract']['tree']} "
                    f"files and bytes against {summary}")
        self.baselines(case, rows)
        extras = {}
        if "list-many" in case.extras and not self.args.no_list_many:
            extras["list-many"] = self.list_many(10_000 if self.args.quick else 100_000)
        if "big-blocks" in case.extras:
            extras["big-blocks"] = self.big_blocks(source)
        if not source.file and self.args.window and os.access(self.args.window, os.X_OK):
            extras["window"] = self.window_add(source)
        return {"title": case.title, "summary": summary, "files": case.files, "rows": rows,
                "skipped": skipped, "extras": extras}

    def baselines(self, case, rows):
        """Each row's baseline, by name; a baseline not measured in this case
        gives way to the case's peer, then to zyk."""
        peer = self.args.baseline or case.peer
        for name, row in rows.items():
            wanted = self.tools[name].baseline
            for choice in ({PEER: peer}.get(wanted, wanted), peer, ZYK):
                if choice != name and choice in rows and "error" not in rows[choice]:
                    row["baseline"] = choice
                    break
            else:
                row["baseline"] = "-"

    def list_many(self, count):
        """zyk list of an archive of `count` entries (empty files): plain and --json."""
        parent = self.folder
        name = f"list{count}"
        source = os.path.join(parent, name)
        if not os.path.exists(source + ".done"):
            remove(source)
            for i in range(count):
                sub = os.path.join(source, f"d{i // 1000:03}")
                if i % 1000 == 0:
                    os.makedirs(sub)
                open(os.path.join(sub, f"f{i:06}"), "w").close()
            open(source + ".done", "w").close()
        archive = os.path.join(self.work, "many.zyk")
        empty(self.work)
        self.runner.timed(f"{self.zyk} add {archive} {name} -q", parent)
        runs = {how: self.runner.medians(f"{self.zyk} list {archive} {how} > /dev/null", parent,
                                         self.args.runs) for how in ("", "--json")}
        empty(self.work)
        say(f"  list of {count} entries: " + ", ".join(
            f"{how or 'plain'} {r['wall']:.2f} s {r['mem']:.0f} MiB" for how, r in runs.items()))
        return {"entries": count, "runs": {how or "plain": r for how, r in runs.items()}}

    def big_blocks(self, source):
        """Peak memory of zyk test on an archive of 64 MiB blocks: the reader's
        pipeline must not grow with the block size times the cores."""
        options = ZykOptions.of(self.zyk)
        if not options.has("--block-size"):
            return {"skipped": "this zyk has no --block-size"}
        archive = os.path.join(self.work, "big.zyk")
        empty(self.work)
        self.runner.timed(f"{self.zyk} add {archive} {source.name} -q --block-size 64M",
                          source.parent)
        variants = ["", "--threads 1"] + (["--memory 256M"] if options.has("--memory") else [])
        runs = {v: self.runner.medians(f"{self.zyk} test {archive} -q {v}", source.parent,
                                       self.args.runs) for v in variants}
        empty(self.work)
        say("  64 MiB blocks, zyk test: " + ", ".join(
            f"{v or 'default'} {r['wall']:.2f} s {r['mem']:.0f} MiB" for v, r in runs.items()))
        return {"runs": runs}

    def window_add(self, source):
        """The window's Add command on the tree, timed inside the program (its
        start and its windows left out)."""
        results = []
        archive = os.path.join(self.work, "window.zyk")
        for _ in range(self.args.runs):
            empty(self.work)
            out = subprocess.run(["taskset", "-c", self.runner.cpus, os.path.abspath(
                self.args.window), archive, source.name], cwd=source.parent, check=True,
                capture_output=True, text=True,
                env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
            wall, cpu, _ = out.split()
            results.append((float(wall), float(cpu)))
        empty(self.work)
        say(f"  window add: {statistics.median(r[0] for r in results):.2f} s")
        return {"wall": statistics.median(r[0] for r in results),
                "cpu": statistics.median(r[1] for r in results), "runs": results}


def usable_cpus():
    return sorted(os.sched_getaffinity(0))


def cpu_list(cpus):
    """taskset's list: 0-7 for 0,1,...,7."""
    spans = []
    for cpu in cpus:
        if spans and spans[-1][1] == cpu - 1:
            spans[-1][1] = cpu
        else:
            spans.append([cpu, cpu])
    return ",".join(f"{a}-{b}" if b > a else f"{a}" for a, b in spans)


def parse(cases):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zyk", default=os.path.join(ROOT, "build/bench/build/src/cli/zyk"))
    parser.add_argument("--case", default="all",
                        help=f"comma-separated cases, or all: {', '.join(cases)}")
    parser.add_argument("--runs", type=int, help="runs of every command, median (default 3; "
                        "--quick: 1)")
    parser.add_argument("--cores", type=int, help=f"cores every program is pinned to (default "
                        f"{DEFAULT_CORES}, or as many as this process may use if fewer)")
    parser.add_argument("--quick", action="store_true",
                        help="check run: small data of every case, one run each")
    parser.add_argument("--markdown", action="store_true", help="print the tables as Markdown")
    parser.add_argument("--only", help="comma-separated tool names (default: each case's own)")
    parser.add_argument("--baseline", help="the row zyk's main rows are divided by (default: "
                        "tar --zstd; tar | pigz -6 for tiny files; zstd -T0 -3 for one file)")
    parser.add_argument("--folder", default=os.path.join(ROOT, "build/bench"),
                        help="generated data, work files and results (never committed)")
    parser.add_argument("--scratch", help="folder of the archives and the extracted trees "
                        "(default: --folder; a tmpfs leaves the disk out of the figures, and "
                        "the cost of zyk's fsync with it)")
    parser.add_argument("--scale", type=float, default=1.0, help="corpus size factor")
    parser.add_argument("--window",
                        default=os.path.join(ROOT, "build/bench/build/bench/velmora_window_add"),
                        help="program that times the window's Add command (empty: none)")
    parser.add_argument("--no-list-many", action="store_true",
                        help="skip listing an archive of 100,000 entries")
    parser.add_argument("--report", metavar="JSON",
                        help="print the tables of a saved run (results/*.json), run nothing")
    parser.add_argument("--readme", metavar="FILE",
                        help=f"also put the Markdown tables between the marks {README_MARKS} "
                        "of FILE")
    return parser


def readme_text(path):
    """The README, checked before a run of half an hour rather than after it."""
    with open(path) as f:
        text = f.read()
    begin, end = README_MARKS
    if text.count(begin) != 1 or text.count(end) != 1 or text.index(begin) > text.index(end):
        sys.exit(f"{path} does not hold {begin} and then {end} once each")
    return text


def put_in_readme(path, text):
    """Replaces what lies between the two marks of the README with the tables."""
    begin, end = README_MARKS
    head, rest = readme_text(path).split(begin)
    new = head + begin + "\n" + text.rstrip("\n") + "\n" + end + rest.split(end, 1)[1]
    with open(path + ".new", "w") as f:
        f.write(new)
    os.replace(path + ".new", path)
    say(f"tables put in {path}")


def main():
    args = parse(list(all_cases(False, 1.0))).parse_args()
    if args.report:
        with open(args.report) as f:
            saved = json.load(f)
        print(report.render(saved, args.markdown))
        if args.readme:
            put_in_readme(args.readme, report.render(saved, True))
        return
    if args.readme:
        readme_text(args.readme)
    cases = all_cases(args.quick, args.scale)
    wanted = list(cases) if args.case == "all" else [c.strip() for c in args.case.split(",")]
    unknown = [c for c in wanted if c not in cases]
    if unknown:
        sys.exit(f"no case {', '.join(unknown)}: the cases are {', '.join(cases)}")
    args.runs = args.runs or (1 if args.quick else 3)
    args.only = [t.strip() for t in args.only.split(",")] if args.only else None
    if args.cores is not None and args.cores < 1:
        sys.exit("--cores takes 1 or more")
    usable = usable_cpus()
    cores = min(args.cores or DEFAULT_CORES, len(usable))
    cpus = cpu_list(usable[:cores])
    folder = os.path.abspath(args.folder)
    zyk = os.path.abspath(args.zyk)
    if not os.access(zyk, os.X_OK):
        sys.exit(f"no zyk at {zyk}: build it first (see README, Benchmark)")
    if not os.access("/usr/bin/time", os.X_OK) or not shutil.which("taskset"):
        sys.exit("GNU time (/usr/bin/time) and taskset are needed: scripts/bootstrap --bench")
    results_dir = os.path.join(folder, "results")
    for d in (folder, results_dir):
        os.makedirs(d, exist_ok=True)
    # Two runs in one folder would empty each other's work and extraction folders.
    lock = open(os.path.join(folder, "run.lock"), "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        sys.exit(f"another bench/run.py is using {folder}: wait for it, or give --folder")

    tools = all_tools(zyk)
    unknown = [t for t in args.only or [] if t not in tools]
    if unknown:
        sys.exit(f"no tool {', '.join(unknown)}: the tools are {', '.join(tools)}")
    bench = Bench(args, Runner(cpus, folder), folder, zyk, tools)
    started = datetime.datetime.utcnow()
    version = subprocess.run([zyk, "--version"], capture_output=True, text=True).stdout.strip()
    run = {"meta": {"runs": args.runs, "cores": cores, "cpus": f"taskset -c {cpus}",
                    "machine_cores": os.cpu_count(), "date": f"{started:%Y-%m-%d %H:%M}",
                    "zyk_version": version.splitlines()[0] if version else "zyk ?",
                    "command": shlex.join(["bench/run.py"] + sys.argv[1:]),
                    "load": [round(os.getloadavg()[0], 1)], "scratch": args.scratch or ""},
           "cases": {}}
    for key in wanted:
        case_start = time.perf_counter()
        run["cases"][key] = bench.case(cases[key])
        run["cases"][key]["minutes"] = round((time.perf_counter() - case_start) / 60, 1)
    minutes = (datetime.datetime.utcnow() - started).total_seconds() / 60
    run["meta"]["minutes"] = round(minutes, 1)
    # Other work on the machine shows in every figure: the report says how busy it was.
    run["meta"]["load"].append(round(os.getloadavg()[0], 1))
    say(f"done in {minutes:.1f} minutes")
    text = report.render(run, args.markdown)
    print(text)
    stamp = started.strftime("%Y%m%d-%H%M%S")
    for name in (stamp + ".json", "latest.json"):
        with open(os.path.join(results_dir, name), "w") as f:
            json.dump(run, f, indent=1)
    for name in (stamp + ".md", "latest.md"):
        with open(os.path.join(results_dir, name), "w") as f:
            f.write(report.render(run, True))
    if args.readme:
        put_in_readme(args.readme, report.render(run, True))


if __name__ == "__main__":
    main()
