# Reads the table of software versions (resources/versions.txt). Everything that knows the
# versions takes them from there: the embedded resources, the program (through the rows written
# for base/software_versions.h), gen-records, the manual page and the scripts.
#
# rav_read_version_table(<table file>) sets, in the caller's scope:
#   RAV_VERSION_SET_FILES  the head and tail placeholder files of each version, in the order of the lines
#   RAV_VERSION_LIST       "01.03.09, 01.04.02 or 01.04.03", for texts
#   RAV_VERSION_ROWS       the rows as C++ initialisers of SoftwareVersion
function(rav_read_version_table table)
  file(STRINGS "${table}" rows REGEX "^[^#]")
  set(numbers)
  set(files)
  set(cpp_rows "// Generated from resources/versions.txt; edit that file instead.\n")
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^([0-9A-Za-z][0-9A-Za-z._-]*) +([0-9A-Za-z_-]+)\\.txt +([0-9A-Za-z_-]+)\\.txt +([0-9]+) *$")
      message(FATAL_ERROR "${table}: a line is not \"<number> <head>.txt <tail>.txt <button left>\": ${row}")
    endif()
    set(number ${CMAKE_MATCH_1})
    set(head ${CMAKE_MATCH_2})
    set(tail ${CMAKE_MATCH_3})
    set(left ${CMAKE_MATCH_4})
    if(number IN_LIST numbers)
      message(FATAL_ERROR "${table}: version ${number} is given twice")
    endif()
    foreach(set_file IN ITEMS ${head}.txt ${tail}.txt)
      if(set_file IN_LIST files)
        message(FATAL_ERROR "${table}: ${set_file} belongs to two versions")
      endif()
      list(APPEND files ${set_file})
    endforeach()
    list(APPEND numbers ${number})
    string(APPEND cpp_rows "{\"${number}\", \"SW_${number}\", \"${head}\", \"${tail}\", ${left}},\n")
  endforeach()
  list(LENGTH numbers count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${table}: no software version")
  endif()
  # "a", "a or b", "a, b or c".
  set(others ${numbers})
  list(POP_BACK others last)
  list(JOIN others ", " list_text)
  if(list_text STREQUAL "")
    set(list_text ${last})
  else()
    string(APPEND list_text " or ${last}")
  endif()

  set(RAV_VERSION_SET_FILES ${files} PARENT_SCOPE)
  set(RAV_VERSION_LIST "${list_text}" PARENT_SCOPE)
  set(RAV_VERSION_ROWS "${cpp_rows}" PARENT_SCOPE)
endfunction()
