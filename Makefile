# The two commands a new user needs:
#   make run   - build and start qx7eval against the module simulator
#   make test  - build and run every test headless
# and, for the rest: make run-b (a second window on station B), make package (a .deb).
#
# SANITIZE=1 builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own.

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

.PHONY: all deps configure build test run run-b package bench format format-check clean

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

# A Debian package in $(BUILD)/package/ (the program, qx7sim, settings, icon, Help).
package: build
	cd $(BUILD) && cpack -G DEB -B package

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

format:
	git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror

clean:
	rm -rf build build-asan
