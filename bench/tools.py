"""The programs bench/run.py times: zyk in its variants and the peers, as shell
commands per operation.

In a command, {w} is the work folder (archives), {o} the extraction folder, {s}
the tree's name in the folder the command runs in, {f} the one file of a
single-file case inside {s}, {k} the key file and {p} the password.
"""
import re
import shutil
import subprocess
from dataclasses import dataclass, field

QUIET_7Z = "-bd -bso0 -bsp0"
OPERATIONS = ("add", "test", "extract", "list")
# Compared with zyk's own main row; a zyk row names its baseline itself.
ZYK = "zyk"
# Stands for the case's own peer baseline (tar --zstd, tar | pigz -6, zstd).
PEER = "<peer>"


@dataclass
class Tool:
    name: str
    ops: dict
    output: str  # the archive's path; a "*" matches the files of a segmented one
    baseline: str  # the row it is divided by in the tables
    programs: tuple = ()  # programs that must be installed
    needs: str = ""  # why the row is left out: an option or a program missing


@dataclass
class ZykOptions:
    """What the zyk under test offers, read from `zyk help add`: variants whose
    option is being built elsewhere are left out with a word on older builds."""
    text: str = ""
    codecs: list = field(default_factory=list)

    @classmethod
    def of(cls, zyk):
        options = cls(subprocess.run([zyk, "help", "add"], capture_output=True, text=True).stdout)
        options.codecs = [c for c in ("zstd", "deflate")
                          if re.search(rf"\b{c}\b", options.help_of("--codec"))]
        return options

    def has(self, option):
        return self.help_of(option) != ""

    def help_of(self, option):
        """The option's line of the help and the lines that go on with it."""
        found = re.search(rf"^ +(-\w, )?{re.escape(option)}\b.*\n(( {{20,}}\S.*\n)*)",
                          self.text, re.M)
        return found.group(0) if found else ""

    def why_not(self, options):
        """'' when every option of the variant exists, else what is missing."""
        for word in options.split():
            if word.startswith("--") and not self.has(word):
                return f"this zyk has no {word}"
        codec = re.search(r"--codec (\w+)", options)
        if codec and codec.group(1) not in self.codecs:
            return f"this zyk's --codec has no {codec.group(1)}"
        if "--level max" in options and "max" not in self.help_of("--level"):
            return "this zyk's --level has no max"
        return ""


# (options of add, baseline). Reading takes the key and the thread count from
# the options; the row is named after them.
ZYK_VARIANTS = {
    "": PEER,
    "--threads 1": ZYK,
    "--format 2": ZYK,
    "--format 2 --threads 1": "zyk --format 2",
    "--format 2 --encrypt": "zyk --format 2",
    "--format 1 --encrypt": ZYK,
    "--split 64M": ZYK,
    "--format 2 --codec zstd": PEER,
    "--format 2 --codec zstd --encrypt": "zyk --format 2 --codec zstd",
    "--format 2 --codec deflate": "zyk --format 2",
    "--format 2 --level max": "7zz 7z -mx=1",
}


def zyk_tools(zyk, options):
    result = {}
    for index, (variant, baseline) in enumerate(ZYK_VARIANTS.items()):
        name = f"zyk {variant}".strip()
        archive = f"{{w}}/z{index}.zyk"
        key = "--key-file {k}" if "--encrypt" in variant else ""
        threads = "--threads 1" if "--threads 1" in variant else ""
        result[name] = Tool(
            name, {
                "add": f"{zyk} add {archive} {{s}} -q {variant} {key}",
                "test": f"{zyk} test {archive} -q {key} {threads}",
                # Links that lead out of the tree (/usr/share has hundreds) are
                # made as tar makes them, not reported and skipped.
                "extract": f"{zyk} extract {archive} -o {{o}} -q --absolute-links {key} {threads}",
                "list": f"{zyk} list {archive} {key} > /dev/null",
            }, archive.replace(".zyk", "*.zyk"), baseline, needs=options.why_not(variant))
    return result


