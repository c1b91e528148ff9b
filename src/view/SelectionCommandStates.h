// The enabling rules of the commands on the selection: update-UI handlers
// that only read the selection and enable (the lock items also check) their
// command.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CSelectionCommandStates : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CSelectionCommandStates(CQLMView& view);

    // Update-UI handlers: each only reads the selection and enables (the lock
    // items also check) the command.
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnUpdateCopyProperties(wxUpdateUIEvent& event);
    void OnUpdateSetToolProperties(wxUpdateUIEvent& event);
    void OnUpdateFlipRotate(wxUpdateUIEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnUpdateCenter(wxUpdateUIEvent& event);
    void OnUpdateUnion(wxUpdateUIEvent& event);
    void OnUpdateIntersection(wxUpdateUIEvent& event);
    void OnUpdateDifference(wxUpdateUIEvent& event);
    void OnUpdateMoveForward(wxUpdateUIEvent& event);
    void OnUpdateMoveBackward(wxUpdateUIEvent& event);
    void OnUpdateAutoOrderFeatures(wxUpdateUIEvent& event);
    void OnUpdateGroup(wxUpdateUIEvent& event);
    void OnUpdateUngroup(wxUpdateUIEvent& event);
    void OnUpdateLockInPlace(wxUpdateUIEvent& event);
    void OnUpdateLockProperties(wxUpdateUIEvent& event);
    void OnUpdateColligateFeatures(wxUpdateUIEvent& event);
    void OnUpdateUncolligateFeatures(wxUpdateUIEvent& event);
    void OnUpdateRename(wxUpdateUIEvent& event);
    void OnUpdateItemNotes(wxUpdateUIEvent& event);
    void OnUpdateRelinkImage(wxUpdateUIEvent& event);
    void OnUpdateReducePoints(wxUpdateUIEvent& event);
    // Enables the lock commands with a selection and then checks them by the
    // flag.
    void UpdateLockCommand(wxUpdateUIEvent& event, bool (CQLMView::*flagged)() const);
    // The selected item is there and is no opening or wall tower (the two
    // types that must stay on their wall).
    bool IsSelectedItemFree() const;
    // The enabling rules of the update-UI handlers (QLMViewCommandStates.cpp).
    bool CanMergePaths(bool unionOnly) const;
    bool CanOrderOrColligate(bool colligate) const;
    bool CanMoveInZOrder(bool forward) const;
    bool CanCopy();
};
