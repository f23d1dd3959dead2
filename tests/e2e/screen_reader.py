"""Orca on a private desktop, and a pupil who works the quiz with the keyboard
alone and knows only what Orca says.

    with Desktop(window_manager="openbox") as desk:
        speech = start_orca(desk)
        ...
        pupil = ListeningPupil(desk, speech)
        heard = pupil.press("Tab", until=lambda said: ...)

Orca follows the active window, so the desktop needs a window manager. The real
`orca` program runs, with a settings file of its own, and speaks through a
speech-dispatcher of the desktop's own (its configuration under the desktop's
XDG_CONFIG_HOME, its socket in the desktop's XDG_RUNTIME_DIR): the one output
module is speech-dispatcher's sd_generic, whose command appends each message's
text, as it starts to be spoken, to a log with the time; the log is read as it
grows. Both are started through the Desktop and ended with it, by process id.
"""

import json
import os
import subprocess
import time

import gi

from desktop import DesktopError

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

START_TIMEOUT = 20.0  # seconds for speech-dispatcher, then Orca, to come up
POLL = 0.02
QUIET = 0.12  # seconds of silence after which what a key caused is taken as said

# sd_generic runs its command through the shell for each piece of a message,
# with $DATA the text, SSML markup taken out, in single quotes (a quote in it
# escaped); $HOMEDIR is the home. One record per message: the time, a space, the
# text, a NUL (the text may hold any other character). A message is cut into
# pieces at a delimiter before a space, at a blank line and past the longest
# piece: the delimiter is a control character no text has, the longest piece
# longer than any; a blank line would still part a message in two records (no
# text of the catalogue has a line break). printf writes a short record with one
# write(2) to a file opened for appending, so a stop (which kills the command)
# leaves no part of one. sd_generic recodes the text to ISO 8859-1 for a language
# it has no charset for: Orca sets the desktop locale's language, "C" of C.UTF-8
# (or a text's own), so these three get UTF-8.
SPEECH_LOG = "speech.log"
MODULE_CONF = """\
GenericExecuteSynth "printf \\'%s %s\\\\0\\' \\"$(date +%s.%N)\\" \\'$DATA\\' >> $HOMEDIR/{log}"
GenericMaxChunkLength 1000000
GenericDelimiters "\x01"
AddVoice "en" "MALE1" "log"
AddVoice "ru" "MALE1" "log"
GenericLanguage "en" "english" "utf-8"
GenericLanguage "ru" "russian" "utf-8"
GenericLanguage "c" "c" "utf-8"
"""
# No sound: libao's null driver (from the home's .libao). No symbols spelled out
# by speech-dispatcher (no SymbolsPreproc): the log has what Orca sent. No server
# started by a client that finds none: it would be the system's.
SPEECHD_CONF = """\
AudioOutputMethod "libao"
LogLevel 3
LogDir "{logs}"
DisableAutoSpawn
DefaultLanguage "en"
AddModule "log" "sd_generic" "log.conf"
DefaultModule log
"""
# Orca's own settings, as its preferences dialog writes them, its defaults but
# two: no key echo (the log cannot tell the name of a key pressed from a thing
# said), no braille (there is no display).
ORCA_SETTINGS = {
    "general": {"enableKeyEcho": False, "enableBraille": False},
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}


def role_name(role):
    """The word for a role that a screen reader speaks: the role's localized
    name from the desktop's accessibility libraries, in the desktop's locale
    (the harness has it too). AT-SPI's own table since at-spi2-core 2.50
    (Debian 13: "button"); before it, ATK's (Debian 12: "push button")."""
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


class Utterance:
    def __init__(self, at, text):
        self.at = at  # seconds since the epoch, when speech-dispatcher began to speak it
        self.text = text

    def __repr__(self):
        return repr(self.text)


class SpeechLog:
    """What Orca said, one message a record, read as the log grows."""

    def __init__(self, path):
        self.path = path
        self._offset = 0
        self._partial = b""

    def read(self):
        """The utterances logged since the last read."""
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                data = log.read()
        except FileNotFoundError:
            return []
        self._offset += len(data)
        records = (self._partial + data).split(b"\0")
        self._partial = records.pop()
        said = []
        for record in records:
            stamp, _, text = record.decode("utf-8", errors="replace").partition(" ")
            said.append(Utterance(float(stamp), text))
        return said


