#include "maprender/MapRenderer.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapBorder.h"
#include "map/MapCanvas.h"
#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "map/Shoreline.h"
#include "maprender/PrintPageGrid.h"
#include "maprender/RenderProgress.h"
#include "records/ItemTypes.h"
#include "render/BitmapTasks.h"
#include "render/RectGrid.h"
#include "render/RectUnion.h"
#include "render/Utilities.h"
#include "render/svg/SVGWriter.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The two formats whose background stays transparent.
bool IsTransparentFormat(const wxString& format)
{
    return format == wxS("png") || format == wxS("tiff");
}

// The progress of one render: layer texts, steps and the question whether
// to stop; without a progress, nothing is told and nothing stops.
class ExportProgress {
public:
    explicit ExportProgress(CRenderProgress* progress) : m_progress(progress) {}

    void Text(const wxString& text) const
    {
        if (m_progress)
            m_progress->Message(wxGetTranslation(text));
    }
    // False when the render is to stop.
    [[nodiscard]] bool Step(int position) const { return !m_progress || m_progress->Step(position); }
    bool Stopped() const { return m_progress && m_progress->IsStopped(); }

private:
    CRenderProgress* m_progress;
};

void FillWhite(Gdiplus::Graphics& g, const wxSize& size, double scale)
{
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
    // The whole pixels of the map's scaled size.
    g.FillRectangle(&white, RectF(0, 0, static_cast<float>(static_cast<int>(size.x * scale)),
                                  static_cast<float>(static_cast<int>(size.y * scale))));
}

RectF ToRectF(const wxRect& r)
{
    return RectF(Gdiplus::REAL(r.x), Gdiplus::REAL(r.y), Gdiplus::REAL(r.width), Gdiplus::REAL(r.height));
}

}  // namespace

struct CMapRenderer::ExportPass {
    Gdiplus::Graphics& target;
    LayerMask mask;
    bool exportChildren;
    // Whether the landmasses' own shapes are drawn (always for an area).
    bool landmasses;
    double scale;
    bool drawn = false;
    // Whether a landmass's own shape is drawn from its picture, scaled.
    bool ownPicture = false;
    // Why a landmass of the pass could not be drawn. Kept with the pass, as
    // a pass may run on a worker: the thread that asked for the pass
    // reports it.
    wxString error{};
    // What of each landmass is drawn (see AfreshPart): the children of
    // these lists alone (null: all), the children, the automatic labels.
    const CLandmassItem::ChildLists* only = nullptr;
    bool children = true;
    bool labels = true;
};

CMapRenderer::CMapRenderer(CAtlavantDoc* document, CPictureLibrary* textureLibrary, CPictureLibrary* borderLibrary,
                           CShoreline* shoreline)
    : m_doc(document), m_textureLibrary(textureLibrary), m_borderLibrary(borderLibrary), m_shoreline(shoreline)
{
}

CMapRenderer::~CMapRenderer() = default;
CMapRenderer::CMapRenderer(CMapRenderer&&) noexcept = default;

CDocVars* CMapRenderer::DocVars() const
{
    // Asked each time: opening a file gives the document new variables.
    return m_doc ? &m_doc->GetDocVars() : nullptr;
}

CShoreline& CMapRenderer::Shoreline()
{
    if (m_shoreline)
        return *m_shoreline;
    if (!m_ownShoreline) {
        // Its renders run on the calling thread: no worker is needed.
        m_ownShoreline = std::make_unique<CShoreline>();
        m_ownShoreline->Stop();
        m_ownShoreline->SetPictureLibrary(m_textureLibrary);
    }
    return *m_ownShoreline;
}

// ---- the cached render ------------------------------------------------------------------------

RectF CMapRenderer::PictureReach(CLandmassItem& landmass)
{
    RectF r;
    if (!landmass.GetCachedPictureRect(r))
        r = landmass.GetTotalBounds();
    return RectF(r.X - 2, r.Y - 2, r.Width + 4, r.Height + 4);
}

namespace {

// A scratch picture of an owed landmass no larger than this: larger
// landmasses build theirs.
constexpr double kMaxOwedScratchPixels = 4096.0 * 4096.0;

}  // namespace

bool CMapRenderer::DrawnAfresh(CLandmassItem& landmass, CachedPass& pass)
{
    if (!(pass.scale < 1))
        return false;
    const bool owed = landmass.HasDeferredPictures() && !landmass.KeepsCompositeInTiles();
    if (owed && !landmass.IsShown())
        return true;
    if (owed && landmass.GetChildCount() == 0) {
        const RectF total = landmass.GetTotalBounds();
        const double pixels = std::ceil(double(total.Width)) * std::ceil(double(total.Height));
        if (pixels <= kMaxOwedScratchPixels) {
            pass.owed.push_back(&landmass);
            pass.owedPixels += pixels;
            // A batch of them at a time: their pictures are held until drawn.
            constexpr size_t kOwedBatch = 1024;
            constexpr double kOwedBatchPixels = 4096.0 * 4096.0;
            if (pass.owed.size() >= kOwedBatch || pass.owedPixels >= kOwedBatchPixels)
                DrawOwedOnWorkers(pass);
            return true;
        }
    }
    // Whatever draws now draws over the landmasses before it.
    DrawOwedOnWorkers(pass);
    // A composite kept in tiles would be painted whole for a scaled render:
    // the landmass is drawn at the render's scale instead.
    if (landmass.KeepsCompositeInTiles())
        return !landmass.IsShown() || DrawLandmassScaled(landmass, pass);
    if (!owed)
        return false;
    return DrawOwedLandmass(landmass, pass.g, pass.scratch);
}

