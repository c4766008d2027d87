# The warnings our own C++ compiles clean under, as errors; the host tools' project
# (tools/) takes the same list. Third-party code never gets them: its targets are added
# before ours and take no tarvelo_warnings(), and its headers are included as SYSTEM ones.
# -Wnull-dereference sees only what the optimiser proves: it bites in the Release build.
set(TARVELO_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wcast-qual -Wnon-virtual-dtor
  -Wduplicated-cond -Wlogical-op -Wnull-dereference -Werror)

function(tarvelo_warnings target)
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${TARVELO_WARNINGS}>")
endfunction()
