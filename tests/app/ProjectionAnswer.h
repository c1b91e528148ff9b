// A user's answer to Map > Projection Options...: the projection type
// chosen and OK pressed, and Yes to every question and notice that follows.
#pragma once

#include "support/GuiTestSupport.h"
#include "ui/ProjectionDlg.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace qlmtest::firstuse {

inline int AnswerProjection(wxDialog* dialog, int type)
{
    if (dynamic_cast<wxMessageDialog*>(dialog))
        return int(wxID_YES);
    dialog->InitDialog();
    qlmtest::Choose(dialog, ID_PROJECTION_TYPE, type);
    return qlmtest::PressButton(dialog, ID_PROJECTION_OK);
}

}  // namespace qlmtest::firstuse
