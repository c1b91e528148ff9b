// The frame of the options toolbars of the line-drawing tools (river,
// stream, railroad, road, travel route): the four drawing modes Pen Draw,
// Rectangle Draw, Ellipse Draw and Polygon Draw as image toggles, the "Pen"
// choice with the pen options panel or a pen preview, the shape options
// panel, and the Merge and Following boxes. A toolbar keeps its own copy of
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
// Each toolbar derives from TPenShapeToolbar<Record>, names its window ids
// in an Ids table and routes its controls' events to the handlers here in
// its own static event table.
#pragma once

#include "records/ToolSettings.h"
#include "ui/toolbars/OptionsToolbar.h"

#include <wx/bitmap.h>
#include <wx/event.h>

#include <array>
#include <vector>

class CMapPenPanel;
class CMapShapePanel;
class CPenPreviewStatic;
class CToolSettingsEvent;
class wxBitmapToggleButton;
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxStaticLine;
class wxStaticText;

// A static event table's entry for the record a pen or shape panel posts up.
typedef void (wxEvtHandler::*CToolSettingsEventFunction)(CToolSettingsEvent&);
#define EVT_TOOL_SETTINGS_CHANGED(func)                                                                      \
    wx__DECLARE_EVT1(ToolSettingsChangedEvent, wxID_ANY, wxEVENT_HANDLER_CAST(CToolSettingsEventFunction, func))

// The shared entries of a toolbar's event table, its ids named as the
// toolbars name them.
#define EVT_PEN_SHAPE_TOOLBAR(cls)                                   \
    EVT_TOOL_SETTINGS_CHANGED(cls::OnPanelSettings)                  \
    EVT_TOGGLEBUTTON(cls::ID_PEN_DRAW, cls::OnPenDraw)               \
    EVT_TOGGLEBUTTON(cls::ID_RECTANGLE_DRAW, cls::OnRectangleDraw)   \
    EVT_TOGGLEBUTTON(cls::ID_ELLIPSE_DRAW, cls::OnEllipseDraw)       \
    EVT_TOGGLEBUTTON(cls::ID_POLYGON_DRAW, cls::OnPolygonDraw)       \
    EVT_CHOICE(cls::ID_PEN_TYPE, cls::OnPenType)                     \
    EVT_CHECKBOX(cls::ID_MERGE, cls::OnMerge)                        \
    EVT_CHECKBOX(cls::ID_FOLLOWING, cls::OnFollowing)

class CPenShapeToolbar : public COptionsToolbar {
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
    };

    // The second step of a two-step creation: the panel and its controls
    // (CreateControls). Always true.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetIconSize(int size) override;
    void SetAppColor(int color) override;
    void SetAppTheme(int theme) override;
    int GetIconSize() const { return m_iconSize; }
    int GetAppColor() const { return m_appColor; }
    // The pen type "Pen Draw" returns to.
    int GetLastPenType() const { return m_lastPenType; }
    // The record the toolbar shows and posts.
    virtual const CToolSettings& GetRecord() const = 0;
    // The map's scale handed to the shape panel with the record.
    double GetResolution() const { return m_unitValues[0]; }
    double GetWorldUnitValue() const { return m_unitValues[1]; }
    double GetMapUnit() const { return m_unitValues[2]; }

    // Handlers of the shared controls, for the toolbars' event tables.
    void OnPenDraw(wxCommandEvent& event);
    void OnRectangleDraw(wxCommandEvent& event);
    void OnEllipseDraw(wxCommandEvent& event);
    void OnPolygonDraw(wxCommandEvent& event);
    void OnPenType(wxCommandEvent& event);
    void OnMerge(wxCommandEvent& event);
    void OnFollowing(wxCommandEvent& event);
    // A record from a child panel: the pen panel's gives the five pen
    // options, the shape panel's the ten shape options, any other child's
    // nothing; the toolbar's record is posted in every case.
    void OnPanelSettings(CToolSettingsEvent& event);

protected:
    explicit CPenShapeToolbar(const Ids& ids);
    virtual CToolSettings& MutableRecord() = 0;

    // The row of controls; the shared ones alone unless a toolbar has more.
    virtual void CreateControls();
    // The shared row, in order: the mode toggles, a separator, "Pen", the
    // choice, the preview, the pen panel, the shape panel, a separator,
    // Merge and Following. A toolbar adds its own controls after it
    // (AddSeparator, AddStandardControl), then calls EndControls.
    void BuildSharedControls();
    wxStaticLine* AddSeparator();
    void AddStandardControl(wxWindow* control);
    void EndControls();

    void SetUnitValues(double resolution, double worldUnitValue, double mapUnit);
    // Brings every control in line with the record (a toolbar with
    // controls of its own extends it).
    virtual void UpdateControls();
    // The controls of a toolbar's own shown in pen drawing and hidden in
    // shape drawing.
    virtual void ShowPenModeControls(bool pen) {}
    void NotifySettingsChanged();

    CMapPenPanel* m_penPanel = nullptr;
    CMapShapePanel* m_shapePanel = nullptr;
    CPenPreviewStatic* m_penPreview = nullptr;
    wxChoice* m_penTypeChoice = nullptr;
    wxCheckBox* m_mergeCheck = nullptr;
    wxCheckBox* m_followingCheck = nullptr;

private:
    // Pen drawing shown, or the shape of the record.
    void ShowPenMode();
    void ShowShapeMode();
    void ChooseShape(int shape);
    void SelectPenEntry();
    void LoadButtonImages();
    void UpdateButtonImages();

    Ids m_ids;
    int m_lastPenType = CToolSettings::kPenLine;
    int m_iconSize = 0;
    int m_appColor = 0;
    std::array<double, 3> m_unitValues = {300.0, 0.0, 0.0};
    wxBoxSizer* m_row = nullptr;
    std::array<wxBitmapToggleButton*, 4> m_modeButtons{};  // Pen, Rectangle, Ellipse, Polygon
    std::array<wxBitmap, 4> m_modeImages;
    wxStaticText* m_penLabel = nullptr;
};

// The frame over a tool's own record class.
template <class Record>
class TPenShapeToolbar : public CPenShapeToolbar {
public:
    const Record& GetSettings() const { return m_settings; }
    const CToolSettings& GetRecord() const override { return m_settings; }
    // Takes a copy of the record and the map's scale and shows them; posts
    // nothing.
    void SetSettings(const Record& record, double resolution, double worldUnitValue, double mapUnit)
    {
        SetUnitValues(resolution, worldUnitValue, mapUnit);
        SetSettings(record);
    }
    void SetSettings(const Record& record)
    {
        m_settings = record;
        ++m_setSettingsCount;
        UpdateControls();
    }
    // How many records were shown.
    int GetSetSettingsCount() const { return m_setSettingsCount; }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override
    {
        const auto* fit = dynamic_cast<const Record*>(&record);
        if (fit)
            SetSettings(*fit, handOver.Resolution, handOver.WorldUnitValue, handOver.MapUnit);
        return fit != nullptr;
    }

protected:
    explicit TPenShapeToolbar(const Ids& ids) : CPenShapeToolbar(ids) {}
    CToolSettings& MutableRecord() override { return m_settings; }

    Record m_settings;
    int m_setSettingsCount = 0;
};
