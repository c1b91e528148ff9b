# The layers of Quillmere and the rules that keep them apart: the one table
# that both the build (which files go into which library) and the layer check
# (cmake/CheckLayers.cmake, run before every build of the libraries) read.
#
# Layers, lowest first. A file may include files of its own layer and of
# layers below it, never of a layer above.
set(QLM_LAYERS
    qlm_gdiplus  # the GDI+ layer: the only code that calls libgdiplus
    qlm_render   # geometry, raster, pictures, SVG
    qlm_records  # the archive and the records
    qlm_model    # items, notes, map, the document
    qlm_view     # the map view
    qlm_ui       # dialogs, panes, toolbars
    qlm_app      # the application
    quillmere)   # main()

# Which layer each file under src/ belongs to: rows of a regular expression
# on the file's path below src/ and a layer, tried in order; the first row
# that matches wins. Each row is a folder (with its subfolders): a folder is
# one layer, and a new file dropped into a folder takes that folder's layer.
set(QLM_LAYER_RULES
    "^render/gdiplus/"                       qlm_gdiplus
    "^render/"                               qlm_render
    "^records/"                              qlm_records
    "^(document|items|map|notes|library|maprender)/" qlm_model
    "^view/"                                 qlm_view
    "^(ui|io)/"                              qlm_ui
    "^app/"                                  qlm_app
    "^main\\.cpp$"                           quillmere)

# Line rules: what a line of a file under src/ must not hold. Each row names
# the rule, the regular expression a forbidden line matches (after any //
# comment is cut off), where the rule applies and the message shown:
#   OUTSIDE <regex>  the rule holds for every file whose path below src/ does
#                    not match (the place where the thing is allowed);
#   WITHIN <regex>   the rule holds only for the files whose path below src/
#                    matches (the place where the thing is forbidden);
#   BELOW <layer>    the rule holds for the files of the layers below <layer>;
#   UNLESS <regex>   a line that also matches this is allowed.
# Without OUTSIDE, WITHIN or BELOW the rule holds everywhere.
set(QLM_LINE_RULES "")
function(qlm_line_rule name)
    cmake_parse_arguments(PARSE_ARGV 1 rule "" "MATCH;OUTSIDE;WITHIN;BELOW;UNLESS;MESSAGE" "")
    list(APPEND QLM_LINE_RULES ${name})
    set(QLM_LINE_RULES "${QLM_LINE_RULES}" PARENT_SCOPE)
    foreach(field MATCH OUTSIDE WITHIN BELOW UNLESS MESSAGE)
        set(QLM_LINE_RULE_${name}_${field} "${rule_${field}}" PARENT_SCOPE)
    endforeach()
endfunction()

qlm_line_rule(flat-gdiplus-call
    MATCH "(^|[^A-Za-z0-9_])Gdip[A-Z][A-Za-z0-9_]*[ \t]*\\("
    OUTSIDE "^render/gdiplus/"
    MESSAGE "calls the flat GDI+ API outside the layer: use the wrappers of render/gdiplus/GdiPlus.h, or add what is missing to the layer")
qlm_line_rule(flat-gdiplus-header
    MATCH "#[ \t]*include[ \t]*[\"<]render/gdiplus/GdiPlusFlat\\.h[\">]"
    OUTSIDE "^render/gdiplus/"
    MESSAGE "includes the flat GDI+ declarations outside the layer: include render/gdiplus/GdiPlus.h (wrappers) or render/gdiplus/GdiPlusTypes.h (plain types)")
qlm_line_rule(wx-gui-umbrella
    MATCH "#[ \t]*include[ \t]*[\"<]wx/(wx|wxprec|aui/aui|richtext/richtextctrl|html/htmlwin)\\.h[\">]"
    BELOW qlm_ui
    MESSAGE "includes a wx GUI umbrella header below the ui layer: include the base headers it needs (<wx/string.h>, <wx/filename.h>, ...)")

# Pixel memory is made only by the layer, whose bitmap constructors keep
# every size within Gdiplus::Bitmap::IsAllocatable (flat bitmap calls outside
# the layer already fail the flat-call rule).
qlm_line_rule(bitmap-outside-layer
    MATCH "cairo_(image_surface_create|surface_create_similar)[A-Za-z_]*[ \t]*\\("
    OUTSIDE "^render/gdiplus/"
    MESSAGE "makes pixel memory outside the layer: make a Gdiplus::Bitmap, whose constructors keep the size within Bitmap::IsAllocatable")

# The tools of the map view reach the view through the services it lends
# them (view/tools/ToolServices.h) and the lookups it shares with them
# (view/MapItems.h), never through the view itself: no file of view/tools/
# includes the view's header or names the view, so that no tool can use a
# member of it.
qlm_line_rule(tool-reaches-view
    MATCH "#[ \t]*include[ \t]*[\"<]([^\">]*/)?QLMView\\.h[\">]|(^|[^A-Za-z0-9_])(CQLMView|GetActiveView)([^A-Za-z0-9_]|$)"
    WITHIN "^view/tools/"
    MESSAGE "reaches the map view from a tool: use the services the view lends its tools (view/tools/ToolServices.h) or the lookups it shares (view/MapItems.h), widening them where a tool needs more")

# The layer of a path below src/ ("render/Utilities.h"), or "" when no row
# matches.
function(qlm_layer_of path out)
    set(rules ${QLM_LAYER_RULES})
    list(LENGTH rules count)
    set(i 0)
    while(i LESS count)
        list(GET rules ${i} pattern)
        math(EXPR j "${i} + 1")
        list(GET rules ${j} layer)
        if(path MATCHES "${pattern}")
            set(${out} ${layer} PARENT_SCOPE)
            return()
        endif()
        math(EXPR i "${i} + 2")
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

# The position of a layer in QLM_LAYERS (0 for the lowest), or -1.
function(qlm_layer_rank layer out)
    list(FIND QLM_LAYERS "${layer}" rank)
    set(${out} ${rank} PARENT_SCOPE)
endfunction()
