# Set-up, build, run and test on Debian 12. `make run` builds and starts the program; `make test` builds
# with warnings as errors and runs every test, then runs them again in an AddressSanitizer and
# UndefinedBehaviorSanitizer build.
#
# Proof under stress: `make fuzz` builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS;
# `make leaks` runs the whole-program test and the GUI tests under LeakSanitizer; `make bench` runs the
# benchmarks and the start-up comparison in a Release build and prints the figures.
#
# `make abundances` regenerates the isotope file resources/Abundances.txt from the data in tools/.

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 30
STARTUP_RUNS ?= 25
JOBS ?= $(shell nproc)

PACKAGES := cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
            clang libclang-rt-14-dev xvfb xdotool x11-utils libx11-dev imagemagick fonts-dejavu-core \
            python3

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test test-asan asan-build fuzz leaks bench abundances clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVELLORIN_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/vellorin

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan

test-asan: asan-build
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The benchmarks are built (and so kept compiling) in the test build; the sanitizer build leaves them out.
asan-build: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVELLORIN_WERROR=ON \
	      -DVELLORIN_SANITIZE=ON -DVELLORIN_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS on a copy of its seeds in fuzz/corpus; any finding fails.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVELLORIN_WERROR=ON -DVELLORIN_FUZZ=ON \
	      -DVELLORIN_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run_fuzzers.sh $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

# The whole program under a real X server, and the GUI tests, in the sanitizer build with leak detection on.
# tools/lsan.supp lists the only leaks allowed: those of libraries below Qt, never the program's own.
LSAN_ENV := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0
leaks: asan-build
	$(LSAN_ENV) tests/smoke/run_smoke.sh $(ASAN_BUILD)/bin/vellorin $(ASAN_BUILD) \
	  $(ASAN_BUILD)/tests/smoke_x_helper
	$(LSAN_ENV) QT_QPA_PLATFORM=offscreen $(ASAN_BUILD)/bin/gui_tests --gtest_brief=1
	@echo "leaks: no leak of the program's own"

# Benchmarks and the start-up comparison in a Release build; figures only (medians of three runs where
# repeated), nothing fails on them.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELLORIN_WERROR=ON \
	      -DVELLORIN_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	$(BENCH_BUILD)/bin/core_benchmarks --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
	  --benchmark_min_time=0.2 --benchmark_out=$(BENCH_BUILD)/core.json --benchmark_out_format=json
	$(BENCH_BUILD)/bin/species_entry_benchmarks --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_BUILD)/species_entry.json --benchmark_out_format=json
	tools/measure_startup.sh $(BENCH_BUILD) $(STARTUP_RUNS)
	bench/ratios.py $(BENCH_BUILD)/core.json $(BENCH_BUILD)/species_entry.json

# Rebuilds resources/Abundances.txt byte for byte from tools/data/mass.mas20.txt and the pinned npm package
# (see tools/README.md). Node and npm come from Debian's nodejs and npm when the commands are missing; an
# installed Node (18 or later) is used as it is.
abundances:
	@missing=$$(command -v node >/dev/null || echo nodejs; command -v npm >/dev/null || echo npm); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
	cd tools && npm ci --no-audit --no-fund
	cd tools && node make_abundances.mjs data/mass.mas20.txt ../resources/Abundances.txt

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
