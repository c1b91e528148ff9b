// The view's canvas setter: the canvas takes the record, its cache is
// rebuilt and the map repainted, and the change is one undoable step.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "map/CanvasProperties.h"
#include "view/MapWindow.h"

#include "view/MapFrameTest.h"

using qlmtest::Settle;

namespace {

CCanvasProperties Coloured(CCanvasProperties canvas, uint32_t color)
{
    CSolidFillProp fill = canvas.GetFill();
    fill.SetColor(color);
    canvas.SetFill(fill);
    return canvas;
}

class CanvasSetterTest : public qlmtest::MapFrameTest {
protected:
    void SetUp() override
    {
        MapFrameTest::SetUp();
        view = m_frame->NewMap(wxSize(300, 200));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        Settle();
    }
    // The map bitmap after the view has painted.
    Gdiplus::ARGB MapPixel(int x, int y)
    {
        Settle();
        view->PaintToBuffer();
        Gdiplus::Bitmap* bitmap = view->GetMapBitmap();
        const wxPoint origin = view->GetMapBitmapOrigin();
        return bitmap ? qlmtest::PixelAt(*bitmap, x - origin.x, y - origin.y) : 0;
    }
    int Steps() const { return doc->GetUndoHistory().GetNewest() - doc->GetUndoHistory().GetOldest(); }

    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

}  // namespace

TEST_F(CanvasSetterTest, ChangesInARowMakeOneMapStepAndUndoBringsTheColourBack)
{
    EXPECT_EQ(MapPixel(150, 100), 0xFF54707Bu);
    const int before = Steps();

    view->SetCanvasProperties(Coloured(view->GetCanvasProperties(), 0xFF112233), true);
    EXPECT_EQ(MapPixel(150, 100), 0xFF112233u);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));
    view->SetCanvasProperties(Coloured(view->GetCanvasProperties(), 0xFF445566), true);
    view->SetCanvasProperties(Coloured(view->GetCanvasProperties(), 0xFF778899), true);
    EXPECT_EQ(Steps(), before + 1) << "amended";
    EXPECT_EQ(MapPixel(0, 0), 0xFF778899u);
    EXPECT_EQ(MapPixel(299, 199), 0xFF778899u);

    // The same record again: nothing recorded, the map still repainted.
    view->SetCanvasProperties(view->GetCanvasProperties(), true);
    EXPECT_EQ(Steps(), before + 1);

    // A record of another kind that carries nothing for the canvas.
    CItemProperties nothing;
    nothing.SetItemType(ItemType::Label);
    view->SetCanvasProperties(nothing, true);
    EXPECT_EQ(Steps(), before + 1);

    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(MapPixel(150, 100), 0xFF54707Bu);
    EXPECT_EQ(view->GetCanvasProperties().GetFill().GetColor() & 0xFFFFFF, 0x54707Bu);
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_EQ(MapPixel(150, 100), 0xFF778899u);
}
