// The item base: construction, copying, identity, the plain accessors, the
// selection and view-state operations and the neutral answers of the virtual
// operations that the item types fill in. Geometry queries are in
// ItemGeometry.cpp, transforms in ItemTransform.cpp, the archive record in
// ItemArchive.cpp, hit tests in ItemHitTest.cpp, drawing in progress in
// ItemDrawing.cpp and ItemDrawingPath.cpp, fractal edges in ItemFractal.cpp,
// the random fill in ItemRandomFill.cpp, automatic labels and notes in
// ItemLabels.cpp, reprojection and themes in ItemReprojection.cpp.
#include "items/base/Item.h"

#include "document/CacheCells.h"
#include "items/base/ParentItem.h"
#include "items/base/SelectionMemory.h"

#include "records/ItemTypes.h"
#include "records/ItemProperties.h"

#include <wx/time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The process-wide item id counter; main thread only.
int32_t g_itemIdCounter = 0;

}  // namespace

// The copy has alternate fill whatever the source's mode was. A null source gives an empty path,
// so a member filled from here is never null. The false keeps the first figure from being joined
// to what precedes it.
std::unique_ptr<GraphicsPath> CItem::CopyPath(const GraphicsPath* source)
{
    auto path = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
    if (source)
        path->AddPath(source, false);
    return path;
}

// Both paths exist from here on, so the code below uses them without a null test.
CItem::CItem()
    : m_basePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_strokePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    m_pendingBezier.Reset();
    m_secondaryBezier.Reset();
}

// The two bases are built anew, not copied, so whatever they hold starts at its default. The empty
// paths made here are replaced by copies of the other item's in CopyBaseFields.
CItem::CItem(const CItem& other)
    : CUtilities(), CFractalClass(),
      m_basePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_strokePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    CopyBaseFields(other);
}

// Without the self test, an item assigned to itself would lose its parent and its grabbed point,
// which CopyBaseFields resets. The bases are not assigned.
CItem& CItem::operator=(const CItem& other)
{
    if (this != &other)
        CopyBaseFields(other);
    return *this;
}

// Gives owned cells back to their pool, which must therefore still exist. Lent slots are just let
// go, with the pictures in them.
CItem::~CItem()
{
    SetCacheSlots(nullptr, nullptr);
}

// Shared by the copy constructor and the assignment. The result belongs to no parent until
// SetParent is called, and has nothing grabbed. Both paths become new objects, so a pointer got
// earlier from GetBasePath of an assigned item is no longer valid.
void CItem::CopyBaseFields(const CItem& other)
{
    // Reset on every copy.
    m_grabbedPoint = PointF(-1, -1);
    m_grabbedSegmentStart = -1;
    m_grabbedSegmentEnd = -1;
    m_grabbedSegmentLocalStart = -1;
    m_grabbedSegmentLocalEnd = -1;
    m_grabbedSubpath = -1;
    m_hasParent = false;
    m_parent = nullptr;
    m_outlineDirty = true;

    // Copied.
    m_geometryKind = other.m_geometryKind;
    m_hasShapeControlPoints = other.m_hasShapeControlPoints;
    m_viewContext = other.m_viewContext;
    m_angle = other.m_angle;
    m_selectionBox = other.m_selectionBox;
    // Derived from the geometry kind, which must be copied before this line.
    m_selectionBox.CornersOnly = (m_geometryKind == GEOMETRY_POINT);
    m_activeHandle = other.m_activeHandle;
    m_basePath = CopyPath(other.m_basePath.get());
    m_show = other.m_show;
    m_showAutoLabel = other.m_showAutoLabel;
    m_strokePath = CopyPath(other.m_strokePath.get());
    m_locked = other.m_locked;
    m_lockedProperties = other.m_lockedProperties;
    m_groupId = other.m_groupId;
    // Copies made whole: assigning note by note would merge the fonts by
    // their masks into the notes this item held.
    m_notes = std::vector<CItemNote>(other.m_notes);
    // The copy carries the same id as its source until AttachRenderCache or AttachCacheSlotPair
    // gives it a new one.
    m_id = other.m_id;
    m_autoLabelRect = other.m_autoLabelRect;
    m_cachedBounds = other.m_cachedBounds;
    CopyCellsOf(other, false);
    m_pictureOffPlace = other.m_pictureOffPlace;
    // Every further field is kept: a new copy has its default, an assigned
    // target its own value.
}

