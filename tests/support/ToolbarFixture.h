// The fixture of the tests of an options toolbar: the toolbar in a shown
// frame of its own, the resource folder of the source tree, and a recorder
// in the place of the main frame's event handler that keeps what the
// toolbar posts.
#pragma once

#include "render/DataFolders.h"
#include "support/EventRecorder.h"
#include "ui/MainFrameEvents.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "support/GuiTestSupport.h"

namespace qlmtest {

// Two bitmaps of one size with the same colours.
inline bool SameBitmap(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    return std::equal(x.GetData(), x.GetData() + size_t(3) * size_t(x.GetWidth()) * size_t(x.GetHeight()),
                      y.GetData());
}

// A handler's static event table, which the toolkit keeps to itself, and
// its entries (event type and window id) in table order.
struct StaticEventTable : wxEvtHandler {
    static const wxEventTable* Of(const wxEvtHandler& handler)
    {
        return static_cast<const StaticEventTable&>(handler).GetEventTable();
    }
    static std::vector<std::pair<wxEventType, int>> EntriesOf(const wxEvtHandler& handler)
    {
        std::vector<std::pair<wxEventType, int>> found;
        if (const wxEventTable* table = Of(handler))
            for (const wxEventTableEntry* e = table->entries; e->m_fn; ++e)
                found.emplace_back(e->m_eventType, e->m_id);
        return found;
    }
};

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
    void TearDown() override
    {
        SetEventSinkOverride(previous);
        SetResourceFolder(resources);
        if (frame)
            frame->Destroy();
        Flush();
    }

    wxWindow* Find(int id) { return bar->FindWindow(id); }
    bool Shown(int id) { return Find(id)->IsShown(); }
    bool Pressed(int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetValue(); }
    // A click as the user makes it: wx flips the toggle, then tells.
    void Click(int id)
    {
        auto* toggle = dynamic_cast<wxBitmapToggleButton*>(Find(id));
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetInt(toggle->GetValue());
        event.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(event);
        Flush();
    }
    // A check box of the window in ticked or cleared, as the user does it.
    void Tick(wxWindow* in, int id, bool value)
    {
        auto* box = dynamic_cast<wxCheckBox*>(in->FindWindow(id));
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(value ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
        Flush();
    }
    // A command event of the control, with its int.
    void Send(int id, wxEventType type, int value)
    {
        wxCommandEvent event(type, id);
        event.SetInt(value);
        event.SetEventObject(Find(id));
        Find(id)->GetEventHandler()->ProcessEvent(event);
        Flush();
    }
    // An entry of a choice picked, as the user does it.
    void ChooseEntry(int id, int entry)
    {
        dynamic_cast<wxChoice*>(Find(id))->SetSelection(entry);
        Send(id, wxEVT_CHOICE, entry);
    }
    // Typing: the text changes (its event reaches the owner), then leaving
    // the field when asked.
    void Type(wxComboSlider* field, const wxString& text, bool leave)
    {
        field->SetValue(text);
        if (leave) {
            wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
            lost.SetEventObject(field);
            field->GetEventHandler()->ProcessEvent(lost);
        }
        Flush();
    }
    // The records posted to the main frame since the last call, each
    // checked to carry the tool (of the item type).
    template <class Record>
    std::vector<Record> PostedRecords(ToolId tool)
    {
        std::vector<Record> out;
        for (const auto& event : recorder.events)
            if (auto* settings = dynamic_cast<CToolSettingsEvent*>(event.get())) {
                EXPECT_EQ(settings->GetTool(), tool);
                const auto* record = dynamic_cast<const Record*>(settings->GetSettings());
                EXPECT_NE(record, nullptr);
                if (record)
                    out.push_back(*record);
            }
        recorder.events.clear();
        return out;
    }
    template <class Record>
    std::vector<Record> PostedRecords(int itemType)
    {
        return PostedRecords<Record>(GetToolOfItemType(ItemType(itemType)));
    }

    wxString resources;
    wxFrame* frame = nullptr;
    Bar* bar = nullptr;
    EventRecorder recorder;
    wxEvtHandler* previous = nullptr;
};

}  // namespace qlmtest
