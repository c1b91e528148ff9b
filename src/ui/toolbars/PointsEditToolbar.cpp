/*
 * Shows the points-edit record as a row of toggles, a pen panel and fractal buttons, and turns
 * clicks into posted events. HandOver or SetSettings brings in a record with the facts of the
 * selection, and UpdateControls works out from them what is shown, enabled and pressed. The other
 * way round, the handlers write a choice into m_settings and NotifySettingsChanged posts the whole
 * record, while the fractal buttons post an operation and change no setting. Point sets, edit
 * modes and images serve as array indices here, so enum orders, window ids and arrays have to stay
 * in step.
 */
#include "ui/toolbars/PointsEditToolbar.h"

#include "ui/MainFrameEvents.h"
#include "ui/ResourceBitmap.h"
#include "ui/toolbars/MapPenPanel.h"
#include "view/ViewEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>

namespace {

// Image indices of GetImageNames.
enum Image : int {
    // A new image goes in at the same place here and in GetImageNames: IMG_LINK is 10, and entry
    // 10 there is "BezierLinkPoint". A shift in one list alone would give the later buttons their
    // neighbours' pictures.
    IMG_FULL_PATH, IMG_CONTROL_POINTS, IMG_BRANCHES, IMG_SELECT, IMG_EDIT, IMG_ADD, IMG_DELETE, IMG_LINE, IMG_CURVE,
    IMG_UNLINK, IMG_LINK, IMG_SHOW_ALL, IMG_CREATE_BRANCH, IMG_JOIN_BRANCH, IMG_DELETE_BRANCH, IMG_RANDOM,
    IMG_NESTED, IMG_REMOVE,
};

// The edit modes a toggle of each kind stands for.
constexpr int kPointModes[] = {POINT_EDIT_SELECT_ITEM, POINT_EDIT_ADD_POINT, POINT_EDIT_DELETE_POINT,
                               POINT_EDIT_MOVE,        POINT_EDIT_MAKE_LINE, POINT_EDIT_MAKE_CURVE};
// Select Item serves the branches too but is listed only in kPointModes, so code for the branch
// set handles it separately.
constexpr int kBranchModes[] = {POINT_EDIT_CREATE_BRANCH, POINT_EDIT_JOIN_BRANCH, POINT_EDIT_DELETE_BRANCH};

// The images are still empty while the constructor builds the row, so the buttons start with the
// blank bitmap until UpdateButtonImages replaces it.
wxBitmap Shown(const wxBitmap& image)
{
    return image.IsOk() ? image : BlankButtonBitmap();
}

}  // namespace

const std::array<const char*, 18>& CPointsEditToolbar::GetImageNames()
{
    static const std::array<const char*, 18> names = {
        "PathPointsEdit", "ControlPointsEdit", "BranchPointsEdit", "selectMode",       "MovePoint",
        "PlusPoint",      "MinusPoint",        "MakeLine",         "MakeCurve",        "BezierUnlinkPoint",
        "BezierLinkPoint", "ShowAllBezierControls", "PlusBranchPoint", "MinusBranchPoint", "MinusBranch",
        "RandomFractal",  "Fractalize",        "Defractalize"};
    return names;
}

