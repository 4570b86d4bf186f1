# Two entry points: `make run` builds the program alone if needed and starts it in the
# current directory; `make test` builds everything and runs every test. Both first
# check the Debian packages the build needs (tools/deps names them) and install the
# missing ones when run as root, or name the command that installs them.
# `make fuzz` runs the fuzz targets of the readers and of the front ends (FUZZ_SECONDS each).
# Both work from any folder (`make -C DIR run`, `make -f DIR/Makefile run`): the
# source tree is the folder of this file, the build folder lies inside it.
SRC := $(patsubst %/,%,$(dir $(abspath $(lastword $(MAKEFILE_LIST)))))
BUILD ?= $(SRC)/build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test bench fuzz clean

all: build

$(BUILD)/CMakeCache.txt: | deps
	cmake -S $(SRC) -B $(BUILD)

deps:
	@$(SRC)/tools/deps

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program: the test suite is not compiled for a run.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target veldoran
	$(abspath $(BUILD))/veldoran

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets of the readers and the front ends, each for FUZZ_SECONDS (clang and libFuzzer; installed when
# missing).
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) $(SRC)/fuzz/run $(FUZZ_SECONDS)

bench: build
	$(abspath $(BUILD))/bench/veldoran_bench

clean:
	rm -rf $(BUILD)
