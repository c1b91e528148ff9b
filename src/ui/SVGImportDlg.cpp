#include "ui/SVGImportDlg.h"

#include <wx/intl.h>

const SvgImportType kOverlandImportTypes[8] = {
    {wxTRANSLATE("Landmass"), ItemType::Landmass}, {wxTRANSLATE("Region"), ItemType::Region},
    {wxTRANSLATE("Water"), ItemType::Water},       {wxTRANSLATE("River"), ItemType::River},
    {wxTRANSLATE("Road"), ItemType::Road},         {wxTRANSLATE("Travel Route"), ItemType::TravelRoute},
    {wxTRANSLATE("Railroad"), ItemType::Railroad}, {wxTRANSLATE("Boundary"), ItemType::Boundary},
};

const SvgImportType kDungeonImportTypes[10] = {
    {wxTRANSLATE("Cave"), ItemType::Cave},           {wxTRANSLATE("Corridor"), ItemType::Corridor},
    {wxTRANSLATE("Closed Area"), ItemType::ClosedArea}, {wxTRANSLATE("Pool"), ItemType::Pool},
    {wxTRANSLATE("Structure"), ItemType::Structure}, {wxTRANSLATE("Zone"), ItemType::Zone},
    {wxTRANSLATE("Path"), ItemType::Path},           {wxTRANSLATE("Stream"), ItemType::Stream},
    {wxTRANSLATE("Stair"), ItemType::Stairs},        {wxTRANSLATE("Wall"), ItemType::Wall},
};

ItemType SvgImportTypeOf(const wxString& shown)
{
    if (shown == wxGetTranslation(wxS("Overland Items")))
        return kOverlandImportTypes[0].Type;
    if (shown == wxGetTranslation(wxS("Dungeon Items")))
        return kDungeonImportTypes[0].Type;
    for (const SvgImportType& entry : kOverlandImportTypes)
        if (shown == wxGetTranslation(wxString::FromUTF8(entry.Name)))
            return entry.Type;
    for (const SvgImportType& entry : kDungeonImportTypes)
        if (shown == wxGetTranslation(wxString::FromUTF8(entry.Name)))
            return entry.Type;
    return ItemType::None;
}