CPointsEditToolbar::CPointsEditToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : COptionsToolbar(parent, id, pos, size, style)
{
    SetExtraStyle(0);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// The order of the calls below is the order of the controls from left to right. The handlers are
// bound after all the controls exist, and UpdateControls comes last because it uses the pointers
// unchecked.
void CPointsEditToolbar::CreateControls()
{
    SetName(wxS("Points Edit Toolbar"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    // The images come with the icon size and colour set the pane hands on
    // (SetIconSize, SetAppColor): read now, they would be the default
    // colours' whatever the user chose.

    auto toggle = [&](int id, int image, const wxString& tip) {
        auto* button = new wxBitmapToggleButton(this, id, Shown(m_images[size_t(image)]), wxDefaultPosition,
                                                wxDefaultSize, wxBU_EXACTFIT);
        button->SetValue(false);
        button->SetToolTip(tip);
        row->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        return button;
    };
    // All separators share one window id, so they can be told apart only by their index in
    // m_lines.
    auto line = [&]() {
        auto* separator = new wxStaticLine(this, ID_LINE_SEPARATOR, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
        row->Add(separator, 0, wxALL | wxEXPAND, 5);
        return separator;
    };
    // The fractal operations act once and have no state to show, hence push buttons rather than
    // toggles.
    auto button = [&](int id, int image, const wxString& tip) {
        auto* made = new wxBitmapButton(this, id, Shown(m_images[size_t(image)]), wxDefaultPosition, wxDefaultSize,
                                        wxBU_AUTODRAW);
        made->SetToolTip(tip);
        row->Add(made, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        return made;
    };

    m_pointSets[0] = toggle(ID_FULL_PATH, IMG_FULL_PATH, _("Full Path Points"));
    m_pointSets[1] = toggle(ID_CONTROL_POINTS, IMG_CONTROL_POINTS, _("Shape Control Points"));
    m_pointSets[2] = toggle(ID_BRANCHES, IMG_BRANCHES, _("Branches"));
    m_lines[0] = line();
    // The index is the edit mode, not the place in the row, because OnMode turns the index it
    // finds back into the mode it stores.
    m_modes[POINT_EDIT_SELECT_ITEM] = toggle(ID_SELECT, IMG_SELECT, _("Select Item"));
    m_modes[POINT_EDIT_MOVE] = toggle(ID_EDIT, IMG_EDIT, _("Edit Point or Segment (SHIFT)"));
    m_modes[POINT_EDIT_ADD_POINT] = toggle(ID_ADD, IMG_ADD, _("Add Point (CTRL)"));
    m_modes[POINT_EDIT_DELETE_POINT] = toggle(ID_DELETE, IMG_DELETE, _("Delete Point (ALT)"));
    m_modes[POINT_EDIT_MAKE_LINE] = toggle(ID_LINE, IMG_LINE, _("Make Line"));
    m_modes[POINT_EDIT_MAKE_CURVE] = toggle(ID_CURVE, IMG_CURVE, _("Make Curve"));
    m_lines[1] = line();
    m_link = toggle(ID_LINK, IMG_UNLINK, _("Link Bezier Control Points"));
    m_showAll = toggle(ID_SHOW_ALL, IMG_SHOW_ALL, _("Show all Bezier Control Points"));
    m_modes[POINT_EDIT_CREATE_BRANCH] = toggle(ID_CREATE_BRANCH, IMG_CREATE_BRANCH, _("Create Branch"));
    m_modes[POINT_EDIT_JOIN_BRANCH] = toggle(ID_JOIN_BRANCH, IMG_JOIN_BRANCH, _("Join Branch"));
    m_modes[POINT_EDIT_DELETE_BRANCH] = toggle(ID_DELETE_BRANCH, IMG_DELETE_BRANCH, _("Delete Branch"));
    m_pen = new CMapPenPanel(this, ID_PEN_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_pen->SetExtraStyle(0);
    // The panel keeps its space in the row while hidden; the other hidden controls give theirs up.
    row->Add(m_pen, 0, wxALL | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    m_lines[2] = line();
    m_fractals[0] = button(ID_RANDOM_FRACTAL, IMG_RANDOM, _("New Random Fractal"));
    m_fractals[1] = button(ID_NESTED_FRACTAL, IMG_NESTED, _("Nested Fractal"));
    m_fractals[2] = button(ID_REMOVE_FRACTAL, IMG_REMOVE, _("Remove Fractal"));
    if (m_images[IMG_LINK].IsOk())
        m_link->SetBitmapPressed(m_images[IMG_LINK]);

    m_link->Hide();
    m_showAll->Hide();
    m_lines[1]->Hide();
    m_lines[2]->Hide();
    m_pen->SetSettings(m_settings);

    // Relies on the three ids being consecutive, as does OnPointSet.
    for (int id = ID_FULL_PATH; id <= ID_BRANCHES; ++id)
        Bind(wxEVT_TOGGLEBUTTON, &CPointsEditToolbar::OnPointSet, this, id);
    for (int id : {ID_SELECT, ID_EDIT, ID_ADD, ID_DELETE, ID_LINE, ID_CURVE, ID_CREATE_BRANCH, ID_JOIN_BRANCH,
                   ID_DELETE_BRANCH})
        Bind(wxEVT_TOGGLEBUTTON, &CPointsEditToolbar::OnMode, this, id);
    Bind(wxEVT_TOGGLEBUTTON, &CPointsEditToolbar::OnLinkBezierControls, this, ID_LINK);
    Bind(wxEVT_TOGGLEBUTTON, &CPointsEditToolbar::OnShowAllBezierControls, this, ID_SHOW_ALL);
    // Binds the whole id range, so an id put between these two would also end up in
    // OnFractalButton.
    Bind(wxEVT_BUTTON, &CPointsEditToolbar::OnFractalButton, this, ID_RANDOM_FRACTAL, ID_REMOVE_FRACTAL);
    Bind(ToolSettingsChangedEvent, &CPointsEditToolbar::OnSettingsFromFrame, this);
    UpdateControls();
}

// ---- what the pane hands over ------------------------------------------------------------------------

void CPointsEditToolbar::SetSettings(const CPointsEditToolSettings& record, bool hasSelection,
                                     bool hasShapeControlPoints, bool canBranch)
{
    m_settings = record;
    ++m_setSettingsCount;
    m_hasSelection = hasSelection;
    m_hasShapeControlPoints = hasShapeControlPoints;
    m_canBranch = canBranch;
    UpdateControls();
}

// The type of the record decides: another tool's record gives false and leaves the toolbar as it
// was, and only a points-edit record is copied and shown.
bool CPointsEditToolbar::HandOver(const CToolSettings& record, const ToolbarHandOver& handOver)
{
    const auto* fit = dynamic_cast<const CPointsEditToolSettings*>(&record);
    if (fit)
        SetSettings(*fit, handOver.HasSelection, handOver.SelectedHasShapeControlPoints, handOver.SelectedIsOpenPath);
    return fit != nullptr;
}

void CPointsEditToolbar::SetIconSize(int size)
{
    // Size and colour together choose the image files, so a change of either loads the whole set
    // again.
    m_iconSize = size;
    LoadButtonImages();
    UpdateButtonImages();
}

void CPointsEditToolbar::SetAppColor(int color)
{
    m_appColor = color;
    LoadButtonImages();
    UpdateButtonImages();
}

// ---- images ------------------------------------------------------------------------------------------------

void CPointsEditToolbar::LoadButtonImages()
{
    for (size_t i = 0; i < m_images.size(); ++i)
        LoadToolbarBitmap(wxString::FromAscii(GetImageNames()[i]), m_appColor, m_iconSize, m_images[i]);
}

// Puts the loaded images on the existing buttons, then fits button sizes and the toolbar to them.
void CPointsEditToolbar::UpdateButtonImages()
{
    if (!m_link)
        return;
    const std::pair<wxAnyButton*, int> buttons[] = {
        {m_pointSets[0], IMG_FULL_PATH},
        {m_pointSets[1], IMG_CONTROL_POINTS},
        {m_pointSets[2], IMG_BRANCHES},
        {m_modes[POINT_EDIT_SELECT_ITEM], IMG_SELECT},
        {m_modes[POINT_EDIT_MOVE], IMG_EDIT},
        {m_modes[POINT_EDIT_ADD_POINT], IMG_ADD},
        {m_modes[POINT_EDIT_DELETE_POINT], IMG_DELETE},
        {m_modes[POINT_EDIT_MAKE_LINE], IMG_LINE},
        {m_modes[POINT_EDIT_MAKE_CURVE], IMG_CURVE},
        {m_link, IMG_UNLINK},
        {m_showAll, IMG_SHOW_ALL},
        {m_modes[POINT_EDIT_CREATE_BRANCH], IMG_CREATE_BRANCH},
        {m_modes[POINT_EDIT_JOIN_BRANCH], IMG_JOIN_BRANCH},
        {m_modes[POINT_EDIT_DELETE_BRANCH], IMG_DELETE_BRANCH},
        {m_fractals[0], IMG_RANDOM},
        {m_fractals[1], IMG_NESTED},
        {m_fractals[2], IMG_REMOVE},
    };
    for (const auto& [button, image] : buttons) {
        const wxBitmap& picture = m_images[size_t(image)];
        // A button whose image could not be loaded keeps the picture it has.
        if (!picture.IsOk())
            continue;
        button->SetBitmapLabel(picture);
        button->SetBitmapPosition(wxLEFT);
        button->SetBitmapDisabled(picture.ConvertToDisabled(255));
    }
    // The link toggle is the one control with two pictures: unlinked while up, linked while
    // pressed.
    if (m_images[IMG_LINK].IsOk())
        m_link->SetBitmapPressed(m_images[IMG_LINK]);
    // A new icon size changes the best size of the buttons, so they are resized before the sizer
    // fits the window around them.
    for (const auto& [button, image] : buttons)
        button->SetSize(button->GetBestSize());
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

// ---- showing the record --------------------------------------------------------------------------------

wxBitmapToggleButton* CPointsEditToolbar::ModeToggle(int mode) const
{
    // Gives null outside 0 to 8. The helpers below use the result unchecked, so they may be given
    // only these modes, and only after CreateControls.
    return mode >= 0 && mode < int(m_modes.size()) ? m_modes[size_t(mode)] : nullptr;
}

// SetValue raises no toggle event, so pressing from code does not run OnMode or post anything. A
// mode that is not in the list releases every toggle in it.
void CPointsEditToolbar::PressOnly(int mode, std::initializer_list<int> modes)
{
    for (int m : modes)
        ModeToggle(m)->SetValue(m == mode);
}

void CPointsEditToolbar::ShowPenControls(bool show)
{
    m_pen->Show(show);
    m_lines[2]->Show(show);
    for (wxBitmapButton* button : m_fractals)
        button->Show(show);
}

// Select, Edit, Add and Delete are shown for both the path and the control points; Make Line, Make
// Curve and the Bezier switches follow the flag.
void CPointsEditToolbar::ShowPathModes(bool showLineCurve)
{
    for (int mode : kPointModes)
        ModeToggle(mode)->Show(mode == POINT_EDIT_MAKE_LINE || mode == POINT_EDIT_MAKE_CURVE ? showLineCurve : true);
    m_lines[1]->Show(showLineCurve);
    m_link->Show(showLineCurve);
    m_showAll->Show(showLineCurve);
}

void CPointsEditToolbar::ShowBranchModes(bool show)
{
    for (int mode : kBranchModes)
        ModeToggle(mode)->Show(show);
}

// Select Item is left out so that it stays usable when nothing is selected.
void CPointsEditToolbar::EnablePointModes(bool enable)
{
    for (int mode : kPointModes)
        if (mode != POINT_EDIT_SELECT_ITEM)
            ModeToggle(mode)->Enable(enable);
}

void CPointsEditToolbar::SetPenEnabled(bool enable)
{
    m_pen->Enable(enable);
    for (wxBitmapButton* button : m_fractals)
        button->Enable(enable);
}

// Brings every control in line with m_settings and the selection facts. A PointSet other than the
// three known targets changes no control and only lays out the row again.
void CPointsEditToolbar::UpdateControls()
{
    const int set = m_settings.PointSet;
    if (set == TARGET_PATH_POINTS || set == TARGET_CONTROL_POINTS) {
        ShowPathModes(set == TARGET_PATH_POINTS);
        if (set == TARGET_CONTROL_POINTS) {
            // The shape control points are edited with the fractal pen.
            m_settings.PenType = CToolSettings::kPenFractal;
            // The panel gets the record again because its pen type may just have changed. The
            // change is not posted from here.
            m_pen->SetSettings(m_settings);
        }
        ShowPenControls(set == TARGET_CONTROL_POINTS);
        ShowBranchModes(false);
        if (m_hasSelection) {
            EnablePointModes(true);
            // The pen needs more than a selection: the selected item must also have shape control
            // points.
            SetPenEnabled(m_hasShapeControlPoints);
            // A mode of the other set leaves the toggles untouched: with path points and edit mode
            // 7, a branch mode, nothing is pressed or released.
            if (m_settings.EditMode >= POINT_EDIT_SELECT_ITEM && m_settings.EditMode <= POINT_EDIT_MAKE_CURVE)
                PressOnly(m_settings.EditMode, {0, 1, 2, 3, 4, 5});
        } else {
            // Only the display falls back to Select Item. m_settings.EditMode keeps its value, so
            // the mode can be shown again once something is selected.
            PressOnly(POINT_EDIT_SELECT_ITEM, {0, 1, 2, 3, 4, 5});
            EnablePointModes(false);
            SetPenEnabled(false);
        }
        // The point set doubles as the index of its toggle, which leaves exactly one of the three
        // pressed.
        for (int i = 0; i < 3; ++i)
            m_pointSets[size_t(i)]->SetValue(i == set);
        m_link->SetValue(m_settings.LinkBezierControls);
        m_showAll->SetValue(m_settings.ShowAllBezierControls);
    } else if (set == TARGET_BRANCHES) {
        ModeToggle(POINT_EDIT_SELECT_ITEM)->Show();
        ShowBranchModes(true);
        for (int mode : kPointModes)
            if (mode != POINT_EDIT_SELECT_ITEM)
                ModeToggle(mode)->Hide();
        m_lines[1]->Hide();
        m_link->Hide();
        m_showAll->Hide();
        ShowPenControls(false);
        if (m_hasSelection) {
            // Select Item stays enabled even when the selected item cannot branch.
            for (int mode : kBranchModes)
                ModeToggle(mode)->Enable(m_canBranch);
            const int mode = m_settings.EditMode;
            if (mode == POINT_EDIT_SELECT_ITEM || (mode >= POINT_EDIT_CREATE_BRANCH && mode <= POINT_EDIT_DELETE_BRANCH))
                PressOnly(mode, {0, 6, 7, 8});
        } else {
            PressOnly(POINT_EDIT_SELECT_ITEM, {0, 6, 7, 8});
            for (int mode : kBranchModes)
                ModeToggle(mode)->Disable();
        }
        for (int i = 0; i < 3; ++i)
            m_pointSets[size_t(i)]->SetValue(i == TARGET_BRANCHES);
    }
    Layout();
}

// Choosing a point set shows and hides controls, which changes the width of the row. Layout alone
// arranges them within the present size; Fit also adapts the window.
void CPointsEditToolbar::Relayout()
{
    Layout();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// ---- the user's choices ------------------------------------------------------------------------------------

void CPointsEditToolbar::ChoosePointSet(int set)
{
    m_settings.PointSet = set;
    // Every switch of the point set starts again at Select Item, the one mode all sets share.
    // Create Branch, for example, has no visible toggle among the path points.
    m_settings.EditMode = POINT_EDIT_SELECT_ITEM;
    for (int i = 0; i < 3; ++i)
        if (i != set)
            m_pointSets[size_t(i)]->SetValue(false);
    // Covers all nine modes, so no toggle of the set being left stays pressed while hidden.
    PressOnly(POINT_EDIT_SELECT_ITEM, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    if (set == TARGET_BRANCHES) {
        UpdateControls();
    } else {
        ShowPathModes(set == TARGET_PATH_POINTS);
        ShowBranchModes(false);
        if (set == TARGET_CONTROL_POINTS) {
            // The same rule as in UpdateControls, but here the changed pen type goes out with the
            // notification below.
            m_settings.PenType = CToolSettings::kPenFractal;
            m_pen->SetSettings(m_settings);
        }
        ShowPenControls(set == TARGET_CONTROL_POINTS);
        EnablePointModes(m_hasSelection);
        SetPenEnabled(m_hasSelection && m_hasShapeControlPoints);
    }
    if (set == TARGET_BRANCHES)
        for (int mode : kBranchModes)
            ModeToggle(mode)->Enable(m_hasSelection && m_canBranch);
    // Comes after the pen type is settled, so that the posted record is complete.
    NotifySettingsChanged();
    Relayout();
}

void CPointsEditToolbar::OnPointSet(wxCommandEvent& event)
{
    // The offset of the id is the point set: ID_BRANCHES is 12802, less 12800 gives 2. The toggle
    // ids therefore have to follow the order of the TARGET_ values.
    ChoosePointSet(event.GetId() - ID_FULL_PATH);
}

void CPointsEditToolbar::OnMode(wxCommandEvent& event)
{
    // Searches the toggles for the clicked id, since the ids follow the row and not the mode
    // numbers. Select Item remains if none matches.
    int mode = POINT_EDIT_SELECT_ITEM;
    for (size_t m = 0; m < m_modes.size(); ++m)
        if (m_modes[m] && m_modes[m]->GetId() == event.GetId())
            mode = int(m);
    m_settings.EditMode = mode;
    // The toggles of the same point set let go; the clicked one stays as
    // the click left it.
    const bool branchMode = mode >= POINT_EDIT_CREATE_BRANCH;
    for (size_t m = 0; m < m_modes.size(); ++m) {
        // With mode 7 clicked, 0, 6 and 8 are released and 1 to 5 are left alone. With Select Item
        // clicked, all the others are released, whichever set they belong to.
        const bool sameSet = m == POINT_EDIT_SELECT_ITEM || (int(m) >= POINT_EDIT_CREATE_BRANCH) == branchMode ||
                             mode == POINT_EDIT_SELECT_ITEM;
        if (int(m) != mode && sameSet)
            m_modes[m]->SetValue(false);
    }
    NotifySettingsChanged();
}

void CPointsEditToolbar::OnLinkBezierControls(wxCommandEvent&)
{
    m_settings.LinkBezierControls = m_link->GetValue();
    NotifySettingsChanged();
}

void CPointsEditToolbar::OnShowAllBezierControls(wxCommandEvent&)
{
    m_settings.ShowAllBezierControls = m_showAll->GetValue();
    NotifySettingsChanged();
}

void CPointsEditToolbar::OnFractalButton(wxCommandEvent& event)
{
    // The offset is the operation number: ID_NESTED_FRACTAL is 12816, less 12815 gives 1. The
    // three ids must keep this order.
    PostToMainFrame(PointsEditOperationEvent, event.GetId() - ID_RANDOM_FRACTAL, kOperationSource);
}

void CPointsEditToolbar::OnSettingsFromFrame(CToolSettingsEvent& event)
{
    // The pen panel's five fields; the rest of its record is not ours.
    if (const CToolSettings* pen = event.GetSettings()) {
        // Only the pen options are merged in, so the point set, edit mode and Bezier switches
        // survive. An event without a record is ignored.
        TakePenOptions(m_settings, *pen);
        NotifySettingsChanged();
    }
}

void CPointsEditToolbar::NotifySettingsChanged()
{
    // The tool id tells the receiver whose record this is, as the event type is shared with other
    // settings.
    PostEventToMainFrame(CToolSettingsEvent(ToolSettingsChangedEvent, m_settings, TOOL_EDIT_SHAPE));
}
