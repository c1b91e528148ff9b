// The frame of the property panels with colour buttons of their own and a
// Let Light Through switch (walls, openings; bridges have no switch): the
// buttons take the panel's theme and icon colour set, the switch the Light
// image of its icon size and colour set, and each colour shows its record value opaque, or leaves the
// button as it was where the selection differs.
#pragma once

#include "ui/PropertyPanel.h"
#include "ui/ResourceBitmap.h"
#include "ui/panels/PanelColours.h"
#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/bitmap.h>
#include <wx/clrpicker.h>
#include <wx/tglbtn.h>

#include <cstdint>
#include <vector>

template <class Record>
class TColourLightPanel : public TPropertyPanel<Record> {
public:
    void SetAppTheme(int theme) override
    {
        CPropertyPanel::SetAppTheme(theme);
        for (wxColourPickerInvalidCtrl* button : m_colours)
            button->SetAppTheme(theme);
    }
    void SetAppColor(int color) override
    {
        CPropertyPanel::SetAppColor(color);
        for (wxColourPickerInvalidCtrl* button : m_colours)
            button->SetAppColor(color);
        ShowLightImage();
    }
    void SetIconSize(int size) override
    {
        CPropertyPanel::SetIconSize(size);
        ShowLightImage();
    }

    wxColourPickerInvalidCtrl* GetColourButton(wxWindowID id) const
    {
        for (wxColourPickerInvalidCtrl* button : m_colours)
            if (button->GetId() == id)
                return button;
        return nullptr;
    }
    wxBitmapToggleButton* GetLetLightThrough() const { return m_light; }
    const wxBitmap& GetLightImage() const { return m_lightImage; }

protected:
    // A colour button whose picks go to OnColour.
    wxColourPickerInvalidCtrl* AddColour(wxWindow* parent, wxWindowID id)
    {
        auto* button = new wxColourPickerInvalidCtrl(this->GetAppTheme(), this->GetAppColor(), parent, id, *wxBLACK,
                                                     wxDefaultPosition, this->FromDIP(wxSize(55, 26)));
        m_colours.push_back(button);
        this->Bind(wxEVT_COLOURPICKER_CHANGED, &TColourLightPanel::OnColour, this, id);
        return button;
    }
    // The Let Light Through switch (pressed: light passes), its clicks to
    // OnLetLightThrough.
    wxBitmapToggleButton* AddLightSwitch(wxWindowID id)
    {
        LoadDialogButtonBitmap(wxS("Light"), this->GetAppColor(), this->GetIconSize(), m_lightImage);
        m_light = new wxBitmapToggleButton(this, id, m_lightImage.IsOk() ? m_lightImage : BlankButtonBitmap(),
                                           wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        m_light->SetToolTip(_("Let Light Through"));
        this->Bind(wxEVT_TOGGLEBUTTON, &TColourLightPanel::OnLetLightThrough, this, id);
        return m_light;
    }
    // Every button shows its colour (value gives it and whether it is
    // valid).
    template <class Value>
    void LoadColours(Value value)
    {
        for (wxColourPickerInvalidCtrl* button : m_colours) {
            uint32_t argb = 0;
            if (value(button->GetId(), argb))
                button->SetColour(PanelColourOf(argb));
            else
                button->SetInvalid();
        }
    }
    // The colours, and the switch shows the record's light.
    template <class Value>
    void LoadColoursAndLight(Value value)
    {
        LoadColours(value);
        LoadLight();
    }
    // A panel without the switch (a wall tower's) shows no light.
    void LoadLight()
    {
        const Record& r = this->m_properties;
        if (m_light)
            m_light->SetValue(r.IsValid(CItemProperties::kLightBlocking) && !r.GetLightBlocking());
    }
    virtual void OnColour(wxColourPickerEvent& event) = 0;
    // By default the record's light taken from the switch and sent.
    virtual void OnLetLightThrough(wxCommandEvent&)
    {
        this->m_properties.SetLightBlocking(!m_light->GetValue());
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }

    std::vector<wxColourPickerInvalidCtrl*> m_colours;
    wxBitmapToggleButton* m_light = nullptr;

private:
    void ShowLightImage()
    {
        LoadDialogButtonBitmap(wxS("Light"), this->GetAppColor(), this->GetIconSize(), m_lightImage);
        if (m_light && m_lightImage.IsOk())
            ShowButtonImage(*m_light, m_lightImage);
    }

    wxBitmap m_lightImage;
};
