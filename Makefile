# SPDX-License-Identifier: GPL-3.0-or-later
# Quick start: `make run` to play, `make test` to run the whole test suite.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
# Extra CMake settings for a new build folder, e.g. CMAKE_ARGS=-DMOZAIKA_WERROR=ON
CMAKE_ARGS ?=

.PHONY: all setup setup-test setup-package configure build game run test test-sanitize fuzz bench package install format check-format check-spdx translations clean

all: build

# The system packages: `setup` what building and playing needs, `setup-test` the test tools
# too, `setup-package` the Debian packaging tools too.
setup:
	@scripts/setup.sh game
setup-test:
	@scripts/setup.sh test
setup-package:
	@scripts/setup.sh package

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: setup $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game, mozaika-tool and their data only; the tests and benchmarks are left to `make test`.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target mozaika_game

# Without a desktop the game cannot start, so that is said before anything is built.
run:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	  echo "make run: the game needs a graphical desktop (X11 or Wayland) and neither DISPLAY nor WAYLAND_DISPLAY is set: run it from a desktop session"; \
	  exit 1; fi
	@$(MAKE) --no-print-directory game
	$(BUILD)/bin/mozaika

# The test tools first, then the build: one package installation at a time.
test: setup-test
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The C++ sources in the project's clang-format style: `format` rewrites them, `check-format`
# lists what differs, and every source file without its SPDX licence line, and fails.
format: setup-test
	scripts/format.sh
check-format: setup-test
	scripts/format.sh --check
	scripts/spdx.sh --check

# Every source file names its licence in an SPDX-License-Identifier line: `scripts/spdx.sh`
# adds the missing ones, `check-spdx` lists them and fails.
check-spdx:
	scripts/spdx.sh --check

# translations/*.ts refreshed from the sources (lupdate); the build compiles them.
translations: setup
	scripts/translations.sh

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize.
test-sanitize: setup-test
	JOBS=$(JOBS) scripts/test-sanitize.sh

# Every reader's fuzz target for FUZZ_SECONDS (60 unless given), in build-fuzz; the seeds come
# from the main build's program folder.
FUZZ_SECONDS ?= 60
fuzz: setup-test
	@$(MAKE) --no-print-directory build
	BUILD=$(BUILD) JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh

# Configured again, so a build folder made before Google Benchmark was installed finds it.
bench: setup-test
	@$(MAKE) --no-print-directory configure
	cmake $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target mozaika_bench
	$(BUILD)/bench/mozaika_bench

# The Debian package, built by dpkg-buildpackage from a copy of the source files (those git
# tracks or would) in $(BUILD)/deb, then checked by lintian and hardening-check:
# `sudo apt install ./$(BUILD)/deb/mozaika*.deb` installs them. MAINTAINER names the binary
# packages' maintainer (debian/control's team by default).
MAINTAINER ?=
package: setup-package
	JOBS=$(JOBS) scripts/package.sh "$(BUILD)/deb" "$(MAINTAINER)"

# Installs under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
