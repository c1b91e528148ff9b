// Edits the advanced settings on a working copy: every value a control
// accepts goes into the copy at once, and the caller takes the copy back
// only after OK. The three whole-number fields and the reduce range are
// checked when they lose the focus: a value outside its range shows the
// range message and is replaced by the nearest bound.
#pragma once

#include "records/AdvancedSettingsRecord.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxComboSlider;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxFocusEvent;
class wxInitDialogEvent;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

enum {
    ID_ADVANCED_SETTINGS_DLG = 8999,
    ID_ADVANCED_UNDO_DEPTH = 9000,
    ID_ADVANCED_CENTER = 9001,
    ID_ADVANCED_SCROLL_RATE = 9002,
    ID_ADVANCED_ARROW_SPEED = 9003,
    ID_ADVANCED_SAVE_ROTATION = 9004,
    ID_ADVANCED_REDUCE_RANGE = 9005,
    ID_ADVANCED_REDUCE_SPIN = 9006,
    ID_ADVANCED_AUTO_SAVE_TIME = 9007,
    ID_ADVANCED_AUTO_SAVE_PATH = 9008,
    ID_ADVANCED_USE_DEFAULT = 9009,
};

class CAdvancedSettingsDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CAdvancedSettingsDlg(int theme, wxWindow* parent, wxWindowID id = ID_ADVANCED_SETTINGS_DLG,
                         const wxString& caption = _("Advanced Settings"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CAdvancedSettingsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // The record the dialog works on; the controls show it once the dialog
    // is shown (its initialisation), so the caller sets it before that.
    void SetSettings(const CAdvancedSettingsRecord& settings) { m_settings = settings; }
    CAdvancedSettingsRecord GetSettings() const { return m_settings; }

    wxComboSlider* GetUndoDepthField() const { return m_undoDepth; }
    wxComboSlider* GetScrollRateField() const { return m_scrollRate; }
    wxComboSlider* GetArrowSpeedField() const { return m_arrowSpeed; }
    wxTextCtrl* GetRangeField() const { return m_range; }
    wxSpinButton* GetRangeSpin() const { return m_spin; }
    wxChoice* GetAutoSaveTimeChoice() const { return m_time; }
    wxDirPickerCtrl* GetFolderPicker() const { return m_folder; }
    wxCheckBox* GetCenterBox() const { return m_center; }
    wxCheckBox* GetSaveRotationBox() const { return m_saveRotation; }
    wxCheckBox* GetUseDefaultBox() const { return m_useDefault; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnTimeChoice(wxCommandEvent& event);
    void OnNumberText(wxCommandEvent& event);
    void OnRangeText(wxCommandEvent& event);
    void OnRangeSpin(wxSpinEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnFolderPicked(wxFileDirPickerEvent& event);

    // The focus-loss check of a whole-number field.
    void CheckNumberField(wxComboSlider* field);
    void CheckRangeField();

    CAdvancedSettingsRecord m_settings;
    int m_theme = 0;
    bool m_initialised = false;
    wxComboSlider* m_undoDepth = nullptr;
    wxCheckBox* m_center = nullptr;
    wxComboSlider* m_scrollRate = nullptr;
    wxComboSlider* m_arrowSpeed = nullptr;
    wxCheckBox* m_saveRotation = nullptr;
    wxTextCtrl* m_range = nullptr;
    wxSpinButton* m_spin = nullptr;
    wxChoice* m_time = nullptr;
    wxDirPickerCtrl* m_folder = nullptr;
    wxCheckBox* m_useDefault = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as Settings > "Advanced Settings..." does; true, with the
// edited record in settings, on OK.
bool EditAdvancedSettingsWithDialog(int theme, wxWindow* parent, CAdvancedSettingsRecord& settings);
