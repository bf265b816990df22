# Quick start: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
TEST_BUILD ?= build-test
WERROR ?= OFF

SOAK_BUILD ?= $(TEST_BUILD)
MINUTES ?= 30
SEED ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: deps build play test bench fuzz soak clean

deps:
	@sh scripts/deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUNE_TESTS=OFF -DKESTRUNE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/kestrune $(ARGS)

test: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON -DKESTRUNE_TESTS=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$(abspath $(TEST_BUILD))/cache \
		ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target kestrune-bench
	@sh scripts/bench $(BUILD) --out $(BUILD)/bench.json $(BENCH_ARGS)

# Random play for MINUTES in the sanitizer build of `make test` (SEED=N replays a run).
soak: deps
	@cmake -S . -B $(SOAK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON -DKESTRUNE_TESTS=ON >/dev/null
	@cmake --build $(SOAK_BUILD) -j $(JOBS) --target kestrune-soak
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=$(abspath $(SOAK_BUILD))/cache \
		./$(SOAK_BUILD)/kestrune-soak --minutes $(MINUTES) $(if $(SEED),--seed $(SEED)) --out $(SOAK_BUILD)/soak

# Each fuzz target for FUZZ_SECONDS (clang, libFuzzer, with the sanitizers).
fuzz:
	@sh scripts/deps fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUNE_SANITIZE=ON \
		-DKESTRUNE_FUZZ=ON -DKESTRUNE_TESTS=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-map fuzz-settings fuzz-scenario fuzz-template
	@sh scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
