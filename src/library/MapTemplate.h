// A map template: the look and set-up of a map without its items, kept as a
// ".qlmt" file in the Templates data folder so that new maps can start from
// it. It holds the map settings, the grid, the projection overlay, the
// border, the shoreline effect, the label text styles and the theme, and
// whether the grid, the overlay and the border are shown (all three false
// in a new record).
//
// The file is an archive (either form; templates are written in the XML
// form) whose root holds, in this order: the section "Map"; the sections
// "Grid", "Projection" and "Border", each with its shown flag under "Show"
// first and then its settings, as a map file has them; the shoreline
// ("ShoreEdgeProp"); the label styles ("AutoLabelProp"); the "Theme"
// section. A record only lives while one template is saved or read.
#pragma once

#include "library/MapTheme.h"
#include "map/GridSettings.h"
#include "map/MapBorder.h"
#include "map/MapSettings.h"
#include "map/ProjectionSettings.h"
#include "map/ShorelineSettings.h"
#include "records/LabelStyleSet.h"

#include <wx/string.h>

class CMapArchive;

class CMapTemplate {
public:
    // The extension of template files.
    static const wxChar* const kExtension;  // ".qlmt"

    CMapTemplate();
    ~CMapTemplate();

    // The file of a template named name in the Templates data folder.
    static wxString GetTemplatePath(const wxString& name);

    // Writes the record when the archive stores, else reads it; the same
    // order both ways, with the archive's format version. Values a file
    // lacks keep what the record had.
    void Serialize(CMapArchive& archive);

    // Writes the template file in the XML form through the atomic writer: a
    // failed save leaves any earlier file whole. False, with the reason in
    // error (when given), when it could not be saved.
    bool WriteFile(const wxString& path, wxString* error = nullptr);
    // Reads a template file in the form its first bytes announce. False,
    // with the reason, for a file that cannot be opened, is damaged or cut
    // short, or comes from a newer format (which is not read at all); what
    // was read before the damage stays in the record. A damaged file is
    // noted as unreadable (DataFileProblems.h).
    bool ReadFile(const wxString& path, wxString* error = nullptr);
    // The same from an archive open for reading; path names the file in
    // the messages.
    bool Read(CMapArchive& archive, const wxString& path, wxString* error = nullptr);

    CMapSettings MapSettings;
    CGridSettings Grid;
    CProjectionSettings Projection;
    CMapBorder Border;
    CShorelineSettings Shoreline;
    CLabelStyleSet LabelStyles;
    CMapTheme Theme;
    bool ShowGrid = false;
    bool ShowProjection = false;
    bool ShowBorder = false;
};
