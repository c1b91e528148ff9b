// A link: a marker that names another file or map.
// The item: its type and geometry kind, its own path and record, copying,
// its record in the archive and the bounds of its path (see
// items/base/ChildItem.h), the file it names and the point a link being
// placed follows. It draws nothing yet.
#pragma once

#include "items/base/ChildItem.h"

class CLinkProperties : public TChildProperties<CLinkProperties, ItemType::Link> {
public:
    // The bit that guards the link's two file strings.
    static constexpr uint64_t kLinkPaths = 0x4;
    // A copy that is pasted onto other links leaves their files alone.
    void ExcludeLinkPaths() { ClearValid(kLinkPaths); }
};

class CLinkItem : public TChildItem<CItem, CLinkItem, CLinkProperties, ItemType::Link, GEOMETRY_POINT> {
public:
    // The path of the file the link names, kept by the item alone (it is
    // not in the record or the archive); nothing opens it yet.
    wxString GetLinkedPath() const { return m_linkedPath; }
    void SetLinkedPath(const wxString& path) { m_linkedPath = path; }
    // The file's name with its extension, without its folder.
    wxString GetLinkedFileName() const;

    // The centre of the link's marker: its position.
    Gdiplus::PointF GetMarkerPosition() const { return GetPosition(); }

    // The point a link being placed follows; (-1, -1) clears it.
    void SetCursorPosition(const Gdiplus::PointF& p) { m_cursorPosition = p; }
    Gdiplus::PointF GetCursorPosition() const { return m_cursorPosition; }

private:
    wxString m_linkedPath;
    Gdiplus::PointF m_cursorPosition{-1, -1};
};
