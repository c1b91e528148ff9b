/*
 * Sets up the shared drawing toolbar for regions, with no event handling of its own.
 */
#include "ui/toolbars/RegionToolbar.h"

#include "records/ItemTypes.h"

namespace {

// The values fill Ids by position, so their order has to match its fields; a swap of two ids would
// still compile.
const CDrawingToolbar::Ids kIds = {CRegionToolbar::ID_NEW,         CRegionToolbar::ID_ADD,
                                   CRegionToolbar::ID_SUBTRACT,    CRegionToolbar::ID_PEN_TYPE,
                                   CRegionToolbar::ID_PEN_PANEL,   CRegionToolbar::ID_FOLLOWING,
                                   CRegionToolbar::ID_SNAP_TO_EDGE, int(ItemType::Region),
                                   L"Region Toolbar"};

}  // namespace

CRegionToolbar::CRegionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TDrawingToolbar<CRegionToolSettings>(parent, id, pos, size, style, kIds)
{
    BuildSharedControls();
}
