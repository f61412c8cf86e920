"""The tables of a bench run: one per case, every row beside its baseline, and
the targets read off them. Markdown (for the README) or aligned text."""
import os

from tools import OPERATIONS

COLUMNS = ["tool", "÷ by", "add s", "×", "add cpu s", "add MiB", "size MB", "×", "test s", "×",
           "test MiB", "extract s", "×", "extract MiB", "list s", "×"]
RIGHT = {i for i, c in enumerate(COLUMNS) if c not in ("tool", "÷ by")}


def median(row, op, what="wall"):
    """A row's median of an operation, None when it was not measured."""
    value = row.get(op) if row else None
    return value.get(what) if value else None


def quotient(a, b):
    return a / b if a is not None and b else None


def fixed(value, digits=2):
    return "-" if value is None else f"{value:.{digits}f}"


def case_rows(case):
    lines = []
    rows = case["rows"]
    for name, row in rows.items():
        if "error" in row:
            lines.append([name, "failed"] + ["-"] * (len(COLUMNS) - 2))
            continue
        base = rows.get(row["baseline"], {})

        def pair(op, what="wall", scale=1.0, digits=2):
            ours = median(row, op, what)
            return [fixed(quotient(ours, scale), digits),
                    fixed(quotient(ours, median(base, op, what)))]
        cells = [name, row["baseline"]] + pair("add") + [
            fixed(median(row, "add", "cpu")), fixed(median(row, "add", "mem"), 0)]
        cells += pair("add", "size", 1e6, 1) + pair("test")
        cells += [fixed(median(row, "test", "mem"), 0)] + pair("extract")
        cells += [fixed(median(row, "extract", "mem"), 0)] + pair("list")
        lines.append(cells)
    return lines


def table(lines, markdown):
    if markdown:
        escape = [[c.replace("|", "\\|") for c in line] for line in lines]
        out = ["| " + " | ".join(COLUMNS) + " |",
               "|" + "|".join("---:" if i in RIGHT else "---" for i in range(len(COLUMNS))) + "|"]
        return out + ["| " + " | ".join(line) + " |" for line in escape]
    widths = [max(len(line[i]) for line in lines + [COLUMNS]) for i in range(len(COLUMNS))]

    def align(line):
        return "  ".join(c.rjust(w) if i in RIGHT else c.ljust(w)
                         for i, (c, w) in enumerate(zip(line, widths))).rstrip()
    return [align(COLUMNS)] + [align(line) for line in lines]


def case_text(key, case, meta, markdown):
    count, size = case["summary"]
    runs = "median of 1 run" if meta["runs"] == 1 else f"medians of {meta['runs']} runs"
    files = "1 file" if count == 1 else f"{count:,} files"
    head = (f"{case['title']}: {files}, {size / 1e6:.0f} MB; {runs}; "
            f"{meta['cores']} cores ({meta['cpus']}) of {meta['machine_cores']}; "
            f"{meta['date']} UTC"
            + (f"; the case took {case['minutes']} minutes." if "minutes" in case else "."))
    lines = [f"### {key}" if markdown else f"== {key}", "", head, ""]
    lines += table(case_rows(case), markdown)
    lines += extra_lines(case)
    if case["skipped"]:
        lines += ["", "Left out: " + "; ".join(f"{n} ({why})" for n, why in case["skipped"].items())
                  + "."]
    return lines


def timings(runs):
    return "; ".join(f"{how} {r['wall']:.2f} s, {r['mem']:.0f} MiB peak" for how, r in runs.items())


def extra_lines(case):
    lines = []
    extras = case["extras"]
    blocks = extras.get("big-blocks")
    if blocks and "skipped" in blocks:
        lines += ["", f"zyk test of an archive of 64 MiB blocks: left out, {blocks['skipped']}."]
    elif blocks:
        lines += ["", "zyk test of an archive of 64 MiB blocks (the same file, --block-size 64M): "
                  + timings({v or "default threads": r for v, r in blocks["runs"].items()}) + "."]
    if "list-many" in extras:
        many = extras["list-many"]
        lines += ["", f"zyk list of {many['entries']:,} entries: {timings(many['runs'])}."]
    if "window" in extras:
        window = extras["window"]
        ours = median(case["rows"].get("zyk"), "add")
        versus = f", {window['wall'] / ours:.2f}x zyk add's wall time" if ours else ""
        lines += ["", f"Adding from the window (Add command, offscreen): {window['wall']:.2f} s, "
                      f"cpu {window['cpu']:.2f} s{versus}."]
    return lines


