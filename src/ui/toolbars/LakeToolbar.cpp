/*
 * Builds the water tool's toolbar by handing the shared drawing toolbar base a table of control
 * ids, the Water item type and a name; the constructor then has the base build the shared
 * controls.
 */
#include "ui/toolbars/LakeToolbar.h"

#include "records/ItemTypes.h"

namespace {

const CDrawingToolbar::Ids kIds = {CLakeToolbar::ID_NEW,         CLakeToolbar::ID_ADD,
                                   CLakeToolbar::ID_SUBTRACT,    CLakeToolbar::ID_PEN_TYPE,
                                   CLakeToolbar::ID_PEN_PANEL,   CLakeToolbar::ID_FOLLOWING,
                                   CLakeToolbar::ID_SNAP_TO_EDGE, int(ItemType::Water),
                                   L"Lake Toolbar"};

}  // namespace

CLakeToolbar::CLakeToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TDrawingToolbar<CLakeToolSettings>(parent, id, pos, size, style, kIds)
{
    BuildSharedControls();
}
