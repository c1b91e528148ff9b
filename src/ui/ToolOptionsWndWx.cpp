#include "ui/ToolOptionsWndWx.h"

#include "records/ItemTypes.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "ui/toolbars/SelectionToolbar.h"
#include "records/ToolId.h"
#include "records/ToolSettings.h"
#include "ui/toolbars/TransformToolbar.h"
#include "ui/toolbars/ZoomToolbar.h"

#include <algorithm>
#include <memory>

namespace {

// The toolbars in creation order: window id and name, the tools they are
// shown for and under which kind, whether they have image buttons, and how
// they are made (the pane's own toolbars) or of which item type (the
// registry's).
struct ToolbarRow {
    int id;
    const char* name;
    int kind;
    int tools[2];  // the second is TOOL_NONE when one tool
    bool imageButtons;
    COptionsToolbar* (*make)(wxWindow*, wxWindowID, const wxPoint&, const wxSize&, long);
    ItemType type;
};

template <class Toolbar>
COptionsToolbar* Make(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return new Toolbar(parent, id, pos, size, style);
}

using T = ItemType;
constexpr ItemType kOwn = T::None;

const ToolbarRow kRows[CToolOptionsWndWx::kToolbarCount] = {
    {16299, "Selection Toolbar", 0, {TOOL_BOX_SELECT, TOOL_SELECT}, false, Make<CSelectionToolbar>, kOwn},
    {15399, "Transform Toolbar", 0, {TOOL_TRANSFORM, TOOL_NONE}, true, Make<CTransformToolbar>, kOwn},
    {12299, "Partition Toolbar", 0, {TOOL_PARTITION, TOOL_NONE}, false, nullptr, T::Partition},
    {12799, "Points Edit Toolbar", 0, {TOOL_EDIT_SHAPE, TOOL_NONE}, true, Make<CPointsEditToolbar>, kOwn},
    {8999, "Zoom Toolbar", 0, {TOOL_ZOOM, TOOL_NONE}, false, Make<CZoomToolbar>, kOwn},
    {12099, "Measure Toolbar", 0, {TOOL_MEASURE, TOOL_NONE}, true, nullptr, T::MeasureTool},
    {10699, "Feature Toolbar", 1, {TOOL_FEATURE, TOOL_NONE}, true, nullptr, T::Feature},
    {10899, "Label Toolbar", 1, {TOOL_LABEL, TOOL_NONE}, true, nullptr, T::Label},
    {11699, "Line Toolbar", 1, {TOOL_LINE, TOOL_NONE}, false, nullptr, T::Line},
    {14499, "Shape Toolbar", 1, {TOOL_SHAPE, TOOL_NONE}, true, nullptr, T::Shape},
    {16599, "Light Source Toolbar", 1, {TOOL_LIGHT_SOURCE, TOOL_NONE}, true, nullptr, T::LightSource},
    {11299, "Landmass Toolbar", 1, {TOOL_LANDMASS, TOOL_NONE}, true, nullptr, T::Landmass},
    {13599, "Region Toolbar", 1, {TOOL_REGION, TOOL_NONE}, true, nullptr, T::Region},
    {9199, "Boundary Toolbar", 1, {TOOL_BOUNDARY, TOOL_NONE}, true, nullptr, T::Boundary},
    {11099, "Lake Toolbar", 1, {TOOL_WATER, TOOL_NONE}, true, nullptr, T::Water},
    {13799, "River Toolbar", 1, {TOOL_RIVER, TOOL_NONE}, true, nullptr, T::River},
    {13999, "Road Toolbar", 1, {TOOL_ROAD, TOOL_NONE}, true, nullptr, T::Road},
    {14299, "Travel Route Toolbar", 1, {TOOL_TRAVEL_ROUTE, TOOL_NONE}, false, nullptr, T::TravelRoute},
    {13399, "Railroad Toolbar", 1, {TOOL_RAILROAD, TOOL_NONE}, true, nullptr, T::Railroad},
    {16799, "Contour Region Toolbar", 1, {TOOL_CONTOUR_REGION, TOOL_NONE}, true, nullptr, T::ContourRegion},
    {10299, "Corridor Toolbar", 1, {TOOL_CORRIDOR, TOOL_NONE}, false, nullptr, T::Corridor},
    {14199, "Room Toolbar", 1, {TOOL_CLOSED_AREA, TOOL_NONE}, true, nullptr, T::ClosedArea},
    {9899, "Cave Toolbar", 1, {TOOL_CAVE, TOOL_NONE}, true, nullptr, T::Cave},
    {12999, "Pool Toolbar", 1, {TOOL_POOL, TOOL_NONE}, true, nullptr, T::Pool},
    {15099, "Structure Toolbar", 1, {TOOL_STRUCTURE, TOOL_NONE}, true, nullptr, T::Structure},
    {15699, "Wall Toolbar", 1, {TOOL_WALL, TOOL_NONE}, true, nullptr, T::Wall},
    {14699, "Stairs Toolbar", 1, {TOOL_STAIRS, TOOL_NONE}, true, nullptr, T::Stairs},
    {16199, "Zone Toolbar", 1, {TOOL_ZONE, TOOL_NONE}, true, nullptr, T::Zone},
    {12499, "Path Toolbar", 1, {TOOL_PATH, TOOL_NONE}, true, nullptr, T::Path},
    {14899, "Stream Toolbar", 1, {TOOL_STREAM, TOOL_NONE}, true, nullptr, T::Stream},
    {12699, "Plot Toolbar", 1, {TOOL_PLOT, TOOL_NONE}, true, nullptr, T::Plot},
    {9599, "Building Toolbar", 1, {TOOL_BUILDING, TOOL_NONE}, true, nullptr, T::Building},
    {10099, "City Wall Toolbar", 1, {TOOL_CITY_WALL, TOOL_NONE}, true, nullptr, T::CityWall},
    {15899, "Wall Tower Toolbar", 1, {TOOL_WALL_TOWER, TOOL_NONE}, true, nullptr, T::WallTower},
    {9399, "Bridge Toolbar", 1, {TOOL_BRIDGE, TOOL_NONE}, false, nullptr, T::Bridge},
};

constexpr int kLandmassRow = 11;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CToolOptionsWndWx, wxPanel);

