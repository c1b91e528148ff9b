// The program's frame with a map of many regions, for the benchmarks of the
// frame's tools. Include it last: it brings the GUI test support, whose X11
// headers define macros that clash with other names.
#pragma once

#include "ProgramFrame.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"

#include "support/GuiTestSupport.h"

namespace qlmbench {

// The program's frame with a new map whose base landmass holds count
// regions spread over it, the layers tree built for them (no view when the
// map did not open).
struct FrameWithRegions {
    FrameWithRegions(int count, const wxSize& size) : count(count), program(size)
    {
        NewMapAnswer answer;
        program.frame->NewMap(1);
        qlmtest::PumpUntil([] { return GetActiveView() != nullptr; });
        qlmtest::Settle();
        view = GetActiveView();
        if (!view)
            return;
        base = view->GetMapDocument()->GetDocVars().GetItems()[0].get();
        for (int i = 0; i < count; ++i)
            qlmtest::AddChild<CRegionItem>(*base, float(i * 37 % 7900), float(i * 53 % 5900), 30, 30);
        wxCommandEvent rebuild(RebuildLayersEvent);
        program.frame->ProcessWindowEvent(rebuild);
    }

    int count;
    ProgramFrame program;
    CQLMView* view = nullptr;
    CParentItem* base = nullptr;
};

}  // namespace qlmbench
