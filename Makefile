# Two commands for a fresh machine:
#   make run   installs what is missing, builds the game and the demo data and starts the game
#   make test  installs what is missing, builds everything and runs every test
#              (formatting included: `make format` mends it)
.PHONY: run test shake build-run build-test bootstrap bench format clean

JOBS ?= $(shell nproc)
export CC := clang
export CXX := clang++
# Let ccache share results between checkouts in different folders.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# The tests share one precompiled header; ccache may cache what uses it.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
RUN_DIR := build/run
TEST_DIR := build/test
CMAKE_COMMON := -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

bootstrap:
	@tools/bootstrap.sh

RUN_CONFIG := $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVESSA_TESTS=OFF
CONFIGURE_RUN := cmake -S . -B $(RUN_DIR) $(RUN_CONFIG) >/dev/null

# Every target of the optimised build: the three programs, the installer
# hooks and their driver, the data writers and the benchmarks.
build-run: bootstrap
	@$(CONFIGURE_RUN)
	@cmake --build $(RUN_DIR) -j $(JOBS)

# Only what the game needs to start: its program and the demo data set, which
# is written beside it (target demo_data) when a file is missing or the
# generator is newer; files that are not the demo set's are left alone. The
# other programs, the installer hooks and their driver and the benchmarks are
# built by `make test` (in its own build) and `make build-run`.
run: bootstrap
	@$(CONFIGURE_RUN)
	@cmake --build $(RUN_DIR) -j $(JOBS) --target Karvessa demo_data
	@$(RUN_DIR)/Karvessa $(ARGS)

# The sanitizers' reports name files and lines, which line tables give at a
# fraction of the compile time of full debug information.
TEST_DEBUG_FLAGS := -gline-tables-only -O1

# The unit tests run with the sanitizers; the whole runs drive the optimised
# game program of $(RUN_DIR), built first. The benchmarks are built beside the
# tests, only to see that they compile and link (`make bench` builds the
# optimised ones it times): there they take the data writers the tests have
# already compiled, where the optimised build would compile them once more.
build-test: bootstrap
	@$(CONFIGURE_RUN)
	@cmake --build $(RUN_DIR) -j $(JOBS) --target Karvessa _Karvessa TKarvessa
	@cmake -S . -B $(TEST_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="$(TEST_DEBUG_FLAGS)" -DCMAKE_C_FLAGS_DEBUG="$(TEST_DEBUG_FLAGS)" -DKARVESSA_SANITIZE=ON \
	  -DKARVESSA_BENCH=ON -DKARVESSA_RUN_DIR=$(CURDIR)/$(RUN_DIR) -DKARVESSA_RUN_JOBS=$(JOBS) >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# The big test program's tests run in shards rather than suite by suite
# (tests/CMakeLists.txt says why).
test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300 -LE suite

# The runs that win each level on shaken inputs, with ten seeds each (`make
# test` plays seeds 1 and 2), or those of SEEDS (seeds and ranges, such as
# `make shake SEEDS=11-20` or `SEEDS=1-10,15,30-32`): each level must win at
# least eight in ten; build/test/runs/*/shake.txt keeps every play's outcome.
# The batteries of blind plays (label `beats`) play every play on every seed;
# of theirs only the plays that won a seed are listed here.
SEEDS ?= 1-10
shake: build-test
	cd $(TEST_DIR) && KARVESSA_SHAKE_SEEDS=$(SEEDS) ctest --output-on-failure -j $(JOBS) --timeout 1500 -L shake
	@cat $(TEST_DIR)/runs/*/shake.txt 2>/dev/null | grep ' seeds won$$' | grep -Ev ' (Easy|Normal) [a-z0-9-]+: 0 of ' || true

# The benchmarks, then the play frame of the first demo level (bench/play_frame.sh).
bench: build-run
	$(RUN_DIR)/karvessa_bench
	bench/play_frame.sh $(RUN_DIR)/Karvessa $(RUN_DIR)/make_demo_data

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Everything built goes; the run folder's data files, the demo set's record
# and the save ("data.sav", and "data.sav.bad" set aside) stay.
KEEP := -name '*.bar' -o -name 'data.sav*' -o -name 'demo_data.manifest'
clean:
	@if [ -d build ]; then find build -mindepth 1 -maxdepth 1 ! -name run -exec rm -rf {} +; fi
	@if [ -d $(RUN_DIR) ]; then \
	  find $(RUN_DIR) -mindepth 1 -maxdepth 1 ! \( $(KEEP) \) -exec rm -rf {} +; \
	  echo "kept the data files and the save in $(RUN_DIR)"; fi
