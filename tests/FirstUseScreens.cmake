# Run by ctest once the first-use tests on other screens are listed (see
# CMakeLists.txt): their environment names the screen, which own-display.sh
# gives its Xvfb. Set here because the list of variables cannot pass through
# gtest_discover_tests' PROPERTIES, which splits it.
foreach(screen IN ITEMS 1600x1000x24 1024x768x24 1920x1080x24)
    if(NOT qlm_first_use_${screen})
        message(FATAL_ERROR "no first-use tests were listed for the ${screen} screen")
    endif()
    set_tests_properties(${qlm_first_use_${screen}} PROPERTIES
        ENVIRONMENT "LANG=C.UTF-8;GTK_OVERLAY_SCROLLING=0;NO_AT_BRIDGE=1;QLM_TEST_SCREEN=${screen}")
endforeach()
