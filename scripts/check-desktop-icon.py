#!/usr/bin/python3
"""Fails unless the icon that the desktop entry and the AppStream metainfo name is
installed where a desktop looks it up:

    check-desktop-icon.py PREFIX             (an installed tree, e.g. ROOT/usr)
    check-desktop-icon.py --install BUILD    (cmake --install BUILD into a folder of its own)

The Icon= key of every PREFIX/share/applications/*.desktop and the stock <icon> of
every PREFIX/share/metainfo/*.xml must be a bare icon name (no folder, no file
extension), and the hicolor theme must hold it among its applications' icons at
48 x 48, the size every desktop looks for an application's icon in. Prints the
name and the sizes found; exits 0 when everything named is installed, 1 with what
is missing.
"""

import argparse
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ICON_EXTENSIONS = (".png", ".svg", ".xpm")


def fail(message):
    sys.exit(f"check-desktop-icon: {message}")


def desktop_icons(applications):
    named = []
    for entry in sorted(os.listdir(applications)):
        if not entry.endswith(".desktop"):
            continue
        keys = configparser.ConfigParser(interpolation=None, strict=False)
        keys.optionxform = str  # keys are case-sensitive
        try:
            keys.read(os.path.join(applications, entry), encoding="utf-8")
            named.append((entry, keys["Desktop Entry"]["Icon"]))
        except (configparser.Error, KeyError):
            fail(f"{entry} has no Icon= in its [Desktop Entry] group")
    return named


def metainfo_icons(metainfo):
    named = []
    for entry in sorted(os.listdir(metainfo)):
        if not entry.endswith(".xml"):
            continue
        try:
            root = ElementTree.parse(os.path.join(metainfo, entry)).getroot()
        except ElementTree.ParseError as error:
            fail(f"{entry} cannot be read: {error}")
        named += [(entry, icon.text or "") for icon in root.iter("icon")
                  if icon.get("type") == "stock"]
    return named


def by_pixels(size):
    """Sorts a theme's size folders (16x16 ... 256x256) by their pixels, scalable last."""
    width = size.split("x")[0]
    return (0, int(width)) if width.isdigit() else (1, 0)


def installed_sizes(theme, name):
    """The sizes (folder names) at which the theme holds the application icon `name`."""
    if not os.path.isdir(theme):
        return []
    return [size for size in sorted(os.listdir(theme), key=by_pixels)
            if any(os.path.isfile(os.path.join(theme, size, "apps", name + extension))
                   for extension in ICON_EXTENSIONS)]


def check(prefix):
    share = os.path.join(prefix, "share")
    applications = os.path.join(share, "applications")
    if not os.path.isdir(applications):
        fail(f"{applications}: no desktop entries installed")
    named = desktop_icons(applications)
    if not named:
        fail(f"{applications}: no desktop entries installed")
    metainfo = os.path.join(share, "metainfo")
    if os.path.isdir(metainfo):
        named += metainfo_icons(metainfo)
    theme = os.path.join(share, "icons", "hicolor")
    for source, name in named:
        if not name or "/" in name or name.endswith(ICON_EXTENSIONS):
            fail(f"{source} names the icon {name!r}, not a bare icon name")
        sizes = installed_sizes(theme, name)
        if "48x48" not in sizes:
            fail(f"{source} names the icon {name!r}, which is not installed in hicolor at "
                 f"48x48 (installed at: {', '.join(sizes) or 'no size'})")
        print(f"{source}: icon {name!r} in hicolor at {', '.join(sizes)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("prefix", nargs="?", help="an installed tree, such as ROOT/usr")
    parser.add_argument("--install", metavar="BUILD", help="cmake --install this build first")
    parser.add_argument("--cmake", default="cmake", help="the cmake to install with")
    options = parser.parse_args()
    if bool(options.prefix) == bool(options.install):
        parser.error("give either PREFIX or --install BUILD")
    if options.prefix:
        check(options.prefix)
        return 0
    root = tempfile.mkdtemp(prefix="quiz-desktop-icon-")
    try:
        installed = subprocess.run(
            [options.cmake, "--install", options.install, "--prefix", "/usr"],
            env={**os.environ, "DESTDIR": root}, capture_output=True, text=True, timeout=60)
        if installed.returncode != 0:
            fail(f"cmake --install {options.install} failed: {installed.stderr.strip()}")
        check(os.path.join(root, "usr"))
    except (OSError, subprocess.SubprocessError) as error:
        fail(f"cmake --install {options.install}: {error}")
    finally:
        shutil.rmtree(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
