// Imported outlines become map items: landmasses on top of the map, the
// other types children of the map item, each styled by the theme's record of
// its type. Into the current map the import is one undoable step.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassItem.h"
#include "library/MapTheme.h"
#include "map/ImportPathEntry.h"
#include "map/MapSettings.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

enum class ImportKind { Landmass, Parent, Plain, None };

ImportKind KindOf(int type)
{
    // The import dialogs offer no other type; one handed in anyway makes no
    // item.
    if (!IsValidItemType(type))
        return ImportKind::None;
    const ItemTypeRow& row = GetItemTypeRow(ItemType(type));
    if (!row.importable)
        return ImportKind::None;
    if (row.type == ItemType::Landmass)
        return ImportKind::Landmass;
    return row.parent == ParentKind::None ? ImportKind::Plain : ImportKind::Parent;
}

}  // namespace

void CQLMView::AddImportedItems(const std::vector<CImportPathEntry>& shapes,
                                const std::vector<Gdiplus::GraphicsPath*>& paths,
                                const std::vector<Gdiplus::GraphicsPath*>& basePaths, bool intoCurrentMap)
{
    if (!m_doc || !DocVars() || GetItemCount() == 0)
        return;
    // Path lists that do not cover every shape are no import.
    if (paths.size() < shapes.size() || basePaths.size() < shapes.size())
        return;
    const CMapTheme theme = m_doc->GetTheme();
    const CShorelineSettings shore = GetShorelineSettings();
    CLandmassItem* root = Top(0);
    bool landmassAdded = false;
    int imported = 0;
    // A new map's first update draws every item on it; the map root's
    // pictures are owed until the map is first drawn, where its composite
    // is painted tile by tile as the draws need, so that no child joining
    // it repaints it before.
    if (!m_ready && !intoCurrentMap && !root->HasDeferredPictures())
        root->DeferPictures(CLandmassItem::FirstShownArea(GetMapSettings().Size));
    // A new map's first update draws every item on it. The new children of
    // the map's own that no other item takes (no child parent comes with
    // them) are given their pictures' cells only after the last of them, so
    // that neither setting their paths nor their joining the map, which
    // repaints the composite around them, draws them before.
    const bool drawnLater = !m_ready && std::none_of(shapes.begin(), shapes.end(), [](const CImportPathEntry& shape) {
        return shape.Import && KindOf(shape.ItemType) == ImportKind::Parent;
    });
    std::vector<std::pair<CItem*, Gdiplus::Bitmap**>> laterCells;

    for (size_t i = 0; i < shapes.size(); ++i) {
        const CImportPathEntry& shape = shapes[i];
        const ImportKind kind = KindOf(shape.ItemType);
        if (!shape.Import || kind == ImportKind::None)
            continue;
        const ItemType type = ItemType(shape.ItemType);
        std::unique_ptr<CItem> item = CItemRegistry::Instance().CreateItem(type);
        if (!item)
            continue;
        const CItemProperties* style = theme.GetProperties(type);
        const std::wstring name = shape.Name.ToStdWstring();

        if (kind == ImportKind::Landmass) {
            auto* landmass = static_cast<CLandmassItem*>(item.get());
            m_doc->LendCacheCells(*landmass, true);
            landmass->SetPictureLibraries(m_featureLibrary, m_textureLibrary);
            landmass->ReplacePaths(paths[i], basePaths[i]);
            if (style)
                landmass->ApplyProperties(style);
            landmass->SetName(name);
            std::unique_ptr<CLandmassItem> owned(static_cast<CLandmassItem*>(item.release()));
            DocVars()->GetItems().push_back(std::move(owned));
            if (intoCurrentMap)
                m_redraw.Invalidate(landmass->GetExtentWithShoreline(shore));
            landmassAdded = true;
            ++imported;
            continue;
        }

        if (kind == ImportKind::Parent) {
            item->AttachCacheSlotPair(m_doc->NewCacheCell(), m_doc->NewCacheCell());
            item->TakePictureLibraries(m_featureLibrary, m_textureLibrary);
            item->ReplacePaths(paths[i], basePaths[i]);
            if (style)
                item->ApplyProperties(style);
        }
        Gdiplus::Bitmap** laterCell = nullptr;
        if (kind == ImportKind::Plain) {
            if (style)
                item->ApplyProperties(style);
            item->SetTextureSource(m_textureLibrary);
            Gdiplus::Bitmap** cell = m_doc->NewCacheCell();
            item->AttachRenderCache(cell);
            if (drawnLater && GetItemTypeRow(type).add.kind == AddKind::Point) {
                laterCell = cell;
                item->SetCacheSlots(nullptr, nullptr);
            }
            item->ReplacePaths(paths[i], basePaths[i]);
        }
        item->FitStyleToImportedSize();
        item->SetName(name);
        Gdiplus::RectF dirty;
        CItem* child = root->AddChild(*item, CViewContext(GetViewContext()), dirty, 0);
        if (laterCell) {
            if (child)
                laterCells.emplace_back(child, laterCell);
            else
                GiveBackCacheSlot(laterCell);
        } else {
            PassLentCells(*item, child);
        }
        if (intoCurrentMap)
            m_redraw.Invalidate(item->GetBounds(false));
        ++imported;
    }
    for (const auto& [child, cell] : laterCells) {
        child->SetCacheSlots(cell, nullptr);
        child->OwnCacheCells(m_doc->GetCellPool());
    }

    // Nothing imported changes nothing, and takes no step.
    if (intoCurrentMap && imported > 0)
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_PASTE, UNDO_SUBJECT_SELECTION).Ids(CollectAllItemIds()));
    if (landmassAdded)
        DrawShoreline(Gdiplus::RectF(0, 0, 0, 0));
}
