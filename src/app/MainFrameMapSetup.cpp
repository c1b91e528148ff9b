// Map > Setup...: the new-map dialog on the open map, and its changes to the
// map as one undo step; Map > Projection Options...: the projection and its
// graticule, the items carried into a new projection on request.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "map/BaseProjection.h"
#include "map/CanvasProperties.h"
#include "map/ProjectionFactory.h"
#include "records/ToolId.h"
#include "records/ToolTable.h"
#include "ui/NewMapDlg.h"
#include "ui/ProjectionDlg.h"
#include "ui/PropertiesWndWx.h"
#include "view/MapSetup.h"
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
#include "view/MessageBoxes.h"
#include "view/ViewCommands.h"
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
    return toolId == TOOL_TRANSFORM || HasSizeFields(toolId);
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

    // The view changes the map as one step; the panes then show it as it
    // is (the map as it was when the step was refused).
    const CMapTheme theme = dialog.GetTheme();
    const bool themed = dialog.GetThemeIndex() > 0;
    const bool applyToItems = themed && dialog.GetApplyThemeToItems();
    view->Commands().MapSetup().ApplyMapSetup(themed ? &theme : nullptr, applyToItems, dialog.GetMapSettings(), dialog.GetAnchor());
    if (themed) {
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
        if (applyToItems && GetToolRole(m_context.ToolId) == ToolRole::Selecting && !view->HasSelection() && m_properties)
            m_properties->SetCanvasProperties(view->GetCanvasProperties());
    }
    const CMapSettings now = view->GetMapSettings();
    const bool unitsChanged = now.Resolution != old.Resolution || now.WorldUnitValue != old.WorldUnitValue ||
                              now.MapUnit != old.MapUnit;
    if (unitsChanged && ShowsMapUnits(m_context.ToolId))
        SetCurrentTool(m_context.ToolId, m_context.ToolKind, false, true);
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
            const CMapSetup::ProjectionChange change =
                view->Commands().MapSetup().ChangeProjection(*from, *to, between.get());
            reprojected = true;
            wxString notice;
            if (change.kept > 0)
                notice = wxString::Format(_("%d points lay outside the new projection: they kept their places "
                                            "or were set on its edge, and outlines there run along it."),
                                          change.kept);
            if (!change.hiddenLabels.empty()) {
                // The first few by name: a map of many labels would give a
                // box taller than the screen.
                constexpr size_t kNamed = 12;
                wxString names;
                for (size_t i = 0; i < change.hiddenLabels.size() && i < kNamed; ++i)
                    names += wxS("\n    \"") + wxString(change.hiddenLabels[i]) + wxS("\"");
                if (change.hiddenLabels.size() > kNamed)
                    names += wxS("\n    \u2026");
                if (!notice.empty())
                    notice += wxS("\n\n");
                notice += wxString::Format(_("%d labels were carried under the border or off the map:"),
                                           int(change.hiddenLabels.size())) +
                          names;
            }
            if (!notice.empty())
                wxMessageBox(notice, kMessageCaption, wxOK | wxICON_WARNING);
        }
    }
    view->SetProjectionSettings(chosen, true);
    view->RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_PROJECTION)
                           .From(CViewChange::Bounds::Map)
                           .Ids(reprojected ? view->CollectAllItemIds() : view->CollectSelectedItemIds())
                           .Redraw(DRAW_FULL));
    SetCursor(wxCursor(wxCURSOR_ARROW));
}
