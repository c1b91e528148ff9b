/*
 * Keeps an ordered list of picture references in memory and moves it to and from an XML archive,
 * with one Serialize routine for both directions. The editing methods set the modified flag even
 * when the entries end up unchanged, as when a duplicate is refused. A failed load leaves its
 * reason in m_problem, and SaveToFile refuses to write while that text is present. Editing the
 * list does not lift this; a later successful load does.
 */
#include "items/feature/FeatureList.h"

#include "records/DataFileProblems.h"
#include "records/MapArchive.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <cstdlib>

void CFeatureImageRef::Serialize(CMapArchive& archive, TextOrder order)
{
    wxString* texts[3] = {&Image, &Category, &Set};
    // Only the pointers trade places, so the same loop handles both orders: SetFirst exchanges
    // Set, Category, Image, and each text still reaches its own member.
    if (order == TextOrder::SetFirst)
        std::swap(texts[0], texts[2]);
    for (int i = 0; i < 3; ++i)
        archive.ExchangeString(PropertyKey::Text, *texts[i], i);
}

void CFeatureList::Clear()
{
    m_entries.clear();
    m_modified = true;
}

void CFeatureList::SetName(const wxString& name)
{
    m_name = name;
    m_modified = true;
}

int CFeatureList::IndexOf(const CFeatureImageRef& ref) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i] == ref)
            return static_cast<int>(i);
    return -1;
}

void CFeatureList::Add(const CFeatureImageRef& ref)
{
    m_modified = true;
    if (IndexOf(ref) < 0)
        m_entries.push_back(ref);
}

void CFeatureList::AddDistinct(const CFeatureImageRef& ref)
{
    m_modified = true;
    m_entries.push_back(ref);
}

void CFeatureList::RemoveAt(int index)
{
    m_modified = true;
    if (index >= 0 && index < GetCount())
        m_entries.erase(m_entries.begin() + index);
}

void CFeatureList::Remove(const CFeatureImageRef& ref)
{
    m_modified = true;
    const int index = IndexOf(ref);
    if (index >= 0)
        m_entries.erase(m_entries.begin() + index);
}

CFeatureImageRef CFeatureList::GetEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return CFeatureImageRef();
    return m_entries[static_cast<size_t>(index)];
}

CFeatureImageRef CFeatureList::GetRandomEntry() const
{
    // The modulo below would divide by zero on an empty list.
    if (m_entries.empty())
        return CFeatureImageRef();
    return m_entries[static_cast<size_t>(std::rand()) % m_entries.size()];
}

CFeatureImageRef CFeatureList::GetNextEntry(int index) const
{
    if (m_entries.empty())
        return CFeatureImageRef();
    // Widened before adding, since INT_MAX + 1 would overflow an int. With three entries, index 1
    // gives entry 2, index 2 wraps to entry 0, and -1 starts at entry 0.
    const long long next = static_cast<long long>(index) + 1;
    if (next >= 0 && next < GetCount())
        return m_entries[static_cast<size_t>(next)];
    return m_entries.front();
}

void CFeatureList::Serialize(CMapArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(GetCount());
        for (CFeatureImageRef& entry : m_entries) {
            archive.BeginFeatureListElement();
            entry.Serialize(archive, CFeatureImageRef::TextOrder::SetFirst);
            archive.EndSection();
        }
        return;
    }
    // Emptied directly because Clear would also set the modified flag.
    m_entries.clear();
    int32_t count = 0;
    // A missing count reads as an empty list; ReadCount refuses a count
    // larger than the entries that follow.
    if (!archive.ReadCount(count))
        return;
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        CFeatureImageRef entry;
        archive.BeginFeatureListElement();
        entry.Serialize(archive, CFeatureImageRef::TextOrder::SetFirst);
        archive.EndSection();
        // An entry whose read failed is dropped; those before it stay until the caller decides.
        if (archive.IsOk())
            m_entries.push_back(entry);
    }
}

bool CFeatureList::IsUsableName(const wxString& name)
{
    // The leading dot test also covers "." and "..".
    if (name.empty() || name[0] == '.')
        return false;
    for (const wxUniChar c : name)
        if (c == '/' || c == '\\' || c == 0)
            return false;
    return true;
}

wxString CFeatureList::GetFilePath(const wxString& folder, const wxString& name)
{
    return folder + name + kExtension;
}

bool CFeatureList::SaveToFile(const wxString& path, wxString* error) const
{
    // What an unreadable file held is not here to write.
    if (!IsReadable()) {
        if (error)
            *error = m_problem;
        return false;
    }
    CMapArchive archive(path, MAP_FILE_XML, true);
    // Serialize is non-const because it also reads; the storing branch neither adds nor removes
    // entries.
    const_cast<CFeatureList*>(this)->Serialize(archive);
    const bool ok = archive.Close();
    if (!ok && error)
        *error = archive.GetError();
    return ok;
}

bool CFeatureList::LoadFromFile(const wxString& path, wxString* error)
{
    CMapArchive archive(path, MAP_FILE_XML, false);
    if (archive.IsOk())
        Serialize(archive);
    const bool ok = archive.IsOk();
    m_problem.clear();
    if (!ok) {
        // Discards the entries read before the failure, so a partial list never passes for the
        // whole.
        m_entries.clear();
        m_problem = archive.GetError().empty() ? wxString(_("The feature list could not be read.")) : archive.GetError();
        if (error)
            *error = m_problem;
        NoteUnreadableDataFile(path, m_problem);
    } else {
        ForgetUnreadableDataFile(path);
    }
    (void)archive.Close();
    // Runs after a failed load too. SetName sets the modified flag, so the flag has to be cleared
    // after it.
    SetName(wxFileName(path).GetName());
    m_modified = false;
    return ok;
}
