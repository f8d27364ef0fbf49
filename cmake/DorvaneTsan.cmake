# The ThreadSanitizer build (DORVANE_TSAN, scripts/tsan.sh): every program and test program carries
# the suppressions of scripts/tsan-suppressions.txt in itself, through the runtime's hook
# __tsan_default_suppressions. So no program reads them from a file at its start: one started as
# another account (the service tests run dvnsvc as nobody) has them wherever the checkout lies,
# also in a folder that account cannot enter, and a test program run by hand has them too.
set(DORVANE_TSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/scripts/tsan-suppressions.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DORVANE_TSAN_SUPPRESSIONS})
file(READ ${DORVANE_TSAN_SUPPRESSIONS} suppressions)
set(DORVANE_TSAN_SUPPRESSIONS_SOURCE ${CMAKE_BINARY_DIR}/tsan/TsanSuppressions.cpp)
file(CONFIGURE OUTPUT ${DORVANE_TSAN_SUPPRESSIONS_SOURCE} @ONLY
     CONTENT "// Made by cmake/DorvaneTsan.cmake from scripts/tsan-suppressions.txt.\n\
extern \"C\" const char* __tsan_default_suppressions();\n\
extern \"C\" const char* __tsan_default_suppressions() {\n\
    return R\"suppressions(@suppressions@)suppressions\";\n\
}\n")

# Adds the suppressions to every program of the directory and the directories below it.
function(dorvane_tsan_suppressions_in_programs directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${DORVANE_TSAN_SUPPRESSIONS_SOURCE})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    dorvane_tsan_suppressions_in_programs(${subdirectory})
  endforeach()
endfunction()

# Once every program is defined: at the end of the top directory.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL dorvane_tsan_suppressions_in_programs
               ${PROJECT_SOURCE_DIR})
