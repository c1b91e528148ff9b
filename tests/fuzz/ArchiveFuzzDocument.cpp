/*
 * Feeds the map archive code with a small document of items derived from CItem, along with their
 * notes and properties records. ReadAndUse reads the input bytes as a map file or, for a negative
 * kind, as an undo snapshot, and UseItems then measures, draws and transforms what was read. Seeds
 * take the opposite path: MakeSample builds a fixed document, WriteSampleFile or
 * WriteSampleSnapshot stores it, and CheckSeed reads the bytes back and compares counts. The
 * Serialize methods serve both storing and reading, so the order of their calls is the order of
 * the data. The document owns both the items and the render cache slots they point at, and the
 * drawing library has to be started before a sample is built.
 */
#include "fuzz/ArchiveFuzzDocument.h"

#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace qlmfuzz {

namespace {

// The geometry of each kind of item.
int GeometryKindOf(ItemType type)
{
    // A type that is not named here counts as closed, which is how Landmass gets its kind. The
    // answer also decides which records CFuzzProperties::Serialize exchanges, so moving a type to
    // another group changes its stored layout.
    switch (type) {
    case ItemType::River:
    case ItemType::Road:
    case ItemType::Wall:
    case ItemType::Railroad:
    case ItemType::Stream:
    case ItemType::Path:
    case ItemType::Line:
        return GEOMETRY_OPEN;
    case ItemType::Label:
    case ItemType::Feature:
    case ItemType::LightSource:
    case ItemType::Windrose:
        return GEOMETRY_POINT;
    default:
        return GEOMETRY_CLOSED;
    }
}

}  // namespace

// --- Properties record --------------------------------------------------------

CItemProperties* CFuzzProperties::Clone() const
{
    // The caller owns the returned object; UseItems puts it straight into a unique_ptr.
    return new CFuzzProperties(*this);
}

// A source that is not a CFuzzProperties leaves this object unchanged, with no error.
void CFuzzProperties::Assign(const CItemProperties& source)
{
    if (const auto* other = dynamic_cast<const CFuzzProperties*>(&source))
        *this = *other;
}

// Runs for storing and for reading. The item type must be set beforehand, as the CFuzzItem
// constructor does, because it selects the group of records below.
void CFuzzProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(GetItemType());
    CItemProperties::Serialize(archive);
    const int major = GetFormatMajor();
    const int minor = GetFormatMinor();
    (void)archive.ExchangeInt(PropertyKey::Width, strokeWidth, 0, 1000);
    // Each kind of item has the records of what it draws.
    switch (GeometryKindOf(GetItemType())) {
    case GEOMETRY_CLOSED:
        fill.Serialize(archive, major, minor);
        shadow.Serialize(archive, major, minor);
        softEdge.Serialize(archive, major, minor);
        outline.Serialize(archive, major, minor);
        texture.Serialize(archive, major, minor);
        shore.Serialize(archive, major, minor);
        break;
    // A Road, for example, exchanges outline, wallEdge and roof here. Records of the other groups
    // are not touched and keep the values they had.
    case GEOMETRY_OPEN:
        outline.Serialize(archive, major, minor);
        wallEdge.Serialize(archive, major, minor);
        roof.Serialize(archive, major, minor);
        break;
    default:
        image.Serialize(archive, major, minor);
        font.Serialize(archive, major, minor);
        break;
    }
    archive.EndElement();
}

// Merges the records of all three geometry kinds, since the two sides may differ in kind: in the
// sample, the road's copy is merged with the landmass before it.
void CFuzzProperties::MergeWith(const CFuzzProperties& other)
{
    CItemProperties::MergeWith(other);
    fill.MergeWith(other.fill);
    shadow.MergeWith(other.shadow);
    softEdge.MergeWith(other.softEdge);
    outline.MergeWith(other.outline);
    texture.MergeWith(other.texture);
    shore.MergeWith(other.shore);
    wallEdge.MergeWith(other.wallEdge);
    roof.MergeWith(other.roof);
    image.MergeWith(other.image);
    font.MergeWith(other.font);
}

