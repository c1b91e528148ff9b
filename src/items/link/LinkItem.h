// A link: a marker on the map that names another file (a map of this
// program, a PDF or a picture).
// The record: the shared part of a child type's record and the file the link
// names, its full path and its kind (the lower-case text after the path's
// last "."), stored as two values under the key Text, the path first. The
// item: its type and geometry kind, its record, copying, its record in the
// archive (see items/base/ChildItem.h), the marker (a square of
// kMarkerSize map units centred on the position) with its bounds and hit
// test, the moves of the marker and the point a link being placed follows,
// and the marker's drawing: a blue disc with a white ring.
#pragma once

#include "items/base/ChildItem.h"

class CLinkProperties : public TChildProperties<CLinkProperties, ItemType::Link> {
public:
    // The bit that guards the link's two file strings.
    static constexpr uint64_t kLinkPaths = 0x4;

    CLinkProperties() = default;
    CLinkProperties(const CLinkProperties& other) = default;
    // The shared part masked; the file strings when the source's bit is set.
    CLinkProperties& operator=(const CLinkProperties& other);
    void Assign(const CItemProperties& source) override;
    void Serialize(CMapArchive& archive) override;

    // A copy that is pasted onto other links leaves their files alone.
    void ExcludeLinkPaths() { ClearValid(kLinkPaths); }

    const wxString& GetFilePath() const { return FilePath; }
    const wxString& GetFileKind() const { return FileKind; }
    // The path and the kind it gives (KindOfPath).
    void SetFile(const wxString& path);
    // The lower-case text after the last "." of the path; the whole path
    // lower-cased when it has none.
    static wxString KindOfPath(const wxString& path);

    wxString FilePath;
    wxString FileKind;
};

class CLinkItem : public TChildItem<CItem, CLinkItem, CLinkProperties, ItemType::Link, GEOMETRY_POINT> {
public:
    // The side of the marker square, in map units.
    static constexpr float kMarkerSize = 32.0f;

    // The full path of the file the link names (its record's).
    wxString GetLinkedPath() const { return m_properties.GetFilePath(); }
    void SetLinkedPath(const wxString& path) { m_properties.SetFile(path); }
    // The file's name with its extension, without its folder.
    wxString GetLinkedFileName() const;

    // The centre of the link's marker: its position.
    Gdiplus::PointF GetMarkerPosition() const { return GetPosition(); }
    // The marker square; of no size while the link has no position.
    Gdiplus::RectF GetMarkerRect() const;
    // The marker's centre goes to p (centred or not, the marker is placed by
    // its centre) and the selection box follows.
    void MoveTo(const Gdiplus::PointF& p, bool centred);
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override { MoveTo(p, centred); }

    // The point a link being placed follows; (-1, -1) clears it.
    void SetCursorPosition(const Gdiplus::PointF& p) { m_cursorPosition = p; }
    Gdiplus::PointF GetCursorPosition() const { return m_cursorPosition; }

    // The marker square (the base's for a link without a position).
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // A shown link is hit inside its marker.
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;
    // The marker at the zoom (map units times zoom); its area is the drawn
    // extent. Links keep no cache bitmap: the cached drawing is the direct
    // one at zoom 1.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    void DrawCached(Gdiplus::Graphics* graphics) override { Draw(graphics, false, false, 1.0); }

private:
    Gdiplus::PointF m_cursorPosition{-1, -1};
};
