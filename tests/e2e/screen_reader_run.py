#!/usr/bin/python3
"""A pupil who cannot see the screen takes tests of the quiz with Orca.

    screen_reader_run.py --program PATH --catalogue PATH [--tests N ...] [--timeout SECONDS]
                         [--verbose]

On a private desktop (Xvfb, session and accessibility buses, openbox) with the
Orca screen reader, the pupil works the real program with the keyboard alone,
by the keys README teaches and the way every radio group behaves, and knows
only what Orca says. For each test: it opens the test from the menu and goes to
"Вопрос 1"; at each question it presses the step button and listens; it goes
into the option group (Tab, or Shift+Tab in test 1, whose tab order runs up the
window) and enters at the first option, none being chosen; three presses of
Down bring the other three answers, each chosen as the Down lands on it; Down
on round the group to the right answer; three keys back to the next step
button. It presses "Результат", goes back to the menu by Space on
"В главное меню", and takes the same test again by Space on the menu button
that has the focus there. At the end it presses "выход". At the question with
the longest answer it goes back to the step button the long way, through the
four answer boxes.

The pupil's keys are a fixed plan, not a search: the right answer is the one
the catalogue keys, and from the first option Down reaches it after the other
answers by the group's order, wrapping from the last option to the first.

What Orca said is what it handed the synthesiser (tests/e2e/screen_reader.py),
the words for roles the desktop's own. It is compared with the program's own
catalogue, as the program prints it (--catalogue, the catalogue_dump program,
tests/support):
- each prompt is spoken whole after the step press, with no other key;
- entering the group says the group's name once (Orca 48: once more, alone,
  just before the option), then presents the first option, not chosen;
- each Down presents the next option of the group, chosen, and says nothing
  else: neither the group's name (but for Orca 48, just before the option) nor
  anything more; a Down that leaves the focus where it was, or says nothing, is
  a failure;
- each answer is heard whole; an option beside an empty answer box is heard
  as that box, empty ("Ответ 3, пусто");
- back in the menu the focus is on the button of the test just taken;
- the result line is spoken after the press of "Результат", with no other key,
  and it is the full score;
- each answer box on the long way is read whole as the focus enters it.
Prints the keys each question took, one line per test with how long the slowest
prompt or result took to be spoken after its press, and the keys per question on
average, which must be at most 10. Exits 0 when all held, 1 with the reasons when not.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
import argparse  # noqa: E402
import json  # noqa: E402
import re  # noqa: E402
import signal  # noqa: E402
import subprocess  # noqa: E402
import time  # noqa: E402

from desktop import Desktop, DesktopError  # noqa: E402
from screen_reader import Atspi, ListeningPupil, role_name, start_orca  # noqa: E402

MENU_TITLE = "Морвалис"
BACK = "В главное меню"
EXIT = "выход"
GROUP = "Варианты ответов"  # the caption of the frame round the option group
# A prompt or the result is spoken "at once" when the press alone makes Orca say
# it, with no further key. How long that took is printed, not judged: a busy CI
# machine is no pupil's, and speed is measured, not asserted. The wait is long
# enough for a slow machine.
SPOKEN_WITHIN = 8.0  # seconds the run waits for it
# Each key the pupil presses brings speech; the pupil waits for it this long, so
# that on a busy machine what Orca says late is not taken for the next key's.
HEARD_WITHIN = 5.0  # seconds
LISTENING = 0.5  # seconds from a Space to the next with nothing between, at the least
GROUP_SIZE = 4  # option buttons in a test window
MOST_KEYS = 10  # keys per question on average that the stored tab orders allow
# Orca's own words for the state of a radio button, spoken before its role.
NOT_SELECTED = "not selected"
SELECTED = "selected"
# What Orca 43 gives the synthesiser for an ellipsis ("..."), in place of it;
# Orca 48 leaves the ellipsis to the synthesiser.
SPOKEN_ELLIPSIS = " dot dot dot "


class Failure(AssertionError):
    """The pupil could not go on: a button or a window that Orca never named."""


def spoken_as(text, utterance):
    """True when the utterance is the text, whole: Orca ends an utterance that
    ends in a letter or a digit with a full stop, and speaks an ellipsis in words
    or leaves it to the synthesiser; it changes nothing else."""
    for form in {text, text.replace("...", SPOKEN_ELLIPSIS)}:
        if utterance == form or (form[-1:].isalnum() and utterance == form + "."):
            return True
    return False


def named_as(name, role):
    """How Orca names an object of the role: its name, then the role's word."""
    return f"{name} {role_name(role)}"


