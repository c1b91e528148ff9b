/*
 * Moves a property panel's edits out to the main frame and shows records in the controls that
 * panels share. An edit changes the record in place and calls NotifyChanged, which sends at once
 * or starts the timer; both ways end in OnTimer, which redraws the preview and lends the record to
 * the view host's event sink. LoadControls goes the other way, from record to controls, and sends
 * nothing. The control pointers stay null until CreateTopRows has run, so methods that broadcasts
 * may reach earlier test them first.
 */
#include "ui/PropertyPanel.h"

#include "library/PresetSave.h"
#include "records/StoredRecord.h"
#include "render/PictureLibrary.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/ResourceBitmap.h"
#include "ui/SavePresetDlg.h"
#include "ui/SmallDialog.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/TextureSet.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

bool SameRecordContent(const CItemProperties& a, const CItemProperties& b)
{
    // These comparisons return early, so the two byte copies are written only when type, valid
    // mask, light blocking and name all agree.
    if (a.GetItemType() != b.GetItemType() || a.GetValidMask() != b.GetValidMask() ||
        a.GetLightBlocking() != b.GetLightBlocking() || !(a.GetName() == b.GetName()))
        return false;
    return StoredRecordBytes(a) == StoredRecordBytes(b);
}

CPropertyPanel::CPropertyPanel() : m_timer(MakeToolkitChangeTimer(this, kChangeTimerId))
{
    Bind(wxEVT_TIMER, &CPropertyPanel::OnTimerEvent, this, kChangeTimerId);
}

CPropertyPanel::~CPropertyPanel()
{
    // A change still waiting is dropped, not sent: the derived class and its record are already
    // destroyed here, so OnTimer could no longer call GetRecord.
    m_timer->Stop();
}

// The new timer must not be null, since the other methods use it untested. A wait running on the
// old timer ends here and is not carried over.
void CPropertyPanel::SetChangeTimer(std::unique_ptr<CPanelChangeTimer> timer)
{
    m_timer->Stop();
    m_timer = std::move(timer);
}

bool CPropertyPanel::IsChangePending() const
{
    return m_timer->IsRunning();
}

void CPropertyPanel::SendPendingChange()
{
    // OnTimer sends with the kind and ids stored when the wait began, so this has to run before
    // either is replaced.
    if (IsChangePending())
        OnTimer();
}

void CPropertyPanel::SetTextureSources(const TextureSets* sets, CPictureLibrary* library)
{
    m_textureSets = sets;
    m_textureLibrary = library;
}

bool CPropertyPanel::ShowRecord(const CItemProperties&, bool, const std::vector<int>*, bool)
{
    return false;
}

// Empty bodies let the pane call these on any panel without asking first whether its type has a
// use for them.
void CPropertyPanel::ApplyPresetRecord(const CItemProperties&, bool) {}
void CPropertyPanel::ResetToDefaults() {}
void CPropertyPanel::CollapseUncheckedSections() {}
void CPropertyPanel::SetCopyToFolderOptions(bool, bool) {}
void CPropertyPanel::TakeValue(Value, int, bool) {}

void CPropertyPanel::SetItemIds(const std::vector<int>* ids)
{
    // Null and empty differ: null keeps the earlier ids, an empty list clears them. The ids are
    // copied, so the caller's list may go away afterwards.
    if (ids)
        m_itemIds.assign(ids->begin(), ids->end());
}

void CPropertyPanel::NotifyChanged(int kind, bool delayed)
{
    // Each call starts the wait anew: keystrokes at 0, 200 and 400 ms give one send at about 900
    // ms. An undelayed call during a wait replaces it, and its single send carries the typed
    // change too, because both are in the same record.
    m_timer->Stop();
    m_changeKind = kind;
    if (delayed)
        m_timer->Start(kChangeDelay);
    else
        OnTimer();
}

