// The map canvas: the background of a map document (colour, background
// image, tiled texture), held in the document variables and saved with the
// map and in every undo snapshot. The background drawing and its cache come
// with the view's rendering.
#pragma once

#include "map/CanvasProperties.h"

class CMapArchive;
class CPictureLibrary;

class CMapCanvas {
public:
    CMapCanvas() = default;

    // Takes the background settings a record carries: a canvas record is
    // taken by masked assignment when it differs from the held one. True when
    // the canvas took something. Records of other item types change nothing
    // here yet.
    bool ApplyProperties(const CItemProperties& properties);
    // A copy of the held record, base fields included.
    CCanvasProperties CopyProperties() const { return m_properties; }

    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }

    // The document form: the Image, Texture and Fill sub-records, no element
    // and no base fields (a document stores no canvas name).
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    CCanvasProperties m_properties;
    CPictureLibrary* m_library = nullptr;  // not owned
};
