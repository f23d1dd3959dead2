"""Orca on a private desktop, and a pupil who works the quiz with the keyboard
alone and knows only what Orca says.

    with Desktop(window_manager="openbox") as desk:
        speech = start_orca(desk)
        ...
        pupil = ListeningPupil(desk, speech)
        heard = pupil.press("Tab", until=lambda said: ...)

Orca follows the active window, so the desktop needs a window manager. Orca
runs with no synthesiser and writes each utterance to a log (orca_logged.py),
which is read as it grows; it is started through the Desktop and ended with it,
by process id.
"""

import os
import subprocess
import time

from desktop import DesktopError

HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"
START_TIMEOUT = 20.0  # seconds for Orca to come up
POLL = 0.02
QUIET = 0.12  # seconds of silence after which what a key caused is taken as said
ECHO_END = "}"  # Orca logs its key echo with the voice after the quote


class Utterance:
    def __init__(self, at, text):
        self.at = at  # seconds since the epoch, when Orca spoke it
        self.text = text

    def __repr__(self):
        return repr(self.text)


class SpeechLog:
    """What Orca said, one utterance a line, read as the log grows."""

    PREFIX = "SPEECH OUTPUT: '"

    def __init__(self, path):
        self.path = path
        self._offset = 0
        self._partial = b""

    def read(self):
        """The utterances logged since the last read; key echo left out."""
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                data = log.read()
        except FileNotFoundError:
            return []
        self._offset += len(data)
        lines = (self._partial + data).split(b"\n")
        self._partial = lines.pop()
        said = []
        for raw in lines:
            line = raw.decode("utf-8", errors="replace")
            stamp, _, message = line.partition(" ")
            if not message.startswith(self.PREFIX) or message.endswith(ECHO_END):
                continue
            if message.endswith("'"):
                said.append(Utterance(float(stamp), message[len(self.PREFIX):-1]))
        return said


def start_orca(desk):
    """Starts Orca with settings of its own (the desktop's fresh home) and waits
    until it has announced itself; returns its speech log."""
    log = os.path.join(desk.env["HOME"], "orca-speech.log")
    env = dict(desk.env)
    env["GSETTINGS_BACKEND"] = "memory"  # no dconf service: settings stay in the process
    errors_path = os.path.join(desk.env["HOME"], "orca-errors.log")
    with open(errors_path, "wb") as errors:
        orca = desk.start([SYSTEM_PYTHON, os.path.join(HERE, "orca_logged.py"), log],
                          env=env, stdout=errors, stderr=errors)

    def last_error():
        with open(errors_path, errors="replace") as errors:
            lines = [line.strip() for line in errors if line.strip()]
        return f": {lines[-1]}" if lines else ""

    speech = SpeechLog(log)
    deadline = time.monotonic() + START_TIMEOUT
    while not any(u.text for u in speech.read()):
        if orca.poll() is not None:
            raise DesktopError(f"Orca ended at start with status {orca.returncode}{last_error()}")
        if time.monotonic() > deadline:
            raise DesktopError(f"Orca did not start speaking{last_error()}")
        time.sleep(POLL)
    return speech


class ListeningPupil:
    """Presses keys through the X server (xdotool) and hears what Orca says."""

    def __init__(self, desk, speech):
        self.desk = desk
        self.speech = speech

    def listen(self, until, timeout):
        """Utterances until `until(said)` holds and Orca has gone quiet, or until
        `timeout` seconds have passed."""
        said = []
        deadline = time.monotonic() + timeout
        satisfied_at = None
        while time.monotonic() < deadline:
            fresh = self.speech.read()
            said += fresh
            if satisfied_at is None and until(said):
                satisfied_at = time.monotonic()
            if fresh:
                satisfied_at = satisfied_at and time.monotonic()
            elif satisfied_at is not None and time.monotonic() - satisfied_at > QUIET:
                break
            time.sleep(POLL)
        return said

    def press(self, key, until, timeout=2.0):
        """Presses one key; returns when it was pressed and what Orca said."""
        self.speech.read()  # what was said before the key is not its answer
        pressed = time.time()
        subprocess.run(["xdotool", "key", key], env=self.desk.env, check=True, timeout=10)
        return pressed, self.listen(until, timeout)
