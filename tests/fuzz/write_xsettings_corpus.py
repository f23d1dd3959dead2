#!/usr/bin/python3
"""Writes the seed corpus of the XSETTINGS fuzz target, tests/fuzz/corpus/xsettings/.

The seeds are _XSETTINGS_SETTINGS properties as the desktops' settings managers
write them, laid out here field by field in either byte order (a big-endian
machine's manager writes its own): what GNOME's gsd-xsettings and Xfce's
xfsettingsd publish by default, and names and values at the format's edges.
Then the broken properties of the reader's table test (tests/ui/xsettings_test.cpp).

With --xsettingsd it also captures what Debian's xsettingsd publishes, on a
private Xvfb that it ends by process id: xsettingsd.bin.

    tests/fuzz/write_xsettings_corpus.py [--xsettingsd]
"""

import argparse
import os
import struct
import subprocess
import sys
import time

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "xsettings")

INTEGER, STRING, COLOR = 0, 1, 2


def padded(text):
    """The bytes of a name or a string, padded with zeros to a multiple of four."""
    data = text.encode() if isinstance(text, str) else text
    return data + b"\0" * (-len(data) % 4)


class Property:
    """The fields of a property in one byte order, written one after another."""

    def __init__(self, most_first):
        self.order = ">" if most_first else "<"
        self.data = b""

    def card(self, fmt, *values):
        self.data += struct.pack(self.order + fmt, *values)
        return self

    def start(self, serial, count):
        """The byte order (X's LSBFirst 0, MSBFirst 1), three unused bytes, the
        serial and the number of settings."""
        self.data += bytes([1 if self.order == ">" else 0, 0, 0, 0])
        return self.card("II", serial, count)

    def header(self, kind, name, last_change=0):
        encoded = name.encode()
        self.card("BBH", kind, 0, len(encoded))
        self.data += padded(encoded)
        return self.card("I", last_change)

    def setting(self, name, value, last_change=0):
        """An integer, a string, or a colour: four channels in the format's order
        (red, blue, green, alpha)."""
        if isinstance(value, int):
            return self.header(INTEGER, name, last_change).card("i", value)
        if isinstance(value, tuple):
            return self.header(COLOR, name, last_change).card("HHHH", *value)
        encoded = value.encode()
        self.header(STRING, name, last_change).card("I", len(encoded))
        self.data += padded(encoded)
        return self


def published(settings, most_first, serial):
    """A whole property of (name, value, last-change serial) settings."""
    prop = Property(most_first).start(serial, len(settings))
    for name, value, last_change in settings:
        prop.setting(name, value, last_change)
    return prop.data


# What gsd-xsettings of a GNOME 43 session publishes by default (a part).
GNOME = [
    ("Gtk/CursorThemeName", "Adwaita", 0), ("Gtk/CursorThemeSize", 24, 0),
    ("Net/DoubleClickTime", 400, 0), ("Net/DndDragThreshold", 8, 0),
    ("Gtk/FontName", "Cantarell 11", 0), ("Net/ThemeName", "Adwaita", 0),
    ("Net/IconThemeName", "Adwaita", 0), ("Net/CursorBlink", 1, 0),
    ("Net/CursorBlinkTime", 1200, 0), ("Gtk/CursorBlinkTimeout", 10, 0),
    ("Gtk/DecorationLayout", "appmenu:close", 0), ("Gtk/EnableAnimations", 1, 0),
    ("Gtk/EnablePrimaryPaste", 1, 0), ("Gtk/RecentFilesEnabled", 1, 0),
    ("Gtk/RecentFilesMaxAge", -1, 0), ("Gtk/ShellShowsAppMenu", 0, 0),
    ("Gtk/DialogsUseHeader", 1, 0), ("Gtk/IMModule", "", 0),
    ("Net/SoundThemeName", "freedesktop", 0), ("Net/EnableEventSounds", 1, 0),
    ("Net/EnableInputFeedbackSounds", 0, 0), ("Xft/Antialias", 1, 3),
    ("Xft/Hinting", 1, 3), ("Xft/HintStyle", "hintslight", 3), ("Xft/RGBA", "none", 3),
    ("Xft/DPI", 98304, 5), ("Gdk/WindowScalingFactor", 1, 5), ("Gdk/UnscaledDPI", 98304, 5),
    ("Gtk/OverlayScrolling", 1, 0), ("Gtk/KeynavUseCaret", 0, 0),
    ("Gtk/ColorScheme", "", 0), ("Fontconfig/Timestamp", 1735603200, 7),
]

