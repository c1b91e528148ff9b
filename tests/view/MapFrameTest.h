// The fixture of the map view's GUI tests: a fresh test main frame for each
// test, closed with all its maps afterwards.
#pragma once

#include "support/TestMainFrame.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"

namespace qlmtest {

class MapFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CTestMainFrame;
        Settle();
    }
    void TearDown() override
    {
        // A gesture left under way keeps the mouse captured; the toolkit's
        // stack of captures must not outlive the windows it names, or the
        // next test's capture reaches a destroyed window.
        while (wxWindow* captured = wxWindow::GetCapture())
            captured->ReleaseMouse();
        m_frame->CloseAllMaps();
        m_frame->Destroy();
        Settle();
    }

    CTestMainFrame* m_frame = nullptr;
};

}  // namespace qlmtest
