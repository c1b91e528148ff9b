// The default-name counters of the map view: the next number of each item
// type's default names and of the feature groups, re-derived from the names
// the document holds whenever the view reports an update.
//
// Names come from files: a number read from a name never overflows a
// counter (numbers above kLargestNameNumber are ignored, and raising a
// counter stops at the largest int).
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/ItemNames.h"

#include <climits>
#include <cwctype>
#include <iterator>

namespace {

constexpr long long kLargestNameNumber = 1000000000;

// The number at the start of text by the rules of strtol in base 10: leading
// white space and a sign accepted, reading stops at the first non-digit, no
// digits give 0. Digits beyond kLargestNameNumber only mark the number too
// large (ok false).
long long ReadNameNumber(const wxString& text, size_t from, bool& ok)
{
    ok = true;
    size_t i = from;
    const size_t n = text.length();
    while (i < n && std::iswspace(wint_t(text[i].GetValue())))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].GetValue() - '0');
        if (value > kLargestNameNumber) {
            ok = false;
            return 0;
        }
    }
    return negative ? -value : value;
}

// Raises counter to the number after prefix and one separator in name, when
// name starts with prefix (case-sensitive). True when name starts with it.
bool RaiseFromName(const wxString& name, const wxString& prefix, int& counter)
{
    if (prefix.empty() || !name.StartsWith(prefix))
        return false;
    bool ok = false;
    const long long number = ReadNameNumber(name, prefix.length() + 1, ok);
    if (ok && number > counter)
        counter = int(number);
    return true;
}

void RaiseByOne(int& counter)
{
    if (counter < INT_MAX)
        ++counter;
}

// The counters a name of a type raises (typeName is the type's display
// name): the type's, or for a feature named as a group the group counter.
void RaiseFromName(const wxString& name, int type, const wxString& typeName, int& counter, int& groupCounter)
{
    if (!RaiseFromName(name, typeName, counter) && type == int(ItemType::Feature))
        RaiseFromName(name, wxS("Group"), groupCounter);
}

wxString NameOf(CItem* item)
{
    const CItemProperties* properties = item ? item->GetProperties() : nullptr;
    return properties ? properties->GetName().GetName() : wxString();
}

}  // namespace

void CItemNames::UpdateNameCounter(const wxString& name, int type)
{
    if (type < 0 || type >= int(std::size(m_nameCounters)))
        return;
    RaiseFromName(name, type, GetItemTypeName(ItemType(type)), m_nameCounters[type], m_groupCounter);
}

void CItemNames::RecountNameCounters()
{
    // One walk of the map: each top-level item, its children of every
    // counted type and the children of its child parents (which hold no
    // lists of the other types).
    static const std::vector<ItemType> counted =
        GetTypesWhere([](const ItemTypeRow& row) { return row.nameCounter; });
    wxString typeNames[kItemTypeCount];
    for (ItemType type : counted)
        typeNames[int(type)] = GetItemTypeName(type);
    const auto update = [&](CItem* item, int type) {
        RaiseFromName(NameOf(item), type, typeNames[type], m_nameCounters[type], m_groupCounter);
    };
    const auto scan = [&](std::vector<CItem*>* children, int type) {
        if (children)
            for (CItem* child : *children)
                update(child, type);
    };
    std::vector<CItem*> parents;
    const int n = m_view.GetItemCount();
    for (int i = 0; i < n; ++i) {
        CLandmassItem* entry = m_view.Top(i);
        update(entry, entry->GetType());
        for (ItemType type : counted)
            scan(entry->GetChildrenOfType(int(type)), int(type));
        parents.clear();
        entry->CollectChildParents(parents);
        for (auto it = parents.rbegin(); it != parents.rend(); ++it)
            if (*it)
                for (ItemType type : counted)
                    scan(CParentItem::AsParent(*it)->GetChildrenOfType(int(type)), int(type));
    }
    for (ItemType type : counted)
        RaiseByOne(m_nameCounters[int(type)]);
    RaiseByOne(m_groupCounter);
}

int CItemNames::GetNameCounter(int type, bool group) const
{
    if (group)
        return m_groupCounter;
    if (type < 0 || type >= int(std::size(m_nameCounters)))
        return 0;
    return m_nameCounters[type];
}

void CItemNames::RaiseNameCounter(int type, bool group)
{
    if (group)
        RaiseByOne(m_groupCounter);
    else if (type >= 0 && type < int(std::size(m_nameCounters)))
        RaiseByOne(m_nameCounters[type]);
}

void CItemNames::LowerNameCounter(int type)
{
    if (type >= 0 && type < int(std::size(m_nameCounters)))
        --m_nameCounters[type];
}