// Records that the item's kind does not store take part as well, so two objects that would be
// written alike can still compare unequal.
bool CFuzzProperties::operator==(const CFuzzProperties& other) const
{
    return strokeWidth == other.strokeWidth && GetName() == other.GetName() && fill == other.fill &&
           shadow == other.shadow && softEdge == other.softEdge && outline == other.outline &&
           texture == other.texture && shore == other.shore && wallEdge == other.wallEdge && roof == other.roof &&
           image == other.image && font == other.font;
}

// --- Item -------------------------------------------------------------------------

namespace {

// Gives an empty path for null, so callers need no null check on the result. Passing false to
// AddPath keeps the copied figure from being joined to an earlier one.
std::unique_ptr<GraphicsPath> CopyOf(const GraphicsPath* path)
{
    auto copy = std::make_unique<GraphicsPath>();
    if (path)
        copy->AddPath(path, false);
    return copy;
}

// UseItems divides by the width and height, so zero, negative, infinite and NaN sizes must be
// turned away first.
bool IsUsableRect(const RectF& r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height) &&
           r.Width > 0 && r.Height > 0;
}

}  // namespace

// The type is handed on to the properties because their Serialize picks its records from their own
// type, not from the item's. Only closed shapes start out able to block light.
CFuzzItem::CFuzzItem(ItemType type)
{
    m_type = static_cast<int32_t>(type);
    m_geometryKind = GeometryKindOf(type);
    m_canBlockLight = m_geometryKind == GEOMETRY_CLOSED;
    m_properties.SetItemType(type);
}

// For a point item the stroke width plays no part. The sample's feature at (320.5, 40.25) gets the
// rectangle from (312.5, 32.25), 16 wide and 16 high.
RectF CFuzzItem::GetBounds(bool unrotated)
{
    // An item anchored at a point covers a square around it (its outline
    // bounds are these bounds).
    if (m_geometryKind == GEOMETRY_POINT)
        return RectF(m_position.X - 8, m_position.Y - 8, 16, 16);
    // The stroke is centred on the outline, so half of it lies outside on each side. A stroke
    // width of 5 moves each edge out by 2.5 and makes the rectangle 5 wider and higher; the cast
    // before the division keeps that half.
    RectF r = GetOutlineBounds(unrotated);
    const float half = static_cast<float>(m_properties.strokeWidth) / 2;
    r.Inflate(half, half);
    return r;
}

// The extent is recorded before the null check, so a call without graphics still updates it.
void CFuzzItem::Draw(Gdiplus::Graphics* graphics, bool quick, bool /*intoCache*/, double /*zoom*/)
{
    m_drawnExtent = GetBounds(false);
    if (!graphics)
        return;
    if (IsClosedShape() && !quick) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(m_properties.fill.GetColorWithOpacity())};
        graphics->FillPath(&brush, m_path.get());
    }
    // A stroke width of 0 is drawn 1 wide.
    Gdiplus::Pen pen(Gdiplus::Color(m_properties.outline.GetColorWithOpacity()),
                     static_cast<Gdiplus::REAL>(std::max(1, m_properties.strokeWidth)));
    graphics->DrawPath(&pen, m_path.get());
}

// The outline and the base outline start out with the same shape; Serialize stores the two
// separately.
void CFuzzItem::SetOutline(const GraphicsPath& path)
{
    ReplacePaths(&path, &path);
}

