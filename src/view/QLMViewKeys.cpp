// The keyboard of the map canvas: tool letters, the fractal keys of the
// drawing in progress, the feature list's advance, Space for the pan
// cursor, Escape, the arrows (scrolling, nudging the selection, stepping a
// tool's size, moving the caret of a label), the keypad zoom keys, and the
// typing of a label's text. A series of arrow nudges is one undo step,
// recorded when the arrow is released.
//
// Keys with a fixed meaning (arrows, Delete, Home, End, the keypad's 0 and
// 1, Shift, Control, Alt) are told by their key code; every other key by its
// character. The work of each key is found in the view's key table
// (ViewKeyTable.h), the one the Keyboard Shortcuts list shows.
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"
#include "view/tools/PlacementTools.h"
#include "view/ControlKey.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/ToolTable.h"
#include "view/MapWindow.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewKeyTable.h"
#include "view/tools/FeatureTool.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <wx/utils.h>

#include <algorithm>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kUnset(-1, -1);

// One nudge: the scroll offset of Control and arrow.
constexpr int kArrowScroll = 100;

bool IsArrow(int code)
{
    return code == WXK_LEFT || code == WXK_UP || code == WXK_RIGHT || code == WXK_DOWN;
}

bool IsKeypad0(int code)
{
    return code == WXK_NUMPAD0 || code == WXK_NUMPAD_INSERT;
}

bool IsKeypad1(int code)
{
    return code == WXK_NUMPAD1 || code == WXK_NUMPAD_END;
}

// The keys told by their key code rather than their character.
bool IsCodeKey(int code)
{
    return IsArrow(code) || code == WXK_DELETE || code == WXK_HOME || code == WXK_END || IsKeypad0(code) ||
           IsKeypad1(code) || code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_RAW_CONTROL ||
           code == WXK_ALT;
}

}  // namespace

// ---- services -------------------------------------------------------------------------------------

CLabelItem* CQLMView::GetInProgressLabel() const
{
    return dynamic_cast<CLabelItem*>(GetInProgressItem(int(ItemType::Label)));
}

void CQLMView::FeedHoverMotion(const wxKeyboardState* keys)
{
    if (!m_canvas)
        return;
    wxMouseEvent motion = MotionAtPointer();
    if (keys) {
        motion.SetControlDown(keys->ControlDown());
        motion.SetShiftDown(keys->ShiftDown());
        motion.SetAltDown(keys->AltDown());
    }
    OnMouseMove(motion);
}

wxMouseEvent CQLMView::MotionAtPointer()
{
    wxMouseEvent motion(wxEVT_MOTION);
    static_cast<wxMouseState&>(motion) = wxGetMouseState();
    // A motion made up here is no release: a drag under way stays one.
    if (GetViewContext().LeftDown)
        motion.SetLeftDown(true);
    if (m_canvas) {
        motion.SetPosition(m_canvas->GetPointerInDevice());
        motion.SetEventObject(m_canvas);
    }
    return motion;
}

int CQLMView::GetArrowStep(int speed, bool shift)
{
    if (speed < 1)
        return shift ? 11 : 1;
    if (!shift)
        return speed;
    return speed <= 9 ? speed + 10 : 2 * speed;
}

void CQLMView::ScrollByArrowKey(int keyCode)
{
    switch (keyCode) {
    case WXK_LEFT:
        ScrollBy(-kArrowScroll, 0);
        break;
    case WXK_UP:
        ScrollBy(0, -kArrowScroll);
        break;
    case WXK_RIGHT:
        ScrollBy(kArrowScroll, 0);
        break;
    case WXK_DOWN:
        ScrollBy(0, kArrowScroll);
        break;
    default:
        break;
    }
}

