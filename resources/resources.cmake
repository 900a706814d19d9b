# The files embedded into the program, and which of them gen-records writes.
#
# A text file is registered under its name without ".txt". The software versions and their record
# sets come from versions.txt. A file stays in RAV_GENERATED_RESOURCES only while it is the
# placeholder gen-records writes: name a file in RAV_REAL_RECORD_SETS when a real record set
# replaces it, so that neither the reproducibility test nor the regenerate-resources target
# touches it.

set(RAV_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RAV_VERSION_TABLE ${RAV_RESOURCES_DIR}/versions.txt)
include(${RAV_RESOURCES_DIR}/versions.cmake)
rav_read_version_table(${RAV_VERSION_TABLE})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RAV_VERSION_TABLE})

set(RAV_TEXT_RESOURCES ${RAV_VERSION_SET_FILES} Str3.txt)
set(RAV_ICON_RESOURCE orve.png)
set(RAV_ICON_RESOURCE_NAME ORVE)

set(RAV_REAL_RECORD_SETS)
set(RAV_GENERATED_RESOURCES ${RAV_TEXT_RESOURCES} ${RAV_ICON_RESOURCE})
if(RAV_REAL_RECORD_SETS)
  list(REMOVE_ITEM RAV_GENERATED_RESOURCES ${RAV_REAL_RECORD_SETS})
endif()
