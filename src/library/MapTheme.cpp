/*
 * Keeps one owned properties record per item type, in an array indexed by the type's code, and
 * lets a slot be empty. Loading a folder first resets the theme to factory records and then
 * assigns preset values over them, so whatever the folder lacks has a default. Writing and reading
 * share one walk through the records, in the order the type rows give, and Record fills an empty
 * slot on the way. Copies clone the records, so no two themes share one.
 */
#include "library/MapTheme.h"

#include "library/Preset.h"
#include "records/MapArchive.h"
#include "records/ItemProperties.h"
#include "items/base/ItemRegistry.h"
#include "render/FolderListing.h"

#include <algorithm>
#include <iterator>


namespace {

// The types a theme holds a preset record of, besides the canvas.
const std::vector<ItemType>& ComparedTypes()
{
    // The canvas is left out because operator== compares it separately. The list is built once, at
    // the first call.
    static const std::vector<ItemType> types = GetTypesWhere(
        [](const ItemTypeRow& row) { return row.type != ItemType::Canvas && row.extension[0] != '\0'; });
    return types;
}

// The last component of a path.
wxString FileNameOf(const wxString& path)
{
    // Searches from the end: "a/b.qltlm" gives "b.qltlm", and a path without a slash comes back
    // whole.
    const int slash = path.Find('/', true);
    return slash == wxNOT_FOUND ? path : path.Mid(size_t(slash) + 1);
}

// The first file of the sorted list whose name ends in the type's preset
// extension ("*.qltlm"), or an empty text.
wxString FirstPresetFile(const std::vector<wxString>& files, ItemType type)
{
    const wxString extension = GetPresetExtension(type, false);
    // Without this, a type with no extension would match the first file of any kind.
    if (extension.empty())
        return wxString();
    for (const wxString& path : files)
        if (FileNameOf(path).EndsWith(extension))
            return path;
    return wxString();
}

// Reads the preset file at path of the type into the preset.
void ReadPreset(CPreset& preset, const wxString& path, const wxString& themeName, ItemType type)
{
    const wxString fileName = FileNameOf(path);
    preset.Init(path, themeName, NameWithoutExtension(fileName), fileName, static_cast<int>(type));
}

}  // namespace

CMapTheme::CMapTheme()
{
    ResetToDefaults();
}

CMapTheme::~CMapTheme()
{
    for (CItemProperties*& properties : m_properties) {
        delete properties;
        properties = nullptr;
    }
}

CMapTheme::CMapTheme(const CMapTheme& other)
{
    *this = other;
    // The assignment operator uses the shoreline's masked assignment; a new copy needs every
    // setting, so all are assigned here.
    m_shoreline.AssignAll(other.m_shoreline);
}

CMapTheme& CMapTheme::operator=(const CMapTheme& other)
{
    // Assigning a theme to itself would delete each record before cloning it.
    if (this == &other)
        return *this;
    for (int code = 0; code < kItemTypeCount; ++code) {
        delete m_properties[code];
        m_properties[code] = other.m_properties[code] ? other.m_properties[code]->Clone() : nullptr;
    }
    std::copy(std::begin(other.m_toolPens), std::end(other.m_toolPens), std::begin(m_toolPens));
    m_library = other.m_library;
    m_name = other.m_name;
    m_mapSettings = other.m_mapSettings;
    m_shoreline = other.m_shoreline;
    return *this;
}

const CItemProperties* CMapTheme::GetProperties(ItemType type) const
{
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? m_properties[code] : nullptr;
}

int CMapTheme::GetToolPen(ItemType type) const
{
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? m_toolPens[code] : CPreset::kNoToolPen;
}

// Takes ownership in every case: a record of an invalid type is deleted here, so the caller must
// not use the pointer afterwards. Null leaves the theme unchanged.
void CMapTheme::SetProperties(CItemProperties* properties)
{
    if (!properties)
        return;
    const int code = static_cast<int>(properties->GetItemType());
    if (!IsValidItemType(code)) {
        delete properties;
        return;
    }
    // Handing back the record already held must not delete it, or the slot would point at freed
    // memory.
    if (m_properties[code] != properties)
        delete m_properties[code];
    m_properties[code] = properties;
}

bool CMapTheme::IsThemeType(ItemType type)
{
    return CPreset::HasPresetRecord(static_cast<int>(type));
}

