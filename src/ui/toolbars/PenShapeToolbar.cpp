/*
 * Builds the row of a pen-and-shape toolbar from its id table and keeps the row in step with the
 * toolbar's own record. A record that is shown runs through UpdateControls, which picks pen or
 * shape mode and hides the controls of the other. A user's choice runs the other way: the handler
 * writes the record, refreshes the row and then posts the whole record. Create has to run before a
 * record is shown, because the controls do not exist until then.
 */
#include "ui/toolbars/PenShapeToolbar.h"

#include "ui/MainFrameEvents.h"
#include "ui/PenPreviewStatic.h"
#include "ui/toolbars/MapPenPanel.h"
#include "ui/toolbars/MapShapePanel.h"
#include "view/ViewEvents.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/wupdlock.h>

#include <algorithm>

namespace {

const char* const kModeImages[4] = {"FreeShape", "RectangleShape", "EllipseShape", "PolygonShape"};

}  // namespace

// The order matters: it becomes the order of the entries in the choice, and Freehand stands last
// because OthersAreLast falls back on the last entry.
const std::vector<int> CPenShapeToolbar::kAllPens = {CToolSettings::kPenFractal, CToolSettings::kPenBezier,
                                                     CToolSettings::kPenBezierFractal, CToolSettings::kPenLine,
                                                     CToolSettings::kPenFreehand};
const std::vector<int> CPenShapeToolbar::kLinePens = {CToolSettings::kPenBezier, CToolSettings::kPenLine,
                                                      CToolSettings::kPenFreehand};

namespace {

// What the drawing toolbars' frame runs of a toolbar's ids: its edit
// operations and Snap to Edge, where it has them.
CDrawingToolbar::Ids FrameIds(const CPenShapeToolbar::Ids& ids)
{
    // Filled by position, so the order has to follow the frame's own table. The ids the frame has
    // no place for, such as the modes and Merge, are read from m_ids.
    return {ids.New,       ids.Add,         ids.Subtract, ids.PenType, ids.PenPanel,
            ids.Following, ids.SnapToEdge, ids.ItemType, ids.Title};
}

}  // namespace

CPenShapeToolbar::CPenShapeToolbar(const Ids& ids) : CDrawingToolbar(FrameIds(ids)), m_ids(ids) {}

// ---- building the row --------------------------------------------------------------------------------------

