# Runs gen-records into an empty folder and compares what it writes with the committed resource files.
# Called as: cmake -DGENERATOR=<gen-records> -DSOURCE=<resources folder> -DWORK=<scratch folder>
#                  -DFILES=<file|file|...> -P reproducible.cmake

string(REPLACE "|" ";" files "${FILES}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GENERATOR}" "${WORK}" ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gen-records failed: ${result}")
endif()

set(different)
foreach(file IN LISTS files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SOURCE}/${file}" "${WORK}/${file}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(APPEND different ${file})
  endif()
endforeach()
if(different)
  message(FATAL_ERROR "gen-records no longer writes the committed resources/${different}. Run the "
                      "regenerate-resources target and commit, or name a real record set in "
                      "RAV_REAL_RECORD_SETS in resources/resources.cmake.")
endif()
list(LENGTH files count)
message(STATUS "${count} committed resource files are what gen-records writes")
