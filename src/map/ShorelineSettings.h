// Whether and how the shoreline effect is drawn: the shore-edge record with
// its valid mask, and the picture library the Sketch texture comes from (not
// owned, never saved, never taken over by assignment). The document
// variables keep one (saved with the map and in every undo snapshot); themes
// and templates carry one.
#pragma once

#include "records/PropertyValues.h"

class CMapArchive;
class CPictureLibrary;
class CStyleRecord;

class CShorelineSettings : public CShoreEdgeProp {
public:
    // The shoreline defaults of the default style record; no library.
    CShorelineSettings();
    // Every field, the mask and the library.
    CShorelineSettings(const CShorelineSettings&) = default;
    // Masked assignment of the shore edge; the library stays.
    CShorelineSettings& operator=(const CShorelineSettings& other)
    {
        CShoreEdgeProp::operator=(other);
        return *this;
    }
    CShorelineSettings& operator=(const CShoreEdgeProp& other)
    {
        CShoreEdgeProp::operator=(other);
        return *this;
    }

    // Every shore field from the style record's shoreline; the mask stays.
    void SetFromStyle(const CStyleRecord& style);
    // Outline and Shadeline draw ring lines.
    bool DrawsLines() const { return GetType() == 0 || GetType() == 2; }

    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }

    // Equality of the shore edge (colours on red, green and blue); the
    // library does not count.
    bool operator==(const CShorelineSettings& other) const
    {
        return static_cast<const CShoreEdgeProp&>(*this) == static_cast<const CShoreEdgeProp&>(other);
    }
    bool operator!=(const CShorelineSettings& other) const { return !(*this == other); }

    // The shore edge ("ShoreEdgeProp"); values read are brought within the
    // limits the effect is drawn with (they size threads and bitmaps).
    void Serialize(CMapArchive& archive, int major, int minor);
    // Levels 1-6, reach 15-1000, scale 10-300, line size 1-10, opacity
    // 1-100; values outside become the nearer limit.
    void ClampToLimits();

private:
    CPictureLibrary* m_library = nullptr;
};
