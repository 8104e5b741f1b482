# The README's two commands, `make run` and `make test`, and `make fuzz`.
# Each installs the Debian packages it needs first (as root; otherwise it
# names them): see tools/setup.sh for the lists. Each configuration is a
# preset of CMakePresets.json (what an IDE offers too), its build directory
# the one named here.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# The ports other than the PC, from SRC/RTL/AL/PORTS: `make <port>` builds
# that port's images into $(BUILD)/<port> (the PC build makes them, with its
# font tool and fonts).
BOARD_PORTS := $(filter-out host,$(shell sed -n 's/^\([A-Z0-9_]*\)$$/\1/p' SRC/RTL/AL/PORTS | tr A-Z a-z))
# The sample programs, from samples/PROGRAMS.
SAMPLE_PROGRAMS := $(shell sed -n 's/^\([a-z0-9_][a-z0-9_]*\)$$/\1/p' samples/PROGRAMS)
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
# The makes that cmake --build and the boards' external projects start
# below inherit this: without it each prints its "Entering directory" and
# "Leaving directory" lines, hundreds of them per build.
MAKEFLAGS  += --no-print-directory
CTEST_JOBS ?= $(JOBS)
# Seconds each fuzz target runs: make fuzz FUZZ_SECONDS=10
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_script fuzz_text fuzz_draw fuzz_controls fuzz_dcs fuzz_elf fuzz_qmp fuzz_hex fuzz_scan fuzz_serial fuzz_frames \
  fuzz_termkey fuzz_touch fuzz_quad fuzz_ps2

.PHONY: all setup build host run test test-normal test-matrix test-asan bench bench-ir bench-idle bench-build footprint footprint-build fuzz \
        clean bench-avr bench-cortexm $(BOARD_PORTS) docs docs-fonts docs-pictures docs-tables test-docs

all: build

setup:
	@sh tools/setup.sh run

# The library, the font files and the programs. A first build leaves the
# test suite out (make run needs no GoogleTest); a build directory that make
# test configured keeps its tests, so that make avr, cortexm or footprint
# afterwards never leave ctest with stale programs.
build: setup
	cmake --preset host -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVLKIT_BUILD_TESTS=OFF)
	cmake --build $(BUILD) -j $(JOBS)

# The PC port is the build above.
host: build

# Starts the showcase tour in a window. Without a display it runs headless
# and, having no input either, says how to run it and ends with status 2:
# then the way to replay the shipped tour follows, before make's "Error 2".
run: build
	@if [ -x $(BUILD)/bin/showcase ]; then \
	  status=0; (cd $(BUILD)/bin && ./showcase) || status=$$?; \
	  if [ $$status -eq 2 ]; then \
	    echo "make run: status 2 is the expected end without a display. Replay the shipped tour"; \
	    echo "headless instead, from $(BUILD)/bin (where the programs and their FNT/ fonts are):"; \
	    echo "  cd $(BUILD)/bin && VL_DISPLAY=headless VL_INPUT=$(CURDIR)/samples/showcase/tour.vls VL_SCREENSHOT=end.png ./showcase"; \
	    echo "and look at end.png there (docs/getting-started.md, \"Run it without a display\")."; \
	  fi; \
	  exit $$status; \
	else \
	  echo "The showcase program is not built yet; the panel samples are in $(BUILD)/bin."; \
	fi

# Builds and runs the suite twice: a normal build, and an AddressSanitizer +
# UndefinedBehaviorSanitizer build that leaves out what runs on other
# machines (board and browser tests, cross-compiler checks; docs/testing.md).
test: test-normal test-asan

# The setup step installs every tool the tests use, so here a test that
# would skip for want of one fails, with its reason (cmake/VlkitTestSkip.cmake).
NO_SKIP = -DVLKIT_TESTS_NO_SKIP=ON

# The test build also makes every board's firmware images (its board tests
# run them).
test-normal:
	@sh tools/setup.sh test
	cmake --preset host-tests -B $(BUILD) $(NO_SKIP) -DVLKIT_BOARD_MATRIX=OFF
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(CTEST_JOBS)

