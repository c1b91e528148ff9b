// A river: open branches drawn as bands that widen downstream.
// The item: its type and geometry kind, its own path and record, copying,
// its record in the archive, the bounds of its path and committing a drawing
// (see items/base/ChildItem.h), the start and end widths of its branches
// and what the river tool tells it while it is drawn (the outline of the
// land it lies in, whether it starts on that land's coast). It draws
// nothing yet.
#pragma once

#include "items/base/ChildItem.h"

#include <cstdint>
#include <memory>
#include <vector>

// The river's record: the shared part and the start and end width of a
// branch (Size and EndSize, bits 0x1 and 0x2 of the base mask), no other
// fields. The widths are not stored in the archive yet: the record's
// element holds the shared part only.
class CRiverProperties : public TChildProperties<CRiverProperties, ItemType::River> {
public:
    static constexpr uint64_t kSize = 0x1;
    static constexpr uint64_t kEndSize = 0x2;

    // Both widths the style record's river width, all valid.
    CRiverProperties();
    CRiverProperties(const CRiverProperties& other) = default;
    // Masked: the source's mask, the shared part, and each width whose bit
    // is set in the source.
    CRiverProperties& operator=(const CRiverProperties& other);

    // A default record assigned from this one.
    CItemProperties* Clone() const override;
    // operator= from a river record; any other record changes nothing.
    void Assign(const CItemProperties& source) override;
    // Clears the bits of Size and EndSize, so that an apply of the record
    // keeps the target's widths.
    void ExcludeSize() override;
    // A river record with another (non-empty) name and the same widths.
    bool DiffersOnlyInName(const CItemProperties& incoming) const override;

    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t size) { StoreValid(m_size, size, kSize); }
    int32_t GetEndSize() const { return m_endSize; }
    void SetEndSize(int32_t size) { StoreValid(m_endSize, size, kEndSize); }

private:
    int32_t m_size = 6;
    int32_t m_endSize = 6;
};

class CRiverItem : public TChildItem<CItem, CRiverItem, CRiverProperties, ItemType::River, GEOMETRY_OPEN> {
public:
    // Committing the drawing: the libraries given, the cache cell, a new id, the shape-pen outline
    // and the finished path; with reduce the path thinned keeping points reduceRange apart.
    void CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce, double reduceRange)
    {
        CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, false);
    }
    // Appends the area of the river's shore and mouth, which the landmass
    // keeps its coastline out of: the area of the river's path, every figure
    // taken as closed (rivers draw no banks yet).
    void GetShoreRegion(Gdiplus::GraphicsPath* out) const
    {
        if (!out || m_path->GetPointCount() == 0)
            return;
        Gdiplus::GraphicsPath area(Gdiplus::FillModeAlternate);
        area.AddPath(m_path.get(), false);
        area.CloseAllFigures();
        out->AddPath(&area, false);
    }

    // A new branch: the widths of the branch drawn so far (the record's Size
    // and EndSize) join the size lists, and the drawn and base paths start a
    // new figure.
    void StartFigure() override;
    // The start and end width of each finished branch, in branch order.
    std::vector<int> GetBranchSizes() override { return m_branchSizes; }
    std::vector<int> GetBranchEndSizes() override { return m_branchEndSizes; }
    void SetBranchSizes(const std::vector<int>& sizes) override { m_branchSizes = sizes; }
    void SetBranchEndSizes(const std::vector<int>& sizes) override { m_branchEndSizes = sizes; }

    // The drawn path of the landmass the river lies in (a copy; null clears
    // it), which the delta at the coast follows.
    void SetHostOutline(const Gdiplus::GraphicsPath* outline);
    const Gdiplus::GraphicsPath* GetHostOutline() const { return m_hostOutline.get(); }
    // The river's first point lies on that landmass's coast.
    void SetStartsOnCoast(bool onCoast) { m_startsOnCoast = onCoast; }
    bool StartsOnCoast() const { return m_startsOnCoast; }
    // The moving end of the stroke being drawn.
    Gdiplus::PointF GetStrokeEnd() const { return GetDrawPoint(); }

    // Empty again for the next drawing (see TChildItem::Reset), without
    // branch widths, host outline or coast start.
    void Reset();

private:
    std::vector<int> m_branchSizes;
    std::vector<int> m_branchEndSizes;
    // Never changed once set: copies of the item share it.
    std::shared_ptr<const Gdiplus::GraphicsPath> m_hostOutline;
    bool m_startsOnCoast = false;
};