// The fields have no fallback order: base class, position, outline, base outline, start widths,
// end widths, properties. A change to the storing branch needs the same change in the reading
// branch below.
void CFuzzItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    CItem::Serialize(archive, major, minor, snapshot);
    if (archive.IsStoring()) {
        archive.WritePoint(PropertyKey::Position, m_position);
        archive.WritePath(m_path.get());
        archive.WritePath(m_basePath.get());
        archive.WriteWidthList(m_startWidths, true);
        archive.WriteWidthList(m_endWidths, false);
        m_properties.Serialize(archive);
        return;
    }

    // The current position is only replaced when the point was read.
    PointF position = m_position;
    if (archive.ReadPoint(PropertyKey::Position, position))
        SetPosition(position);
    // A result of zero or more passes the new path to the unique_ptr; a negative one is treated as
    // no path.
    GraphicsPath* read = nullptr;
    std::unique_ptr<GraphicsPath> path(archive.ReadPath(read) >= 0 ? read : nullptr);
    // Cleared so that the second read cannot hand back the first path's pointer, which would then
    // be deleted twice.
    read = nullptr;
    std::unique_ptr<GraphicsPath> basePath(archive.ReadPath(read) >= 0 ? read : nullptr);
    (void)archive.ReadWidthList(m_startWidths, true);
    (void)archive.ReadWidthList(m_endWidths, false);
    m_properties.Serialize(archive);
    // The outlines replace the item's once its own fields are read, which
    // rebuilds the selection box from them.
    if (!path)
        path = CopyOf(m_path.get());
    // Each outline falls back on its own, so a file with a readable outline and an unreadable base
    // outline combines the new one with the item's present base. Either way ReplacePaths receives
    // two paths that are not null.
    if (!basePath)
        basePath = CopyOf(m_basePath.get());
    ReplacePaths(path.get(), basePath.get());
}

// --- Document -------------------------------------------------------------------

CFuzzDocument::CFuzzDocument() = default;

// Items hold pointers to the slots, so they are destroyed while the slots still exist.
CFuzzDocument::~CFuzzDocument()
{
    // The cache bitmaps belong to the document's slots, not to the items.
    m_items.clear();
    // A slot is a separately allocated Bitmap pointer. This frees the bitmap it refers to, where
    // null is harmless, and the unique_ptr later frees the pointer's own storage.
    for (auto& slot : m_cacheSlots)
        delete *slot;
}

// The returned pointer belongs to the document and stays valid when more items are added, since
// the vector moves only the unique_ptrs.
CFuzzItem* CFuzzDocument::AddItem(ItemType type)
{
    m_items.push_back(std::make_unique<CFuzzItem>(type));
    // The slot is allocated on its own because the item keeps its address; a plain element of the
    // vector would move when the vector grows.
    m_cacheSlots.push_back(std::make_unique<Gdiplus::Bitmap*>(nullptr));
    CFuzzItem* item = m_items.back().get();
    item->AttachRenderCache(m_cacheSlots.back().get());
    // Ids that do not depend on how many items the process made before, so
    // that a snapshot finds the sample's items again.
    item->SetId(static_cast<int>(m_items.size()));
    return item;
}

namespace {

// The item types of the sample, in order (their ids are 1, 2, ...).
constexpr ItemType kSampleTypes[] = {ItemType::Landmass, ItemType::Road, ItemType::Feature};

}  // namespace

// Makes items with the same types and ids as MakeSample but with plain squares at x 0, 40 and 80.
// A snapshot can then match them by id and type and replace their contents.
std::unique_ptr<CFuzzDocument> CFuzzDocument::MakeSampleHolder()
{
    auto doc = std::make_unique<CFuzzDocument>();
    float x = 0;
    for (ItemType type : kSampleTypes) {
        CFuzzItem* item = doc->AddItem(type);
        GraphicsPath square;
        square.AddRectangle(RectF(x, 10, 20, 20));
        square.CloseFigure();
        item->SetOutline(square);
        x += 40;
    }
    return doc;
}

