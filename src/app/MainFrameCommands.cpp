// The main frame's table: the commands, choice controls, update-UI rules
// and window events it binds, and the program-defined events of
// ui/MainFrameEvents.h and view/ViewEvents.h. The editing, map, view and
// print commands are the view's (they reach it first through the document
// manager); the zoom commands 8097-8101 are the view's as well.
#include "app/MainFrameWx.h"
#include "app/InterfaceLanguage.h"

#include "app/MainFrameIds.h"

#include "document/AtlavantDoc.h"
#include "document/ConfigFile.h"
#include "items/label/LabelItem.h"
#include "map/MapSettings.h"
#include "render/DataFolders.h"
#include "ui/AdvancedSettingsDlg.h"
#include "ui/AngleOptionsDlg.h"
#include "ui/DesktopOpener.h"
#include "ui/KBShortcutsDlg.h"
#include "ui/SizeSettingsDlg.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/LayersWnd.h"
#include "ui/MainFrameEvents.h"
#include "ui/NotesEditDlg.h"
#include "ui/MiniMapWnd.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/PropertiesWndWx.h"
#include "records/ToolId.h"
#include "ui/TutorialWnd.h"
#include "view/AtlavantDocManager.h"
#include "view/MapCommands.h"
#include "view/MapWindow.h"
#include "view/MessageBoxes.h"
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/aui/auibar.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

namespace {

// The page that tells of new versions.
const wxString kUpdatesPage = wxS("https://www.quillmere.org/updates");

// One line of the command table. Both handlers are member pointers, so several ids can share one
// pair of functions, which then tell the commands apart by the event's id. A handler that serves a
// range of ids works out its value from the id, so renumbering a command means changing that
// arithmetic too.
struct CommandRow {
    int id;
    void (CMainFrameWx::*handler)(wxCommandEvent&);
    void (CMainFrameWx::*update)(wxUpdateUIEvent&);
};

}  // namespace

// Reads the leading whole number of the choice's text and ignores whatever follows it: "15°" gives
// 15 and "22.5" gives 22. Text that starts with no digit, or with a number below 1, gives back the
// previous step, so a stray entry cannot set a step of zero.
int CMainFrameWx::ParseAngleStep(const wxString& text, int previous)
{
    // Empty text is not treated as unreadable: it sets a step of 1 rather than keeping the
    // previous one.
    if (text.empty())
        return 1;
    long value = 0;
    size_t i = 0;
    // The bound on value is tested before another digit is taken, so the largest result is 99999 *
    // 10 + 9 = 999999. That fits an int, and a very long row of digits cannot overflow.
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (text[i] - '0');
    return value >= 1 ? int(value) : previous;
}

