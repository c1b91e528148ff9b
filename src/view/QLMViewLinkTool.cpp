// The link tool and the opening of links: a press puts the marker of the
// tool's link at the press, asks for the file and places a copy of the link
// into the item under the marker; the hover moves the marker; the link
// under the pointer that a double click with the Select or Transform tool
// opens.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "view/ViewEvents.h"

#include <wx/filedlg.h>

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

const wxString& CQLMView::GetLinkFileFilter()
{
    static const wxString filter =
        wxS("All Supported Formats|*.qlm;*.pdf;*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif|"
            "Quillmere (*.qlm)|*.qlm|PDF (*.pdf)|*.pdf|PNG (*.png)|*.png|"
            "JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|"
            "BMP (*.bmp)|*.bmp|GIF (*.gif)|*.gif||");
    return filter;
}

void CQLMView::OnLinkToolDown(const PointF& point)
{
    auto* link = m_doc ? ItemCast<CLinkItem>(GetInProgressItem(kLink)) : nullptr;
    if (!link)
        return;
    link->SetViewState(CViewContext(GetViewContext()));
    link->MoveTo(point, false);
    wxString path;
    {
        wxFileDialog dialog(nullptr, wxASCII_STR(wxFileSelectorPromptStr), wxString(), wxString(), GetLinkFileFilter(),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return;
        path = dialog.GetPath();
    }
    if (path.empty())
        return;
    CLinkProperties record;
    record = link->CopyProperties();
    record.SetFile(path);
    link->ApplyProperties(&record);
    PlaceLink(link);
}

void CQLMView::LinkToolHover(const PointF& point)
{
    auto* link = m_doc ? ItemCast<CLinkItem>(GetInProgressItem(kLink)) : nullptr;
    if (link) {
        const RectF before = link->GetDrawnBounds(true);
        link->SetCursorPosition(point);
        link->MoveTo(point, true);
        m_redraw.Invalidate(before);
        m_redraw.Invalidate(link->GetDrawnBounds(true));
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, PointF(-1, -1));
    }
    GetViewContext().CursorId = 10;
}

CItem* CQLMView::FindLinkAt(const PointF& p)
{
    const CViewContext context = GetViewContext();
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

void CQLMView::OpenLinkAt(const PointF& p)
{
    if (auto* link = ItemCast<CLinkItem>(FindLinkAt(p)); link && m_mainFrame)
        PostEventToMainFrame(COpenLinkedFileEvent(link->GetLinkedPath()));
}
