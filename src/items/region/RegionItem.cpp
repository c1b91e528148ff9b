// What the areas drawn like a region share: the records of other types
// whose look they take, and the guide of an outline-less selected area.
#include "items/region/RegionItem.h"

namespace area_look {

namespace {

// The line that shows an outline-less area while it is transformed.
constexpr Gdiplus::ARGB kGuideColor = 0x64000000;
constexpr Gdiplus::REAL kGuideWidth = 2.0f;

}  // namespace

bool TakeForeignLook(ItemType receiver, const CItemProperties& record, CSolidFillProp& fill, COutlineProp& outline,
                     CSoftEdgeProp& edge, CTextureProp& texture)
{
    const std::optional<CRecordLook> look = record.LookGivenTo(receiver);
    if (!look)
        return false;
    if (look->fill)
        fill = *look->fill;
    if (look->outline)
        outline = *look->outline;
    if (look->softEdge)
        edge = *look->softEdge;
    if (look->texture)
        texture = *look->texture;
    return true;
}

void DrawSelectionGuide(Gdiplus::Graphics* graphics, const CViewContext& view, bool selected, bool outlineShown,
                        const Gdiplus::GraphicsPath* path, double zoom)
{
    const bool shapePoints =
        view.ShowsShapePoints() && view.PointsEditSettings.PointSet == TARGET_CONTROL_POINTS;
    if (!graphics || !selected || outlineShown || !(view.ShowsTransformBox() || shapePoints))
        return;
    const std::unique_ptr<Gdiplus::GraphicsPath> device = drawn_area::DevicePath(path, zoom, Gdiplus::PointF(0, 0));
    Gdiplus::Pen pen(Gdiplus::Color(kGuideColor), kGuideWidth);
    graphics->DrawPath(&pen, device.get());
}

}  // namespace area_look

CRegionItem::CRegionItem() = default;
CRegionItem::CRegionItem(const CRegionItem& other) = default;
CRegionItem& CRegionItem::operator=(const CRegionItem& other) = default;
CRegionItem::~CRegionItem() = default;