// Commands with a handler in the frame go through the table; the ranges, choice controls, window
// events and program-defined events are bound one by one below it. A new menu command normally
// needs just a row here, with its handler and the rule that enables or ticks it.
void CMainFrameWx::BindEventTable()
{
    using F = CMainFrameWx;
    // Static, so the rows are built once. Their order carries no meaning, because each row is
    // bound to its own id.
    static const CommandRow kCommands[] = {
        {8002, &F::OnPostNewMapChoice, &F::OnUpdateNewFromSelection},
        {8003, &F::OnPostNewMapChoice, &F::OnUpdateNeedsView},
        {8004, &F::OnPostNewMapChoice, &F::OnUpdateEnabled},
        {8006, &F::OnOpenDocumentFile, &F::OnUpdateEnabled},
        {8010, &F::OnSaveAsTemplate, &F::OnUpdateEnabled},
        {8012, &F::OnExportCommand, &F::OnUpdateNeedsView},
        {8013, &F::OnExportCommand, &F::OnUpdateNeedsView},
        {8014, &F::OnExportCommand, &F::OnUpdateNeedsView},
        {8015, &F::OnExportNotes, &F::OnUpdateEnabled},
        {8017, &F::OnPostNewMapChoice, &F::OnUpdateEnabled},
        {8018, &F::OnPostNewMapChoice, &F::OnUpdateEnabled},
        {8020, &F::OnPrintCommand, &F::OnUpdateNeedsView},
        {8023, &F::OnUndo, &F::OnUpdateUndo},
        {8024, &F::OnRedo, &F::OnUpdateRedo},
        {wxID_SELECTALL, &F::OnSelectAll, &F::OnUpdateSelectAll},
        {8029, &F::OnDeselect, &F::OnUpdateEnabled},
        {8070, &F::OnMapSetup, &F::OnUpdateNeedsView},
        {8080, &F::OnProjectionOptions, &F::OnUpdateNeedsView},
        {8102, &F::OnFullScreen, &F::OnUpdateEnabled},
        {8104, &F::OnAutoReducePoints, &F::OnUpdateAutoReducePoints},
        {8105, &F::OnAngleOptions, &F::OnUpdateEnabled},
        {8106, &F::OnAngleSnap, &F::OnUpdateAngleSnap},
        {8108, &F::OnColorPalettes, &F::OnUpdateEnabled},
        {8109, &F::OnArtManager, &F::OnUpdateEnabled},
        {8111, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8112, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8113, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8114, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8116, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8117, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8118, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8119, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8120, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8125, &F::OnTogglePane, &F::OnUpdateTogglePane},
        {8121, &F::OnSizeSettings, &F::OnUpdateEnabled},
        {ID_RESET_WORKSPACE, &F::OnResetWorkspace, &F::OnUpdateEnabled},
        {8123, &F::OnAppTheme, &F::OnUpdateAppTheme},
        {8124, &F::OnAppTheme, &F::OnUpdateAppTheme},
        {8126, &F::OnIconColor, &F::OnUpdateIconColor},
        {8127, &F::OnIconColor, &F::OnUpdateIconColor},
        {8129, &F::OnLanguage, &F::OnUpdateLanguage},
        {8130, &F::OnLanguage, &F::OnUpdateLanguage},
        {8131, &F::OnLanguage, &F::OnUpdateLanguage},
        {8132, &F::OnLanguage, &F::OnUpdateLanguage},
        {8134, &F::OnResetAppSettings, &F::OnUpdateEnabled},
        {8135, &F::OnAdvancedSettings, &F::OnUpdateEnabled},
        {8137, &F::OnPreviewQuality, &F::OnUpdatePreviewQuality},
        {8138, &F::OnPreviewQuality, &F::OnUpdatePreviewQuality},
        {8139, &F::OnPreviewQuality, &F::OnUpdatePreviewQuality},
        {8140, &F::OnPreviewQuality, &F::OnUpdatePreviewQuality},
        {8142, &F::OnPreviewMode, &F::OnUpdatePreviewMode},
        {8143, &F::OnPreviewMode, &F::OnUpdatePreviewMode},
        {8144, &F::OnTutorialMode, &F::OnUpdateTutorialMode},
        {8145, &F::OnOpenDocumentFile, &F::OnUpdateEnabled},
        {8146, &F::OnKeyboardShortcuts, &F::OnUpdateEnabled},
        {8147, &F::OnOpenDocumentFile, &F::OnUpdateEnabled},
        {8148, &F::OnCheckForUpdates, &F::OnUpdateEnabled},
        {8149, &F::OnAbout, &F::OnUpdateEnabled},
    };
    for (const CommandRow& row : kCommands) {
        Bind(wxEVT_MENU, row.handler, this, row.id);
        // A row may leave its update rule null; the command is then bound without one.
        if (row.update)
            m_updateUi.Add(row.update, this, row.id);
    }
    // Cut, Copy and Paste have consecutive ids in wxWidgets, so one range covers them. They have
    // no wxEVT_MENU handler here, only the rule that enables them.
    m_updateUi.Add(&F::OnUpdateViewCommand, this, wxID_CUT, wxID_PASTE);
    // The range may span ids that are not the view's. OnUpdateViewCommand checks each id and skips
    // the foreign ones, so they can still reach their own rule.
    m_updateUi.Add(&F::OnUpdateViewCommand, this, ID_PRINT, ID_REDUCE_POINTS);
    // Each choice control is tied in both directions: the choice event carries the user's pick
    // into the settings or the map, and the update rule brings the control back in line when the
    // value changes elsewhere.
    Bind(wxEVT_CHOICE, &F::OnSnapModeChoice, this, ID_SNAP_CHOICE);
    m_updateUi.Add(&F::OnUpdateSnapMode, this, ID_SNAP_CHOICE);
    Bind(wxEVT_CHOICE, &F::OnRulerUnitsChoice, this, ID_UNITS_CHOICE);
    m_updateUi.Add(&F::OnUpdateRulerUnits, this, ID_UNITS_CHOICE);
    Bind(wxEVT_CHOICE, &F::OnAngleStepChoice, this, ID_ANGLE_CHOICE);
    m_updateUi.Add(&F::OnUpdateAngleStep, this, ID_ANGLE_CHOICE);

    Bind(wxEVT_SIZE, &F::OnSize, this);
    Bind(wxEVT_IDLE, &F::OnIdle, this);
    // wxWidgets sends this event only to a window that accepts dropped files, which is switched on
    // with DragAcceptFiles.
    Bind(wxEVT_DROP_FILES, &F::OnDropFiles, this);
    Bind(wxEVT_AUI_PANE_CLOSE, &F::OnPaneClose, this);

    // The program-defined events.
    Bind(StartupEvent, &F::OnStartup, this);
    Bind(OpenFilesEvent, &F::OnOpenFiles, this);
    // Sent by OnPostNewMapChoice with a choice from 1 to 5 in the event's int.
    Bind(NewMapChoiceEvent, &F::OnNewMapChoice, this);
    Bind(OpenLinkedFileEvent, &F::OnOpenLinkedFile, this);
    Bind(CopyToFolderChoiceEvent, &F::OnCopyToFolderChoice, this);
    Bind(ViewActivatedEvent, &F::OnViewActivated, this);
    Bind(ViewDestroyedEvent, &F::OnViewDestroyed, this);
    Bind(DocumentUpdatedEvent, &F::OnDocumentUpdated, this);
    Bind(CanvasResizedEvent, &F::OnCanvasResized, this);
    Bind(StatusTextEvent, &F::OnStatusText, this);
    Bind(ShorelineStatusEvent, &F::OnShorelineStatus, this);
    Bind(ZoomChangedEvent, &F::OnZoomChanged, this);
    Bind(ZoomToFitEvent, &F::OnZoomToFit, this);
    Bind(MiniMapUpdateEvent, &F::OnMiniMapUpdate, this);
    Bind(MiniMapNavigateEvent, &F::OnMiniMapNavigate, this);
    Bind(ToolChangedEvent, &F::OnToolChanged, this);
    Bind(ToolSettingsChangedEvent, &F::OnToolSettingsChanged, this);
    Bind(FinishDrawingEvent, &F::OnFinishDrawing, this);
    Bind(PointsEditOperationEvent, &F::OnPointsEditOperation, this);
    Bind(FeatureAdvanceEvent, &F::OnFeatureAdvance, this);
    Bind(ClearContextPointsEvent, &F::OnClearContextPoints, this);
    Bind(SelectionChangedEvent, &F::OnSelectionChanged, this);
    // OnDeselect also calls this handler directly, without going through the event queue.
    Bind(DeselectAllEvent, &F::OnDeselectAll, this);
    Bind(ItemPropertiesChangedEvent, &F::OnItemPropertiesChanged, this);
    Bind(NamePropertiesChangedEvent, &F::OnNamePropertiesChanged, this);
    Bind(EditItemNoteEvent, &F::OnEditItemNote, this);
    Bind(ClipboardFilledEvent, &F::OnClipboardFilled, this);
    Bind(PresetAppliedEvent, &F::OnPresetApplied, this);
    Bind(PresetSavedEvent, &F::OnPresetSaved, this);
    Bind(PresetBookmarkEvent, &F::OnPresetBookmark, this);
    Bind(RebuildLayersEvent, &F::OnRebuildLayers, this);
    Bind(LayerGroupStateEvent, &F::OnLayerGroupState, this);
    Bind(LayerNodeAddedEvent, &F::OnLayerNodeAdded, this);
    Bind(LayerNodeAddedQuietEvent, &F::OnLayerNodeAddedQuiet, this);
    Bind(LayerNodesAddedEvent, &F::OnLayerNodesAdded, this);
    Bind(LayerNodeRemovedEvent, &F::OnLayerNodeRemoved, this);
    Bind(LayerNodesRemovedEvent, &F::OnLayerNodesRemoved, this);
    Bind(LayerChildrenChangedEvent, &F::OnLayerChildrenChanged, this);
    Bind(LayerOrderChangedEvent, &F::OnLayerOrderChanged, this);
    Bind(LayerVisibilityChangedEvent, &F::OnLayerVisibilityChanged, this);
    Bind(LayersThawEvent, &F::OnLayersThaw, this);
    Bind(ItemRenamedEvent, &F::OnItemRenamed, this);
    Bind(LayerSelectEvent, &F::OnLayerSelect, this);
    Bind(LayerSelectionRedrawEvent, &F::OnLayerSelectionRedraw, this);
    Bind(LayerVisibilityToggledEvent, &F::OnLayerVisibilityToggled, this);
    Bind(LayerDeleteEvent, &F::OnLayerDelete, this);
    Bind(LayerCopyEvent, &F::OnLayerCopy, this);
    Bind(LayerPasteEvent, &F::OnLayerPaste, this);
    Bind(LayerDropEvent, &F::OnLayerDrop, this);
    Bind(LayerCenterOnItemEvent, &F::OnLayerCenterOnItem, this);
}

