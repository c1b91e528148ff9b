// One preset: a properties record of one item type that the user saved under
// a name in a theme folder, to apply it again later. On disk it is one file,
// "Themes/<theme>/<name><the type's preset extension>", an archive in the XML
// form holding that record alone; its name, theme and type come from the
// file's place and name.
//
// A preset holds one record, of the class of its Type, made by the item-type
// registry; the types with preset files are Canvas to Windrose (1 to 30) and
// Label (32), and a preset of any other type has none. Presets travel by
// value: copies own records of their own.
#pragma once

#include "records/ItemTypes.h"

#include <wx/string.h>

#include <memory>

class CItemProperties;
class CMapArchive;

class CPreset {
public:
    CPreset();
    CPreset(const CPreset& other);
    CPreset& operator=(const CPreset& other);
    CPreset(CPreset&& other) noexcept;
    CPreset& operator=(CPreset&& other) noexcept;
    ~CPreset();

    // Whether a type has preset files, and so a record in a preset: the
    // codes 1 to 30 and 32 (a negative code counts as none).
    static bool HasPresetRecord(int type);

    // Sets the type and the four texts, then reads the file (Load).
    bool Init(const wxString& path, const wxString& themeName, const wxString& name, const wxString& fileName,
              int type);
    // Reads the record of Type from the preset file at path (the XML form).
    // A file that cannot be opened or read whole leaves the record at the
    // class defaults and gives false, with why in Problem (and noted as
    // unreadable, DataFileProblems.h); a type without a record reads nothing
    // and gives true.
    bool Load(const wxString& path);
    // The record of Type from an archive open for reading; false, with the
    // class defaults, when it does not hold one whole.
    bool Read(CMapArchive& archive);
    // Whether the file was read; an unreadable preset is never applied.
    bool IsReadable() const { return Problem.empty(); }

    // The record of Type, or null for a type without one (a default preset,
    // types 31 and 33). Valid while the preset lives and keeps its type.
    CItemProperties* GetProperties();
    const CItemProperties* GetProperties() const;

    // Whether record is the style of this preset: the same item type, and
    // equal to the preset's record but for the item name and the run-time
    // uniform-size flag. False for a preset without a record, and for one
    // that could not be read.
    bool Matches(const CItemProperties& record) const;

    int Type = 0;          // ItemType code; 0 (None) when not set
    wxString Path;         // full path of the preset file
    wxString ThemeName;    // the theme (folder under the Themes folder) holding it
    wxString Name;         // the file name without its extension, as the user sees it
    wxString FileName;     // the file name with its extension
    wxString Problem;      // why the file could not be read; empty when it was
    // The pen (CToolSettings::PenType, Fractal to Freehand) a map made with
    // the preset's theme starts the type's tool with, when the file names
    // one after its record; kNoToolPen when it does not.
    static constexpr int kNoToolPen = -1;
    int ToolPen = kNoToolPen;

private:
    // The record for Type, made with the class defaults when there is none
    // of that type yet.
    CItemProperties* Record() const;

    mutable std::unique_ptr<CItemProperties> m_record;
};