def button(caption):
    return named_as(caption, Atspi.Role.PUSH_BUTTON)


def frame(title):
    return named_as(title, Atspi.Role.FRAME)


def is_role(utterance, role):
    """True when the utterance is the role's word, or ends in it."""
    word = role_name(role)
    return any(utterance.text == f or utterance.text.endswith(" " + f) for f in (word, word + "."))


def said_any(*texts):
    return lambda said: any(spoken_as(t, u.text) for t in texts for u in said)


def answer_box(n):
    """The name of the n-th answer box, 1 for the first."""
    return f"Ответ {n}"


def empty_slot(n):
    """The name of the option beside the n-th answer box while it holds no answer."""
    return f"{answer_box(n)}, пусто"


# Orca 48 says the name of a radio button's group (its labelling relation, or
# else the name of the panel round it) at every move from one option to
# another, unless the two are members of one group by AT-SPI's member-of
# relation, which Qt's AT-SPI bridge does not give; Orca 43 says it only as the
# panel is entered. Set from `orca --version`.
GROUP_AT_EVERY_MOVE = False
GROUP_AT_EVERY_MOVE_SINCE = 48  # the first Orca release measured to do so


def orca_release():
    """The major version of Debian's orca, as `orca --version` prints it."""
    try:
        answer = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                                timeout=30)
    except (OSError, subprocess.TimeoutExpired) as error:
        raise Failure(f"orca --version: {error}") from None
    found = re.search(r"(\d+)\.\d+", answer.stdout)
    if answer.returncode != 0 or not found:
        raise Failure(f"orca --version printed no version ({answer.stdout.strip()!r})")
    return int(found.group(1))


def _option_at(said):
    """Where Orca presented the option button last: (the index of its first
    utterance, of its last, its name, whether selected), or None. Orca says its
    name, its state and its role; Orca 43 says the name alone first and the
    state with the role after it, Orca 48 all three at once."""
    radio = re.escape(role_name(Atspi.Role.RADIO_BUTTON))
    state = rf"({re.escape(NOT_SELECTED)}|{re.escape(SELECTED)}) {radio}\.?"
    alone, after_name = re.compile(state), re.compile(rf"(.*?) {state}", re.S)
    for i in range(len(said) - 1, -1, -1):
        found = alone.fullmatch(said[i].text)
        if found and i > 0:
            return i - 1, i, said[i - 1].text, found.group(1) == SELECTED
        found = not found and after_name.fullmatch(said[i].text)
        if found:
            return i, i, found.group(1), found.group(2) == SELECTED
    return None


def option_in(said):
    """The option button Orca presented last: (its name, whether selected), or None."""
    at = _option_at(said)
    return at and (at[2], at[3])


def besides_option(said):
    """What Orca said beside the option it presented last, and beside the
    group's name said alone just before it where Orca names the group at every
    move between its options (see GROUP_AT_EVERY_MOVE)."""
    at = _option_at(said)
    if not at:
        return [u.text for u in said]
    first, last = at[0], at[1]
    if GROUP_AT_EVERY_MOVE and first > 0 and spoken_as(GROUP, said[first - 1].text):
        first -= 1
    return [u.text for u in said[:first] + said[last + 1:]]