// --- File ---------------------------------------------------------------------------

void CMainFrameWx::OnPostNewMapChoice(wxCommandEvent& event)
{
    // Five menu ids become the numbers 1 to 5 that travel with NewMapChoiceEvent; 8017, for
    // example, becomes 4. The ids are not consecutive, hence the switch instead of a subtraction.
    // An id outside the list posts nothing.
    int choice = -1;
    switch (event.GetId()) {
    case 8002: choice = 1; break;
    case 8003: choice = 2; break;
    case 8004: choice = 3; break;
    case 8017: choice = 4; break;
    case 8018: choice = 5; break;
    default: return;
    }
    wxCommandEvent post(NewMapChoiceEvent, 0);
    post.SetInt(choice);
    // Queued rather than handled at once, so the menu command has returned before OnNewMapChoice
    // starts its work.
    AddPendingEvent(post);
}

void CMainFrameWx::OnUpdateNewFromSelection(wxUpdateUIEvent& event)
{
    CQLMView* view = GetActiveView();
    event.Enable(view && view->HasSelection());
}

void CMainFrameWx::OnUpdateNeedsView(wxUpdateUIEvent& event)
{
    event.Enable(GetActiveView() != nullptr);
}

void CMainFrameWx::OnUpdateViewCommand(wxUpdateUIEvent& event)
{
    // Skip lets the search go on to other handlers; without it, this rule would swallow the update
    // of an id that merely lies inside the bound range.
    if (!IsViewCommand(event.GetId())) {
        event.Skip();
        return;
    }
    // What the view answers does not come here; what it passes on is
    // enabled while a map is open.
    event.Enable(GetActiveView() != nullptr);
}

