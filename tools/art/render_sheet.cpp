// qlm_art_sheet: renders the art sets through the program's own picture code
// so that their look can be checked by eye on every change.
//
//     qlm_art_sheet <resources folder> <output folder>
//
// It fills the feature, texture and border libraries from the data folders
// as the program does and writes into the output folder:
//
//   textures.png           every texture tiled 3 x 3 (at half size), ink
//                          textures over paper
//   textures/<name>        every texture tiled 3 x 3 at its own size
//   symbols.png            every symbol at its own size on parchment, by
//                          category
//   symbols-on-colours.png every symbol at its own size on the canvas and
//                          landmass colours and on white
//   borders.png            every frame along a rectangle at 25 % and 50 %,
//                          a stretch at 25 % beside the same at four times
//                          that, and every corner piece
//   map-1x.png, map-2x.png a sample map at zoom 1 and 2: a sea, a landmass
//                          item drawn with the landmass tool's Fractal pen,
//                          filled with a texture and outlined, a shore band,
//                          twenty symbols (at a third of their size: the
//                          map is a third of one they are made for) and a
//                          framed border
//
// tools/art/render_sheet.sh builds and runs it.
#include "render/DataFolders.h"
#include "records/PropertyValues.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassToolSettings.h"
#include "render/ColorMatrix.h"
#include "render/FractalClass.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Gdiplus;

namespace {

constexpr ARGB kInk = 0xFF2B2118;
constexpr ARGB kPaper = 0xFFF1E4C4;
constexpr ARGB kCanvasColour = 0xFF54707B;    // the canvas's factory fill
constexpr ARGB kLandmassColour = 0xFFC6A26F;  // the landmass's factory fill
constexpr int kOpacityOnly = static_cast<int>(ColorBlendMode::OpacityOnly);

// --- libraries, filled as the program fills them -------------------------

std::vector<fs::path> SortedFolders(const fs::path& folder)
{
    std::vector<fs::path> out;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_directory() && entry.path().filename().string()[0] != '.')
            out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

wxString Wx(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

// Features: art set folders, each holding category folders.
void LoadFeatures(CPictureLibrary& library, const fs::path& folder)
{
    for (const auto& set : SortedFolders(folder))
        for (const auto& category : SortedFolders(set))
            library.AddFolder(Wx(category));
}

// Textures and borders: the folders directly below the data folder.
void LoadFolders(CPictureLibrary& library, const fs::path& folder)
{
    for (const auto& sub : SortedFolders(folder))
        library.AddFolder(Wx(sub));
}

// --- drawing helpers ---------------------------------------------------------

struct Surface {
    Surface(int width, int height) : bitmap(width, height, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        CUtilities::SetGraphicsQuality(&graphics, 3);
    }
    bool Save(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        const bool ok = bitmap.Save(path.wstring(), L"image/png") == Ok;
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.string().c_str());
        return ok;
    }
    Bitmap bitmap;
    Graphics graphics;
};

void FillRect(Graphics& g, ARGB colour, const RectF& rect)
{
    SolidBrush brush{Color(colour)};
    g.FillRectangle(&brush, rect);
}

void Text(Graphics& g, const std::wstring& text, float x, float y, float size = 16, ARGB colour = kInk)
{
    Font font(L"DejaVu Sans", size, FontStyleRegular, UnitPixel);
    SolidBrush brush{Color(colour)};
    g.DrawString(text, &font, PointF(x, y), &brush);
}

std::wstring Wide(const wxString& text)
{
    return text.ToStdWstring();
}

// The picture repeated over the area from its top-left corner, each repeat
// scale times its own size.
void Tile(Graphics& g, CPicture* picture, const RectF& area, double scale)
{
    const double w = picture->GetWidth() * scale;
    const double h = picture->GetHeight() * scale;
    if (w < 1 || h < 1)
        return;
    const GraphicsState state = g.Save();
    g.SetClip(area);
    for (double y = area.Y; y < area.Y + area.Height; y += h)
        for (double x = area.X; x < area.X + area.Width; x += w)
            picture->Draw(g, 0xFF000000, kOpacityOnly, w, h, 1.0, x, y);
    g.Restore(state);
}

CPicture* Find(CPictureLibrary& library, const char* name, const char* folder = "")
{
    CPicture* picture = nullptr;
    if (!library.Lookup(wxString::FromUTF8(name), wxString::FromUTF8(folder), wxString(), picture)) {
        std::fprintf(stderr, "missing picture %s\n", name);
        return nullptr;
    }
    return picture;
}

// --- contact sheets ----------------------------------------------------------

bool IsInk(CPicture* picture)
{
    static const char* const names[] = {"Dots.png", "Waves.png", "Hatch.png", "Stipple.png"};
    for (const char* name : names)
        if (picture->GetName() == wxString::FromUTF8(name))
            return true;
    return false;
}

bool TextureSheets(CPictureLibrary& textures, const fs::path& out)
{
    const int count = textures.GetCount();
    const int columns = 4;
    const float cell = 768;
    const float pad = 36;
    Surface sheet{int(columns * (cell + pad) + pad), int(((count + columns - 1) / columns) * (cell + pad + 24) + pad)};
    FillRect(sheet.graphics, 0xFFFFFFFF, RectF(0, 0, REAL(sheet.bitmap.GetWidth()), REAL(sheet.bitmap.GetHeight())));
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        CPicture* picture = nullptr;
        textures.GetAt(i, picture);
        const float x = pad + (i % columns) * (cell + pad);
        const float y = pad + (i / columns) * (cell + pad + 24);
        const RectF area(x, y, cell, cell);
        if (IsInk(picture))
            FillRect(sheet.graphics, kPaper, area);
        Tile(sheet.graphics, picture, area, cell / 3 / picture->GetWidth());
        Text(sheet.graphics, Wide(picture->GetName()), x, y + cell + 4);

        // The same at full size, for the seams.
        const int w = int(picture->GetWidth()) * 3;
        const int h = int(picture->GetHeight()) * 3;
        Surface full(w, h);
        if (IsInk(picture))
            FillRect(full.graphics, kPaper, RectF(0, 0, REAL(w), REAL(h)));
        Tile(full.graphics, picture, RectF(0, 0, REAL(w), REAL(h)), 1.0);
        ok &= full.Save(out / "textures" / picture->GetName().ToStdString());
    }
    return sheet.Save(out / "textures.png") && ok;
}

