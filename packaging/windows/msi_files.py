#!/usr/bin/env python3
"""Writes the WiX fragment of the staged files for the Windows Installer package:

    msi_files.py STAGE_LINK FILES_LIST OUTPUT.wxs [--except NAME]...

STAGE_LINK is the staged folder as the .wxs sees it (a path relative to the .wxs, as
wixl wants); FILES_LIST names its files, one a line, in the order they are to be
packed (package-windows.sh's files.txt). Every file gets a component of its own,
whose GUID wixl derives from the folder and the name, so that it stays the same from
one version to the next; every folder below INSTALLDIR a Directory. The components
form the ComponentGroup "ProgramFiles". Files named by --except are left out (the
program itself, which the .wxs lists with its shortcut).

Windows Installer wants a short 8.3 name beside every long one ("short|long"); the
short names are made here as Windows makes them, unique within each folder.
"""

import argparse
import hashlib
import re
import sys
from xml.sax.saxutils import quoteattr

SHORT_CHARACTER = r"[A-Za-z0-9_\-!#$%&'()@^`{}~]"
SHORT_NAME = re.compile(rf"^{SHORT_CHARACTER}{{1,8}}(\.{SHORT_CHARACTER}{{1,3}})?$")
NOT_SHORT = re.compile(r"[^A-Za-z0-9_\-!#$%&'()@^`{}~]")


class ShortNames:
    """The 8.3 names handed out in one folder."""

    def __init__(self):
        self.taken = set()

    def name_for(self, long_name):
        if SHORT_NAME.match(long_name) and long_name.upper() not in self.taken:
            self.taken.add(long_name.upper())
            return long_name
        stem, dot, extension = long_name.rpartition(".")
        if not dot:
            stem, extension = long_name, ""
        stem = NOT_SHORT.sub("", stem).upper() or "FILE"
        extension = NOT_SHORT.sub("", extension).upper()[:3]
        for number in range(1, 100000):
            tail = f"~{number}"
            candidate = stem[:8 - len(tail)] + tail + (f".{extension}" if extension else "")
            if candidate not in self.taken:
                self.taken.add(candidate)
                return f"{candidate}|{long_name}"
        raise SystemExit(f"msi_files: no short name left for {long_name}")


def identifier(kind, path):
    """An identifier Windows Installer accepts (at most 72 characters, letters,
    digits, _ and .), the same for the same path in every build."""
    readable = re.sub(r"[^A-Za-z0-9_.]", "_", path)
    if len(readable) + len(kind) + 1 <= 72:
        return f"{kind}_{readable}"
    digest = hashlib.sha256(path.encode()).hexdigest()[:16]
    return f"{kind}_{readable[:72 - len(kind) - 18]}_{digest}"


def write_folder(out, folder, files, stage_link, depth, components):
    indent = "  " * depth
    names = ShortNames()
    subfolders = sorted({f.split("/", 1)[0] for f in files if "/" in f})
    for subfolder in subfolders:
        inner = [f.split("/", 1)[1] for f in files if f.startswith(subfolder + "/")]
        path = f"{folder}/{subfolder}" if folder else subfolder
        out.write(f"{indent}<Directory Id={quoteattr(identifier('dir', path))} "
                  f"Name={quoteattr(names.name_for(subfolder))}>\n")
        write_folder(out, path, inner, stage_link, depth + 1, components)
        out.write(f"{indent}</Directory>\n")
    for name in (f for f in files if "/" not in f):
        path = f"{folder}/{name}" if folder else name
        component = identifier("cmp", path)
        components.append(component)
        out.write(f"{indent}<Component Id={quoteattr(component)} Guid=\"*\" Win64=\"yes\">\n"
                  f"{indent}  <File Id={quoteattr(identifier('file', path))} "
                  f"Name={quoteattr(names.name_for(name))} "
                  f"Source={quoteattr(stage_link + '/' + path)} KeyPath=\"yes\"/>\n"
                  f"{indent}</Component>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stage_link")
    parser.add_argument("files_list")
    parser.add_argument("output")
    parser.add_argument("--except", dest="left_out", action="append", default=[])
    options = parser.parse_args()
    try:
        with open(options.files_list, encoding="utf-8") as listing:
            files = [line.rstrip("\n") for line in listing if line.strip()]
    except OSError as error:
        sys.exit(f"msi_files: cannot read {options.files_list}: {error.strerror}")
    missing = [name for name in options.left_out if name not in files]
    if missing:
        sys.exit(f"msi_files: {', '.join(missing)} not among the staged files")
    files = [f for f in files if f not in options.left_out]

    components = []
    with open(options.output, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n'
                  '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">\n<Fragment>\n'
                  '  <DirectoryRef Id="INSTALLDIR">\n')
        write_folder(out, "", files, options.stage_link, 2, components)
        out.write('  </DirectoryRef>\n  <ComponentGroup Id="ProgramFiles">\n')
        for component in components:
            out.write(f"    <ComponentRef Id={quoteattr(component)}/>\n")
        out.write("  </ComponentGroup>\n</Fragment>\n</Wix>\n")


if __name__ == "__main__":
    main()
