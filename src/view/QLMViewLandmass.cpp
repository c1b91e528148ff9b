// Committing a drawn landmass by the landmass tool's edit operation: a new
// top-level landmass, the drawing merged into or cut out of the landmass it
// started in (with a progress dialog for large targets), or several
// landmasses filling the drawn outline.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "records/LayerNode.h"
#include "view/ItemNames.h"
#include "view/MapWindow.h"
#include "view/MessageBoxes.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/intl.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <memory>

using Gdiplus::Bitmap;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A target of this many points or more merges under a progress dialog.
constexpr int kProgressPointCount = 3000;
// Both the dialog's range and the last Update in MergeIntoLandmass use this value. They must
// agree, since wxPD_AUTO_HIDE closes the dialog only when the maximum is reached.
constexpr int kProgressMaximum = 100;

// The node of a new top-level landmass.
CLayerNode LandmassNode(int index, const CItem& landmass)
{
    CLayerNode node;
    // The index must be the landmass's place in the document's item vector, because the layer
    // handlers resolve a node through its root index.
    node.SetRootIndex(index);
    node.SetItemType(int(ItemType::Landmass));
    node.SetVisible(landmass.IsShown());
    // GetProperties has no const form that fits here; the cast only serves to read the name.
    const CItemProperties* properties = const_cast<CItem&>(landmass).GetProperties();
    node.SetName(properties ? properties->GetName().GetName() : wxString());
    return node;
}

}  // namespace

// Edit operation 0 adds the drawing as its own landmass, 1 merges it into a target, 2 cuts it out
// of one and 3 fills its outline with several. Other values change nothing in the document.
void CQLMView::CreateLandmassItem(bool autoReducePoints, float reduceRange)
{
    if (!m_doc || GetItemCount() == 0)
        return;
    auto* drawn = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    if (!drawn)
        return;
    CToolSettings* settings = GetToolSettingsOf(TOOL_LANDMASS);
    if (settings)
        drawn->ApplyToolSettings(*settings);
    // Without tool settings the drawing becomes a new landmass.
    const int operation = settings ? settings->EditOperation : 0;
    auto& items = DocVars()->GetItems();
    const CShorelineSettings shore = GetShorelineSettings();

    if (operation == 0) {
        Bitmap** earlier = ReserveCacheSlot();
        Bitmap** newest = ReserveCacheSlot();
        drawn->FinishDrawing(m_featureLibrary, m_textureLibrary, newest, earlier, autoReducePoints, reduceRange,
                             IsCellCentreSnap());
        // The copy is taken after FinishDrawing, so it holds the finished outline. The in-progress
        // item itself stays with the document for the next drawing.
        auto landmass = std::make_unique<CLandmassItem>(*drawn);
        // For a moment the drawing and its copy point to the same two cache cells, so every path
        // out of this branch must clear the drawing's pair.
        landmass->SetCacheSlots(drawn->GetRenderCacheSlot(), drawn->GetRenderCacheSlot2());
        items.push_back(std::move(landmass));
        Commands().Names().RaiseNameCounter(int(ItemType::Landmass));
        AddChangedArea(drawn->GetExtentWithShoreline(shore), false);
        const RectF area = GetInvalidBounds();
        // On failure no node is posted, so the layers pane is not told of a landmass the map does
        // not hold.
        if (!RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_LANDMASS).Rect(area))) {
            drawn->SetCacheSlots(nullptr, nullptr);  // the copy is gone
            return;
        }
        // The copy was appended, so its index is the last one: with 5 items, map root included,
        // the node gets root index 4.
        const CLayerNode node = LandmassNode(int(items.size()) - 1, *drawn);
        // The drawing lets go of the cells its copy took.
        drawn->SetCacheSlots(nullptr, nullptr);
        DrawShoreline(area);
        PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
        return;
    }

    if (operation == 1 || operation == 2) {
        // The landmass the stroke started in, from the top; never the map
        // root.
        CLandmassItem* target = FindDrawnLandmassAt(drawn->GetPosition());
        // A stroke that started on no landmass has nothing to merge into or cut, so no change is
        // recorded.
        if (!target)
            return;
        // A target of 2999 points merges without a dialog, one of 3000 with it.
        if (target->GetPointCount() < kProgressPointCount) {
            MergeIntoLandmass(target, nullptr);
        } else {
            ReleaseCanvasCapture();
            // Application-modal, without a Cancel button; it closes itself
            // when it reaches its maximum.
            auto* dialog = new wxProgressDialog(kMessageCaption, _("Merging Items...."), kProgressMaximum, nullptr,
                                                wxPD_APP_MODAL | wxPD_AUTO_HIDE);
            MergeIntoLandmass(target, dialog);
            // wxWidgets windows are released through Destroy, not delete. MergeIntoLandmass only
            // borrows the dialog.
            dialog->Destroy();
        }
        DrawShoreline(GetInvalidBounds());
        return;
    }

    if (operation == 3) {
        std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> outlines;
        std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> basePaths;
        const CToolSettings fill = settings ? *settings : CToolSettings();
        drawn->GenerateRandomFill(outlines, basePaths, fill, m_doc->GetRandom());
        if (m_canvas)
            m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
        std::vector<CLayerNode> nodes;
        // Outline and base path are paired by index, and the shorter vector sets the number: 5
        // outlines with 4 base paths give 4 landmasses.
        for (size_t i = 0; i < outlines.size() && i < basePaths.size(); ++i) {
            Bitmap** earlier = ReserveCacheSlot();
            Bitmap** newest = ReserveCacheSlot();
            // The name goes on the drawing first, because both the copy and the node below take it
            // from there. Raising the counter afterwards gives the next landmass a different name.
            drawn->SetName(wxString::Format(_("Landmass %d"), Commands().Names().GetNameCounter(int(ItemType::Landmass), false))
                               .ToStdWstring());
            Commands().Names().RaiseNameCounter(int(ItemType::Landmass));
            auto landmass = std::make_unique<CLandmassItem>(*drawn);
            landmass->AttachCacheSlotPair(newest, earlier);
            landmass->SetPictureLibraries(m_featureLibrary, m_textureLibrary);
            // The copy still has the whole drawn outline; it gets its own piece here, before its
            // extent is measured.
            landmass->ReplacePaths(outlines[i].get(), basePaths[i].get());
            AddChangedArea(landmass->GetExtentWithShoreline(shore), false);
            items.push_back(std::move(landmass));
            nodes.push_back(LandmassNode(int(items.size()) - 1, *drawn));
        }
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
        const RectF area = GetInvalidBounds();
        // One step covers all the landmasses of the fill, so they are undone together.
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_LANDMASS).Rect(area));
        DrawShoreline(area);
        drawn->ResetShape();
        if (m_canvas)
            m_canvas->SetCursor(wxCursor(wxCURSOR_ARROW));
    }
}

