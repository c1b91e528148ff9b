// The fixture of the tests of an options toolbar: the toolbar in a shown
// frame of its own, the resource folder of the source tree, and a recorder
// in the place of the main frame's event handler that keeps what the
// toolbar posts. Include it last: it brings the GUI test support, whose X11
// headers define macros that clash with other names.
#pragma once

#include "render/DataFolders.h"
#include "support/EventRecorder.h"
#include "ui/MainFrameEvents.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/tglbtn.h>

#include <vector>

#include "support/GuiTestSupport.h"

namespace qlmtest {

template <class Bar>
class ToolbarFixture : public ::testing::Test {
protected:
    // Opens the frame of the size with the toolbar of the window id.
    void Open(int id, const wxSize& size)
    {
        resources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Toolbar"), wxPoint(40, 40), size);
        bar = new Bar(frame, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        frame->Show();
        previous = SetEventSinkOverride(&recorder);
        Flush();
    }
    // The toolbar's control of the window id.
    wxWindow* Control(int id) { return bar->FindWindow(id); }
    // What the user's touch does: the toggle flips, the entry is chosen,
    // the box is set; then the control tells the toolbar.
    void ClickToggle(int id)
    {
        auto* toggle = dynamic_cast<wxBitmapToggleButton*>(Control(id));
        ASSERT_NE(toggle, nullptr) << id;
        toggle->SetValue(!toggle->GetValue());
        Tell(id, wxEVT_TOGGLEBUTTON, toggle->GetValue());
    }
    void ChooseEntry(int id, int entry)
    {
        auto* choice = dynamic_cast<wxChoice*>(Control(id));
        ASSERT_NE(choice, nullptr) << id;
        choice->SetSelection(entry);
        Tell(id, wxEVT_CHOICE, entry);
    }
    void TickBox(int id, bool on)
    {
        auto* box = dynamic_cast<wxCheckBox*>(Control(id));
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(on);
        Tell(id, wxEVT_CHECKBOX, on ? 1 : 0);
    }
    // The records of the class posted to the main frame since the last
    // call; each must carry the item type.
    template <class Record>
    std::vector<Record> PostedRecords(int itemType)
    {
        std::vector<Record> out;
        for (const auto& event : recorder.events)
            if (auto* settings = dynamic_cast<CToolSettingsEvent*>(event.get())) {
                EXPECT_EQ(settings->GetInt(), itemType);
                const auto* record = dynamic_cast<const Record*>(settings->GetSettings());
                EXPECT_NE(record, nullptr);
                if (record)
                    out.push_back(*record);
            }
        recorder.events.clear();
        return out;
    }
    void TearDown() override
    {
        SetEventSinkOverride(previous);
        SetResourceFolder(resources);
        if (frame)
            frame->Destroy();
        Flush();
    }

    wxString resources;
    wxFrame* frame = nullptr;
    Bar* bar = nullptr;
    EventRecorder recorder;
    wxEvtHandler* previous = nullptr;

private:
    void Tell(int id, wxEventType type, int value)
    {
        wxCommandEvent event(type, id);
        event.SetInt(value);
        event.SetEventObject(Control(id));
        Control(id)->GetEventHandler()->ProcessEvent(event);
        Flush();
    }
};

}  // namespace qlmtest