void CMainFrameWx::OnUpdateEnabled(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainFrameWx::OnNotYetAvailable(wxCommandEvent&)
{
    // Does nothing: the command's dialog is not built yet.
}

// Serves three commands: 8006 offers the sample maps, 8145 opens the help document and any other
// id, here 8147, opens the release notes. The sample branch always returns before the code for the
// two documents.
void CMainFrameWx::OnOpenDocumentFile(wxCommandEvent& event)
{
    if (event.GetId() == 8006) {
        // The samples by name (their files' names), as a list to pick from.
        const wxString folder = GetDataFolder(DATA_SAMPLE_MAPS);
        // The two lists run in parallel: names[i] is the shown text of files[i]. The dialog
        // returns just an index, so the order of both must stay the same up to the call that opens
        // the map.
        std::vector<wxString> files;
        wxArrayString names;
        // A folder that cannot be opened leaves the list empty and ends in the same message as a
        // folder without maps. The extension is compared in lower case, so "Town.QLM" is found
        // too.
        if (wxDir dir(folder); dir.IsOpened()) {
            wxString name;
            for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
                if (wxFileName(folder, name).GetExt().Lower() == wxS("qlm"))
                    files.push_back(name);
        }
        // wxDir gives the files in no fixed order. The sort comes before the names are built and
        // goes by file name, so a translated list may not look alphabetical.
        std::sort(files.begin(), files.end());
        // The shipped samples' names in the interface's language.
        [[maybe_unused]] static const char* const kShippedNames[] = {
            wxTRANSLATE("City Sample"), wxTRANSLATE("Dungeon Sample"), wxTRANSLATE("Overland Sample")};
        // The file's name without its extension serves as the key for the translation: "City
        // Sample.qlm" looks up "City Sample". The key is known only at run time, so the array
        // above merely marks the shipped names for the tools that collect texts. A name without a
        // translation is shown as it is.
        for (const wxString& file : files)
            names.Add(wxGetTranslation(wxFileName(file).GetName()));
        if (files.empty()) {
            ShowMessageBox(wxString::Format(_("No sample maps were found in \"%s\"."), folder), true);
            return;
        }
        wxSingleChoiceDialog dialog(this, _("Choose a sample map. It opens as a new, unsaved map."),
                                    _("Open Sample Map"), names);
        // The list as tall as its rows, not the toolkit's fixed height.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
                list->SetMinSize(wxSize(list->GetMinSize().x, list->GetBestSize().y));
        // The dialog was laid out in its constructor, so its size has to be worked out again from
        // the list's new minimum; otherwise the taller list would not get its room.
        dialog.GetSizer()->SetSizeHints(&dialog);
        // The document manager is tested here as well, since it is used right after. A selection
        // below zero means that no row is chosen, and would become a huge index once cast to
        // size_t.
        if (dialog.ShowModal() != wxID_OK || !m_docManager || dialog.GetSelection() < 0)
            return;
        // A sample opens as a new map under its name, its first save asking
        // where it goes (CAtlavantDocWx::OnOpenDocument).
        m_docManager->CreateDocument(wxFileName(folder, files[size_t(dialog.GetSelection())]).GetFullPath(),
                                     wxDOC_SILENT);
        return;
    }
    const wxString folder = GetResourceFolder() + wxS("/Documents/");
    wxString name = wxS("Release Notes.txt");
    wxString type = wxS("text/plain");
    if (event.GetId() == 8145) {
        // Language 2 is the one that menu entry 8131 sets (8131 - 8129). The effective language is
        // asked for, not the stored number, so the right document also opens when the setting
        // merely follows the desktop.
        name = EffectiveLanguage(m_appSettings.m_appLanguage) == 2 ? wxS("HelpDocument(Deutsch).pdf") : wxS("HelpDocument.pdf");
        type = wxS("application/pdf");
    }
    const wxString path = folder + name;
    // A document that is not installed opens nothing.
    if (!wxFileExists(path))
        return;
    // The desktop's opener starts even where nothing can show the file, and
    // may find only a program it cannot run (one for a terminal, where there
    // is none): the user is told where the document lies instead, at once
    // or when the opener gives up.
    const auto unshown = [path] {
        // The path is captured by value because the opener may call this after the function has
        // returned, when the local variable is gone.
        ShowMessageBox(wxString::Format(_("No program to show this document was found:\n%s"), path), true);
    };
    // HasProgramFor comes first, so nothing is started for a type that no program handles. If
    // either test fails, the message is shown from here; a failure that comes later reaches the
    // user through the callback.
    if (!CDesktopOpener::HasProgramFor(type) || !CDesktopOpener::OpenFile(path, unshown))
        unshown();
}

// --- Edit ---------------------------------------------------------------------------

void CMainFrameWx::StepHistory(bool undo)
{
    // Runs before the test for a view, so a message left by a tool is cleared even when no map is
    // open.
    ClearToolMessage();
    if (CQLMView* view = GetActiveView())
        view->StepHistory(undo);
}

// Chooses between three kinds of undo by what the user is doing. OnUpdateUndo distinguishes the
// same states to label and enable the menu entry, so a change to the cases here needs the matching
// change there.
void CMainFrameWx::OnUndo(wxCommandEvent&)
{
    SetCursor(*wxHOURGLASS_CURSOR);
    CQLMView* view = GetActiveView();
    if (view && GetActiveDocument()) {
        // While drawing, Undo takes back the last segment (a freehand stroke
        // keeps what it has); while typing, the text; else one step.
        if (view->IsDrawingInProgress()) {
            // A freehand stroke has no segment to take back, so the command does nothing until the
            // stroke ends. The menu entry is disabled during that time.
            if (view->GetCurrentPenType() != CToolSettings::kPenFreehand)
                view->UndoDrawnSegment();
        } else if (view->GetLabelBeingTyped()) {
            view->UndoTextInput();
        } else {
            StepHistory(true);
        }
    }
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnRedo(wxCommandEvent&)
{
    StepHistory(false);
}

void CMainFrameWx::OnUpdateUndo(wxUpdateUIEvent& event)
{
    CQLMView* view = GetActiveView();
    CAtlavantDoc* document = GetActiveDocument();
    if (!view || !document) {
        event.Enable(false);
        return;
    }
    // While a label is typed, Undo is offered only once its text differs from what it was, and the
    // document's own history is left out of it: the function returns before asking CanUndo.
    if (const CLabelItem* label = view->GetLabelBeingTyped()) {
        if (label->IsTextChanged())
            event.SetText(_("Undo Text Input") + wxS("\tCtrl+Z"));
        event.Enable(label->IsTextChanged());
        return;
    }
    if (!view->IsDrawingInProgress()) {
        // SetText replaces the whole label, including the key after the tab, so the key has to be
        // added again each time or the shortcut would vanish from the entry.
        event.SetText(document->GetUndoMenuLabel() + wxS("\tCtrl+Z"));
        event.Enable(document->CanUndo() != 0);
        return;
    }
    if (view->GetCurrentPenType() == CToolSettings::kPenFreehand) {
        event.Enable(false);
        return;
    }
    event.SetText(_("Undo Segment") + wxS("\tCtrl+Z"));
    event.Enable(true);
}

// Redo is off while something is being drawn. OnRedo does not test for this itself, so this rule
// is what keeps the menu command from stepping the history under an unfinished shape.
void CMainFrameWx::OnUpdateRedo(wxUpdateUIEvent& event)
{
    CQLMView* view = GetActiveView();
    CAtlavantDoc* document = GetActiveDocument();
    if (!view || !document || view->IsDrawingInProgress()) {
        event.Enable(false);
        return;
    }
    // The label keeps the entry's own key: the toolkit binds the key the
    // label names.
    event.SetText(document->GetRedoMenuLabel() + wxS("\t") + GetMenuAccelerator(8024));
    event.Enable(document->CanRedo() != 0);
}

void CMainFrameWx::OnSelectAll(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    if (!view || !GetActiveDocument())
        return;
    // While a label's text is typed, Select All is the text's.
    if (CLabelItem* label = view->GetLabelBeingTyped()) {
        label->SelectAllText();
        // Selecting the text changes no item of the map, so just the label's box is marked as
        // changed and the layer of temporary items is redrawn.
        view->AddChangedArea(label->GetSelectionBoxRect(), false);
        view->TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, Gdiplus::PointF(-1, -1));
        return;
    }
    SetCursor(*wxHOURGLASS_CURSOR);
    // The rectangle handed to the view starts at 0,0 and has the map's own size, so the selection
    // does not depend on the zoom or on the part of the map in sight.
    const wxSize size = view->GetMapSettings().Size;
    // The Select and Transform tools are kept as they are; any other tool gives way to Transform
    // before the items are selected.
    if (m_context.ToolId != TOOL_SELECT && m_context.ToolId != TOOL_TRANSFORM)
        SetCurrentTool(TOOL_TRANSFORM, 0, true, false);
    view->SelectItemsInRect(Gdiplus::PointF(0, 0), Gdiplus::SizeF(float(size.x), float(size.y)));
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    if (CQLMView* view = GetActiveView())
        event.Enable(!view->IsDrawingInProgress());
}

void CMainFrameWx::OnDeselect(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    if (!view || !view->HasSelection())
        return;
    // The handler is called directly instead of being queued, so the selection is already dropped
    // when the change is announced and the overlay is redrawn. Posting the event would let the
    // redraw be asked for first.
    wxCommandEvent deselect(DeselectAllEvent);
    deselect.SetInt(0);
    OnDeselectAll(deselect);
    PostSelectionChanged(0);
    view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, Gdiplus::PointF(-1, -1));
}

