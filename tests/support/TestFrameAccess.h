// A main frame for the headless tests: neutral answers (zoom 1 and no drag
// unless set, the default undo depth, no libraries), the layers pane's states it is given, and a
// record of every message it was asked to show. Installed for its lifetime.
#pragma once

#include "records/FrameAccess.h"

#include <utility>
#include <vector>

namespace qlmtest {

class CTestFrameAccess : public CMainFrameAccess {
public:
    explicit CTestFrameAccess(std::vector<bool> layerStates = {}) : m_layerStates(std::move(layerStates))
    {
        SetMainFrameAccess(this);
    }
    ~CTestFrameAccess() override { SetMainFrameAccess(nullptr); }
    CTestFrameAccess(const CTestFrameAccess&) = delete;
    CTestFrameAccess& operator=(const CTestFrameAccess&) = delete;

    double GetCurrentZoom() const override { return zoom; }
    bool IsDragInProgress() const override { return draggingWhile ? *draggingWhile : dragging; }
    wxString GetCurrentPaletteName() const override { return wxString(); }
    void SetCurrentPaletteName(const wxString&) override {}
    std::vector<ColorPalette> GetPalettes() const override { return {}; }
    std::vector<wxString> GetPaletteNames() const override { return {}; }
    void SetPalettes(const std::vector<ColorPalette>&, const std::vector<wxString>&) override {}
    int GetUndoDepth() const override { return kDefaultUndoDepth; }
    CPictureLibrary* GetFeatureLibrary() const override { return nullptr; }
    CPictureLibrary* GetTextureLibrary() const override { return nullptr; }
    std::vector<bool> GetLayerExpansionStates() const override { return m_layerStates; }
    void ShowInformation(const wxString& text) override { m_messages.push_back(text); }

    // The zoom the frame tells, and whether a drag is under way in its view:
    // dragging, or while the flag draggingWhile points at is set (as the
    // program's frame tells one while its view's context moves).
    double zoom = 1.0;
    bool dragging = false;
    const bool* draggingWhile = nullptr;

    // The messages shown, oldest first.
    const std::vector<wxString>& Messages() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }

private:
    std::vector<bool> m_layerStates;
    std::vector<wxString> m_messages;
};

}  // namespace qlmtest
