#!/usr/bin/python3
"""Reads a built program's ELF headers and symbols and fails unless it carries
every hardening feature of Debian's build flags (dpkg-buildflags, hardening=+all):

    check-hardening.py PROGRAM

- PIE: a position-independent executable (ELF type DYN, DT_FLAGS_1 PIE);
- full RELRO: a GNU_RELRO segment and BIND_NOW;
- stack protector: __stack_chk_fail is called;
- _FORTIFY_SOURCE: at least one fortified libc function (__*_chk) is called;
- CET (x86-64): main begins with endbr64, as -fcf-protection compiles it. The ELF
  note that would say so is dropped at link time whenever one input lacks it, and
  Debian 12's C start files do, so the code itself is what is read.

Prints one line per feature and exits 0 when all are there, 1 when one is missing.
"""

import re
import subprocess
import sys


def tool(*args):
    try:
        return subprocess.run(args, check=True, capture_output=True, text=True).stdout
    except FileNotFoundError:
        sys.exit(f"check-hardening: {args[0]} is missing (binutils)")
    except subprocess.CalledProcessError as error:
        sys.exit(f"check-hardening: {' '.join(args)} failed: {error.stderr.strip()}")


def entry_calls_main_with_endbr(program, header):
    """Follows _start to the main it hands to __libc_start_main, and reads main's
    first instruction."""
    entry = int(re.search(r"Entry point address:\s+(0x[0-9a-f]+)", header).group(1), 16)
    start = tool("objdump", "-d", f"--start-address={entry:#x}",
                 f"--stop-address={entry + 64:#x}", program)
    lea = re.search(r"lea\s+-?0x[0-9a-f]+\(%rip\),%rdi\s+#\s+([0-9a-f]+)", start)
    if lea is None:
        return False, "no main found in _start"
    main = int(lea.group(1), 16)
    code = tool("objdump", "-d", f"--start-address={main:#x}", f"--stop-address={main + 4:#x}",
                program)
    return "endbr64" in code, f"main at {main:#x}"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-hardening.py PROGRAM")
    program = sys.argv[1]
    header = tool("readelf", "--file-header", "--wide", program)
    segments = tool("readelf", "--program-headers", "--wide", program)
    dynamic = tool("readelf", "--dynamic", "--wide", program)
    symbols = tool("readelf", "--dyn-syms", "--wide", program)

    imported = set(re.findall(r"\sUND\s+([^\s@]+)", symbols))
    fortified = sorted(s for s in imported
                       if re.fullmatch(r"__\w+_chk", s) and s != "__stack_chk_fail")
    flags_1 = re.search(r"\(FLAGS_1\)\s+Flags:(.*)", dynamic)
    flags_1 = flags_1.group(1).split() if flags_1 else []
    flags = re.search(r"\(FLAGS\)\s+(.*)", dynamic)
    flags = flags.group(1).split() if flags else []

    checks = [
        ("PIE", "Type:                              DYN" in header and "PIE" in flags_1,
         "ELF type DYN with DT_FLAGS_1 PIE"),
        ("RELRO", re.search(r"^\s*GNU_RELRO\s", segments, flags=re.M) is not None,
         "GNU_RELRO segment"),
        ("BIND_NOW", "BIND_NOW" in flags or "NOW" in flags_1, "DT_FLAGS BIND_NOW"),
        ("stack protector", "__stack_chk_fail" in imported, "calls __stack_chk_fail"),
        ("_FORTIFY_SOURCE", bool(fortified), "calls " + (", ".join(fortified) or "no __*_chk")),
    ]
    if re.search(r"Machine:\s+Advanced Micro Devices X86-64", header):
        ok, where = entry_calls_main_with_endbr(program, header)
        checks.append(("CET (-fcf-protection)", ok, f"endbr64 at the start of {where}"))
    else:
        print("check-hardening: CET not checked: not an x86-64 program")

    missing = [name for name, ok, _ in checks if not ok]
    for name, ok, detail in checks:
        print(f"  {'ok' if ok else 'MISSING':7} {name}: {detail}")
    if missing:
        sys.exit(f"check-hardening: {program} lacks {', '.join(missing)}")
    print(f"check-hardening: {program}: every hardening feature is there")


if __name__ == "__main__":
    main()
