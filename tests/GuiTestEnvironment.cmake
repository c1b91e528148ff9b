# Run by ctest once the GUI tests are listed (see CMakeLists.txt). Set here
# because a list of variables cannot pass through gtest_discover_tests'
# PROPERTIES, which splits it. Every GUI test runs without overlay
# scrollbars and without the accessibility bus; the first-use tests on
# other screens also name their screen, which own-display.sh gives its Xvfb.
# The interface's face is DejaVu Sans, through a fontconfig file of the
# tests' own (SansFaces.cmake, written by CMakeLists.txt, names them), so
# that a machine whose own sans face is another lays the windows out as the
# tests expect; the field-width walk runs again under the other faces.
set(qlm_gui_environment_base "LANG=C.UTF-8;GTK_OVERLAY_SCROLLING=0;NO_AT_BRIDGE=1")
set(qlm_gui_environment "${qlm_gui_environment_base};FONTCONFIG_FILE=${qlm_sans_face_dejavusans}")
# The address-sanitizer program has these tests alone. The program it
# starts takes the sanitizers' options from here (the test program has them
# built in): no leak search, since the toolkit and its libraries keep what
# they allocate until the process ends.
if(DEFINED qlm_asan_gui_tests_listed)
    if(NOT qlm_asan_gui_tests_listed)
        message(FATAL_ERROR "no address-sanitizer GUI tests were listed")
    endif()
    set_tests_properties(${qlm_asan_gui_tests_listed} PROPERTIES ENVIRONMENT
        "${qlm_gui_environment};ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    return()
endif()
# A folder that did not build the GUI test program (make clang-tsan-check's
# builds the ThreadSanitizer program alone) lists none: ctest shows it as
# qlm_gui_tests_NOT_BUILT, a test that fails if run, and the tests of the
# programs built there run.
if(NOT DEFINED qlm_gui_tests_listed)
    return()
endif()
if(NOT qlm_gui_tests_listed)
    message(FATAL_ERROR "no GUI tests were listed")
endif()
set_tests_properties(${qlm_gui_tests_listed} ${qlm_gui_suites_listed} PROPERTIES ENVIRONMENT "${qlm_gui_environment}")
foreach(screen IN ITEMS 1600x1000x24 1024x768x24 1920x1080x24 1366x768x24)
    if(NOT qlm_first_use_${screen})
        message(FATAL_ERROR "no first-use tests were listed for the ${screen} screen")
    endif()
    set_tests_properties(${qlm_first_use_${screen}} PROPERTIES
        ENVIRONMENT "${qlm_gui_environment};QLM_TEST_SCREEN=${screen}")
endforeach()
if(NOT qlm_at_scale_2)
    message(FATAL_ERROR "no tests were listed at scale 2")
endif()
set_tests_properties(${qlm_at_scale_2} PROPERTIES
    ENVIRONMENT "${qlm_gui_environment};QLM_TEST_SCREEN=3840x2160x24;GDK_SCALE=2")

foreach(language IN ITEMS spanish german)
    if(NOT qlm_in_${language})
        message(FATAL_ERROR "no tests were listed in ${language}")
    endif()
endforeach()
set_tests_properties(${qlm_in_spanish} PROPERTIES ENVIRONMENT "${qlm_gui_environment};QLM_TEST_LANGUAGE=1")
set_tests_properties(${qlm_in_german} PROPERTIES ENVIRONMENT "${qlm_gui_environment};QLM_TEST_LANGUAGE=2")
set(qlm_face_tests "")
foreach(face IN ITEMS notosans liberationsans cantarell)
    foreach(language IN ITEMS "" _spanish _german)
        set(list qlm_in_${face}${language})
        if(NOT ${list})
            message(FATAL_ERROR "no tests were listed under ${face}${language}")
        endif()
        list(APPEND qlm_face_tests ${${list}})
        set(number 0)
        if(language STREQUAL "_spanish")
            set(number 1)
        elseif(language STREQUAL "_german")
            set(number 2)
        endif()
        set(named "Noto Sans")
        if(face STREQUAL "liberationsans")
            set(named "Liberation Sans")
        elseif(face STREQUAL "cantarell")
            set(named "Cantarell")
        endif()
        set_tests_properties(${${list}} PROPERTIES ENVIRONMENT
            "${qlm_gui_environment_base};FONTCONFIG_FILE=${qlm_sans_face_${face}};QLM_TEST_LANGUAGE=${number};QLM_TEST_SANS_FACE=${named}")
    endforeach()
endforeach()

# The order of a run without recorded times (a fresh build folder has no
# Testing/Temporary/CTestCostData.txt): the end-to-end tests (suites named
# <Something>FirstUse, a few seconds to half a minute each, on every screen)
# and the seeded walks of edits through the frame (suites named
# <Something>Walk or <Something>Walks, a quarter of a minute to two and a
# half minutes each) start first, then the other GUI tests, and the headless
# tests, a tenth of a second each, fill the jobs at the end, so that no long
# test ends the run alone on a core (the suites run a suite a process take
# their number of tests as their cost, GuiSuites.cmake). Later runs order the
# tests by the times ctest recorded.
set(qlm_gui_tests_all ${qlm_gui_tests_listed})
foreach(screen IN ITEMS 1600x1000x24 1024x768x24 1920x1080x24 1366x768x24)
    list(APPEND qlm_gui_tests_all ${qlm_first_use_${screen}})
endforeach()
list(APPEND qlm_gui_tests_all ${qlm_in_spanish} ${qlm_in_german} ${qlm_face_tests} ${qlm_at_scale_2})
set(qlm_first_use_tests ${qlm_gui_tests_all})
list(FILTER qlm_first_use_tests INCLUDE REGEX "FirstUse\\.")
set(qlm_walk_tests ${qlm_gui_tests_listed})
list(FILTER qlm_walk_tests INCLUDE REGEX "^([^/]+/)?[A-Za-z]+Walks?\\.")
set_tests_properties(${qlm_gui_tests_all} PROPERTIES COST 1)
set_tests_properties(${qlm_first_use_tests} ${qlm_walk_tests} PROPERTIES COST 10)

# The longest walks (the city's menu walk, two of the dungeon sample's three
# seeds; two to three minutes each) carry the label long_walk as well: the
# default run (make test) leaves them out, make test-long runs them alone,
# and CI runs both. The first dungeon seed stays in the default run.
set(qlm_long_walks ${qlm_gui_tests_listed})
list(FILTER qlm_long_walks INCLUDE REGEX "^CityMenuWalk\\.|^Seeded/DungeonSampleWalk\\..*/Seed[23]( |$)")
list(LENGTH qlm_long_walks qlm_long_walk_count)
if(NOT qlm_long_walk_count EQUAL 3)
    message(FATAL_ERROR "the long walks are not the three expected: ${qlm_long_walks}")
endif()
set_tests_properties(${qlm_long_walks} PROPERTIES LABELS "gui;long_walk")
