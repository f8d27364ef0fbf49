# dorvane_register_tests(<target> <prefix> [TIMEOUT <seconds>] [SERVERS <server>... SERVER_TESTS <folder>]
#                        [ENVIRONMENT <var=value>...] [NO_PRETTY_VALUES])
# Makes every test case of the test program <target> its own CTest test named <prefix>.<suite>.<case>.
#   TIMEOUT        seconds one test case may take (default 600; three times that with DORVANE_TSAN)
#   SERVERS        the test servers (of DORVANE_TEST_SERVERS) that run while the server tests run
#   SERVER_TESTS   the folder (below tests/) of the program's sources that speak to those servers,
#                  its server/ folder. The GoogleTest suites of its *.cpp files (the first argument
#                  of TEST, TEST_F, TEST_P and TYPED_TEST, the suite of INSTANTIATE_TEST_SUITE_P) are
#                  the server suites: only their tests wait for the servers' start (the CTest
#                  fixture), carry the label "servers" and are given the servers' names in
#                  DORVANE_FIXTURE_SERVERS, without which tests/support/TestServer fails the test.
#                  A change of a file there configures again, so that a new suite is found; the
#                  sources there include the headers of the program's folder above it.
#   ENVIRONMENT    variables every test of the program runs with
# Any other argument is a configure error.
function(dorvane_register_tests target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NO_PRETTY_VALUES" "TIMEOUT;SERVER_TESTS" "SERVERS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "dorvane_register_tests(${target}): unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "dorvane_register_tests(${target}): no value for ${arg_KEYWORDS_MISSING_VALUES}")
  endif()
  if(NOT DEFINED arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  elseif(NOT arg_TIMEOUT MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "dorvane_register_tests(${target}): TIMEOUT is not a number of seconds: ${arg_TIMEOUT}")
  endif()
  # Code built with ThreadSanitizer runs several times slower: its tests get three times the time.
  if(DORVANE_TSAN)
    math(EXPR arg_TIMEOUT "${arg_TIMEOUT} * 3")
  endif()
  if(DEFINED arg_SERVERS AND NOT DEFINED arg_SERVER_TESTS)
    message(FATAL_ERROR "dorvane_register_tests(${target}): SERVERS without the SERVER_TESTS that use them")
  endif()
  if(NOT DEFINED arg_SERVERS AND DEFINED arg_SERVER_TESTS)
    message(FATAL_ERROR "dorvane_register_tests(${target}): SERVER_TESTS without their SERVERS")
  endif()
  foreach(server IN LISTS arg_SERVERS)
    if(NOT server IN_LIST DORVANE_TEST_SERVERS)
      message(FATAL_ERROR "dorvane_register_tests(${target}): unknown server ${server} (known: ${DORVANE_TEST_SERVERS})")
    endif()
  endforeach()

  set(discovery TEST_PREFIX "${prefix}." DISCOVERY_TIMEOUT 60)
  if(arg_NO_PRETTY_VALUES)
    list(APPEND discovery NO_PRETTY_VALUES)
  endif()
  if(NOT arg_SERVERS)
    gtest_discover_tests(${target} ${discovery} TEST_LIST ${target}_tests PROPERTIES TIMEOUT ${arg_TIMEOUT})
    dorvane_test_environment(${target}_tests "${arg_ENVIRONMENT}")
    return()
  endif()

  set(serverFolder ${CMAKE_CURRENT_SOURCE_DIR}/${arg_SERVER_TESTS})
  dorvane_test_suites(serverSuites ${serverFolder})
  if(NOT serverSuites)
    message(FATAL_ERROR "dorvane_register_tests(${target}): no test suites in ${serverFolder}")
  endif()
  get_filename_component(programFolder ${serverFolder} DIRECTORY)
  target_include_directories(${target} PRIVATE ${programFolder})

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

  # The GoogleTest filter of the server suites, value-parameterised instances ("Rows/Suite.Case/0")
  # included; the rest of the program is discovered with its negation.
  set(patterns)
  foreach(suite IN LISTS serverSuites)
    list(APPEND patterns "${suite}.*" "*/${suite}.*")
  endforeach()
  list(JOIN patterns ":" serverFilter)
  gtest_discover_tests(${target} ${discovery} TEST_FILTER "-${serverFilter}" TEST_LIST ${target}_tests
                       PROPERTIES TIMEOUT ${arg_TIMEOUT})
  dorvane_test_environment(${target}_tests "${arg_ENVIRONMENT}")
  gtest_discover_tests(${target} ${discovery} TEST_FILTER "${serverFilter}" TEST_LIST ${target}_server_tests
                       PROPERTIES TIMEOUT ${arg_TIMEOUT} FIXTURES_REQUIRED ${fixture} LABELS servers)
  dorvane_test_environment(${target}_server_tests "${arg_ENVIRONMENT};DORVANE_FIXTURE_SERVERS=${fixture}")
endfunction()

# dorvane_test_suites(<variable> <folder>)
# Sets <variable> to the GoogleTest suites that the *.cpp files of <folder> define, and makes a
# change of those files configure again.
function(dorvane_test_suites variable folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  set(space "[ \t\r\n]*")
  set(name "[A-Za-z_][A-Za-z0-9_]*")
  set(suites)
  foreach(source IN LISTS sources)
    file(READ ${source} text)
    # TEST(Suite, ...), TEST_F, TEST_P, TYPED_TEST: the first argument; not a longer name ending so.
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])(TYPED_TEST|TEST_F|TEST_P|TEST)${space}\\(${space}${name}" tests "${text}")
    foreach(test IN LISTS tests)
      string(REGEX REPLACE ".*\\(${space}" "" suite "${test}")
      list(APPEND suites ${suite})
    endforeach()
    # INSTANTIATE_TEST_SUITE_P(Prefix, Suite, ...): the second argument.
    string(REGEX MATCHALL "INSTANTIATE_TEST_SUITE_P${space}\\(${space}${name}${space},${space}${name}" instances
           "${text}")
    foreach(instance IN LISTS instances)
      string(REGEX REPLACE ".*,${space}" "" suite "${instance}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${variable} ${suites} PARENT_SCOPE)
endfunction()

# dorvane_test_environment(<test list variable> <environment>)
# Gives the tests that a discovery listed in <test list variable> the environment (a
# list of var=value). gtest_discover_tests keeps only the first element of a list-valued property,
# so the whole list is set by a script CTest reads after the discovered tests.
function(dorvane_test_environment testList environment)
  list(FILTER environment EXCLUDE REGEX "^$")
  if(NOT environment)
    return()
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${testList}_environment.cmake)
  file(WRITE ${script} "if(${testList})\n"
                       "  set_tests_properties(\${${testList}} PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
                       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# dorvane_tests(<folder> [TIMEOUT <seconds>] [SERVERS <server>... SERVER_TESTS <folder>/server]
#               [LIBRARIES <target>...])
# One test program per source folder, built from tests/<folder>/*.cpp and the *.cpp of its server
# tests, and linked with the library dorvane_<folder>; its test cases are registered by
# dorvane_register_tests with the prefix <folder>.
#   LIBRARIES  further targets the test program links
function(dorvane_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;SERVER_TESTS" "SERVERS;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "dorvane_tests(${folder}): unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(DEFINED arg_SERVER_TESTS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${arg_SERVER_TESTS}/*.cpp)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    return()
  endif()
  set(target tests_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE dorvane_${folder} ${arg_LIBRARIES} dorvane_test_support GTest::gtest_main)
  set(registration)
  foreach(keyword IN ITEMS TIMEOUT SERVERS SERVER_TESTS)
    if(DEFINED arg_${keyword})
      list(APPEND registration ${keyword} ${arg_${keyword}})
    endif()
  endforeach()
  dorvane_register_tests(${target} ${folder} ${registration})
endfunction()
