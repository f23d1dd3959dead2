"""The one ending of a harness's run: its closing line and its exit status.

    sys.exit(reported("pupil_run", run, Failure, DesktopError))

run() does the harness's work and returns the words of its closing line
("passed" when it returns None). A failure of the kinds named ends the run with
"NAME: FAILED: reason" on standard error and status 1; a signal the desktop
turned into KeyboardInterrupt, or Ctrl+C, with "NAME: interrupted" and status
130. Anything else is a fault of the harness itself and keeps its traceback.
"""

import sys


def reported(name, run, *failures):
    try:
        closing = run()
    except failures as error:
        print(f"{name}: FAILED: {error}", file=sys.stderr, flush=True)
        return 1
    except KeyboardInterrupt as interrupt:
        why = f" ({interrupt})" if str(interrupt) else ""
        print(f"{name}: interrupted{why}", file=sys.stderr, flush=True)
        return 130
    print(f"{name}: {closing or 'passed'}", flush=True)
    return 0
