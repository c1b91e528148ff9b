// The frame every property panel is built on. A panel edits its own copy of
// a properties record and hands it to the main frame with
// ItemPropertiesChangedEvent, processed at once (the frame reads the
// record while the panel holds it), together with the ids of the items the
// record came from: changes are sent at once, or, for typed numbers, when
// the change timer runs out 500 ms after the last keystroke.
//
// The frame builds the fixed top rows (the item preview, the Save Preset
// button with its image in the icon size and colour set, the Name field),
// answers the properties pane's calls (a record to show with the ids and
// the lock, a preset, the per-kind values, the broadcasts) and keeps the
// panel's theme colours. TPropertyPanel adds the record of one class:
// showing it compares, assigns (masked) and reloads the controls, and never
// runs an edit handler, so a mere selection sends nothing.
#pragma once

#include "records/ItemProperties.h"
#include "ui/ChangeTimer.h"
#include "ui/FieldWidth.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

class CItemPreviewStatic;
class CPictureLibrary;
class CTexturePickerDlg;
class CTextureProp;
class CTextureSample;
class CTextureSet;
class wxBitmapButton;
class wxBoxSizer;
class wxFocusEvent;
class wxTextCtrl;
class wxTimer;
class wxTimerEvent;


// Whether two records hold the same values and valid masks (records of the
// same class; the comparison writes copies of both to memory).
bool SameRecordContent(const CItemProperties& a, const CItemProperties& b);

class CPropertyPanel : public wxPanel {
public:
    using TextureSets = std::vector<std::unique_ptr<CTextureSet>>;

    static constexpr int kChangeDelay = 500;  // milliseconds
    static constexpr int kChangeTimerId = 1;
    // The change kinds of the notification.
    static constexpr int kEdit = 0;
    static constexpr int kPreset = 1;

    // Values the pane hands to the panels of some types.
    enum class Value {
        LabelType,      // the label panel: 1 for labels along a path
        StairsKind,     // the stairs panel
        BuildingShape,  // the building panel (flag: tool mode)
        FeatureType,    // the feature panel (flag: tool mode)
        FeatureAdvance, // the feature panel picks its next image
    };

    // Where a panel departs from what the frame does for every panel; a
    // panel sets its own before Create, and the defaults are the frame's.
    struct Departures {
        // Presets: Save Preset with its tooltip and image, ApplyPreset and
        // the icon size. Without them the button is made hidden and does
        // nothing, and a preset or an icon size changes nothing.
        bool HasPresets = true;
        // Leaving a number field with another number of its range stores
        // it, writes it in the field's format and sends it at once. Off,
        // nothing happens: typing already took it.
        bool StoresNumberOnLeaving = true;
        // The range message is shown over the panel; off, it has no parent.
        bool RangeMessageHasParent = true;
        // The levels of child windows the theme colours (1: the panel's own
        // children, 2: their children too).
        int ThemeLevels = 1;
        // Save Preset shows a greyed form of its image while it is off.
        bool DisabledSaveImage = true;
    };

    CPropertyPanel();
    ~CPropertyPanel() override;

    // Puts another timer in place of the panel's own.
    void SetChangeTimer(std::unique_ptr<CPanelChangeTimer> timer);
    bool IsChangePending() const;
    // A typed change still waiting for the timer goes now, to the items it
    // was made for (before another record takes the panel's place).
    void SendPendingChange();
    // Sends the record now (what the timer does when it runs out): to the
    // main frame, when the panel has a parent.
    void OnTimer();

    // The texture sets and the texture library; before Create.
    virtual void SetTextureSources(const TextureSets* sets, CPictureLibrary* library);

