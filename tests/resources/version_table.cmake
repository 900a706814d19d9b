# Reads version tables as the build reads resources/versions.txt: a fourth line gives a fourth
# version, with its two record set files to embed and its row for the program; a table the build
# could misread stops it with the reason.
# Called as: cmake -DREADER=<resources/versions.cmake> -DWORK=<scratch folder> -P version_table.cmake
# (with -DTABLE=<file> it only reads that table, for the cases that must fail).

cmake_minimum_required(VERSION 3.25)
include(${READER})
if(DEFINED TABLE)
  rav_read_version_table(${TABLE})
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
function(expect_equal what expected actual)
  if(NOT "${expected}" STREQUAL "${actual}")
    message(SEND_ERROR "${what}: expected \"${expected}\", read \"${actual}\"")
  endif()
endfunction()

file(WRITE ${WORK}/four.txt "# a comment\n\n01.03.09 Str1.txt Str2.txt 10\n01.04.02 Str4.txt Str5.txt 95\n"
                            "01.04.03  Str6.txt  Str7.txt  180\n01.05.00 Str8.txt Str9.txt 265\n")
rav_read_version_table(${WORK}/four.txt)
expect_equal("record set files" "Str1.txt;Str2.txt;Str4.txt;Str5.txt;Str6.txt;Str7.txt;Str8.txt;Str9.txt"
             "${RAV_VERSION_SET_FILES}")
expect_equal("list" "01.03.09, 01.04.02, 01.04.03 or 01.05.00" "${RAV_VERSION_LIST}")
string(REGEX REPLACE "^//[^\n]*\n" "" rows "${RAV_VERSION_ROWS}")
expect_equal("program rows" [[
{"01.03.09", "SW_01.03.09", "Str1", "Str2", 10},
{"01.04.02", "SW_01.04.02", "Str4", "Str5", 95},
{"01.04.03", "SW_01.04.03", "Str6", "Str7", 180},
{"01.05.00", "SW_01.05.00", "Str8", "Str9", 265},
]] "${rows}")

file(WRITE ${WORK}/one.txt "01.03.09 Str1.txt Str2.txt 25\n")
rav_read_version_table(${WORK}/one.txt)
expect_equal("list of one" "01.03.09" "${RAV_VERSION_LIST}")

# Each table that must be refused, and what the refusal says.
set(bad_tables
  "01.03.09 Str1.txt Str2.txt|is not \"<number> <head>.txt <tail>.txt <button left>\""
  "01.03.09 Str1.s19 Str2.txt 25|is not \"<number>"
  "01.03.09 Str1.txt Str2.txt left|is not \"<number>"
  "01.03.09 Str1.txt Str2.txt 25\n01.03.09 Str4.txt Str5.txt 145|version 01.03.09 is given twice"
  "01.03.09 Str1.txt Str2.txt 25\n01.04.02 Str2.txt Str5.txt 145|Str2.txt belongs to two versions"
  "# only a comment|no software version")
set(index 0)
foreach(case IN LISTS bad_tables)
  string(REGEX MATCH "^([^|]*)\\|(.*)$" _ "${case}")
  set(table ${WORK}/bad${index}.txt)
  math(EXPR index "${index} + 1")
  file(WRITE ${table} "${CMAKE_MATCH_1}\n")
  set(reason "${CMAKE_MATCH_2}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DREADER=${READER} -DTABLE=${table} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")
  if(result EQUAL 0)
    message(SEND_ERROR "accepted: ${table}")
  elseif(NOT error MATCHES "${table}: ")
    message(SEND_ERROR "${table} refused without naming it: ${error}")
  else()
    string(FIND "${error}" "${reason}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${table} refused for another reason than \"${reason}\": ${error}")
    endif()
  endif()
endforeach()
