// The settings records of the tools: the options a tool draws or edits with.
// Every tool that has options keeps a record derived from CToolSettings; the
// main frame holds the current one per tool, toolbars edit copies of it and
// every map item keeps a copy of the record it was drawn with. Records are
// plain values: they are copied whole and, through Clone and Assign,
// duplicated, copied and deleted through base pointers.
#pragma once

#include <cstdint>

// What a click of the edit-shape tool does (CPointsEditToolSettings::EditMode).
enum PointEditMode : int {
    POINT_EDIT_SELECT_ITEM = 0,
    POINT_EDIT_ADD_POINT = 1,
    POINT_EDIT_DELETE_POINT = 2,
    POINT_EDIT_MOVE = 3,
    POINT_EDIT_MAKE_LINE = 4,
    POINT_EDIT_MAKE_CURVE = 5,
    POINT_EDIT_CREATE_BRANCH = 6,
    POINT_EDIT_JOIN_BRANCH = 7,
    POINT_EDIT_DELETE_BRANCH = 8,
};

// Which points the edit-shape tool works on (CPointsEditToolSettings::PointSet).
enum PointEditTarget : int {
    TARGET_PATH_POINTS = 0,     // the item path
    TARGET_CONTROL_POINTS = 1,  // the base path of shape control points
    TARGET_BRANCHES = 2,        // whole figures
};

class CToolSettings {
public:
    // Pen types (PenType).
    static constexpr int kPenFractal = 0;
    static constexpr int kPenBezier = 1;
    static constexpr int kPenBezierFractal = 2;
    static constexpr int kPenLine = 3;
    static constexpr int kPenFreehand = 4;
    static constexpr int kPenDragShape = 6;
    // Shapes (DrawShape): 0 Rectangle, 1 Ellipse, 2 Polygon, 3 the pen.
    static constexpr int kDrawShapePen = 3;
    // Bezier curve or Bezier fractal: a segment waits for its handle until
    // the release.
    static bool IsBezierPen(int pen) { return pen == kPenBezier || pen == kPenBezierFractal; }

    CToolSettings() = default;
    CToolSettings(const CToolSettings&) = default;
    CToolSettings& operator=(const CToolSettings&) = default;
    virtual ~CToolSettings() = default;

    // A new record of the same class with the same values; the caller owns it.
    virtual CToolSettings* Clone() const { return new CToolSettings(*this); }
    // Takes the values of another record: all of them from a record of this
    // record's class (or one derived from it), the shared ones of this base
    // from any other. Copying through a base reference never cuts a record.
    virtual void Assign(const CToolSettings& from) { *this = from; }
    // Whether an item drawn with the record goes to the Add and Subtract
    // edit operations of its tool (EditOperation); a tool's record may take
    // them only in some of its modes.
    virtual bool TakesEditOperation() const { return true; }
    // The choice the record makes in its type's properties panel while its
    // tool is current (the kind of label or stairs, the arrangement of
    // features, the building's draw style); -1 for none.
    virtual int GetPanelChoice() const { return -1; }
    // The press alone places the item the record draws (a fixed-size
    // building of a draw style that joins no other).
    virtual bool IsPlacedByOneClick() const { return false; }

    bool FocusCanvas = false;   // the canvas takes the keyboard focus after the record is applied
    int EditOperation = 0;      // 0 New, 1 Add, 2 Subtract, 3 Fill
    int PenType = kPenLine;     // 0 Fractal, 1 Bezier curve, 2 Bezier fractal, 3 Line, 4 Freehand, 6 dragged shape
    int FractalAmplitude = 10;  // map units at zoom 1
    int FractalFactor = 5;      // midpoint passes, 1 to 8
    bool AutoAmplitude = true;
    bool AutoSegment = false;
    double Tension = 0.5;  // 0 to 1
    int DrawShape = 3;     // 0 Rectangle, 1 Ellipse, 2 Polygon, 3 Pen
    int PolygonSides = 5;
    bool FixedRatio = false;
    int RatioWidth = 1;
    int RatioHeight = 1;
    bool FixedSize = false;
    int FixedWidth = 100;
    int FixedWidthUnit = 0;  // 0 px, 1 in, 2 cm, 3 mm, 4 world
    int FixedHeight = 100;
    int FixedHeightUnit = 0;
    bool FromCenter = false;
    bool Merge = false;
    bool Following = false;
    bool SnapToEdge = false;
    int MinSize = 0;  // landmass tool only
    int Density = 0;  // landmass tool only

protected:
    // Assign of a record class: the whole record from one of its class, the
    // base's values from another.
    template <class Self>
    static void AssignAs(Self& self, const CToolSettings& from)
    {
        if (const auto* same = dynamic_cast<const Self*>(&from))
            self = *same;
        else
            self.CToolSettings::operator=(from);
    }
};

class CStyleRecord;

// The edit-shape tool's record, also carried by every view context: the
// point action (EditMode), the points edited (PointSet), the options of the
// Bezier handles, and in the base part the fractal values and tension the
// fractal commands use, all from the style record's point editing.
class CPointsEditToolSettings : public CToolSettings {
public:
    CPointsEditToolSettings();
    // The nine values of the style record's point editing; nothing else
    // changes.
    void LoadDefaults(const CStyleRecord& style);
    CToolSettings* Clone() const override { return new CPointsEditToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    int EditMode = POINT_EDIT_SELECT_ITEM;  // PointEditMode
    int PointSet = TARGET_PATH_POINTS;      // PointEditTarget
    bool LinkBezierControls = true;
    bool ShowAllBezierControls = false;
};

// The record shared by the box-select, select and transform tools: the
// "Select by Type" filter, the transform options, and the rotation and size
// of the current selection with the units the transform toolbar shows them
// in.
class CSelectionToolSettings : public CToolSettings {
public:
    CToolSettings* Clone() const override { return new CSelectionToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    bool GetSelectByType() const { return SelectByType; }
    void SetSelectByType(bool on) { SelectByType = on; }
    // One bit per item type, as the select-by-type table numbers them.
    uint64_t GetTypeFilter() const { return TypeFilter; }
    void SetTypeFilter(uint64_t mask) { TypeFilter = mask; }
    // The size of the selection in map pixels; the units stay as they are.
    void SetSelectionSize(double width, double height)
    {
        Width = width;
        Height = height;
    }

    // Size units of the transform toolbar (WidthUnit, HeightUnit).
    static constexpr int kUnitPixels = 0;
    static constexpr int kUnitInches = 1;
    static constexpr int kUnitCentimetres = 2;
    static constexpr int kUnitMillimetres = 3;
    static constexpr int kUnitWorld = 4;
    static constexpr int kUnitPercent = 5;

    bool SelectByType = false;
    uint64_t TypeFilter = ~uint64_t(0);
    bool LockProportions = false;
    bool ApplyToChildren = true;
    bool ApplyToFeatures = false;
    bool ScaleWidths = false;
    // A one-shot request: the selection's current rotation becomes its new
    // zero instead of being rotated to Rotation.
    bool ClearAngle = false;
    double Rotation = 0.0;  // degrees
    double Width = 0.0;     // map pixels
    double Height = 0.0;
    int32_t WidthUnit = kUnitPercent;
    int32_t HeightUnit = kUnitPercent;
};


// The zoom tool's record: the zoom of a view, and whether a zoom box is
// being dragged (the view's next zoom step then zooms into the box).
class CZoomToolSettings : public CToolSettings {
public:
    // The base defaults, then the zoom tool's values of the style record.
    CZoomToolSettings();
    CToolSettings* Clone() const override { return new CZoomToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Zoom and BoxZoom from the style record's zoom-tool defaults.
    void SetFromStyle(const CStyleRecord& style);
    bool GetBoxZoom() const { return BoxZoom; }
    void SetBoxZoom(bool on) { BoxZoom = on; }

    double Zoom = 1.0;
    bool BoxZoom = false;
};
