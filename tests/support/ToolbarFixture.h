// The fixture of the tests of an options toolbar: the toolbar in a shown
// frame of its own, the resource folder of the source tree, and a recorder
// in the place of the main frame's event handler that keeps what the
// toolbar posts. Include it last: it brings the GUI test support, whose X11
// headers define macros that clash with other names.
#pragma once

#include "render/DataFolders.h"
#include "support/EventRecorder.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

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
};

}  // namespace qlmtest