// --- View and Tools -----------------------------------------------------------------

void CMainFrameWx::OnFullScreen(wxCommandEvent&)
{
    // The panes and toolbars as they are come back on leaving; the map's
    // notebook, the centre pane, stays; so does the map's place on it,
    // which the larger canvas would pin into its smaller scroll range.
    m_fullScreenLayout = m_aui.SavePerspective();
    // Has to come before the panes are hidden and the frame grows, since both change the size of
    // the canvas.
    if (CQLMView* view = GetActiveView())
        view->HoldPlaceThroughResize();
    wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (panes[i].dock_direction != wxAUI_DOCK_CENTER)
            panes[i].Hide();
    // Hide only marks a pane; the manager moves the windows when Update is called. One call after
    // the loop therefore lays out all of them together.
    m_aui.Update();
    SetCurrentTool(TOOL_PAN, 0, true, false);
    ShowFullScreen(true, wxFULLSCREEN_ALL);
}

void CMainFrameWx::OnAutoReducePoints(wxCommandEvent&)
{
    m_appSettings.m_autoReducePoints = !m_appSettings.m_autoReducePoints;
}

void CMainFrameWx::OnUpdateAutoReducePoints(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.m_autoReducePoints);
}

void CMainFrameWx::OnAngleSnap(wxCommandEvent&)
{
    m_appSettings.m_angleSnap = !m_appSettings.m_angleSnap;
}

