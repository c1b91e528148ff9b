// Map templates, the notes page and dropped files: File > "Save As
// Template...", File > New From > "Template...", File > Export > "Location
// Notes...", and the maps and pictures dropped on the main window.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "library/MapTemplate.h"
#include "map/CanvasProperties.h"
#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "records/ToolId.h"
#include "render/GlobalHelpers.h"
#include "render/DataFolders.h"
#include "ui/NewMapDlg.h"
#include "ui/NotesExport.h"
#include "ui/PropertiesWndWx.h"
#include "ui/QuestionDlg.h"
#include "ui/ToolWnd.h"
#include "view/AtlavantDocManager.h"
#include "view/MessageBoxes.h"
#include "view/QLMView.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

// The path the save dialog gave, with the extension added when the name has
// none. A file that the added extension names and that the dialog could not
// ask about is replaced only when the user agrees.
bool CompleteSavePath(wxString& path, const wxString& extension)
{
    if (!wxFileName(path).GetExt().empty())
        return true;
    path += extension;
    if (!wxFileName::FileExists(path))
        return true;
    CQuestionDlg question(nullptr);
    question.HideDontAskAgain();
    question.SetMessage(wxString::Format(_("%s already exists.\nDo you want to replace it?"),
                                         wxFileName(path).GetFullName()));
    return question.ShowModal() == wxID_OK;
}

}  // namespace