class Targets:
    """The performance targets, each as measured, its goal, and met or missed."""

    def __init__(self, cases):
        self.cases = cases
        self.lines = []

    def row(self, case, tool):
        row = self.cases.get(case, {}).get("rows", {}).get(tool)
        return None if row is None or "error" in row else row

    def value(self, case, tool, op, what="wall"):
        return median(self.row(case, tool), op, what)

    def check(self, target, measured, goal, limit, strict=False, digits=2):
        if measured is None:
            verdict = "not measured"
        elif measured < limit or (measured == limit and not strict):
            verdict = "met"
        else:
            over = (measured / limit - 1) * 100
            verdict = f"missed by {over:.{1 if over < 10 else 0}f}%"
        self.lines.append([target, fixed(measured, digits), goal, verdict])

    def versus(self, target, case, ours, theirs, op, limit, what="wall", strict=False):
        measured = quotient(self.value(case, ours, op, what), self.value(case, theirs, op, what))
        goal = f"{ours} ÷ {theirs}, {op} {'size' if what == 'size' else 'time'}"
        goal += f" {'<' if strict else '≤'} {limit:.2f}"
        self.check(f"{target} ({case})", measured, goal, limit, strict)

    def linear(self, op):
        costs = [(key, quotient(self.value(key, "zyk", op), self.cases[key]["files"]))
                 for key in ("tiny10k", "tiny50k", "tiny500k") if key in self.cases]
        known = [c for _, c in costs if c is not None]
        measured = quotient(known[-1], known[0]) if len(costs) == 3 and len(known) == 3 else None
        per_file = " / ".join(f"{c * 1e6:.1f}" for c in known)
        self.check(f"1. tiny files: {op} cost per file, largest ÷ smallest count", measured,
                   f"≤ 1.25 (µs a file: {per_file or '-'})", 1.25)

    def peak(self, target, pairs, limit):
        found = [(self.value(c, t, op, "mem"), f"{t}, {c} {op}") for c, t, op in pairs]
        found = [f for f in found if f[0] is not None]
        worst = max(found, default=(None, ""))
        self.check(target, worst[0], f"≤ {limit} MiB peak{': ' + worst[1] if worst[1] else ''}",
                   limit, digits=0)

    def threads(self):
        worst = (None, "")
        for key, case in self.cases.items():
            for many, one in (("zyk", "zyk --threads 1"),
                              ("zyk --format 2", "zyk --format 2 --threads 1")):
                for op in ("add", "test", "extract"):
                    r = quotient(self.value(key, many, op), self.value(key, one, op))
                    if r is not None and (worst[0] is None or r > worst[0]):
                        worst = (r, f"{many}, {key} {op}")
        self.check("4. --threads N never slower than --threads 1 (worst case)", worst[0],
                   f"≤ 1.00: {worst[1] or '-'}", 1.0)

    def all(self):
        f2 = "zyk --format 2"
        deflate = f"{f2} --codec deflate" if self.row("corpus", f"{f2} --codec deflate") else f2
        self.versus("1. tiny files: add", "tiny50k", "zyk", "tar | pigz -6", "add", 1.0)
        self.versus("1. tiny files: extract", "tiny50k", "zyk", "tar | pigz -6", "extract", 1.2)
        self.linear("add")
        self.linear("extract")
        for op in ("add", "extract"):
            self.versus(f"2. encryption: {op}", "corpus", f"{f2} --encrypt", f2, op, 1.1)
        big = self.cases.get("text", {}).get("extras", {}).get("big-blocks", {}).get("runs", {})
        self.check("3. memory: zyk test of 64 MiB blocks, default threads",
                   big.get("", {}).get("mem"), "≤ 256 MiB peak", 256, digits=0)
        self.peak("3. memory: adding the most tiny files", [("tiny500k", "zyk", "add")], 64)
        self.peak("3. memory: every unencrypted zyk add, test and extract, default blocks",
                  [(c, t, op) for c, case in self.cases.items() for t in case["rows"]
                   if t.startswith("zyk") and "--encrypt" not in t
                   for op in ("add", "test", "extract")], 64)
        self.peak("3. memory: every unencrypted zyk list (the same bound)",
                  [(c, t, "list") for c, case in self.cases.items() for t in case["rows"]
                   if t.startswith("zyk") and "--encrypt" not in t], 64)
        self.threads()
        self.versus("5. segmented add", "tiny50k", "zyk --split 64M", "zyk", "add", 1.3)
        self.versus("6. size", "corpus", deflate, "zip -6", "add", 1.0, "size")
        for case in ("corpus", "share"):
            self.versus("7. zstd: add time", case, f2, "tar --zstd", "add", 1.0)
            self.versus("7. zstd: size", case, f2, "tar --zstd", "add", 1.0, "size")
            self.versus("7. zstd: extract", case, f2, "tar --zstd", "extract", 1.0)
        self.versus("7. highest level: size", "corpus", f"{f2} --level max", "7zz 7z -mx=1", "add",
                    1.0, "size")
        self.versus("7. highest level: add time", "corpus", f"{f2} --level max", "7zz 7z -mx=1",
                    "add", 1.0, strict=True)
        self.versus("7. encrypted: add", "corpus", f"{f2} --encrypt", "tar --zstd", "add", 1.1)
        return self.lines


def targets_text(cases, markdown):
    lines = Targets(cases).all()
    head = ["target", "measured", "goal", "verdict"]
    if markdown:
        return ["| " + " | ".join(head) + " |", "|---|---:|---|---|"] + [
            "| " + " | ".join(c.replace("|", "\\|") for c in line) + " |" for line in lines]
    widths = [max(len(line[i]) for line in lines + [head]) for i in range(4)]
    return ["  ".join(c.ljust(w) for c, w in zip(line, widths)).rstrip()
            for line in [head] + lines]


def render(run, markdown):
    meta = run["meta"]
    load = " and ".join(map(str, meta.get("load", [])))
    scratch = f"; archives and extracted trees in {meta['scratch']}" if meta.get("scratch") else ""
    lines = [f"{meta['zyk_version']}; {meta['command']}; {meta['minutes']} minutes; load average "
             f"{load} at the start and the end on {meta['machine_cores']} cores{scratch}.", "",
             "×: the row's median divided by that of the row it is divided by (÷ by); "
             "below 1 the row is faster or smaller.", ""]
    for key, case in run["cases"].items():
        lines += case_text(key, case, meta, markdown) + [""]
    if run["cases"]:
        lines += ["### Targets" if markdown else "== targets", ""]
        lines += targets_text(run["cases"], markdown)
    return "\n".join(lines) + os.linesep
