# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Tests wait for panels, servers and windows part of their time: one more
# test than there are cores keeps the cores busy.
TEST_JOBS ?= $(shell echo $$(( $$(nproc) + 1 )))
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
PACKAGE_DIR ?= build-package
FUZZ_SECONDS ?= 60
MUTANTS_DIR ?= build-mutants

.PHONY: all deps deps-package build build-asan run test test-plain test-asan check-reproducible bench package fuzz mutants format clean

all: build

deps:
	./scripts/install-deps.sh all

deps-package:
	./scripts/install-deps.sh package

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DSEGMO_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

run: build
	./scripts/run-demo.sh $(BUILD_DIR)/bin

test-plain: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS) -LE stress

test-asan: build-asan
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(TEST_JOBS) -LE stress

# The Debian package built twice from the checked-out commit (other folders,
# times and umasks) must be the same byte for byte: a few minutes.
check-reproducible: deps-package
	./scripts/check-reproducible.sh

# Every test runs twice: once plain, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the package is built twice alike.
test: test-plain test-asan check-reproducible

bench: build
	$(BUILD_DIR)/bin/download-bench
	$(BUILD_DIR)/bin/hostile-files-bench
	$(BUILD_DIR)/bin/report-bench
	$(BUILD_DIR)/bin/page-sheet-bench
	$(BUILD_DIR)/bin/online-poll-bench
	$(BUILD_DIR)/bin/startup-bench

# Every fuzz target for FUZZ_SECONDS (a minute by default) from the seeds of
# fuzz/corpus; an input that crashes, hangs or leaks is left in
# $(FUZZ_DIR)/artifacts for fuzz/regressions.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DSEGMO_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target segmo-fuzz
	./scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Semantic mutants of the core rules (scripts/mutants.py), each built in a
# copy of the sources in $(MUTANTS_DIR) and run against the tests that should
# kill it: prints killed or SURVIVED for each. Not part of make test.
mutants: deps
	/usr/bin/python3 scripts/mutants.py $(MUTANTS_DIR)

# The Debian package segmo_<version>_<arch>.deb, in its own folder: only what
# the package holds is built (no tests, fuzz replays or benchmarks), and only
# the packages that building it needs are installed.
# UPDATE_KEY=FILE names the maker's Ed25519 public key (PEM) that installers
# must be signed with; without it the package trusts a throw-away key and
# says everywhere that its updates cannot be verified.
package: deps-package
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEGMO_TESTS=OFF \
		-DSEGMO_UPDATE_PUBLIC_KEY=$(if $(UPDATE_KEY),$(abspath $(UPDATE_KEY)),)
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	# cpack gives the .deb's own members the modes of the umask.
	cd $(PACKAGE_DIR) && umask 022 && cpack -G DEB

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(PACKAGE_DIR) $(MUTANTS_DIR)
