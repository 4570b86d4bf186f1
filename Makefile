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

.PHONY: all deps build run test sanitize tidy format-check bench fuzz clean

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

# Every test again, built with the address and undefined-behaviour sanitizers in a folder of its own. Leaks are
# not hunted: a stopped run ends the process with std::exit, leaving what it held to the system.
SANITIZE_BUILD ?= $(SRC)/build-sanitize
sanitize: deps
	cmake -S $(SRC) -B $(SANITIZE_BUILD) -DVELD_SANITIZE=ON -DVELD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS)

# clang-tidy over the program's sources with the checks of .clang-tidy, every finding an error.
tidy: $(BUILD)/CMakeCache.txt
	@$(SRC)/tools/deps tidy
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet '$(SRC)/src/' >$(BUILD)/tidy.log 2>&1 || { grep -E 'warning:|error:' $(BUILD)/tidy.log | sort -u >&2; exit 1; }
	@echo "tidy: no finding"

# The layout of .clang-format: every source file must already have it (clang-format -i applies it).
format-check:
	@$(SRC)/tools/deps tidy
	cd $(SRC) && find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
	@echo "format-check: every file has the layout"

# The fuzz targets of the readers and the front ends, each for FUZZ_SECONDS (clang and libFuzzer; installed when
# missing).
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) $(SRC)/fuzz/run $(FUZZ_SECONDS)

bench: build
	$(abspath $(BUILD))/bench/veldoran_bench
	$(abspath $(BUILD))/bench/veldoran_api_bench

clean:
	rm -rf $(BUILD)