// The texts mix markup characters, non-ASCII letters, tabs and line breaks, which a text form has
// to escape or encode to bring back. Items must be added in the order of kSampleTypes, or their
// ids no longer match those in MakeSampleHolder.
std::unique_ptr<CFuzzDocument> CFuzzDocument::MakeSample()
{
    auto doc = std::make_unique<CFuzzDocument>();
    doc->m_gridSize = 64;
    doc->m_labelStyles.SetShown(LABEL_STYLE_RIVER, true);
    doc->m_labelStyles.SetOpacity(LABEL_STYLE_WATER, 35);
    doc->m_metadata.SetTitle(wxS("Fuzz \u00e5 & <map>"));
    doc->m_metadata.SetDescription(wxS("two\nlines\twith a tab & <markup>\r\n"));

    CItemNote note;
    note.SetTitle(wxS("Fish & <Chips>"));
    note.SetText(wxS("<?xml version=\"1.0\"?>\n<richtext>\n<text>T\u00fcrme</text>\n</richtext>"));

    // A landmass: a closed outline of Beziers and lines with a lake cut out.
    {
        CFuzzItem* item = doc->AddItem(kSampleTypes[0]);
        GraphicsPath path;
        // Each segment begins where the previous one ended, from (10, 10) through (150, 20) and
        // (140, 120) back to (10, 10). The ellipse added after CloseFigure is a figure of its own.
        path.AddBezier(PointF(10, 10), PointF(60, -20), PointF(120, 40), PointF(150, 20));
        path.AddLine(150.f, 20.f, 140.f, 120.f);
        path.AddBezier(PointF(140, 120), PointF(90, 160), PointF(40, 130), PointF(10, 10));
        path.CloseFigure();
        path.AddEllipse(60, 50, 30, 20);
        item->SetOutline(path);
        item->SetGroupId(3);
        item->SetAngle(12.5);
        item->AddNote(note);
        CItemNote second;
        second.SetTitle(wxS("Second"));
        second.SetText(wxS("plain text"));
        second.SetAlignment(NOTE_ALIGN_RIGHT);
        item->AddNote(second);
        CFuzzProperties& p = item->Properties();
        CNameProp name;
        name.SetName(wxS("Isle & <Bay>"));
        p.SetName(name);
        p.SetLightBlocking(true);
        p.fill.Set(true, 80, 0xFF336699, 1);
        p.shadow.Set(true, 12, 60, 0xFF102030);
        p.softEdge.Set(true, 12);
        p.outline.Set(true, 3, 2, 0xFF000000, 90, wxS("Dots.png"), wxS("Cartography"));
        p.texture.Set(true, 80, 70, wxS("Dots.png"), wxS("Cartography"), 15.0, 0xFF445566, true, 2);
        p.shore.Set(true, 2, 3, 45, 100, 0xFFA9BCC4, true, false, wxS("Waves.png"), wxS("Cartography"), 2, 1, 60);
    }
    // A road: two branches with their start and end widths, locked, with
    // an edge texture and a roof.
    {
        CFuzzItem* item = doc->AddItem(kSampleTypes[1]);
        GraphicsPath path;
        const PointF first[] = {PointF(0, 0), PointF(40, 10), PointF(80, 0)};
        path.AddLines(first, 3);
        // The second branch begins at (80, 0), exactly where the first ended. Without a new figure
        // the two would become a single branch.
        path.StartFigure();
        path.AddBezier(PointF(80, 0), PointF(100, 30), PointF(110, 60), PointF(150, 70));
        item->SetOutline(path);
        // The lists hold one entry per branch: the first runs from width 4 to 2, the second from 6
        // to 8.
        item->SetBranchSizes({4, 6});
        item->SetBranchEndSizes({2, 8});
        item->SetAngle(300);
        item->SetLockedDirect(true);
        item->Properties().roof.Set(true, 0xFF102030, 3, true, 1, 2);
        CTextureProp texture;
        texture.Set(true, 50, 100, wxS("Bricks.png"), wxS("Cartography"), 90.0, 0xFF828282, false, 0);
        item->Properties().wallEdge.Set(true, 10, 1, 0xFF828282, texture, true, 0xFF000000);
    }
    // A feature anchored at a point, with a picture and a font.
    {
        CFuzzItem* item = doc->AddItem(kSampleTypes[2]);
        // No outline is set for this item; its bounds come from the position alone.
        item->SetPosition(PointF(320.5f, 40.25f));
        item->SetShown(false);
        item->AddNote(note);
        item->Properties().image.Set(true, false, wxS("a/b/c.png"), wxS(".png"), 100, 90, -4, 8);
        item->Properties().font.Set(wxS("DejaVu Serif"), 12, true, false, true, 0xFF000000);
    }
    return doc;
}

