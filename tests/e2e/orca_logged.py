#!/usr/bin/python3
"""Debian's Orca screen reader with no synthesiser: every utterance is written, one
line each and flushed at once, to a file.

    orca_logged.py SPEECH_LOG [DEBUG_LOG]

Each line is what Orca would have spoken, as Orca itself logs it:
`SPEECH OUTPUT: '...'`. Orca takes its settings from $XDG_DATA_HOME/orca, so a
fresh home gives its defaults. Unlike `orca --replace` this ends no other Orca
running on the machine, and it does not refuse to start beside one. With
DEBUG_LOG, Orca's own debugging output (every event it saw) goes there as well.
"""

import logging
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: orca_logged.py SPEECH_LOG [DEBUG_LOG]")
    try:
        from orca import debug, orca, speech
    except ImportError:
        sys.exit("orca_logged: needs Debian's orca (python3 module orca)")
    if len(sys.argv) == 3:
        debug.debugLevel = debug.LEVEL_INFO
        debug.debugFile = open(sys.argv[2], "w", buffering=1, encoding="utf-8")

    # Orca logs each utterance through the logger "speech" before it hands it to
    # a synthesiser; a file handler flushes every line.
    handler = logging.FileHandler(sys.argv[1], mode="w", encoding="utf-8")
    handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
    logging.getLogger("speech").addHandler(handler)
    # No synthesiser and no sound device: the utterances are only logged.
    speech.init = lambda: None

    manager = orca.getSettingsManager()
    manager.activate(None, {"enableBraille": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
