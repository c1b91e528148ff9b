// The opening of links: the link under the pointer that a double click
// with the Select or Transform tool opens.
#include "view/tools/PlacementTools.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "records/ItemTypes.h"
#include "view/ViewEvents.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kLink = int(ItemType::Link);

// The last link of the vector that p hits, from the topmost.
CItem* TopLinkHit(const std::vector<CItem*>* links, const PointF& p, const CViewContext& context)
{
    if (!links)
        return nullptr;
    for (auto it = links->rbegin(); it != links->rend(); ++it)
        if (*it && (*it)->HitTest(p, CViewContext(context)))
            return *it;
    return nullptr;
}

}  // namespace

CItem* CLinkTool::FindLinkAt(const PointF& p)
{
    const CViewContext context = Context();
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* land = Top(i);
        if (CItem* hit = TopLinkHit(land->GetChildrenOfType(kLink), p, context))
            return hit;
        std::vector<CItem*> parents;
        land->CollectChildParents(parents);
        for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
            CItem* parent = *it;
            if (!parent || !parent->HitTest(p, CViewContext(context)))
                continue;
            const std::vector<CItem*>* links = CParentItem::AsParent(parent)->GetChildrenOfType(kLink);
            if (!links)
                continue;
            // The first child parent that can hold links ends the search.
            return TopLinkHit(links, p, context);
        }
    }
    return nullptr;
}

void CLinkTool::OpenLinkAt(const PointF& p)
{
    if (auto* link = ItemCast<CLinkItem>(FindLinkAt(p)); link && Host())
        PostEventToMainFrame(COpenLinkedFileEvent(link->GetLinkedPath()));
}
