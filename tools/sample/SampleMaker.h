// What the makers of the shipped sample maps share: a new map (4000 x 3000
// unless the maker asks for another size, made with the theme the maker
// names) of the program's own document with the shipped art in its libraries, and the
// tools' own way of making items: each item built point by point through
// its drawing routine (AddDrawingPoint, BeginStroke), finished by its
// creation routine (CompleteCreation) and handed to the landmass under it
// (AddChild, AddFeatureChild), which routes it on to the wall, room or
// other item that takes it. The map is written through the document's own
// save, and the command line is the same for every maker:
//
//     <maker> <resources folder> <map file>
#pragma once

#include "SampleLooks.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ItemRegistry.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelProperties.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "library/MapTheme.h"
#include "map/GridSettings.h"
#include "map/MapBorder.h"
#include "map/MapGrid.h"
#include "map/MapSettings.h"
#include "records/PropertyValues.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/init.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sample {

using Gdiplus::PointF;
using Gdiplus::RectF;

constexpr int kMapWidth = 4000;
constexpr int kMapHeight = 3000;

// What committing a drawing hands the item: its cache cell and the texture
// library, no point reduction.
inline CCreationContext Creation(Gdiplus::Bitmap** cell, CPictureLibrary* textures = nullptr)
{
    CCreationContext context;
    context.cacheSlot = cell;
    context.textures = textures;
    context.reduceRange = CItem::kFinishReduceRange;
    return context;
}

// A texture of the "Cartography" set at the scale (percent of its size),
// laid over the whole of a fill by the blend.
inline CTextureProp CartographyTexture(CTextureProp texture, const wchar_t* name, int scale = 100,
                                       int blend = TEXTURE_BLEND_ADDITIVE)
{
    texture.Set(true, scale, 100, name, wxS("Cartography"), 0.0, 0xFF000000, false, blend);
    return texture;
}

// Points laid out on a 1200 x 800 sketch, placed on the map.
inline PointF P(float x, float y)
{
    return PointF(x * kMapWidth / 1200.0f, y * kMapHeight / 800.0f);
}

inline std::vector<PointF> Points(std::initializer_list<PointF> sketch)
{
    std::vector<PointF> out;
    for (const PointF& p : sketch)
        out.push_back(P(p.X, p.Y));
    return out;
}

// The symbols and textures, filled as the main frame fills its libraries
// from the shipped data folders. The map file names pictures only: the
// libraries serve the drawing routines that the creation routines run.
struct SampleArt {
    SampleArt()
    {
        const wxString symbols = GetShippedDataFolder(DATA_FEATURES);
        for (const wxString& name : ListSubFolders(symbols)) {
            const wxString set = JoinFolderPath(symbols, name);
            for (const wxString& category : ListSubFolders(set))
                features.AddFolder(JoinFolderPath(set, category));
        }
        const wxString fills = GetShippedDataFolder(DATA_TEXTURES);
        for (const wxString& name : ListSubFolders(fills))
            textures.AddFolder(JoinFolderPath(fills, name));
    }
    CPictureLibrary features;
    CPictureLibrary textures;
};

class SampleMaker {
public:
    // A new map of the size made with the theme (the factory theme unless
    // the maker gives one), as File > New makes it.
    explicit SampleMaker(uint32_t seed, int width = kMapWidth, int height = kMapHeight,
                         CMapTheme theme = CMapTheme())
        : m_own(std::make_unique<CAtlavantDoc>(seed)), doc(*m_own)
    {
        context.Random = &doc.GetRandom();
        doc.OnNewDocument();
        theme.SetPictureLibrary(&art.textures);
        CMapSettings settings = theme.GetMapSettings();
        settings.Size = wxSize(width, height);
        doc.SetUpNewMap(theme, settings);
    }

    // The same drawing on a map made elsewhere (File > New in the program):
    // the maker must outlive the map's items, which draw with its art.
    explicit SampleMaker(CAtlavantDoc& map) : doc(map) { context.Random = &doc.GetRandom(); }

    CDocVars& Vars() { return doc.GetDocVars(); }
    CLandmassItem* Root() { return Vars().GetBaseLandmass(); }

    // The topmost landmass (not the map root) whose land holds p; the map
    // root when none does.
    CLandmassItem* LandAt(const PointF& p, int& index)
    {
        auto& items = Vars().GetItems();
        for (size_t i = items.size(); i-- > 1;)
            if (items[i]->HitTest(p, context)) {
                index = int(i);
                return static_cast<CLandmassItem*>(items[i].get());
            }
        index = 0;
        return Root();
    }

