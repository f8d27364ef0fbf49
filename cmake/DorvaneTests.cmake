# dorvane_tests(<folder> [SERVERS <server>...] [TIMEOUT <seconds>] [DISPLAY] [LIBRARIES <target>...])
# One test program per source folder, built from tests/<folder>/*.cpp and linked with the library
# dorvane_<folder>; every test case in it runs as its own CTest test.
#   SERVERS  the test servers (of DORVANE_TEST_SERVERS) that run while its tests run
#   TIMEOUT  seconds one test case may take (default 600)
#   DISPLAY  its tests draw windows: each runs on Qt's offscreen platform with private XDG folders
#   LIBRARIES  further targets the test program links
# Any other argument is a configure error.
function(dorvane_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DISPLAY" "TIMEOUT" "SERVERS;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "dorvane_tests(${folder}): unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "dorvane_tests(${folder}): no value for ${arg_KEYWORDS_MISSING_VALUES}")
  endif()
  if(NOT DEFINED arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  elseif(NOT arg_TIMEOUT MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "dorvane_tests(${folder}): TIMEOUT is not a number of seconds: ${arg_TIMEOUT}")
  endif()
  foreach(server IN LISTS arg_SERVERS)
    if(NOT server IN_LIST DORVANE_TEST_SERVERS)
      message(FATAL_ERROR "dorvane_tests(${folder}): unknown server ${server} (known: ${DORVANE_TEST_SERVERS})")
    endif()
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE dorvane_${folder} ${arg_LIBRARIES} dorvane_test_support GTest::gtest_main)
  set(props TIMEOUT ${arg_TIMEOUT})
  if(arg_SERVERS)
    # One fixture name for the set of servers (a list would not survive the test discovery): each
    # of the servers' start and stop tests sets it up and cleans it up.
    list(SORT arg_SERVERS)
    list(REMOVE_DUPLICATES arg_SERVERS)
    list(JOIN arg_SERVERS "+" fixture)
    foreach(server IN LISTS arg_SERVERS)
      get_property(known TEST ${server}_start PROPERTY FIXTURES_SETUP)
      if(NOT fixture IN_LIST known)
        set_property(TEST ${server}_start APPEND PROPERTY FIXTURES_SETUP ${fixture})
        set_property(TEST ${server}_stop APPEND PROPERTY FIXTURES_CLEANUP ${fixture})
      endif()
    endforeach()
    list(APPEND props FIXTURES_REQUIRED ${fixture})
  endif()
  if(arg_DISPLAY)
    # Also used for the listing of the test cases, which runs at build time.
    set_target_properties(${target} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/offscreen.sh)
  endif()
  gtest_discover_tests(${target} TEST_PREFIX "${folder}." DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