bool SymbolSheets(CPictureLibrary& features, CPictureLibrary& textures, const fs::path& out)
{
    // Pictures by category, in library order.
    std::vector<std::pair<wxString, std::vector<CPicture*>>> categories;
    for (int i = 0; i < features.GetCount(); ++i) {
        CPicture* picture = nullptr;
        features.GetAt(i, picture);
        if (categories.empty() || categories.back().first != picture->GetFolder())
            categories.push_back({picture->GetFolder(), {}});
        categories.back().second.push_back(picture);
    }

    // Flow layout: symbols left to right in rows, a heading per category.
    const float width = 2400;
    const float zoom = 1;
    struct Place {
        CPicture* picture;
        float x, y;
    };
    std::vector<Place> places;
    std::vector<std::pair<wxString, float>> headings;
    float y = 20;
    for (auto& [name, pictures] : categories) {
        headings.push_back({name, y});
        y += 34;
        float x = 20;
        float rowHeight = 0;
        for (CPicture* p : pictures) {
            const float w = float(p->GetWidth()) * zoom;
            const float h = float(p->GetHeight()) * zoom;
            if (x + w > width - 20) {
                x = 20;
                y += rowHeight + 34;
                rowHeight = 0;
            }
            places.push_back({p, x, y});
            x += std::max(w, 120.0f) + 24;
            rowHeight = std::max(rowHeight, h);
        }
        y += rowHeight + 50;
    }
    Surface sheet{int(width), int(y)};
    if (CPicture* parchment = Find(textures, "Parchment.png"))
        Tile(sheet.graphics, parchment, RectF(0, 0, width, y), 1.0);
    for (const auto& [name, hy] : headings)
        Text(sheet.graphics, Wide(name), 20, hy, 22);
    for (const Place& p : places) {
        const float w = float(p.picture->GetWidth()) * zoom;
        const float h = float(p.picture->GetHeight()) * zoom;
        p.picture->Draw(sheet.graphics, 0xFF000000, kOpacityOnly, w, h, 1.0, p.x, p.y);
        wxString label = p.picture->GetName().BeforeLast('.');
        Text(sheet.graphics, Wide(label), p.x, p.y + h + 4, 13);
    }
    bool ok = sheet.Save(out / "symbols.png");

    // At their own size on plain colours: the canvas colour, the landmass
    // colour and white side by side.
    const float band = 800;
    float x = 10, yy = 10, row = 0;
    std::vector<Place> small;
    for (int i = 0; i < features.GetCount(); ++i) {
        CPicture* p = nullptr;
        features.GetAt(i, p);
        const float w = float(p->GetWidth());
        const float h = float(p->GetHeight());
        if (x + w > band - 10) {
            x = 10;
            yy += row + 12;
            row = 0;
        }
        small.push_back({p, x, yy});
        x += w + 12;
        row = std::max(row, h);
    }
    const float height = yy + row + 10;
    Surface colours{int(band * 3), int(height)};
    const ARGB grounds[3] = {kCanvasColour, kLandmassColour, 0xFFFFFFFF};
    for (int k = 0; k < 3; ++k) {
        FillRect(colours.graphics, grounds[k], RectF(band * k, 0, band, height));
        for (const Place& p : small)
            p.picture->Draw(colours.graphics, 0xFF000000, kOpacityOnly, p.picture->GetWidth(), p.picture->GetHeight(),
                            1.0, p.x + band * k, p.y);
    }
    ok &= colours.Save(out / "symbols-on-colours.png");
    return ok;
}

