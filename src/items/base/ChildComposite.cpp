#include "items/base/ChildComposite.h"

#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/river/StreamItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"

#include <cmath>

using Gdiplus::RectF;

CItem* AddChildOfType(CParentItem& parent, const CItem& item, const CViewContext& context, RectF& dirty,
                      int rootIndex)
{
    const CViewContext c(context);
    switch (static_cast<ItemType>(item.GetType())) {
    case ItemType::Structure: return parent.AddStructureChild(static_cast<const CStructureItem&>(item), c, &dirty);
    case ItemType::Zone: return parent.AddZoneChild(static_cast<const CZoneItem&>(item), c, &dirty);
    case ItemType::Path: return parent.AddPathChild(static_cast<const CPathItem&>(item), c, &dirty, rootIndex, -1);
    case ItemType::Stream:
        return parent.AddStreamChild(static_cast<const CStreamItem&>(item), c, &dirty, rootIndex, -1);
    case ItemType::Wall: return parent.AddWallChild(static_cast<const CWallItem&>(item), c, &dirty, rootIndex, -1);
    case ItemType::Stairs: return parent.AddStairsChild(static_cast<const CStairsItem&>(item), c, &dirty);
    case ItemType::Pool: return parent.AddPoolChild(static_cast<const CPoolItem&>(item), c, &dirty);
    case ItemType::DoorWindow: return parent.AddDoorWinChild(static_cast<const CDoorWinItem&>(item), c, &dirty);
    case ItemType::Label: return parent.AddLabelChild(static_cast<const CLabelItem&>(item), c, &dirty);
    case ItemType::Feature:
        return parent.AddFeatureChild(static_cast<const CFeatureItem&>(item), c, &dirty, 0, true);
    case ItemType::Link: return parent.AddLinkChild(static_cast<const CLinkItem&>(item), c, &dirty);
    case ItemType::LightSource:
        return parent.AddLightSourceChild(static_cast<const CLightSourceItem&>(item), c, &dirty);
    default: return nullptr;
    }
}

std::unique_ptr<Gdiplus::Graphics> OpenComposite(CItem& item, double left, double top, double width, double height,
                                                 const RectF& area)
{
    Gdiplus::Bitmap** ownCell = item.GetRenderCacheSlot();
    Gdiplus::Bitmap** compositeCell = item.GetRenderCacheSlot2();
    if (!ownCell || !compositeCell)
        return nullptr;
    Gdiplus::Bitmap*& composite = *compositeCell;
    bool partial = area.Width > 0 && area.Height > 0;
    if (composite && (double(composite->GetWidth()) != width || double(composite->GetHeight()) != height)) {
        delete composite;
        composite = nullptr;
    }
    if (!composite) {
        partial = false;
        if (!Gdiplus::Bitmap::IsAllocatable(width, height))
            return nullptr;
        auto made = std::make_unique<Gdiplus::Bitmap>(static_cast<int>(width), static_cast<int>(height),
                                                      Gdiplus::PixelFormat32bppPARGB);
        if (made->GetLastStatus() != Gdiplus::Ok)
            return nullptr;
        composite = made.release();
    }
    if (!*ownCell)
        item.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    auto g = std::make_unique<Gdiplus::Graphics>(composite);
    CUtilities::SetGraphicsQuality(g.get(), item.GetViewState().PreviewQuality);
    if (partial) {
        const RectF clip(static_cast<Gdiplus::REAL>(std::floor(area.X - left)),
                         static_cast<Gdiplus::REAL>(std::floor(area.Y - top)),
                         static_cast<Gdiplus::REAL>(std::ceil(area.Width) + 1),
                         static_cast<Gdiplus::REAL>(std::ceil(area.Height) + 1));
        g->SetClip(clip, Gdiplus::CombineModeReplace);
    }
    g->Clear(Gdiplus::Color(0x00FFFFFF));
    if (Gdiplus::Bitmap* own = *ownCell) {
        const auto w = static_cast<Gdiplus::REAL>(own->GetWidth());
        const auto h = static_cast<Gdiplus::REAL>(own->GetHeight());
        g->DrawImage(own, RectF(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    }
    g->TranslateTransform(static_cast<Gdiplus::REAL>(-left), static_cast<Gdiplus::REAL>(-top));
    return g;
}
