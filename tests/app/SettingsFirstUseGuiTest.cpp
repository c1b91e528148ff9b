// A new user's first visit to the Settings, Tools and Help menus: the
// program's frame with a fresh home folder, Settings > Advanced Settings...
// with a faster wheel, Tools > Art Manager... hiding the "Cartography"
// symbols, Help > About Quillmere..., then a restart on what the frame
// wrote: the wheel step and the hidden set are kept.
#include <gtest/gtest.h>

#include "render/DataFolders.h"
#include "render/PictureLibrary.h"
#include "ui/AboutDlg.h"
#include "ui/AdvancedSettingsDlg.h"
#include "ui/AppSettings.h"
#include "ui/ArtManagerDlg.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/wxComboSlider.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/filename.h>

#include <string>
#include <vector>

#include "app/FirstUseFixture.h"

using qlmtest::PressButton;
using qlmtest::PumpUntil;
using qlmtest::UserHook;

namespace {

constexpr int kAdvancedSettings = 8135;
constexpr int kArtManager = 8109;
constexpr int kAbout = 8149;

class SettingsFirstUse : public qlmtest::firstuse::OwnArtFirstUse {
protected:
    // The frame closed and started again as the program starts it: on the
    // settings it wrote.
    void Restart()
    {
        ASSERT_NO_FATAL_FAILURE(CloseFrame());
        CAdvancedSettingsRecord advanced;
        const CAppSettings settings = ReadAppSettings(*wxConfigBase::Get(), advanced);
        frame = new CMainFrameWx;
        frame->SetAppSettings(settings);
        frame->SetAdvancedSettings(advanced);
        ASSERT_TRUE(frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0),
                                  wxSize(1200, 940)));
        frame->Show();
        qlmtest::Settle();
    }
    // One notch of the wheel, turned toward the user, with the pointer over
    // the middle of the map.
    void WheelNotchDown()
    {
        CMapWindow* canvas = view->GetCanvas();
        const wxRect free = FreeCanvasRect();
        const wxPoint at(free.x + free.width / 2, free.y + free.height / 2);
        wxUIActionSimulator sim;
        sim.MouseMove(canvas->ClientToScreen(at));
        qlmtest::Flush();
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(canvas);
        wheel.SetPosition(at);
        wheel.m_wheelRotation = -120;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        canvas->GetEventHandler()->ProcessEvent(wheel);
        qlmtest::Flush();
    }
    // The map's vertical position under the canvas's top left pixel.
    double TopOfCanvas() const { return view->DeviceToMap(Gdiplus::PointF(0, 0)).Y; }
};

}  // namespace

TEST_F(SettingsFirstUse, AFasterWheelAHiddenSymbolSetAndTheVersionSurviveARestart)
{
    NewMap();
    ASSERT_NE(view, nullptr);

    // Settings > Advanced Settings...: the user types 40 for the scroll
    // rate; the field keeps it within its range, 20 pixels a notch.
    wxString shownRate;
    std::vector<wxString> told;
    {
        UserHook user(wxID_OK, [&](wxDialog* dialog) {
            auto* advanced = dynamic_cast<CAdvancedSettingsDlg*>(dialog);
            if (!advanced) {
                told.push_back(qlmtest::MessageOf(dialog));
                return;
            }
            advanced->InitDialog();
            wxComboSlider* rate = advanced->GetScrollRateField();
            rate->SetValue(wxS("40"));
            wxFocusEvent lost(wxEVT_KILL_FOCUS, rate->GetId());
            lost.SetEventObject(rate);
            rate->GetEventHandler()->ProcessEvent(lost);
            shownRate = rate->GetValue();
        });
        Command(kAdvancedSettings);
        EXPECT_EQ(user.Answered(), (std::vector<wxString>{wxS("Advanced Settings"), wxS("Quillmere")}));
    }
    // The user is told the range, and the field keeps its top.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].Contains(wxS("20"))) << told[0];
    EXPECT_EQ(shownRate, wxS("20"));
    EXPECT_EQ(frame->GetAdvancedSettings().GetScrollRate(), 20);
    const double before = TopOfCanvas();
    WheelNotchDown();
    EXPECT_NEAR(TopOfCanvas() - before, 20.0 * unitsPerPixel, 0.01) << "one notch, 20 pixels";

    // Tools > Art Manager...: the eye of the "Cartography" symbols clicked
    // off, Close.
    ASSERT_TRUE(Has(FeatureSets(), wxS("Cartography")));
    int paints = 0;
    const auto count = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    {
        UserHook user([&](wxDialog* dialog) -> int {
            auto* manager = dynamic_cast<CArtManagerDlg*>(dialog);
            if (!manager)
                return wxID_CANCEL;
            manager->InitDialog();
            wxTreeCheckCtrl* tree = manager->GetArtTree();
            const wxTreeItemId features = tree->FindChildByText(tree->GetRootItem(), wxS("Features"));
            const wxTreeItemId cartography = tree->FindChildByText(features, wxS("Cartography"));
            EXPECT_TRUE(cartography.IsOk());
            tree->SetCheck(cartography, wxTreeCheckCtrl::STATE_OFF);
            return PressButton(manager, ID_ART_CLOSE);
        });
        view->GetCanvas()->Bind(wxEVT_PAINT, count);
        Command(kArtManager);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("Art Manager")});
    }
    EXPECT_FALSE(Has(FeatureSets(), wxS("Cartography")));
    EXPECT_LT(frame->GetFeatureLibrary()->GetSetIndex(wxS("Cartography")), 0);
    EXPECT_GT(frame->GetFeatureLibrary()->GetCount(), 0) << "the other sets are still there";
    EXPECT_TRUE(PumpUntil([&] { return paints > 0; })) << "the map is drawn again";
    view->GetCanvas()->Unbind(wxEVT_PAINT, count);

    // Help > About Quillmere...
    wxString version;
    {
        UserHook user(wxID_OK, [&](wxDialog* dialog) {
            if (auto* about = dynamic_cast<CAboutDlg*>(dialog))
                version = about->GetVersionText();
        });
        Command(kAbout);
        EXPECT_EQ(user.Answered(), std::vector<wxString>{wxS("About Quillmere")});
    }
    EXPECT_EQ(version, wxS("Version 1.0.6"));

    // The next start: the set stays hidden and the wheel keeps its step.
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(frame->GetAdvancedSettings().GetScrollRate(), 20);
    EXPECT_LT(frame->GetFeatureLibrary()->GetSetIndex(wxS("Cartography")), 0);
    EXPECT_FALSE(Has(FeatureSets(), wxS("Cartography")));
}