    // The landmass tool (its record changed by tool()): a new top-level
    // landmass through the corners, filled with the land texture and shaded
    // along its coast.
    CLandmassItem* Landmass(const std::vector<PointF>& corners, const wchar_t* name,
                            const std::function<void(CToolSettings&)>& tool)
    {
        auto* drawn = static_cast<CLandmassItem*>(doc.GetWorkingItem(ItemType::Landmass));
        CToolSettings settings = *CItemRegistry::Instance().CreateToolSettings(ItemType::Landmass);
        tool(settings);
        drawn->ApplyToolSettings(settings);
        drawn->SetViewState(context);
        for (const PointF& p : corners)
            drawn->AddDrawingPoint(p);
        Gdiplus::Bitmap** earlier = doc.NewCacheCell();
        Gdiplus::Bitmap** newest = doc.NewCacheCell();
        drawn->FinishDrawing(&art.features, &art.textures, newest, earlier, false, CItem::kFinishReduceRange,
                             false);
        CLandmassProperties look = drawn->GetLandmassProperties();
        sample::LandLook(look);
        drawn->ApplyProperties(&look);
        drawn->SetName(name);
        // Its name is written by a label of its own.
        drawn->SetShowAutoLabel(false);
        auto landmass = std::make_unique<CLandmassItem>(*drawn);
        landmass->SetCacheSlots(drawn->GetRenderCacheSlot(), drawn->GetRenderCacheSlot2());
        drawn->SetCacheSlots(nullptr, nullptr);
        drawn->ResetShape();
        CLandmassItem* added = landmass.get();
        Vars().GetItems().push_back(std::move(landmass));
        return added;
    }

    // A new item of the type with the type's current record (or the look
    // given, as when a user picks it in the panel before drawing) and the
    // tool's record of its tool (the pen changed, and whatever tool()
    // changes), drawn through the points.
    template <class T>
    std::unique_ptr<T> Drawn(ItemType type, const std::vector<PointF>& points, int pen, bool merge = false,
                             const std::function<void(CToolSettings&)>& tool = nullptr,
                             const CItemProperties* look = nullptr)
    {
        std::unique_ptr<CItem> made = CItemRegistry::Instance().CreateItem(type);
        std::unique_ptr<T> item(static_cast<T*>(made.release()));
        if (const CItemProperties* current = look ? look : doc.GetCurrentProperties(type))
            item->ApplyProperties(current);
        std::unique_ptr<CToolSettings> settings = CItemRegistry::Instance().CreateToolSettings(type);
        settings->PenType = pen;
        settings->Merge = merge;
        if (tool)
            tool(*settings);
        item->ApplyToolSettings(*settings);
        item->SetViewState(context);
        for (const PointF& p : points)
            item->AddDrawingPoint(p);
        return item;
    }

    // Hands a finished item to the landmass under its first point (or the
    // host given) as the common add routine does; the cell goes back when no
    // new child took it.
    CItem* Add(CItem& item, Gdiplus::Bitmap** cell, CLandmassItem* given = nullptr)
    {
        int root = 0;
        CLandmassItem* host = given ? given : LandAt(item.GetPosition(), root);
        RectF changed(0, 0, 0, 0);
        CItem* child = host->AddChild(item, context, changed, root);
        if (!child) {
            item.SetCacheSlots(nullptr, nullptr);
            doc.FreeCacheCell(cell);
        }
        return child;
    }

    // The drawn item named, finished by its creation routine (with the
    // texture library when it draws textures) and added (to the host when
    // one is given).
    CItem* Finish(CItem& item, const wchar_t* name, bool textured = true, CLandmassItem* host = nullptr)
    {
        item.SetName(name);
        Gdiplus::Bitmap** cell = doc.NewCacheCell();
        item.CompleteCreation(Creation(cell, textured ? &art.textures : nullptr));
        return Add(item, cell, host);
    }

