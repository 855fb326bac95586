# The two commands of the README: 'make demo' and 'make test'.
ARCHS ?= x64 x86
JOBS  ?= $(shell nproc)
TOOLCHAIN_x64 = cmake/mingw-x86_64.cmake
TOOLCHAIN_x86 = cmake/mingw-i686.cmake

.PHONY: all deps build test demo bench soak clean

all: build

deps:
	@tools/deps.sh

define arch_rules
.PHONY: build-$(1)
build/$(1)/CMakeCache.txt: | deps
	@cmake -S . -B build/$(1) -DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAIN_$(1)) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKOVA_WINE_ROOT=$(CURDIR)/build/wine > build-$(1).log 2>&1 || (cat build-$(1).log; rm -rf build/$(1); exit 1)
	@rm -f build-$(1).log

build-$(1): deps build/$(1)/CMakeCache.txt
	@cmake --build build/$(1) -j $(JOBS) -- --no-print-directory
endef
$(foreach a,x64 x86,$(eval $(call arch_rules,$(a))))

build: $(ARCHS:%=build-%)

test: build
	@JOBS=$(JOBS) tools/test.sh $(ARCHS)

demo: deps build/x64/CMakeCache.txt
	@cmake --build build/x64 -j $(JOBS) --target KovaDemo --target kova-themesheet -- --no-print-directory
	@tools/demo.sh build/x64

bench: deps build/x64/CMakeCache.txt
	@cmake --build build/x64 -j $(JOBS) --target kova-bench-toolbar kova-bench-lists kova-bench-panels \
	  kova-bench-accessible kova-bench-startup -- --no-print-directory
	@tools/wine-run.sh x build/x64/bench/kova-bench-startup.exe
	@tools/wine-run.sh x build/x64/bench/kova-bench-toolbar.exe
	@tools/wine-run.sh null build/x64/bench/kova-bench-lists.exe
	@tools/wine-run.sh null build/x64/bench/kova-bench-panels.exe
	@tools/wine-run.sh null build/x64/bench/kova-bench-accessible.exe

# A long random-input run of the demo; SEED=n replays a run, EVENTS=n sets its length.
soak: deps build/x64/CMakeCache.txt
	@cmake --build build/x64 -j $(JOBS) --target test_demo_visual -- --no-print-directory
	@KOVA_SOAK_SEED=$(or $(SEED),$(shell date +%s)) KOVA_SOAK_EVENTS=$(or $(EVENTS),100000) \
	  bash -c '. tools/wine-env.sh; kova_warm x; trap kova_stop EXIT; \
	  tools/wine-run.sh x build/x64/tests/demo/test_demo_visual.exe --gtest_filter="DemoSoak.*"'

clean:
	@bash -c '. tools/wine-env.sh; kova_stop' ; rm -rf build
