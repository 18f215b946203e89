# The two set-up commands of the README (play, test) and the benchmarks.
# Each installs what is missing, configures, builds and runs.

JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja
# Inputs per fuzz target for make fuzz; make test gives each target FUZZ_TEST_SECONDS.
FUZZ_RUNS ?= 1000000
FUZZ_TEST_SECONDS ?= 3

.PHONY: play test bench fuzz reliability screenshots deps build-release build-debug build-bench build-fuzz clean

deps:
	@./scripts/install-deps.sh

build-release: deps
	@cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS)

build-debug: deps
	@cmake -S . -B build/debug $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDASHRA_SANITIZE=ON -DDASHRA_WERROR=ON >/dev/null
	@cmake --build build/debug -j $(JOBS)

# The fuzz targets: the game's libraries again, with clang, libFuzzer, ASan and UBSan.
build-fuzz: deps
	@CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DDASHRA_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers

# The optimised build with warnings as errors (the optimiser finds warnings a debug build cannot).
build-bench: deps
	@cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DDASHRA_BENCH=ON -DDASHRA_WERROR=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)

# With a local score server and race relay beside the game unless the settings name them
# (scripts/play.sh). ARGS go to the game: make play ARGS="--profile b" for a second racer.
play: build-release
	@./scripts/play.sh $(ARGS)

# The bot sweep among the tests runs its games JOBS at a time too.
test: build-debug build-fuzz
	@cd build/debug && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 DASHRA_SWEEP_JOBS=$(JOBS) \
		ctest --output-on-failure -j $(JOBS)
	@./scripts/fuzz.sh --seconds $(FUZZ_TEST_SECONDS) --jobs $(JOBS)

fuzz: build-fuzz
	@./scripts/fuzz.sh --runs $(FUZZ_RUNS) --fork $(JOBS)

bench: build-bench
	@for b in build/bench/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done

# The figures of docs/reliability.md (fuzzing, soak, crash safety, the servers under load), measured
# again by scripts/reliability.sh on the optimised build and the fuzz build.
reliability: build-bench build-fuzz
	@FUZZ_FORK=$(JOBS) FUZZ_RUNS=$(FUZZ_RUNS) ./scripts/reliability.sh

# The menu (in every script), a run, the continue box, the settings box and the language list, the
# shop and the hero screen, drawn by the window test into docs/screenshots/.
screenshots: build-debug
	@mkdir -p docs/screenshots
	@DASHRA_SCREENSHOTS=$(CURDIR)/docs/screenshots ./build/debug/tests/test_window

clean:
	rm -rf build