def tar_with(name, archive, compressor, decompressor, test, programs):
    """tar through a compressor; the test reads the compressed stream whole."""
    # A group, so that the archive is the input of a decompressor that is a pipe.
    read = "{{ " + decompressor + "; }} < " + archive
    return Tool(name, {
        "add": f"tar -cf - {{s}} | {compressor} > {archive}",
        "test": test,
        "extract": read + " | tar -xf - -C {o}",
        "list": read + " | tar -tf - > /dev/null",
    }, archive, ZYK, programs)


def seven_zip(name, archive, options):
    return Tool(name, {
        "add": f"7zz a {options} {archive} {{s}} {QUIET_7Z}",
        "test": f"7zz t {options} {archive} {QUIET_7Z}",
        "extract": f"7zz x {options} {archive} -o{{o}} {QUIET_7Z}",
        "list": f"7zz l {options} {archive} > /dev/null",
    }, archive, ZYK, ("7zz",))


def peer_tools():
    tools = [
        # tar's own --zstd runs "zstd -d" on extraction, as this does.
        tar_with("tar --zstd", "{w}/c.tar.zst", "zstd -3 -T0 -q", "zstd -dc -q",
                 "zstd -tq {w}/c.tar.zst", ("zstd",)),
        tar_with("tar | pigz -6", "{w}/c.tgz", "pigz -6", "pigz -dc", "pigz -t {w}/c.tgz",
                 ("pigz",)),
        Tool("tar", {
            "add": "tar -cf {w}/c.tar {s}",
            "test": "tar -tf {w}/c.tar > /dev/null",
            "extract": "tar -xf {w}/c.tar -C {o}",
            "list": "tar -tf {w}/c.tar > /dev/null",
        }, "{w}/c.tar", ZYK),
        Tool("zip -6", {
            "add": "zip -r -6 -q {w}/c.zip {s}",
            "test": "unzip -tq {w}/c.zip > /dev/null",
            "extract": "unzip -q {w}/c.zip -d {o}",
            "list": "unzip -l {w}/c.zip > /dev/null",
        }, "{w}/c.zip", ZYK, ("zip", "unzip")),
        seven_zip("7zz zip -mx=5", "{w}/c7.zip", "-tzip -mx=5"),
        seven_zip("7zz 7z -mx=1", "{w}/c.7z", "-t7z -mx=1"),
        # The encrypted peers of format 2: 7-Zip's AES-256 with its key
        # stretching, names hidden too; a tar.zst through OpenSSL's AES with
        # PBKDF2 (no authentication, so it does less than zyk).
        seven_zip("7zz 7z -mx=1 -p -mhe", "{w}/cp.7z", "-t7z -mx=1 -p{p} -mhe=on"),
        tar_with("tar --zstd | openssl aes", "{w}/c.tzst.enc",
                 "zstd -3 -T0 -q | openssl enc -aes-256-ctr -pbkdf2 -pass file:{k}",
                 "openssl enc -d -aes-256-ctr -pbkdf2 -pass file:{k} | zstd -dc -q",
                 "openssl enc -d -aes-256-ctr -pbkdf2 -pass file:{k} -in {w}/c.tzst.enc"
                 " | zstd -tq", ("zstd", "openssl")),
    ]
    # The single-file peers of the 1 GiB cases.
    for name, archive, pack, unpack, listing, program in (
            ("zstd -T0 -3", "{w}/t.zst", "zstd -T0 -3 -q -c", "zstd -dc -q", "zstd -l", "zstd"),
            ("pigz -6", "{w}/t.gz", "pigz -6 -c", "pigz -dc", "pigz -l", "pigz")):
        tools.append(Tool(name, {
            "add": f"{pack} {{s}}/{{f}} > {archive}",
            "test": f"{program} -t {archive}" + (" -q" if program == "zstd" else ""),
            "extract": f"mkdir -p {{o}}/{{s}} && {unpack} {archive} > {{o}}/{{s}}/{{f}}",
            "list": f"{listing} {archive} > /dev/null",
        }, archive, ZYK, (program,)))
    return {t.name: t for t in tools}


def all_tools(zyk):
    tools = zyk_tools(zyk, ZykOptions.of(zyk))
    for tool in peer_tools().values():
        missing = [p for p in tool.programs if shutil.which(p) is None]
        if missing:
            tool.needs = f"{', '.join(missing)} not installed"
        tools[tool.name] = tool
    return tools