wxBEGIN_EVENT_TABLE(CToolOptionsWndWx, wxPanel)
wxEND_EVENT_TABLE()

CToolOptionsWndWx::CToolOptionsWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

CToolOptionsWndWx::~CToolOptionsWndWx() = default;

void CToolOptionsWndWx::Init()
{
    m_toolbarSizer = nullptr;
    m_toolbars.fill(nullptr);
    m_made.fill(false);
    m_sized = false;
    m_currentKind = 0;
    m_currentTool = TOOL_NONE;
    m_handOver = ToolbarHandOver();
    m_iconSize = 0;
    m_iconColorSet = 0;
}

bool CToolOptionsWndWx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CToolOptionsWndWx::CreateControls()
{
    m_toolbarSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_toolbarSizer);
    RegisterOptionsToolbars();
    // The landmass toolbar now: the pane takes its height from it (it is
    // among the highest); the others when their tool is first picked.
    Make(kLandmassRow);
}

COptionsToolbar* CToolOptionsWndWx::Make(int index) const
{
    COptionsToolbar*& toolbar = m_toolbars[size_t(index)];
    if (m_made[size_t(index)])
        return toolbar;
    m_made[size_t(index)] = true;
    auto* self = const_cast<CToolOptionsWndWx*>(this);
    const ToolbarRow& row = kRows[index];
    toolbar = row.make ? row.make(self, row.id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
                       : CreateOptionsToolbar(row.type, self, row.id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    if (!toolbar)
        return nullptr;
    toolbar->SetExtraStyle(0);
    toolbar->SetName(wxString::FromAscii(row.name));
    toolbar->Hide();
    // What the pane was told before the toolbar was made.
    if (row.imageButtons) {
        if (m_iconSize != 0)
            toolbar->SetIconSize(m_iconSize);
        if (m_iconColorSet != 0)
            toolbar->SetAppColor(m_iconColorSet);
    }
    // A toolbar higher than the pane raises it, so that none is cut off.
    if (m_sized && toolbar->GetBestSize().y > GetMinSize().y)
        self->SetMinSize(wxSize(GetMinSize().x, toolbar->GetBestSize().y));
    return toolbar;
}

int CToolOptionsWndWx::FindRow(int kind, int toolId) const
{
    const int rowKind = kind == 1 ? 1 : 0;
    for (int i = 0; i < kToolbarCount; ++i)
        if (kRows[i].kind == rowKind && (kRows[i].tools[0] == toolId || kRows[i].tools[1] == toolId) &&
            toolId != TOOL_NONE)
            return i;
    return -1;
}

COptionsToolbar* CToolOptionsWndWx::GetToolbar(int index) const
{
    return index >= 0 && index < kToolbarCount ? Make(index) : nullptr;
}

COptionsToolbar* CToolOptionsWndWx::FindToolbar(int kind, int toolId) const
{
    return GetToolbar(FindRow(kind, toolId));
}

wxWindow* CToolOptionsWndWx::GetShownToolbar() const
{
    if (!m_toolbarSizer || m_toolbarSizer->GetItemCount() == 0)
        return nullptr;
    return m_toolbarSizer->GetItem(size_t(0))->GetWindow();
}

void CToolOptionsWndWx::ShowToolbar(int kind, int toolId, const CToolSettings* settings)
{
    COptionsToolbar* toolbar = FindToolbar(kind, toolId);
    if (settings && toolbar) {
        // The toolbar keeps its own copy; this one lives for the call.
        const std::unique_ptr<CToolSettings> copy(settings->Clone());
        toolbar->HandOver(*copy, m_handOver);
    }
    if (kind == m_currentKind && toolId == m_currentTool)
        return;
    m_currentKind = kind;
    m_currentTool = toolId;
    if (m_toolbarSizer->GetItemCount() > 0)
        m_toolbarSizer->Detach(0);
    for (COptionsToolbar* each : m_toolbars)
        if (each)
            each->Hide();
    if (toolbar) {
        m_toolbarSizer->Insert(0, toolbar, 0, wxALIGN_CENTER_VERTICAL, 0);
        toolbar->Show();
    }
    Layout();
}

void CToolOptionsWndWx::SetMapUnits(const wxString& worldUnit, double resolution, double worldUnitValue,
                                    double mapUnit)
{
    m_handOver.WorldUnit = worldUnit;
    m_handOver.Resolution = resolution;
    m_handOver.WorldUnitValue = worldUnitValue;
    m_handOver.MapUnit = mapUnit;
}

void CToolOptionsWndWx::SetPointsEditFlags(bool isPath, bool hasShapeControlPoints, bool isOpenPath)
{
    m_handOver.SelectedIsPath = isPath;
    m_handOver.SelectedHasShapeControlPoints = hasShapeControlPoints;
    m_handOver.SelectedIsOpenPath = isOpenPath;
}

void CToolOptionsWndWx::SetIconSize(int uiSize)
{
    m_iconSize = uiSize;
    for (int i = 0; i < kToolbarCount; ++i)
        if (kRows[i].imageButtons && m_toolbars[size_t(i)])
            m_toolbars[size_t(i)]->SetIconSize(uiSize);
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
    // As high as the highest toolbar made, so that none is cut off.
    int height = m_toolbars[kLandmassRow] ? m_toolbars[kLandmassRow]->GetBestSize().y : -1;
    for (COptionsToolbar* toolbar : m_toolbars)
        if (toolbar)
            height = std::max(height, toolbar->GetBestSize().y);
    SetMinSize(wxSize(FromDIP(1650), height));
    m_sized = true;
}

void CToolOptionsWndWx::SetAppColor(int color)
{
    m_iconColorSet = color;
    for (int i = 0; i < kToolbarCount; ++i)
        if (kRows[i].imageButtons && m_toolbars[size_t(i)])
            m_toolbars[size_t(i)]->SetAppColor(color);
}
