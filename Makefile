# The two everyday commands are `make run` and `make test`; both install what is missing
# and build first. Builds are out of source: build/ (optimised with debug info),
# build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer), build-fuzz/ (clang, libFuzzer).
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
WERROR := $(if $(CI),ON,OFF)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)
FUZZ_SECONDS ?= 30

.PHONY: all deps build run test test-asan bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKUVIX_WERROR=$(WERROR) >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@scripts/run-kuvix.sh build

test: build
	@cd build && QT_QPA_PLATFORM=offscreen ctest $(CTEST_FLAGS)

test-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKUVIX_SANITIZE=ON -DKUVIX_WERROR=$(WERROR) -DKUVIX_BENCHMARKS=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest $(CTEST_FLAGS)

bench: build
	@for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.5; done

fuzz:
	@scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVIX_FUZZ=ON -DKUVIX_BENCHMARKS=OFF -DKUVIX_TESTS=OFF -DKUVIX_GUI=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz
