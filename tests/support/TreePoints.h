// Screen points of a tree control's items for the tests that click them,
// each item scrolled into view first: on its label, and on its state image
// (the eye of the layers pane).
#pragma once

#include <gtest/gtest.h>

#include <wx/treectrl.h>

#include "support/GuiTestSupport.h"

namespace qlmtest {

inline wxPoint TreeLabelPoint(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    tree->EnsureVisible(item);
    Settle();
    wxRect rect;
    EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
    return tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2));
}

inline wxPoint TreeStateImagePoint(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    tree->EnsureVisible(item);
    Settle();
    wxRect rect;
    EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
    for (int x = rect.x - 1; x >= 0; --x) {
        int flags = 0;
        const wxPoint at(x, rect.y + rect.height / 2);
        if (tree->HitTest(at, flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON))
            return tree->ClientToScreen(at - wxPoint(3, 0));
    }
    ADD_FAILURE() << "no state image found";
    return wxPoint();
}

}  // namespace qlmtest
