// A render's progress shown in a progress dialog: the steps move its bar,
// the texts (only when shown) replace its message, and its Skip button
// stops the render. Without a dialog nothing is shown and nothing stops.
#pragma once

#include "maprender/RenderProgress.h"

class wxGenericProgressDialog;

class CProgressDialogReport : public CRenderProgress {
public:
    CProgressDialogReport(wxGenericProgressDialog* dialog, bool showMessages) : m_dialog(dialog), m_show(showMessages)
    {
    }

    void Message(const wxString& text) override;
    bool Step(int position) override;
    bool IsStopped() const override;

private:
    wxGenericProgressDialog* m_dialog;
    bool m_show;
};
