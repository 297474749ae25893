# The two everyday commands are `make run` and `make test`; both install what is missing
# and build first. Builds are out of source: build/ (optimised with debug info),
# build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer), build-fuzz/ (clang, libFuzzer),
# build-release/ (the Release build that `make dist` copies into build/dist/).
# With CI set, warnings are errors, and those builds have folders of their own (build-ci/,
# build-asan-ci/), so alternating with a plain build never recompiles everything.
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
WERROR := $(if $(CI),ON,OFF)
BUILD_DIR ?= $(if $(CI),build-ci,build)
ASAN_DIR ?= $(if $(CI),build-asan-ci,build-asan)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)
FUZZ_SECONDS ?= 30
FUZZ_JOBS ?= $(JOBS)

.PHONY: all deps build run test test-asan test-fresh bench fuzz dist clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKUVIX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds only what it runs (kuvix, and kuvtool for a session without a display); the build's
# output is shown only when it fails.
run: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKUVIX_WERROR=$(WERROR) >/dev/null
	@echo "Building kuvix..."
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target kuvix kuvtool > $(BUILD_DIR)/run-build.log 2>&1 || { cat $(BUILD_DIR)/run-build.log; exit 1; }
	@scripts/run-kuvix.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest $(CTEST_FLAGS)

test-asan: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DKUVIX_SANITIZE=ON -DKUVIX_WERROR=$(WERROR) -DKUVIX_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest $(CTEST_FLAGS)

# `make test` on a fresh minimal Debian root (debootstrap, with git and make and nothing
# else) into which the committed HEAD is cloned: what a fresh machine makes of the README's
# promise. Needs root; the root is removed afterwards.
test-fresh:
	@JOBS=$(JOBS) scripts/test-fresh.sh

# Every benchmark program of every module (build/bench/MODULE/bench_NAME); the window
# layer's run without a display.
bench: build
	@status=0; for b in $(BUILD_DIR)/bench/*/bench_*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen "$$b" --benchmark_min_time=0.5 || status=1; \
	done; exit $$status

fuzz:
	@scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVIX_FUZZ=ON -DKUVIX_BENCHMARKS=OFF -DKUVIX_TESTS=OFF -DKUVIX_GUI=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@FUZZ_JOBS=$(FUZZ_JOBS) scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# The distribution folder build/dist/: a Release build of the programs, stripped, with what
# setup installs. Run build/dist/setup from that folder to install the suite for this user.
dist: deps
	@cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKUVIX_WERROR=$(WERROR) -DKUVIX_TESTS=OFF -DKUVIX_BENCHMARKS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS)
	@scripts/make-dist.sh build-release build/dist

clean:
	rm -rf build build-asan build-ci build-asan-ci build-fuzz build-release
