# dorvane_library(<folder> <dependencies...>)
# Builds every .cpp of <folder> into the static library dorvane_<folder> (a "/" in the folder
# becomes "_": platform/ui gives dorvane_platform_ui); headers are included as "<folder>/Name.h"
# from the project root. Dependencies name other folders the same way ("platform/ui") or any
# other target. A folder without sources becomes an interface library. Every library links
# dorvane_options (cmake/DorvaneOptions.cmake) and hands it on to whatever links it. A library
# that links a Qt module gets Qt's meta-object compiler, and its own sources no implicit
# conversion between QString and 8-bit strings (QT_NO_CAST_FROM_ASCII, QT_NO_CAST_TO_ASCII).
function(dorvane_library folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  string(REPLACE "/" "_" name ${folder})
  set(target dorvane_${name})
  set(deps)
  foreach(dep IN LISTS ARGN)
    string(REPLACE "/" "_" dep_name ${dep})
    if(TARGET dorvane_${dep_name})
      list(APPEND deps dorvane_${dep_name})
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  if(sources MATCHES "\\.cpp")
    add_library(${target} STATIC ${sources})
    if(deps MATCHES "Qt6::")
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC dorvane_options ${deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE dorvane_options ${deps})
  endif()
endfunction()
