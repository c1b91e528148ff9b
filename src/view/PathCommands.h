// Union, Intersection and Difference of the selected paths, and Reduce
// Points.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxProgressDialog;

class CPathCommands : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CPathCommands(CQLMView& view);

    void OnReducePoints(wxCommandEvent& event);
    // The work of Reduce Points with a range in map pixels: the selected
    // top-level item nearest the top of the map, or the selected children
    // of one, lose their points within range of each other, recorded as one
    // undo step. False, with nothing changed, when nothing was simplified.
    bool ReduceSelectedPoints(double range, int& before, int& after);
    // The three merges of the selected paths (QLMViewMerge.cpp). The first
    // selected top-level landmass survives and takes in every later
    // selected one, in order, until a merge fails (an intersection or
    // difference that leaves nothing); a union or an intersection keeps the
    // children of both, an intersection drops those left outside. Without a
    // selected landmass, the first top-level item holding selected children
    // merges those. One step "Merge " under the type merged, even when
    // nothing could be merged.
    void MergeUnion(wxProgressDialog* progress);
    void MergeIntersection(wxProgressDialog* progress);
    void MergeDifference(wxProgressDialog* progress);
    void MergeSelection(int mode, wxProgressDialog* progress);
    // The merge routine of the mode (0 union, 1 intersection, 2
    // difference), advancing the dialog when there is one.
    void RunMergeRoutine(int mode, wxProgressDialog* progress);
    // Commands 8052-8054: with a selection, a merge whose first selected
    // item is a closed shape and whose items hold more than
    // kMergeDialogPoints points in all runs behind the host's progress
    // dialog; any other merges at once.
    void OnMergePaths(wxCommandEvent& event);
    void MergePaths(int mode);
    static constexpr int kMergeDialogPoints = 3000;
};
