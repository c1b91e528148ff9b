/*
 * Sets up the shared drawing row for contour region records by handing the base class its control
 * ids, item type and title.
 */
#include "ui/toolbars/ContourRegionToolbar.h"

#include "records/ItemTypes.h"

namespace {

using B = CContourRegionToolbar;
const CDrawingToolbar::Ids kIds = {B::ID_NEW,       B::ID_ADD,       B::ID_SUBTRACT,
                                   B::ID_PEN_TYPE,  B::ID_PEN_PANEL, B::ID_FOLLOWING,
                                   B::ID_SNAP_TO_EDGE, int(ItemType::ContourRegion), L"Contour Region Toolbar"};

}  // namespace

CContourRegionToolbar::CContourRegionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : TDrawingToolbar<CContourRegionToolSettings>(parent, id, pos, size, style, kIds)
{
    // Runs once the bases are built, because its last step shows the record through virtual
    // UpdateControls.
    BuildSharedControls();
}
