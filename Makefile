# Quick start: `make run` starts zentrabix, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all setup configure build test run screenshots clean

all: build

setup:
	@sh scripts/setup-debian.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZX_GUI=ON -DZX_ONLY= >/dev/null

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