// The version is fetched first because the label styles and metadata need it. Read failures are
// not reported here, so the caller has to ask the archive.
void CFuzzDocument::Serialize(CMapArchive& archive)
{
    int major = 0;
    int minor = 0;
    archive.GetFileVersion(&major, &minor);
    archive.BeginGridElement();
    (void)archive.ExchangeBool(PropertyKey::Show, m_gridShown);
    (void)archive.ExchangeInt(PropertyKey::Size, m_gridSize, 1, 1000);
    archive.EndSection();
    SerializeItems(archive, false);
    m_labelStyles.Serialize(archive, major, minor);
    m_metadata.Serialize(archive, major, minor);
}

// A snapshot holds the items only; grid, label styles and metadata are left out.
void CFuzzDocument::SerializeSnapshot(CMapArchive& archive)
{
    SerializeItems(archive, true);
}

void CFuzzDocument::SerializeItems(CMapArchive& archive, bool snapshot)
{
    int major = 0;
    int minor = 0;
    archive.GetFileVersion(&major, &minor);
    if (archive.IsStoring()) {
        // The count comes first and the type precedes each item's element, because the reader must
        // know the type before it can create or find the item.
        archive.WriteCount(static_cast<int32_t>(m_items.size()));
        for (auto& item : m_items) {
            archive.WriteEnum(PropertyKey::Type, item->GetItemType());
            archive.BeginItemElement(item->GetItemType());
            item->Serialize(archive, major, minor, snapshot);
            archive.EndSection();
        }
        return;
    }

    // When the count cannot be read, the document keeps the items it had.
    int32_t count = 0;
    if (!archive.ReadCount(count))
        return;
    // A file replaces the items; a snapshot reads into the items it finds
    // again by id, and the items it does not name go.
    std::vector<std::unique_ptr<CFuzzItem>> previous;
    // Whatever is still in previous at the end is destroyed with it. The slots of those items stay
    // in m_cacheSlots until the document goes.
    previous.swap(m_items);
    // The count comes from the input, so no memory is reserved from it. A huge count over short
    // data ends as soon as the archive fails, and a negative one gives no rounds.
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        ItemType type = ItemType::None;
        if (!archive.ReadEnum(PropertyKey::Type, type, ItemType::Canvas, ItemType::Partition))
            break;
        std::unique_ptr<CFuzzItem> item;
        if (snapshot) {
            int32_t id = 0;
            // The id is needed before the item's own Serialize runs, so it is looked at ahead of
            // the item's element.
            if (!archive.PeekItemId(id))
                break;
            for (auto& candidate : previous) {
                // The type must match too, since it fixes the geometry and the records. A matched
                // candidate is moved out and leaves null behind: if two entries carry id 1, the
                // first takes the existing item and the second gets a new one.
                if (candidate && candidate->GetId() == id && candidate->GetItemType() == type) {
                    item = std::move(candidate);
                    break;
                }
            }
        }
        if (!item) {
            item = std::make_unique<CFuzzItem>(type);
            m_cacheSlots.push_back(std::make_unique<Gdiplus::Bitmap*>(nullptr));
            item->AttachRenderCache(m_cacheSlots.back().get());
        }
        archive.BeginItemElement(type);
        item->Serialize(archive, major, minor, snapshot);
        archive.EndSection();
        // An item whose reading failed partway is kept as well; the loop condition then stops
        // before the next one.
        m_items.push_back(std::move(item));
    }
}