// The search runs from the topmost item down, so the upper of two overlapping landmasses wins. It
// stops above index 0, and a map with only its root gives null.
CLandmassItem* CQLMView::FindDrawnLandmassAt(const PointF& q)
{
    for (int i = GetItemCount() - 1; i >= 1; --i)
        if (Top(i)->HitTest(q, CViewContext(GetViewContext())))
            return Top(i);
    return nullptr;
}

void CQLMView::MergeIntoLandmass(CLandmassItem* target, wxProgressDialog* dialog)
{
    auto* drawn = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = GetToolSettingsOf(TOOL_LANDMASS);
    if (!target || !drawn || !m_doc)
        return;
    const bool autoReduce = m_mainFrame ? m_mainFrame->GetAutoReducePoints() : true;
    if (m_canvas)
        m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
    // A copy with defaults stands in when the tool has no settings.
    const CToolSettings tool = settings ? *settings : CToolSettings();
    const CShorelineSettings shore = GetShorelineSettings();
    const int operation = tool.EditOperation;
    const std::vector<int32_t> ids{target->GetId()};

    if (operation == 1) {
        // The drawn figure has to be finished before the merge, which takes its shape from the
        // drawing. The target keeps its id, and the undo step names it by that.
        drawn->FinishDrawnFigure(drawn->GetPath(), tool, autoReduce, IsCellCentreSnap(), GetViewContext().Random);
        target->MergeItem(drawn, 0, dialog);
        AddChangedArea(target->GetExtentWithShoreline(shore), false);
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD_TO, UNDO_SUBJECT_LANDMASS).Ids(ids).Rect(GetInvalidBounds()));
    } else if (operation == 2) {
        // The area before the cut is redrawn too.
        AddChangedArea(target->GetExtentWithShoreline(shore), false);
        drawn->FinishDrawnFigure(drawn->GetPath(), tool, autoReduce, IsCellCentreSnap(), GetViewContext().Random);
        // The second argument sets the kind of merge: 2 here for the cut, 0 above for the
        // addition.
        target->MergeItem(drawn, 2, dialog);
        AddChangedArea(target->GetExtentWithShoreline(shore), false);
        RecordChange(
            CViewChange::OfSubject(UNDO_ACTION_SUBTRACT_FROM, UNDO_SUBJECT_LANDMASS).Ids(ids).Rect(GetInvalidBounds()));
    }

    if (dialog) {
        wxMilliSleep(100);
        // Setting the maximum here closes the dialog wherever the merge left its progress.
        dialog->Update(kProgressMaximum, wxString());
    }
}
