#include "ui/PropertyPanel.h"

#include "library/PresetSave.h"
#include "records/ItemProperties.h"
#include "ui/ResourceBitmap.h"
#include "ui/SavePresetDlg.h"
#include "ui/ThemeColors.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/timer.h>

namespace {

// The toolkit's timer, owned by the panel under the panel's timer id.
class CToolkitChangeTimer : public CPanelChangeTimer {
public:
    explicit CToolkitChangeTimer(wxEvtHandler* owner) : m_timer(owner, CPropertyPanel::kChangeTimerId) {}
    void Start(int milliseconds) override { m_timer.StartOnce(milliseconds); }
    void Stop() override { m_timer.Stop(); }
    bool IsRunning() const override { return m_timer.IsRunning(); }

private:
    wxTimer m_timer;
};

}  // namespace

CPropertyPanel::CPropertyPanel() : m_timer(std::make_unique<CToolkitChangeTimer>(this))
{
    Bind(wxEVT_TIMER, &CPropertyPanel::OnTimerEvent, this, kChangeTimerId);
}

CPropertyPanel::~CPropertyPanel()
{
    m_timer->Stop();
}

void CPropertyPanel::SetChangeTimer(std::unique_ptr<CPanelChangeTimer> timer)
{
    m_timer->Stop();
    m_timer = std::move(timer);
}

bool CPropertyPanel::IsChangePending() const
{
    return m_timer->IsRunning();
}

void CPropertyPanel::NotifyChanged(int kind, bool delayed)
{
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
    m_timer->Stop();
    if (!GetParent())
        return;
    CViewHost* host = GetViewHost();
    wxEvtHandler* frame = host ? host->GetEventSink() : nullptr;
    if (!frame)
        return;
    // The frame reads the panel's own record during the call.
    CItemPropertiesEvent changed = CItemPropertiesEvent::Lend(unsigned(m_changeKind), GetRecord(), {});
    frame->ProcessEvent(changed);
}

wxBoxSizer* CPropertyPanel::CreateSavePresetRow(wxWindowID buttonId, wxWindowID lineId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_savePreset = new wxBitmapButton(this, buttonId, wxBitmap(16, 16), wxDefaultPosition, wxDefaultSize,
                                      wxBU_AUTODRAW);
    m_savePreset->SetToolTip(_("Save Preset"));
    row->Add(m_savePreset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* line = new wxStaticLine(this, lineId, wxDefaultPosition, wxSize(FromDIP(180), -1), wxLI_HORIZONTAL);
    row->Add(line, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    Bind(wxEVT_BUTTON, &CPropertyPanel::OnSavePreset, this, buttonId);
    LoadButtonImages();
    if (m_saveImage.IsOk())
        m_savePreset->SetBitmapLabel(m_saveImage);
    return row;
}

void CPropertyPanel::LoadButtonImages()
{
    static const wchar_t* const kSuffixes[] = {L"", L"MD", L"LG"};
    if (m_iconSize < 0 || m_iconSize > 2)
        return;
    const wxString set = m_iconColor == 0 ? wxS("Blue") : wxS("Orange");
    m_saveImage =
        LoadResourceBitmap(wxS("/Dialog Buttons/") + set + wxS("/Save") + kSuffixes[m_iconSize] + wxS(".png"));
}

void CPropertyPanel::UpdateButtonImages()
{
    if (!m_savePreset || !m_saveImage.IsOk())
        return;
    m_savePreset->SetBitmapLabel(m_saveImage);
    m_savePreset->SetBitmapPosition(wxLEFT);
    m_savePreset->SetBitmapDisabled(wxBitmap(m_saveImage.ConvertToImage().ConvertToDisabled(255)));
    m_savePreset->SetSize(m_savePreset->GetBestSize());
    if (GetSizer())
        GetSizer()->Fit(this);
    Refresh();
}

void CPropertyPanel::SetAppTheme(int theme)
{
    m_appTheme = theme;
    const wxColour background = CThemeColors::GetWindowBackground(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    SetBackgroundColour(background);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
    }
    Refresh();
}

void CPropertyPanel::SetAppColor(int color)
{
    m_iconColor = color;
    LoadButtonImages();
    UpdateButtonImages();
}

void CPropertyPanel::SetIconSize(int size)
{
    m_iconSize = size;
    LoadButtonImages();
    UpdateButtonImages();
}

void CPropertyPanel::OnSavePreset(wxCommandEvent&)
{
    CPresetDialogPrompter prompter(m_appTheme);
    SavePanelPreset(GetRecord().GetItemType(), &GetRecord(), prompter);
}
