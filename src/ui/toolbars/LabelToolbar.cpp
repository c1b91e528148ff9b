/*
 * Lays out the label tool's two placement buttons and its path options, and shows or hides those
 * options by the record's LabelType. A click on either button stores the type, has UpdateControls
 * redo the row and then posts the record.
 */
#include "ui/toolbars/LabelToolbar.h"

#include "records/ItemTypes.h"
#include "ui/toolbars/MapPenPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace {

// The label toolbar has neither edit operations nor Snap to Edge: their ids
// are never bound.
const CDrawingToolbar::Ids kIds = {wxID_NONE,
                                   wxID_NONE,
                                   wxID_NONE,
                                   CLabelToolbar::ID_PEN_TYPE,
                                   CLabelToolbar::ID_PEN_PANEL,
                                   CLabelToolbar::ID_FOLLOWING,
                                   wxID_NONE,
                                   int(ItemType::Label),
                                   L"Label Toolbar"};

}  // namespace

CLabelToolbar::CLabelToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TDrawingToolbar<CLabelToolSettings>(parent, id, pos, size, style, kIds)
{
    BeginControls();
    m_horizontalButton = AddImageToggle(ID_HORIZONTAL, "AlongLine", _("Horizontal"));
    m_customPathButton = AddImageToggle(ID_CUSTOM_PATH, "AlongPath", _("Custom Path"));
    // All five slots of m_pathOnly must be filled before EndControls, since UpdateControls calls
    // Show on each. Both separators share one id, so they are reached by pointer.
    m_pathOnly[0] = AddSeparator(ID_SEPARATOR);
    auto* penLabel = new wxStaticText(this, ID_PEN_LABEL, _("Pen"));
    AddStandardControl(penLabel);
    m_pathOnly[1] = penLabel;
    AddPenTypeChoice();
    m_pathOnly[2] = m_penTypeChoice;
    // The panel stays out of m_pathOnly: shown with the rest, it would reappear for Freehand.
    AddPenPanel();
    m_pathOnly[3] = AddSeparator(ID_SEPARATOR);
    m_followingCheck = AddCheck(ID_FOLLOWING, _("Following"));
    m_pathOnly[4] = m_followingCheck;
    Bind(wxEVT_TOGGLEBUTTON, &CLabelToolbar::OnHorizontal, this, ID_HORIZONTAL);
    Bind(wxEVT_TOGGLEBUTTON, &CLabelToolbar::OnCustomPath, this, ID_CUSTOM_PATH);
    EndControls();
}

void CLabelToolbar::UpdateControls()
{
    // Any type other than kCustomPath is shown as horizontal.
    const bool path = m_settings.LabelType == CLabelToolSettings::kCustomPath;
    m_horizontalButton->SetValue(!path);
    m_customPathButton->SetValue(path);
    // The pen choice, the pen panel (hidden for Freehand) and Following.
    UpdateSharedControls(0);
    for (wxWindow* window : m_pathOnly)
        window->Show(path);
    // Has to follow UpdateSharedControls, which sets the panel's visibility by the pen alone.
    if (!path)
        m_penPanel->Hide();
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CLabelToolbar::OnHorizontal(wxCommandEvent&)
{
    m_settings.LabelType = CLabelToolSettings::kHorizontal;
    // The click has already flipped the button; this sets both from the record, so the chosen one
    // stays pressed.
    UpdateControls();
    NotifySettingsChanged();
}

void CLabelToolbar::OnCustomPath(wxCommandEvent&)
{
    m_settings.LabelType = CLabelToolSettings::kCustomPath;
    UpdateControls();
    NotifySettingsChanged();
}
