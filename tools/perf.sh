#!/usr/bin/env bash
# Measures ravconv-cli against srec_cat writing the same file, and the cost and peak memory of a
# batch of dumps in one call. Builds a Release tree in build-perf/ (or $BUILD_DIR) first.
# Needs hyperfine, srecord and /usr/bin/time (GNU time); prints the figures, changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build-perf}
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DRAV_WITH_QT=OFF -DRAV_WITH_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target ravconv-cli --parallel "${JOBS:-$(nproc)}" >/dev/null
cli=$root/$build_dir/ravconv-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
head -c 8192 /dev/urandom > dump.bin
cp "$root/resources/Str1.txt" head.s19
cp "$root/resources/Str2.txt" tail.s19
srec=(srec_cat head.s19 dump.bin -bin -of 0x1A00 -crop 0 0x39FC -fill 0xFF 0x19FC 0x39FC tail.s19
      -o out.s19 -obs=16 -do -crlf -obp)

echo "== one conversion, whole process"
"$cli" --sw 01.03.09 dump.bin >/dev/null
"${srec[@]}" 2>/dev/null
if cmp -s out.s19 SW_01.03.09_dump.s19; then echo "outputs are byte-identical"; else echo "OUTPUTS DIFFER"; exit 1; fi
hyperfine -N --warmup 10 --runs "${RUNS:-100}" --export-json times.json \
  "$cli --sw 01.03.09 dump.bin" "${srec[*]}" | grep -v '^ *$'
python3 - <<'PY'
import json
ours, theirs = (r for r in json.load(open("times.json"))["results"])
print(f"min {ours['min']*1e3:.2f} ms vs {theirs['min']*1e3:.2f} ms, "
      f"median {ours['median']*1e3:.2f} ms vs {theirs['median']*1e3:.2f} ms: "
      f"ravconv-cli takes {ours['median']/theirs['median']:.2f} times as long as srec_cat (median)")
PY

echo "== batches: time and peak memory of one call"
for count in 1 10 1000; do
  mkdir -p "batch$count"
  for i in $(seq 1 "$count"); do head -c 8192 /dev/urandom > "batch$count/d$i.bin"; done
  /usr/bin/time -f "%e %M" -o "time$count" "$cli" --sw 01.03.09 "batch$count"/*.bin >/dev/null
  read -r seconds kilobytes < "time$count"
  printf '%5d dumps: %6.2f s, %7.2f ms a dump, peak resident memory %d KiB\n' \
    "$count" "$seconds" "$(python3 -c "print($seconds * 1000 / $count)")" "$kilobytes"
done
