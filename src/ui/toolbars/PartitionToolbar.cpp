/*
 * Builds the partition tool's row on the shared drawing toolbar frame. The id table tells the
 * frame which controls exist, with 0 for one the row lacks, and the constructor adds them from
 * left to right between BeginControls and EndControls.
 */
#include "ui/toolbars/PartitionToolbar.h"

#include "records/ItemTypes.h"

#include <wx/translation.h>

namespace {

// No New, Add, Subtract or Snap to Edge.
const CDrawingToolbar::Ids kIds = {0,
                                   0,
                                   0,
                                   CPartitionToolbar::ID_PEN_TYPE,
                                   CPartitionToolbar::ID_PEN_PANEL,
                                   CPartitionToolbar::ID_FOLLOWING,
                                   0,
                                   int(ItemType::Partition),
                                   L"Partition Toolbar"};

}  // namespace

CPartitionToolbar::CPartitionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : TDrawingToolbar<CPartitionToolSettings>(parent, id, pos, size, style, kIds)
{
    BeginControls();
    AddLabel(_("Pen"), ID_PEN_LABEL);
    AddPenTypeChoice();
    AddPenPanel();
    AddSeparator();
    // Kept in the frame's own pointer, unlike the label, whose result is not stored.
    m_followingCheck = AddCheck(ID_FOLLOWING, _("Following"));
    EndControls();
}
