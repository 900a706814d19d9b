#!/usr/bin/env bash
# Measures ravconv-cli against srec_cat writing the same file: instructions of one whole process,
# wall time of one conversion, and a batch of 1000 dumps in one call against srec_cat run once per
# dump; and the peak memory of batches. Builds a Release tree in build-perf/ (or $BUILD_DIR) first,
# as a packager builds one (RAV_BUILD=release bash tools/build.sh).
# Needs valgrind, hyperfine, srecord and /usr/bin/time (GNU time); prints the figures, changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build-perf}
BUILD_DIR=$build_dir RAV_BUILD=release TARGET=ravconv-cli bash tools/build.sh -DRAV_WITH_QT=OFF -DRAV_WITH_BENCH=OFF >/dev/null
cli=$root/$build_dir/ravconv-cli
# The first software version of the table, and the files of its placeholder record sets.
read -r version head_set tail_set _ < <(awk '/^[^#]/ {print; exit}' "$root/resources/versions.txt")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
head -c 8192 /dev/urandom > dump.bin
cp "$root/resources/$head_set" head.s19
cp "$root/resources/$tail_set" tail.s19
srec=(srec_cat head.s19 dump.bin -bin -of 0x1A00 -crop 0 0x39FC -fill 0xFF 0x19FC 0x39FC tail.s19
      -o out.s19 -obs=16 -do -crlf -obp)

echo "== one conversion, whole process"
"$cli" --sw "$version" dump.bin >/dev/null
"${srec[@]}" 2>/dev/null
if cmp -s out.s19 "SW_${version}_dump.s19"; then echo "outputs are byte-identical"; else echo "OUTPUTS DIFFER"; exit 1; fi
# Instructions: callgrind counts every instruction of the whole process, start-up included.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
ours=$(instructions "$cli" --sw "$version" dump.bin)
theirs=$(instructions "${srec[@]}")
python3 -c "print(f'instructions: {$ours:,} vs {$theirs:,}: ravconv-cli executes {$ours / $theirs:.2f} times as many as srec_cat')"
hyperfine -N --warmup 10 --runs "${RUNS:-100}" --export-json times.json \
  "$cli --sw $version dump.bin" "${srec[*]}" | grep -v '^ *$'
python3 - <<'PY'
import json
ours, theirs = (r for r in json.load(open("times.json"))["results"])
print(f"min {ours['min']*1e3:.2f} ms vs {theirs['min']*1e3:.2f} ms, "
      f"median {ours['median']*1e3:.2f} ms vs {theirs['median']*1e3:.2f} ms: "
      f"ravconv-cli takes {ours['median']/theirs['median']:.2f} times as long as srec_cat (median)")
PY

echo "== batches: time and peak memory of one call"
echo "default workers: $(getconf _NPROCESSORS_ONLN) (one per core)"
for count in 1 10 1000; do
  mkdir -p "batch$count"
  for i in $(seq 1 "$count"); do head -c 8192 /dev/urandom > "batch$count/d$i.bin"; done
  for jobs in default 1; do
    option=(); if [ "$jobs" = 1 ]; then option=(-j 1); fi
    /usr/bin/time -f "%e %M" -o "time$count" "$cli" "${option[@]}" --sw "$version" "batch$count"/*.bin >/dev/null 2>&1
    read -r seconds kilobytes < "time$count"
    printf '%5d dumps, %-7s workers: %6.2f s, %7.2f ms a dump, peak resident memory %d KiB\n' \
      "$count" "$jobs" "$seconds" "$(python3 -c "print($seconds * 1000 / $count)")" "$kilobytes"
  done
done

# srec_cat converts one dump a run: a batch is a shell loop over the dumps.
cat > srec-loop.sh <<'SH'
n=0
for f in batch1000/*.bin; do
  n=$((n + 1))
  srec_cat head.s19 "$f" -bin -of 0x1A00 -crop 0 0x39FC -fill 0xFF 0x19FC 0x39FC tail.s19 -o "out_$n.s19" -obs=16 -do -crlf -obp
done
SH
bash srec-loop.sh 2>/dev/null
if cmp -s out_1.s19 "batch1000/SW_${version}_d1.s19"; then echo "batch outputs are byte-identical"; else echo "BATCH OUTPUTS DIFFER"; exit 1; fi
hyperfine --runs "${BATCH_RUNS:-3}" --export-json batch.json \
  "$cli --sw $version batch1000/*.bin" "bash srec-loop.sh" 2>/dev/null | grep -v '^ *$'
python3 - <<'PY'
import json
ours, theirs = (r for r in json.load(open("batch.json"))["results"])
print(f"batch of 1000: median {ours['median']:.2f} s vs {theirs['median']:.2f} s: "
      f"ravconv-cli takes {ours['median']/theirs['median']:.2f} times as long as srec_cat run once per dump")
PY