void FramePath(GraphicsPath& path, const RectF& rect)
{
    path.AddRectangle(rect);
}

bool BorderSheet(CPictureLibrary& borders, const fs::path& out)
{
    std::vector<CPicture*> frames, corners;
    for (int i = 0; i < borders.GetCount(); ++i) {
        CPicture* p = nullptr;
        borders.GetAt(i, p);
        (p->GetFolder() == wxS("Corners") ? corners : frames).push_back(p);
    }
    const float boxW = 620, boxH = 300, stripW = 1100;
    const float rowH = std::max(boxH, 300.0f) + 60;
    const float width = 20 + 2 * (boxW + 30) + stripW + 20;
    const float height = 40 + rowH * frames.size() + 340;
    Surface sheet{int(width), int(height)};
    FillRect(sheet.graphics, kPaper, RectF(0, 0, width, height));
    for (size_t i = 0; i < frames.size(); ++i) {
        CPicture* frame = frames[i];
        const float y = 40 + rowH * i;
        Text(sheet.graphics, Wide(frame->GetName()), 20, y - 30, 18);
        // Along a closed rectangle at 25 % and 50 %, as the map border
        // draws it: its outer edge on the rectangle's edge.
        for (int k = 0; k < 2; ++k) {
            const double scale = k == 0 ? 0.25 : 0.5;
            const float d = float(std::trunc(frame->GetHeight() * scale));
            const float x = 20 + k * (boxW + 30);
            FillRect(sheet.graphics, k == 0 ? kCanvasColour : 0xFFFFFFFF, RectF(x, y, boxW, boxH));
            GraphicsPath path;
            FramePath(path, RectF(x + d / 2, y + d / 2, boxW - d, boxH - d));
            CUtilities::DrawImageAlongPath(&sheet.graphics, &borders, &path, frame->GetName(), 2, scale, 0.0,
                                           PointF(0, 0), SizeF(width, height), true, false);
        }
        // A straight stretch at 25 %, then the same stretch drawn at four
        // times that: it has to stay sharp.
        const float sx = 20 + 2 * (boxW + 30);
        for (int k = 0; k < 2; ++k) {
            const double scale = k == 0 ? 0.25 : 1.0;
            const float d = float(frame->GetHeight() * scale);
            const float x0 = k == 0 ? sx : sx + 200;
            const float x1 = k == 0 ? sx + 180 : sx + stripW;
            GraphicsPath path;
            path.AddLine(x0, y + d / 2, x1, y + d / 2);
            CUtilities::DrawImageAlongPath(&sheet.graphics, &borders, &path, frame->GetName(), 2, scale, 0.0,
                                           PointF(0, 0), SizeF(width, height), false, false);
        }
    }
    const float cy = 40 + rowH * frames.size();
    float x = 20;
    for (CPicture* corner : corners) {
        Text(sheet.graphics, Wide(corner->GetName()), x, cy - 30, 18);
        corner->Draw(sheet.graphics, 0xFF000000, kOpacityOnly, corner->GetWidth(), corner->GetHeight(), 1.0, x, cy);
        corner->Draw(sheet.graphics, 0xFF000000, kOpacityOnly, corner->GetWidth() / 4, corner->GetHeight() / 4, 1.0,
                     x + corner->GetWidth() + 10, cy);
        x += corner->GetWidth() * 1.25f + 50;
    }
    return sheet.Save(out / "borders.png");
}

// --- the sample map ------------------------------------------------------------

