// The main frame's services to the rest of the program: the place of an
// item in the layers tree, the tool options of a tool, the point-edit state
// of the selection, the lookups through the active view, the dialogs'
// pictures of the whole map, the image encoders and full-screen mode.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "records/ItemTypes.h"
#include "items/base/Item.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/LayersWnd.h"
#include "ui/AddGuidelineDlg.h"
#include "ui/FittedPicture.h"
#include "ui/GridOptionsDlg.h"
#include "ui/MetadataDlg.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/ReducePointsDlg.h"
#include "records/ToolId.h"
#include "ui/ToolOptionsWndWx.h"
#include "view/QLMView.h"

#include <algorithm>

namespace {

bool IsLandmass(const CItem* item)
{
    return item && item->GetType() == int(ItemType::Landmass);
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> CMainFrameWx::RenderMapPreview(CQLMView& view, const wxWindow& preview)
{
    // Rendered once at the size the preview shows it (in the window's
    // pixels), not copied from the view, which holds only what it shows.
    const wxSize map = view.GetMapSettings().Size;
    wxSize client = preview.GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        client = preview.GetBestSize();
    const double factor = preview.GetContentScaleFactor();
    const FittedPlacement placement = FitPicture(wxSize(int(client.x * factor), int(client.y * factor)), map);
    if (placement.IsEmpty())
        return nullptr;
    const wxSize size(std::max(1, int(placement.rect.Width)), std::max(1, int(placement.rect.Height)));
    return view.RenderMapArea(Gdiplus::RectF(0, 0, Gdiplus::REAL(map.x), Gdiplus::REAL(map.y)), size);
}

CItem* CMainFrameWx::FindParentItem(CItem* item)
{
    CQLMView* view = GetActiveView();
    return view && item ? view->FindParentItem(item) : nullptr;
}

CLayerNode CMainFrameWx::MakeLayerNode(CItem* item)
{
    CLayerNode node;
    CQLMView* view = GetActiveView();
    if (!view || !view->GetMapDocument() || !item)
        return node;
    // The top-level index of an item, or of null (the base landmass).
    auto topIndex = [view](CItem* top) { return top ? view->GetTopLevelIndex(top) : 0; };
    auto isTopLevel = [view](CItem* top) {
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (view->GetItemAt(i) == top)
                return true;
        return false;
    };

    if (IsLandmass(item)) {
        // A landmass the document does not hold has no place in the tree.
        if (!isTopLevel(item))
            return node;
        node.SetRootIndex(topIndex(item));
        node.SetItemType(int(ItemType::Landmass));
        node.SetItemIndex(-1);
        return node;
    }
    CItem* parent = FindParentItem(item);
    if (!parent) {
        // Only the children of the top-level items are in the tree: an item
        // with no parent in the document is not.
        return node;
    }
    node.SetItemType(item->GetType());
    if (IsLandmass(parent)) {
        const int root = topIndex(parent);
        node.SetRootIndex(root);
        CItem* top = view->GetItemAt(root);
        node.SetItemIndex(top ? top->FindChildIndex(item) : -1);
        return node;
    }
    node.SetItemIndex(parent->FindChildIndex(item));
    CItem* grand = FindParentItem(parent);
    if (IsLandmass(grand)) {
        const int root = topIndex(grand);
        node.SetRootIndex(root);
        CItem* top = view->GetItemAt(root);
        node.SetLevel1Index(top ? top->FindChildIndex(parent) : -1);
        node.SetLevel1Type(parent->GetType());
        return node;
    }
    CItem* greatGrand = grand ? FindParentItem(grand) : nullptr;
    if (IsLandmass(greatGrand)) {
        const int root = topIndex(greatGrand);
        node.SetRootIndex(root);
        CItem* top = view->GetItemAt(root);
        node.SetLevel1Index(top ? top->FindChildIndex(grand) : -1);
        node.SetLevel2Index(grand->FindChildIndex(parent));
        node.SetLevel1Type(grand->GetType());
        node.SetLevel2Type(parent->GetType());
    }
    return node;
}

wxString CMainFrameWx::GetLayerNodeName(const CLayerNode& node)
{
    CQLMView* view = GetActiveView();
    return view ? view->GetLayerNodeName(node) : node.GetName();
}

std::vector<bool> CMainFrameWx::GetLayerGroupStates() const
{
    return m_layers ? m_layers->GetExpandedState() : std::vector<bool>();
}

void CMainFrameWx::MoveItemToParent(const CLayerNode& dragged, const CLayerNode& target, bool last)
{
    if (CQLMView* view = GetActiveView())
        view->MoveItemToParent(dragged, target, last);
}

std::vector<CItem*>* CMainFrameWx::GetSiblingsOfType(CItem* item, int type)
{
    CQLMView* view = GetActiveView();
    if (!view)
        view = m_updatingView;
    return view ? view->GetSiblingsOfType(item, type) : nullptr;
}

std::array<bool, 3> CMainFrameWx::UpdatePointEditState(CQLMView* view)
{
    std::array<bool, 3> flags{false, false, false};
    CItem* item = view && view->HasSelection() ? view->GetSelectedItem() : nullptr;
    if (item) {
        const int geometry = item->GetGeometryKind();
        flags[0] = geometry == 0 || geometry == 1;
        flags[1] = item->HasShapeControlPoints();
        flags[2] = geometry == 0 && !GetItemTypeRow(ItemType(item->GetType())).fixedPoints;
    }
    // The points-edit toolbar takes the flags with the tool options.
    return flags;
}

void CMainFrameWx::LeaveFullScreen()
{
    ShowFullScreen(false, wxFULLSCREEN_ALL);
    if (!m_fullScreenLayout.empty()) {
        LoadLayout(m_fullScreenLayout);
        BuildShownPanes();
        m_aui.Update();
    }
}

int CMainFrameWx::GetEncoderClsid(const wchar_t* mimeType, Gdiplus::CLSID* clsid)
{
    return mimeType ? Gdiplus::FindImageEncoder(mimeType, clsid) : -1;
}

wxString CMainFrameWx::GetCurrentThemeName() const
{
    return m_presets ? m_presets->GetSelectedThemeName() : wxString();
}

void CMainFrameWx::SelectPresetTheme(const wxString& name)
{
    if (m_presets)
        m_presets->SelectTheme(name);
}

bool CMainFrameWx::EditMetadata(CMapMetadata& metadata)
{
    return EditMetadataWithDialog(m_appSettings.m_appTheme, metadata);
}

bool CMainFrameWx::EditGridSettings(CGridSettings& settings, const wxSize& mapSize, double resolution)
{
    return EditGridSettingsWithDialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, settings, mapSize,
                                      resolution);
}

bool CMainFrameWx::AskReduceRange(double& range)
{
    // The range the settings give new items is the one proposed.
    range = m_advanced.GetReducePointsRange();
    return AskReduceRangeWithDialog(m_appSettings.m_appTheme, range);
}

bool CMainFrameWx::AskNewGuideline(const CMapSettings& map, bool& vertical, double& position)
{
    return AskNewGuidelineWithDialog(m_appSettings.m_appTheme, map, vertical, position);
}