    // --- the properties pane's calls ---
    // Shows a record of the panel's type for the items with the ids (null
    // keeps the ids; tool mode: a tool's defaults). True when the panel took
    // a new record or tool mode; a record of another class changes nothing.
    virtual bool ShowRecord(const CItemProperties& record, bool toolMode, const std::vector<int>* ids, bool locked);
    // A preset of the panel's type; several: more than one item selected.
    virtual void ApplyPresetRecord(const CItemProperties& preset, bool several);
    // The type's factory defaults, shown (after the art was rebuilt).
    virtual void ResetToDefaults();
    virtual void CollapseUncheckedSections();
    // "Ask About Folder" and "Copy To Folder" of the panels that pick image
    // files.
    virtual void SetCopyToFolderOptions(bool ask, bool copy);
    // A per-kind value (see Value); the panels of other types ignore it.
    virtual void TakeValue(Value which, int value, bool flag);
    // How the panel takes the choice a tool's record makes in it
    // (CToolSettings::GetPanelChoice): as which value, with which flag, and
    // whether after the tool's defaults are shown (a choice that reads
    // them). None for the panels without one.
    struct ToolChoice {
        Value value;
        bool flag = false;
        bool afterRecord = false;
    };
    virtual std::optional<ToolChoice> GetToolChoice() const { return std::nullopt; }

    // Theme (1 dark): the panel and its direct children take its colours.
    virtual void SetAppTheme(int theme);
    // Icon colour set (0 Blue, else Orange) and icon size (0 to 2) of the
    // Save Preset image.
    virtual void SetAppColor(int color);
    virtual void SetIconSize(int size);
    int GetAppTheme() const { return m_appTheme; }
    int GetAppColor() const { return m_iconColor; }
    int GetIconSize() const { return m_iconSize; }
    int GetChangeKind() const { return m_changeKind; }
    wxBitmapButton* GetSavePresetButton() const { return m_savePreset; }
    const wxBitmap& GetSavePresetImage() const { return m_saveImage; }
    CItemPreviewStatic* GetPreview() const { return m_preview; }
    wxTextCtrl* GetNameField() const { return m_nameField; }
    const std::vector<int32_t>& GetItemIds() const { return m_itemIds; }
    bool IsLocked() const { return m_locked; }
    const Departures& GetDepartures() const { return m_departures; }

    // The record the panel edits.
    virtual CItemProperties& GetRecord() = 0;

    // Enter in the Name field (the event's text) and the field left (its
    // text): a new, non-empty name is set and sent at once.
    void OnNameEnter(wxCommandEvent& event);
    void ApplyName();

protected:
    // Stops the wait and keeps the kind (0 an edit in the panel, 1 a preset
    // applied); delayed starts the wait anew, else the record goes at once.
    void NotifyChanged(int kind, bool delayed);
    // The top row: the Save Preset button (tooltip "Save Preset") and a
    // line beside it.
    wxBoxSizer* CreateSavePresetRow(wxWindowID buttonId, wxWindowID lineId);
    // The fixed top rows into the panel's new vertical sizer: the preview
    // of the type (m_previewSize), the Save Preset row (button baseId) and,
    // unless m_hasNameRow is off, the Name row (label baseId + 1, field
    // baseId + 2).
    wxBoxSizer* CreateTopRows(wxWindowID baseId, int itemType);
    // Shows the record in the frame's controls (the name, the preview).
    virtual void LoadControls();
    // Keeps the flag and locks or unlocks the controls.
    virtual void SetLocked(bool locked);
    // The frame's lock for a panel that keeps Save Preset on while locked:
    // applied whenever the lock is or was on, so that a new record of items
    // that stay locked is locked again; false, with nothing done, when it
    // is off and was off.
    bool LockKeepingSavePreset(bool locked);
    void SetItemIds(const std::vector<int>* ids);
    // Focus left the Name field (or a field a panel binds): its commit.
    virtual void OnFieldKillFocus(wxFocusEvent& event);
    // "/Dialog Buttons/<Blue|Orange>/Save<|MD|LG>.png"; an icon size outside
    // 0 to 2 keeps the image.
    void LoadButtonImages();
    void UpdateButtonImages();
    void OnSavePreset(wxCommandEvent& event);
    // What Save Preset leaves out of the copy of the record it saves (the
    // landmass: its background image file); nothing here.
    virtual void PrepareSavedPreset(CItemProperties&) {}
    // The pictures the preview draws its sample with: the textures, or for
    // the feature panel its symbols.
    virtual CPictureLibrary* GetPreviewLibrary() const { return m_textureLibrary; }

