// Tools > "Reduce Points...": the range comes from the host's dialog; the
// selected item nearest the top of the map (or the selected children of
// one item) lose the points lying within that range of each other, as one
// undo step, and the user reads the point counts before and after.
#include "view/PathCommands.h"
#include "view/QLMView.h"
#include "view/MessageBoxes.h"
#include "view/ViewChange.h"
#include "view/ViewHost.h"

#include "items/base/Item.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "records/ItemTypes.h"

#include <vector>

using Gdiplus::RectF;

namespace {

// Reduces the selected children of parent, and those of children that hold
// selected children in turn; adds up the counts.
bool ReduceSelectedChildren(CItem& parent, double range, int& before, int& after, std::vector<RectF>& dirty)
{
    std::vector<CItem*> children;
    parent.CollectChildren(children);
    bool changed = false;
    for (CItem* child : children) {
        if (!child)
            continue;
        int b = 0, a = 0;
        RectF area(0, 0, 0, 0);
        if (child->IsSelected()) {
            const bool reduced = child->ReducePoints(b, a, area, range);
            before += b;
            after += reduced ? a : b;
            if (reduced)
                dirty.push_back(area);
            changed |= reduced;
        } else if (child->HasSelectedChildren()) {
            changed |= ReduceSelectedChildren(*child, range, before, after, dirty);
        }
    }
    if (changed)
        parent.RebuildComposite(false, wxString());
    return changed;
}

}  // namespace

bool CPathCommands::ReduceSelectedPoints(double range, int& before, int& after)
{
    before = after = 0;
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (!item)
            continue;
        if (item->IsSelected()) {
            const CShorelineSettings shore = m_view.GetShorelineSettings();
            // The map root has no shoreline: only its outline's area counts.
            const bool ground = item->IsBaseLandmass();
            const RectF old = ground ? RectF(0, 0, 0, 0) : item->GetExtentWithShoreline(shore);
            RectF dirty(0, 0, 0, 0);
            if (!item->ReducePoints(before, after, dirty, range))
                return false;
            if (ground) {
                m_view.AddChangedArea(dirty, false);
            } else {
                m_view.AddChangedArea(old, false);
                m_view.AddChangedArea(item->GetExtentWithShoreline(shore), false);
            }
            m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_REDUCE_POINTS, int(ItemType::Landmass))
                             .Redraw(DRAW_MAP_AREA));
            return true;
        }
        if (item->HasSelectedChildren()) {
            const int type = item->GetSelectedChildrenType();
            std::vector<RectF> dirty;
            if (!ReduceSelectedChildren(*item, range, before, after, dirty))
                return false;
            for (const RectF& area : dirty)
                m_view.AddChangedArea(area);
            m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_REDUCE_POINTS, type).Redraw(DRAW_MAP_AREA));
            return true;
        }
    }
    return false;
}

void CPathCommands::OnReducePoints(wxCommandEvent&)
{
    double range = 0;
    if (!m_view.m_mainFrame || !m_view.m_mainFrame->AskReduceRange(range))
        return;
    int before = 0, after = 0;
    if (!ReduceSelectedPoints(range, before, after)) {
        ShowMessageBox(_("Reduce points operation was not able to simplify shape"), false);
        return;
    }
    ShowMessageBox(_("Reduce points successful:") + wxS("\n") + _("  Original Point Count: ") +
                       wxString::Format(wxS("%d"), before) + wxS("\n") + _("  Final Point Count: ") +
                       wxString::Format(wxS("%d"), after) + wxS("\n"),
                   false);
}
