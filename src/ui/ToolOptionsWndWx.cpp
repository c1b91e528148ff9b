#include "ui/ToolOptionsWndWx.h"

#include "records/ToolId.h"
#include "records/ToolSettings.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/toolbars/LandmassToolbar.h"

#include <algorithm>
#include <memory>

namespace {

static_assert(CToolOptionsWndWx::kToolbarCount == kOptionsToolbarCount);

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
    // Every toolbar is made when its tool is first picked; the pane's height
    // is measured without them (SetIconSize).
    RegisterOptionsToolbars();
}

COptionsToolbar* CToolOptionsWndWx::Make(int index) const
{
    COptionsToolbar*& toolbar = m_toolbars[size_t(index)];
    if (m_made[size_t(index)])
        return toolbar;
    m_made[size_t(index)] = true;
    auto* self = const_cast<CToolOptionsWndWx*>(this);
    // A type's toolbar is made by the registry (which may hold another
    // class than the row's), the pane's own by the row.
    const COptionsToolbarRow& row = GetOptionsToolbarRow(index);
    toolbar = row.type == ItemType::None
                  ? row.make(self, row.id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
                  : CreateOptionsToolbar(row.type, self, row.id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    if (!toolbar)
        return nullptr;
    toolbar->SetExtraStyle(0);
    toolbar->SetName(wxString::FromAscii(row.name));
    toolbar->Hide();
    // What the pane was told before the toolbar was made; the toolbar reads
    // its images only then, so the defaults too (small icons, the first
    // colour set) are handed over. A colour other than the default comes
    // first, so that the images are read once in it.
    if (row.imageButtons) {
        if (m_iconColorSet != 0)
            toolbar->SetAppColor(m_iconColorSet);
        toolbar->SetIconSize(m_iconSize);
    }
    // A toolbar higher or wider than the pane (its texts are longer in some
    // languages) raises or widens it, so that none is cut off.
    const wxSize best = toolbar->GetBestSize();
    if (m_sized && (best.y > GetMinSize().y || best.x > GetMinSize().x))
        self->SetMinSize(wxSize(std::max(GetMinSize().x, best.x), std::max(GetMinSize().y, best.y)));
    return toolbar;
}

int CToolOptionsWndWx::FindRow(int kind, int toolId) const
{
    const int rowKind = kind == 1 ? 1 : 0;
    for (int i = 0; i < kToolbarCount; ++i)
        if (const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
            row.kind == rowKind && (row.tools[0] == toolId || row.tools[1] == toolId) && toolId != TOOL_NONE)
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
        if (GetOptionsToolbarRow(i).imageButtons && m_toolbars[size_t(i)])
            m_toolbars[size_t(i)]->SetIconSize(uiSize);
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
    // As high as the highest toolbar, so that none is cut off: the landmass
    // toolbar (measured, not made), or a toolbar made that is higher still.
    int height = CLandmassToolbar::MeasureHeight(this, uiSize, m_iconColorSet);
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
        if (GetOptionsToolbarRow(i).imageButtons && m_toolbars[size_t(i)])
            m_toolbars[size_t(i)]->SetAppColor(color);
}