    // The texture picker exchange of the panels with a texture: the panel's
    // own picker (hidden), shown below the sample with the texture's folder
    // and picture selected; a pick of it (the picker's TexturePickedEvent)
    // shown in the sample and stored in the texture's folder and name, true
    // then. A texture the library does not know selects nothing.
    CTexturePickerDlg* CreateTexturePicker();
    void ShowTexturePicker(CTexturePickerDlg* picker, CTextureSample* sample, const CTextureProp& texture);
    bool TakePickedTexture(const wxCommandEvent& event, CTexturePickerDlg* picker, CTextureSample* sample,
                           CTextureProp& texture);
    // The library's set and picture of the texture (-1 when unknown).
    int TextureSetOf(const CTextureProp& texture) const;
    int TextureOf(const CTextureProp& texture) const;
    // The sample shows the library's set and picture of the texture, no
    // picture when the selection's textures differ in name.
    void ShowTextureSample(CTextureSample* sample, const CTextureProp& texture) const;

    // The top rows' layout, set by a panel before Create: the preview's
    // size (device-independent) and whether the Name row is built.
    wxSize m_previewSize{100, 80};
    bool m_hasNameRow = true;
    // The window ids of the preview, the Save Preset button and the Name
    // row's label and field where a panel gives them others (0:
    // wxID_STATIC, the panel's id + 1, baseId + 1 and baseId + 2).
    wxWindowID m_previewId = 0;
    wxWindowID m_savePresetId = 0;
    wxWindowID m_nameLabelId = 0;
    wxWindowID m_nameFieldId = 0;
    Departures m_departures;
    const TextureSets* m_textureSets = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    std::vector<int32_t> m_itemIds;
    bool m_locked = false;

private:
    void OnTimerEvent(wxTimerEvent& event);

    std::unique_ptr<CPanelChangeTimer> m_timer;
    wxBitmapButton* m_savePreset = nullptr;
    CItemPreviewStatic* m_preview = nullptr;
    wxTextCtrl* m_nameField = nullptr;
    wxBitmap m_saveImage;
    int m_changeKind = 0;
    int m_iconSize = 0;
    int m_iconColor = 0;
    int m_appTheme = 0;
};

