// Helpers of the GUI test program (the tests named *GuiTest.cpp), which runs
// with a display and a wx application.
#pragma once

#include "support/TestSupport.h"

#include <wx/defs.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <vector>

class wxDialog;

namespace qlmtest {

// Answers every modal dialog with a preset id instead of waiting for a
// person, and records the titles of the dialogs it answered.
class DialogAnswerHook : public wxModalDialogHook {
public:
    explicit DialogAnswerHook(int answer = wxID_OK) : m_answer(answer) { Register(); }
    ~DialogAnswerHook() override { Unregister(); }
    void SetAnswer(int answer) { m_answer = answer; }
    const std::vector<wxString>& Answered() const { return m_titles; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    std::vector<wxString> m_titles;
};

}  // namespace qlmtest
