# Quillmere: the two set-up commands.
#   make run   installs missing Debian packages, builds the program, starts it
#   make test  the same set-up, then builds everything and runs every test
#              (headless under xvfb-run)
#   make fuzz  fuzzes every fuzz target with libFuzzer for FUZZ_SECONDS each
#              (or only FUZZ_TARGETS), renewing tests/fuzz/corpus/
#   make clang-check  builds every library, the program and the fuzz targets
#              with clang under the address sanitizer and runs a few GUI
#              tests with them (CI runs it after make test)
#   make fuzz-check  the same build; runs each fuzz target's test pass,
#              then fuzzes each for FUZZ_CHECK_SECONDS, leaving the corpus
#              as it is (CI)
#   make clang-link-check  links every program with clang: the test
#              programs and benchmarks on make clang-check's libraries, the
#              ThreadSanitizer program in a plain clang build
#   make clang-tsan-check  the same, then runs the ThreadSanitizer program
#              (CI, whose GCC build leaves that program out)
#   make clang-alone-check  compiles every C++ file alone with clang, for
#              its syntax and meaning only: a file that needs what an
#              earlier file of its unity batch or a precompiled header
#              brought in fails (CI)
#   make bench-compare  runs the benchmarks of bench/compare.txt three
#              times and prints each figure that moved beyond its noise
#              against bench/baseline.json, worse first (BENCH_RENEW=1
#              writes the baseline anew)
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# Compile jobs: one a core, but no more than one for each JOB_MEMORY_MB of
# the memory available now (MemAvailable), at least one: the largest unity
# batches peak near 2 GB, and a compiler the kernel kills for memory fails
# the build (docs/TESTING.md, "What one compile job needs").
JOB_MEMORY_MB ?= 1536
CORES := $(shell nproc 2>/dev/null || echo 2)
MEMORY_JOBS := $(shell awk -v per=$(JOB_MEMORY_MB) '/^MemAvailable:/ { n = int($$2 / 1024 / per); print (n < 1 ? 1 : n) }' /proc/meminfo 2>/dev/null)
JOBS ?= $(shell c=$(CORES); m=$(MEMORY_JOBS); if [ -n "$$m" ] && [ "$$m" -lt "$$c" ]; then echo $$m; else echo $$c; fi)
# ctest runs twice as many tests as there are jobs: a GUI test spends about
# half its time waiting for its X server and its event loop.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
CLANG_BUILD_DIR ?= build-clang
# make clang builds without precompiled headers unless CLANG_PCH=ON, and
# compiles every file alone unless CLANG_UNITY=ON: a missing include hidden
# by a precompiled header or by an earlier file of a unity batch then fails
# there.
CLANG_PCH ?= OFF
CLANG_UNITY ?= OFF
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
FUZZ_CHECK_BUILD_DIR ?= build-clang-check
FUZZ_CHECK_SECONDS ?= 5

.PHONY: all deps configure build program run test test-long bench bench-compare clang clang-configure clang-alone-check clang-link-check clang-tsan-check clang-check-build clang-check fuzz fuzz-check clean

all: build

deps:
	@sh tools/install-deps.sh

# FUZZ_TESTS=OFF leaves out the fuzz targets' test form (their sanitizer
# copy of the layers and a program a target): CI runs their pass in the
# instrumented clang build instead (make fuzz-check). Unset, the build
# folder keeps what it was configured with (ON for a new one).
FUZZ_TESTS ?=
# LIBRARY_DEBUG=-g1 compiles the program and its libraries with line tables
# and function names only, as the tests' own objects are (QLM_TEST_DEBUG_FLAGS):
# a fifth less compile time for a build nobody debugs (CI); unset, a
# RelWithDebInfo build keeps full debug information.
LIBRARY_DEBUG ?=
# CI's cuts of the test programs' compile time (docs/TESTING.md, "Build
# times"); unset, a build folder keeps what it was configured with:
#   TEST_DEBUG  debug information of the test and benchmark objects
#               (QLM_TEST_DEBUG_FLAGS, -g1 for a new folder)
#   BENCH_OPT   optimisation of the benchmarks' own objects
#               (QLM_BENCH_OPT_FLAGS; empty: the build type's level)
#   TSAN_TESTS  OFF leaves the ThreadSanitizer program out (QLM_TSAN_TESTS):
#               make clang-tsan-check builds and runs it with clang instead
TEST_DEBUG ?=
BENCH_OPT ?=
TSAN_TESTS ?=
# RECONFIGURE=0 leaves the folder as it is when its last configure here was
# asked for the same (the command line is kept in $(BUILD_DIR)/configured-with;
# a build step still runs cmake when a CMake file changed, but the unity
# batches are planned anew only by a configure): CI, whose make test-long
# follows make test, which configured the folder just before.
RECONFIGURE ?= 1
CONFIGURE = cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	$(if $(FUZZ_TESTS),-DQLM_FUZZ_TESTS=$(FUZZ_TESTS)) \
	$(if $(TEST_DEBUG),-DQLM_TEST_DEBUG_FLAGS=$(TEST_DEBUG)) \
	$(if $(BENCH_OPT),-DQLM_BENCH_OPT_FLAGS=$(BENCH_OPT)) \
	$(if $(TSAN_TESTS),-DQLM_TSAN_TESTS=$(TSAN_TESTS)) \
	$(if $(LIBRARY_DEBUG),"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $(LIBRARY_DEBUG) -DNDEBUG" \
		"-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $(LIBRARY_DEBUG) -DNDEBUG")
