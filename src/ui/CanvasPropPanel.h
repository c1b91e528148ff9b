// The property panel of the map canvas: the background colour, the tiled
// texture (with its sample and picker) and the background image. It edits
// its own copy of the canvas record and hands it to the main frame: typed
// numbers 500 ms after the last keystroke, everything else at once.
// Showing a record runs no edit handler.
#pragma once

#include "map/CanvasProperties.h"
#include "ui/ImageFileChoice.h"
#include "ui/PropertyPanel.h"

#include <memory>
#include <vector>

class CPictureLibrary;
class CQuestionDlg;
class CTextureSample;
class CTexturePickerDlg;
class CTextureSet;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxCollapsibleSleak;
class wxComboSlider;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxFocusEvent;
class wxStaticText;
class wxTextCtrl;

class wxColourPickerInvalidCtrl;

// The panel's colour buttons.
using CColourButton = wxColourPickerInvalidCtrl;

enum {
    ID_CANVAS_PANEL = 9699,
    ID_CANVAS_SAVE_PRESET = 9700,
    ID_CANVAS_COLOR_LABEL,
    ID_CANVAS_COLOR,
    ID_CANVAS_TEXTURE_SECTION,
    ID_CANVAS_TEXTURE_LABEL,
    ID_CANVAS_TEXTURE_SAMPLE,
    ID_CANVAS_TEXTURE_COLOR_LABEL,
    ID_CANVAS_TEXTURE_COLOR,
    ID_CANVAS_TEXTURE_SCALE_LABEL,
    ID_CANVAS_TEXTURE_SCALE,
    ID_CANVAS_TEXTURE_OPACITY_LABEL,
    ID_CANVAS_TEXTURE_OPACITY,
    ID_CANVAS_BLEND_LABEL,
    ID_CANVAS_BLEND,
    ID_CANVAS_IMAGE_SECTION,
    ID_CANVAS_IMAGE_LABEL,
    ID_CANVAS_IMAGE_NAME,
    ID_CANVAS_IMAGE_FILE,
    ID_CANVAS_IMAGE_OPACITY_LABEL,
    ID_CANVAS_IMAGE_OPACITY,
    ID_CANVAS_IMAGE_SCALE_LABEL,
    ID_CANVAS_IMAGE_SCALE,
    ID_CANVAS_AUTO_FIT,
    ID_CANVAS_X_OFFSET_LABEL,
    ID_CANVAS_X_OFFSET,
    ID_CANVAS_Y_OFFSET_LABEL,
    ID_CANVAS_Y_OFFSET,  // 9726
    ID_CANVAS_TOP_LINE = 5105,
};

