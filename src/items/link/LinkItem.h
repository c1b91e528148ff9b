// A link: a marker on the map that names another file (a map of this
// program, a PDF or a picture).
//
// The record: the file the link names, its full path and its kind (the
// lower-case text after the path's last "."), both under one bit; the
// marker's shape, colour and opacity. A link is known by its file, so the
// shared name takes no part in its assignment, comparison or merge. The
// item: a filled triangle (apex up), square or circle 16 units wide centred
// on its position, always drawn upright; its bounds, hit tests, moves and
// record in the archive. Links live in the link lists of landmasses, caves,
// corridors and closed areas, never at the top of the map.
#pragma once

#include "items/base/ChildItem.h"
#include "records/ItemPropertiesOf.h"

#include <tuple>

class CBaseProjection;
class CStyleRecord;

// The marker shapes; any other value draws nothing.
enum LinkShape : int32_t {
    LINK_SHAPE_TRIANGLE = 0,
    LINK_SHAPE_SQUARE = 1,
    LINK_SHAPE_CIRCLE = 2,
};

// A link is known by its file: the shared part takes no part in its
// assignment, comparison or merge.
inline constexpr ItemRecordRules kLinkRecordRules{.sharedPart = false};

class CLinkProperties : public TItemPropertiesOf<CLinkProperties, kLinkRecordRules> {
public:
    static constexpr ItemType kItemType = ItemType::Link;
    // The bit that guards the link's two file strings.
    static constexpr uint64_t kLinkPaths = 0x4;
    static constexpr uint64_t kShape = 0x8;
    static constexpr uint64_t kColor = 0x10;
    static constexpr uint64_t kOpacity = 0x20;
    // The format from which the record holds its shape, colour and opacity
    // (and the link its own layout); older files hold the base and the file.
    static constexpr int kFullRecordSince = 27;

    // Item type Link with the factory defaults of the style record, all
    // valid.
    CLinkProperties();
    CLinkProperties(const CLinkProperties& other) = default;
    // Masked: the source's mask, the file strings under their bit (not from
    // itself), the shape, colour and opacity under theirs; nothing of the
    // shared part.
    CLinkProperties& operator=(const CLinkProperties& other)
    {
        AssignFields(other);
        return *this;
    }
    // A change of file alone: the incoming path is not empty and differs,
    // the shape, opacity, colour (red, green and blue) and mask are equal.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;

    // "LinkProp": the base, then the path and the kind under Text (0 and
    // 1), and from format 0.27 on the shape under Type, Color and Opacity
    // (an older file's record keeps the values it had). Equality takes the
    // file strings, shape, opacity, colour (red, green and blue) and the
    // masks, not the name; the merge of a selection of several links clears
    // the bits of every value that differs (the file as one, the colour on
    // all four bytes).
    static constexpr auto Fields()
    {
        using R = CLinkProperties;
        using P = PropertyKey;
        return std::tuple{
            Field(&R::FilePath, kLinkPaths, P::Text).Index(0),
            Field(&R::FileKind, kLinkPaths, P::Text).Index(1),
            Field(&R::m_shape, kShape, P::Type).Since(kFullRecordSince),
            Field(&R::m_color, kColor, P::Color).RgbMergedWhole().Since(kFullRecordSince),
            Field(&R::m_opacity, kOpacity, P::Opacity).Since(kFullRecordSince),
        };
    }
    // The link values of the style record; mask and name untouched.
    void LoadDefaults(const CStyleRecord& style);

    // A copy that is pasted onto other links leaves their files alone.
    void ExcludeLinkPaths() { ClearValid(kLinkPaths); }
    void ExcludeKeptOnPaste() override
    {
        CItemProperties::ExcludeKeptOnPaste();
        ExcludeLinkPaths();
    }

    const wxString& GetFilePath() const { return FilePath; }
    const wxString& GetFileKind() const { return FileKind; }
    // The file's name with its extension, without its folders.
    wxString GetFileName() const;
    // The path and the kind it gives (KindOfPath), under their bit.
    void SetFile(const wxString& path);
    // The lower-case text after the last "." of the path; the whole path
    // lower-cased when it has none.
    static wxString KindOfPath(const wxString& path);

