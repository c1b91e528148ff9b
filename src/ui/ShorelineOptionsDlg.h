// The Shoreline Options dialog: the kind of shoreline effect, its colour,
// reach, opacity and number of levels, the Sketch texture and its scale,
// and the line options, on a working copy of the settings that the preview
// shows after every accepted change; the caller reads them back after OK.
// The Apply To list switches the effect per landmass: those switches write
// the landmasses' flags at once, whatever the dialog's result.
#pragma once

#include "map/CanvasProperties.h"
#include "map/ShorelineSettings.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <memory>
#include <utility>
#include <vector>

class CItem;
class CLineStyleCombo;
class CPictureLibrary;
class CShorelinePreviewStatic;
class CTexturePickerDlg;
class CTextureSample;
class CTextureSet;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxStaticText;
class wxTreeCheckCtrl;
class wxTreeEvent;

enum {
    ID_SHORELINE_OPTIONS_DLG = 8999,
    ID_SHORELINE_TYPE = 9000,
    ID_SHORELINE_COLOR = 9001,
    ID_SHORELINE_REACH = 9002,
    ID_SHORELINE_OPACITY = 9003,
    ID_SHORELINE_LEVELS = 9004,
    ID_SHORELINE_SKETCH = 9005,
    ID_SHORELINE_SCALE = 9006,
    ID_SHORELINE_STYLE = 9007,
    ID_SHORELINE_LINE_SIZE = 9008,
    ID_SHORELINE_LINE_FADE = 9009,
    ID_SHORELINE_PROG_DASH = 9010,
    ID_SHORELINE_SELECT_ALL = 9011,
    ID_SHORELINE_APPLY_TO = 9012,
    ID_SHORELINE_PREVIEW_WINDOW = 9013,
    ID_SHORELINE_OK = 9014,
    ID_SHORELINE_TEXTURE_PICKER = 15199,
};

class CShorelineOptionsDlg : public wxDialog {
public:
    using TextureSets = std::vector<std::unique_ptr<CTextureSet>>;

    CShorelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style);
    ~CShorelineOptionsDlg() override;

    // Set before the dialog is shown: the controls are filled from them when
    // it opens.
    void SetTextureSources(const TextureSets* sets, CPictureLibrary* library);
    void SetSettings(const CShorelineSettings& settings) { m_settings = settings; }
    void SetCanvasProperties(const CCanvasProperties& canvas) { m_canvas = canvas; }
    // The document's top-level items, the map item first (never listed).
    void SetItems(const std::vector<CItem*>& items) { m_items = items; }
    // The working settings.
    CShorelineSettings GetSettings() const { return m_settings; }
    bool IsInitialised() const { return m_initialised; }
    CShorelinePreviewStatic* GetPreview() const { return m_preview; }
    // Whether the Apply To list changed a landmass's flag.
    bool ChangedLandmassFlags() const { return m_flagsChanged; }

    void SetAppTheme(int theme);

private:
    void CreateControls();
    void UpdateControls();
    void RefreshPreview();
    void EnableByType();
    void EnableLineOptions(bool enable);
    // The texture set and picture of the Sketch texture in the library (-1
    // for what it lacks).
    std::pair<int, int> SketchTextureIndex() const;
    void ShowSketchTexture();
    void FillApplyToList();
    bool AreAllApplyToChecked() const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTypeSelected(wxCommandEvent& event);
    void OnColourChanged(wxColourPickerEvent& event);
    void OnReachText(wxCommandEvent& event);
    void OnOpacityText(wxCommandEvent& event);
    void OnLevelsText(wxCommandEvent& event);
    void OnScaleText(wxCommandEvent& event);
    void OnLineSizeText(wxCommandEvent& event);
    void OnStyleSelected(wxCommandEvent& event);
    void OnLineFadeClicked(wxCommandEvent& event);
    void OnProgDashClicked(wxCommandEvent& event);
    void OnSelectAllClicked(wxCommandEvent& event);
    void OnApplyToCheckClicked(wxTreeEvent& event);
    void OnTextureSampleClicked(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);
    void OnOkClicked(wxCommandEvent& event);
    void OnNumberKillFocus(wxFocusEvent& event);

    // One number field of the working settings: the field, its limits and
    // text form, and where its value is kept.
    struct NumberField;
    const NumberField* FieldOf(int id) const;
    void TakeTyped(int id);
    void Validate(int id);
    void WriteField(int id);

    int m_theme;
    int m_color;
    CShorelineSettings m_settings;
    CCanvasProperties m_canvas;
    std::vector<CItem*> m_items;
    const TextureSets* m_textureSets = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    bool m_initialised = false;
    bool m_flagsChanged = false;

    wxChoice* m_type = nullptr;
    wxColourPickerInvalidCtrl* m_colour = nullptr;
    wxComboSlider* m_reach = nullptr;
    wxComboSlider* m_opacity = nullptr;
    wxStaticText* m_levelsLabel = nullptr;
    wxComboSlider* m_levels = nullptr;
    wxStaticText* m_sketchLabel = nullptr;
    CTextureSample* m_sample = nullptr;
    wxStaticText* m_scaleLabel = nullptr;
    wxComboSlider* m_scale = nullptr;
    wxStaticText* m_styleLabel = nullptr;
    CLineStyleCombo* m_style = nullptr;
    wxStaticText* m_lineSizeLabel = nullptr;
    wxComboSlider* m_lineSize = nullptr;
    wxCheckBox* m_lineFade = nullptr;
    wxCheckBox* m_progDash = nullptr;
    wxCheckBox* m_selectAll = nullptr;
    wxTreeCheckCtrl* m_applyTo = nullptr;
    CShorelinePreviewStatic* m_preview = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Edits settings in the dialog (no parent); true, with the edited settings,
// on OK. flagsChanged tells whether the Apply To list switched a landmass.
bool EditShorelineWithDialog(int theme, int color, CShorelineSettings& settings, const CCanvasProperties& canvas,
                             const std::vector<CItem*>& items,
                             const std::vector<std::unique_ptr<CTextureSet>>* textureSets,
                             CPictureLibrary* textureLibrary, bool* flagsChanged = nullptr);