void CMainFrameWx::OnUpdateAngleSnap(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.m_angleSnap);
}

void CMainFrameWx::OnAngleStepChoice(wxCommandEvent& event)
{
    // The step in use is passed as the fallback, so a text that cannot be read leaves the setting
    // unchanged.
    m_appSettings.m_angleIncrement = ParseAngleStep(event.GetString(), m_appSettings.m_angleIncrement);
    event.Skip();
}

void CMainFrameWx::OnUpdateAngleStep(wxUpdateUIEvent& event)
{
    if (m_angleChoice) {
        // Compares texts, not positions, as the setting holds degrees. The control is touched only
        // when it differs, which spares it needless changes during the frequent update events.
        // SetStringSelection sends no choice event, so this cannot call OnAngleStepChoice in turn.
        const wxString text = CAngleOptionsDlg::StepText(m_appSettings.m_angleIncrement);
        if (m_angleChoice->GetStringSelection() != text)
            m_angleChoice->SetStringSelection(text);
    }
    event.Skip();
}

void CMainFrameWx::OnSnapModeChoice(wxCommandEvent& event)
{
    // The view reads the chosen text.
    if (CQLMView* view = GetActiveView())
        view->OnSnapModeChoice(event);
    event.Skip();
}

void CMainFrameWx::OnUpdateSnapMode(wxUpdateUIEvent& event)
{
    CQLMView* view = GetActiveView();
    // The snap mode belongs to the view and equals the position in the list, so the control
    // follows when another map becomes active. The order of the control's entries must therefore
    // match the mode numbers.
    if (view && m_snapChoice && m_snapChoice->GetSelection() != view->GetSnapMode())
        m_snapChoice->SetSelection(view->GetSnapMode());
    event.Skip();
}

void CMainFrameWx::OnRulerUnitsChoice(wxCommandEvent& event)
{
    if (CQLMView* view = GetActiveView())
        view->Commands().MapCommands().SetRulerUnits(event);
    event.Skip();
}

void CMainFrameWx::OnUpdateRulerUnits(wxUpdateUIEvent& event)
{
    CQLMView* view = GetActiveView();
    // The same pattern as for the snap mode: the unit number is the position in the list, and the
    // value comes from the active map.
    if (view && m_unitsChoice && m_unitsChoice->GetSelection() != view->Commands().MapCommands().GetRulerUnits())
        m_unitsChoice->SetSelection(view->Commands().MapCommands().GetRulerUnits());
    event.Skip();
}

// --- Settings -----------------------------------------------------------------------

wxAuiPaneInfo* CMainFrameWx::FindTogglePane(int id)
{
    wxWindow* window = nullptr;
    switch (id) {
    case 8111: window = m_layers; break;
    case 8112: window = m_miniMap; break;
    case 8113: window = m_properties; break;
    case 8114: window = m_presets; break;
    case 8116: window = m_toolbars[TOOLBAR_FILE]; break;
    case 8117: window = m_toolbars[TOOLBAR_EDIT]; break;
    case 8118: window = m_toolbars[TOOLBAR_MAP]; break;
    case 8119: window = m_toolbars[TOOLBAR_VIEW]; break;
    case 8120: window = m_toolbars[TOOLBAR_TOOL]; break;
    case 8125: window = m_toolOptions; break;
    default: return nullptr;
    }
    if (!window)
        return nullptr;
    // For a window it does not know, GetPane returns a shared empty pane rather than failing, and
    // IsOk tells the two apart. Without the test, a caller would show or hide that empty pane.
    wxAuiPaneInfo& pane = m_aui.GetPane(window);
    return pane.IsOk() ? &pane : nullptr;
}

void CMainFrameWx::OnTogglePane(wxCommandEvent& event)
{
    if (wxAuiPaneInfo* pane = FindTogglePane(event.GetId())) {
        pane->Show(!pane->IsShown());
        m_aui.Update();
    }
}

void CMainFrameWx::OnUpdateTogglePane(wxUpdateUIEvent& event)
{
    wxAuiPaneInfo* pane = FindTogglePane(event.GetId());
    event.Enable(true);
    // The tick is read from the pane itself, not from a setting, so it is also right after the
    // user closes a pane by its own button.
    event.Check(pane && pane->IsShown());
}

void CMainFrameWx::OnAppTheme(wxCommandEvent& event)
{
    const int theme = event.GetId() == 8123 ? 0 : 1;
    if (m_appSettings.m_appTheme == theme)
        return;
    SetCursor(*wxHOURGLASS_CURSOR);
    m_appSettings.m_appTheme = theme;
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnUpdateAppTheme(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.m_appTheme == (event.GetId() == 8123 ? 0 : 1));
}

void CMainFrameWx::OnIconColor(wxCommandEvent& event)
{
    const int color = event.GetId() == 8126 ? 0 : 1;
    // Picking the colour already in use stops here and spares loading the icons again.
    if (m_appSettings.m_appColor == color)
        return;
    // Stored before ApplyIconTheme, which takes no argument and so has to find the new colour in
    // the settings.
    m_appSettings.m_appColor = color;
    SetCursor(*wxHOURGLASS_CURSOR);
    ApplyIconTheme();
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnUpdateIconColor(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.m_appColor == (event.GetId() == 8126 ? 0 : 1));
}

