# Unity builds: the files of a library or test program are compiled in
# batches of up to QLM_UNITY_BATCH_SIZE, each batch one translation unit
# (<target>.dir/Unity/unity_<batch>_cxx.cxx), so that the headers every file
# includes are parsed, instantiated and described in debug information once
# a batch instead of once a file. docs/TESTING.md ("Build times") has the
# figures.
#
# The files of a batch share one scope, where their file-local (static or
# anonymous-namespace) names meet: two helpers of the same name fail to
# compile, or, with different parameters, silently become overloads. So the
# batches are planned when the build is configured: tools/unity_check.py puts
# the files, in order, into batches none of which holds two files with such a
# pair of names. The test unity_batches_share_no_file_local_function checks
# the batches again (a file edited since the last configure may clash; run
# cmake again). A file the scan misunderstands, or one whose compile needs
# too much memory beside others, can be left out of the batches
# by adding it to QLM_UNITY_ALONE.
#
# make clang compiles every file alone (QLM_UNITY_BUILD=OFF, and no
# precompiled headers): a file that only compiles thanks to what an earlier
# file of its batch included fails there.
option(QLM_UNITY_BUILD "Compile the files of each library and test program in batches (unity build)" ON)
# The libraries' batches: eight files a batch. Sixteen compiled the
# layers in a tenth less processor time, but the code they made ran
# slower where it was not looked for: the auto-save cycle on the program's
# thread took 15 to 30 % longer (other inlining across the larger units).
# docs/TESTING.md ("The unity batches' size, measured") has the figures.
set(QLM_UNITY_BATCH_SIZE 8 CACHE STRING "Most files in one unity batch")
# The test programs and benchmarks (tests/ and bench/ use this size): their
# files share more of what they include (GoogleTest, the toolkit, the test
# support), so a batch twice as large compiled a third faster than its two
# halves. Larger batches win them little: files that clash keep most of
# them apart (the headless tests' 23 batches of sixteen would be 22 of
# 24), and their largest batch already needs over 2 GB.
set(QLM_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Most files in one unity batch of a test program or benchmark")

# Files compiled alone: paths below the source folder.
# The application object: it calls wxGetApp(), which only the program's
# main.cpp defines. The tests and benchmarks that link qlm_app must not pull
# it in with the files of its batch that they use.
# The test of every record's fields: it makes some two thousand lambdas, and
# its 1.2 GB beside fifteen other files took its batch past the 1.5 GB a
# compile job is given (JOB_MEMORY_MB in the Makefile).
set(QLM_UNITY_ALONE src/app/Atlavant.cpp tests/items/base/ItemRecordFieldsTest.cpp)
# In a build with the ThreadSanitizer program (QLM_TSAN_TESTS, outside the
# instrumented build) these too, in their libraries and in that program:
# qlm_tsan_tests compiles them itself, instrumented, and takes the rest of
# the layers from their libraries, so their objects must be their own
# there. Elsewhere (CI's GCC build and the instrumented build, which leave
# that program out) they are batched like the rest.
set(QLM_TSAN_UNITY_ALONE
    # The code that runs threads of its own: the shoreline's worker, the
    # stream's soft-edge tiles, the pool of the bitmap effects, the picture
    # library that pool's tasks share, the auto-save writer and the copies
    # whose bytes it puts together, the undo history whose states those
    # copies read, the settings file's writer, the map renderer that draws
    # owed landmasses on the pool, the change stamps and the drawing layer
    # those draws share, and what its bands of the map root's children run:
    # the root's lists, the caves', rooms' and corridors' draws, their wall
    # bands and shadows.
    src/map/Shoreline.cpp
    src/items/river/StreamDrawing.cpp
    src/render/BitmapTasks.cpp
    src/render/Picture.cpp
    src/render/PictureLibrary.cpp
    src/document/DataRecovery.cpp
    src/document/KeptRecords.cpp
    src/document/UpdateMgr.cpp
    src/document/ConfigFile.cpp
    src/maprender/MapRenderer.cpp
    src/render/ChangeStamp.cpp
    src/render/gdiplus/GdiPlus.cpp
    src/items/landmass/LandmassRender.cpp
    src/items/base/ItemGeometry.cpp
    src/items/base/ParentDrawing.cpp
    src/items/closedarea/RoomDrawing.cpp
    src/items/closedarea/WallBand.cpp
    src/items/corridor/CorridorDrawing.cpp
    src/items/cave/CaveDrawing.cpp
    src/render/UtilitiesBand.cpp
    src/render/UtilitiesShadow.cpp)

# The plans of this configure (tools/unity_check.py check reads them all).
file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/unity-plans)
# The scans of the files the plans read, which each target's plan shares,
# and so does each build folder of the source tree: a file is scanned again
# when its modification time or size changed, and all of them when the
# planner did. CI configures three folders of one tree, each of which had
# scanned the same files again on one core.
set(QLM_UNITY_SCANS ${CMAKE_SOURCE_DIR}/.cache/unity-scans.pickle CACHE FILEPATH
    "Where the unity planner keeps the scans of the files it read")
if(QLM_UNITY_BUILD)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()

# qlm_unity_build(<target>...): builds the targets' C++ files in planned
# batches (when QLM_UNITY_BUILD is on).
function(qlm_unity_build)
    if(NOT QLM_UNITY_BUILD)
        return()
    endif()
    set(alone ${QLM_UNITY_ALONE})
    if(QLM_BUILD_TESTS AND QLM_TSAN_TESTS AND NOT QLM_LIBFUZZER)
        list(APPEND alone ${QLM_TSAN_UNITY_ALONE})
    endif()
    list(TRANSFORM alone PREPEND ${CMAKE_SOURCE_DIR}/)
    foreach(target IN LISTS ARGN)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(batched "")
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            if(source MATCHES "\\.cpp$" AND NOT source IN_LIST alone)
                list(APPEND batched ${source})
            endif()
        endforeach()
        set(plan ${CMAKE_BINARY_DIR}/unity-plans/${target}.txt)
        execute_process(
            COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/unity_check.py plan
                    --include ${CMAKE_SOURCE_DIR}/src --include ${CMAKE_SOURCE_DIR}/tests
                    --cache ${QLM_UNITY_SCANS}
                    --batch-size ${QLM_UNITY_BATCH_SIZE} ${plan} ${batched}
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "planning the unity batches of ${target} failed")
        endif()
        file(STRINGS ${plan} lines)
        foreach(line IN LISTS lines)
            string(REGEX MATCH "^([0-9]+) (.*)$" _ "${line}")
            # The group names are the target's own: a file that two targets
            # of a folder share takes its group from the last plan, and in
            # the other target is then only beside files planned with it.
            set_source_files_properties(${CMAKE_MATCH_2} TARGET_DIRECTORY ${target}
                PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_1})
        endforeach()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
        # GCC warns of a class with a member of an anonymous-namespace type
        # when the class is not defined in the file compiled, as a header
        # could define it twice; in a batch every .cpp file is such a file.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/tools/unity_check.py)
    endforeach()
endfunction()
