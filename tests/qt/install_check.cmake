# Installs the build into a scratch prefix and checks that a desktop finds the converter there:
# both programs, the desktop entry that starts the window program, and its icon under that name.
# Called as: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/ravconv bin/ravconv-cli share/applications/ravconv.desktop
             share/icons/hicolor/32x32/apps/ravconv.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/ravconv.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=ravconv" "Icon=ravconv")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