void CPropertyPanel::OnTimerEvent(wxTimerEvent&)
{
    OnTimer();
}

void CPropertyPanel::OnTimer()
{
    // Stopped before anything is sent: a direct call during a wait would otherwise be followed by
    // a second send, and a handler that shows a new record in this panel would find a change
    // pending and send again.
    m_timer->Stop();
    if (!GetParent())
        return;
    if (m_preview)
        m_preview->SetProperties(GetRecord(), wxString(), false);
    CViewHost* host = GetViewHost();
    wxEvtHandler* frame = host ? host->GetEventSink() : nullptr;
    if (!frame)
        return;
    // The frame reads the panel's own record during the call.
    CItemPropertiesEvent changed = CItemPropertiesEvent::Lend(unsigned(m_changeKind), GetRecord(), m_itemIds);
    // ProcessEvent returns only after the handlers have run, which the lent record relies on; a
    // queued event could be read when the panel already holds another record.
    frame->ProcessEvent(changed);
}

wxBoxSizer* CPropertyPanel::CreateSavePresetRow(wxWindowID buttonId, wxWindowID lineId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_savePreset = new wxBitmapButton(this, buttonId, wxBitmap(16, 16), wxDefaultPosition, wxDefaultSize,
                                      wxBU_AUTODRAW);
    row->Add(m_savePreset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* line = new wxStaticLine(this, lineId, wxDefaultPosition, wxSize(FromDIP(180), -1), wxLI_HORIZONTAL);
    row->Add(line, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Leaving here skips the Bind below, so the hidden button has no handler, while the row keeps
    // the same shape for the layout.
    if (!m_departures.HasPresets) {
        m_savePreset->Hide();
        return row;
    }
    m_savePreset->SetToolTip(_("Save Preset"));
    Bind(wxEVT_BUTTON, &CPropertyPanel::OnSavePreset, this, buttonId);
    LoadButtonImages();
    if (m_saveImage.IsOk())
        m_savePreset->SetBitmapLabel(m_saveImage);
    return row;
}

// With the ids left at 0, a panel created with id 1000 passes baseId 1001: Save Preset gets 1001,
// the name label 1002 and the name field 1003. The returned sizer already belongs to the panel;
// callers only add their sections to it.
wxBoxSizer* CPropertyPanel::CreateTopRows(wxWindowID baseId, int itemType)
{
    const int border = 5;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* previewRow = new wxBoxSizer(wxHORIZONTAL);
    m_preview = new CItemPreviewStatic(this, m_previewId ? m_previewId : wxID_STATIC, wxDefaultPosition,
                                       FromDIP(m_previewSize));
    m_preview->SetItemType(itemType, GetPreviewLibrary());
    previewRow->Add(m_preview, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    top->Add(previewRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, border);
    top->Add(CreateSavePresetRow(baseId, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, border);
    if (!m_hasNameRow)
        return top;
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, m_nameLabelId ? m_nameLabelId : baseId + 1, _("Name")), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, border);
    m_nameField = new wxTextCtrl(this, m_nameFieldId ? m_nameFieldId : baseId + 2, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxTE_PROCESS_ENTER);
    nameRow->Add(m_nameField, 1, wxALL | wxALIGN_CENTER_VERTICAL, border);
    top->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT, border);
    m_nameField->Bind(wxEVT_TEXT_ENTER, &CPropertyPanel::OnNameEnter, this);
    m_nameField->Bind(wxEVT_KILL_FOCUS, &CPropertyPanel::OnFieldKillFocus, this);
    return top;
}

void CPropertyPanel::LoadControls()
{
    const CItemProperties& record = GetRecord();
    if (m_nameField) {
        // ChangeValue: showing a record runs no handler.
        const CNameProp name = record.GetName();
        m_nameField->ChangeValue(name.IsValid(CNameProp::kName) ? name.GetName() : wxString());
    }
    if (m_preview)
        m_preview->SetProperties(record, wxString(), m_locked);
}

void CPropertyPanel::SetLocked(bool locked)
{
    const bool changed = locked != m_locked;
    m_locked = locked;
    if (m_nameField)
        m_nameField->Enable(!locked);
    if (m_savePreset)
        m_savePreset->Enable(!locked);
    // The preview is redrawn only when the lock flips, whereas the controls above are set on every
    // call.
    if (changed && m_preview)
        m_preview->SetProperties(GetRecord(), wxString(), locked);
}

bool CPropertyPanel::LockKeepingSavePreset(bool locked)
{
    if (!locked && !m_locked)
        return false;
    // The qualified name bypasses virtual dispatch; a panel whose SetLocked override calls this
    // helper would otherwise recurse without end.
    CPropertyPanel::SetLocked(locked);
    // A locked selection can still be saved as a preset.
    if (m_savePreset)
        m_savePreset->Enable();
    return true;
}

void CPropertyPanel::OnNameEnter(wxCommandEvent& event)
{
    const wxString text = event.GetString();
    const CNameProp current = GetRecord().GetName();
    // When the name is not marked valid, even text equal to the stored name counts as a change, so
    // typing it gives that name to the whole selection.
    if (text.empty() || (current.IsValid(CNameProp::kName) && text == current.GetName()))
        return;
    // Editing a copy of the current name property keeps whatever else it holds besides the text.
    CNameProp name = current;
    name.SetName(text);
    GetRecord().SetName(name);
    NotifyChanged(kEdit, false);
}

void CPropertyPanel::ApplyName()
{
    if (!m_nameField)
        return;
    // A focus event carries no text, so the field's value is wrapped in an Enter event and passes
    // the same checks.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, m_nameField->GetId());
    enter.SetString(m_nameField->GetValue());
    OnNameEnter(enter);
}

void CPropertyPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    if (m_nameField && event.GetId() == m_nameField->GetId())
        ApplyName();
    // Skipped in every case, because the native text control needs the focus event for its own
    // handling.
    event.Skip();
}