configure: deps
	@if [ "$(RECONFIGURE)" = 0 ] && [ -f $(BUILD_DIR)/CMakeCache.txt ] && \
		printf '%s\n' '$(CONFIGURE)' | cmp -s - $(BUILD_DIR)/configured-with; then :; \
	else rm -f $(BUILD_DIR)/configured-with && $(CONFIGURE) >/dev/null && \
		printf '%s\n' '$(CONFIGURE)' >$(BUILD_DIR)/configured-with; fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program and its staged resources only: no tests, benchmarks or
# sanitizer builds.
program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quillmere

run: program
	cd $(BUILD_DIR)/program && ./quillmere

# The suite without the longest walks (label long_walk); test-long runs
# those alone, and CI runs both.
test: build
	@cd $(BUILD_DIR) && if [ -n "$$DISPLAY" ]; then \
		ctest --output-on-failure -j $(TEST_JOBS) -LE long_walk; \
	else \
		xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(TEST_JOBS) -LE long_walk; \
	fi

test-long: build
	@cd $(BUILD_DIR) && if [ -n "$$DISPLAY" ]; then \
		ctest --output-on-failure -j $(TEST_JOBS) -L long_walk; \
	else \
		xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(TEST_JOBS) -L long_walk; \
	fi

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target qlm_bench qlm_gui_bench
	$(BUILD_DIR)/bench/qlm_bench
	@if [ -n "$$DISPLAY" ]; then $(BUILD_DIR)/bench/qlm_gui_bench; \
	else xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/bench/qlm_gui_bench; fi

