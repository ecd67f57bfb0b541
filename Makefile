# Thin wrapper over CMake. `make run` and `make test` are the two set-up
# commands of the README; both install what is missing first.

BUILD_DIR      ?= build
ASAN_BUILD_DIR ?= build-asan
BENCH_BUILD_DIR ?= build-bench
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS   ?= 300
FUZZ_CI_SECONDS ?= 30
LINT_BUILD_DIR ?= build-lint
PACKAGE_BUILD_DIR ?= build-package
WINDOWS_BUILD_DIR ?= build-windows
GENERATOR      := -G Ninja
JOBS           ?= $(shell nproc)
# CI sets WERROR=ON: any compiler warning fails the build.
WERROR         ?= OFF

.PHONY: all deps build test run bench windows windows-test fuzz-build fuzz fuzz-ci sample-data install package package-check clean format format-check lint

all: build

deps:
	@./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Tests run under AddressSanitizer and UndefinedBehaviorSanitizer; any
# sanitizer report aborts the test that triggered it and so fails the run.
test: deps
	cmake -S . -B $(ASAN_BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKESTREL_SANITIZE=ON -DKESTREL_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	./scripts/run-editor $(BUILD_DIR)

bench: deps
	cmake -S . -B $(BENCH_BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKESTREL_BENCH=ON
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS)
	./scripts/run-benchmarks $(BENCH_BUILD_DIR)

# The libFuzzer targets of fuzz/, built with clang++ under AddressSanitizer
# and UndefinedBehaviorSanitizer in a build folder of their own.
fuzz-build:
	@./scripts/install-deps fuzz
	cmake -S . -B $(FUZZ_BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DKESTREL_FUZZ=ON -DKESTREL_UI=OFF -DKESTREL_TESTS=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)

# Runs every fuzz target for FUZZ_SECONDS; what it finds stays in
# $(FUZZ_BUILD_DIR)/corpus, crashing inputs in $(FUZZ_BUILD_DIR)/crashes.
fuzz: fuzz-build
	./scripts/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# The continuous-integration run: every target for FUZZ_CI_SECONDS on its seed corpus.
fuzz-ci: fuzz-build
	./scripts/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_CI_SECONDS)

# Reformats the C++ sources in place with .clang-format; `format-check`
# changes nothing and fails, listing the files, when any differs.
format: deps
	./scripts/format

format-check: deps
	./scripts/format --check

# clang-tidy with the checks of .clang-tidy, warnings as errors, over every
# source of src, tests, bench and fuzz. It needs only a configured build directory
# (its compile_commands.json); files unchanged since they were found clean
# are skipped (see scripts/lint and .ci/lint-cache).
lint:
	@./scripts/install-deps lint
	cmake -S . -B $(LINT_BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKESTREL_BENCH=ON -DKESTREL_FUZZ_DRIVER=ON
	./scripts/lint $(LINT_BUILD_DIR) -j $(JOBS)

# Regenerates the scrambled platoon files of data/sample from their plain text.
sample-data: build
	./scripts/encode-sample-platoons $(BUILD_DIR)/src/cli/orgtool

# Installs orgedit, orgtool, the desktop entry, icons, file type, metainfo,
# manual pages and the sample data (PREFIX/share/kestrelmoor/sample) under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package of the programs, desktop files, manual pages and sample
# data, from a release build of its own: $(PACKAGE_BUILD_DIR)/kestrelmoor-orgedit_*.deb.
package: deps
	@./scripts/install-deps package
	cmake -S . -B $(PACKAGE_BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF -DKESTREL_WERROR=$(WERROR)
	cmake --build $(PACKAGE_BUILD_DIR) -j $(JOBS)
	cd $(PACKAGE_BUILD_DIR) && cpack

# Builds the package and checks it: its contents, the desktop entry and the
# metainfo through their validators, the file type on sample files.
package-check:
	./scripts/check-package $(PACKAGE_BUILD_DIR)

# orgtool.exe and the core's test programs for 64-bit Windows, cross-built with
# MinGW-w64 and linked statically (no DLL needed beside them), GoogleTest built
# from Debian's sources; the editor needs Qt for Windows (README, "Building for
# Windows").
windows:
	@./scripts/install-deps windows
	cmake -S . -B $(WINDOWS_BUILD_DIR) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DKESTREL_UI=OFF -DKESTREL_GTEST_SOURCE=/usr/src/googletest
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# Runs the core's and orgtool's tests under Wine (no display needed), then
# compares orgtool.exe with the Linux orgtool byte for byte on the sample data.
windows-test: export WINEPREFIX = $(abspath $(WINDOWS_BUILD_DIR))/wine-prefix
windows-test: windows
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS) --target orgtool
	./scripts/run-windows-tests $(WINDOWS_BUILD_DIR)
	./scripts/compare-windows-orgtool $(BUILD_DIR)/src/cli/orgtool $(WINDOWS_BUILD_DIR)/src/cli/orgtool.exe

clean:
	rm -rf $(WINDOWS_BUILD_DIR) $(BUILD_DIR) $(ASAN_BUILD_DIR) $(BENCH_BUILD_DIR) $(FUZZ_BUILD_DIR) $(LINT_BUILD_DIR) $(PACKAGE_BUILD_DIR)
