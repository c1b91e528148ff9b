// Clearing the selection of list controls.
#include "ui/ListSelection.h"

#include "support/GuiTestSupport.h"

#include <wx/frame.h>
#include <wx/listctrl.h>

namespace {

// Counts the freezes and refreshes the helpers cause.
class CountingList : public wxGenericListCtrl {
public:
    // The style leaves out wxLC_SINGLE_SEL, so several rows can be selected at once, which the
    // test needs.
    explicit CountingList(wxWindow* parent)
        : wxGenericListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxLC_REPORT)
    {
        AppendColumn(wxS("Name"));
        for (int i = 0; i < 5; ++i)
            InsertItem(i, wxString::Format(wxS("row %d"), i));
    }
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override
    {
        ++refreshes;
        erased = erase;
        wxGenericListCtrl::Refresh(erase, rect);
    }
    // Starting at -1 makes the search include row 0. GetNextItem returns -1 when no row is left,
    // which ends the loop, so the rows come out in ascending order.
    std::vector<long> Selected() const
    {
        std::vector<long> rows;
        for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(row);
        return rows;
    }

    int freezes = 0;
    int refreshes = 0;
    bool erased = false;

protected:
    // wxWindow calls this for the outermost Freeze only, so nested freezes count as one.
    void DoFreeze() override
    {
        ++freezes;
        wxGenericListCtrl::DoFreeze();
    }
};

}  // namespace

TEST(ListSelectionGuiTest, DeselectingTheFirstOrEveryRow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("list"));
    auto* list = new CountingList(frame);
    for (long row : {1, 3, 4})
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    DeselectFirstListItem(*list);
    EXPECT_EQ(list->Selected(), (std::vector<long>{3, 4}));

    // Selecting rows and the first helper may already have refreshed the list, so the count starts
    // again here.
    list->refreshes = 0;
    DeselectAllListItems(*list);
    EXPECT_TRUE(list->Selected().empty());
    EXPECT_EQ(list->freezes, 1);
    // One freeze and an unfrozen list together show that the freeze was matched by a thaw.
    EXPECT_FALSE(list->IsFrozen());
    EXPECT_GE(list->refreshes, 1);
    // The flag holds the argument of the latest Refresh only.
    EXPECT_TRUE(list->erased);

    // Nothing selected: the list is neither frozen nor refreshed.
    list->freezes = 0;
    list->refreshes = 0;
    DeselectAllListItems(*list);
    DeselectFirstListItem(*list);
    EXPECT_EQ(list->freezes, 0);
    EXPECT_EQ(list->refreshes, 0);
    // Destroying the frame also deletes the list, its child window.
    frame->Destroy();
}
