#include "document/WindroseUpdate.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "items/shape/WindroseItem.h"

void UpdateWindroses(CAtlavantDoc& doc)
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
    for (const auto& top : vars.GetItems())
        if (const std::vector<CItem*>* windroses = top->GetChildrenOfType(int(ItemType::Windrose)))
            for (CItem* windrose : *windroses)
                update(windrose);
    update(doc.GetWorkingItem(ItemType::Windrose));
}
