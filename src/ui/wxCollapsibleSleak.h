// A collapsible section of a property panel: a header strip painted by the
// control (expander box with a plus or minus sign, the label and, at its
// right end, an optional tri-state check box that switches the whole
// property group on or off) over a pane that holds the owner's controls.
//
// A click on the header check box changes only the check box and posts a
// wxEVT_BUTTON with the section's id (its integer is 1 when the click
// resolved an undetermined state, so the owner applies the new state even
// when it equals the stored one); a click anywhere else on the header
// expands or collapses the section and sends wxEVT_COLLAPSIBLEPANE_CHANGED
// at once. Sections start collapsed.
#pragma once

#include "ui/KeptThemeAttributes.h"

#include <wx/collpane.h>
#include <wx/colour.h>
#include <wx/containr.h>
#include <wx/validate.h>

#include <functional>

class wxBoxSizer;
class wxCheckBox;
class wxPanel;

class wxCollapsibleSleak : public wxNavigationEnabled<wxCollapsiblePaneBase> {
public:
    // States of the header check box.
    enum { CHECK_UNCHECKED = 0, CHECK_CHECKED = 1, CHECK_UNDETERMINED = 2 };

    wxCollapsibleSleak() { Init(); }
    wxCollapsibleSleak(wxWindow* parent, wxWindowID id, const wxString& label,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCP_DEFAULT_STYLE, const wxValidator& validator = wxDefaultValidator,
                       const wxString& name = wxASCII_STR(wxCollapsiblePaneNameStr))
    {
        Init();
        Create(parent, id, label, pos, size, style, validator, name);
    }
    ~wxCollapsibleSleak() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCP_DEFAULT_STYLE,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxCollapsiblePaneNameStr));

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }

    // Apply to the pane, its children and their children (two levels down)
    // and repaint; the section's own colours stay as they are: the header
    // shades from the parent's background and writes in the pane's
    // foreground.
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    bool Layout() override;
    // A folded section's controls left out of the idle passes.
    bool SendIdleEvents(wxIdleEvent& event) override;
    void Collapse(bool collapse = true) override;
    bool IsCollapsed() const override;
    wxWindow* GetPane() const override;

    // A control of the pane that is costly to make and shows only while
    // the pane is open (a file picker, whose button makes a whole file
    // dialog): make makes it and puts it in the pane's sizer, once, when
    // the section first opens (before it takes its open size) or when
    // MakeOnFirstOpening is called first. An open section makes it at once.
    void SetFirstOpeningMaker(std::function<void()> make);
    void MakeOnFirstOpening();

    // The header check box: shown (painted and clickable), enabled, and its
    // state (CHECK_*). Setting the state repaints and sends nothing.
    void ShowCheckBox(bool show);
    bool IsCheckBoxShown() const { return m_showCheckBox; }
    void EnableCheckBox(bool enable);
    bool IsCheckBoxEnabled() const { return m_checkBoxEnabled; }
    int GetCheckState() const { return m_checkState; }
    void SetCheckState(int state);

    // The header strip (0, 0, width, height) and, inside it, the header check
    // box's rectangle, 3 pixels from the right end and centred vertically.
    wxRect GetHeaderRect() const;
    wxRect GetCheckBoxRect() const;
    // Where the label is written in the header, as wide as its text: it is
    // clipped at the header's right end.
    wxRect GetLabelRect() const;

    // The theme's font and colours for the control, looked up once (and
    // again after a change of the desktop's theme): each device context
    // made on the control asks for all three, and the toolkit looks each up
    // in the widget's style afresh.
    wxVisualAttributes GetDefaultAttributes() const override;

protected:
    wxSize DoGetBestSize() const override;

    // Resizes the section to size and, unless the style forbids it
    // (wxCP_NO_TLW_RESIZE), lays out the top-level window again.
    void OnStateChange(const wxSize& size, bool collapsing);
    // True when a direct child of the pane is a static box.
    bool PaneHasStaticBox() const;
    void DrawHeaderGradient(wxDC& dc, const wxRect& rect, const wxColour& dark, const wxColour& light) const;

private:
    void Init();
    // The hidden check box's size: the size of both painted boxes.
    wxSize BoxSize() const;

    void OnLeftUp(wxMouseEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    wxBoxSizer* m_headerSizer;
    wxString m_label;
    wxCheckBox* m_checkBox;
    wxPanel* m_pane;
    bool m_showCheckBox;
    bool m_checkBoxEnabled;
    int m_checkState;
    std::function<void()> m_firstOpeningMaker;
    // The colours last set on the section, given to what the maker makes.
    wxColour m_paneBackground;
    wxColour m_paneForeground;
    CKeptThemeAttributes m_themeAttributes;

    wxDECLARE_DYNAMIC_CLASS(wxCollapsibleSleak);
    wxDECLARE_EVENT_TABLE();
};