// Most results are dropped, as the calls are made to run the item code on whatever values were
// read. Drawing comes before turning and mirroring, so it sees the geometry as it was read.
void CFuzzDocument::UseItems()
{
    constexpr int kThumbnail = 48;
    Gdiplus::Bitmap view(kThumbnail, kThumbnail, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&view);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

    for (size_t i = 0; i < m_items.size(); ++i) {
        CFuzzItem& item = *m_items[i];
        const PointF centre = item.GetCenter(nullptr);
        item.GetBounds(true);
        item.GetOutlineBounds(false);
        item.GetSelectionBoxRect();
        item.GetHandleAt(centre);
        item.GetPointCount();
        item.GetLastPoint();
        item.BlocksLight();

        // The records are copied, compared and merged as the properties pane
        // does with the records of a selection.
        std::unique_ptr<CItemProperties> copy(item.GetProperties()->Clone());
        copy->Assign(*item.GetProperties());
        // The cast holds because CFuzzProperties::Clone made the object.
        auto& same = static_cast<CFuzzProperties&>(*copy);
        (void)(same == item.Properties());
        // The merge changes only the copy, not the item. The first item has no predecessor and
        // skips it.
        if (i > 0)
            same.MergeWith(m_items[i - 1]->Properties());

        // Drawn at the map's own coordinates (the view at zoom 1), then
        // fitted into the thumbnail.
        graphics.ResetTransform();
        item.Draw(&graphics, false, false, 1.0);
        const RectF bounds = item.GetBounds(false);
        if (IsUsableRect(bounds)) {
            // GDI+ puts each new transform in front of the earlier ones, so points are moved first
            // and scaled second. With bounds starting at x 100 and 96 wide, the scale is 0.5: x
            // 100 lands on 0 and x 196 on 48. Width and height are scaled separately, so
            // proportions are not kept.
            graphics.ScaleTransform(kThumbnail / bounds.Width, kThumbnail / bounds.Height);
            graphics.TranslateTransform(-bounds.X, -bounds.Y);
            item.Draw(&graphics, false, false, 1.0);
        }

        // Turned and mirrored about the centre, as the transform tool does.
        item.Rotate(nullptr, false, false, 30.0);
        item.Flip(true, false);
        item.GetDrawnBounds(false);
    }
}

// Compares slot pointers by address without following them, so a bad pointer is detected rather
// than used. The second slot must be null. A document without items passes.
bool CFuzzDocument::ItemsUseOwnCacheSlots() const
{
    for (const auto& item : m_items) {
        bool own = false;
        for (const auto& slot : m_cacheSlots)
            own = own || item->GetRenderCacheSlot() == slot.get();
        if (!own || item->GetRenderCacheSlot2())
            return false;
    }
    return true;
}

// A negative point count is taken as 0, because converting it to size_t would give a huge number.
size_t CFuzzDocument::CountOutlinePoints() const
{
    size_t points = 0;
    for (const auto& item : m_items)
        points += static_cast<size_t>(std::max(0, item->GetPath()->GetPointCount()));
    return points;
}

// --- Seeds and inputs ---------------------------------------------------------

