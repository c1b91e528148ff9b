// The frame of the options toolbars of the line-drawing tools (river,
// stream, railroad, road, travel route) and of the structural tool, with
// its edit operations New, Add and Subtract: the four drawing modes Pen Draw,
// Rectangle Draw, Ellipse Draw and Polygon Draw as image toggles, the "Pen"
// choice with the pen options panel or a pen preview, the shape options
// panel, and the Merge and (where it has them) Following and Snap to Edge
// boxes; the closed shapes' toolbars (closed areas, pools, zones) lead with
// the edit operations New, Add and Subtract and have no Merge. A toolbar keeps its own copy of
// its tool's record, shows it, and posts one whole copy of it to the main
// frame (ToolSettingsChangedEvent, the int the tool's item type) after each
// change the user makes; showing a record (SetSettings) posts nothing.
//
// The mode lives in the record: DrawShape 3 with a pen type is pen drawing,
// PenType 6 with DrawShape 0, 1 or 2 draws a rectangle, an ellipse or a
// polygon. Leaving the pen for a shape first posts FinishDrawingEvent (int
// 1, extra long the tool), so that a stroke in progress is finished; "Pen
// Draw" brings back the pen type last chosen.
//
// The frame is built on the drawing toolbars' (CDrawingToolbar): the row,
// the image buttons, the pen panel, Following and the record posted are
// that frame's. Each toolbar derives from TPenShapeToolbar<Record>, names
// its window ids in an Ids table and routes its controls' events to the
// handlers here in its own static event table.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/DrawingToolbar.h"

#include <wx/event.h>

#include <array>
#include <vector>

class CMapShapePanel;
class CPenPreviewStatic;
class CToolSettingsEvent;
class wxBitmapToggleButton;
class wxCheckBox;
class wxStaticLine;
class wxStaticText;

// A static event table's entry for the record a pen or shape panel posts up.
typedef void (wxEvtHandler::*CToolSettingsEventFunction)(CToolSettingsEvent&);
#define EVT_TOOL_SETTINGS_CHANGED(func)                                                                      \
    wx__DECLARE_EVT1(ToolSettingsChangedEvent, wxID_ANY, wxEVENT_HANDLER_CAST(CToolSettingsEventFunction, func))

// The entries of New, Add and Subtract, for a toolbar that has them.
#define EVT_PEN_SHAPE_OPERATIONS(cls)                     \
    EVT_TOGGLEBUTTON(cls::ID_NEW, cls::OnOperation)       \
    EVT_TOGGLEBUTTON(cls::ID_ADD, cls::OnOperation)       \
    EVT_TOGGLEBUTTON(cls::ID_SUBTRACT, cls::OnOperation)

// The shared entries of a toolbar's event table, its ids named as the
// toolbars name them: the four modes and the pen choice, then Merge and
// Following, or the edit operations before them.
#define EVT_PEN_SHAPE_MODES(cls)                                     \
    EVT_TOGGLEBUTTON(cls::ID_PEN_DRAW, cls::OnPenDraw)               \
    EVT_TOGGLEBUTTON(cls::ID_RECTANGLE_DRAW, cls::OnRectangleDraw)   \
    EVT_TOGGLEBUTTON(cls::ID_ELLIPSE_DRAW, cls::OnEllipseDraw)       \
    EVT_TOGGLEBUTTON(cls::ID_POLYGON_DRAW, cls::OnPolygonDraw)       \
    EVT_CHOICE(cls::ID_PEN_TYPE, cls::OnPenType)
#define EVT_PEN_SHAPE_TOOLBAR(cls)                                   \
    EVT_TOOL_SETTINGS_CHANGED(cls::OnPanelSettings)                  \
    EVT_PEN_SHAPE_MODES(cls)                                         \
    EVT_CHECKBOX(cls::ID_MERGE, cls::OnMerge)                        \
    EVT_CHECKBOX(cls::ID_FOLLOWING, cls::OnFollowing)