void CMainFrameWx::OnLanguage(wxCommandEvent& event)
{
    // The four entries 8129 to 8132 stand for the languages 0 to 3; 8131, for example, gives 2.
    // The entries must stay consecutive and in this order, as OnUpdateLanguage uses the same
    // subtraction.
    const int language = event.GetId() - 8129;
    if (language < 0 || language > 3 || m_appSettings.m_appLanguage == language)
        return;
    // Choosing the desktop's language keeps it and needs no restart.
    const bool changes = EffectiveLanguage(m_appSettings.m_appLanguage) != language;
    m_appSettings.m_appLanguage = language;
    // A restart however it comes (a crash, a kill) takes the new language.
    KeepSettings();
    if (!changes)
        return;
    wxString text = _("Please restart the program for the new language to take effect.");
    if (!SystemHasLocale(language))
        text += wxS("\n\n") + _("This system has no locale of this language: the program's texts are shown in it, "
                                   "but numbers and dates keep the system's form, and the file choosers, the "
                                   "Cancel buttons and the key names of the menus stay in English.");
    ShowMessageBox(text, false);
}

void CMainFrameWx::OnUpdateLanguage(wxUpdateUIEvent& event)
{
    event.Enable(true);
    // Ticks the entry of the language in effect, so one is marked even while the setting follows
    // the desktop. After a choice the tick moves at once, though the texts change at the next
    // start.
    event.Check(EffectiveLanguage(m_appSettings.m_appLanguage) == event.GetId() - 8129);
}

