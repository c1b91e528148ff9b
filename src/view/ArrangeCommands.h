// The commands that turn, mirror, scale, align and centre the selection:
// Rotate 90 CW and CCW, the rotate gesture, the size fields of the transform
// options, Flip Horizontal and Vertical, the six Align commands and the four
// Center commands. Each ends in one undo step.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CArrangeCommands : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CArrangeCommands(CQLMView& view);

    // Turns the selection by degrees (positive clockwise on the screen):
    // with two or more items under the Transform tool about their common
    // centre, the box turning with them; otherwise each landmass about its
    // own centre. One step "Rotate", the map redrawn.
    void RotateSelection(double degrees);
    // Scales the selection to the new size, keeping its centre (single
    // images, feature sets and labels keep their proportions). An axis
    // without extent, or a factor that is no finite number, scales by 1.
    // One step "Scale"; the caller redraws.
    void ScaleSelection(double width, double height);
    // Mirrors the selection (jointly as RotateSelection turns it); the box
    // is rebuilt unturned. One step "Horizontal Flip" or "Vertical Flip".
    void FlipSelection(bool horizontal, bool vertical);
    // Moves the selection so that its centre (area-weighted, or an item's
    // own) lies on the middle of the map along one axis; one step "Center".
    void CenterOnMap(bool horizontally);
    // The same with the middle of the selection's bounds.
    void CenterBoundsOnMap(bool horizontally);
    // The Align commands' one routine (0 left, 1 right, 2 top, 3 bottom, 4
    // vertical centres, 5 horizontal centres) and the Center commands' one.
    void AlignSelection(int edge);
    void CenterSelection(bool horizontally, bool bounds);
    void OnFlipHorizontal(wxCommandEvent& event);
    void OnFlipVertical(wxCommandEvent& event);
    void OnRotateClockwise(wxCommandEvent& event);
    void OnRotateCounterClockwise(wxCommandEvent& event);
    void OnAlignLeft(wxCommandEvent& event);
    void OnAlignRight(wxCommandEvent& event);
    void OnAlignTop(wxCommandEvent& event);
    void OnAlignBottom(wxCommandEvent& event);
    void OnAlignVerticalCenters(wxCommandEvent& event);
    void OnAlignHorizontalCenters(wxCommandEvent& event);
    void OnCenterHorizontally(wxCommandEvent& event);
    void OnCenterVertically(wxCommandEvent& event);
    void OnCenterBoundsHorizontally(wxCommandEvent& event);
    void OnCenterBoundsVertically(wxCommandEvent& event);
    void OnGestureRotate(wxRotateGestureEvent& event);
    // The turn in degrees of the rotate gesture's last step.
    double GetGestureRotation() const { return m_gestureRotation; }

private:
    double m_gestureRotation = 0;
};
