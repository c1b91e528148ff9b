/*
 * Sets up the shared drawing row for boundary records by handing the base class its control ids,
 * item type and title.
 */
#include "ui/toolbars/BoundaryToolbar.h"

#include "records/ItemTypes.h"

namespace {

const CDrawingToolbar::Ids kIds = {CBoundaryToolbar::ID_NEW,         CBoundaryToolbar::ID_ADD,
                                   CBoundaryToolbar::ID_SUBTRACT,    CBoundaryToolbar::ID_PEN_TYPE,
                                   CBoundaryToolbar::ID_PEN_PANEL,   CBoundaryToolbar::ID_FOLLOWING,
                                   CBoundaryToolbar::ID_SNAP_TO_EDGE, int(ItemType::Boundary),
                                   L"Boundary Toolbar"};

}  // namespace

CBoundaryToolbar::CBoundaryToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TDrawingToolbar<CBoundaryToolSettings>(parent, id, pos, size, style, kIds)
{
    // Ends in the virtual UpdateControls, which works on the record, so it runs after the bases
    // are built.
    BuildSharedControls();
}