void CMapRenderer::DrawOwedOnWorkers(CachedPass& pass)
{
    if (pass.owed.empty())
        return;
    struct Owed {
        std::unique_ptr<Gdiplus::Bitmap> picture;
        RectF placed;
        bool drawn = false;
        wxString error;
    };
    std::vector<Owed> pictures(pass.owed.size());
    // Each task a run of them: one a task, the threads would queue for the
    // next more than they draw.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, int(pass.owed.size()));
    const int tasks = std::min(int(pass.owed.size()), 8 * threads);
    RunBitmapTasks(tasks, threads, [&](int task, int /*slot*/) {
        const size_t to = GetBandStart(pictures.size(), tasks, task + 1);
        for (size_t i = GetBandStart(pictures.size(), tasks, task); i < to; ++i)
            pictures[i].drawn =
                DrawOwedPicture(*pass.owed[i], pictures[i].picture, pictures[i].placed, pictures[i].error);
    });
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Owed& owed = pictures[i];
        if (!owed.error.empty())
            m_error = owed.error;
        if (owed.drawn)
            pass.g.DrawImage(owed.picture.get(), owed.placed, 0, 0, owed.placed.Width, owed.placed.Height,
                             Gdiplus::UnitPixel);
        else
            pass.owed[i]->DrawCached(&pass.g);
    }
    pass.owed.clear();
    pass.owedPixels = 0;
}

namespace {

// The elements of g's transform when it scales map units along the axes
// (no rotation, no mirror): false for another.
bool ScalesAlongAxes(Gdiplus::Graphics& g, Gdiplus::REAL (&m)[6])
{
    Gdiplus::Matrix world;
    return g.GetTransform(&world) == Gdiplus::Ok && world.GetElements(m) == Gdiplus::Ok && m[1] == 0 && m[2] == 0 &&
           m[0] > 0 && m[3] > 0;
}

}  // namespace

namespace {

// Whether every child of the root draws from its own geometry and record
// alone (its type says so, and it holds no children), as the workers build
// such children's pictures.
bool ChildrenDrawApart(CLandmassItem& root)
{
    std::vector<CItem*> children;
    root.CollectChildren(children);
    return std::all_of(children.begin(), children.end(), [](CItem* child) {
        return !child || (GetItemTypeRow(ItemType(child->GetType())).pictureApart && child->GetChildCount() == 0);
    });
}

}  // namespace

