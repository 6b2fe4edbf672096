# The two commands a new user needs:
#   make run   - build and start qx7eval against the module simulator
#   make test  - build and run every test headless
# and, for the rest: make run-b (a second window on station B), make package (a .deb),
# make help-screenshots (the user guide's pictures, made again from the running tool).
#
# make sim CMD="lose 0A 01 ack 3"      - one control command to the simulator of `make run`
#                                        (losses, noise, ...; CMD=help lists them), its reply
#
# SANITIZE=1 builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own.
#
# make fuzz                            - build the libFuzzer targets (clang) into build-fuzz
# make fuzz-smoke                      - run each target briefly; fails on a crash
# make fuzz-long TARGET=x SECONDS=600  - run one target longer

SANITIZE ?= 0
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
ifeq ($(CI),true)
WERROR ?= ON
endif
WERROR ?= OFF
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DQX7_SANITIZE=ON -DQX7_BENCHMARKS=OFF
else
BUILD ?= build
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
CMAKE_FLAGS += -DQX7_WERROR=$(WERROR)

FUZZ_BUILD ?= build-fuzz
FUZZ_TARGETS = linkengine settingsfile protocol inputframer networkfile samples transfer graphfile metafile
SMOKE_SECONDS ?= 30
SECONDS ?= 600

.PHONY: all deps configure build test run run-b sim package help-screenshots bench format \
        format-check clean \
        fuzz fuzz-smoke fuzz-long

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build format-check
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	scripts/run $(BUILD)

# A second window on station B of the simulator that `make run` started.
run-b: build
	scripts/run $(BUILD) B

# One control command to the simulator that `make run` started, and its reply. It builds
# nothing: the running tool and simulator are left as they are.
CMD ?= help
sim:
	@scripts/sim-command $(BUILD) $(CMD)

# The pictures of the user guide in dist/QX7Eval/Help, made under a virtual display against
# the module simulator; commit them with the pages they show.
help-screenshots: build
	scripts/help-screenshots $(BUILD)

# A Debian package in $(BUILD)/package/ (the program, qx7sim, settings, icon, Help).
package: build
	cd $(BUILD) && cpack -G DEB -B package

# Every benchmark, three times, beside CuteCom on a virtual display; prints the table of
# docs/performance.md (about 20 minutes; run it while the machine is otherwise quiet).
# CuteCom and the X headers first, so the build configures the start-up benchmark too.
bench:
	@scripts/install-deps bench
	@$(MAKE) --no-print-directory build
	@bench/run-all $(BUILD)

fuzz:
	@scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX7_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz-smoke: fuzz
	scripts/fuzz-run $(FUZZ_BUILD) $(SMOKE_SECONDS) $(FUZZ_TARGETS)

fuzz-long: fuzz
	@test -n "$(TARGET)" || { echo "TARGET=one of: $(FUZZ_TARGETS)"; exit 2; }
	scripts/fuzz-run $(FUZZ_BUILD) $(SECONDS) $(TARGET)

format:
	git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror

clean:
	rm -rf build build-asan build-fuzz
