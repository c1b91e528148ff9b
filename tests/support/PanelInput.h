// What a user does to a property panel's controls, passed on as the toolkit
// passes it: a field left, a section's header box clicked.
#pragma once

#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <wx/dialog.h>
#include <wx/event.h>

#include <functional>
#include <vector>

#include "support/GuiTestSupport.h"

namespace qlmtest {

// A message box shown while a field was left: caption, text and parent.
struct ShownMessage {
    wxString title;
    wxString text;
    wxWindow* parent;
};

// The focus leaves the field; every message box shown meanwhile is noted
// and answered with OK.
inline std::vector<ShownMessage> LeaveField(wxWindow* field)
{
    std::vector<ShownMessage> shown;
    UserHook hook([&](wxDialog* dialog) {
        shown.push_back({dialog->GetTitle(), MessageOf(dialog), dialog->GetParent()});
        return int(wxID_OK);
    });
    wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
    return shown;
}

// A number typed out of the field's range (nothing is taken while typing:
// waiting() stays false), then the field left: one message captioned
// "Quillmere" names the bounds, and the field shows the nearer one.
inline void ExpectRangeOnLeaving(wxComboSlider* field, const char* typed, const char* bounds, const char* shown,
                                 const std::function<bool()>& waiting)
{
    field->SetValue(wxString::FromUTF8(typed));
    EXPECT_FALSE(waiting()) << "an out-of-range number waits for the field to be left";
    const std::vector<ShownMessage> boxes = LeaveField(field);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, wxS("Quillmere"));
    ASSERT_NE(boxes[0].parent, nullptr);
    EXPECT_EQ(wxGetTopLevelParent(boxes[0].parent), wxGetTopLevelParent(field));
    EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(bounds) +
                                 wxS(" is required. Replaced with closest value."));
    EXPECT_EQ(field->GetValue(), wxString::FromUTF8(shown));
}

// Such numbers for a table of fields, each sent at once: clear() before
// each case, sentCount() after it.
template <class Number>
struct TRangeCase {
    Number number;
    const char* typed;
    const char* bounds;
    const char* shown;
};
template <class Number>
void ExpectEachBroughtIntoRange(std::initializer_list<TRangeCase<Number>> cases,
                                const std::function<wxComboSlider*(Number)>& fieldOf,
                                const std::function<bool()>& waiting, const std::function<void()>& clear,
                                const std::function<size_t()>& sentCount)
{
    for (const TRangeCase<Number>& c : cases) {
        SCOPED_TRACE(c.typed);
        clear();
        ExpectRangeOnLeaving(fieldOf(c.number), c.typed, c.bounds, c.shown, waiting);
        EXPECT_EQ(sentCount(), 1u) << "sent at once";
    }
}

// A click on a section's header check box that leaves it in state (the
// box flips before it tells); wasUndetermined: it was undetermined before.
inline void ClickSectionBox(wxWindow* panel, wxCollapsibleSleak* section, int state, int wasUndetermined = 0)
{
    section->SetCheckState(state);
    wxCommandEvent click(wxEVT_BUTTON, section->GetId());
    click.SetInt(wasUndetermined);
    click.SetEventObject(section);
    panel->GetEventHandler()->ProcessEvent(click);
}

}  // namespace qlmtest
