#!/usr/bin/python3
"""A pupil who cannot see the screen takes tests of the quiz with Orca.

    screen_reader_run.py --program PATH --catalogue PATH [--tests N ...] [--timeout SECONDS]

On a private desktop (Xvfb, session and accessibility buses, openbox) with the
Orca screen reader, the pupil works the real program with the keyboard alone and
knows only what Orca says. For each test: it opens the test from the menu and
goes to "Вопрос 1"; at each question it presses the step button, listens, goes
into the option group, walks it with the arrow keys until it has heard every
answer, chooses the right one and goes back to the step button; it presses
"Результат", goes back to the menu, and at the end presses "выход". At the
question with the longest answer it goes back to the step button the long way,
through the four answer boxes.

What Orca said is compared with the program's own catalogue, as the program
prints it (--catalogue, the catalogue_dump program, tests/support):
- each prompt is spoken whole after the step press, with no other key;
- each answer is heard whole;
- the result line is spoken after the press of "Результат", with no other key;
- each answer box on that way is read whole as the focus enters it.
Prints the keys each question took, and one line per test with how long the
slowest prompt or result took to be spoken after its press. Exits 0 when all
held, 1 with the reasons when not.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
import argparse  # noqa: E402
import json  # noqa: E402
import signal  # noqa: E402
import subprocess  # noqa: E402
import time  # noqa: E402

from desktop import Desktop, DesktopError  # noqa: E402
from screen_reader import ListeningPupil, start_orca  # noqa: E402

MENU_TITLE = "Морвалис"
BACK = "В главное меню"
EXIT = "выход"
# A prompt or the result is spoken "at once" when the press alone makes Orca say
# it, with no further key. How long that took is printed, not judged: a busy CI
# machine is no pupil's, and speed is measured, not asserted. The wait is long
# enough for a slow machine.
SPOKEN_WITHIN = 8.0  # seconds the run waits for it
ARROWS = ["Down", "Right", "Up", "Left"]
OPPOSITE = {"Down": "Up", "Up": "Down", "Left": "Right", "Right": "Left"}


class Failure(AssertionError):
    """The pupil could not go on: a button or a window that Orca never named."""


def spoken_as(text, utterance):
    """True when the utterance is the text, whole: Orca ends an utterance that
    ends in a letter or a digit with a full stop, and changes nothing else."""
    return utterance == text or (text[-1:].isalnum() and utterance == text + ".")


def button(caption):
    return f"{caption} push button."


def frame(title):
    return f"{title} frame."


def said_any(*texts):
    return lambda said: any(spoken_as(t, u.text) for t in texts for u in said)


def option_in(said):
    """The option button Orca presented last: (its name, whether selected), or None."""
    for i in range(len(said) - 1, 0, -1):
        if said[i].text.endswith("radio button"):
            return said[i - 1].text, not said[i].text.startswith("not selected")
    return None


class Tally:
    def __init__(self, number):
        self.number = number
        self.prompts_at_once = 0
        self.answers_heard = 0
        self.answers = 0
        self.result_spoken = False
        self.boxes_heard = 0  # the four answer boxes, as the focus enters each
        self.keys = []  # per question
        self.delays = []  # seconds from each press to its prompt or result spoken
        self.problems = []

    def line(self):
        return (f"test {self.number}: prompts spoken at once {self.prompts_at_once}/"
                f"{len(self.keys)}, answers heard whole {self.answers_heard}/{self.answers}, "
                f"result spoken: {'yes' if self.result_spoken else 'no'}, answer boxes heard "
                f"whole {self.boxes_heard}/4; keys per question: "
                + " ".join(str(len(k)) for k in self.keys)
                + (f"; spoken {max(self.delays):.2f} s after the press at the slowest"
                   if self.delays else ""))

    def passed(self):
        return (self.prompts_at_once == len(self.keys) and self.answers_heard == self.answers
                and self.result_spoken and self.boxes_heard == 4)


class Run:
    def __init__(self, pupil, catalogue, verbose):
        self.pupil = pupil
        self.verbose = verbose
        self.catalogue = catalogue
        self.steps = catalogue["steps"]
        self.started = time.monotonic()

    def say(self, text):
        print(f"[{time.monotonic() - self.started:6.2f} s] {text}", flush=True)

    def press(self, key, until, timeout=2.0, keys=None):
        if keys is not None:
            keys.append(key)
        pressed, said = self.pupil.press(key, until, timeout)
        if self.verbose:
            self.say(f"{key}: " + " | ".join(f"{u.text} (+{u.at - pressed:.2f} s)" for u in said))
        return pressed, said

    def go_to(self, caption, key, keys=None, limit=8):
        """Presses `key` until Orca names the button."""
        for _ in range(limit):
            _, said = self.press(key, lambda said: bool(said), 1.0, keys)
            if said_any(button(caption))(said):
                return
        raise Failure(f"{key} x{limit} never reached the button {caption!r}")

    def activate(self, until, what):
        _, said = self.press("space", until, 5.0)
        if not until(said):
            raise Failure(f"{what}: not heard (Orca said {said!r})")

    def open_test(self, test):
        self.go_to(test["menu_caption"], "Tab", limit=12)
        self.activate(said_any(frame(test["window_caption"])),
                      f"the window {test['window_caption']!r}")

    def arrow(self, key, keys):
        """An arrow key in the option group: the option Orca presents next, or
        None when the focus stayed where it was."""
        _, said = self.press(key, option_in, 0.6, keys)
        return option_in(said)

    def walk_options(self, answers, key_answer, keys):
        """In the option group: arrows until every answer is heard, then along
        the shortest known way to the right one, chosen. The pupil learns which
        arrow leads from which option to which as it goes. Returns the answers
        heard whole."""
        current = None
        for _ in range(5):  # the option group is one stop, past the question box
            _, said = self.press(self.to_options, option_in, keys=keys)
            current = option_in(said)
            if current:
                break
        if not current:
            raise Failure("the option group was never reached")
        heard = {a for a in answers if spoken_as(a, current[0])}
        ways = {}  # option name -> {arrow: the option name it led to}
        turn = [0]  # the arrows are tried turning clockwise from the last that moved

        def untried(name):
            order = ARROWS[turn[0]:] + ARROWS[:turn[0]]
            return [a for a in order if a not in ways.get(name, {})]

        for _ in range(24):
            all_heard = len(heard) == len(answers)
            if all_heard and spoken_as(key_answer, current[0]):
                break
            path = self.way(ways, current[0], lambda name: spoken_as(key_answer, name)) \
                if all_heard else []
            if not path:  # explore: an arrow not tried yet, here or nearest
                path = untried(current[0])[:1] or self.way(ways, current[0], untried)[:1]
            if not path:
                break
            moved = self.arrow(path[0], keys)
            ways.setdefault(current[0], {})[path[0]] = moved[0] if moved else current[0]
            if moved:
                current = moved
                turn[0] = (ARROWS.index(path[0]) + 1) % len(ARROWS)
                heard |= {a for a in answers if spoken_as(a, current[0])}
        if not spoken_as(key_answer, current[0]):
            raise Failure(f"the right answer {key_answer!r} was never reached")
        if not current[1]:
            self.press("space", lambda said: bool(said), 1.0, keys)
        return heard

    @staticmethod
    def way(ways, start, goal):
        """The arrows along the shortest way from one option to the nearest
        other for which goal(name) holds, by the arrows tried and, where the way
        back is not tried yet, by the opposite arrow of one that was; empty when
        no way is known."""
        edges = {name: dict(tried) for name, tried in ways.items()}
        for name, tried in ways.items():
            for key, there in tried.items():
                if there != name:
                    edges.setdefault(there, {}).setdefault(OPPOSITE[key], name)
        paths, frontier = {start: []}, [start]
        while frontier:
            here = frontier.pop(0)
            if here != start and goal(here):
                return paths[here]
            for key, there in edges.get(here, {}).items():
                if there not in paths:
                    paths[there] = paths[here] + [key]
                    frontier.append(there)
        return []

    def hear_answer_boxes(self, answers, tally, keys):
        """From the option group on into the answer boxes, answer 1 first: each
        box is read whole as the focus enters it."""
        for n, answer in enumerate(answers, start=1):
            box = f"Ответ {n} text."
            _, said = self.press(self.to_options, said_any(box), 1.0, keys)
            texts = [u.text for u in said]
            if box not in texts:
                raise Failure(f"the answer box {box!r} was not reached (Orca said {said!r})")
            after = texts[texts.index(box) + 1:]
            if after and spoken_as(answer, after[0]):
                tally.boxes_heard += 1
            else:
                tally.problems.append(f"answer box {n}: {answer!r} not heard whole "
                                      f"(Orca said {said!r})")

    def take(self, test):
        tally = Tally(test["number"])
        # test1's stored tab order runs up the window, the others' down it: from
        # the question box one way leads into the option group, the other past
        # "В главное меню" to the step button.
        self.to_options, self.to_step = (("shift+Tab", "Tab") if test["number"] == 1
                                         else ("Tab", "shift+Tab"))
        # At the question with the longest answer, which wraps in its box, the
        # pupil goes on through the answer boxes.
        long_way = 1 + max(range(len(test["questions"])),
                           key=lambda k: max(map(len, test["questions"][k]["answers"])))
        self.open_test(test)
        self.go_to(self.steps[0], self.to_step)
        for k, question in enumerate(test["questions"], start=1):
            keys = []
            prompt = question["prompt"]
            pressed, said = self.press("space", said_any(prompt), SPOKEN_WITHIN, keys)
            spoken = [u for u in said if spoken_as(prompt, u.text)]
            if spoken:
                tally.prompts_at_once += 1
                tally.delays.append(spoken[0].at - pressed)
            else:
                tally.problems.append(f"question {k}: prompt not spoken at once "
                                      f"(Orca said {said!r})")
            answers = [a for a in question["answers"] if a.strip()]
            key_answer = question["answers"][question["key"] - 1]
            heard = self.walk_options(answers, key_answer, keys)
            tally.answers += len(answers)
            tally.answers_heard += len(heard)
            for a in answers:
                if a not in heard:
                    tally.problems.append(f"question {k}: answer {a!r} not heard whole")
            if k == long_way:
                # On past the four answer boxes to the step button, the long way.
                self.hear_answer_boxes(question["answers"], tally, keys)
                self.go_to(self.steps[k], self.to_options, keys)
            else:
                self.go_to(self.steps[k], self.to_step, keys)
            tally.keys.append(keys)
            self.say(f"test {test['number']} question {k}: {len(keys)} keys: {' '.join(keys)}")
        result = self.catalogue["results"][len(test["questions"])]
        pressed, said = self.press("space", said_any(result), SPOKEN_WITHIN)
        spoken = [u for u in said if spoken_as(result, u.text)]
        tally.result_spoken = bool(spoken)
        if spoken:
            tally.delays.append(spoken[0].at - pressed)
        if not tally.result_spoken:
            tally.problems.append(f"result {result!r} not spoken at once (Orca said {said!r})")
        self.go_to(BACK, self.to_options)
        self.activate(said_any(frame(MENU_TITLE)), "the menu")
        return tally


class TimeUp(Exception):
    pass


def main():
    parser = argparse.ArgumentParser(description="A pupil takes tests with Orca.")
    parser.add_argument("--program", required=True, help="the quiz's executable")
    parser.add_argument("--catalogue", required=True, help="the catalogue_dump executable")
    parser.add_argument("--tests", type=int, nargs="+", default=[1, 2])
    parser.add_argument("--timeout", type=float, default=240.0, help="for the whole run, seconds")
    parser.add_argument("--verbose", action="store_true",
                        help="print what Orca said after each key")
    options = parser.parse_args()
    for path in (options.program, options.catalogue):
        if not os.access(path, os.X_OK):
            sys.exit(f"screen_reader_run: {path}: not an executable file")
    catalogue = json.loads(subprocess.run([options.catalogue], capture_output=True, check=True,
                                          timeout=30).stdout)
    tests = {t["number"]: t for t in catalogue["tests"]}
    if not set(options.tests) <= set(tests):
        sys.exit(f"screen_reader_run: --tests: the catalogue holds tests {sorted(tests)}")

    def time_up(signum, frame):
        raise TimeUp(f"the run took longer than {options.timeout:.0f} s")

    signal.signal(signal.SIGALRM, time_up)
    signal.setitimer(signal.ITIMER_REAL, options.timeout)
    tallies = []
    try:
        with Desktop(window_manager="openbox") as desk:
            desk.adopt()
            speech = start_orca(desk)
            process = desk.start([os.path.abspath(options.program)])
            pupil = ListeningPupil(desk, speech)
            run = Run(pupil, catalogue, options.verbose)
            said = pupil.listen(said_any(frame(MENU_TITLE)), 20.0)
            if not said_any(frame(MENU_TITLE))(said):
                raise Failure(f"Orca never named the menu (it said {said!r})")
            run.say("Orca names the menu")
            for number in options.tests:
                tallies.append(run.take(tests[number]))
                run.say(tallies[-1].line())
            run.go_to(EXIT, "Tab", limit=12)
            pupil.press("space", lambda said: False, 0)
            status = process.wait(10)
            if status != 0:
                raise Failure(f"{EXIT!r} ended the program with status {status}")
    except (DesktopError, Failure, TimeUp, subprocess.TimeoutExpired) as error:
        print(f"screen_reader_run: FAILED: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("screen_reader_run: interrupted", file=sys.stderr)
        return 130
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
    for tally in tallies:
        print(tally.line())
        for problem in tally.problems:
            print(f"  test {tally.number}, {problem}")
    if not all(t.passed() for t in tallies):
        print("screen_reader_run: FAILED", file=sys.stderr)
        return 1
    print("screen_reader_run: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
