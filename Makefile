# The two set-up commands of the README: `make run` and `make test`.
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: deps build run test bench screenshot clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

run: build
	$(BUILD)/src/quillon

test: build
	ctest --preset $(PRESET)

bench: build
	bench/run.sh $(BUILD)

screenshot: build
	scripts/screenshot.sh $(BUILD)

clean:
	rm -rf build
