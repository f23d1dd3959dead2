"""What a pupil sees on the X screen, read without the program's help: the windows
mapped (xwininfo), the pixels of the screen (ImageMagick's import) and the texts in a
part of it (Debian's tesseract, Russian).

OCR of small bold captions is imperfect, so texts are never compared for equality:
`closest` picks which of the texts that could stand there the OCR is most like, and a
read counts only when that is the expected one and close enough.
"""

import difflib
import os
import re
import shutil
import subprocess
import time

POLL = 0.1      # seconds between two looks at the screen
OCR_SCALE = 3   # small captions are read far better scaled up first
MATCH = 0.75    # how like its text an OCR must be, 0 to 1

# Letters tesseract may give in Latin for the Cyrillic ones that look the same.
_LOOKALIKES = str.maketrans("aceopxyABCEHKMOPTX3", "асеорхуАВСЕНКМОРТХЗ")


class Failure(AssertionError):
    """What the pupil expected and what the screen showed instead."""


def normalised(text):
    """A text as OCR can be expected to give it back: no spaces, one case, Cyrillic."""
    return re.sub(r"\s+", "", text.translate(_LOOKALIKES)).lower().replace("ё", "е")


def closest(seen, candidates):
    """The index of the candidate text most like `seen` and how like it is (0 to 1)."""
    seen = normalised(seen)
    ratios = [difflib.SequenceMatcher(None, seen, normalised(c)).ratio() for c in candidates]
    best = max(range(len(candidates)), key=ratios.__getitem__)
    return best, ratios[best]


class Screen:
    """One X display, looked at through the command-line tools."""

    def __init__(self, env, scratch, keep=None):
        self.env = env
        self.scratch = scratch
        self.keep = keep       # where a read that failed is left, as the OCR saw it
        self.ocr_reads = 0     # every OCR run
        self.ocr_retries = 0   # reads that had to be taken again

    def _run(self, command, timeout=30):
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=timeout)
        if result.returncode != 0:
            raise Failure(f"{command[0]} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    # --- windows -------------------------------------------------------------

    def windows(self, program_class):
        """The mapped top-level windows of a program (by its WM_CLASS):
        {title: (window id, (x, y, width, height))}."""
        tree = self._run(["xwininfo", "-root", "-children"]).decode(errors="replace")
        found = {}
        for line in tree.splitlines():
            match = re.match(r'\s+(0x[0-9a-f]+) "(.*)": \("([^"]*)" "[^"]*"\)', line)
            if not match or match.group(3) != program_class:
                continue
            try:
                info = self._run(["xwininfo", "-id", match.group(1)]).decode(errors="replace")
            except Failure:
                continue  # gone between the two looks
            if "IsViewable" not in info:
                continue
            numbers = dict(re.findall(
                r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info))
            found[match.group(2)] = (match.group(1), tuple(int(numbers[key]) for key in (
                "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")))
        return found

    # --- pixels --------------------------------------------------------------

    def shot(self):
        """The whole screen now, as a Picture."""
        path = os.path.join(self.scratch, "screen.ppm")
        self._run(["import", "-window", "root", "-depth", "8", f"ppm:{path}"])
        return Picture(path)

    def save_window(self, window_id, path):
        self._run(["import", "-window", window_id, path])

    # --- texts ---------------------------------------------------------------

    def read(self, picture, rect, line=True, faint=False):
        """The text tesseract reads in a rectangle of the screen (x, y, w, h); `faint`
        reads grey text (a menu's disabled items) as black."""
        self.ocr_reads += 1
        crop = os.path.join(self.scratch, "crop.ppm")
        scaled = os.path.join(self.scratch, "crop.png")
        picture.save_part(rect, crop)
        # Grey, scaled up smoothly, the face's colour stretched to white, a margin.
        self._run(["convert", crop, "-colorspace", "Gray", "-filter", "Catrom",
                   "-resize", f"{OCR_SCALE * 100}%", "-normalize",
                   *(["-threshold", "85%"] if faint else []),
                   "-bordercolor", "white", "-border", "20", scaled])
        text = self._run(["tesseract", scaled, "-", "-l", "rus", "--psm", "7" if line else "6"])
        return " ".join(text.decode(errors="replace").split())

    def wait_for_text(self, what, rect, candidates, expected, timeout, line=True, faint=False):
        """Reads the rectangle until the OCR is most like candidates[expected]; returns
        what it read. The screen may not have been repainted at the first look."""
        deadline = time.monotonic() + timeout
        while True:
            seen = self.read(self.shot(), rect, line, faint)
            best, ratio = closest(seen, candidates)
            if best == expected and ratio >= MATCH:
                return seen
            if time.monotonic() > deadline:
                if self.keep:
                    shutil.copy(os.path.join(self.scratch, "crop.png"),
                                os.path.join(self.keep, "failed-read.png"))
                raise Failure(f"{what}: expected {candidates[expected]!r}, read {seen!r} "
                              f"(most like {candidates[best]!r}, {ratio:.2f})")
            self.ocr_retries += 1
            time.sleep(POLL)


class Picture:
    """A screenshot as RGB bytes (binary PPM, as ImageMagick writes it)."""

    def __init__(self, path):
        with open(path, "rb") as ppm:
            data = ppm.read()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        if not header or header.group(3) != b"255":
            raise Failure(f"{path}: not an 8-bit binary PPM")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def row(self, y, x0, x1):
        return self.pixels[3 * (y * self.width + x0):3 * (y * self.width + x1)]

    def save_part(self, rect, path):
        x, y, w, h = rect
        with open(path, "wb") as ppm:
            ppm.write(b"P6 %d %d 255\n" % (w, h))
            for line in range(y, y + h):
                ppm.write(self.row(line, x, x + w))

    def runs(self, y, x0, x1, colour):
        """The stretches [start, end) of the row y between x0 and x1 in one colour,
        as screen x; a button's face shows as one such stretch across it."""
        found, start = [], None
        wanted = bytes(colour)
        row = self.row(y, x0, x1)
        for i in range(x1 - x0 + 1):
            inside = i < x1 - x0 and row[3 * i:3 * i + 3] == wanted
            if inside and start is None:
                start = i
            elif not inside and start is not None:
                found.append((x0 + start, x0 + i))
                start = None
        return found