// --- Identity ---------------------------------------------------------------

int CItem::NextId()
{
    // Wraps instead of overflowing after 2^31 - 1 ids.
    g_itemIdCounter = static_cast<int32_t>(static_cast<uint32_t>(g_itemIdCounter) + 1u);
    // The first id is 1, so 0 can stand for no item. After 2147483647 the next id is -2147483648:
    // ids can be negative, and their order does not always tell which item is newer.
    return g_itemIdCounter;
}

// Replaces the first slot, keeps the second and gives the item a new id, so lists that hold the
// old id no longer match it. Ownership ends in SetCacheSlots: for cells of a pool, OwnCacheCells
// has to follow.
int CItem::AttachRenderCache(Gdiplus::Bitmap** slot)
{
    SetCacheSlots(slot, m_renderCacheSlot2);
    m_id = NextId();
    return m_id;
}

int CItem::AttachCacheSlotPair(Gdiplus::Bitmap** first, Gdiplus::Bitmap** second)
{
    SetCacheSlots(first, second);
    m_id = NextId();
    return m_id;
}

// Frees the owned cells that are not set again. Each is compared with both new slots, so swapping
// the two frees neither. Afterwards the slots count as lent, whatever they were before, until
// OwnCacheCells names a pool.
void CItem::SetCacheSlots(Gdiplus::Bitmap** first, Gdiplus::Bitmap** second)
{
    if (m_cellPool) {
        for (Gdiplus::Bitmap** held : {m_renderCacheSlot, m_renderCacheSlot2})
            if (held && held != first && held != second)
                m_cellPool->FreeCell(held);
        m_cellPool = nullptr;
    }
    m_renderCacheSlot = first;
    m_renderCacheSlot2 = second;
}

// Call it after the slots are set, since an item without slots records no pool. From then on
// SetCacheSlots and the destructor free the cells through this pool, so they must have come from
// it.
void CItem::OwnCacheCells(CCacheCells* pool)
{
    m_cellPool = HasCacheSlots() ? pool : nullptr;
}

// Sharing or owning follows the source: lent slots are shared, owned ones are matched by cells of
// this item's own, so that no cell is freed twice. The pictures are not copied. The flag second
// matters for lent slots alone and tells whether the source's second slot is taken too.
void CItem::CopyCellsOf(const CItem& other, bool second)
{
    if (this == &other)
        return;
    if (!other.m_cellPool) {
        // Lent cells are shared as they are; what this item owned goes back.
        Gdiplus::Bitmap** kept = second ? other.m_renderCacheSlot2 : (m_cellPool ? nullptr : m_renderCacheSlot2);
        SetCacheSlots(other.m_renderCacheSlot, kept);
        return;
    }
    CCacheCells* pool = other.m_cellPool;
    // Cells of another pool, or lent ones, cannot be reused as owned cells of this pool. They are
    // dropped first, and the step below then asks for new ones.
    if (m_cellPool != pool)
        SetCacheSlots(nullptr, nullptr);
    // Leaves a cell exactly where the source has one. If the source has just a first cell and this
    // item owns two, the first is emptied and kept and the second is freed.
    auto own = [pool](Gdiplus::Bitmap**& mine, Gdiplus::Bitmap** theirs) {
        if (!theirs) {
            if (mine)
                pool->FreeCell(mine);
            mine = nullptr;
        } else if (mine) {
            // The picture in it shows what this item was.
            delete *mine;
            *mine = nullptr;
        } else {
            mine = pool->NewCell();
        }
    };
    own(m_renderCacheSlot, other.m_renderCacheSlot);
    own(m_renderCacheSlot2, other.m_renderCacheSlot2);
    // Records the pool again, as SetCacheSlots may have cleared it, or none when the source had no
    // cells.
    m_cellPool = HasCacheSlots() ? pool : nullptr;
}

// --- Accessors --------------------------------------------------------------

bool CItem::BlocksLight() const
{
    // A hidden item blocks no light, whatever its properties say. An item without a property
    // record does not block it either.
    if (!m_show || !m_canBlockLight)
        return false;
    // GetProperties hands out the record the item owns; asking changes nothing.
    const CItemProperties* properties = const_cast<CItem*>(this)->GetProperties();
    return properties && properties->GetLightBlocking();
}

