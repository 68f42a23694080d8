# Hushhouse: `make play` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD      ?= build
TEST_BUILD ?= build-test
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# make fuzz: runs of each fuzzer (the suite runs each 20000 times).
FUZZ_RUNS  ?= 200000
# make soak: minutes of game time the bot plays, and its seed.
SOAK_MINUTES ?= 60
SOAK_SEED    ?= 1

.PHONY: all deps build play test fuzz-build fuzz soak bench package clean

all: build

deps:
	./scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/hushhouse

$(TEST_BUILD)/build.ninja:
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_SANITIZE=ON -DHH_WERROR=ON -DHH_BUILD_BENCH=OFF

# The fuzzers need clang: a build of their own, with no tests and no benchmarks.
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_FUZZ=ON -DHH_BUILD_TESTS=OFF \
	  -DHH_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# The suite under the sanitizers, then a short run of each fuzzer.
test: deps $(TEST_BUILD)/build.ninja fuzz-build
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz

# Each fuzzer for FUZZ_RUNS runs; the corpus it grows is kept in $(FUZZ_BUILD)/fuzz/corpus.
fuzz: fuzz-build
	cd $(FUZZ_BUILD) && HH_FUZZ_RUNS=$(FUZZ_RUNS) HH_FUZZ_KEEP=1 ctest --output-on-failure -V -L fuzz

# The bot on the release build: memory and days over a long game.
soak: build
	HH_ASSETS=$(CURDIR)/assets ./$(BUILD)/hushhouse --headless --bot $(SOAK_MINUTES) --seed $(SOAK_SEED)

bench: build
	for b in $(BUILD)/bench/BM_*; do $$b; done

# A Debian package of the release build (hushhouse_<version>_<arch>.deb in $(BUILD)/).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
