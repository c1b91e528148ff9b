// The property panel of landmasses: below the frame's top rows the Opacity of
// the whole landmass, then five sections, each switched on or off by its
// header check box: Outline, Shadow, Texture, Background Image and Solid
// Fill (at least one of them stays on). It edits its own copy of the
// landmass record: each control writes its one value (and so its valid
// bit), typed numbers are sent 500 ms after the last keystroke and checked
// against their range when the field is left, everything else is sent at
// once. Values the selected landmasses differ in show as no value (an empty
// field, an undetermined section) and are sent only once the user sets
// them.
#pragma once

#include "items/landmass/LandmassProperties.h"
#include "ui/ImageFileChoice.h"
#include "ui/PropertyPanel.h"

#include <array>
#include <vector>

class CQuestionDlg;
class CTexturePickerDlg;
class CTextureSample;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboSlider;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;

enum {
    ID_LANDMASS_PANEL = 11199,
    ID_LANDMASS_SAVE_PRESET = 11200,
    ID_LANDMASS_NAME_LABEL,
    ID_LANDMASS_NAME,
    ID_LANDMASS_OPACITY_LABEL,
    ID_LANDMASS_OPACITY,  // 11204
    ID_LANDMASS_OUTLINE_SECTION,
    ID_LANDMASS_OUTLINE_COLOR_LABEL,
    ID_LANDMASS_OUTLINE_COLOR,
    ID_LANDMASS_OUTLINE_SIZE_LABEL,
    ID_LANDMASS_OUTLINE_SIZE,
    ID_LANDMASS_OUTLINE_OPACITY_LABEL,
    ID_LANDMASS_OUTLINE_OPACITY,
    ID_LANDMASS_SHADOW_SECTION,  // 11212
    ID_LANDMASS_SHADOW_COLOR,
    ID_LANDMASS_SHADOW_SPREAD,
    ID_LANDMASS_SHADOW_OPACITY,
    ID_LANDMASS_TEXTURE_SECTION,  // 11216
    ID_LANDMASS_TEXTURE_SAMPLE,
    ID_LANDMASS_TEXTURE_COLOR,
    ID_LANDMASS_TEXTURE_ANGLE,
    ID_LANDMASS_TEXTURE_SCALE,
    ID_LANDMASS_TEXTURE_OPACITY,
    ID_LANDMASS_BLEND_LABEL,
    ID_LANDMASS_BLEND,
    ID_LANDMASS_IMAGE_SECTION,  // 11224
    ID_LANDMASS_IMAGE_NAME,
    ID_LANDMASS_IMAGE_FILE,
    ID_LANDMASS_IMAGE_SCALE,
    ID_LANDMASS_IMAGE_OPACITY,
    ID_LANDMASS_X_OFFSET,
    ID_LANDMASS_Y_OFFSET,
    ID_LANDMASS_SOLID_FILL_SECTION,  // 11231
    ID_LANDMASS_SOLID_FILL_COLOR,
    ID_LANDMASS_SOLID_FILL_OPACITY,
    ID_LANDMASS_SHADOW_COLOR_LABEL,  // 11234
};

class CLandmassPropPanel : public TPropertyPanel<CLandmassProperties> {
public:
    // The sections, in the order they are walked.
    enum Section { Outline, Shadow, Texture, Image, SolidFill, kSections };

    CLandmassPropPanel();
    ~CLandmassPropPanel() override;

    // "Ask About Folder" and "Copy To Folder": what a picked image from
    // outside the program's folders does.
    void SetCopyToFolderOptions(bool ask, bool copy) override;
    bool GetAskAboutFolder() const { return m_folderOptions.Ask; }
    bool GetCopyToFolder() const { return m_folderOptions.Copy; }
    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

    // The image's name in the name field, its path and extension in the
    // record (its file bit set).
    void SetBackgroundImage(const wxString& shown, const wxString& path, const wxString& extension);

    // The controls, for the pane and for tests.
    wxCollapsibleSleak* GetSection(Section section) const { return m_sections[section]; }
    wxComboSlider* GetOpacityField() const { return m_opacity; }
    wxComboSlider* GetNumberField(wxWindowID id) const;
    wxTextCtrl* GetXOffsetField() const { return m_xOffset; }
    wxTextCtrl* GetYOffsetField() const { return m_yOffset; }
    wxTextCtrl* GetImageNameField() const { return m_imageName; }
    // The image's file picker, made now if its section has not opened yet.
    wxFilePickerCtrl* GetImagePicker() const;
    wxColourPickerInvalidCtrl* GetColourButton(Section section) const;
    wxChoice* GetBlendMode() const { return m_blendMode; }
    CTextureSample* GetTextureSample() const { return m_textureSample; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }
    CQuestionDlg* GetCopyQuestion() const { return m_question; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;
    // A preset keeps the items' own image file; a saved preset carries none.
    void PreparePreset(CLandmassProperties& preset) override;
    void PrepareSavedRecord(CLandmassProperties& copy) override;

private:
    wxWindow* AddSection(wxBoxSizer* top, Section section, wxWindowID id, const wxString& title);
    wxComboSlider* AddSlider(wxWindow* pane, wxWindowID id, int width = 70);
    wxColourPickerInvalidCtrl* AddColourButton(wxWindow* pane, wxWindowID id);
    // Every label and control of a section's pane on or off.
    void EnableSection(Section section, bool enable);
    bool GetShow(Section section) const;
    bool IsShowValid(Section section) const;
    void SetShow(Section section, bool show);
    void DisableAll();

    void OnNumberText(wxCommandEvent& event);
    void OnAngleText(wxCommandEvent& event);
    void OnOffsetText(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnBlendMode(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnTextureSample(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);
    void OnBackgroundImageChanged(wxFileDirPickerEvent& event);
    // Focus left a number field: its range enforced (the range message,
    // then the nearer bound), sent at once when that changed the value.
    void ValidateNumber(wxComboSlider* field);
    void ValidateTextureAngle();
    void ShowOffset(wxTextCtrl* field, int value);

    std::array<wxCollapsibleSleak*, kSections> m_sections{};
    wxComboSlider* m_opacity = nullptr;
    std::vector<wxComboSlider*> m_numbers;
    wxComboSlider* m_textureAngle = nullptr;
    wxColourPickerInvalidCtrl* m_outlineColor = nullptr;
    wxColourPickerInvalidCtrl* m_shadowColor = nullptr;
    wxColourPickerInvalidCtrl* m_textureColor = nullptr;
    wxColourPickerInvalidCtrl* m_solidFillColor = nullptr;
    CTextureSample* m_textureSample = nullptr;
    wxChoice* m_blendMode = nullptr;
    wxTextCtrl* m_imageName = nullptr;
    wxFilePickerCtrl* m_imagePicker = nullptr;
    wxTextCtrl* m_xOffset = nullptr;
    wxTextCtrl* m_yOffset = nullptr;
    CTexturePickerDlg* m_picker = nullptr;
    CQuestionDlg* m_question = nullptr;
    CFolderCopyOptions m_folderOptions;
    // Set while the panel writes its own fields (no handler runs then).
    bool m_loading = false;

    wxDECLARE_DYNAMIC_CLASS(CLandmassPropPanel);
};