void CQLMView::NudgeSelection(int keyCode)
{
    CViewContext& context = GetViewContext();
    const int speed = m_mainFrame ? m_mainFrame->GetAdvancedSettings().GetArrowMoveSpeed() : 1;
    const int s = GetArrowStep(speed, context.ShiftDown);
    float dx = 0;
    float dy = 0;
    switch (keyCode) {
    case WXK_LEFT:
        dx = float(-s);
        break;
    case WXK_UP:
        dy = float(-s);
        break;
    case WXK_RIGHT:
        dx = float(s);
        break;
    case WXK_DOWN:
        dy = float(s);
        break;
    default:
        return;
    }
    // A series of nudges is one edit of the map root's picture, up to its
    // step (EndNudgeSeries).
    if (m_gesture.GetKind() == CViewGesture::Kind::None)
        if (CLandmassItem* root = DocVars() ? DocVars()->GetBaseLandmass() : nullptr)
            root->OpenEdit();
    bool landmassMoved = false;
    for (int i = 1; i < GetItemCount(); ++i)
        if (Top(i)->IsSelected() && !Top(i)->CItem::IsLocked())
            landmassMoved = true;
    const RectF before = GetSelectionBoundsWithShoreline();
    Gdiplus::Matrix m;
    m.Translate(dx, dy);
    TransformSelection(m, true, false);
    RectF moved = GetSelectionBoundsWithShoreline();
    RectF dirty;
    RectF::Union(dirty, before, moved);
    if (context.ToolId == TOOL_TRANSFORM)
        InflateForHandles(dirty);
    // The coast left its old place and reached the new one: the shoreline
    // is drawn again over both, whatever the step.
    if (landmassMoved)
        DrawShoreline(dirty);
    AddChangedArea(dirty, false);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
    m_gesture.Nudge(dirty, context.Moving);
}

void CQLMView::NudgeToolSize(int keyCode)
{
    const int tool = GetViewContext().ToolId;
    const ItemType type = ItemType(GetToolItemType(ToolId(tool)));
    const ArrowSizes& arrows = GetItemTypeRow(type).arrows;
    if (GetToolKind(tool) != 1 || arrows.max == 0)
        return;
    const int h = keyCode == WXK_LEFT ? -1 : keyCode == WXK_RIGHT ? 1 : 0;
    const int v = keyCode == WXK_UP ? 1 : keyCode == WXK_DOWN ? -1 : 0;
    if (h == 0 && !(arrows.endSize && v != 0))
        return;
    // The record of the tool's type steps its own sizes (those that have
    // none step nothing yet): the frame hears that the tool's properties
    // changed.
    ChangeDefaultProperties(int(type),
                            [&](CItemProperties& current) { current.StepSizes(h, v, arrows.min, arrows.max); });
    if (!m_mainFrame)
        return;
    PostToolPropertiesChanged(int(type), tool);
}

void CQLMView::PostToolPropertiesChanged(int itemType, int tool)
{
    // The queued event carries its own copy of the record.
    if (CItemProperties* props = GetDefaultProperties(itemType)) {
        CItemPropertiesEvent changed =
            CItemPropertiesEvent::Own(0, std::unique_ptr<CItemProperties>(props->Clone()), {});
        changed.SetInt(MakePropertyChange(0, itemType));
        PostEventToMainFrame(changed);
    }
    PostToMainFrame(ToolChangedEvent, tool, 1);
}

// ---- the fractal keys ---------------------------------------------------------------------------

CItem* CQLMView::FindFractalDrawing(int& tool) const
{
    if (!m_doc)
        return nullptr;
    for (ToolId fractal : GetFractalTools()) {
        CItem* item = m_doc->GetWorkingItem(ItemType(GetToolItemType(fractal)));
        if (item && item->GetPointCount() >= 1) {
            tool = fractal;
            return item;
        }
    }
    return nullptr;
}

