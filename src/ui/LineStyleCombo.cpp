/*
 * Shows list entries as drawn line samples and keeps one flag, m_undetermined, that blanks the
 * closed face. SetSelection sets or clears the flag, a pick by the user clears it through
 * OnComboBox, and OnDrawItem reads it at each paint.
 */
#include "ui/LineStyleCombo.h"

#include "items/road/RailroadItem.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/OwnerDrawnRow.h"

wxBEGIN_EVENT_TABLE(CLineStyleCombo, wxOwnerDrawnComboBox)
    EVT_COMBOBOX(wxID_ANY, CLineStyleCombo::OnComboBox)
wxEND_EVENT_TABLE()

namespace {

// Length the railroad sample runs past each edge (the clip cuts it), and
// the inset of its crossties.
constexpr int kTrackOverhang = 12;
constexpr int kTiesInset = 10;

}  // namespace

CLineStyleCombo::CLineStyleCombo(wxWindow* parent, wxWindowID id)
    : wxOwnerDrawnComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY,
                           wxDefaultValidator, wxASCII_STR(wxComboBoxNameStr))
{
}

CLineStyleCombo::~CLineStyleCombo() = default;

void CLineStyleCombo::SetSelection(int index)
{
    // Select is called below because SetSelection would call this override again.
    m_undetermined = index < 0;
    if (index < 0) {
        // Entry 0 exists only once the list is filled; an empty list keeps just the flag.
        if (GetCount() > 0)
            Select(0);
        // The face shows nothing now.
        Refresh();
    } else {
        Select(index);
    }
}

void CLineStyleCombo::OnComboBox(wxCommandEvent& event)
{
    if (m_undetermined) {
        m_undetermined = false;
        Refresh(true);
    }
    // Skipped so that the owner's handlers still receive the pick.
    event.Skip();
}

void CLineStyleCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // The flag blanks only the face; rows of the open list keep their samples, so the user can
    // choose among them.
    const bool blankFace = m_undetermined && (flags & wxODCB_PAINTING_CONTROL);
    const Gdiplus::Color foreground = OpaqueColor(GetForegroundColour());
    DrawListRow(*this, dc, rect, flags, [&](Gdiplus::Graphics& graphics, int w, int h) {
        if (blankFace)
            return;
        const auto middle = Gdiplus::REAL(h / 2);
        if (m_sampleKind == kDashStyles) {
            Gdiplus::Pen pen(foreground, 4);
            // Only 0 to 4 are cast to a dash style; an index such as -1 or 5 draws a solid line.
            const bool dashStyle = item >= Gdiplus::DashStyleSolid && item <= Gdiplus::DashStyleDashDotDot;
            pen.SetDashStyle(dashStyle ? static_cast<Gdiplus::DashStyle>(item) : Gdiplus::DashStyleSolid);
            graphics.DrawLine(&pen, 1, middle, Gdiplus::REAL(w), middle);
        } else if (m_sampleKind == kRailroadStyles) {
            CRailroadItem railroad;
            CRailroadProperties record;
            record.SetSize(8);
            record.SetOpacity(100);
            record.SetRailroadStyle(item);
            record.SetColor(foreground.GetValue());
            // In a row 100 wide the track runs from -12 to 112 and the ties from 10 to 90.
            Gdiplus::GraphicsPath track;
            track.AddLine(-kTrackOverhang, middle, Gdiplus::REAL(w + kTrackOverhang), middle);
            Gdiplus::GraphicsPath ties;
            ties.AddLine(kTiesInset, middle, Gdiplus::REAL(w - kTiesInset), middle);
            railroad.DrawTrack(&graphics, &track, &ties, record, 1.0);
        }
    });
}
