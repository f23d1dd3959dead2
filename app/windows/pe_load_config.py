#!/usr/bin/python3
"""Points a 64-bit Windows program's load-configuration entry at the structure it
defines in its section .loadcfg (app/windows/load_config.cpp), after linking:

    pe_load_config.py PROGRAM.exe

The GNU ld of Debian 12 (binutils 2.40) leaves the entry empty even when the program
defines `_load_config_used`, so Windows would never see the structure, nor its
DependentLoadFlags. This writes the entry (the section's address and the size the
structure gives as its first field) and the header's checksum anew, and nothing
else: the same input gives the same bytes, and a program whose entry already points
there (a newer ld fills it) is left as it is. It refuses, with one line and exit
status 1, anything that is not such a program, a structure that does not ask for
System32 alone, and an entry that points elsewhere.
"""

import array
import struct
import sys

SECTION = b".loadcfg"
LOAD_CONFIG = 10  # the index of the load-configuration entry among the data directories
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
DEPENDENT_LOAD_FLAGS = 0x4E  # its place in IMAGE_LOAD_CONFIG_DIRECTORY64
PE32_PLUS = 0x20B


class ImageError(ValueError):
    """The file is not a program this step can mend; the message says why."""


class Image:
    """The headers of a PE32+ image that this step reads and writes, as offsets into
    its bytes."""

    def __init__(self, data):
        self.data = data
        if len(data) < 0x40 or data[:2] != b"MZ":
            raise ImageError("not a Windows program (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ImageError("not a Windows program (no PE header)")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        self.optional = pe + 24
        if struct.unpack_from("<H", data, self.optional)[0] != PE32_PLUS:
            raise ImageError("not a 64-bit Windows program (no PE32+ header)")
        self.checksum_at = self.optional + 64
        directories = struct.unpack_from("<I", data, self.optional + 108)[0]
        if directories <= LOAD_CONFIG:
            raise ImageError("the header has no load-configuration entry")
        self.entry_at = self.optional + 112 + 8 * LOAD_CONFIG
        table = self.optional + optional_size
        self.sections = {}
        for at in range(table, table + 40 * sections, 40):
            name, virtual_size, address, raw_size, raw_at = struct.unpack_from(
                "<8sIIII", data, at)
            self.sections[name.rstrip(b"\0")] = (address, min(virtual_size, raw_size), raw_at)

    def entry(self):
        return struct.unpack_from("<II", self.data, self.entry_at)

    def load_config(self):
        """Where the structure of .loadcfg lies (its address) and its size, checked."""
        if SECTION not in self.sections:
            raise ImageError("no section .loadcfg: the program defines no load configuration")
        address, size, raw_at = self.sections[SECTION]
        declared = struct.unpack_from("<I", self.data, raw_at)[0] if size >= 4 else 0
        if not DEPENDENT_LOAD_FLAGS + 2 <= declared <= size:
            raise ImageError(f"the structure in .loadcfg gives a size of {declared} bytes, "
                             f"which does not fit between its DependentLoadFlags and {size} bytes")
        flags = struct.unpack_from("<H", self.data, raw_at + DEPENDENT_LOAD_FLAGS)[0]
        if flags != LOAD_LIBRARY_SEARCH_SYSTEM32:
            raise ImageError(f"DependentLoadFlags in .loadcfg is {flags:#x}, not "
                             f"LOAD_LIBRARY_SEARCH_SYSTEM32 ({LOAD_LIBRARY_SEARCH_SYSTEM32:#x})")
        return address, declared


def checksum(data, checksum_at):
    """The PE header's checksum of `data` (as imagehlp's CheckSumMappedFile): the
    16-bit words added with their carries folded back in, the checksum field
    itself left out, and then the file's length."""
    padding = b"\0" * (len(data) % 2)
    words = array.array("H")
    words.frombytes(bytes(data[:checksum_at]) + b"\0\0\0\0" + bytes(data[checksum_at + 4:])
                    + padding)
    if sys.byteorder == "big":
        words.byteswap()
    total = sum(words)
    while total > 0xFFFF:
        total = (total & 0xFFFF) + (total >> 16)
    return total + len(data)


def point_entry(data):
    """`data` with its load-configuration entry pointing at .loadcfg's structure and
    its checksum rewritten; `data` itself when the entry already points there."""
    image = Image(data)
    wanted = image.load_config()
    present = image.entry()
    if present == wanted:
        return data
    if present != (0, 0):
        raise ImageError(f"the load-configuration entry already points at {present[0]:#x} "
                         f"({present[1]} bytes), not at .loadcfg ({wanted[0]:#x})")
    mended = bytearray(data)
    struct.pack_into("<II", mended, image.entry_at, *wanted)
    struct.pack_into("<I", mended, image.checksum_at, checksum(mended, image.checksum_at))
    return bytes(mended)


def main(arguments):
    if len(arguments) != 1:
        print("usage: pe_load_config.py PROGRAM.exe", file=sys.stderr)
        return 2
    path = arguments[0]
    try:
        with open(path, "rb") as program:
            data = program.read()
        mended = point_entry(data)
    except (OSError, ImageError, struct.error) as error:
        print(f"pe_load_config: {path}: {error}", file=sys.stderr)
        return 1
    if mended is not data:
        with open(path, "r+b") as program:
            program.write(mended)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
