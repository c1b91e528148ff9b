// The property panel of windroses, of the selected windroses or of the
// Windrose Tool's next windrose: below the frame's top rows the sections
// Options (Line Reach "Map Edge", "Border" or "Custom", the Line Length
// 100 to 20000 px shown only for "Custom", Cardinal Levels 1 to 4 and the
// Sweep Angle 30 to 360 degrees), Lines (the pen of one drawn level, chosen
// in "Level": its colour, dash style, Size 1 to 30 px and Opacity 1 to
// 100 %), Inner Circle (Radius 10 to 500 px and its pen) and Outer Circle
// (Radius 100 to 5000 px and its pen); a circle's header box shows and
// sets whether the circle is drawn.
//
// The Line Reach goes at once; every other edit (a typed number, a colour,
// a style, the levels, a circle's box) goes 500 ms after the last one.
// Leaving a number field brings its number into its range (the message
// captioned "Quillmere") and sends a new value at once; the decimal fields
// keep their fraction and show two decimals. A pen is edited as a copy of
// the record's and written back, so that only the edited value's bit is
// set. Values the selected windroses differ in show as no value; a locked
// selection keeps only Save Preset and the sections' expanders working.
#pragma once

#include "items/shape/WindroseProperties.h"
#include "ui/PropertyPanel.h"

#include <array>

class CLineStyleCombo;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboSlider;
class wxStaticText;

enum {
    ID_WINDROSE_PANEL = 17099,
    ID_WINDROSE_PREVIEW,       // 17100
    ID_WINDROSE_SAVE_PRESET,   // 17101
    ID_WINDROSE_NAME_LABEL,    // 17102
    ID_WINDROSE_NAME,          // 17103
    ID_WINDROSE_OPTIONS,       // 17104
    ID_WINDROSE_LINE_REACH,    // 17105
    ID_WINDROSE_LINE_LENGTH,   // 17106
    ID_WINDROSE_LEVELS,        // 17107
    ID_WINDROSE_SWEEP,         // 17108
    ID_WINDROSE_LINES,         // 17109
    ID_WINDROSE_LEVEL,         // 17110
    ID_WINDROSE_LINE_COLOR,    // 17111
    ID_WINDROSE_LINE_STYLE,    // 17112
    ID_WINDROSE_LINE_SIZE,     // 17113
    ID_WINDROSE_LINE_OPACITY,  // 17114
    ID_WINDROSE_INNER,         // 17115
    ID_WINDROSE_INNER_RADIUS,  // 17116
    ID_WINDROSE_INNER_COLOR,   // 17117
    ID_WINDROSE_INNER_STYLE,   // 17118
    ID_WINDROSE_INNER_SIZE,    // 17119
    ID_WINDROSE_INNER_OPACITY, // 17120
    ID_WINDROSE_OUTER,         // 17121
    ID_WINDROSE_OUTER_RADIUS,  // 17122
    ID_WINDROSE_OUTER_COLOR,   // 17123
    ID_WINDROSE_OUTER_STYLE,   // 17124
    ID_WINDROSE_OUTER_SIZE,    // 17125
    ID_WINDROSE_OUTER_OPACITY, // 17126
};

class CWindrosePropPanel : public TPropertyPanel<CWindroseProperties> {
public:
    // The sections, and the pens the panel edits: the shown level's, the
    // inner circle's and the outer circle's.
    enum Section { Options, Lines, InnerCircle, OuterCircle, kSections };
    enum Pen { LevelPen, InnerPen, OuterPen, kPens };
    // The number fields.
    enum Number {
        LineLength,
        SweepAngle,
        LineSize,
        LineOpacity,
        InnerRadius,
        InnerSize,
        InnerOpacity,
        OuterRadius,
        OuterSize,
        OuterOpacity,
        kNumbers
    };

    CWindrosePropPanel();

    // A windrose record is always taken as shown anew (the pane lays the
    // panel out again each time).
    bool ShowRecord(const CItemProperties& record, bool toolMode, const std::vector<int>* ids, bool locked) override;
    // Options and Lines always; a circle whose box is off.
    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

    // The controls, for the pane and for tests.
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxComboSlider* GetNumberField(Number number) const { return m_numbers[number]; }
    wxColourPickerInvalidCtrl* GetColourButton(Pen pen) const { return m_colours[pen]; }
    CLineStyleCombo* GetStyleCombo(Pen pen) const { return m_styles[pen]; }
    wxChoice* GetLineReachChoice() const { return m_reach; }
    wxChoice* GetLevelsChoice() const { return m_levels; }
    wxChoice* GetLevelChoice() const { return m_level; }
    wxStaticText* GetLineLengthLabel() const { return m_lengthLabel; }
    // The level whose pen the Lines section shows (0 Cardinal to 3
    // Tertiary).
    int GetCurrentLevel() const { return m_currentLevel; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;

private:
    struct NumberRow;
    static const NumberRow kNumberRows[kNumbers];

    wxWindow* AddSection(wxBoxSizer* top, Section section, const wxString& title, bool checkBox);
    wxComboSlider* AddNumber(wxWindow* pane, Number number, int width);
    // The colour, style, size and opacity rows of a pen.
    wxSizer* AddPenGrid(wxWindow* pane, Pen pen);

    COutlineProp GetPen(Pen pen) const;
    void SetPen(Pen pen, const COutlineProp& value);
    double GetNumber(Number number) const;
    bool IsNumberValid(Number number) const;
    void StoreNumber(Number number, double value);
    wxString NumberText(Number number, double value) const;
    void ShowNumber(Number number);
    // The pen's colour, style, size and opacity; with the bits, a value the
    // selection differs in shows as none.
    void ShowPen(Pen pen, bool byBits);
    void ShowLineLength(bool shown);
    // The level choice lists the drawn levels; the current level stays
    // one of them.
    void FillLevelChoice();
    void ShowCircleSection(Section section, Pen pen);
    void EnableEditing(bool enable);

    void OnLineReach(wxCommandEvent& event);
    void OnCardinalLevels(wxCommandEvent& event);
    void OnLevelChoice(wxCommandEvent& event);
    void OnNumberText(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnStyle(wxCommandEvent& event);
    void OnCircleCheck(wxCommandEvent& event);
    void ValidateNumber(Number number);

    std::array<wxCollapsibleSleak*, kSections> m_sections{};
    std::array<wxComboSlider*, kNumbers> m_numbers{};
    std::array<wxColourPickerInvalidCtrl*, kPens> m_colours{};
    std::array<CLineStyleCombo*, kPens> m_styles{};
    wxChoice* m_reach = nullptr;
    wxChoice* m_levels = nullptr;
    wxChoice* m_level = nullptr;
    wxStaticText* m_lengthLabel = nullptr;
    int m_currentLevel = 0;
    // Set while the panel writes its own controls (no handler runs then).
    bool m_loading = false;

    wxDECLARE_DYNAMIC_CLASS(CWindrosePropPanel);
};
