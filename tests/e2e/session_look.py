#!/usr/bin/python3
"""The quiz looks the same in a desktop session as on a bare X server.

    session_look.py --program PATH --session GNOME|XFCE

Takes the screenshots of scripts/screenshots.py (the menu and test windows
mid-run) once bare and once with XDG_CURRENT_DESKTOP set to the
session, where Qt would load the session's platform theme, and compares them
pixel for pixel: colours, fonts and where each caption breaks are all in them.
The caret of a focused text box blinks, so either picture may catch it shown or
hidden; it is painted over in both (screenshots.py --mask-caret), at the place
each run's box gives for it, and every other pixel is compared.
Exits 0 when every picture is the same, 1 naming those that differ (kept for a
look in the folder it names).
"""

import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

SCREENSHOTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                           "screenshots.py")


def shoot(program, out, session=None):
    command = ["/usr/bin/python3", SCREENSHOTS, "--program", program, "--out", out,
               "--mask-caret"]
    if session:
        command += ["--session", session]
    taken = subprocess.run(command, capture_output=True, text=True, timeout=60)
    if taken.returncode != 0:
        sys.exit(f"session_look: screenshots {session or 'bare'} failed: {taken.stderr.strip()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--session", required=True)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    work = tempfile.mkdtemp(prefix="quiz-session-look-")
    bare, session = os.path.join(work, "bare"), os.path.join(work, options.session)
    shoot(program, bare)
    shoot(program, session, options.session)
    pictures = sorted(os.listdir(bare))
    if not pictures or sorted(os.listdir(session)) != pictures:
        sys.exit(f"session_look: FAILED: pictures bare {pictures}, in the session "
                 f"{sorted(os.listdir(session))}")
    differ = [name for name in pictures
              if not filecmp.cmp(os.path.join(bare, name), os.path.join(session, name),
                                 shallow=False)]
    if differ:
        print(f"session_look: FAILED: in the {options.session} session {', '.join(differ)} "
              f"differ from the bare server (pictures in {work})", file=sys.stderr)
        return 1
    shutil.rmtree(work)
    print(f"session_look: {options.session}: {', '.join(pictures)} the same as bare")
    return 0


if __name__ == "__main__":
    sys.exit(main())