bool CMapRenderer::DrawLandmassScaled(CLandmassItem& landmass, CachedPass& pass)
{
    Gdiplus::Graphics& g = pass.g;
    Gdiplus::REAL m[6] = {1, 0, 0, 1, 0, 0};
    if (!ScalesAlongAxes(g, m))
        return false;
    // In a render made in parts, a landmass of many children that each
    // draw alone is drawn a run of them a part, so that no part draws them
    // all: the runs drawn one after another draw what one draw does (a
    // translucent landmass is drawn through a layer of its own, whole).
    LandmassInParts* parts = pass.inParts;
    if (parts && parts->landmass != &landmass) {
        parts->landmass = nullptr;
        parts->children.clear();
        parts->next = 0;
        if (size_t(std::max(0, landmass.GetChildCount())) > kChildrenAPart &&
            landmass.GetLandmassProperties().GetOpacity() >= 100) {
            parts->children = landmass.ChildrenInDrawOrder();
            if (!parts->children.empty()) {
                // Putting them in order walks them all: the drawing starts
                // with the next part.
                parts->landmass = &landmass;
                pass.unfinished = true;
                return true;
            }
        }
    }
    const bool inRuns = parts && parts->landmass == &landmass && !parts->children.empty();
    if (!inRuns || parts->next == 0) {
        // The landmass's own picture is what its composite starts from:
        // built when owed (its children's are not).
        landmass.BuildDeferredPictures();
        if (Gdiplus::Bitmap** own = landmass.GetRenderCacheSlot(); own && !*own)
            landmass.UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    if (!inRuns)
        return DrawAfreshScaled(landmass, g, true, AfreshPart());
    const size_t from = parts->next;
    const size_t count = std::min(std::max<size_t>(parts->childrenAPart, 1), parts->children.size() - from);
    const CLandmassItem::ChildLists lists =
        landmass.ChildListsOf(std::span(parts->children).subspan(from, count));
    AfreshPart run;
    run.only = &lists;
    run.labels = false;
    DrawAfreshScaled(landmass, g, from == 0, run);
    parts->next = from + count;
    parts->drawn += count;
    if (parts->next < parts->children.size()) {
        pass.unfinished = true;
        return true;
    }
    AfreshPart labels;
    labels.children = false;
    DrawAfreshScaled(landmass, g, false, labels);
    parts->landmass = nullptr;
    parts->children.clear();
    parts->next = 0;
    return true;
}

bool CMapRenderer::DrawAfreshScaled(CLandmassItem& landmass, Gdiplus::Graphics& g, bool ownPicture,
                                    const AfreshPart& part)
{
    wxString error;
    const bool drawn = DrawAfreshScaledPart(landmass, g, ownPicture, part, error);
    if (!error.empty())
        m_error = error;
    return drawn;
}

bool CMapRenderer::DrawAfreshScaledPart(CLandmassItem& landmass, Gdiplus::Graphics& g, bool ownPicture,
                                        const AfreshPart& part, wxString& error)
{
    // The target scales map units along the axes: the items are drawn at the
    // horizontal factor, the vertical one kept as the rest of the render's.
    Gdiplus::REAL m[6] = {1, 0, 0, 1, 0, 0};
    if (!ScalesAlongAxes(g, m))
        return false;
    const Gdiplus::GraphicsState saved = g.Save();
    const Gdiplus::Matrix scaled(1, 0, 0, m[3] / m[0], m[4], m[5]);
    g.SetTransform(&scaled);
    CUtilities::SetGraphicsQuality(&g, m_context.PreviewQuality);
    ExportPass pass{g, kAllLayers, true, ownPicture, double(m[0])};
    pass.ownPicture = ownPicture;
    pass.only = part.only;
    pass.children = part.children;
    pass.labels = part.labels;
    const bool drawn = landmass.GetLandmassProperties().GetOpacity() >= 100 ? DrawLandmassForExport(landmass, g, pass)
                                                                            : DrawLandmassLayer(landmass, pass);
    g.Restore(saved);
    error = pass.error;
    return drawn;
}

void CMapRenderer::DrawOwedRootScaled(CLandmassItem& root, Gdiplus::Graphics& g)
{
    // The root takes its owed tiles up (it builds no child's picture for
    // that), so that the idle paints them; what they hold is drawn from
    // them, nothing painted for this.
    root.BuildDeferredPictures();
    if (root.GetMapTiles())
        root.GetMapTiles()->Draw(g);
    Gdiplus::GraphicsPath unpainted(Gdiplus::FillModeAlternate);
    root.AddUnpaintedMapArea(unpainted);
    Gdiplus::REAL m[6] = {1, 0, 0, 1, 0, 0};
    RectF shown;
    if (unpainted.GetPointCount() == 0 || !ScalesAlongAxes(g, m) || g.GetVisibleClipBounds(&shown) != Gdiplus::Ok)
        return;
    // Through a clip of many rectangles each draw of each child would pay
    // for the clip: the children are drawn into a layer of the target's
    // pixels, what the tiles hold is cleared from it, and the layer is drawn
    // once.
    const double x0 = std::floor(shown.X * m[0] + m[4]), y0 = std::floor(shown.Y * m[3] + m[5]);
    const double x1 = std::ceil((double(shown.X) + shown.Width) * m[0] + m[4]);
    const double y1 = std::ceil((double(shown.Y) + shown.Height) * m[3] + m[5]);
    if (!(x1 > x0) || !(y1 > y0) || !Gdiplus::Bitmap::IsAllocatable(x1 - x0, y1 - y0))
        return;
    const int width = int(x1 - x0), height = int(y1 - y0);
    Gdiplus::Bitmap layer(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (layer.GetLastStatus() != Gdiplus::Ok)
        return;
    // The children drawn in bands of the layer's rows on the workers, each
    // band holding the children that reach it; the automatic labels over
    // them all on this thread (drawing one keeps its rectangle in its item).
    const std::vector<Band> bands = DrawOwedChildrenInBands(root, width, height, x0, y0, m, shown);
    {
        Gdiplus::Graphics drawn(&layer);
        drawn.Clear(Gdiplus::Color(0, 0, 0, 0));
        const Gdiplus::Matrix at(m[0], 0, 0, m[3], m[4] - Gdiplus::REAL(x0), m[5] - Gdiplus::REAL(y0));
        if (bands.empty()) {
            drawn.SetTransform(&at);
            drawn.SetClip(shown);
            DrawAfreshScaled(root, drawn, false, AfreshPart());
        } else {
            drawn.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
            for (const Band& band : bands) {
                const auto rows = float(band.picture->GetHeight());
                drawn.DrawImage(band.picture.get(), RectF(0, float(band.top), float(width), rows), 0, 0, float(width),
                                rows, Gdiplus::UnitPixel);
            }
            drawn.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
            drawn.SetTransform(&at);
            drawn.SetClip(shown);
            AfreshPart labels;
            labels.children = false;
            DrawAfreshScaled(root, drawn, false, labels);
        }
        // The map less what the tiles do not hold: what they hold.
        const wxSize size = root.GetMapSize();
        unpainted.AddRectangle(RectF(0, 0, float(size.GetWidth()), float(size.GetHeight())));
        drawn.SetTransform(&at);
        drawn.SetClip(&unpainted, Gdiplus::CombineModeReplace);
        drawn.Clear(Gdiplus::Color(0, 0, 0, 0));
    }
    const Gdiplus::GraphicsState saved = g.Save();
    g.ResetTransform();
    g.DrawImage(&layer, RectF(float(x0), float(y0), float(x1 - x0), float(y1 - y0)), 0, 0, float(x1 - x0),
                float(y1 - y0), Gdiplus::UnitPixel);
    g.Restore(saved);
}

std::vector<CMapRenderer::Band> CMapRenderer::DrawOwedChildrenInBands(CLandmassItem& root, int width, int height,
                                                                     double x0, double y0, const Gdiplus::REAL (&m)[6],
                                                                     const RectF& shown)
{
    constexpr int kMinBandRows = 32;
    const int most = m_owedChildrenBands > 0 ? m_owedChildrenBands
                                             : std::max(1, int(std::thread::hardware_concurrency()));
    const int count = std::min(most, std::max(1, height / kMinBandRows));
    if (count <= 1)
        return {};
    // Children of other kinds, or holding others, are drawn on this thread
    // alone: what they draw may be shared among them (the lights of rooms
    // are found among the rooms below) or come out otherwise in a band
    // that holds a part of it (a light's gradient, and what it lights, a
    // shade apart).
    if (!ChildrenDrawApart(root))
        return {};
    // How far past its bounds an item's draw may reach: the antialiased
    // edge of a pixel and a unit to spare.
    const double margin = 2.0 + 2.0 / std::min(double(m[0]), double(m[3]));
    std::vector<int> edges;
    for (int i = 0; i <= count; ++i)
        edges.push_back(int(GetBandStart(size_t(height), count, i)));
    const size_t n = edges.size() - 1;
    // The map rows each band shows.
    std::vector<RectF> areas(n);
    for (size_t i = 0; i < n; ++i) {
        const double from = (y0 + edges[i] - m[5]) / m[3], to = (y0 + edges[i + 1] - m[5]) / m[3];
        areas[i] = RectF(shown.X, float(from), shown.Width, float(to - from));
    }
    // A child lying over several bands is drawn by the first from itself
    // and by each other from a copy of its own, without cells, so that no
    // two threads ever draw one item.
    std::vector<CLandmassItem::ChildLists> split = root.SplitChildrenAmong(areas, float(margin));
    std::vector<std::unique_ptr<CItem>> copies;
    std::unordered_set<const CItem*> taken;
    for (CLandmassItem::ChildLists& lists : split)
        for (std::vector<CItem*>& list : lists)
            for (CItem*& child : list)
                if (!taken.insert(child).second) {
                    copies.emplace_back(child->Clone());
                    CParentItem::DropCacheCells(*copies.back());
                    child = copies.back().get();
                }

    std::vector<Band> bands(n);
    std::vector<wxString> errors(n);
    RunBitmapTasks(int(n), int(n), [&](int task, int /*slot*/) {
        const auto i = size_t(task);
        const int top = edges[i], rows = edges[i + 1] - top;
        auto band = std::make_unique<Gdiplus::Bitmap>(width, rows, Gdiplus::PixelFormat32bppPARGB);
        if (band->GetLastStatus() != Gdiplus::Ok)
            return;
        {
            Gdiplus::Graphics g(band.get());
            g.Clear(Gdiplus::Color(0, 0, 0, 0));
            const Gdiplus::Matrix at(m[0], 0, 0, m[3], m[4] - Gdiplus::REAL(x0), m[5] - Gdiplus::REAL(y0 + top));
            g.SetTransform(&at);
            g.SetClip(shown);
            AfreshPart part;
            part.only = &split[i];
            part.labels = false;
            DrawAfreshScaledPart(root, g, false, part, errors[i]);
        }
        bands[i] = Band{top, std::move(band)};
    });
    for (const wxString& error : errors)
        if (!error.empty())
            m_error = error;
    // A band whose picture could not be made: the whole is drawn at once.
    if (std::any_of(bands.begin(), bands.end(), [](const Band& band) { return !band.picture; }))
        return {};
    return bands;
}

void CMapRenderer::RenderCached(Gdiplus::Graphics& g, const wxRect& area, double scale, const PictureWalk& walk)
{
    if (!DocVars())
        return;
    DrawCachedUnder(g);
    CachedPass pass{g, ToRectF(area), scale, nullptr, {}, 0};
    DrawCachedLandmasses(pass, walk);
    DrawCachedOver(g, scale);
}

void CMapRenderer::DrawCachedUnder(Gdiplus::Graphics& g)
{
    CDocVars* vars = DocVars();
    const wxSize size = vars->GetMapSettings().Size;
    SetCachedModes(g);

    // The canvas background from its cache, replacing what was there. The
    // cache follows the canvas: a change, a step through the history or a
    // new map size rebuilds it here at the latest.
    CMapCanvas& canvas = vars->GetCanvas();
    const int quality = m_context.PreviewQuality;
    if (!canvas.IsCacheCurrent(size.x, size.y, quality))
        canvas.RebuildCache(size.x, size.y, quality);
    canvas.DrawCached(g, size.x, size.y, quality);

    const auto& items = vars->GetItems();
    const CShorelineSettings shore = vars->GetShorelineSettings();
    if (shore.GetShow()) {
        // The shoreline is not redrawn while a selection is dragged.
        bool dragging = false;
        if (m_context.Moving)
            for (const auto& top : items)
                dragging = dragging || (top && top->IsSelected());
        if (!dragging) {
            CShoreline& shoreline = Shoreline();
            shoreline.SetSettings(shore);
            // A generator of its own renders the whole effect once, on this
            // thread, as the view's worker renders it.
            if (!m_shoreline && !m_ownShorelineRendered) {
                shoreline.Update(size, items, quality, false, 1.0, RectF(0, 0, 0, 0));
                m_ownShorelineRendered = true;
            }
            shoreline.Draw(g, size);
        }
    }
    // The map root's children that lie under the landmasses.
    if (!items.empty() && items[0])
        items[0]->DrawUnderLandCached(&g);
}

void CMapRenderer::SetCachedModes(Gdiplus::Graphics& g)
{
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    CUtilities::SetGraphicsQuality(&g, 0);
}

void CMapRenderer::DrawCachedLandmasses(CachedPass& pass, const PictureWalk& walk)
{
    // The landmasses whose pictures meet the area, in their order: the
    // others cost no call (nor the building of a picture nobody sees).
    if (walk) {
        walk(pass);
    } else {
        const auto& items = DocVars()->GetItems();
        const size_t end = pass.PartEnd(items.size());
        for (size_t i = std::max<size_t>(pass.from, 1); i < end; ++i) {
            CLandmassItem* item = items[i].get();
            if (!item || !CRectGrid::Meet(PictureReach(*item), pass.area))
                continue;
            if (!DrawnAfresh(*item, pass))
                item->DrawCached(&pass.g);
            else if (pass.Unfinished(i))
                break;
        }
    }
    DrawOwedOnWorkers(pass);
}

void CMapRenderer::DrawCachedOver(Gdiplus::Graphics& g, double scale)
{
    CDocVars* vars = DocVars();
    const wxSize size = vars->GetMapSettings().Size;
    const auto& items = vars->GetItems();
    if (!items.empty() && items[0]) {
        CLandmassItem& root = *items[0];
        if (m_owedChildrenScaled && scale < 1 && root.IsShown() && root.OwesChildPictures()) {
            DrawOwedRootScaled(root, g);
        } else if (m_paintedMapTilesOnly && scale < 1 && (root.HasDeferredPictures() || root.OwesMapTiles())) {
            if (root.IsShown() && root.GetMapTiles())
                root.GetMapTiles()->Draw(g);
        } else {
            root.DrawCached(&g);
        }
    }
    // The grid over the items, from its cached bitmap at full size. Smaller
    // (a preview of the whole map) its lines, a pixel or two wide, would
    // fall between the pixels the cache is sampled at: the grid is drawn
    // afresh at the scale, in the target's own pixels.
    if (m_doc->GetGrid().IsShown()) {
        if (scale >= 1) {
            m_doc->GetGrid().Draw(g, size);
        } else {
            const Gdiplus::GraphicsState state = g.Save();
            Gdiplus::Matrix toDevice;
            g.GetTransform(&toDevice);
            Gdiplus::REAL m[6] = {};
            toDevice.GetElements(m);
            g.ResetTransform();
            g.TranslateTransform(m[4], m[5]);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
            DrawGridAt(g, scale);
            g.Restore(state);
        }
    }
    // The border over both, from its four strips.
    if (m_doc->GetBorder().IsVisible()) {
        CMapBorder& border = m_doc->GetBorder();
        border.SetLibraries(m_borderLibrary, m_textureLibrary);
        border.DrawToMap(g, size.x, size.y);
    }
    // The projection overlay over all of them, from its cached picture.
    if (m_doc->GetProjection().IsShown())
        m_doc->GetProjection().DrawCached(g, size);
}

void CMapRenderer::DrawGridAt(Gdiplus::Graphics& g, double scale) const
{
    const CDocVars* vars = DocVars();
    if (!vars)
        return;
    const wxSize size = vars->GetMapSettings().Size;
    const CMapGrid& grid = m_doc->GetGrid();
    int gx = static_cast<int>((size.x - grid.Width) * 0.5);
    int gy = static_cast<int>((size.y - grid.Height) * 0.5);
    if (grid.Type != GRID_DOT) {
        const double c = std::ceil(grid.LineWidth * 0.5);
        gx = static_cast<int>(gx - c);
        gy = static_cast<int>(gy - c);
    }
    PointF at(static_cast<float>(gx), static_cast<float>(gy));
    grid.DrawGrid(g, at, true, scale);
}

std::unique_ptr<Gdiplus::Bitmap> CMapRenderer::RenderScaled(const RectF& area, const wxSize& size,
                                                            const PictureWalk& walk)
{
    ScaledParts parts;
    parts.area = area;
    parts.size = size;
    RenderScaledPart(parts, SIZE_MAX, walk);
    return std::move(parts.bitmap);
}

bool CMapRenderer::RenderScaledPart(ScaledParts& parts, size_t landmasses, const PictureWalk& walk)
{
    if (parts.done)
        return true;
    const RectF area = parts.area;
    const wxSize size = parts.size;
    // Other items than the first part found: the walk's places are others.
    CDocVars* vars = DocVars();
    const auto same = [&parts](const std::vector<std::unique_ptr<CLandmassItem>>& items) {
        return parts.items.size() == items.size() &&
               std::equal(items.begin(), items.end(), parts.items.begin(),
                          [](const auto& item, const void* found) { return item.get() == found; });
    };
    if (vars && parts.begun && parts.bitmap && !same(vars->GetItems())) {
        parts.begun = false;
        parts.walked = 0;
        parts.under = false;
        parts.inParts = LandmassInParts{.childrenAPart = parts.inParts.childrenAPart};
        parts.bitmap.reset();
    }
    if (!parts.begun) {
        parts.begun = true;
        parts.items.clear();
        if (vars)
            for (const auto& item : vars->GetItems())
                parts.items.push_back(item.get());
        if (DocVars() && area.Width > 0 && area.Height > 0 && Gdiplus::Bitmap::IsAllocatable(size.x, size.y)) {
            parts.bitmap = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
            if (parts.bitmap->GetLastStatus() != Gdiplus::Ok)
                parts.bitmap.reset();
        }
    }
    if (!parts.bitmap || !DocVars()) {
        parts.bitmap.reset();
        parts.done = true;
        return true;
    }
    // Map point p lands at (p - area's corner) x the scale.
    Gdiplus::Graphics g(parts.bitmap.get());
    const double scale = size.x / double(area.Width);
    g.ScaleTransform(Gdiplus::REAL(scale), Gdiplus::REAL(size.y / double(area.Height)));
    g.TranslateTransform(-area.X, -area.Y);
    g.SetClip(area);
    // The whole map units the area touches.
    const int left = int(std::floor(area.X));
    const int top = int(std::floor(area.Y));
    const wxRect touched(left, top, int(std::ceil(area.GetRight())) - left, int(std::ceil(area.GetBottom())) - top);
    // The first part draws what lies under the landmasses, the others go on
    // with the graphics set as it was left.
    if (!parts.under)
        DrawCachedUnder(g);
    else
        SetCachedModes(g);
    parts.under = true;
    CachedPass pass{g, ToRectF(touched), scale, nullptr, {}, 0};
    pass.from = parts.walked;
    pass.count = std::max<size_t>(landmasses, 1);
    if (landmasses != SIZE_MAX) {
        pass.places = &parts.places;
        pass.inParts = &parts.inParts;
        parts.inParts.drawn = 0;
    }
    DrawCachedLandmasses(pass, walk);
    if (pass.rest) {
        parts.walked = pass.resumeAt != SIZE_MAX ? pass.resumeAt : pass.from + pass.count;
        return false;
    }
    DrawCachedOver(g, scale);
    parts.done = true;
    return true;
}

bool CMapRenderer::DrawOwedLandmass(CLandmassItem& landmass, Gdiplus::Graphics& g,
                                    std::unique_ptr<Gdiplus::Bitmap>& scratch)
{
    RectF placed;
    wxString error;
    const bool drawn = DrawOwedPicture(landmass, scratch, placed, error);
    if (!error.empty())
        m_error = error;
    if (!drawn)
        return false;
    g.DrawImage(scratch.get(), placed, 0, 0, placed.Width, placed.Height, Gdiplus::UnitPixel);
    return true;
}

bool CMapRenderer::DrawOwedPicture(CLandmassItem& landmass, std::unique_ptr<Gdiplus::Bitmap>& scratch, RectF& placed,
                                   wxString& error)
{
    // Where its picture would lie, in whole pixels from the total bounds'
    // corner.
    const RectF total = landmass.GetTotalBounds();
    const double width = std::ceil(double(total.Width)), height = std::ceil(double(total.Height));
    if (!(width >= 1) || !(height >= 1) || width * height > kMaxOwedScratchPixels)
        return false;
    const int w = int(width), h = int(height);
    if (!scratch || int(scratch->GetWidth()) < w || int(scratch->GetHeight()) < h) {
        const int sw = std::max(w, scratch ? int(scratch->GetWidth()) : 0);
        const int sh = std::max(h, scratch ? int(scratch->GetHeight()) : 0);
        scratch = std::make_unique<Gdiplus::Bitmap>(sw, sh, Gdiplus::PixelFormat32bppPARGB);
        if (scratch->GetLastStatus() != Gdiplus::Ok) {
            scratch.reset();
            return false;
        }
    }
    const float x = std::trunc(total.X), y = std::trunc(total.Y);
    Gdiplus::Graphics picture(scratch.get());
    picture.SetClip(RectF(0, 0, float(w), float(h)));
    picture.Clear(Gdiplus::Color(0, 0, 0, 0));
    CUtilities::SetGraphicsQuality(&picture, m_context.PreviewQuality);
    picture.TranslateTransform(-x, -y);
    ExportPass pass{picture, kAllLayers, true, true, 1.0};
    if (landmass.GetLandmassProperties().GetOpacity() >= 100)
        DrawLandmassForExport(landmass, picture, pass);
    else
        DrawLandmassLayer(landmass, pass);
    error = pass.error;
    placed = RectF(x, y, float(w), float(h));
    return true;
}

// ---- the export render ------------------------------------------------------------------------

bool CMapRenderer::DrawLandmassForExport(CLandmassItem& landmass, Gdiplus::Graphics& g, ExportPass& pass)
{
    if (!landmass.IsShown())
        return true;
    if (pass.landmasses) {
        if (!pass.ownPicture || !DrawOwnPicture(landmass, g, pass.scale))
            landmass.Draw(&g, false, false, pass.scale);
        pass.drawn = true;
    } else if (!pass.exportChildren) {
        return true;
    }
    if (pass.children && landmass.RenderChildren(&g, pass.mask, pass.exportChildren, false, pass.scale, pass.only))
        pass.drawn = true;
    if (pass.labels)
        landmass.DrawAutoLabels(&g, pass.mask, false, false, pass.scale);
    return true;
}

bool CMapRenderer::DrawOwnPicture(CLandmassItem& landmass, Gdiplus::Graphics& g, double scale)
{
    Gdiplus::Bitmap** slot = landmass.GetRenderCacheSlot();
    Gdiplus::Bitmap* own = slot ? *slot : nullptr;
    if (!own)
        return false;
    // Where the composite puts it: at the bounds' corner in whole units,
    // sampled as a cached render samples the composite.
    const RectF b = landmass.GetBounds(false);
    const auto w = float(own->GetWidth()), h = float(own->GetHeight()), s = float(scale);
    const Gdiplus::GraphicsState saved = g.Save();
    CUtilities::SetGraphicsQuality(&g, 0);
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.DrawImage(own, RectF(std::trunc(b.X) * s, std::trunc(b.Y) * s, w * s, h * s), 0, 0, w, h, Gdiplus::UnitPixel);
    g.Restore(saved);
    return true;
}

bool CMapRenderer::DrawLandmassLayer(CLandmassItem& landmass, ExportPass& pass)
{
    const RectF bounds = landmass.GetTotalBounds();
    const double s = pass.scale;
    const double x = bounds.X * s, y = bounds.Y * s, w = bounds.Width * s, h = bounds.Height * s;
    // Nothing of it reaches a whole pixel: there is nothing to draw.
    if (!(w >= 1 && h >= 1))
        return true;
    // The layer holds the whole pixels of the landmass within what the
    // target shows (a tile of a large export holds a tile's worth).
    double x0 = std::floor(x), y0 = std::floor(y), x1 = std::ceil(x + w), y1 = std::ceil(y + h);
    RectF visible;
    if (pass.target.GetVisibleClipBounds(&visible) == Gdiplus::Ok) {
        x0 = std::max(x0, std::floor(double(visible.X)));
        y0 = std::max(y0, std::floor(double(visible.Y)));
        x1 = std::min(x1, std::ceil(double(visible.X) + visible.Width));
        y1 = std::min(y1, std::ceil(double(visible.Y) + visible.Height));
    }
    if (!(x1 > x0) || !(y1 > y0))
        return true;
    const double bw = x1 - x0, bh = y1 - y0;
    if (!Gdiplus::Bitmap::IsAllocatable(bw, bh)) {
        pass.error = wxString::Format(_("A landmass at %d%% opacity is too large to draw at this export size."),
                                      landmass.GetLandmassProperties().GetOpacity());
        return false;
    }
    Gdiplus::Bitmap layer(static_cast<int>(bw), static_cast<int>(bh), Gdiplus::PixelFormat32bppPARGB);
    if (layer.GetLastStatus() != Gdiplus::Ok) {
        pass.error = _("Could not make the picture of a translucent landmass for the export.");
        return false;
    }
    {
        Gdiplus::Graphics g(&layer);
        CUtilities::SetGraphicsQuality(&g, 3);
        g.TranslateTransform(static_cast<float>(-x0), static_cast<float>(-y0));
        DrawLandmassForExport(landmass, g, pass);
    }
    const int opacity = landmass.GetLandmassProperties().GetOpacity();
    CUtilities::ApplyBitmapOpacity(&layer, static_cast<int>(opacity / 100.0 * 255.0) & 0xFF, 0, 0,
                                   static_cast<int>(bw), static_cast<int>(bh));
    pass.target.DrawImage(&layer, RectF(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(bw),
                                        static_cast<float>(bh)),
                          0, 0, static_cast<float>(bw), static_cast<float>(bh), Gdiplus::UnitPixel);
    return true;
}

bool CMapRenderer::RenderExport(Gdiplus::Graphics& g, LayerMask mask, bool exportChildren, const wxString& format,
                                CRenderProgress* progress, const PointF* origin, double scale)
{
    m_error.clear();
    const ExportProgress report(progress);
    CUtilities::SetGraphicsQuality(&g, 3);
    CDocVars* vars = DocVars();
    if (report.Stopped() || !vars)
        return false;
    const wxSize size = vars->GetMapSettings().Size;
    const float s = static_cast<float>(scale);
    if (origin)
        g.TranslateTransform(-origin->X * s, -origin->Y * s);
    bool drawn = false;

    // The background: the canvas, or white for the formats without
    // transparency.
    const bool canvas = origin ? IsTransparentFormat(format) : HasLayer(mask, EXPORT_LAYER_CANVAS);
    if (canvas) {
        report.Text(wxTRANSLATE("Rendering canvas..."));
        CMapCanvas& mapCanvas = vars->GetCanvas();
        mapCanvas.ApplyProperties(mapCanvas.CopyProperties());
        mapCanvas.Draw(g, size.x, size.y, 3, scale);
        drawn = true;
    } else if (!IsTransparentFormat(format) || origin) {
        FillWhite(g, size, scale);
    }
    if (!report.Step(25))
        return false;

    auto& items = vars->GetItems();
    const CShorelineSettings shore = vars->GetShorelineSettings();
    if ((origin || HasLayer(mask, EXPORT_LAYER_SHORELINES)) && shore.GetShow()) {
        report.Text(wxTRANSLATE("Rendering shoreline..."));
        CShoreline& shoreline = Shoreline();
        shoreline.SetSettings(shore);
        shoreline.RenderNow(g, size, items, 3, scale);
        drawn = true;
    }
    if (!report.Step(45))
        return false;

    ExportPass pass{g, mask, exportChildren, origin || HasLayer(mask, EXPORT_LAYER_LANDMASSES), scale};
    const int n = static_cast<int>(items.size());
    if (n > 0 && items[0]) {
        // What of the map root lies under the landmasses.
        CLandmassItem* map = items[0].get();
        map->SetViewState(CViewContext(m_context));
        if (map->RenderChildren(&g, mask, exportChildren, false, scale, nullptr, CLandmassItem::RootPart::UnderLand))
            pass.drawn = true;
    }
    if (n > 0) {
        report.Text(wxTRANSLATE("Rendering landmasses..."));
        for (int i = 1; i < n; ++i) {
            if (!report.Step(static_cast<int>(45 + 45 * i / n)))
                return false;
            CLandmassItem* landmass = items[i].get();
            if (!landmass)
                continue;
            landmass->SetViewState(CViewContext(m_context));
            const bool ok = landmass->GetLandmassProperties().GetOpacity() >= 100
                                ? DrawLandmassForExport(*landmass, g, pass)
                                : DrawLandmassLayer(*landmass, pass);
            if (!ok) {
                m_error = pass.error;
                return false;
            }
        }
        if (CLandmassItem* map = items[0].get()) {
            map->SetViewState(CViewContext(m_context));
            if (map->RenderChildren(&g, mask, exportChildren, false, scale))
                pass.drawn = true;
            map->DrawAutoLabels(&g, mask, false, false, scale);
        }
    }
    drawn = drawn || pass.drawn;

    if ((origin || HasLayer(mask, EXPORT_LAYER_GRID)) && m_doc->GetGrid().IsShown()) {
        report.Text(wxTRANSLATE("Rendering grid..."));
        DrawGridAt(g, scale);
        drawn = true;
    }
    if ((origin || HasLayer(mask, EXPORT_LAYER_BORDER)) && m_doc->GetBorder().IsVisible()) {
        report.Text(wxTRANSLATE("Rendering border..."));
        CMapBorder& border = m_doc->GetBorder();
        border.SetLibraries(m_borderLibrary, m_textureLibrary);
        border.DrawBorder(g, size.x, size.y, true, scale);
        drawn = true;
    }
    if ((origin || HasLayer(mask, EXPORT_LAYER_PROJECTION)) && m_doc->GetProjection().IsShown()) {
        report.Text(wxTRANSLATE("Rendering projection..."));
        m_doc->GetProjection().Draw(g, size.x, size.y, true, scale);
        drawn = true;
    }
    if (origin)
        g.TranslateTransform(origin->X * s, origin->Y * s);
    if (drawn)
        report.Text(wxTRANSLATE("Writting output..."));
    return drawn;
}

bool CMapRenderer::RenderLayers(Gdiplus::Graphics& g, LayerMask mask, bool exportChildren, const wxString& format,
                                double scale, CRenderProgress* progress)
{
    return RenderExport(g, mask, exportChildren, format, progress, nullptr, scale);
}

bool CMapRenderer::RenderArea(Gdiplus::Graphics& g, const PointF& origin, const wxString& format, double scale,
                              CRenderProgress* progress)
{
    return RenderExport(g, kAllLayers, true, format, progress, &origin, scale);
}

bool CMapRenderer::SelectionPart(const CDocVars* vars, size_t index, bool unrotated, RectF& part)
{
    CLandmassItem* item = vars->GetItems()[index].get();
    if ((index >= 1 && item->IsSelected()) || item->HasSelectedChildren() || item->HasSelectedGrandchildren()) {
        part = item->GetSelectionBounds(unrotated);
        return true;
    }
    return false;
}

RectF CMapRenderer::SelectionBounds(const CDocVars* vars, bool unrotated)
{
    CRectUnion bounds;
    const size_t n = vars ? vars->GetItems().size() : 0;
    RectF part;
    for (size_t i = 0; i < n; ++i)
        if (SelectionPart(vars, i, unrotated, part))
            bounds.Add(part);
    return bounds.Get();
}

bool CMapRenderer::RenderSelection(Gdiplus::Graphics& g, const wxString& format, double scale,
                                   CRenderProgress* progress)
{
    m_error.clear();
    CUtilities::SetGraphicsQuality(&g, 3);
    CDocVars* vars = DocVars();
    if ((progress && progress->IsStopped()) || !vars)
        return false;
    const RectF bounds = SelectionBounds(vars, false);
    if (IsTransparentFormat(format)) {
        g.Clear(Gdiplus::Color(0x00FFFFFFu));
    } else {
        Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
        g.FillRectangle(&white, RectF(0, 0, static_cast<float>(bounds.Width * scale),
                                      static_cast<float>(bounds.Height * scale)));
    }
    const float dx = static_cast<float>(bounds.X * scale), dy = static_cast<float>(bounds.Y * scale);
    g.TranslateTransform(-dx, -dy);
    bool drawn = false;
    // The map root's selected children that lie under the landmasses first.
    if (CLandmassItem* map = vars->GetItems().empty() ? nullptr : vars->GetItems()[0].get();
        map && map->HasSelectedChildren()) {
        map->SetViewState(CViewContext(m_context));
        drawn = map->RenderChildren(&g, kAllLayers, true, true, scale, nullptr, CLandmassItem::RootPart::UnderLand);
    }
    for (auto& entry : vars->GetItems()) {
        CLandmassItem* item = entry.get();
        if (!item)
            continue;
        item->SetViewState(CViewContext(m_context));
        if (item->IsSelected() && !item->IsBaseLandmass()) {
            item->Draw(&g, false, false, scale);
            item->RenderChildren(&g, kAllLayers, true, false, scale);
            item->DrawAutoLabels(&g, kAllLayers, false, false, scale);
            drawn = true;
        } else if (item->HasSelectedChildren()) {
            if (item->RenderChildren(&g, kAllLayers, true, true, scale))
                drawn = true;
            item->DrawAutoLabels(&g, kAllLayers, true, false, scale);
        }
    }
    g.TranslateTransform(dx, dy);
    if (progress && drawn)
        progress->Message(_("Writting output..."));
    return drawn;
}

// ---- SVG --------------------------------------------------------------------------------------

void CMapRenderer::WriteMapSvg(CSVGWriter& svg, const PointF& origin, double scale)
{
    svg.SetOffset(-origin.X * scale, -origin.Y * scale);
    CDocVars* vars = DocVars();
    if (!vars)
        return;
    // In the order the view paints: what of the map root lies under the
    // landmasses, the landmasses, then the map root's other children over
    // them.
    const auto& items = vars->GetItems();
    if (!items.empty() && items[0]->IsShown() && items[0]->HasShownChildUnderLand()) {
        svg.BeginGroup();
        items[0]->RenderChildrenSvg(svg, kAllLayers, true, false, scale, CLandmassItem::RootPart::UnderLand);
        svg.EndGroup();
    }
    for (size_t i = 1; i <= items.size(); ++i) {
        CLandmassItem* item = items[i % items.size()].get();
        // A hidden landmass is left out with what it holds, as the view
        // and the raster exports leave it.
        if (!item->IsShown())
            continue;
        svg.BeginGroup();
        if (i < items.size())
            item->WriteSvg(svg, scale);
        item->WriteChildrenSvg(svg, kAllLayers, true, false, scale);
        svg.EndGroup();
    }
}

bool CMapRenderer::WriteLayersSvg(CSVGWriter& svg, LayerMask mask, bool childrenOfUnselectedParents, double scale)
{
    CDocVars* vars = DocVars();
    if (!vars || vars->GetItems().empty())
        return false;
    const auto& items = vars->GetItems();
    bool written = false;
    if (items[0]->HasShownChildUnderLand()) {
        svg.BeginGroup();
        written = items[0]->RenderChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale,
                                              CLandmassItem::RootPart::UnderLand);
        svg.EndGroup();
    }
    for (size_t i = 1; i < items.size(); ++i) {
        CLandmassItem* item = items[i].get();
        if (!item->IsShown())
            continue;
        svg.BeginGroup();
        if (HasLayer(mask, EXPORT_LAYER_LANDMASSES)) {
            item->WriteSvg(svg, scale);
            item->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale);
            written = true;
        } else if (childrenOfUnselectedParents) {
            written = item->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale) || written;
        }
        svg.EndGroup();
    }
    // The map root's children last, over the landmasses, as the view
    // paints them.
    svg.BeginGroup();
    written = items[0]->WriteChildrenSvg(svg, mask, childrenOfUnselectedParents, false, scale) || written;
    svg.EndGroup();
    return written;
}

