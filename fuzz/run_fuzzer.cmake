# Runs one fuzzer a fixed number of times from its seeds.
#   FUZZER NAME SEEDS DICT MAX_LEN RUNS WORK_ROOT
# $ENV{HH_FUZZ_RUNS} overrides RUNS (make fuzz). The work corpus is fresh for
# a short run, so the suite's verdict does not drift with what earlier runs
# found; a long run (HH_FUZZ_KEEP=1) keeps growing it.
if(DEFINED ENV{HH_FUZZ_RUNS})
  set(RUNS $ENV{HH_FUZZ_RUNS})
endif()
set(work ${WORK_ROOT}/corpus/${NAME})
if(NOT "$ENV{HH_FUZZ_KEEP}" STREQUAL "1")
  file(REMOVE_RECURSE ${work})
endif()
file(MAKE_DIRECTORY ${work} ${WORK_ROOT}/findings)
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_len=${MAX_LEN} -dict=${DICT} -timeout=20
                        -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix=${WORK_ROOT}/findings/${NAME}-
                        ${work} ${SEEDS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" executed "${err}")
string(REGEX MATCH "[0-9]+$" executed "${executed}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NAME} failed after ${executed} runs (see ${WORK_ROOT}/findings):\n${err}")
endif()
message(STATUS "${NAME}: ${executed} runs, no fault")