# What xfsettingsd of an Xfce 4.18 session publishes by default (a part), colours too.
XFCE = [
    ("Net/ThemeName", "Adwaita", 1), ("Net/IconThemeName", "elementary", 1),
    ("Net/DoubleClickTime", 400, 1), ("Net/DoubleClickDistance", 5, 1),
    ("Net/DndDragThreshold", 8, 1), ("Net/CursorBlink", 1, 1), ("Net/CursorBlinkTime", 1200, 1),
    ("Net/SoundThemeName", "default", 1), ("Net/EnableEventSounds", 0, 1),
    ("Net/EnableInputFeedbackSounds", 0, 1), ("Xft/DPI", -1, 1), ("Xft/Antialias", -1, 1),
    ("Xft/Hinting", -1, 1), ("Xft/HintStyle", "hintnone", 1), ("Xft/RGBA", "none", 1),
    ("Gtk/CanChangeAccels", 0, 1),
    ("Gtk/ColorPalette", "black:white:gray50:red:purple:blue:light blue:green:yellow:orange:"
     "lavender:brown:goldenrod4:dodger blue:pink:light green:gray10:gray30:gray75:gray90", 1),
    ("Gtk/FontName", "Sans 10", 1), ("Gtk/MonospaceFontName", "Monospace 10", 1),
    ("Gtk/IconSizes", "", 1), ("Gtk/KeyThemeName", "", 1), ("Gtk/ToolbarStyle", "icons", 1),
    ("Gtk/ToolbarIconSize", 3, 1), ("Gtk/MenuImages", 1, 1), ("Gtk/ButtonImages", 1, 1),
    ("Gtk/MenuBarAccel", "F10", 1), ("Gtk/CursorThemeName", "", 1),
    ("Gtk/CursorThemeSize", 0, 1), ("Gtk/DecorationLayout", "menu:minimize,maximize,close", 1),
    ("Gtk/DialogsUseHeader", 0, 1), ("Gtk/TitlebarMiddleClick", "lower", 1),
    ("Gdk/WindowScalingFactor", 1, 1), ("Xfce/LastCustomDPI", 96, 2),
    ("Gtk/Accent", (0x3584, 0xe400, 0x1234, 0xffff), 2),
]

# Names and values at the format's edges: a name of each length modulo four, one of
# many bytes and one not in ASCII, a long string, the largest serials, a colour.
EDGES = [
    ("N", 1, 0xffffffff), ("Ne", 2, 0), ("Net", 3, 0), ("Net/", -2147483648, 0),
    ("Net/DoubleClickTime", 2147483647, 0x80000000),
    ("Net/" + "ОченьДлинноеИмя" * 20, 7, 0),
    ("Gtk/FontName", "Liberation Sans " + "x" * 1021, 0),
    ("Gtk/Empty", "", 0), ("Gtk/Black", (0, 0, 0, 0), 0), ("Gtk/White", (0xffff,) * 4, 0),
]


def desktops():
    """The whole properties, by file name."""
    seeds = {}
    for most_first, order in ((False, "lsb"), (True, "msb")):
        seeds[f"gnome-{order}.bin"] = published(GNOME, most_first, 12)
        seeds[f"xfce-{order}.bin"] = published(XFCE, most_first, 3)
        seeds[f"edges-{order}.bin"] = published(EDGES, most_first, 0xffffffff)
    seeds["none-published.bin"] = published([], False, 0)
    return seeds


