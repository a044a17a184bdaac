# Quick start: `make run` to play, `make test` to run the whole test suite.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
# Extra CMake settings for a new build folder, e.g. CMAKE_ARGS=-DMOZAIKA_WERROR=ON
CMAKE_ARGS ?=

.PHONY: all setup configure build game run test test-sanitize fuzz bench package install format check-format translations clean

all: build

setup:
	@scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: setup $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game, mozaika-tool and their data only; the tests and benchmarks are left to `make test`.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target mozaika_game

run: game
	$(BUILD)/bin/mozaika

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The C++ sources in the project's clang-format style: `format` rewrites them, `check-format`
# lists what differs and fails.
format: setup
	scripts/format.sh
check-format: setup
	scripts/format.sh --check

# translations/*.ts refreshed from the sources (lupdate); the build compiles them.
translations: setup
	scripts/translations.sh

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize.
test-sanitize: setup
	JOBS=$(JOBS) scripts/test-sanitize.sh

# Every reader's fuzz target for FUZZ_SECONDS (60 unless given), in build-fuzz; the seeds come
# from the main build's program folder.
FUZZ_SECONDS ?= 60
fuzz: build
	BUILD=$(BUILD) JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh

bench: build
	$(BUILD)/bench/mozaika_bench

# A Debian package in $(BUILD): install it with `sudo apt install ./$(BUILD)/mozaika_*.deb`.
package: build
	cd $(BUILD) && cpack -G DEB

# Installs under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