void CMapTheme::ResetToDefaults()
{
    m_name.clear();
    // The array starts out as zeros, which is not the value for no pen.
    std::fill(std::begin(m_toolPens), std::end(m_toolPens), CPreset::kNoToolPen);
    for (int code = 0; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        // SetProperties frees the record it replaces, so a reset can be repeated; slots of types
        // outside the theme are not touched.
        if (IsThemeType(type))
            SetProperties(CItemRegistry::Instance().CreateProperties(type).release());
    }
    CShorelineSettings defaults;
    m_shoreline.AssignAll(defaults);
}

bool CMapTheme::operator==(const CMapTheme& other) const
{
    const CItemRegistry& registry = CItemRegistry::Instance();
    const auto same = [&](ItemType type) {
        const CItemProperties* a = GetProperties(type);
        const CItemProperties* b = other.GetProperties(type);
        // When either record is missing, the two are the same only if both are.
        return a && b ? registry.ArePropertiesEqual(*a, *b) : a == b;
    };
    if (!same(ItemType::Canvas) || m_shoreline != other.m_shoreline)
        return false;
    for (ItemType type : ComparedTypes())
        if (!same(type))
            return false;
    return true;
}

bool CMapTheme::LoadFirstPreset(CPreset& preset, const wxString& folder, const wxString& themeName, ItemType type)
{
    const wxString path = FirstPresetFile(ListFolderFiles(folder), type);
    if (path.empty())
        return false;
    ReadPreset(preset, JoinFolderPath(folder, FileNameOf(path)), themeName, type);
    return true;
}

// Can be called on a theme in use: the reset clears the old name, records and pens first, so
// nothing of the earlier theme's look shows through where the folder has no preset.
void CMapTheme::LoadFromFolder(const wxString& folder, const wxString& name)
{
    ResetToDefaults();
    m_name = name;
    // One listing serves every type: each takes the first file of its
    // extension in the sorted list.
    const std::vector<wxString> files = ListFolderFiles(folder);
    if (files.empty())
        return;
    for (int code = 1; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        if (!IsThemeType(type))
            continue;
        const wxString path = FirstPresetFile(files, type);
        if (path.empty())
            continue;
        CPreset preset;
        ReadPreset(preset, JoinFolderPath(folder, FileNameOf(path)), name, type);
        // The values go into the theme's own record and no pointer is kept, since the preset ends
        // with this pass. A preset without a record leaves the factory one.
        if (const CItemProperties* record = preset.GetProperties())
            Record(type)->Assign(*record);
        m_toolPens[code] = preset.ToolPen;
    }
}

CItemProperties* CMapTheme::Record(ItemType type)
{
    const int code = static_cast<int>(type);
    // A slot is filled at first need. The callers that serialize still test the result for null.
    if (!m_properties[code])
        m_properties[code] = CItemRegistry::Instance().CreateProperties(type).release();
    return m_properties[code];
}

void CMapTheme::Serialize(CMapArchive& archive, int major, int minor)
{
    // The records in the places their rows give them; a file older than a
    // type's record leaves that record as it is.
    static const std::vector<ItemType> records = GetTypesInOrder(&ItemTypeRow::themeSlot);

    // The shoreline gets the library before it is serialized, because it looks its pictures up
    // there.
    m_shoreline.SetPictureLibrary(m_library);
    archive.BeginThemeElement();
    archive.ExchangeString(PropertyKey::Text, m_name, 0);
    m_mapSettings.Serialize(archive);
    m_shoreline.Serialize(archive, major, minor);
    for (ItemType type : records) {
        // Writing takes every record. Reading a 0.21 file skips LightSource, which began with
        // 0.22, because the file holds nothing for it.
        if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, GetItemTypeRow(type).themeSince))
            continue;
        if (CItemProperties* properties = Record(type))
            properties->Serialize(archive);
    }
    archive.EndSection();
}

void CMapTheme::SerializeLaterRecords(CMapArchive& archive)
{
    static const std::vector<ItemType> records = GetTypesInOrder(&ItemTypeRow::laterThemeSlot);
    // Returns before the element is begun, so there is no section to end. Writing never asks, and
    // always adds the element.
    if (!archive.IsStoring() && !archive.HasMoreToRead("Theme"))
        return;
    archive.BeginThemeElement();
    for (ItemType type : records)
        if (CItemProperties* properties = Record(type))
            properties->Serialize(archive);
    archive.EndSection();
}
