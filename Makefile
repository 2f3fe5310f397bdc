# The project's front door. Every target installs what is missing first (scripts/install-deps.sh).
SHELL := /bin/bash
.DEFAULT_GOAL := build
.PHONY: deps build test demo bench fuzz art gallery clean

deps:
	@scripts/install-deps.sh

# The release stub: build/win32/gearwise-stub.exe (32-bit, statically linked, stripped).
build: deps
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 --target gearwise-stub
	@ls -l build/win32/gearwise-stub.exe

# Every test: the core natively (ASan + UBSan), then the Win32 layer and the stub under Wine.
test: deps
	@scripts/test.sh

# The main job, run end to end under Wine.
demo: deps
	@scripts/demo.sh

# Size of the release stub and start-up time under Wine against a minimal Win32 program.
bench: deps
	@scripts/bench.sh

# Every libFuzzer target for a bounded time (FUZZ_SECONDS each, default 30).
fuzz: deps
	@scripts/fuzz.sh

# The toolkit's gallery: every control in each state, captured at 96 and 144 DPI into build/gallery/.
gallery: deps
	@scripts/gallery.sh

# Re-renders the committed pictures, the icon and the font subset from their sources (tools/art).
art:
	@scripts/install-deps.sh art
	@scripts/art.sh

clean:
	@scripts/wine-run.sh --shutdown || true
	rm -rf build
