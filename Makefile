# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build build-asan run test test-plain test-asan bench package fuzz format clean

all: build

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DSEGMO_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

run: build
	./scripts/run-demo.sh $(BUILD_DIR)/bin

test-plain: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# Every test runs twice: once plain, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
test: test-plain test-asan

bench: build
	$(BUILD_DIR)/bin/download-bench
	$(BUILD_DIR)/bin/startup-bench
	$(BUILD_DIR)/bin/hostile-files-bench

# Every fuzz target for FUZZ_SECONDS (a minute by default) from the seeds of
# fuzz/corpus; an input that crashes, hangs or leaks is left in
# $(FUZZ_DIR)/artifacts for fuzz/regressions.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DSEGMO_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target segmo-fuzz
	./scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The Debian package segmo_<version>_<arch>.deb, in the build folder.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