class Tally:
    def __init__(self, number, again=False):
        self.number = number
        self.again = again  # the test taken a second time, from the menu it went back to
        self.prompts_at_once = 0
        self.answers_heard = 0
        self.answers = 0
        self.right_chosen = 0  # questions that ended with the keyed answer chosen
        self.downs_failed = 0  # Downs that said nothing, stayed or went astray
        self.score = None  # as the spoken result line gives it
        self.boxes_heard = 0  # the four answer boxes, as the focus enters each
        self.keys = []  # per question
        self.delays = []  # seconds from each press to its prompt or result spoken
        self.problems = []

    def line(self):
        score = "not spoken" if self.score is None else f"{self.score}/{len(self.keys)}"
        return (f"test {self.number}{' again' if self.again else ''}: score {score}, "
                f"prompts spoken at once "
                f"{self.prompts_at_once}/{len(self.keys)}, answers heard whole "
                f"{self.answers_heard}/{self.answers}, right answer chosen "
                f"{self.right_chosen}/{len(self.keys)}, Downs failed {self.downs_failed}, "
                f"answer boxes heard whole {self.boxes_heard}/4; keys per question: "
                + " ".join(str(len(k)) for k in self.keys)
                + (f"; spoken {max(self.delays):.2f} s after the press at the slowest"
                   if self.delays else ""))

    def passed(self):
        return not self.problems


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
        """Presses `key` until Orca names the button, as in the menu's list."""
        def a_button(said):
            return any(is_role(u, Atspi.Role.PUSH_BUTTON) for u in said)

        for _ in range(limit):
            _, said = self.press(key, a_button, HEARD_WITHIN, keys)
            if said_any(button(caption))(said):
                return
        raise Failure(f"{key} x{limit} never reached the button {caption!r}")

    def keys_to(self, caption, key, count, keys=None):
        """Presses `key` `count` times, as README teaches the way to a button;
        Orca must name the button at the last press."""
        for _ in range(count - 1):
            self.press(key, lambda said: bool(said), HEARD_WITHIN, keys)
        _, said = self.press(key, said_any(button(caption)), HEARD_WITHIN, keys)
        if not said_any(button(caption))(said):
            raise Failure(f"{key} x{count} did not reach the button {caption!r} "
                          f"(Orca said {said!r})")

    def activate(self, until, what):
        """Presses Space; returns when it was pressed."""
        pressed, said = self.press("space", until, 5.0)
        if not until(said):
            raise Failure(f"{what}: not heard (Orca said {said!r})")
        return pressed

    def open_test(self, test, again):
        """Opens the test from the menu: its button reached by Tab, or, to take
        it again, the button that has the focus back in the menu."""
        if not again:
            self.go_to(test["menu_caption"], "Tab", limit=12)
        self.activate(said_any(frame(test["window_caption"])),
                      f"the window {test['window_caption']!r}"
                      + (" again, from its button focused in the menu" if again else ""))

    def choose_by_down(self, k, answers, key, tally, keys):
        """In the option group by the plan a pupil knows of any radio group: in
        at the first option, none being chosen; Down three times to hear the
        other answers; Down on round the group to the keyed answer. Each Down
        must present the next option of the group, chosen. Returns the answers
        heard whole."""
        def problem(text):
            tally.problems.append(f"question {k}: {text}")

        def expected(place):
            """The name of the option at that place of the group: its answer, or
            for a blank one its box, empty."""
            answer = answers[place % GROUP_SIZE]
            return answer if answer.strip() else empty_slot(place % GROUP_SIZE + 1)

        def named(option, place):
            return spoken_as(expected(place), option[0])

        _, said = self.press(self.to_options, option_in, HEARD_WITHIN, keys)
        current = option_in(said)
        if not current:
            raise Failure(f"question {k}: {self.to_options} did not bring the option group "
                          f"(Orca said {said!r})")
        if not named(current, 0):
            problem(f"{self.to_options} entered the group at {current[0]!r}, not at the first "
                    f"option {expected(0)!r}")
        if current[1]:
            problem(f"entering the group chose {current[0]!r}")
        # The group's name once, before the option, as the panel entered:
        # "Варианты ответов panel."; where Orca names the group at every move,
        # also once more alone, just before the option.
        names = [i for i, u in enumerate(said) if GROUP in u.text]
        times = 2 if GROUP_AT_EVERY_MOVE else 1
        if (len(names) != times or not option_in(said[names[-1] + 1:])
                or not spoken_as(named_as(GROUP, Atspi.Role.PANEL), said[names[0]].text)
                or (times == 2 and not spoken_as(GROUP, said[names[1]].text))):
            problem(f"{self.to_options} into the group said its name {len(names)} times, not "
                    f"{'once as the panel and once alone' if times == 2 else 'once'} "
                    f"before the option (Orca said {said!r})")
        presented = [current[0]]
        downs = GROUP_SIZE - 1 + key % GROUP_SIZE
        for n in range(1, downs + 1):
            _, said = self.press("Down", option_in, HEARD_WITHIN, keys)
            moved = option_in(said)
            if not moved:
                failure = f"said nothing (Orca said {said!r})" if said else "said nothing"
            elif moved[0] == current[0]:
                failure = "left the focus where it was"
            elif not named(moved, n):
                failure = f"reached {moved[0]!r}, not the next option {expected(n)!r}"
            elif not moved[1]:
                failure = f"reached {moved[0]!r} but did not choose it"
            elif besides_option(said):
                extra = besides_option(said)
                failure = (f"said {extra!r} beside the option {moved[0]!r}"
                           + (", the group's name" if any(GROUP in t for t in extra) else ""))
            else:
                failure = None
            if failure:
                tally.downs_failed += 1
                problem(f"Down {n} of {downs} from {current[0]!r} {failure}")
            if moved:
                current = moved
                presented.append(moved[0])
        key_answer = answers[key - 1]
        if spoken_as(key_answer, current[0]) and current[1]:
            tally.right_chosen += 1
        else:
            problem(f"the right answer {key_answer!r} was not chosen: {downs} Downs ended on "
                    f"{current[0]!r}, {'chosen' if current[1] else 'not chosen'}")
        return {a for a in answers if a.strip() and any(spoken_as(a, p) for p in presented)}

    def hear_answer_boxes(self, answers, tally, keys):
        """From the option group on into the answer boxes, answer 1 first: each
        box is read whole as the focus enters it."""
        for n, answer in enumerate(answers, start=1):
            box = named_as(answer_box(n), Atspi.Role.TEXT)
            _, said = self.press(self.to_options, said_any(box), HEARD_WITHIN, keys)
            texts = [u.text for u in said]
            at = [i for i, t in enumerate(texts) if spoken_as(box, t)]
            if not at:
                raise Failure(f"the answer box {box!r} was not reached (Orca said {said!r})")
            after = texts[at[0] + 1:]
            if after and spoken_as(answer, after[0]):
                tally.boxes_heard += 1
            else:
                tally.problems.append(f"answer box {n}: {answer!r} not heard whole "
                                      f"(Orca said {said!r})")

    def take(self, test, tally):
        # test1's stored tab order runs up the window, the others' down it: from
        # the question box one way leads into the option group, the other past
        # "В главное меню" to the step button.
        first = test["number"] == 1
        self.to_options, self.to_step = ("shift+Tab", "Tab") if first else ("Tab", "shift+Tab")
        # At the question with the longest answer, which wraps in its box, the
        # pupil goes on through the answer boxes.
        long_way = 1 + max(range(len(test["questions"])),
                           key=lambda k: max(map(len, test["questions"][k]["answers"])))
        self.open_test(test, tally.again)
        # The focus starts on "В главное меню" in test1, in the question box
        # elsewhere; in a window opened again it is where the pupil left it, on
        # "В главное меню", next to "Вопрос 1" either way round.
        self.keys_to(self.steps[0], self.to_step, 1 if first or tally.again else 2)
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
            answers = question["answers"]
            heard = self.choose_by_down(k, answers, question["key"], tally, keys)
            tally.answers += sum(1 for a in answers if a.strip())
            tally.answers_heard += len(heard)
            for a in answers:
                if a.strip() and a not in heard:
                    tally.problems.append(f"question {k}: answer {a!r} not heard whole")
            if k == long_way:
                # On past the four answer boxes to the step button, the long way.
                self.hear_answer_boxes(answers, tally, keys)
                self.keys_to(self.steps[k], self.to_options, 1, keys)
            else:
                # The question box, "В главное меню", the next step button.
                self.keys_to(self.steps[k], self.to_step, 3, keys)
            tally.keys.append(keys)
            self.say(f"test {test['number']} question {k}: {len(keys)} keys: {' '.join(keys)}")
        results = self.catalogue["results"]
        pressed, said = self.press("space", said_any(*results), SPOKEN_WITHIN)
        spoken = [(n, u) for u in said for n, r in enumerate(results) if spoken_as(r, u.text)]
        if spoken:
            tally.score = spoken[0][0]
            tally.delays.append(spoken[0][1].at - pressed)
            if tally.score != len(test["questions"]):
                tally.problems.append(f"the result is {results[tally.score]!r}, not "
                                      f"{results[len(test['questions'])]!r}")
        else:
            tally.problems.append(f"no result spoken at once (Orca said {said!r})")
        self.keys_to(BACK, self.to_options, 1)
        in_menu = said_any(frame(MENU_TITLE))
        back_at = said_any(button(test["menu_caption"]))
        pressed = self.activate(lambda said: in_menu(said) and back_at(said),
                                f"the menu with the focus on {test['menu_caption']!r}")
        # A pupil hears the menu and the button it names out before pressing again
        # (Orca hands the text over at once; speaking it takes a moment).
        time.sleep(max(0.0, pressed + LISTENING - time.time()))