    // The feature tool placing one symbol of the "Cartography" set, centred
    // on the point.
    CItem* Symbol(const char* category, const char* image, const PointF& at, double scale = 1.0)
    {
        auto feature = std::make_unique<CFeatureItem>();
        CFeatureProperties look = *static_cast<CFeatureProperties*>(doc.GetCurrentProperties(ItemType::Feature));
        look.SetPicture(CFeatureImageRef(wxS("Cartography"), wxString::FromUTF8(category), wxString::FromUTF8(image)));
        look.SetScale(scale);
        feature->ApplyProperties(&look);
        CPicture* picture = nullptr;
        if (!art.features.Lookup(wxString::FromUTF8(image), wxString::FromUTF8(category), wxS("Cartography"),
                                   picture) ||
            !picture) {
            std::fprintf(stderr, "missing symbol %s/%s\n", category, image);
            return nullptr;
        }
        const Gdiplus::SizeF size(float(picture->GetWidth()), float(picture->GetHeight()));
        feature->SetImageSize(size);
        feature->SetType(CFeatureItem::FEATURE_SINGLE);
        feature->MoveCenterTo(
            PointF(float(at.X - size.Width * scale * 0.5), float(at.Y - size.Height * scale * 0.5)), false);
        feature->SetName(wxString::FromUTF8(image).BeforeLast('.').ToStdWstring());
        feature->SetViewState(context);
        Gdiplus::Bitmap** cell = doc.NewCacheCell();
        feature->CompleteCreation(Creation(cell));
        int root = 0;
        CLandmassItem* host = LandAt(feature->GetCenter(nullptr), root);
        RectF changed(0, 0, 0, 0);
        CItem* child = host->AddFeatureChild(*feature, context, &changed, 0, true);
        if (!child) {
            feature->SetCacheSlots(nullptr, nullptr);
            doc.FreeCacheCell(cell);
        }
        return child;
    }

    // The label tool: a horizontal label at the point, or (with a path) a
    // label along the path drawn through its points.
    CItem* Label(const std::wstring& text, const PointF& at, double size, bool italic, uint32_t colour,
                 const std::vector<PointF>& path = {})
    {
        auto label = std::make_unique<CLabelItem>();
        CLabelProperties look = *static_cast<CLabelProperties*>(doc.GetCurrentProperties(ItemType::Label));
        look.Font.SetFace(kLabelFace);
        look.Font.SetSize(size);
        look.Font.SetItalic(italic);
        look.Font.SetColor(colour);
        label->ApplyProperties(&look);
        CLabelToolSettings tool;
        tool.LabelType = path.empty() ? CLabelToolSettings::kHorizontal : CLabelToolSettings::kCustomPath;
        tool.PenType = CToolSettings::kPenLine;
        label->ApplyToolSettings(tool);
        label->SetViewState(context);
        if (path.empty()) {
            label->MoveCenterTo(at, false);
        } else {
            for (const PointF& p : path)
                label->AddDrawingPoint(p);
            label->SetPathFinished(true);
        }
        label->SetText(text);
        label->BeginTextEdit(false, PointF(-1, -1));
        label->SetViewState(context);
        Gdiplus::Bitmap** cell = doc.NewCacheCell();
        label->CompleteCreation(Creation(cell));
        return Add(*label, cell);
    }

    // The map-wide border (its frame the picture named) and a grid of
    // squares of the spacing in faint ink.
    void BorderAndGrid(const wxString& frame, int spacing)
    {
        CMapBorder& border = doc.GetBorder();
        border.SetVisible(true);
        border.SetShowFrame(true);
        border.SetFrameImage(frame);
        ShowGrid(spacing, 2, 35);
    }

    // The grid of Map > Grid: squares of the spacing in ink of the line
    // width and opacity, shown.
    void ShowGrid(int spacing, int width, int opacity)
    {
        CGridSettings grid = doc.GetGrid().GetSettings();
        grid.HorSpace = spacing;
        grid.VertSpace = spacing;
        grid.LineWidth = width;
        grid.LineOpacity = opacity;
        grid.LineColor = kInk;
        doc.GetGrid().SetSettings(grid);
        Vars().GetGridSettings() = grid;
        doc.GetGrid().SetShown(true);
    }

    // The map written through the document's save.
    bool Save(const wxString& file)
    {
        doc.SetModified(true);
        const DocumentResult saved = doc.Save(file);
        if (!saved.ok)
            std::fprintf(stderr, "cannot save %s: %s\n", file.utf8_str().data(), saved.message.utf8_str().data());
        return saved.ok;
    }

    SampleArt art;

private:
    std::unique_ptr<CAtlavantDoc> m_own;

public:
    CAtlavantDoc& doc;
    CViewContext context;
};

// The maker's main: the drawing library started, the resources folder set
// as the shipped data, then make(file) on a map of the maker's own type.
template <class Maker>
int RunSampleMaker(int argc, char** argv, const std::function<bool(Maker&, const wxString&)>& make)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <map file>\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk() || Gdiplus::EnsureStartup() != Gdiplus::Ok) {
        std::fprintf(stderr, "cannot start the drawing library\n");
        return 1;
    }
    wxString resources = wxString::FromUTF8(argv[1]);
    SetResourceFolder(resources);
    SetDataRoot(resources);
    Maker map;
    if (!make(map, wxString::FromUTF8(argv[2])))
        return 1;
    std::printf("wrote %s\n", argv[2]);
    return 0;
}

}  // namespace sample
