// The tool palette: the pane from which the user picks the current tool. It
// shows the forty tools as bitmap toggle buttons, three to a row, in four
// collapsible sections ("Basic Tools", "Overland Tools", "Dungeon Tools",
// "City Tools"). The buttons of the tools whose items do not draw yet are
// disabled (CItemRegistry::IsToolAvailable). A click makes its button the only pressed one and posts
// ToolChangedEvent (the tool id, its kind) to the main frame, which switches
// the tool and, at the end of every switch, calls SetTool so that the
// palette shows the frame's current tool.
//
// The images are "/Toolwnd Buttons/<image>{,MD,LG}.png" of the resource
// folder, by the UI size. Where the frame is too low for every section (large
// icons, a small screen) the palette scrolls up and down: its docking pane may
// be lower than the tools.
#pragma once

#include "records/ToolId.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <array>

class wxBitmapToggleButton;
class wxCollapsiblePaneEvent;
class wxCollapsibleSleak;
class wxInitDialogEvent;

class CToolWnd : public wxScrolled<wxPanel> {
public:
    static constexpr int kToolCount = TOOL_NONE;
    static constexpr int kSectionCount = 4;
    // The pixel size of a tool image at each UI size.
    static constexpr int kImageSizes[3] = {24, 32, 48};

    CToolWnd() { Init(); }
    CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // The window alone: its sections and buttons are made by the first
    // Build, and until then the UI size and the current tool are only kept.
    struct WithoutControls {};
    CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, WithoutControls);
    ~CToolWnd() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();
    // Makes the sections and buttons, with the images of the UI size and the
    // current tool pressed, and fits the palette to them (not its docking
    // pane); true when they were made now.
    bool Build();
    bool IsBuilt() const { return m_built; }
    // Reads the forty images of the UI size; a size outside 0 to 2 reads
    // nothing. A file that cannot be read leaves a blank image of the size.
    void LoadToolImages();

    // The UI size (0 small, 1 medium, 2 large): reloads and applies the
    // images.
    void SetUISize(int uiSize);
    int GetUISize() const { return m_uiSize; }
    // Puts the images on the buttons again and refits the palette and its
    // docking pane (the buttons made first where they are not). Without
    // layOutFrame the frame is not laid out again for the docked pane's new
    // size: the caller does so next.
    void UpdateToolImages(bool layOutFrame = true);
    // Shows a tool as current unless it already is; posts nothing.
    void SetTool(int toolId);
    // Makes a tool current (an id outside 0 to 39: none); posts nothing.
    void SelectTool(int toolId);
    // No tool current, every button released.
    void ResetTools();
    int GetCurrentTool() const { return m_currentTool; }

    // With apply false writes the fitting size to both outputs; with apply
    // true fits the palette and its docking pane to it.
    void SyncPaneSize(bool apply, wxSize* minimum, wxSize* best);
    // The size of the buttons and sections, the palette's content (the
    // scrolled area).
    wxSize GetContentSize() const;
    // The least height the docking pane is given: the frame lays it out
    // lower than the content where it has no room, and the palette scrolls.
    int GetLeastPaneHeight() const;

    // The button of a tool (null for ids outside 0 to 39), its image, and a
    // section by its display position.
    wxBitmapToggleButton* GetToolButton(int toolId) const;
    const wxBitmap& GetToolImage(int toolId) const;
    wxCollapsibleSleak* GetSection(int index) const;
    // The path of a tool's image file at a UI size.
    static wxString GetToolImagePath(int toolId, int uiSize);
    // The tooltip of a tool's button: its name, and for a tool whose items
    // do not draw yet (its button is disabled) that it is not available yet.
    static wxString GetToolTip(int toolId);

private:
    bool CreateWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void SetToolTips();
    // The docking pane fitted to the size given, as low as the frame needs.
    void FitPane(const wxSize& size, bool updateWhenDocked, bool noUpdateWhenFloating);
    // Widens the docked pane by its scroll bar while the bar shows.
    void MakeRoomForScrollBar();
    // Puts the images on the buttons and fits the buttons and sections to
    // them.
    void FitButtonsToImages();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnPaneChanged(wxCollapsiblePaneEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnToolButton(wxCommandEvent& event);

    int m_currentTool = TOOL_NONE;
    int m_uiSize = 0;
    bool m_built = false;
    // The buttons and sections were fitted to the images last read: showing
    // the palette again only refits the palette and its pane.
    bool m_imagesFitted = false;
    // By ToolId.
    std::array<wxBitmap, kToolCount> m_images;
    std::array<wxCollapsibleSleak*, kSectionCount> m_sections{};
    std::array<wxBitmapToggleButton*, kToolCount> m_buttons{};

    wxDECLARE_EVENT_TABLE();
};

// Sets the size of the docking pane that holds the window: a floating pane's
// frame and floating size, a docked pane's minimum and best size (the least
// height, when given, as its minimum height). Nothing when the window is in
// no docking manager.
void ResizeDockPane(wxWindow* window, const wxSize& size, bool updateWhenDocked, bool noUpdateWhenFloating,
                    int leastHeight = -1);
