// The texture Angle field of the panels that read their angle in their own
// way (the area panels, the landmass panel): an angle with more decimals
// than the field writes stays as it is when the field is left as shown, and
// a typed angle is stored as typed.
#include "ui/panels/AreaPropPanel.h"
#include "ui/panels/LandmassPropPanel.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/PanelFixture.h"

namespace {

struct BoundaryPanel {
    using Panel = CBoundaryPropPanel;
    using Record = CBoundaryProperties;
    static constexpr wxWindowID kPanel = ID_BOUNDARY_PANEL;
    static wxComboSlider* Angle(const Panel& panel) { return panel.GetNumberField(AreaPanel::TextureAngle); }
};

struct LandmassPanel {
    using Panel = CLandmassPropPanel;
    using Record = CLandmassProperties;
    static constexpr wxWindowID kPanel = ID_LANDMASS_PANEL;
    static wxComboSlider* Angle(const Panel& panel) { return panel.GetNumberField(ID_LANDMASS_TEXTURE_ANGLE); }
};

template <class T>
class TextureAngleFieldTest : public qlmtest::PanelFixture<typename T::Panel, typename T::Record> {
protected:
    void SetUp() override { this->Open(T::kPanel); }
    wxComboSlider* Angle() const { return T::Angle(*this->panel); }
    double Stored() const { return this->panel->GetProperties().GetTexture().GetAngle(); }
    void Show(double angle)
    {
        typename T::Record record;
        CTextureProp texture = record.GetTexture();
        texture.SetShow(true);
        texture.SetAngle(angle);
        record.SetTexture(texture);
        this->panel->SetProperties(record, nullptr, false);
    }
    // Focus leaves the field; the message boxes it showed, answered OK.
    size_t Leave()
    {
        size_t boxes = 0;
        qlmtest::UserHook hook([&](wxDialog*) {
            ++boxes;
            return int(wxID_OK);
        });
        wxFocusEvent event(wxEVT_KILL_FOCUS, Angle()->GetId());
        event.SetEventObject(Angle());
        Angle()->GetEventHandler()->ProcessEvent(event);
        return boxes;
    }
};

using Panels = ::testing::Types<BoundaryPanel, LandmassPanel>;
TYPED_TEST_SUITE(TextureAngleFieldTest, Panels);

TYPED_TEST(TextureAngleFieldTest, AFieldLeftAsShownKeepsTheDecimalsAndATypedAngleIsStoredAsTyped)
{
    this->Show(12.3456);
    const wxString shown = this->Angle()->GetValue();
    ASSERT_TRUE(shown.StartsWith(wxS("12.35"))) << shown;
    // Left twice: the second time the field shows the angle with its unit.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(this->Leave(), 0u);
        EXPECT_EQ(this->Stored(), 12.3456) << i;
        EXPECT_TRUE(this->Angle()->GetValue().StartsWith(wxS("12.35"))) << i;
    }
    EXPECT_FALSE(this->wait->IsRunning());
    EXPECT_TRUE(this->sent.empty()) << "no edit sent";

    // The shown text typed again is an angle typed, and so are more
    // decimals than the field writes: stored as typed.
    for (const auto& [typed, angle] : {std::pair{"12.35", 12.35}, std::pair{"33.333", 33.333}}) {
        this->sent.clear();
        this->Angle()->SetValue(wxString::FromAscii(typed));
        EXPECT_EQ(this->Leave(), 0u);
        this->panel->OnTimer();
        EXPECT_EQ(this->Stored(), angle);
        ASSERT_FALSE(this->sent.empty()) << typed;
        EXPECT_EQ(this->sent.back().second.GetTexture().GetAngle(), angle);
    }
    // Left again as it now shows: still the typed angle.
    this->sent.clear();
    EXPECT_EQ(this->Leave(), 0u);
    EXPECT_EQ(this->Stored(), 33.333);
    EXPECT_TRUE(this->sent.empty());
}

}  // namespace
