# Runs one automation script against the real program on a fresh data folder and cache folder. The script's first line
# may carry extra flags after "#!" (for example "#! --scene Menu --lang ru"). SIZE, when given, plays it on a screen
# of that size (for example 1404x1080). A folder data/NAME next to the script NAME.hhs is copied into the data folder
# first (a saved priority document, say), so that the run starts as if an earlier one had left it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
get_filename_component(script_name ${SCRIPT} NAME_WE)
if(IS_DIRECTORY ${script_dir}/data/${script_name})
  file(COPY ${script_dir}/data/${script_name}/ DESTINATION ${WORK})
endif()
# An assets folder in it holds only the files that differ from the shipped ones (a configuration record, say):
# the rest of the shipped assets are linked in beside them, and the run reads its assets from there.
function(link_missing from to)
  file(GLOB entries RELATIVE ${from} ${from}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${to}/${entry} AND NOT IS_SYMLINK ${to}/${entry})
      link_missing(${from}/${entry} ${to}/${entry})
    elseif(NOT EXISTS ${to}/${entry})
      file(CREATE_LINK ${from}/${entry} ${to}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()
set(assets_flags "")
if(IS_DIRECTORY ${WORK}/assets)
  get_filename_component(shipped ${script_dir}/../../assets ABSOLUTE)
  link_missing(${shipped} ${WORK}/assets)
  set(assets_flags --assets ${WORK}/assets)
endif()
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1)
set(flags "")
if(first_line MATCHES "^#!(.*)$")
  separate_arguments(flags UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
if(SIZE)
  list(APPEND flags --size ${SIZE})
endif()
execute_process(COMMAND ${PROGRAM} --headless --data-dir ${WORK} --cache-dir ${WORK}/cache ${assets_flags} ${flags} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed with exit code ${rc}")
endif()
# The pictures the program kept are of no use once the run passed: the next run starts on a fresh folder. The
# screenshots and the store stay for a look.
file(REMOVE_RECURSE ${WORK}/cache)
