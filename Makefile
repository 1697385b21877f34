# fieldops: `make` builds into build/ (the game is build/fieldops), `make play` builds the game
# alone and starts it, `make test` runs every test, `make bench` the benchmarks, `make bench-level`
# a whole level timed; `make crash-test`, `make soak` and `make fuzz` the long reliability runs;
# `make install` / `make uninstall` (PREFIX, DESTDIR) put the game in place as a desktop program.
# Each first installs what is missing.

BUILD_DIR       := build
ASAN_DIR        := build-asan
BUILD_TYPE      := RelWithDebInfo
ASAN_BUILD_TYPE := RelWithDebInfo
TEST_JOBS       := 2
TEST_TIMEOUT    := 300
ARGS            :=
RUNS            := 1000
FUZZ_DIR        := build-fuzz
FUZZ_SECONDS    := 60
PREFIX          ?= /usr/local

CMAKE_FLAGS      = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
ASAN_CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(ASAN_BUILD_TYPE) -DFIELDOPS_SANITIZE=ON -DFIELDOPS_BENCH=OFF
CTEST            = ctest --output-on-failure --no-tests=error -j$(TEST_JOBS) --timeout $(TEST_TIMEOUT)
FORMAT_DIRS      = src tests bench fuzz

# Sanitizer defaults for `make test-asan`; values already in the environment win.
export ASAN_OPTIONS  ?= detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

.PHONY: all deps build game play install uninstall test bench bench-level bench-compare asan test-asan crash-test soak fuzz format format-check clean

all: build

deps:
	@bash tools/install-deps.sh -q

# configure DIR FLAGS: runs cmake's configure step unless DIR already holds a build system. A
# directory whose configure failed half-way is configured again with its cached settings.
define configure
	@if [ ! -f $(1)/build.ninja ]; then \
	    if [ -f $(1)/CMakeCache.txt ]; then cmake -S . -B $(1); \
	    else cmake -S . -B $(1) $(2); fi; \
	fi
endef

build: deps
	$(call configure,$(BUILD_DIR),$(CMAKE_FLAGS))
	cmake --build $(BUILD_DIR)

# The game and its window module only: no tests, no benchmarks.
game: deps
	$(call configure,$(BUILD_DIR),$(CMAKE_FLAGS))
	cmake --build $(BUILD_DIR) --target fieldops

play: game
	$(BUILD_DIR)/fieldops $(ARGS)

# The program, its window module, a menu entry, icons, AppStream metadata and a man page under
# PREFIX (default /usr/local), each path led by DESTDIR when it is set.
install: game
	cmake --build $(BUILD_DIR) --target fieldops_icon_files
	DESTDIR="$(DESTDIR)" tools/install.sh -b $(BUILD_DIR) -p $(PREFIX)

uninstall:
	DESTDIR="$(DESTDIR)" tools/install.sh -b $(BUILD_DIR) -p $(PREFIX) -u

test: build
	$(CTEST) --test-dir $(BUILD_DIR)

bench: build
	@test -x $(BUILD_DIR)/fieldops_bench || { echo "no benchmarks built (bench/ has no sources)"; exit 1; }
	$(BUILD_DIR)/fieldops_bench $(ARGS)

# This tree against BASE=<commit> (built in a worktree under /tmp): interleaved runs of the
# benchmarks and bench/scenarios/ on one pinned core, a table of medians and spreads.
bench-compare: build
	@test -n "$(BASE)" || { echo "usage: make bench-compare BASE=<commit> [ARGS='--runs 9 --filter busy']"; exit 2; }
	tools/bench-compare.py --base $(BASE) --build $(BUILD_DIR) $(ARGS)

# A whole level played by the autopilot, timed from start-up (wall time and peak memory).
bench-level: build
	tools/bench-level.sh $(BUILD_DIR)

asan: deps
	$(call configure,$(ASAN_DIR),$(ASAN_CMAKE_FLAGS))
	cmake --build $(ASAN_DIR)

test-asan: asan
	$(CTEST) --test-dir $(ASAN_DIR)

# RUNS kills of the game while it saves; the store must open, pass SQLite's integrity check and
# keep every save the game reported.
crash-test: game
	tools/crash-test.sh -n $(RUNS) $(BUILD_DIR)/fieldops

# RUNS seeded runs of the autopilot and random presses in the sanitizer build.
soak: asan
	tools/soak.sh -n $(RUNS) $(ASAN_DIR)/fieldops

# The libFuzzer targets (clang) built in build-fuzz/, each run for FUZZ_SECONDS from the corpus in
# tests/fuzz/.
fuzz:
	@bash tools/install-deps.sh -q clang libclang-rt-dev
	tools/fuzz.sh -d $(FUZZ_DIR) -t $(FUZZ_SECONDS)

FORMAT_FILES = find $(FORMAT_DIRS) -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0

format:
	@command -v clang-format >/dev/null || bash tools/install-deps.sh -q clang-format
	$(FORMAT_FILES) | xargs -0 -r clang-format -i

# Fails, naming each file, when `make format` would change anything.
format-check:
	@command -v clang-format >/dev/null || bash tools/install-deps.sh -q clang-format
	@$(FORMAT_FILES) | xargs -0 -r clang-format --dry-run --Werror 2>&1 | grep -o '^[^: ]*\.\(h\|hpp\|cpp\):' \
	    | sort -u | sed 's/:$$/: not formatted (make format fixes it)/' | { ! grep .; }

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