// A landmass item drawn as a map maker draws one: with the landmass tool's
// Fractal pen through a ragged ring of corners around (cx, cy) and closed on
// the first, then filled with the land texture and outlined in ink. Map
// coordinates at zoom 1.
struct SampleLand {
    SampleLand(CPictureLibrary& features, CPictureLibrary& textures, float cx, float cy, float rx, float ry,
               unsigned seed)
        : random(seed)
    {
        StartDrawing();
        const int corners = 17;
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * M_PI * k / corners;
            const double r = CFractalClass::RandomInRange(random, 0.66, 1.1);
            item.AddDrawingPoint(PointF(float(cx + std::cos(a) * rx * r), float(cy + std::sin(a) * ry * r)));
        }
        FinishDrawing(features, textures, false);
    }
    ~SampleLand()
    {
        delete firstSlot;
        delete secondSlot;
    }
    SampleLand(const SampleLand&) = delete;
    SampleLand& operator=(const SampleLand&) = delete;

    std::mt19937 random;
    CLandmassItem item;
    Bitmap* firstSlot = nullptr;
    Bitmap* secondSlot = nullptr;

private:
    void StartDrawing()
    {
        CViewContext context;
        context.Random = &random;
        item.SetViewState(context);
        CLandmassToolSettings tool;
        tool.PenType = CToolSettings::kPenFractal;
        item.ApplyToolSettings(tool);
    }
    void FinishDrawing(CPictureLibrary& features, CPictureLibrary& textures, bool shadow)
    {
        item.FinishDrawing(&features, &textures, &firstSlot, &secondSlot, false, CItem::kFinishReduceRange, false);

        CLandmassProperties properties = item.GetLandmassProperties();
        CTextureProp ground = properties.GetTexture();
        ground.Set(true, 100, 100, wxS("Land.png"), wxS("Cartography"), 0.0, 0xFF000000, false,
                   TEXTURE_BLEND_ADDITIVE);
        properties.SetTexture(ground);
        COutlineProp outline = properties.GetOutline();
        outline.SetShow(true);
        outline.SetSize(3);
        outline.SetColor(kInk);
        outline.SetOpacity(100);
        properties.SetOutline(outline);
        if (shadow) {
            CShadowProp coast = properties.GetShadow();
            coast.SetShow(true);
            properties.SetShadow(coast);
        }
        item.ApplyProperties(&properties);
    }
};

struct MapSymbol {
    const char* name;
    const char* category;
    float x, y;  // centre, map coordinates at zoom 1
};

// Twenty symbols of different kinds; their places on the small map.
const MapSymbol kMapSymbols[] = {
    {"Range 2.svg", "Mountains", 560, 300},
    {"Snowcapped Mountain.svg", "Mountains", 700, 250},
    {"Mountain 3.svg", "Mountains", 460, 360},
    {"Volcano.svg", "Mountains", 860, 330},
    {"Hills 2.svg", "Hills", 420, 470},
    {"Hill.svg", "Hills", 980, 520},
    {"Pine Forest.svg", "Forests", 760, 420},
    {"Broadleaf Forest.svg", "Forests", 330, 600},
    {"Broadleaf.svg", "Trees", 430, 650},
    {"Palm Grove.svg", "Forests", 1010, 690},
    {"Capital.svg", "Settlements", 640, 600},
    {"Village.svg", "Settlements", 880, 600},
    {"Castle.svg", "Settlements", 520, 520},
    {"Port.svg", "Settlements", 300, 730},
    {"Tower.svg", "Settlements", 1080, 500},
    {"Lake.svg", "Water", 700, 700},
    {"Marsh.svg", "Water", 800, 735},
    {"Standing Stones.svg", "Landmarks", 560, 780},
    {"Cave.svg", "Landmarks", 930, 440},
    {"Temple.svg", "Landmarks", 380, 370},
    {"Compass Rose.svg", "Markers", 1280, 820},
    {"Ship.svg", "Markers", 180, 230},
    {"Sea Serpent.svg", "Markers", 1240, 170},
    {"CityCircle5.svg", "City Symbols", 530, 700},
};

// The sea: the canvas colour under the sea texture.
void DrawSea(Graphics& g, CPictureLibrary& textures, const RectF& all, double zoom)
{
    FillRect(g, kCanvasColour, all);
    if (CPicture* sea = Find(textures, "Sea.png"))
        Tile(g, sea, all, zoom);
}

// The shore: engraved waves in a band along the coast at this zoom; the land,
// drawn after it, covers its inner half.
void DrawShore(Graphics& g, CPictureLibrary& textures, SampleLand& land, const RectF& all, double zoom, double band)
{
    std::unique_ptr<GraphicsPath> coast(land.item.GetPath()->Clone());
    Matrix scale;
    scale.Scale(float(zoom), float(zoom));
    coast->Transform(&scale);
    CTextureProp waves;
    waves.Set(true, 100, 80, wxS("Waves.png"), wxS("Cartography"), 0.0, 0xFF000000, false, TEXTURE_BLEND_ADDITIVE);
    CSolidFillProp none;
    none.Set(false, 100, 0xFF000000, 0);
    CUtilities::DrawTexturedFill(&g, &textures, coast.get(), nullptr, waves, band * zoom, zoom, PointF(0, 0),
                                 SizeF(all.Width, all.Height), none, 2, false, 0, false, false);
}

