# Sets <out> to the kind of precompiled header (cmake/Precompiled.cmake) a test linked to
# <libs...> can use, from the libraries they bring in: "qt_gtest" for tests of Qt widgets,
# "gtest" for tests without Qt, "" for tests that use another part of Qt alone.
function(_unit_test_pch_kind out)
  set(kind gtest)
  set(seen "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    # Private dependencies of static libraries are linked, but lend no compile flags.
    if(lib MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET "${lib}" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib STREQUAL "Qt6::Widgets")
      set(kind qt_gtest)
      break()
    elseif(lib MATCHES "^Qt6::")
      set(kind "")
    endif()
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} "${kind}" PARENT_SCOPE)
endfunction()

# add_unit_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [TIMEOUT <s>]
#               [COST <s>])
#
# One GoogleTest executable registered as one CTest test. Tests run headless:
# Qt on its offscreen platform, SDL with its dummy video and audio drivers. COST is about how
# many seconds the test takes under the sanitizers, for the long ones: CTest starts the
# costliest first, so that a fresh tree, which has no times of earlier runs, does not end on
# one long test running alone.
function(add_unit_test name)
  cmake_parse_arguments(T "" "TIMEOUT;COST" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The test's own sources are compiled for debugging, not speed: the code under test comes
  # from the libraries, built as the program ships (or lightly optimised under the sanitizers,
  # where the long runs need it), and the test macros cost most of the build time when
  # optimised, more than twice as much under the sanitizers.
  if(SANITIZE)
    set(options -O0)
  else()
    set(options $<$<CONFIG:Release>:-Og>)
  endif()
  target_compile_options(${name} PRIVATE ${options})
  _unit_test_pch_kind(pch ${T_LIBS})
  if(pch)
    use_precompiled_headers(${name} ${pch} ${options})
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
  endif()
endfunction()

# instrument_for_fuzzing(<targets...>): the project's static libraries among the targets, and
# those they link, get the fuzzer's coverage instrumentation (once each).
function(instrument_for_fuzzing)
  foreach(lib ${ARGN})
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(imported ${lib} IMPORTED)
    get_target_property(type ${lib} TYPE)
    if(imported OR NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    get_target_property(done ${lib} FUZZ_INSTRUMENTED)
    if(done)
      continue()
    endif()
    set_target_properties(${lib} PROPERTIES FUZZ_INSTRUMENTED ON)
    shared_pch_add_options(${lib} -fsanitize=fuzzer-no-link)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(deps)
      instrument_for_fuzzing(${deps})
    endif()
  endforeach()
endfunction()

# add_fuzz_target(<name> SOURCES <files...> [LIBS <targets...>] [INCLUDES <dirs...>]
#                 [SEEDS <seed-program target> <corpus name> | CORPUS <target>]
#                 [SECONDS <n>] [MAX_LEN <n>])
#
# One libFuzzer executable (clang, address and undefined sanitizers), built by the `fuzzers`
# target, and a CTest test labelled "fuzz" that runs it for SECONDS (default 12) on a fresh
# copy of its seed corpus. The seeds are written at build time by the seed program, called as
# `<program> <folder> <corpus name>`, into <build>/fuzz_corpus/<name>; or by the CORPUS target,
# which writes them into that folder itself.
#
# The fuzz target's own sources are only the fuzzing entry; the code under test comes from the
# project's libraries in LIBS, which are compiled with the fuzzer's coverage instrumentation
# (with the project libraries they link in turn), so the fuzzer is guided through them.
function(add_fuzz_target name)
  cmake_parse_arguments(F "" "SECONDS;MAX_LEN;CORPUS" "SOURCES;LIBS;INCLUDES;SEEDS" ${ARGN})
  set(flags -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${F_INCLUDES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  instrument_for_fuzzing(${F_LIBS})
  target_compile_options(${name} PRIVATE ${flags})
  target_link_options(${name} PRIVATE ${flags})
  add_dependencies(fuzzers ${name})
  if(NOT F_SECONDS)
    set(F_SECONDS 12)
  endif()
  set(corpus "")
  if(F_CORPUS)
    # Seeds made by a target of the caller's into the same folder.
    set(corpus ${CMAKE_BINARY_DIR}/fuzz_corpus/${name})
    add_dependencies(${name} ${F_CORPUS})
  elseif(F_SEEDS)
    list(GET F_SEEDS 0 program)
    list(GET F_SEEDS 1 kind)
    set(corpus ${CMAKE_BINARY_DIR}/fuzz_corpus/${name})
    add_custom_command(
      OUTPUT ${corpus}/.made
      COMMAND ${CMAKE_COMMAND} -E make_directory ${corpus}
      COMMAND ${program} ${corpus} ${kind}
      COMMAND ${CMAKE_COMMAND} -E touch ${corpus}/.made
      DEPENDS ${program}
      COMMENT "Seeds for ${name}"
      VERBATIM)
    add_custom_target(${name}_corpus DEPENDS ${corpus}/.made)
    add_dependencies(${name} ${name}_corpus)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${name}> -DCORPUS=${corpus}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}_work -DSECONDS=${F_SECONDS}
            -DMAX_LEN=${F_MAX_LEN} -P ${PROJECT_SOURCE_DIR}/cmake/run_fuzz.cmake)
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
