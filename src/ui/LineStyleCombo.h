// A read-only drop-down list whose entries are drawn as samples, not text:
// a stroke in one of the five dash styles (kind 1, the default), or a piece
// of railroad track in one of the seven railroad styles (kind 0); any other
// kind draws only the background. The selected index is the style number.
// The owner fills the entries (their texts are never shown) and may select
// -1 for a field whose items differ: the closed list then shows no sample
// until a real index is selected or the user picks an entry.
#pragma once

#include <wx/odcombo.h>

#include <cstdint>

class CLineStyleCombo : public wxOwnerDrawnComboBox {
public:
    enum SampleKind : uint8_t { kRailroadStyles = 0, kDashStyles = 1 };

    CLineStyleCombo(wxWindow* parent, wxWindowID id);
    ~CLineStyleCombo() override;

    // Which samples the entries show; set before filling the list.
    void SetSampleKind(uint8_t kind) { m_sampleKind = kind; }
    uint8_t GetSampleKind() const { return m_sampleKind; }

    // A negative index selects entry 0 but shows an empty face.
    void SetSelection(int index) override;
    using wxOwnerDrawnComboBox::SetSelection;
    bool IsUndetermined() const { return m_undetermined; }

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    void OnComboBox(wxCommandEvent& event);

    bool m_undetermined = false;
    uint8_t m_sampleKind = kDashStyles;

    wxDECLARE_EVENT_TABLE();
};
