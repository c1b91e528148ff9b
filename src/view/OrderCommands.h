// The commands on the selection's place in the drawing order and its
// bonds: Move Forward and Backward, Send to Front and Back, Auto Order
// Features, Group and Ungroup, Lock In Place and Lock Properties, Colligate
// and Uncolligate Features.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CLandmassItem;
class CLayerNode;

class COrderCommands : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit COrderCommands(CQLMView& view);

    // The work of Colligate Features once the user agreed, and of
    // Uncolligate Features (OrderCommandsColligate.cpp): the first top-level item
    // whose first selected child is a feature is changed, as one step
    // "Colligate Feature" or "Uncolligate Feature". False when nothing
    // changed.
    bool ColligateSelectedFeatures();
    bool UncolligateSelectedFeatures();
    // The first top-level item whose first selected child is a feature, with
    // node naming it as a root; null for none (or no document).
    CLandmassItem* FindSelectedFeatureHolder(CLayerNode& node) const;
    void OnMoveForward(wxCommandEvent& event);
    void OnMoveBackward(wxCommandEvent& event);
    void OnSendToFront(wxCommandEvent& event);
    void OnSendToBack(wxCommandEvent& event);
    void OnAutoOrderFeatures(wxCommandEvent& event);
    void OnGroup(wxCommandEvent& event);
    void OnUngroup(wxCommandEvent& event);
    void OnLockInPlace(wxCommandEvent& event);
    void OnLockProperties(wxCommandEvent& event);
    void OnColligateFeatures(wxCommandEvent& event);
    void OnUncolligateFeatures(wxCommandEvent& event);
    // Lock In Place (properties false) or Lock Properties: the selection's
    // flag turns over; one step under the type touched, "Selection" for
    // more than one top-level item.
    void LockSelection(bool properties);
    // The four one-item moves in the drawing order (QLMViewOrder.cpp).
    enum class OrderMove { Forward, Backward, ToFront, ToBack };
    // Only the topmost top-level item that is selected or holds selected
    // children acts: a landmass moves in the top-level list (entry 0 never,
    // and nothing below entry 1), a parent moves its topmost selected
    // child within its type. One "Layer Order " step, under type 0 when
    // nothing could move; the layers pane hears of it.
    void ReorderSelection(OrderMove move);
};
