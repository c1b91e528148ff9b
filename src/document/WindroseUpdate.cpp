/*
 * Pushes one document's border, the visibility of that border and the map settings into its
 * windroses, so that they are all drawn against the same values. Both entry points hand their item
 * list to one template, which walks the direct children of each item in the list and finishes with
 * the working item.
 */
#include "document/WindroseUpdate.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "items/shape/WindroseItem.h"

namespace {

// Hands the document's border, its shown flag and the map settings to the
// windroses of items and to the working one.
template <class Items>
void UpdateWindrosesOf(CAtlavantDoc& doc, const Items& items)
{
    CDocVars& vars = doc.GetDocVars();
    const CMapBorder& border = vars.GetBorder();
    const bool shown = doc.GetBorder().IsVisible();
    const CMapSettings& settings = vars.GetMapSettings();
    auto update = [&](CItem* item) {
        if (!item || item->GetType() != int(ItemType::Windrose))
            return;
        auto* windrose = ItemCast<CWindroseItem>(item);
        windrose->SetDocumentSettings(border, shown);
        windrose->SetMapSize(settings);
    };
    for (const auto& top : items)
        if (top)
            if (const std::vector<CItem*>* windroses = top->GetChildrenOfType(int(ItemType::Windrose)))
                for (CItem* windrose : *windroses)
                    update(windrose);
    // Runs even when the item list is empty. A null here is caught by the check at the top of
    // update.
    update(doc.GetWorkingItem(ItemType::Windrose));
}

}  // namespace

void UpdateWindroses(CAtlavantDoc& doc)
{
    UpdateWindrosesOf(doc, doc.GetDocVars().GetItems());
}

void UpdateWindroses(CAtlavantDoc& doc, const std::vector<CLandmassItem*>& items)
{
    UpdateWindrosesOf(doc, items);
}
