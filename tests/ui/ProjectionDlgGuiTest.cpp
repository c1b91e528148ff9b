// The Projection Options dialog and its preview, answered through the
// modal-dialog hook: the fill from the settings, typed values taken while
// they fit and corrected when their field loses the focus, the checks of
// OK in their order, and the preview's ground, scale and repeatability.
#include "ui/ProjectionDlg.h"
#include "ui/ProjectionPreviewStatic.h"

#include "render/gdiplus/GdiPlus.h"
#include "ui/ThemeColors.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::FindChild;
using qlmtest::LoseFocus;
using qlmtest::UserHook;

// Wide enough for the dialog's starting width of 1500 px, and an upper limit that the width tests
// can step over.
const wxSize kMap(4000, 2000);

// The text of a field, slider or combo of the dialog.
wxString Text(wxWindow* dialog, int id)
{
    // Fields, sliders and combos have no common control class that holds their text, so the window
    // is cast across to the wxTextEntry interface.
    wxWindow* control = FindChild<wxWindow>(dialog, id);
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        return entry->GetValue();
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and an empty text is returned.
    ADD_FAILURE() << "no text at " << id;
    return {};
}

void Type(wxWindow* dialog, int id, const char* text)
{
    auto* entry = dynamic_cast<wxTextEntry*>(FindChild<wxWindow>(dialog, id));
    ASSERT_NE(entry, nullptr) << id;
    // The text is read as UTF-8. SetValue sends the text event, so the dialog judges the value as
    // typed, but the field is not left; the correction on leaving needs LoseFocus.
    entry->SetValue(wxString::FromUTF8(text));
}

CProjectionSettings Working(wxDialog* dialog)
{
    // Holds the values accepted so far, before OK. The cast relies on RunDialog passing nothing
    // but the projection dialog to the script.
    return static_cast<CProjectionDlg*>(dialog)->GetSettings();
}

// Runs the dialog for a map of mapSize: the script plays the user in the
// filled dialog and answers; message boxes are answered OK, each noted as
// "message | caption". onMessage, when given, runs inside each box.
bool RunDialog(CProjectionSettings& settings, const wxSize& mapSize, const std::function<int(wxDialog*)>& user,
               std::vector<wxString>* messages = nullptr, int theme = 0,
               const std::function<void()>& onMessage = nullptr)
{
    // The hook answers in place of each modal loop and takes any dialog that is not the projection
    // dialog for a message box. It is declared before the dialog and so outlives it.
    UserHook hook([&](wxDialog* dialog) {
        if (!dynamic_cast<CProjectionDlg*>(dialog)) {
            if (messages)
                messages->push_back(qlmtest::MessageOf(dialog) + wxS(" | ") + dialog->GetTitle());
            // Runs while the box counts as open, which lets a test act out the loss of focus that
            // the box causes.
            if (onMessage)
                onMessage();
            return int(wxID_OK);
        }
        // The hook's answer means the dialog is not really shown, so its fields have to be filled
        // here before the script reads them.
        dialog->InitDialog();
        return user(dialog);
    });
    CProjectionDlg dialog(theme, 0, nullptr);
    // Settings and map size go in before ShowModal, as the hook fills the fields from them at
    // once.
    dialog.SetSettings(settings);
    dialog.SetMapSize(mapSize.GetWidth(), mapSize.GetHeight());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Copied back only after OK. After any other answer the caller's settings are untouched, which
    // the tests of refused input rely on.
    settings = dialog.GetSettings();
    return true;
}

// The windows of the dialog down to three levels below it.
void Descendants(wxWindow* window, int levels, std::vector<wxWindow*>& found)
{
    // The depth is counted down: 1 gives the children alone, 3 reaches their grandchildren. A
    // parent is listed before its children.
    if (levels < 1)
        return;
    for (wxWindow* child : window->GetChildren()) {
        found.push_back(child);
        Descendants(child, levels - 1, found);
    }
}

}  // namespace