// A closed shape's toolbar: the edit operations, then the modes and the pen
// choice, without Merge and Following.
#define EVT_AREA_PEN_SHAPE_TOOLBAR(cls)             \
    EVT_TOOL_SETTINGS_CHANGED(cls::OnPanelSettings) \
    EVT_PEN_SHAPE_OPERATIONS(cls)                   \
    EVT_PEN_SHAPE_MODES(cls)

class CPenShapeToolbar : public CDrawingToolbar {
public:
    // The drawing modes (DrawShape).
    enum : int { kRectangle = 0, kEllipse = 1, kPolygon = 2, kPenDraw = 3 };

    // The pen choices: all five pens, and the three that draw lines
    // without a fractal.
    static const std::vector<int> kAllPens;
    static const std::vector<int> kLinePens;

    // A toolbar's window ids (0 for a control it has not), its item type
    // code, the tool it finishes drawing with, its window name and the pen
    // type of each entry of its pen choice.
    struct Ids {
        int PenDraw;  // then Rectangle, Ellipse and Polygon Draw, one apart
        int PenLabel, PenType, PenPreview, PenPanel, ShapePanel, Merge, Following;
        int ItemType;
        int ToolId;
        const wchar_t* Title;
        std::vector<int> Pens;
        // A pen type the choice does not offer shows, and an entry out of
        // range gives, the last entry (Freehand); else both change nothing.
        bool OthersAreLast = false;
        // The images of the four mode toggles; null for the closed shapes'.
        const char* const* ModeImages = nullptr;
        // New, Add and Subtract before the modes (0: none).
        int New = 0, Add = 0, Subtract = 0;
        // The mode follows DrawShape (0 to 2 a shape with PenType 6, 3 the
        // pen with a pen the choice offers), not the pen type.
        bool ModeByShape = false;
        // With ModeByShape: a pen the choice does not offer stays the
        // record's in pen drawing (the choice left as it was), and a drag
        // pen there gives back the pen last chosen.
        bool KeepsOtherPens = false;
        // Snap to Edge after Following (0: none).
        int SnapToEdge = 0;
        // "Pen Draw" comes back to the Line until a record shown or a pen
        // chosen names a pen: the bar's own record at its creation does not
        // count.
        bool LineUntilShown = false;
    };

    // The second step of a two-step creation: the panel and its controls
    // (CreateControls). Always true.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetAppTheme(int theme) override;
    // The pen type "Pen Draw" returns to.
    int GetLastPenType() const { return m_lastPenType; }
    // The map's scale handed to the shape panel with the record.
    double GetResolution() const { return m_unitValues[0]; }
    double GetWorldUnitValue() const { return m_unitValues[1]; }
    double GetMapUnit() const { return m_unitValues[2]; }

    // Handlers of the shared controls, for the toolbars' event tables
    // (with the frame's OnFollowing).
    void OnPenDraw(wxCommandEvent& event);
    void OnRectangleDraw(wxCommandEvent& event);
    void OnEllipseDraw(wxCommandEvent& event);
    void OnPolygonDraw(wxCommandEvent& event);
    void OnPenType(wxCommandEvent& event);
    void OnMerge(wxCommandEvent& event);
    // A record from a child panel: the pen panel's gives the five pen
    // options, the shape panel's the ten shape options, any other child's
    // nothing; the toolbar's record is posted in every case.
    void OnPanelSettings(CToolSettingsEvent& event);

protected:
    explicit CPenShapeToolbar(const Ids& ids);

    // The row of controls; the shared ones alone unless a toolbar has more.
    virtual void CreateControls();
    // The shared row, in order: New, Add, Subtract and a separator (where
    // the toolbar has them), the mode toggles, a separator, "Pen", the
    // choice, the preview, the pen panel, the shape panel, a separator,
    // Merge and Following (where it has them). A toolbar adds its own controls after it
    // (AddSeparator, AddStandardControl), then calls EndControls.
    void BuildSharedControls();
    void EndControls();

