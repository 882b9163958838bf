# Thin wrapper over CMake: `make demo` builds the tool and builds a site from
# the sample questions, `make test` builds and runs every test,
# `make bench` measures a whole run against the cost of creating its files.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SITE ?= site

.PHONY: build demo test bench clean

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	mkdir -p $(SITE)
	cd $(SITE) && printf '%s\n' "$(CURDIR)/examples/questions.txt" | "$(CURDIR)/$(BUILD)/velmora"
	@echo "Open $(CURDIR)/$(SITE)/index.html in a browser."

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	bash bench/run.sh

clean:
	rm -rf $(BUILD) $(SITE)
