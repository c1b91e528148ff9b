/*
 * Sets up the shared drawing row for cave records by handing the base class its control ids, item
 * type and title.
 */
#include "ui/toolbars/CaveToolbar.h"

#include "records/ItemTypes.h"

namespace {

const CDrawingToolbar::Ids kIds = {CCaveToolbar::ID_NEW,          CCaveToolbar::ID_ADD,
                                   CCaveToolbar::ID_SUBTRACT,     CCaveToolbar::ID_PEN_TYPE,
                                   CCaveToolbar::ID_PEN_PANEL,    CCaveToolbar::ID_FOLLOWING,
                                   CCaveToolbar::ID_SNAP_TO_EDGE, int(ItemType::Cave),
                                   L"Cave Toolbar"};

}  // namespace

CCaveToolbar::CCaveToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TDrawingToolbar<CCaveToolSettings>(parent, id, pos, size, style, kIds)
{
    // Needs the finished base classes, since it ends by showing the record through the virtual
    // UpdateControls.
    BuildSharedControls();
}
