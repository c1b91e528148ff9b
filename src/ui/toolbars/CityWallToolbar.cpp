#include "ui/toolbars/CityWallToolbar.h"

#include "records/ItemTypes.h"
#include "records/ToolId.h"
#include "ui/MainFrameEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>

namespace {

const char* const kOpenShapeImages[4] = {"FreeShape", "RectOpenShape", "EllipseOpenShape", "PolygonOpenShape"};

// The shared row with a preview, the Bezier curve and Line pens, the open
// shapes' images and no Following box; the mode by the shape.
CPenShapeToolbar::Ids CityWallIds()
{
    CPenShapeToolbar::Ids ids =
        CCityWallToolbar::IdsTable(int(ItemType::CityWall), TOOL_CITY_WALL, L"City Wall Toolbar");
    ids.Following = 0;
    ids.Pens = {CToolSettings::kPenBezier, CToolSettings::kPenLine};
    ids.ModeImages = kOpenShapeImages;
    ids.ModeByShape = true;
    ids.KeepsOtherPens = true;
    return ids;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CCityWallToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CCityWallToolbar, wxPanel)
    EVT_PEN_SHAPE_TOOLBAR(CCityWallToolbar)
wxEND_EVENT_TABLE()

CCityWallToolbar::CCityWallToolbar() : TPenShapeToolbar(CityWallIds()) {}

CCityWallToolbar::CCityWallToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CCityWallToolbar()
{
    Create(parent, id, pos, size, style);
}
