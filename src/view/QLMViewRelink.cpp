// Edit > "Relink Image...": the selected feature's picture is replaced, on
// every feature of the map that shows it, by one chosen in the relink
// dialog the host shows; the change is one undo step.
#include "view/QLMView.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/ItemTypes.h"

using Gdiplus::RectF;

void CQLMView::OnRelinkImage(wxCommandEvent&)
{
    CItem* item = HasMultipleSelection() ? nullptr : GetSelectedItem();
    if (!item || item->GetType() != int(ItemType::Feature) || !m_mainFrame)
        return;
    auto* feature = static_cast<CFeatureItem*>(item);
    if (feature->GetType() == CFeatureItem::FEATURE_INSTANCE_SET)
        return;
    const RectF box = feature->GetSelectionBoxRect();
    RectF dirty(box.X - 1, box.Y - 1, box.Width + 2, box.Height + 2);
    feature->AddDrawnExtent(dirty);
    const CFeatureImageRef oldRef = feature->CopyProperties().GetPicture();
    CFeatureImageRef newRef = oldRef;
    if (!m_mainFrame->AskRelinkImage(newRef))
        return;
    std::vector<int> ids;
    for (int i = 0; i < GetItemCount(); ++i) {
        const RectF area = Top(i)->RelinkFeatureImages(oldRef, newRef, ids);
        if (area.Width != 0 && area.Height != 0)
            RectF::Union(dirty, dirty, area);
    }
    // The same picture chosen again, or every feature locked: no step.
    if (ids.empty())
        return;
    AddChangedArea(dirty);
    PostSelectionChanged(0);
    RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE, int(ItemType::Feature))
                     .Ids(std::vector<int32_t>(ids.begin(), ids.end()))
                     .Rect(dirty)
                     .Redraw(DRAW_MAP_AREA));
}
