# The window program and what makes both programs a desktop installation. Included from
# app/CMakeLists.txt.

if(TARGET ravqt)
  add_executable(ravconv ravconv_main.cpp)
  target_link_libraries(ravconv PRIVATE ravapp ravqt ravresources)
  set_target_properties(ravconv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# The manual pages and the metainfo carry the project's version; the command line's page lists the
# software versions.
include(${PROJECT_SOURCE_DIR}/resources/resources.cmake)
foreach(page ravconv-cli.1 ravconv.1 ravconv.metainfo.xml)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${page}.in ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
endforeach()

include(GNUInstallDirs)
install(TARGETS ravconv-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ravconv-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET ravconv)
  install(TARGETS ravconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ravconv.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/ravconv.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/orve.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ravconv.png)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/ravconv-dump.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  # Software centres find the program by this file, which is named after its component.
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ravconv.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          RENAME com.velmar.ravconv.metainfo.xml)
  # File managers learn of the dump type and of the program that opens it from caches built out of
  # these files. A package manager rebuilds them itself (and installs into a staging DESTDIR), so
  # only a direct install refreshes them, and only where the tools are present.
  install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
      find_program(RAV_UPDATE_MIME update-mime-database)
      find_program(RAV_UPDATE_DESKTOP update-desktop-database)
      if(RAV_UPDATE_MIME)
        execute_process(COMMAND \${RAV_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\"
                        OUTPUT_QUIET ERROR_QUIET)
      endif()
      if(RAV_UPDATE_DESKTOP)
        execute_process(COMMAND \${RAV_UPDATE_DESKTOP} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
                        OUTPUT_QUIET ERROR_QUIET)
      endif()
    endif()")
endif()