// The flag is set for a null parent too, so it tells that a parent was assigned, not that the
// pointer can be used.
void CItem::SetParent(CItem* parent)
{
    m_parent = parent;
    m_hasParent = true;
}

// -1 stands for nothing grabbed, as 0 is a valid index. CopyBaseFields sets the same values, so a
// new grab field belongs in both places.
void CItem::ClearGrabbed()
{
    m_grabbedPoint = PointF(-1, -1);
    m_grabbedSegmentStart = -1;
    m_grabbedSegmentEnd = -1;
    m_grabbedSegmentLocalStart = -1;
    m_grabbedSegmentLocalEnd = -1;
    m_grabbedSubpath = -1;
}

// Fills the existing path object instead of replacing it. The argument must not be the item's own
// stroke path, since that is emptied before it is read. Null leaves it empty.
void CItem::SetStrokePath(const GraphicsPath* path)
{
    m_strokePath->Reset();
    if (path)
        m_strokePath->AddPath(path, true);
}

namespace {

// Depth of nested moments and the time they share, kept for each thread, so a moment on one thread
// does not affect the stamps of another.
thread_local int t_momentDepth = 0;
thread_local int64_t t_momentTime = 0;

}  // namespace

// Only the outermost moment reads the clock; those nested in it keep its time. Items stamped while
// it lives get equal times, even if the work takes many milliseconds.
CSelectionMoment::CSelectionMoment()
{
    if (t_momentDepth++ == 0)
        t_momentTime = static_cast<int64_t>(wxGetLocalTimeMillis().GetValue());
}

CSelectionMoment::~CSelectionMoment()
{
    --t_momentDepth;
}

// Outside a moment this is the current local time in milliseconds, so two calls may differ.
int64_t CSelectionMoment::Now()
{
    return t_momentDepth > 0 ? t_momentTime : static_cast<int64_t>(wxGetLocalTimeMillis().GetValue());
}

// Reads m_selected, so call it after the selection has been set. An unselected item gets 0.
void CItem::StampSelectionTime()
{
    m_selectionTime = m_selected ? CSelectionMoment::Now() : 0;
}

// An index outside the list is ignored: with two notes, just 0 and 1 change something. The note is
// assigned onto the one held, with the font merging that CopyBaseFields avoids.
void CItem::SetNote(const CItemNote& note, int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_notes.size())
        m_notes[static_cast<size_t>(index)] = note;
}

void CItem::AddNote(const CItemNote& note)
{
    m_notes.push_back(note);
}

// Changes a copy of the name record and writes it back whole, so the record's other settings
// survive. Without properties the name is dropped silently.
void CItem::SetName(const std::wstring& name)
{
    CItemProperties* properties = GetProperties();
    if (!properties)
        return;
    CNameProp record = properties->GetName();
    record.SetName(wxString(name));
    properties->SetName(record);
}

// Brings the angle into the range from 0 up to but not including 360: 725 becomes 5. Infinite and
// undefined values become 0, as fmod would give no usable number for them.
void CItem::NormalizeAngle()
{
    if (!std::isfinite(m_angle)) {
        m_angle = 0;
        return;
    }
    // Whole turns at once: a loop of single turns would never end for huge
    // angles.
    double a = std::fmod(m_angle, 360.0);
    // The remainder keeps the sign of the angle: -450 leaves -90, which becomes 270.
    if (a < 0)
        a += 360.0;
    if (a >= 360.0)  // a tiny negative angle plus 360 rounds to 360
        a -= 360.0;
    m_angle = a;
}

// Deletes the pictures but leaves the slots attached. Items sharing a lent slot see it become
// null, not a dangling pointer.
void CItem::ReleaseCacheBitmaps()
{
    for (Gdiplus::Bitmap** slot : {m_renderCacheSlot2, m_renderCacheSlot}) {
        if (slot && *slot) {
            delete *slot;
            *slot = nullptr;
        }
    }
}

// Frees the first slot's picture only while the second slot holds one too, so the item is never
// left without a picture by this call. Answers the bytes freed, or 0 if nothing was.
size_t CItem::LetOwnPictureGo()
{
    if (!m_renderCacheSlot || !*m_renderCacheSlot || !m_renderCacheSlot2 || !*m_renderCacheSlot2)
        return 0;
    Gdiplus::Bitmap*& own = *m_renderCacheSlot;
    // Four bytes a pixel, read before the bitmap is deleted: 1000 by 500 pixels give 2,000,000.
    // The factors are widened before multiplying, so that large pictures do not overflow an int.
    const size_t bytes = size_t(own->GetWidth()) * size_t(own->GetHeight()) * 4;
    delete own;
    own = nullptr;
    return bytes;
}

