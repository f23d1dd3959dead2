# One-command entry points; see README.md.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: setup configure build run test bench bench-startup package clean

setup:
	@scripts/setup-debian.sh

configure: setup
	@cmake --preset default -B $(BUILD) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/morvalis-quiz

# ctest in two rounds: every test but the Orca runs, JOBS at a time; then the Orca
# runs, which mostly wait for speech, all side by side in a round of their own, where
# no busy test slows what they hear. Both rounds run; the status is the first failure.
SCREEN_READER_JOBS ?= 5
ctest_rounds = $(2) ctest --test-dir $(1) --output-on-failure -j $(JOBS) -LE screen-reader; \
	first=$$?; \
	$(2) ctest --test-dir $(1) --output-on-failure -j $(SCREEN_READER_JOBS) -L screen-reader && \
	exit $$first

test: build
	$(call ctest_rounds,$(BUILD))

# The catalogue's snapshot written anew from the banks; prints what changed.
.PHONY: snapshot
snapshot: build
	@scripts/write-catalogue-snapshot.sh $(BUILD)

bench: build
	@python3 bench/run.py $(BUILD)/bench

bench-startup: build
	@scripts/bench-startup.sh $(BUILD)

# The whole test suite built with AddressSanitizer, LeakSanitizer and UBSan, in its
# own build directory. The options also hold while the build lists the test cases.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

.PHONY: test-sanitize
test-sanitize: setup
	@cmake --preset sanitize -B $(SANITIZE_BUILD) $(CMAKE_ARGS) >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	$(call ctest_rounds,$(SANITIZE_BUILD),$(SANITIZE_ENV))

# Every fuzz target (the readers of outside data, libFuzzer with ASan and UBSan) for
# FUZZ_SECONDS each, in its own build directory; non-zero with the input when one
# finds a fault.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1

.PHONY: fuzz
fuzz: setup
	@cmake --preset fuzz -B $(FUZZ_BUILD) $(CMAKE_ARGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz.sh $(FUZZ_BUILD)

# The Debian packages (debian/, dpkg-buildpackage) into $(BUILD)/package, and their
# check: lintian, hardening, desktop entry and AppStream, an install/remove cycle in a
# throwaway root, cmake --install for /usr/local.
.PHONY: package-check
package: setup
	@scripts/build-package.sh $(BUILD)

package-check: build
	@scripts/check-package.sh $(BUILD)

# Pictures of the menu and of a test window mid-run, into docs/screenshots/.
.PHONY: screenshots
screenshots: configure
	@scripts/screenshots.sh $(BUILD)

# The program for 64-bit Windows, $(WINDOWS_BUILD)/morvalis-quiz.exe, with its
# portable zip, its installer and its Windows Installer package: the windows preset,
# cross-compiled with mingw-w64 against a static Qt, which scripts/build-qt-windows.sh
# builds once into a cache outside the clone (the configure finds it there), and
# GoogleTest built in the same tree from Debian's source for the tests, which run
# under Wine (make test-windows). With SIGN_CERT=... SIGN_KEY=... (a school's
# code-signing certificate and key) the files handed out are signed
# (scripts/sign-windows.sh). The build preset is the configure preset's folder and
# nothing more; CMake 3.25 takes no other folder with it, so the folder is named here.
WINDOWS_BUILD ?= build-windows
.PHONY: windows test-windows
windows: setup
	@scripts/build-qt-windows.sh >/dev/null
	@cmake --preset windows -B $(WINDOWS_BUILD) $(CMAKE_ARGS) >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@scripts/package-windows.sh $(WINDOWS_BUILD)

# Every test of the Windows build under Wine on a private X server: the core and
# widget tests, a pupil's run of the real program, the installer, the MSI, signing.
# The pupil's texts come from the Linux build's catalogue.
test-windows: windows build
	@scripts/test-windows.sh $(WINDOWS_BUILD) $(BUILD)

# The Windows program's menu and a test window under Wine, into docs/screenshots/
# beside the Linux ones: taken by the pupil's run of test-windows.
.PHONY: windows-screenshots
windows-screenshots: windows build
	@python3 tests/windows/wine_pupil_run.py --program $(WINDOWS_BUILD)/morvalis-quiz.exe \
		--catalogue $(BUILD)/tests/catalogue_dump --screenshots docs/screenshots

# Every C++ file git knows, checked against .clang-format; `make format` rewrites them.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
.PHONY: format format-check
format-check:
	@scripts/setup-debian.sh clang-format
	@clang-format --dry-run -Werror $(FORMAT_FILES) && echo "format-check: $(words $(FORMAT_FILES)) files formatted"

format:
	@scripts/setup-debian.sh clang-format
	@clang-format -i $(FORMAT_FILES)

# Every Python script and harness git knows, through flake8 (its settings in .flake8).
LINT_FILES = $(shell git ls-files '*.py')
.PHONY: lint
lint:
	@scripts/setup-debian.sh flake8
	@flake8 $(LINT_FILES) && echo "lint: $(words $(LINT_FILES)) Python files clean"

clean:
	rm -rf $(BUILD)