namespace {

// A seed must come back whole: the outlines the sample wrote read back with
// all their points.
void CheckSeed(const std::string& bytes, int kind, const char* what)
{
    const std::unique_ptr<CFuzzDocument> sample = CFuzzDocument::MakeSample();
    const size_t expected = sample->CountOutlinePoints();
    // With an expected count of 0, a read that produced no points would match, so the empty case
    // is refused before the comparison.
    if (expected == 0)
        Fail(std::string("the sample's outlines are empty (is the drawing library started?): ") + what);
    std::unique_ptr<CFuzzDocument> read;
    bool ok = false;
    // A negative kind means a snapshot, which needs a document that already has items with ids 1
    // to 3. A file is read into an empty document.
    if (kind < 0) {
        read = CFuzzDocument::MakeSampleHolder();
        std::stringbuf buffer(bytes);
        CMapArchive archive(buffer, false);
        read->SerializeSnapshot(archive);
        ok = archive.IsOk();
    } else {
        read = std::make_unique<CFuzzDocument>();
        CMapArchive archive(MapFileContent{bytes}, kind);
        read->Serialize(archive);
        ok = archive.Close();
    }
    // Items and outline points are compared by number, not by coordinates or properties.
    if (!ok || read->GetItemCount() != sample->GetItemCount() || read->CountOutlinePoints() != expected)
        Fail(std::string("the seed does not read back whole: ") + what);
}

}  // namespace

std::string WriteSampleFile(const char* fileName)
{
    // mkdtemp writes the folder's real name over the six X characters, so this must be a writable
    // array and not a pointer to a literal.
    char folder[] = "/tmp/qlm-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        Fail("cannot create a temporary folder");
    const std::string path = std::string(folder) + "/" + fileName;
    {
        // The inner scope ends the archive before the file is opened again for reading.
        const std::unique_ptr<CFuzzDocument> sample = CFuzzDocument::MakeSample();
        CMapArchive archive(wxString::FromUTF8(path), MAP_FILE_UNKNOWN, true);
        sample->Serialize(archive);
        if (!archive.Close())
            Fail(std::string("the seed could not be written: ") + fileName);
    }
    std::string bytes;
    // If the file cannot be opened, bytes stays empty and the check below finds the sample's items
    // missing.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    // rmdir removes only empty folders, so the file has to go first.
    std::remove(path.c_str());
    rmdir(folder);
    // The name's ending selects how the seed is checked: "seed.qlm" is read back as binary, any
    // other ending as XML.
    const bool binary = wxString(fileName).EndsWith(wxS(".qlm"));
    CheckSeed(bytes, binary ? MAP_FILE_BINARY : MAP_FILE_XML, fileName);
    return bytes;
}

std::string WriteSampleSnapshot()
{
    std::stringbuf buffer;
    {
        const std::unique_ptr<CFuzzDocument> sample = CFuzzDocument::MakeSample();
        CMapArchive archive(buffer, true);
        sample->SerializeSnapshot(archive);
        if (!archive.IsOk())
            Fail("the snapshot seed could not be written");
    }
    // The bytes are taken after the archive's scope has ended, while the buffer it wrote to is
    // still alive.
    const std::string bytes = buffer.str();
    CheckSeed(bytes, -1, "snapshot");
    return bytes;
}

void ReadAndUse(const uint8_t* data, size_t size, int kind)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (kind < 0) {
        // An undo step read into the document that holds the items.
        const std::unique_ptr<CFuzzDocument> doc = CFuzzDocument::MakeSampleHolder();
        // The buffer is declared outside the inner scope so that it outlives the archive reading
        // from it.
        std::stringbuf buffer(bytes);
        {
            CMapArchive archive(buffer, false);
            doc->SerializeSnapshot(archive);
        }
        // No value of the snapshot may become a cache slot.
        if (!doc->ItemsUseOwnCacheSlots())
            Fail("an item took a cache slot from the snapshot");
        // Runs even when the snapshot failed partway, unlike the file branch below, so the items
        // must be usable after an incomplete read.
        doc->UseItems();
        return;
    }
    CFuzzDocument doc;
    CMapArchive archive(MapFileContent{bytes}, kind);
    doc.Serialize(archive);
    // A file that fails to read is refused whole; one that reads is used.
    if (archive.Close())
        doc.UseItems();
}

}  // namespace qlmfuzz
