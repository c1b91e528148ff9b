// Outline following, the hover half: with the last point of the item being
// drawn and the pointer on one existing item, the rubber band runs along that
// item's outline instead of straight, and the hint says so. The click half,
// which appends the traced section, lives with each tool's press.
#include "view/QLMView.h"

#include "records/ItemProperties.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

wxString NameOf(CItem* item)
{
    CItemProperties* properties = item ? item->GetProperties() : nullptr;
    return properties ? properties->GetName().GetName() : wxString();
}

}  // namespace

bool CQLMView::HoverFollowing(const PointF& p, CItem* item, int typeArg, int continueMode)
{
    if (!item)
        return false;
    const PointF last = item->GetLastPoint();
    CItem* a = FindSnapItemAt(last, typeArg);
    CItem* b = FindSnapItemAt(p, typeArg);
    if (a && a == b) {
        wxString name = NameOf(a);
        m_actionHint.Show(p, continueMode, name);
        GraphicsPath section;
        a->GetOutlineSection(&section, nullptr, last, p, item->GetBasePath(), nullptr);
        item->SetStrokePath(&section);
        return section.GetPointCount() > 0;
    }
    if (b) {
        wxString name = NameOf(b);
        m_actionHint.Show(p, HINT_START_FOLLOWING, name);
    }
    return false;
}
