#!/usr/bin/env bash
# Runs COMMAND (a GoogleTest program, or a script that ends by running one) and passes only
# when it ends with exit code 0 and exactly the tests named ran and passed, none skipped.
# A ctest entry that picks its tests by name would otherwise pass having checked nothing:
# after a rename its filter picks no test at all, and a test whose setting was lost skips.
#
#   expect_tests.sh "Suite.First Suite.Second" COMMAND...
set -uo pipefail
read -r -a expected <<<"$1"
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
code=${PIPESTATUS[0]}
# The Windows side ends its lines with CR LF.
tr -d '\r' <"$output" >"$output.lines" && mv "$output.lines" "$output"

problems=()
[ "$code" = 0 ] || problems+=("the command ended with exit code $code")
if grep -q '^\[  SKIPPED \]' "$output"; then
  problems+=("a test skipped: $(grep -m1 '^\[  SKIPPED \]' "$output")")
fi
for name in "${expected[@]}"; do
  grep -qF "[       OK ] $name (" "$output" || problems+=("$name did not run and pass")
done
passed=$(grep -c '^\[       OK \]' "$output")
[ "$passed" = "${#expected[@]}" ] ||
  problems+=("$passed tests passed where exactly ${#expected[@]} were expected")
summary="[  PASSED  ] ${#expected[@]} test"
[ "${#expected[@]}" = 1 ] || summary+=s
grep -qxF "$summary." "$output" || problems+=("no summary line \"$summary.\"")

if [ "${#problems[@]}" -gt 0 ]; then
  printf 'expect_tests: %s\n' "${problems[@]}"
  exit 1
fi
echo "expect_tests: exactly ${expected[*]} ran and passed"
