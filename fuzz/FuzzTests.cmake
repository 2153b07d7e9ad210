# The fuzzers (fuzz/CMakeLists.txt) built with clang as a project of their own, and their tests: a
# short run of each in the default test run, a long one under the label slow. Skipped, with a note,
# when clang or its libFuzzer runtime is not there.
find_program(SLOTS_CLANGXX NAMES clang++ clang++-14)
if(SLOTS_CLANGXX)
  set(probe ${CMAKE_BINARY_DIR}/fuzz-probe)
  file(WRITE ${probe}.cpp "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${SLOTS_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp -o ${probe}
                  RESULT_VARIABLE probeResult OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT SLOTS_CLANGXX OR NOT probeResult EQUAL 0)
  message(STATUS "No clang++ with libFuzzer: the fuzzers are not built (scripts/install-deps.sh installs it)")
  return()
endif()

include(ExternalProject)
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 4)
  set(cores 4)
endif()
ExternalProject_Add(slots_fuzzers
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${SLOTS_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  CMAKE_GENERATOR ${CMAKE_GENERATOR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${cores}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# Tens of thousands of inputs each in the default run; a million under slow. The ledger's inputs each
# save the ledger a few times over, so it gets a tenth of that.
foreach(fuzzer record settings script merge ledger boards)
  set(runs 30000)
  set(longRuns 1000000)
  if(fuzzer STREQUAL "ledger")
    set(runs 3000)
    set(longRuns 100000)
  endif()
  add_test(NAME Fuzz.${fuzzer} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-fuzzer.sh ${fuzzer} ${runs} ${CMAKE_BINARY_DIR})
  add_test(NAME Fuzz.${fuzzer}.long
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-fuzzer.sh ${fuzzer} ${longRuns} ${CMAKE_BINARY_DIR})
  set_tests_properties(Fuzz.${fuzzer}.long PROPERTIES LABELS slow TIMEOUT 7200)
endforeach()