void CPropertyPanel::LoadButtonImages()
{
    LoadDialogButtonBitmap(wxS("Save"), m_iconColor, m_iconSize, m_saveImage);
}

void CPropertyPanel::UpdateButtonImages()
{
    if (!m_savePreset || !m_saveImage.IsOk())
        return;
    ShowButtonImage(*m_savePreset, m_saveImage, m_departures.DisabledSaveImage);
    // A larger or smaller image changes the button's size, so the panel is fitted again.
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

void CPropertyPanel::SetAppTheme(int theme)
{
    m_appTheme = theme;
    ApplyThemeToLevels(*this, theme, m_departures.ThemeLevels);
}

void CPropertyPanel::SetAppColor(int color)
{
    // Stored even without presets; SetIconSize, by contrast, returns before storing, so such a
    // panel keeps its earlier icon size.
    m_iconColor = color;
    if (!m_departures.HasPresets)
        return;
    LoadButtonImages();
    UpdateButtonImages();
}

void CPropertyPanel::SetIconSize(int size)
{
    if (!m_departures.HasPresets)
        return;
    m_iconSize = size;
    LoadButtonImages();
    UpdateButtonImages();
}

void CPropertyPanel::OnSavePreset(wxCommandEvent&)
{
    if (!m_departures.HasPresets)
        return;
    CPresetDialogPrompter prompter(m_appTheme);
    std::unique_ptr<CItemProperties> copy(GetRecord().Clone());
    if (!copy) {
        SavePanelPreset(GetRecord().GetItemType(), &GetRecord(), prompter);
        return;
    }
    // What a panel leaves out of a preset is removed from the clone, so the record being edited
    // keeps those values.
    PrepareSavedPreset(*copy);
    SavePanelPreset(GetRecord().GetItemType(), copy.get(), prompter);
}

int CPropertyPanel::TextureSetOf(const CTextureProp& texture) const
{
    // The picker's list counts the sets the way the user sees them.
    if (m_textureSets && !m_textureSets->empty()) {
        // Only the last part of the path is compared: "Textures/Stone" matches the folder "Stone".
        // Null entries are passed over but still counted, so the index fits the picker's list.
        for (size_t i = 0; i < m_textureSets->size(); ++i)
            if ((*m_textureSets)[i] && (*m_textureSets)[i]->GetFolderPath().AfterLast('/') == texture.GetFolder())
                return int(i);
        // No fallback to the library here: its folder index may count differently from this list.
        return -1;
    }
    return m_textureLibrary ? m_textureLibrary->GetFolderIndex(texture.GetFolder(), wxString()) : -1;
}

int CPropertyPanel::TextureOf(const CTextureProp& texture) const
{
    return m_textureLibrary ? m_textureLibrary->FindIndex(texture.GetName(), texture.GetFolder(), wxString()) : -1;
}

void CPropertyPanel::ShowTextureSample(CTextureSample* sample, const CTextureProp& texture) const
{
    if (texture.IsValid(CTextureProp::kName)) {
        sample->SetTextureSet(TextureSetOf(texture));
        sample->SetTexture(TextureOf(texture));
    } else {
        // Only the picture is cleared; the sample's texture set stays as it was.
        sample->SetTexture(-1);
    }
}

CTexturePickerDlg* CPropertyPanel::CreateTexturePicker()
{
    // The panel is the picker's parent and destroys it along with its other children.
    auto* picker = new CTexturePickerDlg;
    picker->SetTextureSets(m_textureSets);
    picker->Create(this, ID_TEXTURE_PICKER_DLG, _("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                   CTexturePickerDlg::kStyle);
    picker->Hide();
    return picker;
}

void CPropertyPanel::ShowTexturePicker(CTexturePickerDlg* picker, CTextureSample* sample, const CTextureProp& texture)
{
    if (!picker || !sample)
        return;
    // Screen coordinates, because the picker is a window of its own and not placed inside the
    // panel.
    const wxRect rect(sample->GetScreenPosition(), sample->GetSize());
    picker->SelectTextureSet(TextureSetOf(texture));
    picker->SelectTexture(TextureOf(texture));
    picker->ShowBelow(rect, false);
}

bool CPropertyPanel::TakePickedTexture(const wxCommandEvent& event, CTexturePickerDlg* picker, CTextureSample* sample,
                                       CTextureProp& texture)
{
    // A panel with several pickers can offer the event to each in turn; false means the pick came
    // from elsewhere and nothing was touched.
    if (!picker || event.GetEventObject() != picker)
        return false;
    // The event's one integer holds both the set and the picture, which these two helpers take
    // apart.
    const int set = PickedTextureSet(event.GetInt());
    const int picture = PickedTexture(event.GetInt());
    if (sample) {
        sample->SetTextureSet(set);
        sample->SetTexture(picture);
    }
    // The set and picture clicked, named from the list the picker shows.
    if (m_textureSets && set >= 0 && size_t(set) < m_textureSets->size() && (*m_textureSets)[size_t(set)]) {
        CTextureSet& shown = *(*m_textureSets)[size_t(set)];
        const std::vector<wxString>& names = shown.GetPictureNames();
        texture.SetFolder(shown.GetFolderPath().AfterLast('/'));
        // A picture index outside the set's names stores an empty name, though the folder is still
        // set.
        texture.SetName(picture >= 0 && size_t(picture) < names.size() ? names[size_t(picture)] : wxString());
    } else if (m_textureLibrary) {
        texture.SetFolder(m_textureLibrary->GetFolderName(set, 0));
        texture.SetName(m_textureLibrary->GetPictureName(picture, set, 0));
    }
    // Nothing is sent from here: the caller still has to put the texture in its record and call
    // NotifyChanged.
    return true;
}