// First clears the stored group, then resets the settings in memory, then hands the defaults to
// the parts that hold copies of them. Assigning m_appSettings alone would leave the open maps,
// toolbars and panes with the old values until a restart.
void CMainFrameWx::OnResetAppSettings(wxCommandEvent&)
{
    if (wxMessageBox(_("Do you want to restore application settings to defaults?"), _("Reset Application Settings"),
                     wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
        return;
    SetCursor(*wxHOURGLASS_CURSOR);
    if (wxConfigBase* config = wxConfigBase::Get())
        config->DeleteGroup(wxS("/Settings"));
    m_appSettings = CAppSettings();
    // The advanced defaults reach the auto-save timer and the open maps too.
    ApplyAdvancedSettings(CAdvancedSettingsRecord());
    m_properties->SetCopyToFolderOptions(m_appSettings.m_askAboutFolder, m_appSettings.m_copyToFolder);
    SetPreviewQuality(m_appSettings.m_previewQuality);
    ApplyUISizes();
    ApplyIconTheme();
    LoadDefaultLayout();
    // The file without the group at once: a start after a kill reads the
    // defaults as well.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        FlushConfig(*config);
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnAdvancedSettings(wxCommandEvent&)
{
    // The dialog works on a copy, so cancelling leaves the settings in use untouched.
    CAdvancedSettingsRecord settings = m_advanced;
    if (!EditAdvancedSettingsWithDialog(m_appSettings.m_appTheme, this, settings))
        return;
    ApplyAdvancedSettings(settings);
    KeepSettings();
}

// Takes over a whole record and passes it to the parts that keep their own copy: the auto-save
// timer and the canvas of each open map. It does not write the settings to disk; the callers do
// that.
void CMainFrameWx::ApplyAdvancedSettings(const CAdvancedSettingsRecord& settings)
{
    m_advanced = settings;
    // The handler is optional. It is given the interval in milliseconds, so the timer does not
    // need to know the record.
    if (m_autoSaveIntervalHandler)
        m_autoSaveIntervalHandler(GetAutoSaveIntervalMs(m_advanced));
    // The undo depth takes effect when a map's history starts again (a new
    // or opened map); the other fields are read where they are used.
    for (CQLMView* map : GetMapViews())
        if (map->GetCanvas())
            map->GetCanvas()->SetWheelIncrement(m_advanced.GetScrollRate());
    if (CQLMView* view = GetActiveView(); view && view->GetCanvas())
        view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, Gdiplus::PointF(-1, -1));
}

void CMainFrameWx::OnSizeSettings(wxCommandEvent&)
{
    int icons = m_appSettings.m_menuToolUiSize;
    int features = m_appSettings.m_featureUiSize;
    int presets = m_appSettings.m_presetUiSize;
    // The dialog changes local copies; after a cancel, nothing has been stored or reloaded.
    if (!AskUiSizesWithDialog(m_appSettings.m_appTheme, icons, features, presets))
        return;
    SetCursor(*wxHOURGLASS_CURSOR);
    m_appSettings.m_menuToolUiSize = icons;
    m_appSettings.m_featureUiSize = features;
    m_appSettings.m_presetUiSize = presets;
    // The bitmaps are loaded in the new size before the toolbars are refreshed with them, and the
    // layout comes last, when the toolbars have their new size.
    LoadToolbarBitmaps(icons);
    RefreshToolbarBitmaps();
    // The stored arrangement of the panes no longer fits the new sizes.
    RestoreDefaultLayout();
    ApplyUISizes();
    KeepSettings();
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnAngleOptions(wxCommandEvent&)
{
    SetCursor(*wxHOURGLASS_CURSOR);
    int degrees = m_appSettings.m_angleIncrement;
    if (AskAngleIncrementWithDialog(m_appSettings.m_appTheme, this, degrees))
        m_appSettings.m_angleIncrement = degrees;
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnKeyboardShortcuts(wxCommandEvent&)
{
    ShowKeyboardShortcuts(m_appSettings.m_appTheme, this, GetMenuShortcuts());
}

// The quality is kept in three places: the settings for the next start, the shared context, and
// each open map. Change it through this function, as the menu and the reset do, so that the three
// agree.
void CMainFrameWx::SetPreviewQuality(int quality)
{
    m_appSettings.m_previewQuality = quality;
    m_context.PreviewQuality = quality;
    SetCursor(*wxHOURGLASS_CURSOR);
    for (CQLMView* map : GetMapViews())
        map->SetPreviewQuality(quality);
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnPreviewQuality(wxCommandEvent& event)
{
    // The entries 8137 to 8140 stand for the qualities 0 to 3, so 8139 gives 2. The update rule
    // uses the same subtraction.
    const int quality = event.GetId() - 8137;
    if (quality >= 0 && quality <= 3)
        SetPreviewQuality(quality);
}

void CMainFrameWx::OnUpdatePreviewQuality(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.m_previewQuality == event.GetId() - 8137);
}

void CMainFrameWx::OnPreviewMode(wxCommandEvent& event)
{
    m_appSettings.m_previewMode = event.GetId() == 8142 ? 0 : 1;
}

void CMainFrameWx::OnUpdatePreviewMode(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.m_previewMode == (event.GetId() == 8142 ? 0 : 1));
}

void CMainFrameWx::OnTutorialMode(wxCommandEvent&)
{
    if (!m_tutorial)
        return;
    wxAuiPaneInfo& pane = m_aui.GetPane(m_tutorial);
    if (!pane.IsOk())
        return;
    // The pane's real state decides the direction, while the menu's tick comes from
    // m_tutorialMode. Both branches therefore set the two together, and OnPaneClose does the same
    // for the pane's own close button.
    if (pane.IsShown()) {
        m_appSettings.m_tutorialMode = false;
        pane.Hide();
        m_aui.Update();
        return;
    }
    m_appSettings.m_tutorialMode = true;
    pane.Show();
    BuildShownPanes();
    m_aui.Update();
    PlaceTutorialPane();
    // A pane that was hidden may still show an earlier tool, so it is given the current one.
    // Without an open map there is no tool to explain.
    if (GetActiveView())
        m_tutorial->SetTool(m_context.ToolKind, m_context.ToolId);
}

void CMainFrameWx::OnUpdateTutorialMode(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_appSettings.m_tutorialMode);
}

// --- Help ---------------------------------------------------------------------------

void CMainFrameWx::OnCheckForUpdates(wxCommandEvent&)
{
    // Said when no browser starts, or when the desktop's opener finds none
    // to run, with the page's address for the user to open elsewhere.
    const auto unshown = [] {
        // The lambda captures nothing, as the page's address is a constant of the file; it can
        // therefore run long after this function has returned.
        ShowMessageBox(
            _("Cannot connect to server. Please check your internet connection and firewall settings.") +
                wxS("\n") + kUpdatesPage,
            true);
    };
    if (!CDesktopOpener::OpenUrl(kUpdatesPage, unshown))
        unshown();
}

// --- window events ------------------------------------------------------------------

void CMainFrameWx::OnSize(wxSizeEvent& event)
{
    // The frame adds nothing of its own; Skip passes the event on so that the default handling of
    // the new size still takes place.
    event.Skip();
}

// Small jobs that wait for a quiet moment. Idle events come often, so each job must be cheap when
// there is nothing to do. Skip is called first, so the early return below cannot keep the event
// from other handlers.
void CMainFrameWx::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_painted)
        m_firstPaintWatch.reset();
    // The note editor is made while the program waits, so that the first
    // note opens as fast as the next (and made again for a new theme).
    if (m_loadingFinished && IsShown())
        m_noteEditor->Prepare(m_appSettings.m_appTheme, m_appSettings.m_appColor);
    CQLMView* view = GetActiveView();
    // Without an open map the zoom field keeps its last text, and m_shownZoom keeps the matching
    // value.
    if (!m_loadingFinished || !m_statusBar || !view)
        return;
    // Written only when the zoom changed (a NaN on either side counts as a
    // change); the last one shown is shared by every map.
    const double zoom = view->GetZoom();
    // A zoom of 0.5 is shown as "Zoom 50.00%". The value is remembered unrounded, so a change too
    // small for two decimals still writes the text again.
    if (!(zoom == m_shownZoom)) {
        m_shownZoom = zoom;
        m_statusBar->SetStatusText(wxString::Format(_("Zoom %.2f%%"), zoom * 100.0), kZoomField);
    }
}

void CMainFrameWx::OnPaneClose(wxAuiManagerEvent& event)
{
    // Closing the tutorial by its own button does not pass through OnTutorialMode, so the setting
    // is cleared here; otherwise the menu entry would stay ticked. Skip then lets the manager go
    // on with the closing.
    if (event.GetPane() && m_tutorial && event.GetPane()->window == m_tutorial)
        m_appSettings.m_tutorialMode = false;
    event.Skip();
}
