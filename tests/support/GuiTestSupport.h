// Helpers of the GUI test program (the tests named *GuiTest.cpp), which runs
// with a display and a wx application: answering modal dialogs, running the
// event loop until something has happened, and reading back what the X
// server shows.
#pragma once

// No X11 header here: their macros (None, Bool, Status) break GoogleTest's
// and the drawing layer's names, in every test that includes this one and in
// the files after it in a unity batch. A test that talks to the X server
// itself includes them last.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/numformatter.h>
#include <wx/string.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <utility>
#include <vector>

class wxDialog;
struct _XImage;

namespace qlmtest {

// Lets one dialog run its own modal loop, shown as a person meets it: every
// answering hook lets through the first dialog that pick accepts, and once
// the dialog is on the screen, user plays the person from inside its loop
// (keys and clicks sent through the X server, each waited for with
// PumpUntil). A dialog still open after user ends with kLeftOpen, so that a
// key that did nothing fails the test instead of hanging it. Dialogs that
// open meanwhile (a message after OK) are answered by the hooks as usual.
// A run that sends no keys (focused false) plays the user as soon as the
// dialog is on the screen, focus or none: some dialogs give it to no
// window of the program's.
class RealModalRun {
public:
    static constexpr int kLeftOpen = -2;
    RealModalRun(std::function<bool(wxDialog*)> pick, std::function<void(wxDialog*)> user, bool focused = true);
    ~RealModalRun();
    RealModalRun(const RealModalRun&) = delete;
    RealModalRun& operator=(const RealModalRun&) = delete;

    bool Ran() const { return m_dialog != nullptr; }
    // For the hooks: true when the dialog is the one to let through (its run
    // is then arranged).
    static bool LetsThrough(wxDialog* dialog);

private:
    void Play(wxDialog* dialog);

    std::function<bool(wxDialog*)> m_pick;
    std::function<void(wxDialog*)> m_user;
    bool m_focused;
    wxDialog* m_dialog = nullptr;
};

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

// Answers every modal dialog through a script that plays the user (fills in
// controls, presses buttons: see PressButton) before the hook answers with
// the id the script returns, or, for a script that returns nothing, with a
// preset id. Records the titles like DialogAnswerHook. A dialog opened from
// within a script (a question after a button press) comes to the same
// script.
class UserHook : public DialogAnswerHook {
public:
    using Script = std::function<int(wxDialog*)>;
    UserHook(int answer, std::function<void(wxDialog*)> user)
        : DialogAnswerHook(answer), m_script([user = std::move(user), answer](wxDialog* dialog) {
              if (user)
                  user(dialog);
              return answer;
          })
    {
    }
    explicit UserHook(Script script) : DialogAnswerHook(wxID_CANCEL), m_script(std::move(script)) {}

protected:
    int Enter(wxDialog* dialog) override
    {
        DialogAnswerHook::Enter(dialog);
        return RealModalRun::LetsThrough(dialog) ? int(wxID_NONE) : m_script(dialog);
    }

private:
    Script m_script;
};

// Keeps the errors and warnings sent to the toolkit's log while it lives,
// each of which the program shows in a message box of its own.
class ToldLog : public wxLog {
public:
    ToldLog() : m_old(wxLog::SetActiveTarget(this)) {}
    ~ToldLog() override { wxLog::SetActiveTarget(m_old); }
    const std::vector<wxString>& Told() const { return m_told; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            m_told.push_back(text);
    }

private:
    wxLog* m_old;
    std::vector<wxString> m_told;
};

// Presses a button of a dialog that the hook holds (the dialog is not really
// shown: a handler's EndModal only sets its return code) and returns that
// code, the answer the dialog would give.
int PressButton(wxDialog* dialog, int id);

// The message of a message box (empty for other dialogs).
wxString MessageOf(wxDialog* dialog);

// A user's touch on a dialog's control (the descendant of that id), sent
// as the control itself sends it: the choice's entry selected, the check
// box set, the focus leaving the field.
void Choose(wxWindow* dialog, int id, int selection);
void Tick(wxWindow* dialog, int id, bool on);
void LoseFocus(wxWindow* dialog, int id);
// A mouse event of that type at a client point of the window, handled by
// it at once, the left button held or not.
void SendMouse(wxWindow* window, wxEventType type, double x, double y, bool leftDown);
// A radio button of the dialog chosen as a click does (it must be enabled).
void PickRadio(wxWindow* dialog, int id);

// The mouse wheel turned by notches (positive away from the user, which
// scrolls up) with the pointer at the screen point, through the X server
// as a mouse turns it, so that the toolkit's own widgets answer it as they
// answer a mouse. False when the server takes no such input.
bool TurnWheelAt(const wxPoint& screen, int notches);

// The descendant window (at any depth, the window itself left out) of that
// id and class: a dialog may share its id with one of its controls.
template <class T>
T* FindChild(wxWindow* window, int id)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* found = dynamic_cast<T*>(child); found && child->GetId() == id)
            return found;
        if (T* found = FindChild<T>(child, id))
            return found;
    }
    return nullptr;
}

// Runs the event loop until done() holds, waiting for events rather than
// sleeping; gives up after a bounded number of waits.
inline bool PumpUntil(const std::function<bool()>& done)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 200; ++i) {
        if (done())
            return true;
        loop.DispatchTimeout(25);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return done();
}

// Lets events already queued (follow-up paints, configure notices) run.
inline void Settle()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20 && loop.DispatchTimeout(10) == 1; ++i)
        wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Pending events, then what they queued in turn, then what is left.
inline void Flush()
{
    wxTheApp->ProcessPendingEvents();
    Settle();
    wxTheApp->ProcessPendingEvents();
}

// Counts the paints of the window it is pushed on as an event handler
// (PushEventHandler), and lets each go on to the window's own handlers.
class CPaintCount : public wxEvtHandler {
public:
    CPaintCount()
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
    }
    int paints = 0;
};

struct Rgb {
    int r, g, b;
};

// Moves the pointer onto the screen's pixel at of the window's client area
// (in the screen's own pixels, as CScreenPixels counts them).
void MovePointerTo(wxWindow* window, const wxPoint& at);

// The colours the X server shows for a window's client area, in the screen's
// own pixels (at scale 2 twice the window's units each way).
class CScreenPixels {
public:
    explicit CScreenPixels(wxWindow* window);
    ~CScreenPixels();
    CScreenPixels(const CScreenPixels&) = delete;
    CScreenPixels& operator=(const CScreenPixels&) = delete;

    bool IsValid() const { return m_image != nullptr; }
    wxSize GetSize() const { return m_size; }
    Rgb At(int x, int y) const;

    // A channel's mask as its shift and the mask shifted down.
    struct ChannelBits {
        int shift = 0;
        unsigned long mask = 0;
    };

private:
    wxPoint m_origin;
    wxSize m_size;
    _XImage* m_image = nullptr;
    ChannelBits m_red, m_green, m_blue;
};

// What a notes export tells of the note of that title, too long for the
// note editor, whose title alone it wrote (the limit in the user's digits).
inline wxString NoteWrittenByItsTitleAloneMessage(const wxString& title, size_t limit)
{
    return wxS("This note is stored in more than the ") +
           wxNumberFormatter::ToString(static_cast<wxULongLong_t>(limit), wxNumberFormatter::Style_WithThousandsSep) +
           wxS(" characters a note may take to be written, and the page holds its title alone:\n\"") + title +
           wxS("\"");
}

}  // namespace qlmtest
