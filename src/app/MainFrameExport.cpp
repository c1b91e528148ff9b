// The image exports of the main frame: the export view's map written by the
// map's exports (maprender/MapExport.h) through the view's map renderer,
// with the progress in the export's progress dialog and every failure told
// to the user in a message box.
#include "app/MainFrameWx.h"

#include "maprender/MapExport.h"
#include "view/MessageBoxes.h"
#include "view/ProgressDialogReport.h"
#include "view/QLMView.h"

#include <wx/progdlg.h>

namespace {

// The user is told of a failure of an export in a message box.
void TellExportFailure(const wxString& text)
{
    ShowMessageBox(text, true);
}

}  // namespace

void CMainFrameWx::SetExportView(CQLMView* view)
{
    m_exportView = view;
}

CQLMView* CMainFrameWx::GetExportView() const
{
    return m_exportView.get();
}

bool CMainFrameWx::ExportMapImage(const wxString& path, const wxString& format, LayerMask mask,
                                  const CExportSettings& settings, int mapWidth, int mapHeight,
                                  wxProgressDialog* progress, bool showProgress)
{
    CQLMView* view = GetExportView();
    if (!view)
        return false;
    CMapRenderer renderer = view->MakeRenderer();
    CProgressDialogReport report(progress, showProgress);
    return CMapExport(renderer, GetVersion(), TellExportFailure)
        .ExportLayers(path, format, mask, settings, mapWidth, mapHeight, &report);
}

bool CMainFrameWx::ExportSelectionImage(const wxString& path, const wxString& format,
                                        const CExportSettings& settings, int selectionWidth, int selectionHeight,
                                        wxProgressDialog* progress, bool showProgress)
{
    CQLMView* view = GetExportView();
    if (!view)
        return false;
    CMapRenderer renderer = view->MakeRenderer();
    CProgressDialogReport report(progress, showProgress);
    return CMapExport(renderer, GetVersion(), TellExportFailure)
        .ExportSelection(path, format, settings, selectionWidth, selectionHeight, &report);
}

bool CMainFrameWx::ExportAreaImage(const wxString& path, const wxString& format, LayerMask /*mask*/,
                                   const CExportSettings& settings, wxProgressDialog* progress, float areaX,
                                   float areaY, float areaWidth, float areaHeight, bool showProgress)
{
    CQLMView* view = GetExportView();
    if (!view)
        return false;
    CMapRenderer renderer = view->MakeRenderer();
    CProgressDialogReport report(progress, showProgress);
    return CMapExport(renderer, GetVersion(), TellExportFailure)
        .ExportArea(path, format, settings, areaX, areaY, areaWidth, areaHeight, &report);
}
