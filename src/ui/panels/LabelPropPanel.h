// The property panel of labels (and of the label tool's defaults): below the
// preview and Save Preset, the Opacity field and the sections Format (font
// face and size, colour, bold, italic, underline, the horizontal alignment
// and the text's position against its path), Outline, Stroke (the band
// round the glyphs) and Background (shape, fill and its outline). Labels
// along a path have no background: for them the Position row is enabled
// and the Background section hidden.
//
// The panel edits its own copy of the record. Typed numbers are sent 500 ms
// after the last keystroke and brought into their range when their field is
// left (the message captioned "Invalid Value"); a typed font size (6 to
// 1000, decimals kept) and every other edit are sent at once. Values the
// selected labels differ in show as no value; a value typed into such a
// field is taken even when it equals the one the merged record happens to
// hold. Showing a record never runs an edit handler.
#pragma once

#include "items/label/LabelProperties.h"
#include "ui/PropertyPanel.h"

#include <array>

class wxBitmapToggleButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboBox;
class wxComboSlider;
class wxFontChoice;
class wxStaticText;

class CLabelPropPanel : public TPropertyPanel<CLabelProperties> {
public:
    enum : int {
        ID_PANEL = 10799,
        ID_SAVE_PRESET = 10800,
        ID_OPACITY = 10802,
        ID_FORMAT,
        ID_FONT_FACE,
        ID_FONT_SIZE,
        ID_FONT_COLOR,
        ID_BOLD,
        ID_ITALIC,
        ID_UNDERLINE,
        ID_ALIGN_LEFT,
        ID_ALIGN_CENTER,
        ID_ALIGN_RIGHT,
        ID_ABOVE_PATH,
        ID_CENTERED_ON_PATH,
        ID_BELOW_PATH,
        ID_OUTLINE,
        ID_OUTLINE_COLOR,
        ID_OUTLINE_SIZE,
        ID_OUTLINE_OPACITY,
        ID_STROKE,
        ID_STROKE_COLOR,
        ID_STROKE_SPREAD,
        ID_STROKE_OPACITY,
        ID_BACKGROUND,
        ID_BACKGROUND_SHAPE,
        ID_BACKGROUND_COLOR,
        ID_BACKGROUND_OPACITY,
        ID_BACKGROUND_OUTLINE_SHOW,
        ID_BACKGROUND_OUTLINE_COLOR,
        ID_BACKGROUND_OUTLINE_SIZE,
        ID_RUNS_PAST_PATH,
    };
    // The seven whole-number fields.
    enum Number {
        Opacity,
        OutlineSize,
        OutlineOpacity,
        StrokeSpread,
        StrokeOpacity,
        BackgroundOpacity,
        BackgroundOutlineSize,
        kNumbers
    };
    static constexpr double kMinFontSize = 6;
    static constexpr double kMaxFontSize = 1000;

    CLabelPropPanel();

    // 1 when the labels (or the tool) place their text along a path; unless
    // locked, the controls show it.
    void SetPoints(int onPath);
    int GetPathFlag() const { return m_onPath; }
    void TakeValue(Value which, int value, bool flag) override;
    std::optional<ToolChoice> GetToolChoice() const override { return ToolChoice{Value::LabelType, false, false}; }
    // A preset reaches the labels as their record alone, however many are
    // selected.
    void ApplyPresetRecord(const CItemProperties& preset, bool) override
    {
        TPropertyPanel::ApplyPresetRecord(preset, false);
    }
    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;
    void SetIconSize(int size) override;

    wxComboSlider* GetNumberField(Number number) const { return m_numbers[number]; }
    wxComboBox* GetFontSizeBox() const { return m_fontSize; }
    wxFontChoice* GetFontFace() const { return m_fontFace; }
    wxCollapsibleSleak* GetFormatSection() const { return m_format; }
    wxCollapsibleSleak* GetOutlineSection() const { return m_outline; }
    wxCollapsibleSleak* GetStrokeSection() const { return m_stroke; }
    wxCollapsibleSleak* GetBackgroundSection() const { return m_background; }
    // A font size as the box shows it: two decimals at most, trailing zeros
    // (and a bare point) left out.
    static wxString FontSizeText(double size);

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;

private:
    wxComboSlider* AddNumber(wxWindow* parent, Number number, int id);
    wxBitmapToggleButton* AddToggle(wxWindow* parent, int id, const wxString& tip);
    wxColourPickerInvalidCtrl* AddColour(wxWindow* parent, int id);
    int NumberValue(Number number, bool& valid) const;
    void SetNumber(Number number, int value);
    void LoadToggleImages();
    void PutToggleImages(bool disabled);
    // The Background controls on or off by the fill's and outline's Show.
    void EnableBackground(bool fillShown);
    void EnableBackgroundOutline(bool shown);
    void ShowGroup(const std::array<wxBitmapToggleButton*, 3>& group, bool valid, int value);

    void OnNumberText(wxCommandEvent& event);
    void OnFontFace(wxCommandEvent& event);
    void OnFontSizeChosen(wxCommandEvent& event);
    void OnFontSizeText(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnStyleToggle(wxCommandEvent& event);
    void OnAlignToggle(wxCommandEvent& event);
    void OnBackgroundShape(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnBackgroundOutlineShow(wxCommandEvent& event);
    void ValidateNumber(Number number);

    int m_onPath = 0;
    // The selected labels' text runs on past the end of its path.
    bool m_runsPast = false;
    bool m_loading = false;
    std::array<wxComboSlider*, kNumbers> m_numbers{};
    wxFontChoice* m_fontFace = nullptr;
    wxComboBox* m_fontSize = nullptr;
    wxColourPickerInvalidCtrl* m_fontColor = nullptr;
    wxColourPickerInvalidCtrl* m_outlineColor = nullptr;
    wxColourPickerInvalidCtrl* m_strokeColor = nullptr;
    wxColourPickerInvalidCtrl* m_backgroundColor = nullptr;
    wxColourPickerInvalidCtrl* m_backgroundOutlineColor = nullptr;
    std::array<wxBitmapToggleButton*, 3> m_style{};
    std::array<wxBitmapToggleButton*, 3> m_align{};
    std::array<wxBitmapToggleButton*, 3> m_position{};
    wxStaticText* m_positionLabel = nullptr;
    wxStaticText* m_runsPastNote = nullptr;
    wxChoice* m_shape = nullptr;
    wxCheckBox* m_backgroundOutlineShow = nullptr;
    wxCollapsibleSleak* m_format = nullptr;
    wxCollapsibleSleak* m_outline = nullptr;
    wxCollapsibleSleak* m_stroke = nullptr;
    wxCollapsibleSleak* m_background = nullptr;
    // The Background controls: the fill's (shape, colour, opacity with their
    // labels) and the outline's (colour and size with their labels).
    std::vector<wxWindow*> m_fillControls;
    std::vector<wxWindow*> m_backgroundOutlineControls;
    // The images of the nine toggles (style, alignment, position).
    std::array<wxBitmap, 9> m_toggleImages;

    wxDECLARE_DYNAMIC_CLASS(CLabelPropPanel);
};
