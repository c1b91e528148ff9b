// A tree whose items carry a two-state image in front of their text: an
// unchecked or checked check box by default, or, for the layers window, a
// crossed-out or an open eye that tells whether a layer is shown. Clicking
// the image flips the state before the owner sees the click, so the owner's
// handler reads the new state.
//
// The state of an item is its state-image index: -1 no image, 0 unchecked
// (no eye), 1 checked (eye).
#pragma once

#include <wx/treectrl.h>

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <unordered_map>

class wxTreeCheckCtrl : public wxTreeCtrl {
public:
    enum { STATE_NONE = -1, STATE_OFF = 0, STATE_ON = 1 };

    wxTreeCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);
    // For a tree that takes the eye icons at once (SetEyeImages): its check
    // boxes are drawn only when the eye icons cannot be read.
    struct EyesFirst {};
    wxTreeCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, EyesFirst);
    ~wxTreeCheckCtrl() override;

    // Replaces the state images with the eye icons of the icon colour set
    // (0 "Blue", any other value "Orange"). When either image cannot be
    // read, or the two differ in size, the current images stay (the check
    // boxes where there are none), a warning is logged and the result is
    // false.
    bool SetEyeImages(int colourSet);

    // Appends an item that carries state (0 or 1) from the start. Its row
    // takes the state, and with fitWhenShown its text through the label
    // fitter, once it is shown, pointed at or its state is asked to change:
    // each change of a row makes the tree measure it, which for many
    // thousand rows costs far more than inserting them.
    wxTreeItemId AppendCheckItem(const wxTreeItemId& parent, const wxString& text, int state, bool fitWhenShown);
    // The text a row appended for fitting shows once it is shown, made from
    // its item and text as appended; without a fitter the text stays.
    void SetLabelFitter(std::function<wxString(const wxTreeItemId&, const wxString&)> fitter)
    {
        m_fitter = std::move(fitter);
    }
    // Holds back the fitting of an item's present text until its row is
    // shown, as for an item appended with fitWhenShown.
    void FitWhenShown(const wxTreeItemId& item);
    // Gives the rows in the window what is still held back for them.
    void ApplyToShownRows();
    // Empties the tree; what was held back for its rows goes first, and the
    // rows go without an event each (nothing else listens to them).
    void DeleteAllItems() override;
    // Makes room for more items appended with a state.
    void ReserveCheckItems(size_t more);
    // The place of an item's row, once it has taken its state and text.
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly = false) const override;

    // Children made when first needed: an item without children yet shows
    // a button, and make appends the count children it stands for the
    // first time anything needs them (the item expanded, its children
    // walked, a child inserted among them); until then the count answers
    // for their number. Made children stay. The children stood for are
    // leaves: none of them has children of its own.
    void MakeChildrenWhenNeeded(const wxTreeItemId& item, size_t count,
                                std::function<void(const wxTreeItemId&)> make);
    bool HasUnmadeChildren(const wxTreeItemId& item) const
    {
        return !m_unmade.empty() && item.IsOk() && m_unmade.count(item.GetID()) != 0;
    }
    // The children an item stands for grew or shrank by one (as its owner
    // learns); an item without unmade children is left alone.
    void CountUnmadeChild(const wxTreeItemId& item, int change);
    // The children from stands for go to to (which has no children yet),
    // still to be made.
    void MoveUnmadeChildren(const wxTreeItemId& from, const wxTreeItemId& to);
    // Makes the children an item stands for, if it still has them to make.
    void MakeChildren(const wxTreeItemId& item)
    {
        if (!m_unmade.empty())
            MakeUnmadeChildren(item);
    }
    size_t GetChildrenCount(const wxTreeItemId& item, bool recursively = true) const override
    {
        const size_t made = wxTreeCtrl::GetChildrenCount(item, recursively);
        return m_unmade.empty() ? made : made + CountUnmadeChildren(item, recursively);
    }
    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const override
    {
        const_cast<wxTreeCheckCtrl*>(this)->MakeChildren(item);
        return wxTreeCtrl::GetFirstChild(item, cookie);
    }
    wxTreeItemId GetLastChild(const wxTreeItemId& item) const override
    {
        const_cast<wxTreeCheckCtrl*>(this)->MakeChildren(item);
        return wxTreeCtrl::GetLastChild(item);
    }
    void Expand(const wxTreeItemId& item) override;
    // Children not yet made go without being made.
    void DeleteChildren(const wxTreeItemId& item) override;
    // The version of the source an item's children were filled in or made
    // from, as its owner gives it (0 when none was given). It goes with the
    // item and its children.
    void SetChildrenVersion(const wxTreeItemId& item, uint64_t version);
    uint64_t GetChildrenVersion(const wxTreeItemId& item) const;

    // Sets state 0 or 1 of a valid item when it differs; other states and
    // invalid items are ignored.
    void SetCheck(const wxTreeItemId& item, int state);
    // State 0 for a valid item (true); false for an invalid one.
    bool ResetCheck(const wxTreeItemId& item);
    // -1, 0 or 1; -1 for an invalid item.
    int GetCheck(const wxTreeItemId& item) const;
    // Items with state 0 or 1 among the root and every item not inside a
    // collapsed branch, wherever the window is scrolled; 0 without a root.
    int CountVisibleCheckItems() const;
    // The first direct child of parent whose text equals text exactly
    // (case-sensitive); an invalid id when there is none.
    wxTreeItemId FindChildByText(const wxTreeItemId& parent, const wxString& text) const;

    // The names of an eye image of the set, relative to the resource folder
    // ("/Dialog Buttons/Blue/EyeLayer.png").
    static wxString EyeImageName(int colourSet, bool open);

protected:
    void CreateCheckBoxImages();
    wxTreeItemId DoTreeHitTest(const wxPoint& point, int& flags) const override;
    // A child inserted among children not yet made goes after them.
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text, int image,
                              int selectedImage, wxTreeItemData* data) override;
    wxTreeItemId DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& idPrevious, const wxString& text,
                               int image, int selImage, wxTreeItemData* data) override;

private:
    struct Held {
        int state;
        bool fit;
    };
    // Gives an item what is held back for it, if anything.
    void ApplyHeld(const wxTreeItemId& item);
    void MakeUnmadeChildren(const wxTreeItemId& item);
    // The children an item (and with recursion, every item below it)
    // stands for that are not made yet.
    size_t CountUnmadeChildren(const wxTreeItemId& item, bool recursively) const;
    void OnStateImageClick(wxTreeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnDeleteItem(wxTreeEvent& event);

    // What is held back, by item. Its entries come from a pool of their
    // own: a map filled in puts one in for each of many thousand rows and
    // drops them all when it is emptied, which costs the heap more than
    // the rows themselves.
    std::pmr::unsynchronized_pool_resource m_heldPool;
    std::pmr::unordered_map<void*, Held> m_held{&m_heldPool};
    std::function<wxString(const wxTreeItemId&, const wxString&)> m_fitter;
    struct Unmade {
        size_t count;
        std::function<void(const wxTreeItemId&)> make;
        uint64_t version = 0;
    };
    std::unordered_map<void*, Unmade> m_unmade;
    // The versions of children made (those not made yet keep theirs above).
    std::unordered_map<void*, uint64_t> m_versions;

    wxDECLARE_EVENT_TABLE();
};