TEST(ProjectionDlg, OpensWithTheMapSizeTheListsAndTheSettingsValues)
{
    CProjectionSettings settings;
    // The type is an index into the list, and 3 selects Robinson. The values set here are then
    // looked for in the fields with their degree and percent signs.
    settings.ProjectionType = 3;
    settings.LatTop = 60;
    settings.LongInterval = 30;
    settings.LineOpacity = 55;
    settings.LabelFont.SetSize(13.0);
    settings.ShowLabels = false;
    wxString mapText, type, top, longInterval, opacity, size;
    unsigned types = 0, sizes = 0;
    // Each flag starts at the opposite of what is expected, so a script that did not run cannot
    // pass.
    bool sizeEnabled = true, showEnabled = false, fontEnabled = true;
    CProjectionSettings preview;
    // The script only collects values and the checks follow outside. Cancel makes RunDialog return
    // false and leaves the settings as they were for the comparison with the preview.
    EXPECT_FALSE(RunDialog(settings, kMap, [&](wxDialog* d) {
        mapText = FindChild<wxStaticText>(d, ID_PROJECTION_MAP_SIZE)->GetLabel();
        auto* choice = FindChild<wxChoice>(d, ID_PROJECTION_TYPE);
        types = choice->GetCount();
        type = choice->GetStringSelection();
        top = Text(d, ID_PROJECTION_LAT_TOP);
        longInterval = Text(d, ID_PROJECTION_LONG_INTERVAL);
        opacity = Text(d, ID_PROJECTION_LINE_OPACITY);
        auto* sizeBox = FindChild<wxComboBox>(d, ID_PROJECTION_LABEL_SIZE);
        sizes = sizeBox->GetCount();
        size = sizeBox->GetValue();
        sizeEnabled = sizeBox->IsEnabled();
        fontEnabled = FindChild<wxWindow>(d, ID_PROJECTION_LABEL_FONT)->IsEnabled();
        showEnabled = FindChild<wxCheckBox>(d, ID_PROJECTION_LABEL_SHOW)->IsEnabled();
        preview = static_cast<CProjectionDlg*>(d)->GetPreview()->GetSettings();
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(mapText, wxS("Width: 4000 px      Height: 2000 px"));
    EXPECT_EQ(types, 7u);
    EXPECT_EQ(type, wxS("Robinson"));
    EXPECT_EQ(top, wxS("60\u00B0"));
    EXPECT_EQ(longInterval, wxS("30\u00B0"));
    EXPECT_EQ(opacity, wxS("55%"));
    EXPECT_EQ(sizes, 38u);
    EXPECT_EQ(size, wxS("13"));
    EXPECT_FALSE(sizeEnabled);
    EXPECT_FALSE(fontEnabled);
    EXPECT_TRUE(showEnabled);
    EXPECT_TRUE(preview == settings) << "the preview shows the settings the dialog opened with";

    // The dark theme reaches the angle fields, three levels down.
    bool reachesTheFields = false;
    RunDialog(settings, kMap, [&](wxDialog* d) {
        std::vector<wxWindow*> windows;
        Descendants(d, 3, windows);
        for (wxWindow* w : windows) {
            EXPECT_EQ(w->GetBackgroundColour(), CThemeColors::GetWindowBackground(1))
                << wxString(w->GetClassInfo()->GetClassName()) << " " << w->GetId();
            // Guards the loop above: if the walk stopped short of the angle fields, the colour
            // checks would pass without having looked at them.
            reachesTheFields |= w->GetId() == ID_PROJECTION_LAT_TOP;
        }
        return int(wxID_CANCEL);
    }, nullptr, 1);
    EXPECT_TRUE(reachesTheFields);
}

TEST(ProjectionDlg, TheTypeAndShowDecideWhichControlsAreEnabled)
{
    struct Case {
        int type;
        bool top, left;
    };
    // Type 0 opens all four bounds, type 2 the latitudes alone, types 5 and 6 none. Bottom is
    // expected to follow top, and right to follow left; both intervals stay enabled for each of
    // these types.
    for (const Case& c : {Case{0, true, true}, Case{2, true, false}, Case{5, false, false}, Case{6, false, false}}) {
        CProjectionSettings settings;
        bool top = false, bottom = false, left = false, right = false, interval = false;
        RunDialog(settings, kMap, [&](wxDialog* d) {
            qlmtest::Choose(d, ID_PROJECTION_TYPE, c.type);
            top = FindChild<wxWindow>(d, ID_PROJECTION_LAT_TOP)->IsEnabled();
            bottom = FindChild<wxWindow>(d, ID_PROJECTION_LAT_BOTTOM)->IsEnabled();
            left = FindChild<wxWindow>(d, ID_PROJECTION_LONG_LEFT)->IsEnabled();
            right = FindChild<wxWindow>(d, ID_PROJECTION_LONG_RIGHT)->IsEnabled();
            interval = FindChild<wxWindow>(d, ID_PROJECTION_LAT_INTERVAL)->IsEnabled() &&
                       FindChild<wxWindow>(d, ID_PROJECTION_LONG_INTERVAL)->IsEnabled();
            return int(wxID_CANCEL);
        });
        EXPECT_EQ(top, c.top) << c.type;
        EXPECT_EQ(bottom, c.top) << c.type;
        EXPECT_EQ(left, c.left) << c.type;
        EXPECT_EQ(right, c.left) << c.type;
        EXPECT_TRUE(interval) << c.type;
    }

    // Show cleared turns the eight label controls off, set again on.
    CProjectionSettings settings;
    std::vector<bool> off, on;
    const int labelControls[] = {ID_PROJECTION_LABEL_FONT, ID_PROJECTION_LABEL_SIZE, ID_PROJECTION_LABEL_COLOR,
                                 ID_PROJECTION_LABEL_OPACITY};
    ASSERT_TRUE(RunDialog(settings, kMap, [&](wxDialog* d) {
        qlmtest::Tick(d, ID_PROJECTION_LABEL_SHOW, false);
        for (int id : labelControls)
            off.push_back(FindChild<wxWindow>(d, id)->IsEnabled());
        int labels = 0;
        // The labels are found as disabled static texts among the siblings of the Show box.
        for (wxWindow* w : FindChild<wxWindow>(d, ID_PROJECTION_LABEL_SHOW)->GetParent()->GetChildren())
            if (dynamic_cast<wxStaticText*>(w) && !w->IsEnabled())
                ++labels;
        // The four labels are off with their controls; Show stays on.
        off.push_back(labels != 4);
        // This result and the label count are stored negated, so a correct dialog gives six times
        // false: four controls, the labels and Show.
        off.push_back(!FindChild<wxWindow>(d, ID_PROJECTION_LABEL_SHOW)->IsEnabled());
        qlmtest::Tick(d, ID_PROJECTION_LABEL_SHOW, true);
        for (int id : labelControls)
            on.push_back(FindChild<wxWindow>(d, id)->IsEnabled());
        // Cleared once more before OK, so that the accepted settings must carry the cleared box
        // and not the state it was opened with.
        qlmtest::Tick(d, ID_PROJECTION_LABEL_SHOW, false);
        return qlmtest::PressButton(d, ID_PROJECTION_OK);
    }));
    EXPECT_EQ(off, std::vector<bool>(6, false));
    EXPECT_EQ(on, std::vector<bool>(4, true));
    EXPECT_FALSE(settings.ShowLabels);
}

TEST(ProjectionDlg, AnglesAreTakenWhileTheyFitAndCorrectedSilentlyWhenTheFieldIsLeft)
{
    struct Case {
        const char* name;
        int field;
        std::vector<const char*> typed;  // the texts on the way, the last one left
        int32_t whileTyping;             // the value held before the field is left
        const char* shown;               // the text after leaving it
        int32_t kept;
        // A pointer to member lets one loop read a different setting for each case, both while
        // typing and after OK.
        int32_t CProjectionSettings::*setting;
    };
    using S = CProjectionSettings;
    // The dialog starts at 90 to -90, -180 to 180 and intervals of 15. A bound on the wrong side
    // of the other is moved two intervals away from it: top -95 gives -90 + 2 * 15 = -60, right
    // -180 gives -150. Intervals stop at half the window, 90 and 180. With 1, 10, 100 the first
    // two fit and are taken, so 10 is held until the field is left.
    const Case cases[] = {
        {"top 100", ID_PROJECTION_LAT_TOP, {"1", "10", "100"}, 10, "90\u00B0", 90, &S::LatTop},
        {"top below the bottom", ID_PROJECTION_LAT_TOP, {"-95"}, 90, "-60\u00B0", -60, &S::LatTop},
        {"emptied top", ID_PROJECTION_LAT_TOP, {""}, 0, "0\u00B0", 0, &S::LatTop},
        {"top beyond 64 bits", ID_PROJECTION_LAT_TOP, {"99999999999999999999999"}, 90, "90\u00B0", 90, &S::LatTop},
        {"bottom above the top", ID_PROJECTION_LAT_BOTTOM, {"95"}, -90, "60\u00B0", 60, &S::LatBottom},
        {"interval 0", ID_PROJECTION_LAT_INTERVAL, {"0"}, 15, "1\u00B0", 1, &S::LatInterval},
        {"interval 120", ID_PROJECTION_LAT_INTERVAL, {"120"}, 15, "90\u00B0", 90, &S::LatInterval},
        {"bare 15", ID_PROJECTION_LAT_INTERVAL, {"15"}, 15, "15\u00B0", 15, &S::LatInterval},
        {"left -200", ID_PROJECTION_LONG_LEFT, {"-200"}, -180, "-180\u00B0", -180, &S::LongLeft},
        {"right left of left", ID_PROJECTION_LONG_RIGHT, {"-180"}, 180, "-150\u00B0", -150, &S::LongRight},
        {"longitude interval 400", ID_PROJECTION_LONG_INTERVAL, {"400"}, 15, "180\u00B0", 180, &S::LongInterval},
    };
    for (const Case& c : cases) {
        CProjectionSettings settings;
        int32_t whileTyping = 0;
        wxString shown;
        ASSERT_TRUE(RunDialog(settings, kMap, [&](wxDialog* d) {
            for (const char* text : c.typed)
                Type(d, c.field, text);
            // Read before the focus leaves, as LoseFocus corrects the value and the difference
            // would be lost.
            whileTyping = Working(d).*c.setting;
            LoseFocus(d, c.field);
            shown = Text(d, c.field);
            return qlmtest::PressButton(d, ID_PROJECTION_OK);
        })) << c.name;
        EXPECT_EQ(whileTyping, c.whileTyping) << c.name;
        EXPECT_EQ(shown, wxString::FromUTF8(c.shown)) << c.name;
        EXPECT_EQ(settings.*c.setting, c.kept) << c.name;
    }

    // The bottom 45 under a top of 30 becomes 0 (two intervals below).
    CProjectionSettings settings;
    settings.LatTop = 30;
    ASSERT_TRUE(RunDialog(settings, kMap, [&](wxDialog* d) {
        // 45 lies above the top, so it is replaced by 30 - 2 * 15 = 0.
        Type(d, ID_PROJECTION_LAT_BOTTOM, "45");
        LoseFocus(d, ID_PROJECTION_LAT_BOTTOM);
        return qlmtest::PressButton(d, ID_PROJECTION_OK);
    }));
    EXPECT_EQ(settings.LatBottom, 0);

    // A top made from a bottom of 80 lies past the pole: OK refuses it and
    // the caller gets nothing.
    CProjectionSettings pastThePole;
    std::vector<wxString> messages;
    wxString top;
    EXPECT_FALSE(RunDialog(
        pastThePole, kMap,
        [&](wxDialog* d) {
            Type(d, ID_PROJECTION_LAT_BOTTOM, "80");
            // 50 lies under the bottom of 80, so leaving the field makes it 80 + 2 * 15 = 110.
            // That step does not hold the result to 90, which leaves the refusal to OK.
            Type(d, ID_PROJECTION_LAT_TOP, "50");
            LoseFocus(d, ID_PROJECTION_LAT_TOP);
            top = Text(d, ID_PROJECTION_LAT_TOP);
            const int answer = qlmtest::PressButton(d, ID_PROJECTION_OK);
            // When OK is refused the dialog would stay open. The script has to end it, so it
            // answers Cancel.
            return answer == wxID_OK ? answer : int(wxID_CANCEL);
        },
        &messages));
    EXPECT_EQ(top, wxS("110\u00B0"));
    // One message, from OK; the correction to 110 raised none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], wxS("Latitude must be in range of 90 to -90. | Projection Options"));
    EXPECT_TRUE(pastThePole == CProjectionSettings());
}

TEST(ProjectionDlg, WidthLineAndSizeFieldsAreCorrectedWithTheirMessages)
{
    CProjectionSettings settings;
    std::vector<wxString> messages;
    int32_t widthWhileTyping = 0, sizeWhileTyping = 0;
    wxString width1000, width4000, lineWidth, opacity, size3;
    double size12 = 0;
    ASSERT_TRUE(RunDialog(
        settings, kMap,
        [&](wxDialog* d) {
            // 800 is under the least width of 1000: the held 1500 stays while typing, and leaving
            // the field raises the text to 1000 without a message.
            Type(d, ID_PROJECTION_WIDTH, "800");
            widthWhileTyping = Working(d).Width;
            LoseFocus(d, ID_PROJECTION_WIDTH);
            width1000 = Text(d, ID_PROJECTION_WIDTH);
            // Over the map's 4000, this is cut to the map's width, and here the user is told.
            Type(d, ID_PROJECTION_WIDTH, "5000");
            LoseFocus(d, ID_PROJECTION_WIDTH);
            width4000 = Text(d, ID_PROJECTION_WIDTH);
            Type(d, ID_PROJECTION_LINE_WIDTH, "12");
            LoseFocus(d, ID_PROJECTION_LINE_WIDTH);
            lineWidth = Text(d, ID_PROJECTION_LINE_WIDTH);
            Type(d, ID_PROJECTION_LINE_OPACITY, "5");
            LoseFocus(d, ID_PROJECTION_LINE_OPACITY);
            opacity = Text(d, ID_PROJECTION_LINE_OPACITY);
            // A label size of 3 is not taken: the held 14 stays and comes back into the field,
            // again without a message.
            Type(d, ID_PROJECTION_LABEL_SIZE, "3");
            sizeWhileTyping = int32_t(Working(d).LabelFont.GetSize());
            LoseFocus(d, ID_PROJECTION_LABEL_SIZE);
            size3 = Text(d, ID_PROJECTION_LABEL_SIZE);
            // 12.5 is accepted but held as a whole size, 12.
            Type(d, ID_PROJECTION_LABEL_SIZE, "12.5");
            size12 = Working(d).LabelFont.GetSize();
            return qlmtest::PressButton(d, ID_PROJECTION_OK);
        },
        &messages));
    EXPECT_EQ(widthWhileTyping, 1500);
    EXPECT_EQ(width1000, wxS("1000 px"));
    EXPECT_EQ(width4000, wxS("4000 px"));
    EXPECT_EQ(lineWidth, wxS("10 px"));
    EXPECT_EQ(opacity, wxS("10%"));
    EXPECT_EQ(sizeWhileTyping, 14);
    EXPECT_EQ(size3, wxS("14"));
    EXPECT_EQ(size12, 12.0);
    EXPECT_EQ(settings.Width, 4000);
    EXPECT_EQ(settings.LineWidth, 10);
    EXPECT_EQ(settings.LineOpacity, 10);
    EXPECT_EQ(settings.LabelFont.GetSize(), 12.0);
    const std::vector<wxString> expected = {
        wxS("Projection width cannot be larger than map width. | Quillmere"),
        wxS("A value between 1 px and 10 px is required. Replaced with closest value. | Quillmere"),
        wxS("A value between 10% and 100% is required. Replaced with closest value. | Quillmere"),
    };
    // Comparing the whole list checks the order and also that the width of 800 and the label size
    // of 3 stayed silent.
    EXPECT_EQ(messages, expected);

    // The focus the message box takes leaves the field again: the check
    // that raised the box is not run a second time, and the field keeps
    // the corrected value.
    CProjectionDlg* open = nullptr;
    int again = 0;
    messages.clear();
    CProjectionSettings refused;
    ASSERT_TRUE(RunDialog(
        refused, kMap,
        [&](wxDialog* d) {
            open = static_cast<CProjectionDlg*>(d);
            Type(d, ID_PROJECTION_LINE_WIDTH, "0");
            LoseFocus(d, ID_PROJECTION_LINE_WIDTH);
            return qlmtest::PressButton(d, ID_PROJECTION_OK);
        },
        &messages, 0,
        [&] {
            // The focus is lost again in the first box only. If the check did run again, the test
            // would then count a second message instead of opening boxes without end.
            if (open && again++ == 0)
                LoseFocus(open, ID_PROJECTION_LINE_WIDTH);
        }));
    EXPECT_EQ(messages.size(), 1u);
    // 0 is brought to the nearest allowed width, 1.
    EXPECT_EQ(refused.LineWidth, 1);
}

TEST(ProjectionDlg, OkChecksTheWindowTheIntervalsAndTheWidthInOrder)
{
    struct Case {
        const char* name;
        int type;
        std::vector<std::pair<int, const char*>> typed;
        const char* message;  // null: OK passes
    };
    // The fields are not left after typing, so no correction steps in and OK has to judge the text
    // itself: a top of 100 is refused although it was not taken while typing.
    const Case cases[] = {
        {"top equal to bottom", 0, {{ID_PROJECTION_LAT_TOP, "0"}, {ID_PROJECTION_LAT_BOTTOM, "0"}},
         "Latitude Top can not be less than Latitude Bottom."},
        {"top past the pole", 0, {{ID_PROJECTION_LAT_TOP, "100"}}, "Latitude must be in range of 90 to -90."},
        {"polar type still checks", 5, {{ID_PROJECTION_LAT_TOP, "100"}}, "Latitude must be in range of 90 to -90."},
        {"right equal to left", 0, {{ID_PROJECTION_LONG_LEFT, "10"}, {ID_PROJECTION_LONG_RIGHT, "10"}},
         "Longitude Right can not be less than Longitude Left."},
        {"right past 180", 0, {{ID_PROJECTION_LONG_RIGHT, "200"}}, "Longitude must be in range of 180 to -180."},
        {"no interval", 0, {{ID_PROJECTION_LONG_INTERVAL, "0"}}, "Intervals must be greater than 0."},
        {"window narrowed under its interval", 0,
         {{ID_PROJECTION_LAT_INTERVAL, "90"}, {ID_PROJECTION_LAT_TOP, "0"}}, "Latitude interval too large."},
        {"longitude interval past half", 0, {{ID_PROJECTION_LONG_INTERVAL, "181"}}, "Longitude interval too large."},
        {"wider than the map", 0, {{ID_PROJECTION_WIDTH, "4001"}}, "Projection width cannot be larger than map width."},
        {"half the window and the map's width", 0,
         {{ID_PROJECTION_LAT_INTERVAL, "90"}, {ID_PROJECTION_LONG_INTERVAL, "180"}, {ID_PROJECTION_WIDTH, "4000"}},
         nullptr},
    };
    for (const Case& c : cases) {
        CProjectionSettings settings;
        std::vector<wxString> messages;
        int answer = 0;
        const bool ok = RunDialog(
            settings, kMap,
            [&](wxDialog* d) {
                qlmtest::Choose(d, ID_PROJECTION_TYPE, c.type);
                // Typed in the listed order, which matters for the narrowed window: 90 is a valid
                // latitude interval for 180 degrees, and turns too large once the top of 0 leaves
                // only 90.
                for (const auto& [id, text] : c.typed)
                    Type(d, id, text);
                answer = qlmtest::PressButton(d, ID_PROJECTION_OK);
                return answer == wxID_OK ? answer : int(wxID_CANCEL);
            },
            &messages);
        // The passing case sits exactly on the limits: half of 180, half of 360 and the map's own
        // 4000 are all still allowed.
        if (!c.message) {
            EXPECT_TRUE(ok) << c.name;
            EXPECT_TRUE(messages.empty()) << c.name;
            EXPECT_EQ(settings.LatInterval, 90);
            EXPECT_EQ(settings.LongInterval, 180);
            EXPECT_EQ(settings.Width, 4000);
            continue;
        }
        EXPECT_FALSE(ok) << c.name;
        EXPECT_NE(answer, wxID_OK) << c.name;
        // Exactly one message: OK stops at the first check that fails and does not go on to the
        // next.
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], wxString::FromUTF8(c.message) + wxS(" | Projection Options")) << c.name;
    }

    // A map narrower than 1000 px: a small width is raised silently and
    // then refused by OK; a larger one brought to the map's width passes.
    CProjectionSettings settings;
    std::vector<wxString> messages;
    int first = 0;
    ASSERT_TRUE(RunDialog(
        settings, wxSize(800, 600),
        [&](wxDialog* d) {
            // 900 is raised to the least width of 1000, which is more than this map's 800, so OK
            // refuses it.
            Type(d, ID_PROJECTION_WIDTH, "900");
            LoseFocus(d, ID_PROJECTION_WIDTH);
            first = qlmtest::PressButton(d, ID_PROJECTION_OK);
            // 1200 is over the map's width and is cut to 800 with a message. OK then takes 800,
            // although it is under 1000.
            Type(d, ID_PROJECTION_WIDTH, "1200");
            LoseFocus(d, ID_PROJECTION_WIDTH);
            return qlmtest::PressButton(d, ID_PROJECTION_OK);
        },
        &messages));
    EXPECT_NE(first, wxID_OK);
    const std::vector<wxString> expected = {
        wxS("Projection width cannot be larger than map width. | Projection Options"),
        wxS("Projection width cannot be larger than map width. | Quillmere"),
    };
    // The same sentence under two captions: the first comes from OK, the second from leaving the
    // field.
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(settings.Width, 800);
}

TEST(ProjectionDlg, AMapNarrowerThanTheSliderGivesTheSliderItsWidthAlone)
{
    CProjectionSettings settings;
    int low = 0, high = 0;
    ASSERT_TRUE(RunDialog(settings, wxSize(400, 300), [&](wxDialog* d) {
        // The slider sits in the combo's own slider frame, so it is reached through the combo and
        // not by an id of the dialog.
        wxSlider* slider = FindChild<wxComboSlider>(d, ID_PROJECTION_WIDTH)->GetSliderFrame()->GetSlider();
        low = slider->GetMin();
        high = slider->GetMax();
        Type(d, ID_PROJECTION_WIDTH, "400");
        return qlmtest::PressButton(d, ID_PROJECTION_OK);
    }));
    // The toolkit's slider needs one step of room above its start.
    EXPECT_EQ(low, 400);
    EXPECT_LE(high, 401);
    // The map's own width is accepted, even though it is far below 1000.
    EXPECT_EQ(settings.Width, 400);
}

TEST(ProjectionDlg, PickedColoursAreStoredOpaqueAndReachThePreview)
{
    CProjectionSettings settings;
    CProjectionSettings preview;
    ASSERT_TRUE(RunDialog(settings, kMap, [&](wxDialog* d) {
        for (int id : {ID_PROJECTION_LINE_COLOR, ID_PROJECTION_LABEL_COLOR}) {
            auto* picker = FindChild<wxColourPickerInvalidCtrl>(d, id);
            picker->SetColour(wxColour(200, 10, 20, 40));
            // SetColour does not send the event a user's pick would, so the event is built and
            // handed to the picker's handler.
            wxColourPickerEvent picked(picker, id, picker->GetColour());
            picker->GetEventHandler()->ProcessEvent(picked);
        }
        // Taken before OK is pressed: the preview must follow each pick at once, not only the
        // accepted settings.
        preview = static_cast<CProjectionDlg*>(d)->GetPreview()->GetSettings();
        return qlmtest::PressButton(d, ID_PROJECTION_OK);
    }));
    // 200, 10, 20 are C8, 0A, 14 in hex. The picked alpha of 40 is replaced by FF.
    EXPECT_EQ(settings.LineColor, 0xFFC80A14u);
    EXPECT_EQ(settings.LabelFont.GetColor(), 0xFFC80A14u);
    EXPECT_TRUE(preview == settings);
}

TEST(ProjectionPreviewStatic, TheGroundContrastsTheScaleFollowsTheMapAndPaintsRepeat)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("preview"));
    // The preview belongs to the frame and goes when the frame is destroyed at the end.
    auto* preview = new CProjectionPreviewStatic(frame, ID_PROJECTION_PREVIEW, wxDefaultPosition, wxSize(270, 249));
    preview->SetMapSize(wxSize(2700, 1350));
    const wxSize size(270, 249);
    struct Case {
        uint32_t line;
        uint32_t ground;
    };
    // Grey 0x96 (150) still gets a white ground and 0x97 (151) a black one, which pins the limit
    // between them. Pure green gets white although one of its channels is full, so the brightest
    // channel alone does not decide.
    for (const Case& c : {Case{0xFF969696u, 0xFFFFFFFFu}, Case{0xFF979797u, 0xFF000000u},
                          Case{0xFFFFFF00u, 0xFF000000u}, Case{0xFF00FF00u, 0xFFFFFFFFu}}) {
        CProjectionSettings settings;
        settings.LineColor = c.line;
        settings.LineOpacity = 100;
        // Labels are left out so that the lines alone set the measured span, and full opacity
        // keeps the lines apart from the ground.
        settings.ShowLabels = false;
        settings.Width = 1500;
        preview->SetSettings(settings);
        std::unique_ptr<Gdiplus::Bitmap> shown = preview->RenderPreview(size);
        ASSERT_NE(shown, nullptr);
        // A corner pixel, well outside the graticule, shows the plain ground.
        EXPECT_EQ(qlmtest::PixelAt(*shown, 2, 2), c.ground) << std::hex << c.line;
        // The 1500 px graticule of a 2700 px map spans a tenth of that.
        int first = size.x, last = -1;
        // Scans the middle row for the outermost pixels that are not ground. The window shows 2700
        // map pixels in 270, so 1500 become 150, with (270 - 150) / 2 = 60 free on each side. An
        // empty row leaves last - first at -271 and fails.
        for (int x = 0; x < size.x; ++x)
            if (qlmtest::PixelAt(*shown, x, size.y / 2) != c.ground) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        EXPECT_NEAR(last - first, 150, 4) << std::hex << c.line;
        EXPECT_NEAR(first, 60, 3) << std::hex << c.line;
    }

    // Two paints of the same settings show the same pixels.
    CProjectionSettings settings;
    settings.ProjectionType = 4;
    preview->SetSettings(settings);
    auto paint = [&] {
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The inner block ends the memory DC, which releases the bitmap before it is
            // converted; a bitmap still selected into a DC must not be read.
            wxMemoryDC dc(bitmap);
            preview->Draw(dc);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage a = paint(), b = paint();
    ASSERT_TRUE(a.IsOk() && b.IsOk());
    // Compares the raw pixels, three bytes each. The length is passed explicitly because zero
    // bytes in the data would otherwise end the string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.GetData()), size.x * size.y * 3),
              std::string(reinterpret_cast<const char*>(b.GetData()), size.x * size.y * 3));
    EXPECT_EQ(a.GetRed(2, 2), 255);
    // Two blank pictures would be equal as well, so dark pixels are counted to prove that lines
    // were drawn on the white ground.
    int drawn = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            drawn += a.GetRed(x, y) < 128;
    EXPECT_GT(drawn, 100) << "the graticule shows";
    frame->Destroy();
}