void CMainFrameWx::OnSaveAsTemplate(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    CAtlavantDoc* map = view ? view->GetMapDocument() : nullptr;
    if (!view || !map)
        return;
    wxFileDialog files(nullptr, wxFileSelectorPromptStr, GetChooserFolder(GetDataFolder(DATA_TEMPLATES)),
                       wxS("template-1"), _("Template (*.qlmt)|*.qlmt"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return;
    wxString path = files.GetPath();
    if (!CompleteSavePath(path, CMapTemplate::kExtension))
        return;

    CMapTemplate record;
    record.MapSettings = view->GetMapSettings();
    record.Grid = view->GetGridSettings();
    record.Projection = view->GetProjectionSettings();
    record.Border = map->GetBorder();
    record.Shoreline = view->GetShorelineSettings();
    record.LabelStyles = map->GetDocVars().GetLabelStyles();
    record.Theme = map->GetTheme();
    record.ShowGrid = map->GetGrid().IsShown();
    record.ShowProjection = map->GetProjection().IsShown();
    record.ShowBorder = map->GetBorder().IsVisible();
    // The canvas as the map shows it now, which may differ from its theme's.
    record.Theme.SetProperties(new CCanvasProperties(view->GetCanvasProperties()));

    wxString error;
    if (!record.WriteFile(path, &error))
        ShowMessageBox(error, true);
}

void CMainFrameWx::NewMapFromTemplate()
{
    auto* manager = dynamic_cast<CAtlavantDocManager*>(m_docManager);
    if (!manager)
        return;
    wxFileDialog files(nullptr, wxFileSelectorPromptStr, GetDataFolder(DATA_TEMPLATES), wxString(),
                       _("QLMT (*.qlmt)|*.qlmt"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (files.ShowModal() != wxID_OK)
        return;
    const wxString path = files.GetPath();
    CMapTemplate record;
    wxString error;
    if (!record.ReadFile(path, &error)) {
        ShowMessageBox(wxString::Format(_("The map template \"%s\" cannot be used.\n%s"), path, error), true);
        return;
    }

    CNewMapDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr, CNewMapDlg::kDialogId,
                      _("New Map"));
    // The number the map takes when it is made (NewDocument counts it).
    dialog.SetUntitledNumber(manager->GetNewMapCounter() + 1);
    dialog.SetMapSettings(record.MapSettings);
    dialog.SetTheme(record.Theme);
    dialog.SetCurrentTheme(record.Theme);
    dialog.SetLibraries(&m_textures, &m_features);
    dialog.SetMode(NEW_MAP_DLG_TEMPLATE_NEW_MAP);
    if (dialog.ShowModal() != wxID_OK)
        return;

    CAtlavantDoc* map = manager->NewDocument();
    CQLMView* view = map ? GetActiveView() : nullptr;
    if (!view || view->GetMapDocument() != map)
        return;
    // What the template shows; the border's cached strips are made anew.
    map->GetGrid().SetShown(record.ShowGrid);
    map->GetProjection().SetShown(record.ShowProjection);
    map->GetBorder() = record.Border;
    map->GetBorder().SetVisible(record.ShowBorder);
    view->ApplyLabelStyles(record.LabelStyles, true);

    // Named as File > New names a map: the title, and the name a first
    // Save proposes; the map is saved nowhere yet.
    const wxString name = dialog.GetMapName();
    if (wxDocument* document = view->GetDocument()) {
        document->SetTitle(name);
        document->SetFilename(name, true);
    }
    map->SetTitle(name);
    const CMapSettings settings = dialog.GetMapSettings();
    map->ApplyTheme(dialog.GetTheme(), true);
    map->SetMapSettings(settings);

    CDocVars& vars = map->GetDocVars();
    vars.GetGridSettings() = record.Grid;
    vars.GetProjectionSettings() = record.Projection;
    vars.GetBorder() = record.Border;
    vars.GetShorelineSettings() = record.Shoreline;
    vars.GetLabelStyles() = record.LabelStyles;

    // The template's grid and graticule fitted to the chosen size.
    const wxSize size = settings.Size;
    vars.GetGridSettings().SetGridSize(size.GetWidth(), size.GetHeight());
    vars.GetProjectionSettings().SetWidth(size.GetWidth() - 100);
    map->GetGrid().SetSettings(vars.GetGridSettings());
    static_cast<CProjectionSettings&>(map->GetProjection()) = vars.GetProjectionSettings();
    // The map root takes the size, the map is ready and its history starts
    // from here.
    if (!map->SetUpNewMap(settings))
        return;
    if (wxDocument* document = view->GetDocument())
        document->UpdateAllViews();
    view->UpdateVirtualSize();
}

void CMainFrameWx::OnExportNotes(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    CAtlavantDoc* map = view ? view->GetMapDocument() : nullptr;
    wxDocument* document = view ? view->GetDocument() : nullptr;
    if (!map || !document)
        return;
    // A map without notes has no page to give: say so rather than ask for a
    // file and write an empty one.
    NotesLeftOut leftOut;
    const wxString notes = JoinMapNotes(map->GetDocVars(), &leftOut);
    if (notes.empty()) {
        ShowMessageBox(_("This map has no location notes to export."), false);
        return;
    }
    wxFileDialog files(this, wxFileSelectorPromptStr, ChooserFolderOf(view),
                       ProposeNotesFileName(document->GetUserReadableName()), _("html (*.html)|*.html"),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return;
    wxString error;
    if (!WriteNotesHtml(notes, files.GetPath(), &error))
        ShowMessageBox(error, true);
    else if (!leftOut.Empty())
        ShowMessageBox(NotesLeftOutMessage(leftOut), false);
}

void CMainFrameWx::OnDropFiles(wxDropFilesEvent& event)
{
    for (int i = 0; i < event.GetNumberOfFiles(); ++i) {
        const wxString path = event.GetFiles()[i];
        const wxString extension = wxS(".") + wxFileName(path).GetExt().Lower();
        if (extension == wxS(".qlm") || extension == wxS(".qlmx")) {
            if (m_docManager)
                m_docManager->CreateDocument(path, wxDOC_SILENT);
            continue;
        }
        CQLMView* view = GetActiveView();
        if (!view || !IsRasterImageExtension(extension))
            continue;
        // The first picture dropped on an open map may become its canvas;
        // whatever the answer, the rest of the drop is left alone.
        CQuestionDlg question(nullptr);
        question.SetMessage(_("Do you want to set this image as the canvas background?"));
        if (question.ShowModal() == wxID_OK) {
            CCanvasProperties canvas = view->GetCanvasProperties();
            CImageProp image = canvas.GetImage();
            image.SetShow(true);
            image.SetPath(path);
            image.SetName(extension);
            canvas.SetImage(image);
            view->SetCanvasProperties(canvas, true);
            if (m_properties)
                m_properties->SetCanvasProperties(view->GetCanvasProperties());
            if (m_toolPalette)
                m_toolPalette->SelectTool(TOOL_SELECT);
        }
        break;
    }
}