# The whole board matrix: every session on every display and input
# configuration, where make test runs every session on one of each and the
# every-screen sessions on the others.
test-matrix:
	@sh tools/setup.sh test
	cmake --preset host-tests -B $(BUILD) $(NO_SKIP) -DVLKIT_BOARD_MATRIX=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(CTEST_JOBS) -L matrix

test-asan:
	@sh tools/setup.sh test
	cmake --preset host-asan -B $(ASAN_BUILD) $(NO_SKIP)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(CTEST_JOBS)

# The speed table: CPU time of each operation against its floor
# (docs/testing.md, "Benchmarks"). bench-ir: the same operations' instruction counts under
# callgrind. bench-idle: a program's CPU share while it waits for input in a
# window (Xvfb).
bench-build:
	@sh tools/setup.sh bench
	cmake --preset bench -B $(BENCH_BUILD)
	cmake --build $(BENCH_BUILD) -j $(JOBS)

bench: bench-build
	cd $(BENCH_BUILD)/bin && ./vlkit_bench

bench-ir: bench-build
	sh bench/bench-ir.sh $(BENCH_BUILD)

bench-idle: bench-build
	sh bench/idle-cpu.sh $(BENCH_BUILD) 10

# The toolkit's size on the ATmega328P, the ATmega2560 and a Cortex-M0: a
# table per module and the flash and RAM of two programs over a do-nothing
# port; then the AVR port's footprint fixture and widgets per module. Fails
# when a size target (tools/footprint/targets) is missed.
footprint: footprint-build
	@sh tools/footprint/footprint.sh $(BUILD)

# What make footprint measures, built (the docs table prints it with --report).
footprint-build: build
	@sh tools/setup.sh footprint
	@sh tools/setup.sh avr
	cmake --build $(BUILD) -j $(JOBS) --target avr

# A board port's images: $(BUILD)/<port>/NAME.elf and the like, built by the
# PC build as external projects (SRC/RTL/AL/<PORT>/board.cmake), then the
# port's size table, printed by its harness (tools/<port>board/sizes.sh); a
# port whose harness has none says so.
$(BOARD_PORTS): build
	@sh tools/setup.sh $@
	cmake --build $(BUILD) -j $(JOBS) --target $@
	@if [ -f tools/$@board/sizes.sh ]; then sh tools/$@board/sizes.sh $(BUILD); \
	else echo "make $@: no size table: its harness has no tools/$@board/sizes.sh" >&2; fi

# The Arduino library: $(BUILD)/arduino/VLKIT/ and VLKIT.zip, generated
# from the tree; then every example built with arduino-builder for the Uno
# and the Mega, and their sizes beside make avr's (docs/arduino.md).
.PHONY: arduino
arduino: build
	@sh tools/setup.sh arduino
	cmake --build $(BUILD) -j $(JOBS) --target arduino_examples avr
	@sh tools/arduino/sizes.sh $(BUILD)

# Instruction counts of the Cortex-M port under QEMU's -icount, beside the
# PC's for the same work (callgrind); not a test.
# The PC side (the benchmark program, widgets with the ROM font layer) comes
# with the test configuration of the host build.
bench-cortexm: cortexm
	@sh tools/setup.sh bench
	cmake --preset host-tests -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target cortexmboard cortexm_bench_pc widgets_rom
	sh tools/cortexmboard/bench.sh $(BUILD)

# Cycles and SPI bytes of the AVR port's drawing, against the SPI wire time.
bench-avr: avr
	@sh tools/avrboard/bench.sh $(BUILD)

# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for FUZZ_SECONDS, starting
# from the seed corpus in tests/fuzz/corpus. New inputs go to
# $(FUZZ_BUILD)/corpus, findings to $(FUZZ_BUILD)/findings; a finding stops
# the run with the fuzzer's report.
fuzz:
	@sh tools/setup.sh fuzz
	cmake --preset fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@set -e; out=$(abspath $(FUZZ_BUILD)); for t in $(FUZZ_TARGETS); do \
	  mkdir -p $$out/corpus/$$t $$out/findings/$$t; \
	  echo "== $$t: $(FUZZ_SECONDS) s"; \
	  $$out/bin/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$$out/findings/$$t/ \
	    $$out/corpus/$$t $(CURDIR)/tests/fuzz/corpus/$$t; \
	done

