# A short fuzzing run of one target: new inputs go to a folder of the build, never into the seed corpus.
#   cmake -DFUZZER=... -DWORK=... -DSECONDS=... -DINPUTS="corpus;regressions" -P RunFuzz.cmake
file(MAKE_DIRECTORY ${WORK}/corpus)
set(dirs "")
foreach(dir ${INPUTS})
  if(IS_DIRECTORY ${dir})
    list(APPEND dirs ${dir})
  endif()
endforeach()
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
                        -artifact_prefix=${WORK}/
                        ${WORK}/corpus ${dirs}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzing ${FUZZER} failed with exit code ${rc}")
endif()
