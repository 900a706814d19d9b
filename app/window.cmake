# The window program and what makes both programs a desktop installation. Included from
# app/CMakeLists.txt.

if(TARGET ravqt)
  add_executable(ravconv ravconv_main.cpp)
  target_link_libraries(ravconv PRIVATE ravapp ravqt ravresources)
  set_target_properties(ravconv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

include(GNUInstallDirs)
install(TARGETS ravconv-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ravconv)
  install(TARGETS ravconv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/ravconv.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/orve.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ravconv.png)
endif()