# The API reference from the header comments into $(BUILD)/docs/html
# (docs/api.md); a doxygen warning, such as a public name without a
# comment, fails it.
docs:
	@sh tools/setup.sh docs
	@sh tools/apidocs.sh $(BUILD)/docs

# The fonts' contact sheets in docs/fonts, drawn by the font generator from
# the build's font files; placement.png sets the GB2312 cells the fit
# placement moves beside the same cells placed by the source's offsets.
docs-fonts: build
	@sh tools/fontgen/sheets.sh $(BUILD) docs/fonts

# The documentation (docs/testing.md). docs-pictures: the pictures in
# docs/pictures, drawn by the programs from their every-screen sessions.
# docs-tables: every measured table of the pages, rewritten by the command
# that measures it (tools/docs/tables.list). test-docs: every shell block
# of the pages in a scratch clone, then the tables checked.
docs-pictures: build
	@sh tools/setup.sh docs
	cmake --build $(BUILD) -j $(JOBS) --target $(SAMPLE_PROGRAMS) vlkit-fontdemo
	sh tools/docs/pictures.sh $(BUILD) docs/pictures

docs-tables:
	@sh tools/setup.sh docs
	python3 tools/docs/tables.py .

test-docs:
	@sh tools/setup.sh docs
	python3 tools/docs/test-docs.py .
	python3 tools/docs/tables.py --check .

# Every build directory (the boards' builds live inside $(BUILD)).
clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)

# ---------------------------------------------------------------------------
# The DOS port (VGA mode 12h, run in DOSBox). make dos (the board rule above)
# builds $(BUILD)/dos: the sample programs NAME.COM with FNT\ beside them, the
# test builds with the dosboard session layer in $(BUILD)/dos/test, the
# builds without the port's fast paths in $(BUILD)/dos/plain. make run-dos:
# the showcase in a DOSBox window. make bench-dos: sizes and emulated speed.
# make test-dos: the DOS board tests alone (make test runs them as well).
DOS_CYCLES ?= 50000

.PHONY: run-dos bench-dos test-dos
run-dos: dos
	@if [ -z "$${DISPLAY:-}" ]; then \
	  echo "No display: DOSBox needs a window to show the showcase. Headless, replay the tour with"; \
	  echo "  cmake --build $(BUILD) --target dosboard"; \
	  echo "  VL_INPUT=samples/showcase/tour.vls VL_SCREENSHOT=end.png $(BUILD)/bin/dosboard $(BUILD)/dos/test/SHOWCASE.COM"; \
	  echo "or run the window on a virtual display: xvfb-run make run-dos"; \
	  exit 2; \
	fi
	sh tools/dosboard/run.sh $(abspath $(BUILD))/dos SHOWCASE.COM

bench-dos: dos
	cmake --build $(BUILD) -j $(JOBS) --target dosboard
	DOS_CYCLES=$(DOS_CYCLES) sh tools/dosboard/bench.sh $(BUILD)

test-dos:
	@sh tools/setup.sh test
	cmake --preset host-tests -B $(BUILD) $(NO_SKIP)
	cmake --build $(BUILD) -j $(JOBS) --target dos dosboard dosboard-pngcmp vlkit_fbtest \
	  $(SAMPLE_PROGRAMS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(CTEST_JOBS) -L dos
# ---- The browser port (SRC/RTL/AL/WEB, docs/port-web.md) ----
# `make web` (the port rule above) builds $(BUILD)/web. serve-web serves it
# on localhost; bench-web prints each page's bytes and times in headless
# chromium (playwright-core from npm into $(BUILD)/webboard).
WEB_PORT ?= 8000

.PHONY: serve-web bench-web

serve-web: web
	@echo "VLKIT in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	cd $(BUILD)/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

bench-web: web
	@sh tools/webboard/playwright.sh $(BUILD)/webboard
	@sh tools/webboard/sizes.sh $(BUILD)
	@echo
	node tools/webboard/bench.mjs --modules $(BUILD)/webboard/node_modules --web $(abspath $(BUILD))/web \
	  --work $(BUILD)/webboard/bench