class TimeUp(Exception):
    pass


def report(tallies):
    """Prints each test's tally and its problems; True when all held and the
    keys per question were at most MOST_KEYS on average."""
    for tally in tallies:
        print(tally.line())
        for problem in tally.problems:
            print(f"  test {tally.number}, {problem}")
    counts = [len(keys) for tally in tallies for keys in tally.keys]
    few_enough = True
    if counts:
        average = sum(counts) / len(counts)
        few_enough = average <= MOST_KEYS
        print(f"keys per question: {average:.2f} on average over {len(counts)} questions "
              f"(at most {MOST_KEYS}{'' if few_enough else ': TOO MANY'})")
    return few_enough and all(t.passed() for t in tallies)


def main():
    parser = argparse.ArgumentParser(description="A pupil takes tests with Orca.")
    parser.add_argument("--program", required=True, help="the quiz's executable")
    parser.add_argument("--catalogue", required=True, help="the catalogue_dump executable")
    parser.add_argument("--tests", type=int, nargs="+",
                        help="the tests to take (default: every test of the catalogue)")
    parser.add_argument("--timeout", type=float, default=600.0, help="for the whole run, seconds")
    parser.add_argument("--verbose", action="store_true",
                        help="print what Orca said after each key")
    options = parser.parse_args()
    for path in (options.program, options.catalogue):
        if not os.access(path, os.X_OK):
            sys.exit(f"screen_reader_run: {path}: not an executable file")
    catalogue = json.loads(subprocess.run([options.catalogue], capture_output=True, check=True,
                                          timeout=30).stdout)
    tests = {t["number"]: t for t in catalogue["tests"]}
    options.tests = options.tests or list(tests)
    if not set(options.tests) <= set(tests):
        sys.exit(f"screen_reader_run: --tests: the catalogue holds tests {sorted(tests)}")

    def time_up(signum, frame):
        raise TimeUp(f"the run took longer than {options.timeout:.0f} s")

    signal.signal(signal.SIGALRM, time_up)
    signal.setitimer(signal.ITIMER_REAL, options.timeout)
    tallies = []
    failure = None
    try:
        with Desktop(window_manager="openbox") as desk:
            desk.adopt()
            global GROUP_AT_EVERY_MOVE
            GROUP_AT_EVERY_MOVE = orca_release() >= GROUP_AT_EVERY_MOVE_SINCE
            speech = start_orca(desk)
            process = desk.start([os.path.abspath(options.program)])
            pupil = ListeningPupil(desk, speech)
            run = Run(pupil, catalogue, options.verbose)
            said = pupil.listen(said_any(frame(MENU_TITLE)), 20.0)
            if not said_any(frame(MENU_TITLE))(said):
                raise Failure(f"Orca never named the menu (it said {said!r})")
            run.say("Orca names the menu")
            for number in options.tests:
                for again in (False, True):
                    tallies.append(Tally(number, again))
                    run.take(tests[number], tallies[-1])
                    run.say(tallies[-1].line())
            run.go_to(EXIT, "Tab", limit=12)
            pupil.press("space", lambda said: False, 0)
            status = process.wait(30)  # a sanitizer build checks for leaks as it ends
            if status != 0:
                raise Failure(f"{EXIT!r} ended the program with status {status}")
    except (DesktopError, Failure, TimeUp, subprocess.TimeoutExpired) as error:
        failure = error
    except KeyboardInterrupt:
        print("screen_reader_run: interrupted", file=sys.stderr)
        return 130
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
    passed = report(tallies)
    if failure:
        print(f"screen_reader_run: FAILED: {failure}", file=sys.stderr)
        return 1
    if not passed:
        print("screen_reader_run: FAILED", file=sys.stderr)
        return 1
    print("screen_reader_run: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