    void SetUnitValues(double resolution, double worldUnitValue, double mapUnit);
    // Brings every control in line with the record (a toolbar with
    // controls of its own extends it).
    void UpdateControls() override;
    // The controls of a toolbar's own shown in pen drawing and hidden in
    // shape drawing.
    virtual void ShowPenModeControls(bool pen) {}

    CMapShapePanel* m_shapePanel = nullptr;
    CPenPreviewStatic* m_penPreview = nullptr;
    wxCheckBox* m_mergeCheck = nullptr;
    // The separator before Merge and Following (where the toolbar has them).
    wxStaticLine* m_mergeSeparator = nullptr;

private:
    // Pen drawing shown, or the shape of the record.
    void ShowPenMode();
    void ShowShapeMode();
    void ChooseShape(int shape);
    void SelectPenEntry();

    Ids m_ids;
    int m_lastPenType = CToolSettings::kPenLine;
    std::array<double, 3> m_unitValues = {300.0, 0.0, 0.0};
    std::array<wxBitmapToggleButton*, 4> m_modeButtons{};  // Pen, Rectangle, Ellipse, Polygon
    wxStaticText* m_penLabel = nullptr;
};

// The frame over a tool's own record class.
template <class Record>
class TPenShapeToolbar : public TDrawingToolbar<Record, CPenShapeToolbar> {
    using Base = TDrawingToolbar<Record, CPenShapeToolbar>;

public:
    using Base::SetSettings;
    // Takes a copy of the record and the map's scale and shows them; posts
    // nothing.
    void SetSettings(const Record& record, double resolution, double worldUnitValue, double mapUnit)
    {
        this->SetUnitValues(resolution, worldUnitValue, mapUnit);
        SetSettings(record);
    }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override
    {
        const auto* fit = dynamic_cast<const Record*>(&record);
        if (fit)
            SetSettings(*fit, handOver.Resolution, handOver.WorldUnitValue, handOver.MapUnit);
        return fit != nullptr;
    }

protected:
    explicit TPenShapeToolbar(const CPenShapeToolbar::Ids& ids) : Base(ids) {}
};

// The window ids of a toolbar whose row is the shared one with a pen
// preview and no pen panel (the stream, railroad and city wall tools'), counted on
// from its first, and its Ids table: a toolbar derives from it too.
template <int First>
struct TPenPreviewToolbarIds {
    enum : int {
        ID_PEN_DRAW = First,
        ID_RECTANGLE_DRAW,
        ID_ELLIPSE_DRAW,
        ID_POLYGON_DRAW,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_PEN_PREVIEW,
        ID_SHAPE_PANEL,
        ID_MERGE,
        ID_FOLLOWING,
    };
    static CPenShapeToolbar::Ids IdsTable(int itemType, int toolId, const wchar_t* title)
    {
        return {ID_PEN_DRAW, ID_PEN_LABEL, ID_PEN_TYPE, ID_PEN_PREVIEW, 0,     ID_SHAPE_PANEL,
                ID_MERGE,    ID_FOLLOWING, itemType,    toolId,         title, CPenShapeToolbar::kLinePens};
    }
};

// The window ids of a closed shape's toolbar (the closed area tool's): the
// edit operations New, Add and Subtract, then the preview toolbar's row
// without Merge and Following, with the pens Bezier curve and Line; the mode
// follows DrawShape.
template <int First>
struct TAreaPenShapeToolbarIds : TPenPreviewToolbarIds<First + 3> {
    enum : int { ID_NEW = First, ID_ADD, ID_SUBTRACT };
    static CPenShapeToolbar::Ids IdsTable(int itemType, int toolId, const wchar_t* title)
    {
        CPenShapeToolbar::Ids ids = TPenPreviewToolbarIds<First + 3>::IdsTable(itemType, toolId, title);
        ids.Merge = 0;
        ids.Following = 0;
        ids.Pens = {CToolSettings::kPenBezier, CToolSettings::kPenLine};
        ids.New = ID_NEW;
        ids.Add = ID_ADD;
        ids.Subtract = ID_SUBTRACT;
        ids.ModeByShape = true;
        return ids;
    }
};