// The size of the symbols on the sample map of the sheet: it is a third of
// a map of the size they are drawn for.
constexpr double kMapSymbolScale = 1.0 / 3;

// Symbols, centred on their places, at kMapSymbolScale of their size times
// the zoom.
template <size_t N>
void DrawSymbols(Graphics& g, CPictureLibrary& features, const MapSymbol (&symbols)[N], double zoom)
{
    for (const MapSymbol& s : symbols) {
        CPicture* picture = Find(features, s.name, s.category);
        if (!picture)
            continue;
        const double w = picture->GetWidth() * kMapSymbolScale * zoom;
        const double h = picture->GetHeight() * kMapSymbolScale * zoom;
        picture->Draw(g, 0xFF000000, kOpacityOnly, w, h, 1.0, std::round(s.x * zoom - w / 2),
                      std::round(s.y * zoom - h / 2));
    }
}

// The border: a frame at frameScale of its size along the map's edges and a
// corner piece of cornerSize frame widths in each corner, pushed in by
// cornerInset (in frame widths, the piece's centre on the frame's middle
// line at 0.5 - cornerSize / 2).
void DrawBorder(Graphics& g, CPictureLibrary& borders, const RectF& all, double frameScale, const char* frameName,
                const char* cornerName, double cornerSize, double cornerInset)
{
    CPicture* frame = Find(borders, frameName);
    if (!frame)
        return;
    const float d = float(std::trunc(frame->GetHeight() * frameScale));
    GraphicsPath edge;
    edge.AddRectangle(RectF(d / 2, d / 2, all.Width - d, all.Height - d));
    CUtilities::DrawImageAlongPath(&g, &borders, &edge, frame->GetName(), 2, frameScale, 0.0, PointF(0, 0),
                                   SizeF(all.Width, all.Height), true, false);
    if (CPicture* corner = Find(borders, cornerName)) {
        const double c = d * cornerSize;
        const double o = d * cornerInset;
        for (int k = 0; k < 4; ++k) {
            const double x = (k % 2) ? all.Width - o - c : o;
            const double y = (k / 2) ? all.Height - o - c : o;
            corner->Draw(g, 0xFF000000, kOpacityOnly, c, c, 1.0, std::round(x), std::round(y));
        }
    }
}

bool SampleMap(CPictureLibrary& features, CPictureLibrary& textures, CPictureLibrary& borders, double zoom,
               const fs::path& file)
{
    const float W = 1400, H = 1000;
    const float z = float(zoom);
    Surface map{int(W * z), int(H * z)};
    Graphics& g = map.graphics;
    const RectF all(0, 0, W * z, H * z);

    DrawSea(g, textures, all, zoom);
    SampleLand land(features, textures, 680, 520, 520, 360, 20240611u);
    DrawShore(g, textures, land, all, zoom, 70);
    // The land by its own drawing code.
    land.item.Draw(&g, false, false, zoom);
    DrawSymbols(g, features, kMapSymbols, zoom);
    DrawBorder(g, borders, all, 0.25 * zoom, "Rope.png", "Rosette.png", 1.6,
               0.5 - 1.6 / 2);
    return map.Save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <output folder>\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk() || EnsureStartup() != Ok) {
        std::fprintf(stderr, "cannot start the drawing library\n");
        return 1;
    }
    const fs::path resources = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    SetResourceFolder(Wx(resources));
    SetDataRoot(Wx(resources));

    CPictureLibrary features, textures, borders;
    LoadFeatures(features, fs::path(GetDataFolder(DATA_FEATURES).ToStdString()));
    LoadFolders(textures, fs::path(GetDataFolder(DATA_TEXTURES).ToStdString()));
    LoadFolders(borders, fs::path(GetDataFolder(DATA_BORDERS).ToStdString()));
    std::printf("%d symbols, %d textures, %d border pictures\n", features.GetCount(), textures.GetCount(),
                borders.GetCount());
    bool ok = TextureSheets(textures, out);
    ok &= SymbolSheets(features, textures, out);
    ok &= BorderSheet(borders, out);
    ok &= SampleMap(features, textures, borders, 1.0, out / "map-1x.png");
    ok &= SampleMap(features, textures, borders, 2.0, out / "map-2x.png");
    return ok ? 0 : 1;
}
