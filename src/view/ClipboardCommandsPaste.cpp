// Where a pasted copy lands before its target parent takes it: at the
// pointer, on the anchor of the target, at the map's corner, in the middle of
// a new map, or scaled into a new map made from an area.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/ClipboardCommands.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;

// Labels and features keep their content and only move and resize their
// anchor when a new map scales them.
bool ScalesByPlacement(const CItem& item)
{
    return GetItemTypeRow(ItemType(item.GetType())).anchored;
}

// Half the map's side, halved as whole numbers.
PointF MapMiddle(const wxSize& size)
{
    return PointF(Gdiplus::REAL(size.GetWidth() / 2), Gdiplus::REAL(size.GetHeight() / 2));
}

}  // namespace

void CClipboardCommands::PlacePastedItem(CItem* item, CItem* target, int mode, bool several, const PointF& ref,
                               const RectF& setRect, double scale)
{
    if (!item || !target || !m_view.DocVars())
        return;
    const CViewContext& context = m_view.GetViewContext();
    const wxSize mapSize = m_view.DocVars()->GetMapSettings().Size;
    const CMapGrid grid(m_view.m_doc->GetGrid());
    const bool cellCentre = m_view.m_snapMode == SNAP_CENTER && m_view.m_doc->GetGrid().IsShown();

    PointF p = context.CursorPoint;
    if (cellCentre)
        p = grid.SnapToCellCenter(p, mapSize, context.ControlDown);
    Gdiplus::Matrix toCursor;
    toCursor.Translate(p.X - ref.X, p.Y - ref.Y);

    const RectF b = item->GetBounds(false);
    PointF half(b.Width * 0.5f, b.Height * 0.5f);
    if (cellCentre)
        half = grid.SnapToCellCenter(half, mapSize, context.ControlDown);

    // The anchor: a hollow first selected child of another type, else the
    // target's centre; the map item without a selection gives half the
    // item's size, which puts the item at the map's corner.
    PointF anchor = half;
    if (target->HasSelectedChildren()) {
        CItem* child = target->GetFirstSelectedChild();
        if (child && child->GetType() != item->GetType() && GetParentKind(child->GetType()) == ParentKind::Floor)
            anchor = child->GetCenter(child->GetPath());
        else
            anchor = target->GetCenter(nullptr);
    } else if (!target->IsBaseLandmass()) {
        anchor = target->GetCenter(target->GetPath());
    }
    item->SetPosition(mode == 1 ? anchor : p);

    const bool refresh = item->GetChildCount() <= 0;
    auto moveBy = [&](double dx, double dy) {
        Gdiplus::Matrix m;
        m.Translate(Gdiplus::REAL(dx), Gdiplus::REAL(dy));
        item->ApplyTransform(m, true, refresh, false);
    };
    auto atCursor = [&] {
        if (several)
            item->ApplyTransform(toCursor, true, true, false);
        else
            item->MoveCenterTo(p.X == -1 ? anchor : p, true);
    };
    // Modes 2 and 3 scale into the new map; labels and features by their
    // placement alone.
    auto scaleItem = [&](bool refreshScaled, bool placementOnly) {
        Gdiplus::Matrix grow;
        grow.Scale(Gdiplus::REAL(scale), Gdiplus::REAL(scale));
        if (ScalesByPlacement(*item))
            item->TransformPlacement(grow, false);
        else
            item->ApplyTransform(grow, true, refreshScaled, placementOnly);
    };
    auto toMapMiddle = [&](const RectF& s) {
        const PointF middle = MapMiddle(mapSize);
        return PointF(middle.X - s.X - 0.5f * s.Width, middle.Y - s.Y - 0.5f * s.Height);
    };

    if (!target->IsBaseLandmass()) {
        switch (mode) {
            case 0:
                atCursor();
                break;
            case 1:
                if (several)
                    moveBy(anchor.X - (setRect.X + 0.5 * setRect.Width), anchor.Y - (setRect.Y + 0.5 * setRect.Height));
                else
                    item->MoveCenterTo(anchor, true);
                break;
            case 2: {
                const PointF d = toMapMiddle(m_view.GetClipboardBounds(false));
                Gdiplus::Matrix m;
                m.Translate(d.X, d.Y);
                item->Transform(m, true);
                break;
            }
            case 4:
                if (several) {
                    moveBy(anchor.X - setRect.X, anchor.Y - setRect.Y);
                } else {
                    item->SetPosition(anchor);
                    item->MoveCenterTo(anchor, true);
                }
                break;
            default:
                break;
        }
        return;
    }

    switch (mode) {
        case 0:
            atCursor();
            break;
        case 1:
        case 4: {
            moveBy(-setRect.X, -setRect.Y);
            if (several)
                break;
            const PointF own = target->GetCenter(target->GetPath());
            if (own.X == anchor.X && own.Y == anchor.Y)
                break;
            item->SetPosition(anchor);
            item->MoveCenterTo(anchor, true);
            break;
        }
        case 2: {
            RectF s = m_view.GetClipboardBounds(false);
            s = RectF(Gdiplus::REAL(s.X * scale), Gdiplus::REAL(s.Y * scale), Gdiplus::REAL(s.Width * scale),
                      Gdiplus::REAL(s.Height * scale));
            scaleItem(true, false);
            const PointF d = toMapMiddle(s);
            Gdiplus::Matrix m;
            m.Translate(d.X, d.Y);
            item->ApplyTransform(m, true, true, false);
            break;
        }
        case 3:
            scaleItem(false, true);
            break;
        default:
            break;
    }
}
