# Sourced by the benchmark scripts. bench_build REPO BUILD_DIR NAME TARGET...
# builds the targets in Release in BUILD_DIR, with the benchmarks and without
# tests, fuzzers or sanitizers; the log goes to BUILD_DIR/NAME-build.log and
# is shown, with an error, when the build fails.
bench_build() {
  local source_dir="$1" out_dir="$2" name="$3"
  shift 3
  local log="$out_dir/$name-build.log"
  mkdir -p "$out_dir"
  echo "Building in Release in $out_dir ..."
  if ! { cmake -S "$source_dir" -B "$out_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
           -DVELMORA_TESTS=OFF -DVELMORA_FUZZ=OFF -DVELMORA_SANITIZE=OFF &&
         cmake --build "$out_dir" -j "$(nproc)" --target "$@"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "$name: the build failed (log above, also in $log)" >&2
    exit 1
  fi
}
