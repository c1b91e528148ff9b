# Runs the layer check on a fixture tree and compares the outcome with what
# the fixture expects.
#
#   cmake -DCHECKER=<cmake/CheckLayers.cmake> -DFIXTURES=<fixtures folder>
#         -DCASE=<name> -DWORK=<scratch folder> -P RunLayerCheck.cmake
#
# The tree checked is fixtures/clean with the case's own files laid over it.
# A case with an expected.txt must fail, and its output must hold every line
# of that file; the clean tree must pass.
cmake_minimum_required(VERSION 3.25)

set(tree "${WORK}/${CASE}")
file(REMOVE_RECURSE "${tree}")
file(COPY "${FIXTURES}/clean/src" DESTINATION "${tree}")
if(NOT CASE STREQUAL "clean")
    file(COPY "${FIXTURES}/${CASE}/src" DESTINATION "${tree}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -DQLM_SOURCE_DIR=${tree}/src -P "${CHECKER}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "layer check on ${CASE} (exit ${result}):\n${output}")

set(expected_file "${FIXTURES}/${CASE}/expected.txt")
if(NOT EXISTS "${expected_file}")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${CASE} tree should pass the layer check")
    endif()
    return()
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "the ${CASE} tree should fail the layer check")
endif()
file(STRINGS "${expected_file}" expected)
foreach(text IN LISTS expected)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the layer check's output lacks: ${text}")
    endif()
endforeach()
# One problem only: the rest of the tree is clean.
string(REPLACE ";" "," lines "\n${output}")
string(REGEX MATCHALL "\nlayer check: [^\n]*" problems "${lines}")
list(FILTER problems EXCLUDE REGEX "problem\\(s\\) under")
list(LENGTH problems count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one problem in the ${CASE} tree, found ${count}")
endif()
