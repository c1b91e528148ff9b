// A property panel of one record class in a test main frame, over the
// texture folders "Stone" (s0.png to s2.png) and "Brick" (b0.png to b2.png), with the
// change wait run out by the test: what it sent (the event's int and a copy
// of the record), and what a user does to its controls.
#pragma once

#include "render/PictureLibrary.h"
#include "ui/MainFrameEvents.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSet.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/msgdlg.h>
#include <wx/tglbtn.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/GuiTestSupport.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "support/TextureFolders.h"

namespace qlmtest {

// A message box shown while a field was left.
struct RangeBox {
    wxString title;
    wxString text;
    long style;
};

template <class Panel, class Record>
class PanelFixture : public ::testing::Test {
protected:
    void Open(wxWindowID id)
    {
        AddTextureFolders(art, library, sets, {{"Stone", {"s0.png", "s1.png", "s2.png"}}, {"Brick", {"b0.png", "b1.png", "b2.png"}}});
        frame = new CTestMainFrame;
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            if (const auto* record = dynamic_cast<const Record*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record});
            event.Skip();
        });
        panel = new Panel;
        panel->SetTextureSources(&sets, &library);
        panel->Create(frame, id);
        auto timer = std::make_unique<CManualChangeTimer>();
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    void TearDown() override { delete frame; }

    wxWindow* Find(wxWindowID id) const { return panel->FindWindow(id); }
    wxComboSlider* Field(wxWindowID id) const { return panel->GetNumberField(id); }
    // Typing: the text changes as the user types it.
    void Type(wxWindowID id, const wxString& text) { Field(id)->SetValue(text); }
    // Focus leaves the field; the message boxes it showed, answered OK.
    std::vector<RangeBox> Leave(wxWindowID id)
    {
        std::vector<RangeBox> boxes;
        UserHook hook([&](wxDialog* dialog) {
            auto* message = dynamic_cast<wxMessageDialog*>(dialog);
            boxes.push_back({dialog->GetTitle(), MessageOf(dialog), message ? message->GetMessageDialogStyle() : 0});
            return int(wxID_OK);
        });
        wxWindow* field = Find(id);
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
        return boxes;
    }
    void Choose(wxWindowID id, int entry)
    {
        auto* choice = dynamic_cast<wxChoice*>(Find(id));
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetInt(entry);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    void Tick(wxWindowID id, bool on)
    {
        auto* box = dynamic_cast<wxCheckBox*>(Find(id));
        box->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void Toggle(wxWindowID id, bool pressed)
    {
        auto* button = dynamic_cast<wxBitmapToggleButton*>(Find(id));
        button->SetValue(pressed);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetInt(pressed ? 1 : 0);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void PickColour(wxWindowID id, const wxColour& colour)
    {
        auto* button = dynamic_cast<wxColourPickerInvalidCtrl*>(Find(id));
        button->SetColour(colour);
        wxColourPickerEvent picked(button, button->GetId(), colour);
        button->GetEventHandler()->ProcessEvent(picked);
    }
    // The picker's answer: picture of set (the event's int holds the set in
    // the low 16 bits, the picture above).
    void Pick(wxWindow* picker, int set, int picture)
    {
        wxCommandEvent picked(TexturePickedEvent, picker->GetId());
        picked.SetInt(PackTexturePick(set, picture));
        picked.SetEventObject(picker);
        panel->GetEventHandler()->ProcessEvent(picked);
    }

    TempFolder art;
    CPictureLibrary library;
    std::vector<std::unique_ptr<CTextureSet>> sets;
    CTestMainFrame* frame = nullptr;
    Panel* panel = nullptr;
    CManualChangeTimer* wait = nullptr;
    std::vector<std::pair<int, Record>> sent;
};

}  // namespace qlmtest
