# Runs a libFuzzer target for a while on a fresh copy of its seed corpus, so that the seeds
# in the build folder stay as they were made.
#   cmake -DFUZZER=<exe> -DCORPUS=<dir> -DWORK=<dir> -DSECONDS=<n> [-DMAX_LEN=<n>]
#         -P run_fuzz.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(CORPUS)
  file(COPY "${CORPUS}/" DESTINATION "${WORK}")
endif()
set(extra)
if(MAX_LEN)
  list(APPEND extra -max_len=${MAX_LEN})
endif()
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 ${extra} "${WORK}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result})")
endif()
