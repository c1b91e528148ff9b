// The placement of a spiral or platform staircase with the pointer, for
// the first-use tests that place one (the Stairs Tool picked, its bar on
// Spiral or Platform): pressed at the centre and dragged drop down and as
// far across (so the ratio alone sets the width), then its start clicked
// below the centre and its end left of it (a quarter ring).
#pragma once

#include <gtest/gtest.h>

#include "items/stairs/StairsItem.h"
#include "view/QLMView.h"

#include <wx/uiaction.h>

#include <cmath>

#include "app/FirstUseFixture.h"

namespace qlmtest::firstuse {

template <class Base>
class TArcStairsFirstUse : public Base {
protected:
    void PlaceArcStaircase(const PointF& c, float drop)
    {
        CQLMView* view = this->view;
        auto* drawing = dynamic_cast<CStairsItem*>(view->GetInProgressItem(int(ItemType::Stairs)));
        ASSERT_NE(drawing, nullptr);
        wxUIActionSimulator sim;
        this->HoverMap(c);
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return drawing->GetPlacementState() == CStairsItem::kCentreSet; }));
        const PointF to(c.X + drop, c.Y + drop);
        sim.MouseMove(view->GetCanvas()->ClientToScreen(this->CanvasPoint(to)));
        const bool followed = PumpUntil([&] {
            const PointF q = view->GetViewContext().CursorPoint;
            return std::fabs(q.X - to.X) <= this->Reach() && std::fabs(q.Y - to.Y) <= this->Reach();
        });
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(followed);
        ASSERT_TRUE(PumpUntil([&] { return drawing->GetPlacementState() == CStairsItem::kSizeSet; }));
        this->ClickMap(PointF(c.X, c.Y + 30));
        ASSERT_TRUE(PumpUntil([&] { return drawing->GetPlacementState() == CStairsItem::kStartAngleSet; }));
        this->ClickMap(PointF(c.X - 30, c.Y));
    }
};

}  // namespace qlmtest::firstuse
