# The warnings our own C++ compiles clean under, as errors. Third-party code never gets
# them: its targets are added before ours and take no tarvelo_warnings().
set(TARVELO_WARNINGS -Wall -Wextra -Werror)

function(tarvelo_warnings target)
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${TARVELO_WARNINGS}>")
endfunction()
