// The fixture of the drawing tools' GUI tests: a map of 600 x 400 at the
// canvas corner (zoom 1, no centring) whose grid covers the whole map, with
// one drawn landmass over (100, 100)-(500, 350); no event is left from the
// set-up.
#pragma once

#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassTestItems.h"

#include <string>
#include <vector>

#include "view/MapFrameTest.h"

namespace qlmtest {

class LandMapTest : public MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        m_frame->advanced.SetCenterWhenZoomedOut(false);
        view = m_frame->NewMap(wxSize(600, 400));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        doc->ResetUndo(50);
        doc->GetGrid().Width = 600;
        doc->GetGrid().Height = 400;
        auto& items = doc->GetDocVars().GetItems();
        items.push_back(MakeLandmass(100, 100, 400, 250));
        land = items.back().get();
        land->SetId(++lastId);
        Flush();
        m_frame->ClearEvents();
    }

    // The tool in the given tool mode.
    void UseTool(int tool, int toolMode)
    {
        view->GetViewContext().ToolId = tool;
        view->GetViewContext().ToolKind = toolMode;
        Flush();
    }

    // A new child of the landmass, hit by its shape, with a name and an id.
    template <class T>
    THitChild<T>& Child(float x, float y, float w, float h, const wchar_t* name)
    {
        auto& child = AddChild<T>(*land, x, y, w, h);
        child.SetName(name);
        child.SetId(++lastId);
        return child;
    }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CLandmassItem* land = nullptr;
    // Ids of their own, far from those of the program's counter.
    int lastId = 900000;
};

}  // namespace qlmtest