    int32_t GetShape() const { return m_shape; }
    void SetShape(int32_t shape) { StoreValid(m_shape, shape, kShape); }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { StoreValid(m_color, color, kColor); }
    int32_t GetOpacity() const { return m_opacity; }
    void SetOpacity(int32_t opacity) { StoreValid(m_opacity, opacity, kOpacity); }

    wxString FilePath;
    wxString FileKind;

private:
    int32_t m_shape = LINK_SHAPE_CIRCLE;
    uint32_t m_color = 0xFF000000;
    int32_t m_opacity = 100;
};

class CLinkItem : public TChildItem<CItem, CLinkItem, CLinkProperties, ItemType::Link, GEOMETRY_POINT> {
    using Base = TChildItem<CItem, CLinkItem, CLinkProperties, ItemType::Link, GEOMETRY_POINT>;

public:
    CLinkItem();
    CLinkItem(const CLinkItem& other);
    CLinkItem& operator=(const CLinkItem& other);
    ~CLinkItem() override;

    // Taken by the parent's AddLinkChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddLinkChild(*this, context, dirty);
    }
    bool SnapsCentreWhenMoved() const override { return true; }
    // The marker's side in map units, drawn at every zoom; its bounds are
    // one unit more to the right and at the bottom.
    static constexpr int kMarkerSide = 16;
    static constexpr float kBoundsSize = 17.0f;

    // The full path of the file the link names (its record's).
    wxString GetLinkedPath() const { return m_properties.GetFilePath(); }
    void SetLinkedPath(const wxString& path) { m_properties.SetFile(path); }
    // The file's name with its extension, without its folder.
    wxString GetLinkedFileName() const { return m_properties.GetFileName(); }
    // The layers tree names a link by the file it opens.
    bool GetContentName(wxString* name) const override
    {
        if (name)
            *name = GetLinkedFileName();
        return true;
    }

    // The centre of the link's marker: its position.
    Gdiplus::PointF GetMarkerPosition() const { return GetPosition(); }
    // The size the link tool gives a marker, in map units.
    Gdiplus::SizeF GetMarkerSize() const { return Gdiplus::SizeF(16, 16); }
    // The marker's centre goes to p and the selection box follows.
    void MoveTo(const Gdiplus::PointF& p, bool centred);
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override { MoveTo(p, centred); }

    // The point a link being placed follows and is drawn at; (-1, -1)
    // clears it.
    void SetCursorPosition(const Gdiplus::PointF& p) { m_cursorPosition = p; }
    Gdiplus::PointF GetCursorPosition() const { return m_cursorPosition; }
    bool IsFollowingCursor() const { return m_cursorPosition.X != -1 && m_cursorPosition.Y != -1; }

    // (x - 8, y - 8, 17, 17) about the position, turned or not; of no size
    // while the link has no position.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The corner of the bounds brought to whole units, plus 8.
    Gdiplus::PointF GetCenter(Gdiplus::GraphicsPath* path) override;
    // A shown link is hit inside its bounds.
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;
    // Inside the bounds, widened by 7 pixels on every side under the
    // transform tool.
    bool HitTestAtCursor(const CViewContext& context) override;
    // The position moves by m (the marker keeps its size and stays
    // upright); the area of the old and new bounds.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // A drag step moves the marker by to - from (it has no handles).
    Gdiplus::RectF Drag(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                        bool dragInProgress) override;
    // The position from one projection into the other, only when it lies
    // on the source's globe (latitude -90 to 90, longitude -180 to 180);
    // the number of points left in place (0 or 1).
    int Reproject(CBaseProjection& from, CBaseProjection& to) override;
    // A link record that differs from the link's own (not when locked):
    // masked, then all valid.
    bool ApplyProperties(const CItemProperties* properties) override;
    // The item element: the base record, the position, the record; the box
    // is fitted after a read. A file older than format 0.27 is read in the
    // shared child layout (see TChildItem::Serialize).
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // The marker at the zoom (map units times zoom): a side of
    // trunc(16 x zoom) device units centred on the cursor point while the
    // link follows it, else on the position; the colour's red, green and
    // blue with the opacity's alpha. Links keep no cache bitmap: the cached
    // drawing is the direct one at zoom 1.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    void DrawCached(Gdiplus::Graphics* graphics) override { Draw(graphics, false, false, 1.0); }

private:
    Gdiplus::PointF m_cursorPosition{-1, -1};
};