// Only marks the geometry as outdated; neither the outline nor the picture is built here.
void CItem::InvalidateGeometry()
{
    m_cachedBounds = RectF(-1, -1, 0, 0);
    m_outlineDirty = true;
}

// --- Selection and view state ---------------------------------------------

void CItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    ApplySelection(select, p, context, false);
}

void CItem::SetSelectedBranched(bool select, const PointF& p, const CViewContext& context)
{
    ApplySelection(select, p, context, true);
}

namespace {

// Whether the item of the latest call that passed the filter was selected
// already: a figure is picked only by a click on an item that stayed
// selected since the click before. One flag for each variant, shared by all
// items.
bool s_wasSelected = false;
bool s_wasSelectedBranched = false;

}  // namespace

// After this the next selection call of either variant cannot count as a repeated click, so it
// clears the picked figure instead of choosing one.
void ForgetSelectedBeforeCall()
{
    s_wasSelected = false;
    s_wasSelectedBranched = false;
}

// Works in a fixed order: filter, selection box, picked figure, new state, start of a drag,
// redraw. The old selection and view context are needed until the figure is settled, so they are
// overwritten late.
void CItem::ApplySelection(bool select, const PointF& p, const CViewContext& context, bool branched)
{
    bool& wasSelected = branched ? s_wasSelectedBranched : s_wasSelected;

    const CSelectionToolSettings& filter = context.SelectionSettings;
    // A hidden or filtered item ends up unselected even when select is true. It still takes the
    // new view context, but is not redrawn, and the shared flag keeps the value of the last call
    // that passed.
    if (!m_show ||
        !IsTypeInSelectFilter(filter.GetSelectByType(), filter.GetTypeFilter(), static_cast<ItemType>(m_type))) {
        m_selected = false;
        m_viewContext = context;
        if (!branched)
            ClearGrabbed();
        return;
    }

    const bool old = m_selected;
    const bool changed = old != select;
    const bool pointsWereShown = m_viewContext.ShowsShapePoints();
    // Only a real change acts here: deselecting drops the grab, selecting refits the box. An item
    // that stays selected keeps both.
    if (old && !select)
        ClearGrabbed();
    else if (!old && select)
        RefitAfterGeometryChange(REFIT_BOX, REFIT_BOX_LAST);
    // Otherwise EndDrag, called without an operation, would take up the one of an earlier drag.
    if (!branched)
        m_dragOperation = DRAG_NONE;

    // The picked figure: chosen and released by repeated clicks of the
    // select or transform tool, cleared by any other call.
    if (branched || m_geometryKind == GEOMETRY_CLOSED) {
        // Takes three calls on one item: the first selects it, the second finds it selected and
        // sets the flag, the third counts as repeated. The flag may come from another item, hence
        // the test of old as well.
        const bool repeatedClick = context.PicksItems() && wasSelected && select && old;
        if (!repeatedClick) {
            m_currentSubpath = -1;
        } else if (!context.LeftDown && !context.RightDown) {
            // Decided when no button is down; while one is held, the picked figure stays as it is.
            // A hit on the figure already picked releases it: with figure 1 picked, another hit on
            // 1 gives -1.
            const int figure = HitSubpath(context.CursorPoint);
            if (figure == m_currentSubpath) {
                m_currentSubpath = -1;
            } else {
                bool several = false;
                if (branched) {
                    // A type whose branches are figures of their own picks
                    // one of a single branch too.
                    several = GetBranchSizes().size() >= 2 ||
                              GetItemTypeRow(static_cast<ItemType>(m_type)).branching == Branching::Figures;
                } else if (GraphicsPath* path = GetPath()) {
                    several = Gdiplus::GraphicsPathIterator(path).GetSubpathCount() >= 2;
                }
                // An outline of a single figure has nothing to choose from, so no figure is
                // picked.
                m_currentSubpath = several ? figure : -1;
            }
        }
    }

    // Set after the figure was settled, which needed the value left by the previous call.
    wasSelected = old;
    m_selected = select;
    m_viewContext = context;
    // The transform box starts both kinds of drag from a cleared grab, shape points alone just the
    // point drag. Both run after the new context is stored.
    if (context.ShowsTransformBox()) {
        ClearGrabbed();
        BeginDrag(p);
        BeginPointDrag(p);
    } else if (context.ShowsShapePoints()) {
        BeginPointDrag(p);
    }
    // Redraws if shape points are shown now or were before; the latter covers a change to a
    // context that no longer shows them. Other selection changes leave the picture alone.
    if (changed && (context.ShowsShapePoints() || pointsWereShown))
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// A change of tool rebuilds the box and releases the picked figure. The context is stored last
// because the old tool is needed for the comparison. Unlike a selection call, this starts no drag.
void CItem::SetViewState(const CViewContext& context)
{
    if (context.ToolId != m_viewContext.ToolId) {
        RebuildSelectionBox();
        m_currentSubpath = -1;
    }
    m_viewContext = context;
}

CViewContext CItem::GetViewState() const
{
    return m_viewContext;
}

// Unselected items ignore the call, so it can be sent to a whole list and changes the selection
// alone. The same holds for SetLockedProperties.
void CItem::SetLocked(bool locked)
{
    if (m_selected)
        m_locked = locked;
}

void CItem::SetLockedProperties(bool locked)
{
    if (m_selected)
        m_lockedProperties = locked;
}

bool CItem::IsLocked() const
{
    return m_locked;
}

bool CItem::IsLockedProperties() const
{
    return m_lockedProperties;
}

bool CItem::IsSelected() const
{
    return m_selected;
}

// --- Simple base answers ----------------------------------------------------

CItem* CItem::Clone() const
{
    return nullptr;
}

bool CItem::IsBaseLandmass() const
{
    return false;
}

// The base drags itself, whether selected or not, and ignores the arguments about children, owner
// and quick drawing.
RectF CItem::DragSelected(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress, bool quick,
                          bool withChildren, CItem* owner)
{
    return Drag(from, to, keepRatio, dragInProgress);
}

PointF CItem::GetPosition() const
{
    return m_position;
}

// Stores the point only; paths, bounds and picture are not moved with it.
void CItem::SetPosition(const PointF& p)
{
    m_position = p;
}

// Callers must expect null, as ApplySelection and MoveCenterTo do.
GraphicsPath* CItem::GetPath()
{
    return nullptr;
}

// Stays owned by the item and is valid until the item is assigned to or destroyed.
GraphicsPath* CItem::GetBasePath()
{
    return m_basePath.get();
}

void CItem::SetTextureSource(CPictureLibrary* library)
{
    m_textureLibrary = library;
}

// The row of the item type decides which libraries are taken. Those the type does not use leave
// the item's present pointers unchanged.
void CItem::TakePictureLibraries(CPictureLibrary* symbols, CPictureLibrary* textures)
{
    switch (GetItemTypeRow(ItemType(m_type)).pictures) {
    case Pictures::Textures: SetTextureSource(textures); break;
    case Pictures::None: break;
    case Pictures::Symbols: m_symbolLibrary = symbols; break;
    case Pictures::Both:
        m_symbolLibrary = symbols;
        m_textureLibrary = textures;
        break;
    }
}

PointF CItem::GetGrabbedPoint() const
{
    return m_grabbedPoint;
}

// The operation goes both ways: a given one is stored, DRAG_NONE is replaced by the stored one for
// the caller. If nothing has to be rebuilt, the answer is an empty rectangle and the grab is kept;
// else it is the selection box after the rebuild.
RectF CItem::EndDrag(uint8_t& operation)
{
    if (operation != DRAG_NONE)
        m_dragOperation = operation;
    else
        operation = m_dragOperation;

    const bool rebuild = DragReshapes(m_viewContext, m_dragOperation) || m_pictureOffPlace;
    if (!rebuild)
        return RectF(0, 0, 0, 0);
    // What was moved along with the outline is built again from it, as a
    // read outline builds it: a parent's children, moved along with it,
    // and its composite too.
    if (m_pictureOffPlace) {
        m_outlineDirty = true;
        // A null id list means that everything is affected, so the rebuild is not skipped as it
        // could be for a plain move.
        RefreshIfAffected(nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, RectF(0, 0, 0, 0));
    } else {
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    ClearGrabbed();
    return GetSelectionBoxRect();
}

// --- Neutral answers: the item types and the editing code fill these in. ----

void CItem::StartFigure() {}
void CItem::ClearSelectedChildren() {}
void CItem::CollectChildren(std::vector<CItem*>&) {}
void CItem::RebuildShapeFromCorners() {}
CItemProperties* CItem::GetSelectionProperties(std::vector<int>&)
{
    return nullptr;
}
CItemProperties* CItem::GetProperties()
{
    return nullptr;
}
const CItemProperties* CItem::ReadKeptProperties()
{
    return GetProperties();
}
void CItem::Draw(Gdiplus::Graphics*, bool, bool, double) {}
void CItem::WriteSvg(CSVGWriter&, double) {}
// Rebuilds the outline and picture when the change may concern this item. A null list concerns all
// items, an empty one just water and, for an added branch, open outlines.
void CItem::RefreshIfAffected(const std::vector<int>* ids, int action, int subject, const RectF& area)
{
    const bool listed = ids && std::find(ids->begin(), ids->end(), m_id) != ids->end();
    // These actions leave a listed item's look as it was. If item 7 is moved and its picture moved
    // along, nothing is rebuilt; if the picture is off its place, it is.
    const bool lookUnchanged = action == UNDO_ACTION_MOVE || action == UNDO_ACTION_UNGROUP ||
                               action == UNDO_ACTION_NOTES_CHANGE || action == UNDO_ACTION_VISIBILITY_CHANGE;
    if (!ids || m_type == static_cast<int>(ItemType::Water) ||
        (action == UNDO_ACTION_ADD_BRANCH && ids->empty() && m_geometryKind == GEOMETRY_OPEN) ||
        (listed && (!lookUnchanged || m_pictureOffPlace))) {
        // Marked before the update, so that the outline is built again too; the branch below
        // redraws from the present outline.
        m_outlineDirty = true;
        UpdateRenderCache(false, area);
    } else if (action == UNDO_ACTION_MOVE && IsHostedSubject(subject)) {
        // Openings and towers cut into their hosts: redraw the host as it is.
        UpdateRenderCache(false, area);
    }
}
void CItem::TransformChildren(const Gdiplus::Matrix&, bool, bool) {}
void CItem::NoOpHook() {}
RectF CItem::GetBounds(bool)
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::GetExtraExtent()
{
    return RectF(0, 0, 0, 0);
}
double CItem::GetStrokeWidth()
{
    return 0;
}
// An empty list counts as no branches: ApplySelection asks for at least two before it lets one be
// picked.
std::vector<int> CItem::GetBranchSizes()
{
    return {};
}
std::vector<int> CItem::GetBranchEndSizes()
{
    return {};
}
void CItem::SetBranchSizes(const std::vector<int>&) {}
void CItem::SetBranchEndSizes(const std::vector<int>&) {}
bool CItem::NoOpQuery()
{
    return false;
}
void CItem::RebuildComposite(bool, const wxString&, bool, const RectF&) {}

int CItem::GetChildCount()
{
    return 0;
}
bool CItem::AreChildrenShown()
{
    return false;
}
bool CItem::HasSelectedChildren()
{
    return false;
}
bool CItem::HasSelectedGrandchildren()
{
    return false;
}
CItem* CItem::GetFirstSelectedChild()
{
    return nullptr;
}
CItem* CItem::GetNextSelectedChild(CItem*)
{
    return nullptr;
}
CItem* CItem::GetLastSelectedChild()
{
    return nullptr;
}
int CItem::GetSelectedChildrenType()
{
    return 0;
}
int CItem::GetSelectedBuildingShape()
{
    return -1;
}
RectF CItem::GetSelectionBounds(bool)
{
    return RectF(0, 0, 0, 0);
}
bool CItem::HasSeveralSelectedChildren()
{
    return false;
}
bool CItem::HasMixedSelectedChildren()
{
    return false;
}
bool CItem::SelectChildrenInRect(const PointF&, bool, RectF)
{
    return false;
}
void CItem::DeselectChildren(CItem*) {}
bool CItem::WriteChildrenSvg(CSVGWriter&, LayerMask, bool, bool, double)
{
    return false;
}
bool CItem::DrawChildren(Gdiplus::Graphics*, LayerMask, bool, bool, double)
{
    return false;
}
int CItem::GetChildIndex(CItem*)
{
    return 0;
}
void CItem::GroupSelectedChildren(int) {}
void CItem::UngroupChildren(int) {}
void CItem::SelectGroup(int) {}
bool CItem::AreSelectedChildrenOneGroup()
{
    return false;
}
bool CItem::IsSelectedGroupLocked()
{
    return false;
}
RectF CItem::DragSelectedChildEditPoint(const PointF&, const PointF&, bool)
{
    return RectF(0, 0, 0, 0);
}
// The rectangle passed in is left as it was, so the caller has to give it a value first.
int CItem::MergeSelectedChildren(RectF&, int, int, wxProgressDialog*)
{
    return 0;
}
// Like the other alignments here, moves nothing and answers an empty rectangle, not the one passed
// in.
RectF CItem::AlignChildrenLeft(RectF)
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::AlignChildrenHorizontalCenters(RectF)
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::AlignChildrenRight(RectF)
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::AlignChildrenTop(RectF)
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::AlignChildrenVerticalCenters(RectF)
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::AlignChildrenBottom(RectF)
{
    return RectF(0, 0, 0, 0);
}
void CItem::CenterChildrenOnMap(const PointF&, bool) {}
void CItem::CenterChildrenBoundsOnMap(const PointF&, bool) {}
bool CItem::IsSelectedChildAtFront()
{
    return false;
}
RectF CItem::SendChildToFront()
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::MoveChildForward()
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::MoveChildBackward()
{
    return RectF(0, 0, 0, 0);
}
bool CItem::IsSelectedChildAtBack()
{
    return false;
}
RectF CItem::SendChildToBack()
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::SetShownByNode(const CLayerNode&, int&)
{
    return RectF(0, 0, 0, 0);
}
RectF CItem::SetGroupShown(int, bool, const CLayerNode&, std::vector<CLayerNode>&)
{
    return RectF(0, 0, 0, 0);
}
bool CItem::SelectChildByNode(const CLayerNode&)
{
    return false;
}
void CItem::SelectLayerByNode(const CLayerNode&) {}
CItem* CItem::GetChildByNode(const CLayerNode&)
{
    return nullptr;
}
RectF CItem::MoveChildInLayer(int, int, int)
{
    return RectF(0, 0, 0, 0);
}
// -1 is no index, so it can be told from a found child; the 0 of GetChildIndex cannot.
int CItem::FindChildIndex(CItem*)
{
    return -1;
}

// The rectangle is emptied even though nothing is added, so the caller does not go on with an old
// one. Null tells that there is no new child.
CItem* CItem::AddChild(const CItem&, const CViewContext&, RectF& dirty, int)
{
    dirty = RectF(0, 0, 0, 0);
    return nullptr;
}
// The child chooses how it is added, by the row of its type: linear kinds go to the parent's
// AddLinearChild. For other kinds the base adds nothing, answers null and, unlike AddChild, leaves
// dirty untouched.
CItem* CItem::AddAsChildOf(CParentItem& parent, const CViewContext& context, RectF* dirty, int rootIndex,
                           int parentIndex) const
{
    if (GetItemTypeRow(static_cast<ItemType>(GetType())).add.kind == AddKind::Linear)
        return parent.AddLinearChild(*this, context, dirty, rootIndex, parentIndex);
    return nullptr;
}
void CItem::AdoptChild(CItem*) {}
void CItem::CloneSelectedChildren(std::vector<CItem*>&) {}
RectF CItem::RemoveSelectedChildren(const CLayerNode&, std::vector<CLayerNode>&, bool)
{
    return RectF(0, 0, 0, 0);
}
CToolSettings* CItem::GetToolSettings()
{
    return nullptr;
}
bool CItem::ApplyProperties(const CItemProperties*)
{
    return false;
}


void CItem::MoveCenterTo(const PointF& p, bool centred)
{
    // An item without a path has no centre to move.
    if (!GetPath() || GetPath()->GetPointCount() == 0)
        return;
    // The shift is the target less the present centre: from (40, 10) to (100, 50) the item moves
    // by (60, 40). It goes through ApplyTransform, not SetPosition, which would change the stored
    // point alone.
    const PointF c = GetCenter(GetPath());
    Gdiplus::Matrix m;
    m.Translate(p.X - c.X, p.Y - c.Y);
    ApplyTransform(m, true, centred, false);
}