void CQLMView::StepDrawingFractalFactor(bool increase)
{
    int tool = TOOL_NONE;
    CItem* item = FindFractalDrawing(tool);
    CToolSettings* settings = item && m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    if (!settings)
        return;
    const int bound = FindToolInfo(tool)->fractal.maxFactor;
    const int factor = settings->FractalFactor + (increase ? 1 : -1);
    if (factor > bound || factor < 1)
        return;
    settings->FractalFactor = factor;
    const CViewContext& context = GetViewContext();
    m_mainFrame->UpdateToolOptions(context.ToolKind, context.ToolId);
    item->StepFractalVariant(factor, CItem::FRACTAL_STEP_FORWARD, m_doc->GetRandom());
    m_redraw.Invalidate(item->GetDrawnBounds(true));
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

void CQLMView::StepDrawingFractalVariant(int mode)
{
    int tool = TOOL_NONE;
    CItem* item = FindFractalDrawing(tool);
    if (!item)
        return;
    const CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
    const int factor = settings ? settings->FractalFactor : CToolSettings().FractalFactor;
    item->StepFractalVariant(factor, mode, m_doc->GetRandom());
    m_redraw.Invalidate(item->GetDrawnBounds(true));
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

// ---- key-down ---------------------------------------------------------------------------------------

void CQLMView::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_SPACE)
        m_spaceKeyDown = true;
    NoteControlKey(event.ControlDown());
    CLabelItem* label = GetInProgressLabel();
    if (label)
        m_redraw.Invalidate(label->GetSelectionBoxRect());
    if (IsCodeKey(code))
        KeyDownByCode(event, label);
    else
        KeyDownByCharacter(event, label);
}

void CQLMView::KeyDownByCharacter(wxKeyEvent& event, CLabelItem* label)
{
    const int c = int(event.GetUnicodeKey());
    if (c == WXK_NONE) {
        event.Skip();
        return;
    }
    const bool fullScreen = m_mainFrame && m_mainFrame->IsFullScreenMode();
    if (fullScreen && FindViewKeyWork(c, false) == ViewKeyWork::Escape) {
        m_mainFrame->LeaveFullScreen();
        return;
    }
    if (!m_doc || (label && label->IsPlaced()) || fullScreen || event.ShiftDown() || event.ControlDown()) {
        event.Skip();
        return;
    }
    const int letter = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    if (const int tool = GetToolOfLetter(letter); tool != TOOL_NONE) {
        if (m_mainFrame) {
            wxCommandEvent picked(ToolChangedEvent, 0);
            picked.SetInt(tool);
            picked.SetExtraLong(GetToolKind(tool));
            picked.SetString(kToolPickedByKey);
            PostEventToMainFrame(picked);
        }
        return;
    }
    if (letter == '0' || letter == '1')
        return;
    CViewContext& context = GetViewContext();
    const ViewKeyWork work = FindViewKeyWork(letter, false);
    switch (work) {
    case ViewKeyWork::FractalForward:
    case ViewKeyWork::FractalBack: {
        // A stamping tool steps through its cycle list instead.
        if (m_tools->Chosen().Stamps() &&
            m_tools->Feature().StepCycleList(DeviceToMap(PointF(Gdiplus::REAL(event.GetX()), Gdiplus::REAL(event.GetY())))))
            return;
        StepDrawingFractalVariant(work == ViewKeyWork::FractalForward ? CItem::FRACTAL_STEP_FORWARD
                                                                      : CItem::FRACTAL_STEP_BACK);
        return;
    }
    case ViewKeyWork::FractalFactor:
        // A lowers the factor, D raises it.
        StepDrawingFractalFactor(letter == 'D');
        return;
    case ViewKeyWork::PanCursor:
        context.CursorId = context.LeftDown ? 13 : 12;
        ApplyCursor();
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kUnset);
        return;
    default:
        event.Skip();
        return;
    }
}

