# Installs the build into a scratch prefix and checks that a desktop and a terminal find the
# converter there: both programs, the desktop entry that opens a dump in the window program, its
# icon, the dump file type, the metainfo for software centres, and the manual pages, which must
# document every option that each program's --help names.
# Called as: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/ravconv bin/ravconv-cli share/applications/ravconv.desktop
             share/icons/hicolor/32x32/apps/ravconv.png share/mime/packages/ravconv-dump.xml
             share/man/man1/ravconv-cli.1 share/man/man1/ravconv.1
             share/metainfo/com.velmar.ravconv.metainfo.xml)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The desktop entry: a file manager hands the chosen file to the window program, for dumps.
file(STRINGS ${PREFIX}/share/applications/ravconv.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=ravconv %f" "Icon=ravconv")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
list(FILTER entry INCLUDE REGEX "^MimeType=")
if(NOT entry MATCHES "^MimeType=(.*;)?application/x-ravovov-dump;")
  message(FATAL_ERROR "the desktop entry does not open dumps: \"${entry}\"")
endif()

# The dump type: *.eep is its own, *.bin is left to every other binary file.
file(READ ${PREFIX}/share/mime/packages/ravconv-dump.xml types)
if(NOT types MATCHES "<mime-type type=\"application/x-ravovov-dump\">")
  message(FATAL_ERROR "the file type package does not define application/x-ravovov-dump")
endif()
if(NOT types MATCHES "<glob pattern=\"\\*\\.eep\"/>" OR types MATCHES "<glob[^>]*\\.bin")
  message(FATAL_ERROR "the dump type must claim *.eep and only that")
endif()
find_program(XMLLINT xmllint)
if(XMLLINT)
  execute_process(COMMAND ${XMLLINT} --noout ${PREFIX}/share/mime/packages/ravconv-dump.xml
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the file type package is not well-formed XML: ${errors}")
  endif()
endif()
# Where the install refreshed the file type database, the tool that builds it must have read the
# type as meant.
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX "ravovov")
  if(NOT globs MATCHES "application/x-ravovov-dump:\\*\\.eep" OR globs MATCHES "\\*\\.bin")
    message(FATAL_ERROR "the file type database reads the dump type as: \"${globs}\"")
  endif()
endif()

# The metainfo that software centres read holds as AppStream checks it, and names the desktop entry.
file(READ ${PREFIX}/share/metainfo/com.velmar.ravconv.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">ravconv.desktop</launchable>")
  message(FATAL_ERROR "the metainfo does not name the desktop entry")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/com.velmar.ravconv.metainfo.xml
                  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the metainfo fails appstreamcli validate:\n${report}")
  endif()
endif()

# Each program's manual page names every option that its --help names; neither needs a display
# for --help.
foreach(program ravconv-cli ravconv)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                          ${PREFIX}/bin/${program} --help
                  OUTPUT_VARIABLE usage RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --help failed: ${status}")
  endif()
  file(READ ${PREFIX}/share/man/man1/${program}.1 page)
  string(REPLACE "\\-" "-" page "${page}")
  string(REGEX MATCHALL "(--[a-z-]+|/ih)" options "${usage}")
  list(REMOVE_DUPLICATES options)
  foreach(option IN LISTS options)
    string(FIND "${page}" "${option}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the manual page of ${program} does not document ${option}")
    endif()
  endforeach()
endforeach()

# The pages are clean roff, and man finds them next to the programs it finds on the PATH.
find_program(GROFF groff)
if(GROFF)
  foreach(page ravconv-cli ravconv)
    execute_process(COMMAND ${GROFF} -k -man -Tutf8 -ww -z ${PREFIX}/share/man/man1/${page}.1
                    ERROR_VARIABLE warnings)
    if(NOT warnings STREQUAL "")
      message(FATAL_ERROR "the manual page of ${page} has faults:\n${warnings}")
    endif()
  endforeach()
endif()
find_program(MAN man)
if(MAN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=MANPATH PATH=${PREFIX}/bin:/usr/bin:/bin
                          ${MAN} -w ravconv-cli
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT found STREQUAL "${PREFIX}/share/man/man1/ravconv-cli.1")
    message(FATAL_ERROR "man ravconv-cli finds \"${found}\", not the installed page")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