# Everything (program, tests, benchmarks) built with clang++ into
# $(CLANG_BUILD_DIR), every file alone; not part of make test or CI, which
# run its two halves more cheaply: make clang-alone-check (each file alone,
# no code made) and make clang-link-check (every program linked).
clang-configure: deps
	@sh tools/install-deps.sh tools/fuzz-packages.txt
	@cmake -S . -B $(CLANG_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_DISABLE_PRECOMPILE_HEADERS=$(if $(filter ON,$(CLANG_PCH)),OFF,ON) \
		-DQLM_UNITY_BUILD=$(CLANG_UNITY) >/dev/null

clang: clang-configure
	@cmake --build $(CLANG_BUILD_DIR) -j $(JOBS)

# What make clang compiles, each file alone with the flags of its target,
# for syntax and meaning only (no code, no link): the cheap form of make
# clang's first half, which CI runs (tools/compile_alone.py). Configuring
# is enough: no build step runs.
# CLANG_ALONE_SINCE=<commit> checks only what the change since then can
# have broken (tools/compile_alone.py --since; CI's form).
CLANG_ALONE_SINCE ?=
clang-alone-check: clang-configure
	@python3 tools/compile_alone.py $(CLANG_BUILD_DIR) --jobs $(JOBS) $(if $(CLANG_ALONE_SINCE),--since $(CLANG_ALONE_SINCE))

# Every program linked with clang's own runtimes and linker, which make
# test's GCC build does not do (CI), at the cost of compiling each test
# program, benchmark and tool once more, not every layer: in the
# instrumented build below (QLM_LINK_EVERY_PROGRAM) the test programs and
# benchmarks, their own objects plain and unoptimised (at -O0 every
# function a program names must be defined somewhere, which an optimised
# build may let pass), linked against the layers make clang-check
# compiled; and the ThreadSanitizer program, which can link no library of
# another sanitizer, alone in a plain clang build (its layers below the
# model, without optimisation or debug information), with that
# sanitizer's static runtime and a cairo of its own built from Debian's
# source under that sanitizer (tools/tsan-cairo.sh, fetched through apt).
# The instrumented build links the program and the fuzz targets itself.
CLANG_LINK_BUILD_DIR ?= build-clang-link
clang-link-check: deps
	@sh tools/install-deps.sh tools/fuzz-packages.txt
	@$(call clang_check_configure,ON)
	@cmake --build $(FUZZ_CHECK_BUILD_DIR) -j $(JOBS)
	@cmake -S . -B $(CLANG_LINK_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=None -DQLM_FUZZ_TESTS=OFF \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(CLANG_LINK_BUILD_DIR) -j $(JOBS) --target qlm_tsan_tests

# make clang-link-check, then the ThreadSanitizer program it linked run
# (ctest label tsan, its shards TEST_JOBS at once): CI's one build of that
# program, which its GCC build (TSAN_TESTS=OFF) then leaves out.
clang-tsan-check: clang-link-check
	@cd $(CLANG_LINK_BUILD_DIR) && ctest -L tsan --output-on-failure -j $(TEST_JOBS)

# The instrumented clang build (QLM_LIBFUZZER, see CMakeLists.txt): every
# library and the program compiled with clang for libFuzzer and under the
# address and undefined-behaviour sanitizers, the fuzz targets and the
# address-sanitizer GUI test program (the test files listed in
# tests/CMakeLists.txt, QLM_ASAN_GUI_TEST_SOURCES). make clang-check and
# make fuzz-check (CI, after make test) share one build folder: debug
# information for line numbers only, unity batches and precompiled headers,
# so that the build costs little more than its compiling.
CLANG_CHECK_CONFIGURE = cmake -S . -B $(FUZZ_CHECK_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	"-DCMAKE_CXX_FLAGS_RELEASE=-gline-tables-only -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-gline-tables-only -DNDEBUG" \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQLM_LIBFUZZER=ON
# CLANG_LINK_EVERY_PROGRAM=ON builds what make clang-link-check adds there
# as well, and CLANG_CHECK_RECONFIGURE=0 leaves the folder as it was
# configured when its QLM_LINK_EVERY_PROGRAM is what is asked for (a build
# step still runs cmake again when a CMake file changed, but the unity
# batches are planned anew only by a configure): CI, whose three stages on
# a fresh clone configure that folder once.
CLANG_LINK_EVERY_PROGRAM ?= OFF
CLANG_CHECK_RECONFIGURE ?= 1
clang_check_configure = if [ "$(CLANG_CHECK_RECONFIGURE)" = 0 ] && \
		grep -qx 'QLM_LINK_EVERY_PROGRAM:BOOL=$(1)' $(FUZZ_CHECK_BUILD_DIR)/CMakeCache.txt 2>/dev/null; then :; \
	else $(CLANG_CHECK_CONFIGURE) -DQLM_LINK_EVERY_PROGRAM=$(1) >/dev/null; fi
clang-check-build: deps
	@sh tools/install-deps.sh tools/fuzz-packages.txt
	@$(call clang_check_configure,$(CLANG_LINK_EVERY_PROGRAM))
	@cmake --build $(FUZZ_CHECK_BUILD_DIR) -j $(JOBS)

# The GUI tests of the address-sanitizer program, each on a display of its
# own (ctest label asan_gui): a sanitizer report fails the test.
clang-check: clang-check-build
	@cd $(FUZZ_CHECK_BUILD_DIR) && ctest -L asan_gui --output-on-failure -j $(TEST_JOBS)

fuzz: deps
	@sh tools/install-deps.sh tools/fuzz-packages.txt
	@cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQLM_LIBFUZZER=ON >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	@sh tools/fuzz.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The fuzz targets as a check: the test pass of each (seeds, corpus, large
# inputs and a fixed number of mutations, ctest label fuzz, as make test's
# test form runs it), then each fuzzes for a few seconds from the committed
# corpus and seeds of its own; a fault fails the run. A target fuzzes on one
# core: JOBS of them run at once.
fuzz-check: clang-check-build
	@cd $(FUZZ_CHECK_BUILD_DIR) && ctest -L fuzz --output-on-failure -j $(TEST_JOBS)
	@targets="$(FUZZ_TARGETS)"; \
	[ -n "$$targets" ] || targets=$$(cd $(FUZZ_CHECK_BUILD_DIR)/tests/fuzz && ls fuzz_* | sed 's/^fuzz_//'); \
	printf '%s\n' $$targets | FUZZ_RENEW=0 xargs -P $(JOBS) -n 1 sh tools/fuzz.sh $(FUZZ_CHECK_BUILD_DIR) $(FUZZ_CHECK_SECONDS)

# The benchmarks of bench/compare.txt (each drawing family, the opens, the
# edits and the auto-save), BENCH_RUNS times each (3), compared with
# bench/baseline.json: every figure that moved beyond its noise is printed,
# worse first, and a worse one fails. BENCH_RENEW=1 writes the baseline
# from this run instead (docs/TESTING.md, "Comparing with a baseline").
BENCH_RUNS ?= 3
BENCH_BASELINE ?= bench/baseline.json
BENCH_RENEW ?= 0
bench-compare: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target qlm_bench qlm_gui_bench
	@python3 tools/bench_compare.py run --build $(BUILD_DIR) --runs $(BENCH_RUNS) \
		--out $(if $(filter 1,$(BENCH_RENEW)),$(BENCH_BASELINE),$(BUILD_DIR)/bench-compare.json)
	@if [ "$(BENCH_RENEW)" != 1 ]; then \
		python3 tools/bench_compare.py compare $(BENCH_BASELINE) $(BUILD_DIR)/bench-compare.json; fi

clean:
	rm -rf $(BUILD_DIR) $(CLANG_BUILD_DIR) $(CLANG_LINK_BUILD_DIR) $(FUZZ_BUILD_DIR) $(FUZZ_CHECK_BUILD_DIR)