void CQLMView::KeyDownByCode(wxKeyEvent& event, CLabelItem* label)
{
    const int code = event.GetKeyCode();
    CViewContext& context = GetViewContext();
    const bool labelReady = label && label->IsPlaced() && m_tools->Chosen().TypesLabelText();
    const bool labelTyping = label && (label->IsEditingText() || labelReady);
    auto editLabel = [&] {
        label->HandleEditKey(code, event.ShiftDown());
        m_redraw.Invalidate(label->GetSelectionBoxRect());
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
    };
    if (IsArrow(code)) {
        context.ShiftDown = event.ShiftDown();
        context.ControlDown = event.ControlDown();
        const ViewKeyWork work = FindViewKeyWork(code, context.ControlDown);
        if (work == ViewKeyWork::Scroll) {
            ScrollByArrowKey(code);
        } else if (work == ViewKeyWork::Arrow && (HasSelection() || labelReady)) {
            if (labelTyping) {
                editLabel();
            } else if (context.ToolId == TOOL_TRANSFORM && CanNudgeSelection()) {
                NudgeSelection(code);
                context.Moving = true;
            }
        } else if (work == ViewKeyWork::Arrow && context.ToolKind == 1) {
            NudgeToolSize(code);
        }
        return;
    }
    // Home, End and Delete edit a label's text whether Control is held or
    // not.
    if (FindViewKeyWork(code, false) == ViewKeyWork::EditText) {
        if ((HasSelection() || labelReady) && labelTyping)
            editLabel();
        else
            event.Skip();
        return;
    }
    if (IsKeypad0(code) || IsKeypad1(code)) {
        const ViewKeyWork work = FindViewKeyWork(code, event.ControlDown());
        if (work == ViewKeyWork::FitToScreen || work == ViewKeyWork::ActualPixels) {
            const bool fit = work == ViewKeyWork::FitToScreen;
            wxCommandEvent command(wxEVT_MENU, fit ? ID_FIT_TO_SCREEN : ID_ACTUAL_PIXELS);
            if (fit)
                Commands().Zoom().OnFitToScreen(command);
            else
                Commands().Zoom().OnActualPixels(command);
        }
        return;
    }
    if (code == WXK_ALT) {
        if (m_tools->Chosen().FollowsAlt(false))
            FeedHoverMotion(nullptr);
        else
            event.Skip();
        return;
    }
    // Shift or Control.
    if (context.ToolId == TOOL_EDIT_SHAPE)
        FeedHoverMotion(nullptr);
    else
        event.Skip();
}

bool CQLMView::CanNudgeSelection() const
{
    if (HasMultipleSelection()) {
        SelectedTypeFlags flags{};
        MarkSelectedChildTypes(flags);
        if (HoldsHostedType(flags) || IsSelectionLockedInPlace())
            return false;
    }
    const int type = GetSelectionType();
    return !IsHostedType(type);
}

// ---- key-up -------------------------------------------------------------------------------------------

void CQLMView::OnKeyUp(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_SPACE)
        m_spaceKeyDown = false;
    if (code == WXK_CONTROL || code == WXK_RAW_CONTROL)
        NoteControlKey(false);
    if (!IsCodeKey(code)) {
        if (event.GetUnicodeKey() == ' ')
            FeedHoverMotion(&event);
        event.Skip();
        return;
    }
    if (code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_RAW_CONTROL) {
        FeedHoverMotion(nullptr);
        event.Skip();
        return;
    }
    if (code == WXK_ALT) {
        if (m_tools->Chosen().FollowsAlt(true))
            FeedHoverMotion(nullptr);
        else
            event.Skip();
        return;
    }
    if (!IsArrow(code)) {
        event.Skip();
        return;
    }
    CLabelItem* label = GetInProgressLabel();
    if (label && (label->IsEditingText() || (label->IsPlaced() && m_tools->Chosen().TypesLabelText())))
        return;
    EndNudgeSeries();
}

