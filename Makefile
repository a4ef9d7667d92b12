# Quick start: `make run` starts zentrabix, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all setup configure build test run screenshots clean

all: build

setup:
	@sh scripts/setup-debian.sh

# cmake's own chatter goes to a log; on failure the log is shown.
# CMAKE_ARGS adds options (CI passes -DZX_WERROR=ON).
CMAKE_ARGS ?=
configure: setup
	@mkdir -p $(BUILD)
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZX_GUI=ON $(CMAKE_ARGS) \
	  >$(BUILD)/configure.log 2>&1 || { cat $(BUILD)/configure.log; exit 1; }
	@grep -A5 -E '^CMake (Warning|Error)' $(BUILD)/configure.log || true

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && env -u DISPLAY ctest -j $(JOBS) --output-on-failure --timeout 300

run: build
	@if [ -x $(BUILD)/bin/zentrabix ]; then \
	  $(BUILD)/bin/zentrabix "$(CURDIR)/examples"; \
	else \
	  cd examples && ../$(BUILD)/bin/mornasm -L count.stavro && cat count.lst; \
	fi

# PNGs of the main window and every tool window, on a virtual display, and
# the start-up time.
screenshots: build
	@sh tests/zentrabix/screenshots.sh $(BUILD) screenshots

clean:
	rm -rf $(BUILD)