def before_the_fault(most_first, settings):
    """The start of a property and one integer, so that nothing read so far is kept."""
    return Property(most_first).start(41, settings).setting("Net/DoubleClickTime", 1000, 3)


def broken():
    """The broken properties of the table test, by file name."""
    unknown_order = bytearray(before_the_fault(False, 1).data)
    unknown_order[0] = ord("l")
    return {
        "broken-unknown-byte-order.bin": bytes(unknown_order),
        "broken-more-counted-than-written.bin": before_the_fault(True, 2).data,
        "broken-unknown-type.bin":
            before_the_fault(False, 2).header(3, "Net/Other", 3).card("I", 1).data,
        "broken-name-longer-than-the-rest.bin":
            before_the_fault(True, 2).card("BBH", INTEGER, 0, 200).data + padded("Xft/DPI"),
        "broken-string-longer-than-the-rest.bin":
            before_the_fault(False, 2).header(STRING, "Net/ThemeName", 3).card("I", 9).data
            + padded("Adwaita"),
        "broken-string-of-4-gib.bin":
            before_the_fault(True, 2).header(STRING, "Net/ThemeName", 3).card("I", 0xffffffff)
            .data + padded("Adwaita"),
        "broken-colour-of-three-channels.bin":
            before_the_fault(False, 2).header(COLOR, "Gtk/Accent", 3).card("HHH", 1, 2, 3).data,
        "broken-empty-name.bin": before_the_fault(True, 2).setting("", 5, 3).data,
        "broken-name-given-twice.bin":
            before_the_fault(False, 2).setting("Net/DoubleClickTime", "x", 3).data,
        "broken-cut-in-a-name.bin": published(GNOME, False, 12)[:25],
        "broken-cut-in-the-padding.bin": published(EDGES, True, 1)[:18],
    }


# What xsettingsd is told to publish: its configuration's integers, strings and colours.
XSETTINGSD_CONFIG = """Net/DoubleClickTime 1000
Net/DoubleClickDistance 8
Net/ThemeName "Adwaita"
Gtk/FontName "Liberation Sans 11"
Gtk/CursorThemeSize 24
Xft/DPI 98304
Xft/HintStyle "hintslight"
Gtk/Accent (13700, 58368, 4660, 65535)
"""


def captured_from_xsettingsd():
    """The property xsettingsd publishes, read on a private X server."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
    from desktop import Desktop  # the one module that starts a private desktop
    from Xlib import X, display as xdisplay  # python3-xlib
    with Desktop(buses=False) as desk:
        config = os.path.join(desk.home, "xsettingsd.conf")
        with open(config, "w", encoding="utf-8") as out:
            out.write(XSETTINGSD_CONFIG)
        desk.start(["xsettingsd", f"--config={config}"], env=desk.env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = xdisplay.Display(desk.env["DISPLAY"])
        try:
            selection = x.intern_atom("_XSETTINGS_S0")
            settings = x.intern_atom("_XSETTINGS_SETTINGS")
            deadline = time.monotonic() + 15
            while time.monotonic() < deadline:
                owner = x.get_selection_owner(selection)
                value = owner.get_full_property(settings, settings) if owner != X.NONE else None
                if value:
                    return bytes(value.value)
                time.sleep(0.05)
            raise RuntimeError("xsettingsd did not publish its settings within 15 s")
        finally:
            x.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--xsettingsd", action="store_true",
                        help="also capture what xsettingsd publishes (needs Xvfb)")
    args = parser.parse_args()
    seeds = {**desktops(), **broken()}
    if args.xsettingsd:
        seeds["xsettingsd.bin"] = captured_from_xsettingsd()
    os.makedirs(CORPUS, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(CORPUS, name), "wb") as out:
            out.write(data)
    print(f"write_xsettings_corpus: {len(seeds)} seeds in {CORPUS}")


if __name__ == "__main__":
    sys.exit(main())