void CQLMView::EndNudgeSeries()
{
    // The series' edit ends with its step's repaint.
    struct EditEnd {
        CLandmassItem* root;
        ~EditEnd()
        {
            if (root)
                root->CloseEdit();
        }
    } editEnd{m_gesture.GetKind() == CViewGesture::Kind::Nudge && DocVars() ? DocVars()->GetBaseLandmass() : nullptr};
    CViewContext& context = GetViewContext();
    context.Moving = false;
    const bool nudged = m_gesture.EndNudges();
    int childType = 0;
    bool reparented = false;
    std::vector<CItem*> topLevel;
    for (int i = 0; i < GetItemCount(); ++i)
        topLevel.push_back(Top(i));
    // A child taken into another parent changes the one it left and the one
    // it joined: the step names them.
    const std::unordered_map<int32_t, int32_t> parents = ParentsOfReleasableChildren();
    std::vector<int32_t> moved;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (!item->HasSelectedChildren())
            continue;
        childType = item->GetSelectedChildrenType();
        // The parent form: children rebuild their looks and those moved off
        // their parent are handed back to be placed anew.
        uint8_t operation = DRAG_MOVE;
        std::vector<CItem*> released;
        m_redraw.Invalidate(item->EndDrag(context.ToolId, operation, &released, &topLevel, i, context.ShiftDown));
        PostLayerNotices(item);
        reparented |= PlaceReleasedChildren(released, parents, moved);
    }
    // Only a series that moved something is a step: arrows that moved
    // nothing (another tool, Control held) leave the history alone.
    if (!nudged || !(HasSelection() || reparented))
        return;
    m_redraw.Invalidate(m_gesture.GetArea());
    const int action = reparented ? UNDO_ACTION_CHANGE_PARENT : UNDO_ACTION_MOVE;
    CViewChange change = HasMultipleSelection() ? CViewChange::OfSubject(action, UNDO_SUBJECT_SELECTION)
                                                : CViewChange::OfItemType(action, childType);
    if (reparented)
        change.Ids(NamedWithSelection(moved));
    RecordChange(change);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
}

// ---- label typing --------------------------------------------------------------------------------------

void CQLMView::OnChar(wxKeyEvent& event)
{
    CLabelItem* label = GetInProgressLabel();
    const bool ready = label && label->IsPlaced() && m_tools->Chosen().TypesLabelText();
    const int c = int(event.GetUnicodeKey());
    const int code = event.GetKeyCode();
    // A typed character repaints what it changed; everything else the
    // label's box.
    const bool typing = ready && c != WXK_NONE && code != WXK_DELETE && c != WXK_ESCAPE;
    if (label && !typing)
        m_redraw.Invalidate(label->GetSelectionBoxRect());
    // Delete arrives with a character of its own; it is an editing key.
    if (c != WXK_NONE && code != WXK_DELETE) {
        if (ready) {
            if (c == WXK_ESCAPE) {
                m_redraw.Invalidate(label->GetSelectionBoxRect());
                // The edit of an existing label is cancelled: its own text
                // comes back before the commit.
                if (auto* stored = label->HasRenderCache() ? dynamic_cast<CLabelItem*>(FindItemById(label->GetId()))
                                                           : nullptr)
                    label->SetText(stored->GetText());
                m_tools->Label().CommitLabel();
                TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
                return;
            }
            label->TypeCharacter(c);
            StartCaretBlink(true);
            m_redraw.Invalidate(label->GetTextChangeArea());
            m_labelRequest = true;
            TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
            m_labelRequest = false;
            return;
        }
        if (FindViewKeyWork(c, false) == ViewKeyWork::Escape) {
            FinishDrawing(TOOL_SELECT, 0, true, false, false);
            if (m_mainFrame) {
                const CViewContext& now = GetViewContext();
                PostToMainFrame(ToolChangedEvent, now.ToolId, now.ToolKind);
            }
            return;
        }
        event.Skip();
        return;
    }
    if (code != WXK_END && code != WXK_HOME && code != WXK_DELETE)
        return;
    if (!label) {
        if (HasSelection())
            event.Skip();
        return;
    }
    if (HasSelection()) {
        if (!(label->IsEditingText() || ready)) {
            event.Skip();
            return;
        }
    } else if (!ready) {
        return;
    }
    label->HandleEditKey(code, event.ShiftDown());
    m_redraw.Invalidate(label->GetSelectionBoxRect());
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
}

namespace {

bool g_controlKeyDown = false;

}  // namespace

void NoteControlKey(bool down)
{
    g_controlKeyDown = down;
}

bool WasControlKeyDown()
{
    return g_controlKeyDown;
}