bool CPenShapeToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // CreateControls is virtual. When Create is called from a constructor, the version that runs
    // is that of the class under construction, not of one derived further.
    return CreatePanelWithControls(*this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CPenShapeToolbar::CreateControls()
{
    BuildSharedControls();
    EndControls();
}

void CPenShapeToolbar::BuildSharedControls()
{
    BeginControls();
    // New alone decides for all three buttons, so a table that sets it has to set Add and Subtract
    // too.
    if (m_ids.New) {
        m_newButton = AddImageToggle(m_ids.New, "DrawNewItem", _("New"));
        m_addButton = AddImageToggle(m_ids.Add, "AddToItem", _("Add"));
        m_subtractButton = AddImageToggle(m_ids.Subtract, "SubFromItem", _("Subtract"));
        AddSeparator();
    }
    if (m_ids.PenDraw) {
        const wxString tips[4] = {_("Pen Draw"), _("Rectangle Draw"), _("Ellipse Draw"), _("Polygon Draw")};
        // The four ids are consecutive: with PenDraw 12500, Polygon Draw is 12503. A button's
        // index is not its DrawShape value, as the pen comes first here but is 3 in the record.
        for (int i = 0; i < 4; ++i)
            m_modeButtons[size_t(i)] =
                AddImageToggle(m_ids.PenDraw + i, m_ids.ModeImages ? m_ids.ModeImages[i] : kModeImages[i], tips[i]);
        AddSeparator();
    }
    m_penLabel = AddLabel(_("Pen"), m_ids.PenLabel);
    m_penTypeChoice = new wxChoice(this, m_ids.PenType);
    // Entry n of the choice stands for Pens[n]; SelectPenEntry and OnPenType both rely on this.
    for (int pen : m_ids.Pens)
        m_penTypeChoice->Append(PenTypeName(pen));
    AddStandardControl(m_penTypeChoice);
    if (m_ids.PenPreview) {
        m_penPreview = new CPenPreviewStatic(this, m_ids.PenPreview, wxDefaultPosition, FromDIP(wxSize(55, 20)), 0);
        AddStandardControl(m_penPreview);
    }
    if (m_ids.PenPanel)
        AddPenPanel();
    if (m_ids.ShapePanel) {
        m_shapePanel = new CMapShapePanel(this, m_ids.ShapePanel, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        AddStandardControl(m_shapePanel);
    }
    if (m_ids.Merge || m_ids.Following)
        m_mergeSeparator = AddSeparator();
    if (m_ids.Merge)
        m_mergeCheck = AddCheck(m_ids.Merge, _("Merge"));
    if (m_ids.Following)
        m_followingCheck = AddCheck(m_ids.Following, _("Following"));
    if (m_ids.SnapToEdge) {
        m_snapToEdgeCheck = AddCheck(m_ids.SnapToEdge, _("Snap to Edge"));
        BindSnapToEdge();
    }
}

void CPenShapeToolbar::EndControls()
{
    // The images come with the icon size and colour set the pane hands on.
    UpdateControls();
    // Has to follow UpdateControls, which has just stored the new record's own pen as the last
    // one. A record that starts with the Bezier pen would otherwise make Pen Draw return to
    // Bezier.
    if (m_ids.LineUntilShown)
        m_lastPenType = CToolSettings::kPenLine;
}

void CPenShapeToolbar::SetAppTheme(int theme)
{
    if (m_shapePanel)
        m_shapePanel->SetAppTheme(theme);
    CDrawingToolbar::SetAppTheme(theme);
}

// ---- showing the record ------------------------------------------------------------------------------------

void CPenShapeToolbar::SetUnitValues(double resolution, double worldUnitValue, double mapUnit)
{
    // Only stored here; the shape panel gets the values when ShowShapeMode next runs. They
    // therefore have to be set before the record is shown.
    m_unitValues = {resolution, worldUnitValue, mapUnit};
}

void CPenShapeToolbar::SelectPenEntry()
{
    const int pen = MutableRecord().PenType;
    for (size_t i = 0; i < m_ids.Pens.size(); ++i)
        if (m_ids.Pens[i] == pen) {
            m_penTypeChoice->SetSelection(int(i));
            return;
        }
    // The drag pen of a shape is not in the list either, so it also selects the last entry here.
    // Without OthersAreLast the selection stays as it was.
    if (m_ids.OthersAreLast && !m_ids.Pens.empty())
        m_penTypeChoice->SetSelection(int(m_ids.Pens.size()) - 1);
}

void CPenShapeToolbar::UpdateControls()
{
    CToolSettings& record = MutableRecord();
    ShowOperation(3);
    SelectPenEntry();
    // The drag pen marks a shape and is not a pen to draw with, so it is never remembered. Pen
    // Draw thus has a real pen to return to.
    if (record.PenType != CToolSettings::kPenDragShape)
        m_lastPenType = record.PenType;
    if (m_penPreview)
        m_penPreview->SetPenSettings(record);
    if (m_mergeCheck)
        m_mergeCheck->SetValue(record.Merge);
    if (m_followingCheck)
        m_followingCheck->SetValue(record.Following);
    if (m_snapToEdgeCheck)
        m_snapToEdgeCheck->SetValue(record.SnapToEdge);
    // Taken before the branches below change PenType, so it tells of the pen the record came with.
    const bool offered =
        std::find(m_ids.Pens.begin(), m_ids.Pens.end(), record.PenType) != m_ids.Pens.end();
    if (m_ids.ModeByShape) {
        // A shape drags; the pen draws with a pen the choice offers (the
        // Line when the record has none); any other shape changes nothing.
        if (record.DrawShape >= kRectangle && record.DrawShape <= kPolygon) {
            // This writes to the toolbar's own record, so the next post carries the change. A
            // record with DrawShape 1 and the Line pen becomes an ellipse with the drag pen, while
            // the Line stays remembered from above.
            record.PenType = CToolSettings::kPenDragShape;
            ShowShapeMode();
        } else if (record.DrawShape == kPenDraw) {
            if (m_ids.KeepsOtherPens && record.PenType == CToolSettings::kPenDragShape) {
                record.PenType = m_lastPenType;
                // The entry was selected above for the old pen type, so it is selected again for
                // the new one.
                SelectPenEntry();
            } else if (!offered && !m_ids.KeepsOtherPens) {
                record.PenType = CToolSettings::kPenLine;
                SelectPenEntry();
            }
            ShowPenMode();
        }
    } else if (record.PenType == CToolSettings::kPenDragShape && m_shapePanel)
        ShowShapeMode();
    else if (offered || m_penPanel)
        // A pen type the choice lacks leaves a preview's toolbar as it
        // was; with a pen panel it is pen drawing all the same.
        ShowPenMode();
    // Showing and hiding controls changes the room the row needs, so it is laid out and fitted
    // once the mode is settled.
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CPenShapeToolbar::ShowPenMode()
{
    CToolSettings& record = MutableRecord();
    const bool freehand = record.PenType == CToolSettings::kPenFreehand;
    // The four buttons are made together or not at all, so the first one answers for the rest.
    if (m_modeButtons[0])
        for (size_t i = 0; i < m_modeButtons.size(); ++i)
            m_modeButtons[i]->SetValue(i == 0);
    m_penLabel->Show();
    m_penTypeChoice->Show();
    if (m_penPreview) {
        m_penPreview->SetPenSettings(record);
        m_penPreview->Show(!freehand);
    }
    if (m_penPanel) {
        if (freehand) {
            m_penPanel->Hide();
        } else {
            // Holds back repainting while the panel is hidden, filled and shown again.
            wxWindowUpdateLocker frozen(this);
            m_penPanel->Hide();
            m_penPanel->SetSettings(record);
            m_penPanel->Show();
        }
    }
    if (m_shapePanel)
        m_shapePanel->Hide();
    if (m_followingCheck)
        m_followingCheck->Show();
    ShowPenModeControls(true);
}

void CPenShapeToolbar::ShowShapeMode()
{
    // Buttons run one ahead of DrawShape: an ellipse, DrawShape 1, presses button 2. The row needs
    // a shape panel to come here, and the panel is filled anew each time.
    CToolSettings& record = MutableRecord();
    // A shape the buttons do not stand for leaves them as they are.
    if (record.DrawShape >= kRectangle && record.DrawShape <= kPolygon)
        for (size_t i = 0; i < m_modeButtons.size(); ++i)
            m_modeButtons[i]->SetValue(int(i) == record.DrawShape + 1);
    m_penLabel->Hide();
    m_penTypeChoice->Hide();
    if (m_penPreview)
        m_penPreview->Hide();
    if (m_penPanel)
        m_penPanel->Hide();
    m_shapePanel->SetSettings(record, m_unitValues[0], m_unitValues[1], m_unitValues[2]);
    m_shapePanel->Show();
    if (m_followingCheck)
        m_followingCheck->Hide();
    ShowPenModeControls(false);
}

// ---- the user's choices ------------------------------------------------------------------------------------

void CPenShapeToolbar::OnPenDraw(wxCommandEvent&)
{
    // Both fields are set, since some toolbars take the mode from DrawShape and others from
    // PenType. Clicking a toggle that is already down releases it, and ShowPenMode presses it
    // again.
    CToolSettings& record = MutableRecord();
    record.DrawShape = kPenDraw;
    record.PenType = m_lastPenType;
    SelectPenEntry();
    ShowPenMode();
    NotifySettingsChanged();
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CPenShapeToolbar::ChooseShape(int shape)
{
    // DrawShape has to be tested before it is overwritten. Going from one shape to another, such
    // as 0 to 2, posts no finish event.
    CToolSettings& record = MutableRecord();
    // A stroke being drawn with the pen is finished first: both events are
    // queued, so the frame finishes it before it takes the new record.
    if (record.DrawShape == kPenDraw)
        PostToMainFrame(FinishDrawingEvent, 1, m_ids.ToolId);
    record.DrawShape = shape;
    record.PenType = CToolSettings::kPenDragShape;
    ShowShapeMode();
    NotifySettingsChanged();
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CPenShapeToolbar::OnRectangleDraw(wxCommandEvent&)
{
    ChooseShape(kRectangle);
}

void CPenShapeToolbar::OnEllipseDraw(wxCommandEvent&)
{
    ChooseShape(kEllipse);
}

void CPenShapeToolbar::OnPolygonDraw(wxCommandEvent&)
{
    ChooseShape(kPolygon);
}

void CPenShapeToolbar::OnPenType(wxCommandEvent&)
{
    const int entry = m_penTypeChoice->GetSelection();
    CToolSettings& record = MutableRecord();
    // With the pens Bezier, Line and Freehand, entry 1 gives the Line. No selection is -1, which
    // gives the last pen under OthersAreLast and otherwise keeps the record's pen.
    if (entry >= 0 && entry < int(m_ids.Pens.size()))
        record.PenType = m_ids.Pens[size_t(entry)];
    else if (m_ids.OthersAreLast && !m_ids.Pens.empty())
        record.PenType = m_ids.Pens.back();
    if (record.PenType != CToolSettings::kPenDragShape)
        m_lastPenType = record.PenType;
    // Runs before the post because it may still change the pen type when the mode follows
    // DrawShape, and the posted copy has to match what is shown.
    UpdateControls();
    NotifySettingsChanged();
}

void CPenShapeToolbar::OnMerge(wxCommandEvent&)
{
    if (!m_mergeCheck)
        return;
    MutableRecord().Merge = m_mergeCheck->GetValue();
    NotifySettingsChanged();
}

void CPenShapeToolbar::OnPanelSettings(CToolSettingsEvent& event)
{
    // Told apart by the window that posted it: a record from any other
    // child (or one without a record) gives nothing. The event owns its
    // record, which goes with it.
    if (const CToolSettings* from = event.GetSettings()) {
        // Only the panel's options are taken over. Its record is not passed on; the toolbar posts
        // its own whole record instead.
        if (m_penPanel && event.GetId() == m_penPanel->GetId())
            TakePenOptions(MutableRecord(), *from);
        else if (m_shapePanel && event.GetId() == m_shapePanel->GetId())
            TakeShapeOptions(MutableRecord(), *from);
    }
    NotifySettingsChanged();
}
