# Run by ctest before GuiTestEnvironment.cmake (see CMakeLists.txt): the GUI
# tests that are neither first-use tests nor walks, listed here and run a
# suite a process (ctest entries named suite.<Suite>) rather than a test a
# process. Such a test takes well under a second, of which its own process,
# X server and toolkit start took about a third (docs/TESTING.md, "A cold
# two-core run, stage by stage"). The first-use tests and the walks, a few
# seconds to minutes each, stay one process each, so that ctest spreads
# them over its jobs. A failing test names itself in its suite's output; run
# it alone with qlm_gui_tests --gtest_filter=<Suite>.<Test>.
# qlm_gui_suite_program and qlm_gui_suite_emulator come from the file
# CMakeLists.txt generates.
if(NOT EXISTS "${qlm_gui_suite_program}")
    return()
endif()
execute_process(COMMAND "${qlm_gui_suite_emulator}" "${qlm_gui_suite_program}" --gtest_list_tests
                        "--gtest_filter=${qlm_gui_suite_filter}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the GUI test suites could not be listed (${status}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# A suite's line: its name and a dot, then for a typed suite its type as a
# comment; the lines of its tests follow, indented. Each suite's cost is its
# number of tests, so that in a run without recorded times the suites of
# many tests start among the first-use tests (cost 10) rather than last.
set(qlm_gui_suites_listed "")
set(suite "")
set(count 0)
macro(qlm_add_gui_suite)
    # A suite left out (DISABLED_) is not run, as before.
    if(NOT suite STREQUAL "" AND NOT suite MATCHES "(^|/)DISABLED_")
        add_test("suite.${suite}" "${qlm_gui_suite_emulator}" "${qlm_gui_suite_program}" "--gtest_filter=${suite}.*")
        set_tests_properties("suite.${suite}" PROPERTIES LABELS gui COST ${count}
                             WORKING_DIRECTORY "${qlm_gui_suite_folder}")
        list(APPEND qlm_gui_suites_listed "suite.${suite}")
    endif()
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( .*)?$")
        set(next "${CMAKE_MATCH_1}")
        qlm_add_gui_suite()
        set(suite "${next}")
        set(count 0)
    elseif(line MATCHES "^  [^ ]")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
qlm_add_gui_suite()
if(NOT qlm_gui_suites_listed)
    message(FATAL_ERROR "no GUI test suites were listed")
endif()
