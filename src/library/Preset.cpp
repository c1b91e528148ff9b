#include "library/Preset.h"

#include "items/base/ItemRegistry.h"
#include "records/DataFileProblems.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/MapArchive.h"
#include "records/ToolSettings.h"

#include <wx/intl.h>

CPreset::CPreset() = default;
CPreset::~CPreset() = default;
CPreset::CPreset(CPreset&& other) noexcept = default;
CPreset& CPreset::operator=(CPreset&& other) noexcept = default;

CPreset::CPreset(const CPreset& other)
    : Type(other.Type), Path(other.Path), ThemeName(other.ThemeName), Name(other.Name), FileName(other.FileName),
      Problem(other.Problem), ToolPen(other.ToolPen), m_record(other.m_record ? other.m_record->Clone() : nullptr)
{
}

CPreset& CPreset::operator=(const CPreset& other)
{
    if (this != &other) {
        CPreset copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool CPreset::HasPresetRecord(int type)
{
    return IsValidItemType(type) && *GetItemTypeRow(ItemType(type)).extension;
}

CItemProperties* CPreset::Record() const
{
    if (!HasPresetRecord(Type))
        return nullptr;
    const auto type = static_cast<ItemType>(Type);
    if (!m_record || m_record->GetItemType() != type)
        m_record = CItemRegistry::Instance().CreateProperties(type);
    return m_record.get();
}

CItemProperties* CPreset::GetProperties()
{
    return Record();
}

const CItemProperties* CPreset::GetProperties() const
{
    return Record();
}

bool CPreset::Init(const wxString& path, const wxString& themeName, const wxString& name, const wxString& fileName,
                   int type)
{
    Type = type;
    Path = path;
    ThemeName = themeName;
    Name = name;
    FileName = fileName;
    return Load(path);
}

bool CPreset::Load(const wxString& path)
{
    CItemProperties* record = Record();
    if (!record)
        return true;
    CMapArchive archive(path, MAP_FILE_XML, false);
    const bool ok = Read(archive);
    const wxString error = archive.GetError();
    (void)archive.Close();
    Problem = ok ? wxString() : (error.empty() ? wxString(_("The preset could not be read.")) : error);
    if (ok)
        ForgetUnreadableDataFile(path);
    else
        NoteUnreadableDataFile(path, Problem);
    return ok;
}

bool CPreset::Read(CMapArchive& archive)
{
    CItemProperties* record = Record();
    if (!record)
        return true;
    // Read into a fresh record, so that a file damaged half-way leaves no
    // half-read style behind.
    std::unique_ptr<CItemProperties> read = CItemRegistry::Instance().CreateProperties(record->GetItemType());
    if (archive.IsOk())
        read->Serialize(archive);
    // The starting pen follows the record in a theme's own presets; a file
    // without it (every one the user saves) leaves the tool's pen alone.
    // A pen that cannot be read is left out; the record stays.
    const bool ok = archive.IsOk();
    int32_t pen = kNoToolPen;
    if (ok && archive.HasMoreToRead(GetPropertyKeyNameAscii(PropertyKey::ToolPen)) &&
        (!archive.ReadInt(PropertyKey::ToolPen, pen) || pen < CToolSettings::kPenFractal ||
         pen > CToolSettings::kPenFreehand))
        pen = kNoToolPen;
    m_record = ok ? std::move(read) : CItemRegistry::Instance().CreateProperties(record->GetItemType());
    ToolPen = pen;
    return ok;
}

bool CPreset::Matches(const CItemProperties& record) const
{
    // An unreadable preset has the class defaults, not a style of its own.
    const CItemProperties* own = IsReadable() ? GetProperties() : nullptr;
    if (!own || record.GetItemType() != own->GetItemType())
        return false;
    // The item's name takes no part: the copy carries the preset's.
    std::unique_ptr<CItemProperties> copy(record.Clone());
    if (!copy)
        return false;
    copy->SetName(own->GetName());
    return CItemRegistry::Instance().ArePropertiesEqual(*own, *copy, true);
}
