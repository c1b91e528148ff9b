# Bitmaps are made through the drawing layer only, whose constructors keep
# every size within Gdiplus::Bitmap::IsAllocatable. This check fails when a
# source file outside the layer (src/render/gdiplus/) makes pixel memory
# another way: a cairo image or similar surface, or a flat call of the
# library that creates or clones a bitmap.
#
#   cmake -DROOT=<folder with src/> -P tools/checks/bitmap_guard.cmake
#
# A line that has been checked by hand (its size already passed the guard)
# carries the marker "bitmap-size: guarded" in a comment; comments themselves
# are not searched.
#
# Rule rows: a name and a regular expression on the code of one line.
set(QLM_BITMAP_RULES
    "cairo image surface"      "cairo_image_surface_create"
    "cairo similar surface"    "cairo_surface_create_similar"
    "flat bitmap call"         "Gdip[A-Za-z0-9_]*Bitmap[A-Za-z0-9_]*[ \t]*\\("
    "flat image clone"         "GdipCloneImage[ \t]*\\(")
set(QLM_BITMAP_MARKER "bitmap-size: guarded")

if(NOT ROOT)
    message(FATAL_ERROR "bitmap_guard: pass -DROOT=<source folder>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOT}/src/*.cpp" "${ROOT}/src/*.h")
list(FILTER sources EXCLUDE REGEX "/src/render/gdiplus/")

set(failures "")
foreach(source IN LISTS sources)
    # One list element per line: characters that CMake lists treat
    # specially (backslash, semicolon, brackets) become harmless ones first;
    # none of them is part of a rule.
    file(READ "${source}" text)
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        string(FIND "${line}" "${QLM_BITMAP_MARKER}" marked)
        if(NOT marked EQUAL -1)
            continue()
        endif()
        # The code before a line comment.
        string(REGEX REPLACE "//.*$" "" code "${line}")
        set(rules ${QLM_BITMAP_RULES})
        while(rules)
            list(POP_FRONT rules name pattern)
            if(code MATCHES "${pattern}")
                file(RELATIVE_PATH shown "${ROOT}" "${source}")
                string(APPEND failures "  ${shown}:${number}: ${name} outside the drawing layer: ${line}\n")
            endif()
        endwhile()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "Bitmaps made without the layer's size guard (make them as Gdiplus::Bitmap, "
                        "or check the size with Gdiplus::Bitmap::IsAllocatable and mark the line "
                        "\"${QLM_BITMAP_MARKER}\"):\n${failures}")
endif()
message(STATUS "bitmap_guard: ${ROOT}: no bitmap made outside the drawing layer")