// The frame with the record of one class. A panel of the type derives from
// it and adds its own sections (CreateSections) and controls (LoadControls,
// SetLocked); a panel without sections of its own is complete as it is.
template <class Record>
class TPropertyPanel : public CPropertyPanel {
public:
    // The panel's window: the top rows, then the panel's sections.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        SetExtraStyle(0);
        if (!wxPanel::Create(parent, id, pos, size, style))
            return false;
        wxBoxSizer* top = CreateTopRows(m_savePresetId ? m_savePresetId : id + 1, int(m_properties.GetItemType()));
        CreateSections(top);
        LoadControls();
        FitFieldsIn(*this);
        FitToSizer();
        return true;
    }

    // The record for the items with the ids (null keeps them), locked or
    // not; tool mode for the types whose tool edits its own defaults. True
    // when the record (masks included) or the tool mode differed; the
    // controls are reloaded only then. No edit handler runs. A change still
    // waiting for the timer goes first, to the items it was made for.
    bool SetProperties(const Record& record, const std::vector<int>* ids, bool locked, bool toolMode = false)
    {
        SendPendingChange();
        SetItemIds(ids);
        // Compared as it would be shown, so that the same record shown
        // again is no change.
        Record shown(record);
        AdjustShownRecord(shown, toolMode);
        const bool differs = !Same(shown, m_properties) ||
                             (m_comparesOwnMask && shown.GetValidMask() != m_properties.GetValidMask());
        const bool modeChanged = toolMode != m_toolMode;
        m_toolMode = toolMode;
        if (differs)
            m_properties = shown;
        if (differs || modeChanged)
            LoadControls();
        SetLocked(locked);
        return differs || modeChanged;
    }

    // A preset: never while locked; never renames; a single item takes
    // every value (keepValidity false), several keep their differing ones.
    void ApplyPreset(const Record& preset, bool keepValidity)
    {
        if (m_locked || !m_departures.HasPresets)
            return;
        SendPendingChange();
        Record copy(preset);
        CNameProp name = copy.GetName();
        name.ClearValid(CNameProp::kName);
        copy.SetName(name);
        PreparePreset(copy);
        const CNameProp own = m_properties.GetName();
        m_properties = copy;
        if (!keepValidity) {
            // The item keeps its own name: the masked assignment left it.
            m_properties.SetAllValid();
            CNameProp kept = own;
            kept.SetName(own.GetName());
            m_properties.SetName(kept);
        }
        NotifyChanged(kPreset, false);
        LoadControls();
    }

    bool ShowRecord(const CItemProperties& record, bool toolMode, const std::vector<int>* ids, bool locked) override
    {
        const auto* typed = dynamic_cast<const Record*>(&record);
        if (!typed)
            return false;
        return SetProperties(*typed, ids, locked, toolMode);
    }
    void ApplyPresetRecord(const CItemProperties& preset, bool several) override
    {
        if (const auto* typed = dynamic_cast<const Record*>(&preset))
            ApplyPreset(*typed, several);
    }
    // The defaults belong to no item: the ids of the last record go too.
    void ResetToDefaults() override
    {
        SendPendingChange();
        m_itemIds.clear();
        SetProperties(Record(), nullptr, m_locked, m_toolMode);
    }

    CItemProperties& GetRecord() override { return m_properties; }
    const Record& GetProperties() const { return m_properties; }
    bool GetToolMode() const { return m_toolMode; }

protected:
    // The panel's own sections, below the top rows.
    virtual void CreateSections(wxBoxSizer*) {}
    // What a panel takes out of a preset before it is applied (the
    // landmass: its background image file).
    virtual void PreparePreset(Record&) {}
    // What Save Preset leaves out of the copy it saves, on the panel's own
    // record class.
    virtual void PrepareSavedRecord(Record&) {}
    void PrepareSavedPreset(CItemProperties& copy) override
    {
        if (auto* typed = dynamic_cast<Record*>(&copy))
            PrepareSavedRecord(*typed);
    }
    // Whether the record is of the panel's own class.
    static bool IsOwnRecord(const CItemProperties& record) { return dynamic_cast<const Record*>(&record) != nullptr; }
    // What showing a record takes out of it (the widths of items whose
    // branches differ); the controls show the record as it then is.
    virtual void AdjustShownRecord(Record&, bool /*toolMode*/) const {}

    Record m_properties;
    bool m_toolMode = false;
    // Set by a panel whose record's == leaves out the record's own valid
    // mask: a record that differs from the shown one only in that mask (a
    // width that the earlier selection shared and this one does not, or a
    // width shown in tool mode only) is shown anew all the same.
    bool m_comparesOwnMask = false;

private:
    static bool Same(const Record& a, const Record& b)
    {
        if constexpr (requires { { a == b } -> std::convertible_to<bool>; })
            return a == b;
        else
            return SameRecordContent(a, b);
    }
    void FitToSizer();
};

template <class Record>
void TPropertyPanel<Record>::FitToSizer()
{
    if (wxSizer* sizer = GetSizer())
        sizer->Fit(this);
}