def _own_processes(argv):
    """argv in a process namespace of its own, with its own /proc: Orca will not
    start beside another Orca of the same user (a second desktop's, or the
    machine's own), and looks for one among the processes it sees. Only root may
    make one; another user makes a user namespace first, its own user mapped to
    itself. The new /proc is mounted on the old one once that is private to the
    namespace, so that it is seen nowhere else; "/" is left as it is (in a
    chroot it is no mount point whose propagation could change)."""
    user = [] if os.geteuid() == 0 else ["--user", "--map-current-user"]
    return ["unshare", *user, "--pid", "--fork", "--mount", "--propagation", "unchanged",
            "--kill-child", "--", "/bin/sh", "-euc",
            'mount --make-private /proc && mount -t proc proc /proc && exec "$@"', "sh", *argv]


def _last_line(path):
    try:
        with open(path, errors="replace") as log:
            lines = [line.strip() for line in log if line.strip()]
    except FileNotFoundError:
        return ""
    return f": {lines[-1]}" if lines else ""


def start_speech_dispatcher(desk):
    """speech-dispatcher with the configuration above, in the foreground;
    ready once its socket is there. Returns the path of its speech log."""
    home = desk.env["HOME"]
    config = os.path.join(desk.env["XDG_CONFIG_HOME"], "speech-dispatcher")
    logs = os.path.join(home, "speech-dispatcher-logs")
    os.makedirs(os.path.join(config, "modules"))
    os.makedirs(logs)
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
        conf.write(SPEECHD_CONF.format(logs=logs))
    with open(os.path.join(config, "modules", "log.conf"), "w", encoding="utf-8") as conf:
        conf.write(MODULE_CONF.format(log=SPEECH_LOG))
    with open(os.path.join(home, ".libao"), "w", encoding="ascii") as libao:
        libao.write("default_driver=null\n")
    errors_path = os.path.join(home, "speech-dispatcher-errors.log")
    with open(errors_path, "wb") as errors:
        daemon = desk.start(["speech-dispatcher", "--run-single", "--timeout", "0",
                             "--config-dir", config],
                            env=desk.env, stdout=errors, stderr=errors)
    socket = os.path.join(desk.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    deadline = time.monotonic() + START_TIMEOUT
    while not os.path.exists(socket):
        if daemon.poll() is not None:
            raise DesktopError(f"speech-dispatcher ended at start with status "
                               f"{daemon.returncode}"
                               f"{_last_line(os.path.join(logs, 'speech-dispatcher.log'))}")
        if time.monotonic() > deadline:
            raise DesktopError("speech-dispatcher did not open its socket")
        time.sleep(POLL)
    return os.path.join(home, SPEECH_LOG)


def start_orca(desk):
    """Starts Orca with settings of its own and speech-dispatcher to speak
    through, and waits until it has announced itself; returns its speech log."""
    speech = SpeechLog(start_speech_dispatcher(desk))
    prefs = os.path.join(desk.env["XDG_DATA_HOME"], "orca")
    os.makedirs(prefs)
    with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as settings:
        json.dump(ORCA_SETTINGS, settings, indent=4)
    env = dict(desk.env)
    env["GSETTINGS_BACKEND"] = "memory"  # no dconf service: settings stay in the process
    errors_path = os.path.join(desk.env["HOME"], "orca-errors.log")
    with open(errors_path, "wb") as errors:
        orca = desk.start(_own_processes(["orca", "--user-prefs", prefs]),
                          env=env, stdout=errors, stderr=errors)
    deadline = time.monotonic() + START_TIMEOUT
    while not any(u.text for u in speech.read()):
        if orca.poll() is not None:
            raise DesktopError(f"Orca ended at start with status {orca.returncode}"
                               f"{_last_line(errors_path)}")
        if time.monotonic() > deadline:
            raise DesktopError(f"Orca did not start speaking{_last_line(errors_path)}")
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
