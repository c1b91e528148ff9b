// Map > Setup...: the new-map dialog on the open map, and its changes to the
// map as one undo step; Map > Projection Options...: the projection and its
// graticule, the items carried into a new projection on request.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "map/BaseProjection.h"
#include "map/CanvasProperties.h"
#include "map/MapCanvas.h"
#include "map/ProjectionFactory.h"
#include "records/ToolId.h"
#include "ui/NewMapDlg.h"
#include "ui/ProjectionDlg.h"
#include "ui/PropertiesWndWx.h"
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
#include "view/MessageBoxes.h"
#include "view/ViewEvents.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace {

// The tools whose options show lengths in map or world units: they are
// taken up again when the resolution or the world scale changed.
bool ShowsMapUnits(int toolId)
{
    static constexpr int kTools[] = {TOOL_TRANSFORM, TOOL_RIVER,   TOOL_ROAD,    TOOL_CLOSED_AREA, TOOL_STRUCTURE,
                                     TOOL_WALL,      TOOL_POOL,    TOOL_PATH,    TOOL_STREAM,      TOOL_ZONE,
                                     TOOL_SHAPE,     TOOL_RAILROAD, TOOL_PLOT,   TOOL_BUILDING,    TOOL_CITY_WALL};
    return std::find(std::begin(kTools), std::end(kTools), toolId) != std::end(kTools);
}

}  // namespace

void CMainFrameWx::OnMapSetup(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    CAtlavantDoc* doc = view ? view->GetMapDocument() : nullptr;
    if (!doc)
        return;
    SetCursor(wxCursor(wxCURSOR_WAIT));
    CNewMapDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr, CNewMapDlg::kDialogId,
                      _("New Map"));
    if (const std::unique_ptr<CMapTheme> present = view->GetCurrentTheme())
        dialog.SetCurrentTheme(*present);
    dialog.SetMapName(doc->GetTitle());
    const CMapSettings old = view->GetMapSettings();
    dialog.SetMapSettings(old);
    dialog.SetTheme(doc->GetTheme());
    dialog.SetMode(NEW_MAP_DLG_MAP_SETUP);
    dialog.SetLibraries(&m_textures, &m_features);
    if (dialog.ShowModal() != wxID_OK) {
        SetCursor(wxCursor(wxCURSOR_ARROW));
        return;
    }

    bool changed = false;
    bool applyToItems = false;
    const CMapTheme theme = dialog.GetTheme();
    if (dialog.GetThemeIndex() > 0) {
        changed = true;
        doc->ApplyTheme(theme, false);
        // The panes show the new defaults.
        if (view->HasSelection()) {
            wxCommandEvent selection(SelectionChangedEvent, 0);
            selection.SetInt(0);
            OnSelectionChanged(selection);
        } else {
            wxCommandEvent tool(ToolChangedEvent, 0);
            tool.SetInt(m_context.ToolId);
            tool.SetExtraLong(m_context.ToolKind);
            OnToolChanged(tool);
        }
        applyToItems = dialog.GetApplyThemeToItems();
        if (applyToItems) {
            if (const CItemProperties* canvas = theme.GetProperties(ItemType::Canvas))
                doc->GetDocVars().GetCanvas().ApplyProperties(*canvas);
            if (m_context.ToolId <= TOOL_TRANSFORM && !view->HasSelection() && m_properties)
                m_properties->SetCanvasProperties(view->GetCanvasProperties());
            CMapTheme& docTheme = doc->GetDocVars().GetTheme();
            auto& items = doc->GetDocVars().GetItems();
            // The map root keeps its own record and themes its children.
            for (size_t i = 0; i < items.size(); ++i)
                items[i]->ApplyTheme(docTheme);
        }
    }

    const CMapSettings settings = dialog.GetMapSettings();
    const bool settingsChanged = settings != old;
    if (settingsChanged) {
        doc->SetMapSettings(settings);
        if (settings.Size != old.Size) {
            view->ResizeMap(old.Size, settings.Size, dialog.GetAnchor());
            view->UpdateVirtualSize();
        }
        doc->GetMeasureToolItem().SetMapSettings(settings);
        const bool unitsChanged = settings.Resolution != old.Resolution ||
                                  settings.WorldUnitValue != old.WorldUnitValue || settings.MapUnit != old.MapUnit;
        if (unitsChanged && ShowsMapUnits(m_context.ToolId))
            SetCurrentTool(m_context.ToolId, m_context.ToolKind, false, true);
        changed = true;
    }
    if (settingsChanged || applyToItems) {
        view->UpdateCanvasCache();
        const wxSize size = settings.Size;
        view->DrawShoreline(Gdiplus::RectF(0, 0, Gdiplus::REAL(size.GetWidth()), Gdiplus::REAL(size.GetHeight())));
    }
    if (changed)
        view->RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP)
                               .From(CViewChange::Bounds::Map)
                               .Ids(applyToItems ? view->CollectAllItemIds() : std::vector<int32_t>{})
                               .Redraw(DRAW_FULL));
    SelectPresetTheme(theme.GetName());
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CMainFrameWx::OnProjectionOptions(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    if (!view || !view->GetMapDocument())
        return;
    SetCursor(wxCursor(wxCURSOR_WAIT));
    CProjectionDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr, ID_PROJECTION_DLG,
                          _("Projection Options"), wxDefaultPosition, wxSize(400, 300), CProjectionDlg::kStyle);
    const CProjectionSettings old = view->GetProjectionSettings();
    const wxSize size = view->GetMapSettings().Size;
    dialog.SetSettings(old);
    dialog.SetMapSize(size.GetWidth(), size.GetHeight());
    if (dialog.ShowModal() != wxID_OK) {
        SetCursor(wxCursor(wxCURSOR_ARROW));
        return;
    }
    const CProjectionSettings chosen = dialog.GetSettings();

    bool reprojected = false;
    if (chosen.ProjectionType != old.ProjectionType &&
        wxMessageBox(_("You chose a different projection. Do you want to apply this projection to current map "
                       "items?\n\r\n\rNote: Path items (landmasses, regions, etc) must be inside the projection "
                       "for transformation to be successful."),
                     kMessageCaption, wxYES_NO | wxICON_QUESTION) == wxYES) {
        const int w = size.GetWidth(), h = size.GetHeight();
        // The items leave the window they were drawn in for the window the
        // new graticule shows.
        const std::unique_ptr<CBaseProjection> from = MakeProjection(old.ProjectionType, w, h, old.Width, old);
        const std::unique_ptr<CBaseProjection> to =
            MakeProjection(chosen.ProjectionType, w, h, chosen.Width, chosen);
        std::unique_ptr<CBaseProjection> between;
        if (old.ProjectionType != 0 && chosen.ProjectionType != 0)
            between = MakeProjection(0, w, h, chosen.Width, old);
        if (from && to) {
            const int kept = view->ChangeProjection(*from, *to, between.get());
            reprojected = true;
            if (kept > 0)
                wxMessageBox(wxString::Format(_("%d points could not be carried into the new projection and kept "
                                                "their places."),
                                              kept),
                             kMessageCaption, wxOK | wxICON_WARNING);
        }
    }
    view->SetProjectionSettings(chosen, true);
    view->RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_PROJECTION)
                           .From(CViewChange::Bounds::Map)
                           .Ids(reprojected ? view->CollectAllItemIds() : view->CollectSelectedItemIds())
                           .Redraw(DRAW_FULL));
    SetCursor(wxCursor(wxCURSOR_ARROW));
}
