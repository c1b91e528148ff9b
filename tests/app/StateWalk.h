// The bookkeeping of a walk of edits through the program's frame that keeps
// every state it steps to: each edit must make exactly one step, whose
// saved form and rendered map are kept; then the walk goes back by Undo to
// the first state and forward by Redo to the last, and every state it comes
// to must be the one kept, byte for byte in the saved form and pixel for
// pixel in the map.
#pragma once

#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"

#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"

namespace qlmtest::firstuse {

template <class Fixture>
class TStateWalk : public Fixture {
protected:
    struct State {
        std::string what;
        std::string bytes;
        std::vector<Gdiplus::ARGB> pixels;
    };
    // The map as it is now: its saved form, and the whole map rendered
    // once the due paints are done and the shoreline has drawn what it owes.
    State Take(const std::string& what)
    {
        CQLMView* view = this->view;
        qlmtest::Flush();
        if (view->GetShorelineSettings().GetShow())
            EXPECT_TRUE(PumpUntil([&] {
                return view->GetShoreline().IsSettled() && view->GetShoreline().GetRenderCount() > 0;
            }));
        return {what, qlmtest::MapBytes(view->GetMapDocument()->GetDocVars()), Pixels(this->RenderedMap().get())};
    }
    // An edit that must make exactly one step; the state it made is kept.
    void Edit(const std::string& what, const std::function<void()>& make)
    {
        SCOPED_TRACE(what);
        const int before = this->CurrentStep();
        ASSERT_NO_FATAL_FAILURE(make());
        ASSERT_TRUE(PumpUntil([&] { return this->CurrentStep() > before; })) << "no step";
        qlmtest::Settle();
        EXPECT_EQ(this->CurrentStep(), before + 1) << "one edit, one step";
        walked.push_back(Take(what));
    }
    // The map now holds the state kept at i.
    void ExpectState(size_t i, const std::string& how)
    {
        const State now = Take(how);
        EXPECT_TRUE(now.bytes == walked[i].bytes) << how << " to \"" << walked[i].what << "\": another saved form";
        const size_t differ = DifferingPixels(now.pixels, walked[i].pixels);
        EXPECT_EQ(differ, 0u) << how << " to \"" << walked[i].what << "\": " << differ << " pixels differ at "
                              << DifferingBox(now.pixels, walked[i].pixels, this->view->GetMapSettings().Size.x);
    }
    // From the last state kept back to the first by Undo, then forward to
    // the last by Redo, each state checked.
    void UndoAndRedoEveryStep()
    {
        ExpectState(walked.size() - 1, "the walk's end");
        for (size_t i = walked.size() - 1; i > 0; --i) {
            this->Command(kUndo);
            qlmtest::Settle();
            ExpectState(i - 1, "undo of \"" + walked[i].what + "\"");
        }
        for (size_t i = 1; i < walked.size(); ++i) {
            this->Command(kRedo);
            qlmtest::Settle();
            ExpectState(i, "redo of \"" + walked[i].what + "\"");
        }
    }

    // The Select Tool picked and the item at p selected alone by a click.
    void Select(const PointF& p)
    {
        this->PickTool(wxS("Select Tool (V)"));
        this->Command(kDeselectAll);
        this->ClickMap(p);
        ASSERT_TRUE(PumpUntil([&] { return this->view->HasSelection(); }));
    }
    // The item at p selected and deleted with the Delete key.
    void DeleteAt(const PointF& p)
    {
        ASSERT_NO_FATAL_FAILURE(Select(p));
        this->view->GetCanvas()->SetFocus();
        qlmtest::Flush();
        wxUIActionSimulator().Char(WXK_DELETE);
    }

    // Edit > Deselect All.
    static constexpr int kDeselectAll = 8029;
    std::vector<State> walked;
};

}  // namespace qlmtest::firstuse