class CCanvasPropPanel : public CPropertyPanel {
public:
    CCanvasPropPanel();
    CCanvasPropPanel(wxWindow* parent, wxWindowID id = ID_CANVAS_PANEL, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CCanvasPropPanel() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_CANVAS_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Takes the record (masked) and shows it; sends nothing.
    bool SetProperties(const CCanvasProperties& properties);
    // Takes the record (masked) and sends it at once as a preset applied.
    void ApplyPreset(const CCanvasProperties& properties);
    // Whether to ask before copying an outside image, and, when not asking,
    // whether to copy it.
    void SetFolderOptions(bool ask, bool copy);
    CFolderCopyOptions GetFolderOptions() const { return m_folderOptions; }
    void CollapseUncheckedSections() override;
    // The pane's calls: a canvas preset, the defaults, the folder options.
    void ApplyPresetRecord(const CItemProperties& preset, bool several) override;
    void ResetToDefaults() override;
    void SetCopyToFolderOptions(bool ask, bool copy) override { SetFolderOptions(ask, copy); }

    // The theme and icon colour set reach the colour buttons too.
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

    CItemProperties& GetRecord() override { return m_properties; }
    const CCanvasProperties& GetProperties() const { return m_properties; }

    // The image section's routine: the name in the name field and the
    // image's path and extension in the record.
    void SetImage(const wxString& name, const wxString& path, const wxString& extension);

    // The controls, for the pane and for tests.
    CColourButton* GetColourButton() const { return m_color; }
    CColourButton* GetTextureColourButton() const { return m_textureColor; }
    wxCollapsibleSleak* GetTextureSection() const { return m_textureSection; }
    wxCollapsibleSleak* GetImageSection() const { return m_imageSection; }
    CTextureSample* GetTextureSample() const { return m_textureSample; }
    CTexturePickerDlg* GetTexturePicker() const { return m_picker; }
    wxComboSlider* GetTextureScale() const { return m_textureScale; }
    wxComboSlider* GetTextureOpacity() const { return m_textureOpacity; }
    wxComboSlider* GetImageOpacity() const { return m_imageOpacity; }
    wxComboSlider* GetImageScale() const { return m_imageScale; }
    wxChoice* GetBlendMode() const { return m_blendMode; }
    wxTextCtrl* GetImageName() const { return m_imageName; }
    // The image's file picker, made now if its section has not opened yet.
    wxFilePickerCtrl* GetImageFile() const;
    wxCheckBox* GetAutoFit() const { return m_autoFit; }
    wxTextCtrl* GetXOffset() const { return m_xOffset; }
    wxTextCtrl* GetYOffset() const { return m_yOffset; }
    CQuestionDlg* GetQuestion() const { return m_question; }

    // The handlers, run by the controls' events.
    void OnImageFileChanged(wxFileDirPickerEvent& event);
    void OnImageSection(wxCommandEvent& event);
    void OnTextureSection(wxCommandEvent& event);
    void OnTexturePicker(wxCommandEvent& event);
    void OnTexturePicked(wxCommandEvent& event);

private:
    void CreateControls();
    void LoadControls();
    void EnableTextureControls(bool enable);
    void EnableImageControls(bool show, bool autoFit);

    void OnColorChanged(wxColourPickerEvent& event);
    void OnTextureColorChanged(wxColourPickerEvent& event);
    void OnNumberText(wxCommandEvent& event);
    void OnOffsetText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnAutoFit(wxCommandEvent& event);
    void OnBlendMode(wxCommandEvent& event);

    // Focus left a percentage slider: the number brought into its range.
    void ValidatePercent(wxComboSlider* slider);
    void FormatOffset(wxTextCtrl* field, int value);

    CColourButton* m_color = nullptr;
    wxCollapsibleSleak* m_textureSection = nullptr;
    CTextureSample* m_textureSample = nullptr;
    CColourButton* m_textureColor = nullptr;
    wxComboSlider* m_textureScale = nullptr;
    wxComboSlider* m_textureOpacity = nullptr;
    wxChoice* m_blendMode = nullptr;
    wxCollapsibleSleak* m_imageSection = nullptr;
    wxTextCtrl* m_imageName = nullptr;
    wxFilePickerCtrl* m_imageFile = nullptr;
    wxComboSlider* m_imageOpacity = nullptr;
    wxComboSlider* m_imageScale = nullptr;
    wxCheckBox* m_autoFit = nullptr;
    wxTextCtrl* m_xOffset = nullptr;
    wxTextCtrl* m_yOffset = nullptr;
    // The labels the sections enable with their controls.
    std::vector<wxWindow*> m_textureLabels;
    std::vector<wxWindow*> m_imageLabels;
    wxWindow* m_imageScaleLabel = nullptr;
    wxWindow* m_xOffsetLabel = nullptr;
    wxWindow* m_yOffsetLabel = nullptr;

    CFolderCopyOptions m_folderOptions;
    CCanvasProperties m_properties;
    CTexturePickerDlg* m_picker = nullptr;
    CQuestionDlg* m_question = nullptr;
    bool m_loading = false;

    wxDECLARE_DYNAMIC_CLASS(CCanvasPropPanel);
};
