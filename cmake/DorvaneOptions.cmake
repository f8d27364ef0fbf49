# dorvane_options: the compile and link options of every library, program and test program.
# dorvane_library() links it PUBLIC, so each target that links a library of ours gets it too.
#   - the warning set below; DORVANE_WERROR=ON makes every warning an error (the test and CI build)
#   - in optimised builds: _FORTIFY_SOURCE, the stack protector and a read-only relocation table
# Every executable is position independent (PIE).
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_library(dorvane_options INTERFACE)
target_compile_options(dorvane_options INTERFACE
  -Wall -Wextra -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wconversion -Wformat=2
  -Wnull-dereference -Wduplicated-cond -Wlogical-op)
if(DORVANE_WERROR)
  target_compile_options(dorvane_options INTERFACE -Werror)
endif()

set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
target_compile_options(dorvane_options INTERFACE
  "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
target_link_options(dorvane_options INTERFACE $<${optimised}:LINKER:-z,relro,-z,now>)
