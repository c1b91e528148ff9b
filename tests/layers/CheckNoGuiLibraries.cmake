# Fails when a program links a GUI library: wx's GUI libraries
# (libwx_gtk3u_core, aui, richtext, html, ...) or the toolkit's (GTK, GDK).
#
#   cmake -DBINARY=<program> -P CheckNoGuiLibraries.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ldd "${BINARY}" RESULT_VARIABLE result OUTPUT_VARIABLE libraries ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd ${BINARY} failed (${result}): ${error}")
endif()
# The program does link the wx base library and the drawing library: an
# empty or unexpected listing must not pass for a clean one.
foreach(expected libwx_baseu libgdiplus)
    if(NOT libraries MATCHES "${expected}")
        message(FATAL_ERROR "ldd lists no ${expected} for ${BINARY}:\n${libraries}")
    endif()
endforeach()
string(REGEX MATCHALL "lib(wx_gtk[0-9]*u_[a-z]+|gtk-[0-9x]+[a-z0-9_-]*|gdk-[0-9x]+[a-z0-9_-]*)[^ \t\n]*" gui "${libraries}")
if(gui)
    list(REMOVE_DUPLICATES gui)
    string(JOIN ", " gui ${gui})
    message(FATAL_ERROR "${BINARY} links GUI libraries: ${gui}")
endif()
message(STATUS "${BINARY} links no GUI library")