void CMapRenderer::WriteSelectionSvg(CSVGWriter& svg, double scale)
{
    CDocVars* vars = DocVars();
    const RectF bounds = SelectionBounds(vars, false);
    svg.SetOffset(-bounds.X * scale, -bounds.Y * scale);
    if (!vars)
        return;
    // The map root's selected children last, as the view paints them.
    const auto& items = vars->GetItems();
    for (size_t i = 1; i <= items.size(); ++i) {
        CLandmassItem* item = items[i % items.size()].get();
        item->SetViewState(CViewContext(m_context));
        if (item->IsSelected() && !item->IsBaseLandmass()) {
            svg.BeginGroup();
            item->WriteSvg(svg, scale);
            item->WriteChildrenSvg(svg, kAllLayers, true, false, scale);
            svg.EndGroup();
        } else if (item->HasSelectedChildren()) {
            for (CItem* child = item->GetFirstSelectedChild(); child; child = item->GetNextSelectedChild(child)) {
                svg.BeginGroup();
                child->WriteSvg(svg, scale);
                child->WriteChildrenSvg(svg, kAllLayers, true, false, scale);
                svg.EndGroup();
            }
        }
    }
}

// ---- printed sheets ---------------------------------------------------------------------------

bool CMapRenderer::RenderSheet(const CPrintPlacement& layout, const PrinterPage& printer, int sheet,
                               CPrintedSheet& out)
{
    m_error.clear();
    out = CPrintedSheet();
    CDocVars* vars = DocVars();
    const CMapSettings settings = vars ? vars->GetMapSettings() : CMapSettings();
    const CPrintPageGrid grid(layout, settings.Size.x, settings.Size.y, settings.Resolution, printer);
    if (!grid.IsValid()) {
        m_error = _("the map size, its resolution, the print scale, the printer's resolution, the printable "
                    "page and the tiles must all be above 0");
        return false;
    }
    const PrintSheetPart part = grid.GetSheet(sheet);
    if (!(part.width > 0 && part.height > 0))
        return true;

    // The sheet's part alone, in printed pixels, from its corner on.
    const double bw = std::ceil(part.width), bh = std::ceil(part.height);
    if (!Gdiplus::Bitmap::IsAllocatable(bw, bh)) {
        m_error = wxString::Format(_("a sheet of %.0f x %.0f printed pixels is larger than the program can "
                                     "draw (at most %d pixels a side and %lld pixels in all)"),
                                   bw, bh, int(Gdiplus::Bitmap::kMaxEdge), Gdiplus::Bitmap::kMaxPixels);
        return false;
    }
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(int(bw), int(bh), Gdiplus::PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok) {
        m_error = wxString::Format(_("there is not enough memory for the picture of a sheet of %.0f x %.0f "
                                     "printed pixels"),
                                   bw, bh);
        return false;
    }
    {
        Gdiplus::Graphics g(bitmap.get());
        g.SetClip(RectF(0, 0, float(bw), float(bh)));
        g.TranslateTransform(float(-part.mapX), float(-part.mapY));
        // ".png" is no transparent format: white lies behind the map.
        RenderLayers(g, layout.GetLayers(), layout.GetPrintChildren(), wxS(".png"), layout.GetScale(), nullptr);
    }
    if (!m_error.empty())
        return false;
    out.picture = std::move(bitmap);
    out.part = part;
    out.scaleX = printer.dpiX / settings.Resolution;
    out.scaleY = printer.dpiY / settings.Resolution;
    out.x = part.pageX * out.scaleX;
    out.y = part.pageY * out.scaleY;
    return true;
}
