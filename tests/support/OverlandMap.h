// A small overland map built through the model, for the tests and
// benchmarks that need a map of several item types without drawing it:
// two landmasses with jagged coasts, and on the larger one a region, a
// lake, a river, a boundary, a road, a railroad, symbols and labels (one of
// them on the map root). Every point is derived from the map's size, so the
// same map can be made at any size.
#pragma once

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ParentItem.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace qlmtest {

// The points of a closed coast around (cx, cy): an ellipse of radii rx, ry
// whose radius wanders by a few hundredths from point to point.
inline std::vector<Gdiplus::PointF> Coast(float cx, float cy, float rx, float ry, int points)
{
    std::vector<Gdiplus::PointF> out;
    for (int k = 0; k < points; ++k) {
        const double a = 2 * std::numbers::pi * k / points;
        const double wobble = 1 + 0.06 * std::sin(7 * a) + 0.03 * std::sin(19 * a + 1);
        out.emplace_back(float(cx + rx * wobble * std::cos(a)), float(cy + ry * wobble * std::sin(a)));
    }
    return out;
}

// A child of the type whose outline (closed) or course (open) runs through
// the points, added to the parent.
inline CItem* AddOverlandChild(CParentItem& parent, ItemType type, const std::vector<Gdiplus::PointF>& points,
                               bool closed)
{
    CItem* child = CParentItem::NewChild(type, nullptr, nullptr);
    for (Gdiplus::GraphicsPath* path : {child->GetPath(), child->GetBasePath()}) {
        if (!path)
            continue;
        if (closed)
            path->AddPolygon(points.data(), int(points.size()));
        else
            path->AddLines(points.data(), int(points.size()));
    }
    child->SetPosition(points.front());
    child->SetId(CItem::NextId());
    child->RebuildSelectionBox();
    parent.GetChildrenOfType(int(type))->push_back(child);
    return child;
}

inline CLabelItem* AddOverlandLabel(CParentItem& parent, const Gdiplus::PointF& at, const std::wstring& text)
{
    auto* label = static_cast<CLabelItem*>(CParentItem::NewChild(ItemType::Label, nullptr, nullptr));
    label->SetAnchorPoint(at);
    label->SetPosition(at);
    label->SetText(text);
    label->SetId(CItem::NextId());
    label->RebuildSelectionBox();
    parent.GetChildrenOfType(int(ItemType::Label))->push_back(label);
    return label;
}

// The program's "Cartography" symbols, as its feature library holds them.
inline CPictureLibrary& OverlandSymbols()
{
    static CPictureLibrary library;
    if (library.GetCount() == 0)
        for (const char* category : {"Mountains", "Forests", "Settlements"})
            library.AddFolder(wxString::FromUTF8(QLM_SOURCE_RESOURCES "/Features/Cartography/") +
                              wxString::FromUTF8(category));
    return library;
}

// A single symbol of the "Cartography" art set (category and file name),
// its larger side side long and its centre at at, added to the parent as
// the feature tool adds a stamp: the picture's own size, a scale to fit.
inline CItem* AddOverlandSymbol(CParentItem& parent, const Gdiplus::PointF& at, float side, const wxString& category,
                                const wxString& picture)
{
    const CFeatureImageRef image(wxS("Cartography"), category, picture);
    CPicture* found = nullptr;
    if (!OverlandSymbols().Lookup(image.Image, image.Category, image.Set, found) || !found)
        return nullptr;
    CFeatureItem symbol;
    symbol.SetPictureLibrary(&OverlandSymbols());
    symbol.SetType(CFeatureItem::FEATURE_SINGLE);
    symbol.SetImageSize(Gdiplus::SizeF(float(found->GetWidth()), float(found->GetHeight())));
    CFeatureProperties record = symbol.CopyProperties();
    record.SetPicture(image);
    record.SetScale(side / std::max(found->GetWidth(), found->GetHeight()));
    symbol.ApplyProperties(&record);
    symbol.MoveCenterTo(at, false);
    symbol.SetId(CItem::NextId());
    symbol.RebuildSelectionBox();
    Gdiplus::RectF dirty;
    return parent.AddChild(symbol, CViewContext(), dirty, -1);
}

// How many items the map holds (landmasses and their children, the map root
// not counted), and how many of them have an outline or course of their
// own (all but the symbols and the labels).
struct OverlandCounts {
    int items = 0;
    int outlined = 0;
};

// Fills a new document of the size with the overland map.
inline OverlandCounts BuildOverlandMap(CAtlavantDoc& doc, const wxSize& size)
{
    CMapSettings settings = doc.GetDocVars().GetMapSettings();
    settings.Size = size;
    doc.SetUpNewMap(settings);
    const float w = float(size.x), h = float(size.y);
    auto& items = doc.GetDocVars().GetItems();
    int count = 0;
    auto addLand = [&](float cx, float cy, float rx, float ry) {
        auto land = std::make_unique<CLandmassItem>();
        const std::vector<Gdiplus::PointF> coast = Coast(cx, cy, rx, ry, 120);
        land->GetPath()->AddPolygon(coast.data(), int(coast.size()));
        land->GetBasePath()->AddPolygon(coast.data(), int(coast.size()));
        land->SetId(CItem::NextId());
        CLandmassItem* raw = land.get();
        items.push_back(std::move(land));
        ++count;
        return raw;
    };
    CLandmassItem* main = addLand(w * 0.38f, h * 0.5f, w * 0.3f, h * 0.36f);
    addLand(w * 0.83f, h * 0.3f, w * 0.11f, h * 0.16f);
    auto at = [&](float fx, float fy) { return Gdiplus::PointF(w * fx, h * fy); };

    AddOverlandChild(*main, ItemType::Region, Coast(w * 0.3f, h * 0.4f, w * 0.12f, h * 0.14f, 60), true);
    AddOverlandChild(*main, ItemType::Water, Coast(w * 0.5f, h * 0.6f, w * 0.05f, h * 0.05f, 40), true);
    AddOverlandChild(*main, ItemType::River, {at(0.5f, 0.6f), at(0.55f, 0.68f), at(0.6f, 0.74f), at(0.66f, 0.82f)},
                     false);
    AddOverlandChild(*main, ItemType::Boundary, {at(0.2f, 0.3f), at(0.3f, 0.45f), at(0.35f, 0.7f)}, false);
    AddOverlandChild(*main, ItemType::Road, {at(0.2f, 0.55f), at(0.3f, 0.58f), at(0.42f, 0.52f)}, false);
    AddOverlandChild(*main, ItemType::Railroad, {at(0.2f, 0.65f), at(0.33f, 0.66f), at(0.45f, 0.7f)}, false);
    count += 6;
    const int outlined = count;
    const std::pair<const char*, const char*> symbols[] = {
        {"Mountains", "Crag.svg"},  {"Mountains", "Long Range.svg"},  {"Forests", "Broadleaf Forest.svg"},
        {"Forests", "Dead Forest.svg"}, {"Settlements", "City.svg"}, {"Settlements", "Castle.svg"},
    };
    for (size_t k = 0; k < std::size(symbols); ++k) {
        AddOverlandSymbol(*main, at(0.15f + 0.05f * float(k), 0.35f + 0.04f * float(k % 2)), w * 0.02f,
                          wxString::FromUTF8(symbols[k].first), wxString::FromUTF8(symbols[k].second));
        ++count;
    }
    AddOverlandLabel(*main, at(0.25f, 0.48f), L"Thornmark");
    AddOverlandLabel(*main, at(0.4f, 0.55f), L"Eastfold");
    count += 2;
    if (auto* root = dynamic_cast<CParentItem*>(items.front().get())) {
        AddOverlandLabel(*root, at(0.7f, 0.8f), L"The Grey Sea");
        ++count;
    }
    return {count, outlined};
}

}  // namespace qlmtest
