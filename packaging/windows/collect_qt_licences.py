#!/usr/bin/python3
"""Writes the licence notices of the static Qt that the Windows program links, from
the Qt source tree that Qt was built from:

    collect_qt_licences.py QT_SOURCE [OUT_DIR]   (default: third-party/VERSION beside this file)

QT_SOURCE is an unpacked qt6-base source (`apt-get source qt6-base` gives Debian's), of
the Qt VERSION its .cmake.conf names; qt-third-party-VERSION.txt beside this file lists
that Qt's components (their Ids and folders differ between Qt releases).
OUT_DIR receives Qt's own licences (LGPL-3.0, GPL-2.0, GPL-3.0 from QT_SOURCE/LICENSES)
and, in qt-third-party/, one file per line of the list with that component's name,
version, copyright and licence texts as its qt_attribution.json entry names them.
scripts/package-windows.sh packs third-party/VERSION of the Qt the program was linked
against. Run it again, and commit the result, whenever that Qt changes.
"""

import argparse
import json
import os
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
QT_OWN_LICENCES = ("LGPL-3.0-only.txt", "GPL-2.0-only.txt", "GPL-3.0-only.txt")


def fail(message):
    sys.exit(f"collect_qt_licences: {message}")


def read_components(path):
    """(id, library, extra licence files) for each line of the component list."""
    components = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            attribution_id, library, *extra = line.split()
            components.append((attribution_id, library, extra))
    return components


def read_attributions(source):
    """Every qt_attribution.json entry of the source tree, by Id, with its folder."""
    entries = {}
    for path in sorted(source.rglob("qt_attribution.json")):
        # Some of Qt's files hold raw line breaks inside strings.
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            entries.setdefault(entry["Id"], (path.parent, entry))
    return entries


def read_text(path):
    try:
        return path.read_text(encoding="utf-8", errors="replace").rstrip() + "\n"
    except OSError as error:
        fail(f"cannot read {path}: {error.strerror}")


def notice(folder, entry, library, extra):
    lines = [f"{entry['Name']}" + (f" {entry['Version']}" if entry.get("Version") else "")]
    lines.append(f"Built into Qt's {library}. {entry.get('QtUsage', '')}".rstrip())
    if entry.get("Homepage"):
        lines.append(f"Homepage: {entry['Homepage']}")
    licence = entry.get("License", "")
    if entry.get("LicenseId"):
        licence += f" ({entry['LicenseId']})"
    lines.append(f"Licence: {licence}")
    text = "\n".join(lines) + "\n\n"
    copyright = entry.get("Copyright")
    if copyright:
        # a string, or since Qt 6.5 also a list of lines
        if isinstance(copyright, list):
            copyright = "\n".join(copyright)
        text += copyright.rstrip() + "\n\n"
    if entry.get("CopyrightFile"):
        text += read_text(folder / entry["CopyrightFile"]) + "\n"
    licence_files = entry.get("LicenseFiles") or (
        [entry["LicenseFile"]] if entry.get("LicenseFile") else [])
    for name in licence_files + extra:
        text += f"--- {os.path.normpath(name)} ---\n\n" + read_text(folder / name) + "\n"
    return text.rstrip() + "\n"


def qt_version(source):
    cmake_conf = read_text(source / ".cmake.conf")
    match = re.search(r'QT_REPO_MODULE_VERSION\s+"([^"]+)"', cmake_conf)
    if not match:
        fail(f"no QT_REPO_MODULE_VERSION in {source / '.cmake.conf'}")
    return match.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qt_source", type=pathlib.Path)
    parser.add_argument("out_dir", type=pathlib.Path, nargs="?")
    args = parser.parse_args()
    if not (args.qt_source / "src" / "corelib").is_dir():
        fail(f"{args.qt_source} is not a qt6-base source tree (no src/corelib)")

    version = qt_version(args.qt_source)
    component_list = HERE / f"qt-third-party-{version}.txt"
    if not component_list.is_file():
        fail(f"no {component_list.name} beside this script: list the components of Qt {version}")
    out_dir = args.out_dir or HERE / "third-party" / version
    attributions = read_attributions(args.qt_source / "src")
    components = read_components(component_list)
    missing = [c[0] for c in components if c[0] not in attributions]
    if missing:
        fail(f"no qt_attribution.json entry for {', '.join(missing)} in {args.qt_source}")

    qt_dir = out_dir / "qt-third-party"
    qt_dir.mkdir(parents=True, exist_ok=True)
    for old in qt_dir.glob("*.txt"):
        old.unlink()
    for attribution_id, library, extra in components:
        folder, entry = attributions[attribution_id]
        (qt_dir / f"{attribution_id}.txt").write_text(
            notice(folder, entry, library, extra), encoding="utf-8")
    for name in QT_OWN_LICENCES:
        (out_dir / f"Qt-{name}").write_text(
            read_text(args.qt_source / "LICENSES" / name), encoding="utf-8")
    print(f"collect_qt_licences: {len(components)} notices and Qt's licences in {out_dir}")


if __name__ == "__main__":
    main()
