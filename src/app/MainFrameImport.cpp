// File > Import: the paths of an SVG file and the shapes of a shape file
// become map items, in a new map or in the open one. A file that cannot be
// read, holds numbers out of range or nothing to import is refused with a
// message naming it; nothing is changed then. The files are read on a
// worker thread, with a progress dialog and Cancel when that takes a while.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "library/MapTheme.h"
#include "map/ImportPlacement.h"
#include "map/MapSettings.h"
#include "render/ShapeFileReader.h"
#include "render/svg/SVGImportReader.h"
#include "ui/ImportShapeDlg.h"
#include "ui/NewMapDlg.h"
#include "ui/SVGImportDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/MessageBoxes.h"
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewEvents.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>

namespace {

constexpr int kImportDialogId = 8999;

// False (after telling the user) when the file is refused; system: the
// projected system a shape file is in.
bool AcceptImportFile(ImportFileStatus status, const wxString& path, const wxString& system = wxString())
{
    wxString why;
    switch (status) {
        case ImportFileStatus::Read:
            return true;
        case ImportFileStatus::CannotOpen:
            why = _("The file \"%s\" could not be read.");
            break;
        case ImportFileStatus::OutOfRange:
            why = _("The file \"%s\" holds coordinates that are not numbers or are too large to import.");
            break;
        case ImportFileStatus::NothingToImport:
            why = _("The file \"%s\" holds nothing that can be imported as map items.");
            break;
        case ImportFileStatus::NotRegularFile:
            why = _("Cannot open \"%s\": it is not a regular file");
            break;
        case ImportFileStatus::Damaged:
            why = _("The file \"%s\" is damaged: its parts do not agree with each other.");
            break;
        case ImportFileStatus::NotEnoughMemory:
            why = _("The file \"%s\" cannot be imported: there is not enough memory for what it holds.");
            break;
        case ImportFileStatus::Cancelled:
            return false;
        case ImportFileStatus::ProjectedSystem:
            ShowMessageBox(wxString::Format(_("The file \"%s\" is in the projected coordinate system \"%s\": its "
                                              "coordinates are not degrees of longitude and latitude. Only shape "
                                              "files in a geographic system can be imported."),
                                            path, system),
                           true);
            return false;
    }
    ShowMessageBox(wxString::Format(why, path), true);
    return false;
}

// The reader of a file, or null when even that did not fit in memory.
template <typename Reader>
std::unique_ptr<Reader> MakeReader(const std::string& path, CImportProgress* progress)
{
    try {
        return std::make_unique<Reader>(path, progress);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// How long a reading runs before its progress dialog shows, and how often
// the dialog looks at it.
constexpr auto kQuietReading = std::chrono::milliseconds(300);
constexpr auto kProgressStep = std::chrono::milliseconds(50);

// Runs read on a worker thread while the program stays responsive: once it
// takes longer than a moment, a dialog shows how far it got, and its Cancel
// tells the reader to stop. Returns when read has returned.
void ReadOnWorker(const wxString& title, CImportProgress& progress, const std::function<void()>& read)
{
    std::future<void> reading = std::async(std::launch::async, read);
    if (reading.wait_for(kQuietReading) != std::future_status::ready) {
        wxProgressDialog dialog(title, _("Reading the file..."), 1000, nullptr,
                                wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        while (reading.wait_for(kProgressStep) != std::future_status::ready) {
            // Below the end: the dialog would close itself there.
            const int value = std::clamp(int(progress.done.load() * 1000), 0, 999);
            if (!dialog.Update(value) && !progress.IsCancelled()) {
                progress.cancelled = true;
                dialog.Update(value, _("Stopping..."));
            }
        }
    }
    reading.get();
}

}  // namespace

CQLMView* CMainFrameWx::NewImportMap(const wxString& name, const wxSize& size)
{
    CNewMapDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr, CNewMapDlg::kDialogId,
                      _("New Map"));
    dialog.SetLibraries(&m_textures, &m_features);
    dialog.SetMapName(name);
    CMapSettings settings;
    settings.Size = size;
    dialog.SetMapSettings(settings);
    dialog.SetMode(NEW_MAP_DLG_IMPORT_NEW_MAP);
    // As File > New: the theme the last new map was made with, the open
    // map's own offered as the current one.
    CMapTheme last;
    last.SetName(m_appSettings.m_newMapTheme);
    dialog.SetTheme(last);
    if (CQLMView* open = GetActiveView())
        if (const std::unique_ptr<CMapTheme> current = open->GetCurrentTheme())
            dialog.SetCurrentTheme(*current);
    if (dialog.ShowModal() != wxID_OK || !m_docManager)
        return nullptr;
    // The theme chosen here is the one the next File > New offers.
    KeepNewMapTheme(dialog.GetTheme().GetName());
    wxDocument* document = m_docManager->CreateDocument(wxString(), wxDOC_NEW);
    CAtlavantDoc* map = GetMapDocument(document);
    if (!map)
        return nullptr;
    document->SetTitle(name);
    document->SetFilename(name, false);
    map->SetTitle(name);
    map->SetUpNewMap(dialog.GetTheme(), dialog.GetMapSettings());
    NotifyDataRecovery(map, RECOVERY_NEW);
    SelectPresetTheme(dialog.GetTheme().GetName());
    CQLMView* view = GetActiveView();
    return view && view->GetMapDocument() == map ? view : nullptr;
}

void CMainFrameWx::FinishImportMap(CQLMView* view)
{
    CAtlavantDoc* map = view->GetMapDocument();
    // The imported items are the new map's first state: no step undoes them.
    map->ResetUndo(GetUndoDepth());
    map->SetReady();
    map->Modify(true);
    if (wxDocument* document = view->GetDocument()) {
        document->Modify(true);
        document->UpdateAllViews();
    }
    wxCommandEvent rebuild(RebuildLayersEvent);
    OnRebuildLayers(rebuild);
}

void CMainFrameWx::FinishImportIntoMap(CQLMView* view)
{
    wxCommandEvent rebuild(RebuildLayersEvent);
    OnRebuildLayers(rebuild);
    if (wxDocument* document = view->GetDocument())
        document->UpdateAllViews();
    view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
}

void CMainFrameWx::ImportSvg()
{
    CQLMView* view = GetActiveView();
    wxFileDialog files(nullptr, wxFileSelectorPromptStr, ChooserFolderOf(view), wxString(),
                       _("SVG (*.svg;*.svgz)|*.svg;*.svgz"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (files.ShowModal() != wxID_OK)
        return;
    const wxString path = files.GetPath();
    const wxString name = wxFileName(path).GetName();
    CImportProgress progress;
    std::unique_ptr<CSVGImportReader> read;
    ReadOnWorker(_("SVG Import Items"), progress, [&] {
        read = MakeReader<CSVGImportReader>(std::string(path.utf8_str()), &progress);
    });
    if (!AcceptImportFile(read ? read->GetStatus() : ImportFileStatus::NotEnoughMemory, path))
        return;
    CSVGImportReader& reader = *read;
    const Gdiplus::RectF bounds = ImportedBounds(reader.GetPaths());

    CSVGImportDlg dialog(m_appSettings.m_appTheme, nullptr, kImportDialogId, _("SVG Import Items"));
    dialog.SetPaths(reader.GetPathInfos());
    dialog.SetSizes(bounds.Width, bounds.Height);
    dialog.SetHasCurrentMap(view != nullptr);
    if (view) {
        const wxSize size = view->GetMapSettings().Size;
        dialog.SetMapSize(size.GetWidth(), size.GetHeight());
    }
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::vector<CImportPathEntry> entries = dialog.GetPaths();
    const double scale = dialog.GetScalePercent() / 100.0;
    PlaceImportedPaths(reader.GetPaths(), reader.GetNodePaths(), -bounds.X, -bounds.Y, scale);

    if (dialog.IsNewMapTarget() || !view) {
        CQLMView* target = NewImportMap(name, ProposedSvgMapSize(bounds.Width, bounds.Height, scale));
        if (!target)
            return;
        target->AddImportedItems(entries, reader.GetPaths(), reader.GetNodePaths(), false);
        FinishImportMap(target);
        return;
    }
    view->AddImportedItems(entries, reader.GetPaths(), reader.GetNodePaths(), true);
    FinishImportIntoMap(view);
}

void CMainFrameWx::ImportShapeFile()
{
    CQLMView* view = GetActiveView();
    wxFileDialog files(nullptr, wxFileSelectorPromptStr, ChooserFolderOf(view), wxString(),
                       _("Shape File (*.shp)|*.shp"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (files.ShowModal() != wxID_OK)
        return;
    const wxFileName file(files.GetPath());
    const wxString name = file.GetName();
    const wxString path = file.GetPath() + wxS("/") + name;
    CImportProgress progress;
    std::unique_ptr<CShapeFileReader> read;
    ReadOnWorker(_("Import Shape File"), progress, [&] {
        read = MakeReader<CShapeFileReader>(std::string(path.utf8_str()), &progress);
    });
    if (!AcceptImportFile(read ? read->GetStatus() : ImportFileStatus::NotEnoughMemory, files.GetPath(),
                          read ? read->GetProjectedSystem() : wxString()))
        return;
    CShapeFileReader& reader = *read;
    if (!reader.GetUnknownCodePage().empty())
        ShowMessageBox(wxString::Format(_("The texts of \"%s\" are in the code page \"%s\", which cannot be "
                                          "converted here: they are read as ISO 8859-1 (Latin-1)."),
                                        files.GetPath(), reader.GetUnknownCodePage()),
                       false);
    const Gdiplus::RectF bounds = reader.GetBounds();

    CImportShapeDlg dialog(m_appSettings.m_appTheme, nullptr, kImportDialogId, _("Import Shape File"));
    dialog.SetBounds(bounds.X, bounds.Y, bounds.Width, bounds.Height);
    dialog.SetShapeType(reader.GetShapeType());
    dialog.SetNameFields(reader.GetFieldNames(), reader.GetTextFields(), reader.GetNameField());
    dialog.SetHasCurrentMap(view != nullptr);
    if (view)
        dialog.SetMapSize(view->GetMapSettings().Size);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (dialog.GetNameField() != reader.GetNameField() && !reader.ReadNamesFrom(dialog.GetNameField())) {
        AcceptImportFile(ImportFileStatus::CannotOpen, files.GetPath());
        return;
    }
    const int itemType = dialog.GetItemType();
    const double scale = dialog.GetScalePercent() / 100.0;
    const double startX = dialog.GetStartX(), startY = dialog.GetStartY();
    PlaceImportedPaths(reader.GetPaths(), reader.GetNodePaths(), -(startX + 180.0), -(90.0 - startY), scale);
    const wxSize data(ScaledImportLength(bounds.Width, scale), ScaledImportLength(bounds.Height, scale));
    const std::vector<CImportPathEntry> entries =
        ShapeImportEntries(reader.GetNames(), reader.GetPathRecords(), dialog.GetItemTypeName(), itemType);

    if (dialog.IsNewMap() || !view) {
        CQLMView* target = NewImportMap(name, data);
        if (!target)
            return;
        CAtlavantDoc* map = target->GetMapDocument();
        const Gdiplus::PointF offset = CentringOffset(map->GetDocVars().GetMapSettings().Size, data);
        MoveImportedPaths(reader.GetPaths(), offset.X, offset.Y);
        MoveImportedPaths(reader.GetNodePaths(), offset.X, offset.Y);
        target->AddImportedItems(entries, reader.GetPaths(), reader.GetNodePaths(), false);
        // The graticule and the grid cover the data.
        map->GetDocVars().GetProjectionSettings().SetWidth(data.GetWidth());
        static_cast<CProjectionSettings&>(map->GetProjection()) = map->GetDocVars().GetProjectionSettings();
        map->GetDocVars().GetGridSettings().SetGridSize(data.GetWidth(), data.GetHeight());
        map->GetGrid().SetSettings(map->GetDocVars().GetGridSettings());
        FinishImportMap(target);
        return;
    }
    view->AddImportedItems(entries, reader.GetPaths(), reader.GetNodePaths(), true);
    FinishImportIntoMap(view);
}
