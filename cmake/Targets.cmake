# Library targets expose only their own folders: each one gets a private include
# root holding links to the folders it owns, and sees other folders only through
# the targets it links. An include that points up the layers (engine -> game)
# therefore fails to compile instead of quietly working.

set(MOTOBRAWL_WARNINGS -Wall -Wextra)

# Third-party libraries are imported targets (a name with "::") or, for Bullet, whose CMake
# config gives plain library names, one of these.
set(MOTOBRAWL_PLAIN_THIRD_PARTY BulletDynamics BulletCollision LinearMath)

# motobrawl_library(<name> FOLDERS <dir>... SOURCES <src>... [DEPS <target>...])
function(motobrawl_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES;DEPS" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  foreach(folder IN LISTS ARG_FOLDERS)
    # A link an older folder list left on a parent of this folder would shadow it (and show
    # the whole parent); only the link goes, never what it points to.
    set(prefix "${root}")
    string(REPLACE "/" ";" parts "${folder}")
    list(POP_BACK parts)
    foreach(part IN LISTS parts)
      string(APPEND prefix "/${part}")
      if(IS_SYMLINK "${prefix}")
        file(REMOVE "${prefix}")
      endif()
    endforeach()
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    # A folder may not exist yet (a layer's later folders); its link dangles until it does.
    if(NOT EXISTS "${root}/${folder}" AND NOT IS_SYMLINK "${root}/${folder}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  if(NOT ARG_SOURCES)
    # A layer whose folders hold no code yet still links, so the layers above can name it.
    set(ARG_SOURCES "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    if(NOT EXISTS "${ARG_SOURCES}")
      file(WRITE "${ARG_SOURCES}" "// ${name}: no sources yet\n")
    endif()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${root}")
  target_compile_options(${name} PRIVATE ${MOTOBRAWL_WARNINGS})
  # Our own libraries link publicly; third-party ones (SDL, epoxy, stb, Bullet, SQLite, curl,
  # fribidi) privately, so their headers reach only the library that wraps them and an
  # include of one anywhere else fails to compile. nlohmann_json stays public: engine headers
  # use it. Static linking still carries every library through to the executables.
  foreach(dep IN LISTS ARG_DEPS)
    if((dep MATCHES "::" OR dep IN_LIST MOTOBRAWL_PLAIN_THIRD_PARTY) AND NOT dep STREQUAL "nlohmann_json::nlohmann_json")
      target_link_libraries(${name} PRIVATE ${dep})
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# motobrawl_test(<name> LABEL <label> SOURCES <src>... DEPS <target>...)
function(motobrawl_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()  # an area whose tests have not been written yet
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MOTOBRAWL_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MOTOBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MOTOBRAWL_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${ARG_LABEL})
endfunction()

# motobrawl_bench(<name> SOURCES <src>... DEPS <target>...): Google Benchmark executable bench_<name>.
function(motobrawl_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_compile_options(bench_${name} PRIVATE ${MOTOBRAWL_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# motobrawl_window_test(<name> TEST <test> LABELS <label>... SOURCES <src>... DEPS <target>...
#                       [SCREEN <WxH>] [TIMEOUT <s>] [SKIPPABLE] [GAME_EXE])
# A test that needs a display: it runs under xvfb-run (Mesa's software GL) on a virtual screen
# of SCREEN (1280x1024 unless given), so it is registered by hand rather than discovered, and
# only where xvfb-run is installed. SKIPPABLE reports a run whose cases all skip (no GL) as
# skipped; GAME_EXE hands the test the game's executable, built first.
function(motobrawl_window_test name)
  cmake_parse_arguments(ARG "SKIPPABLE;GAME_EXE" "TEST;SCREEN;TIMEOUT" "LABELS;SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1280x1024)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${MOTOBRAWL_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MOTOBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MOTOBRAWL_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    MOTOBRAWL_RUN_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  if(ARG_GAME_EXE)
    target_compile_definitions(${name} PRIVATE MOTOBRAWL_EXE="$<TARGET_FILE:motobrawl>")
    add_dependencies(${name} motobrawl)
  endif()
  find_program(MOTOBRAWL_XVFB_RUN xvfb-run)
  if(NOT MOTOBRAWL_XVFB_RUN)
    return()
  endif()
  add_test(NAME ${ARG_TEST}
    COMMAND ${MOTOBRAWL_XVFB_RUN} -a -s "-screen 0 ${ARG_SCREEN}x24" $<TARGET_FILE:${name}>)
  # Mesa and D-Bus keep allocations to process exit by design; our own leaks are caught by the
  # headless tests, which run the same engine code.
  set_tests_properties(${ARG_TEST} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
  if(ARG_SKIPPABLE)
    set_tests_properties(${ARG_TEST} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endif()
endfunction()
