// The main frame as the map view reaches it: the master view context, the
// tool settings records, the advanced settings, the angle snapping, the current ruler
// unit, the context menus, the picture libraries, the clipboards, the layers window's group states, the
// document manager and the one event sink that every event of the view goes
// to (ViewEvents.h). The main frame implements it and installs itself when
// it is created (and removes itself with null before it goes); without a host
// the view runs with neutral answers: scroll rate 10, no events, no
// libraries.
#pragma once

#include "records/AdvancedSettingsRecord.h"
#include "items/base/ViewContext.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class CFeatureImageRef;
class CCanvasProperties;
class CGuidelineProperties;
class CGridSettings;
class CItem;
class CItemNote;
class CLabelStyleSet;
class CLayerNode;
class CMapBorder;
class CMapMetadata;
class CMapSettings;
class CShorelineSettings;
class CPictureLibrary;
class CPropertiesClipboard;
class CQLMView;
class CToolSettings;
class wxAuiMDIParentFrame;
class wxDocManager;
class wxEvtHandler;
class wxMenu;

class CViewHost {
public:
    virtual ~CViewHost() = default;

    // The master view context (one per application).
    virtual CViewContext& GetViewContext() = 0;
    virtual CAdvancedSettingsRecord GetAdvancedSettings() const = 0;
    // The application setting "Auto Reduce Points".
    virtual bool GetAutoReducePoints() const { return true; }
    // The application setting "Preview Mode": 1 items draw simplified while a
    // drag transforms them, 0 always in full.
    virtual int GetPreviewMode() const { return 1; }
    // The frame's settings record of a tool (ToolId), or null for a tool
    // without one.
    virtual CToolSettings* GetToolSettings(int toolId) = 0;
    virtual CSelectionToolSettings& GetSelectionToolSettings() = 0;
    // The state of the current tool's options (0 after the selection is
    // cleared).
    virtual void SetToolState(int state) = 0;
    // The turn in degrees of the last step of a rotate gesture, for the
    // transform options. Neutral: forgotten.
    virtual void SetGestureRotation(double /*degrees*/) {}
    // The Angle Snap toggle and the angle increment in degrees of the
    // application settings.
    virtual bool GetAngleSnap() const = 0;
    virtual int GetAngleIncrement() const = 0;
    // The ruler unit chosen in the frame (RulerUnitValue), shared by all maps.
    virtual int GetRulerUnit() const = 0;
    virtual void SetRulerUnit(int /*unit*/) {}
    // The properties clipboard all maps share; null leaves each view with
    // one of its own.
    virtual CPropertiesClipboard* GetPropertiesClipboard() { return nullptr; }
    virtual CPictureLibrary* GetFeatureLibrary() const = 0;
    virtual CPictureLibrary* GetTextureLibrary() const = 0;
    virtual CPictureLibrary* GetBorderLibrary() const = 0;
    // The layers window's type-group expand states.
    virtual std::vector<bool> GetLayerGroupStates() const = 0;
    // Copy and Cut fill the clipboard, Paste reads it; the transfer list
    // carries items into a new map.
    virtual std::vector<CItem*>& GetClipboard() = 0;
    virtual std::vector<CItem*>& GetTransferList() = 0;
    // Cut filled the clipboard last (Copy and the layers pane's Paste clear
    // it): the first paste after a cut keeps the items' names. Neutral:
    // never cut.
    virtual bool GetClipboardWasCut() const { return false; }
    virtual void SetClipboardWasCut(bool /*cut*/) {}
    virtual wxDocManager* GetDocumentManager() const = 0;
    // The frame in which map views open their tabs.
    virtual wxAuiMDIParentFrame* GetParentFrame() const = 0;
    // New context menus of the map and of a guideline; the caller shows and
    // destroys them.
    virtual wxMenu* BuildMapContextMenu() = 0;
    virtual wxMenu* BuildGuidelineContextMenu() = 0;
    // Where the view's events go.
    virtual wxEvtHandler* GetEventSink() = 0;
    // The view whose first update is running (null when none): the frame
    // falls back on it while no view is active.
    virtual void SetUpdatingView(CQLMView* view) = 0;
    virtual CQLMView* GetUpdatingView() const = 0;
    // Runs a large merge of paths (0 union, 1 intersection, 2 difference)
    // of the active view behind a progress dialog. A host without a dialog
    // merges at once.
    virtual void MergeWithProgress(int mode);
    // Shows the Zoom To dialog with percent; true and the chosen percentage
    // in percent on OK. Neutral: nothing shown, false.
    virtual bool AskZoomPercent(double& /*percent*/) { return false; }
    // Shows the rename dialog with name; true and the name typed on OK.
    // Neutral: nothing shown, false.
    virtual bool AskNewName(wxString& /*name*/) { return false; }
    // Shows the relink-image dialog with a feature's picture; true and the
    // chosen picture on Relink and Yes. Neutral: nothing shown, false.
    virtual bool AskRelinkImage(CFeatureImageRef& /*ref*/) { return false; }
    // Shows the Reduce Points dialog; true and the range in map pixels on
    // OK. Neutral: nothing shown, false.
    virtual bool AskReduceRange(double& /*range*/) { return false; }
    // Shows the Metadata dialog with metadata; true and the edited texts on
    // OK. Neutral: nothing shown, false.
    virtual bool EditMetadata(CMapMetadata& /*metadata*/) { return false; }
    // Asks for a new guideline on map; true, with its orientation and
    // position, on OK. Neutral: nothing shown, false.
    virtual bool AskNewGuideline(const CMapSettings& /*map*/, bool& /*vertical*/, double& /*position*/)
    {
        return false;
    }
    // The map-wide option dialogs: each shows its record and, on OK, gives
    // true with the record as the user left it. Neutral: nothing shown,
    // false.
    // Border Options, on a map of these settings.
    virtual bool EditBorder(CMapBorder& /*border*/, const CMapSettings& /*map*/) { return false; }
    // Shoreline Options; the canvas and the top-level items draw its
    // preview.
    virtual bool EditShorelineSettings(CShorelineSettings& /*settings*/, const CCanvasProperties& /*canvas*/,
                                       const std::vector<CItem*>& /*items*/)
    {
        return false;
    }
    // Guideline Options: the look all guidelines share.
    virtual bool EditGuidelineProperties(CGuidelineProperties& /*properties*/) { return false; }
    // Item Labels: the label styles, and the items whose own label switches
    // the dialog turns; itemsChanged says whether it turned any, also when
    // the answer is false (Cancel).
    virtual bool EditLabelStyles(CLabelStyleSet& /*styles*/, const std::vector<CItem*>& /*items*/,
                                 bool& /*itemsChanged*/)
    {
        return false;
    }
    // The notes list of the item named name. True when New or Open ended it:
    // an EditItemNoteEvent for the editor is then on its way to the frame.
    // Either way notes come back as the list holds them, and deleted says
    // whether the user deleted any. Neutral: nothing shown, false, the
    // notes as they came.
    virtual bool ShowItemNotes(const wxString& /*name*/, std::vector<CItemNote>& /*notes*/, bool& deleted)
    {
        deleted = false;
        return false;
    }
    // The note editor on a copy of note; true and the edited note in edited
    // on OK. A note too long for the editor is told of, and not copied
    // (false).
    virtual bool EditNote(const CItemNote& /*note*/, CItemNote& /*edited*/) { return false; }
    // The note the note editor holds now, as OK would keep it (the title,
    // type and body its controls show), into note; false while no editor
    // is open. Neutral: false.
    virtual bool GetNoteBeingEdited(CItemNote& /*note*/) const { return false; }
    // Shows the Grid Options dialog with settings for a map of mapSize at
    // resolution (pixels per inch); true and the edited settings on OK.
    // Neutral: nothing shown, false.
    virtual bool EditGridSettings(CGridSettings& /*settings*/, const wxSize& /*mapSize*/, double /*resolution*/)
    {
        return false;
    }
    // Full-screen mode, and leaving it (the pane layout saved on entering
    // comes back). Neutral: never in full screen.
    virtual bool IsFullScreenMode() const { return false; }
    virtual void LeaveFullScreen() {}
    // The tool options of a tool (kind, id) show its settings afresh.
    virtual void UpdateToolOptions(int /*toolKind*/, int /*toolId*/) {}
    // A node of the layers tree dropped under another parent: the dragged
    // node and the place it goes (last: the last move of the gesture).
    // Neutral: nothing moves.
    virtual void MoveItemToParent(const CLayerNode& /*dragged*/, const CLayerNode& /*target*/, bool /*last*/) {}
    // The theme whose presets the preset palette shows, which the save-preset
    // dialog preselects. Neutral: none (empty).
    virtual wxString GetShownPresetTheme() const { return wxString(); }
};

// Installs (or, with null, removes) the host. Not owned. Main thread only.
void SetViewHost(CViewHost* host);
CViewHost* GetViewHost();
