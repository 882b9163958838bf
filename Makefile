# Thin wrapper over CMake: `make demo` builds both programs and a site from
# the sample questions, `make test` builds and runs every test,
# `make bench` measures a whole run against the cost of creating its files,
# the checker against the tool, the whole-run fuzzer's speed and the web page,
# `make windows` cross-builds velmora.exe and its zip with mingw-w64, and
# `make windows-test` runs the Windows suite under wine, and `make web`
# builds the web page, velmora.html, with emscripten.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SITE ?= site
# The web page that the build installs and packs (-DVELMORA_WEB_PAGE); none
# unless a target below has just built it.
WEB_PAGE ?=

# Builds the web page when emscripten is installed and leaves its path in the
# shell variable web_page; without emscripten (web/build.sh's status 77)
# web_page stays empty, and any other failure stops the recipe.
build_web_page = web_page=""; if bash web/build.sh "$(WEB_BUILD)"; then web_page="$(CURDIR)/$(WEB_BUILD)/velmora.html"; else status=$$?; [ $$status -eq 77 ] || exit $$status; fi

.PHONY: configure build demo test bench windows windows-test web clean

configure:
	cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=Release -DVELMORA_WEB_PAGE="$(WEB_PAGE)"

build: configure
	cmake --build "$(BUILD)" -j $(JOBS)

# Only the two programs, so that no test framework is needed. The name is
# given as an argument, which is used whole: the clone's path may hold blanks.
demo: configure
	cmake --build "$(BUILD)" -j $(JOBS) --target velmora velmora-check
	mkdir -p "$(SITE)"
	cd "$(SITE)" && "$(CURDIR)/$(BUILD)/velmora" "$(CURDIR)/examples/questions.txt"
	@echo "The programs are $(CURDIR)/$(BUILD)/velmora and $(CURDIR)/$(BUILD)/check/velmora-check."
	@echo "Open $(CURDIR)/$(SITE)/index.html in a browser."

# Brings what the tests need first (tests/set_up.sh), builds the web page so
# that the package check finds it in the .deb, and ends with a line that says
# whether any test was skipped. The page is built where the web page test
# builds it too, so that the test finds it up to date instead of building it
# a second time.
test: WEB_BUILD = $(BUILD)/web-page
test:
	bash tests/set_up.sh
	$(build_web_page); $(MAKE) --no-print-directory build WEB_PAGE="$$web_page"
	bash tests/summary.sh "$(BUILD)" ctest --test-dir "$(BUILD)" --output-on-failure -j $(JOBS)

bench:
	bash bench/run.sh
	bash bench/check.sh
	bash bench/fuzz.sh
	bash bench/web.sh

# The zip carries the web page too; without emscripten it is made without
# it, and make windows-test says that it is missing.
windows:
	$(build_web_page); \
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVELMORA_WEB_PAGE="$$web_page"
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cd $(WINDOWS_BUILD) && cpack -G ZIP
	@echo "velmora.exe and the zip are in $(CURDIR)/$(WINDOWS_BUILD)/"

# The zip's velmora.exe is compared with the Linux build's site.
windows-test: build windows
	cmake -S . -B $(WINDOWS_BUILD) -DVELMORA_LINUX_TOOL="$(CURDIR)/$(BUILD)/velmora"
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

# One self-contained page: velmora and velmora-check in WebAssembly.
web:
	bash web/build.sh "$(WEB_BUILD)"

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(WEB_BUILD) $(SITE)
