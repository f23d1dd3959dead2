#!/usr/bin/python3
"""The step after linking the Windows program (app/windows/pe_load_config.py), on small
programs linked here by mingw-w64 with the program's own load configuration: what it
writes, as objdump reads it, and what it refuses.

    pe_load_config_test.py
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")
STEP = os.path.join(SOURCE, "app", "windows", "pe_load_config.py")
sys.dont_write_bytecode = True  # leaves the source folder as it is
sys.path.insert(0, os.path.dirname(STEP))
import pe_load_config  # noqa: E402

COMPILER = "x86_64-w64-mingw32-g++-posix"
OBJDUMP = "x86_64-w64-mingw32-objdump"
PROGRAM = """#include <windows.h>
int main() { return GetFileVersionInfoSizeW(L"x", nullptr) ? 1 : 0; }
"""


def objdump(path, *options):
    return subprocess.run([OBJDUMP, *options, path], check=True, capture_output=True,
                          text=True).stdout


def header_field(path, name):
    for line in objdump(path, "-p").splitlines():
        fields = line.split()
        if fields[:1] == [name]:
            return int(fields[1], 16)
    raise AssertionError(f"objdump -p shows no {name}")


def load_config_entry(path):
    """The entry as objdump -p prints it: (address, size)."""
    for line in objdump(path, "-p").splitlines():
        fields = line.split()
        if fields[:2] == ["Entry", "a"]:
            return int(fields[2], 16), int(fields[3], 16)
    raise AssertionError("objdump -p shows no entry a")


def section_address(path, name):
    for line in objdump(path, "-h").splitlines():
        fields = line.split()
        if len(fields) > 3 and fields[1] == name:
            return int(fields[3], 16) - header_field(path, "ImageBase")
    return None


def entry_offset(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    return pe + 24 + 112 + 8 * 10


def run_step(path):
    return subprocess.run([sys.executable, STEP, path], capture_output=True, text=True)


class PeLoadConfigTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which(COMPILER) is None:
            raise unittest.SkipTest(f"{COMPILER} is missing; run scripts/setup-debian.sh")
        cls.folder = tempfile.mkdtemp()
        source = os.path.join(cls.folder, "program.cpp")
        with open(source, "w") as file:
            file.write(PROGRAM)
        config = os.path.join(SOURCE, "app", "windows", "load_config.cpp")
        link = [COMPILER, "-std=c++20", "-O2", "-static", "-Wl,--gc-sections", source]
        cls.programs = {}
        # Stripped as the shipped program is, and not: one of them has an odd size.
        for name, extra in [("stripped", [config, "-s", "-Wl,--require-defined=_load_config_used"]),
                            ("with-symbols", [config, "-Wl,--require-defined=_load_config_used"]),
                            ("without-config", ["-s"])]:
            path = os.path.join(cls.folder, f"{name}.exe")
            subprocess.run([*link, *extra, "-o", path, "-lversion"], check=True)
            cls.programs[name] = path

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def copy(self, name):
        path = os.path.join(self.folder, f"copy-{name}-{self.id().rsplit('.', 1)[1]}.exe")
        shutil.copyfile(self.programs[name], path)
        return path

    def test_checksum_is_the_one_ld_writes(self):
        for name in ["stripped", "with-symbols", "without-config"]:
            with self.subTest(name), open(self.programs[name], "rb") as file:
                data = file.read()
                at = pe_load_config.Image(data).checksum_at
                self.assertEqual(pe_load_config.checksum(data, at),
                                 header_field(self.programs[name], "CheckSum"))

    def test_entry_points_at_the_structure_and_the_checksum_follows(self):
        for name in ["stripped", "with-symbols"]:
            with self.subTest(name):
                path = self.copy(name)
                self.assertEqual(load_config_entry(path), (0, 0), "ld filled the entry itself")
                with open(path, "rb") as file:
                    before = file.read()
                result = run_step(path)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertEqual(load_config_entry(path), (section_address(path, ".loadcfg"), 0x70))
                with open(path, "rb") as file:
                    after = file.read()
                at = pe_load_config.Image(after).checksum_at
                self.assertEqual(header_field(path, "CheckSum"), pe_load_config.checksum(after, at))
                # Nothing else changed: the entry and the checksum are 12 bytes.
                changed = [i for i in range(len(before)) if before[i] != after[i]]
                self.assertTrue(all(i in range(entry_offset(after), entry_offset(after) + 8)
                                    or i in range(at, at + 4) for i in changed), changed)

    def test_a_program_of_odd_size_is_mended_too(self):
        # Data after the last section (a signature, an installer's payload) may leave
        # the file an odd number of bytes long; its last byte is a word of its own.
        path = self.copy("stripped")
        with open(path, "ab") as file:
            file.write(b"\x01" if os.path.getsize(path) % 2 == 0 else b"\x01\x02")
        result = run_step(path)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(load_config_entry(path), (section_address(path, ".loadcfg"), 0x70))

    def test_a_second_run_leaves_the_same_bytes(self):
        path = self.copy("stripped")
        self.assertEqual(run_step(path).returncode, 0)
        with open(path, "rb") as file:
            once = file.read()
        self.assertEqual(run_step(path).returncode, 0)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), once)

    def test_refused_programs_are_left_as_they_are(self):
        def other_flags(data):
            image = pe_load_config.Image(data)
            raw_at = image.sections[b".loadcfg"][2]
            struct.pack_into("<H", data, raw_at + 0x4E, 0x200)

        def entry_elsewhere(data):
            struct.pack_into("<II", data, entry_offset(data), 0x1000, 0x70)

        def size_too_small(data):
            raw_at = pe_load_config.Image(data).sections[b".loadcfg"][2]
            struct.pack_into("<I", data, raw_at, 0x40)

        def text(data):
            data[:] = b"not a program\n"

        cases = [
            ("without-config", None, "no section .loadcfg"),
            ("stripped", other_flags, "DependentLoadFlags in .loadcfg is 0x200"),
            ("stripped", entry_elsewhere, "already points at 0x1000"),
            ("stripped", size_too_small, "gives a size of 64 bytes"),
            ("stripped", text, "not a Windows program"),
        ]
        for name, spoil, message in cases:
            with self.subTest(message):
                path = self.copy(name)
                with open(path, "r+b") as file:
                    data = bytearray(file.read())
                    if spoil:
                        spoil(data)
                    file.seek(0)
                    file.truncate()
                    file.write(data)
                result = run_step(path)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                with open(path, "rb") as file:
                    self.assertEqual(file.read(), bytes(data))


if __name__ == "__main__":
    unittest.main()
