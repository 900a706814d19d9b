# The files embedded into the program, and which of them gen-records writes.
#
# A text file is registered under its name without ".txt". A file stays in RAV_GENERATED_RESOURCES only
# while it is the placeholder gen-records writes: take it out of that list when a real record set
# replaces it, so that neither the reproducibility test nor the regenerate-resources target touches it.

set(RAV_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RAV_TEXT_RESOURCES Str1.txt Str2.txt Str3.txt Str4.txt Str5.txt Str6.txt Str7.txt)
set(RAV_ICON_RESOURCE orve.png)
set(RAV_ICON_RESOURCE_NAME ORVE)

set(RAV_GENERATED_RESOURCES
  Str1.txt Str2.txt Str3.txt Str4.txt Str5.txt Str6.txt Str7.txt orve.png)
