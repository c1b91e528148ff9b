// The fixture of the tool tests that work on one landmass: a map of
// 600 x 400 with a landmass over (100, 100)-(500, 350) and a tool chosen,
// shown at its actual size from the canvas's top-left corner.
#pragma once

#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassTestItems.h"

// Last: its X11 headers define macros that clash with the names above.
#include "view/MapFrameTest.h"

namespace qlmtest {

class LandMapTest : public MapFrameTest {
protected:
    // The map, its landmass (with an id far from the program's counter) and
    // the tool in the given tool mode.
    void OpenMap(int tool, int toolMode)
    {
        // Canvas pixels are map units.
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(600, 400));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        doc->ResetUndo(50);
        auto& items = doc->GetDocVars().GetItems();
        items.push_back(MakeLandmass(100, 100, 400, 250));
        land = items.back().get();
        land->SetId(900001);
        view->GetViewContext().ToolId = tool;
        view->GetViewContext().ToolKind = toolMode;
        Flush();
    }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* land = nullptr;
};

}  // namespace qlmtest
