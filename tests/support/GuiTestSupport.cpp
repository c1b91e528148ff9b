/*
 * Plays the person at the dialogs and reads back the screen for the GUI tests. A modal dialog
 * reaches a hook's Enter, which either returns a preset answer or, through LetsThrough, lets the
 * dialog run its own loop with Play queued inside it. The control helpers set a control's state
 * and then hand its handler the matching event, so the program's reaction has finished when they
 * return. Wheel turns and pointer moves go through the X server instead, so their effects arrive
 * only once the event loop runs.
 */
#include "support/GuiTestSupport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qlmtest {

int DialogAnswerHook::Enter(wxDialog* dialog)
{
    m_titles.push_back(dialog ? dialog->GetTitle() : wxString());
    // wxID_NONE tells the toolkit to go on and show the dialog. The title is kept either way, so a
    // dialog let through is listed too.
    return RealModalRun::LetsThrough(dialog) ? int(wxID_NONE) : m_answer;
}

namespace {

// The run that the hooks ask: the one built last, or none. A run that ends clears it only if it is
// still its own.
RealModalRun* g_realRun = nullptr;

}  // namespace

RealModalRun::RealModalRun(std::function<bool(wxDialog*)> pick, std::function<void(wxDialog*)> user, bool focused)
    : m_pick(std::move(pick)), m_user(std::move(user)), m_focused(focused)
{
    g_realRun = this;
}

RealModalRun::~RealModalRun()
{
    if (g_realRun == this)
        g_realRun = nullptr;
}

bool RealModalRun::LetsThrough(wxDialog* dialog)
{
    RealModalRun* run = g_realRun;
    if (!run || !dialog)
        return false;
    // Several hooks, or one hook twice, may ask about the same dialog. Later questions get the
    // same answer without calling pick again or queueing a second Play.
    if (run->m_dialog)
        return run->m_dialog == dialog;
    if (!run->m_pick(dialog))
        return false;
    run->m_dialog = dialog;
    // The modal loop has not started yet, so Play is queued for that loop to run. It holds a bare
    // pointer to the run, which must outlive the dialog's loop.
    dialog->CallAfter([run, dialog] { run->Play(dialog); });
    return true;
}

void RealModalRun::Play(wxDialog* dialog)
{
    // Mapped and given the keyboard focus by the toolkit; on top of the
    // windows (no window manager keeps it above a frame raised meanwhile).
    dialog->Raise();
    PumpUntil([this, dialog] {
        wxWindow* focus = wxWindow::FindFocus();
        return dialog->IsShownOnScreen() && (!m_focused || (focus && wxGetTopLevelParent(focus) == dialog));
    });
    Settle();
    if (m_user)
        m_user(dialog);
    // Not modal any more means that user already closed the dialog, whose own return code then
    // stands.
    if (dialog->IsModal())
        dialog->EndModal(kLeftOpen);
    // A dialog that ended while user waited in a loop of its own could not
    // stop its modal loop then: it stops now (asking twice is harmless).
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->ScheduleExit(dialog->GetReturnCode());
}

int PressButton(wxDialog* dialog, int id)
{
    // Clears the code of an earlier press: a handler that leaves the dialog open gives wxID_NONE.
    dialog->SetReturnCode(wxID_NONE);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
    return dialog->GetReturnCode();
}

wxString MessageOf(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    return box ? box->GetMessage() : wxString();
}

void Choose(wxWindow* dialog, int id, int selection)
{
    wxChoice* choice = FindChild<wxChoice>(dialog, id);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(choice, nullptr) << id;
    // Setting the selection from code sends no event, hence the one made by hand below.
    choice->SetSelection(selection);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetInt(selection);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
}

void Tick(wxWindow* dialog, int id, bool on)
{
    wxCheckBox* box = FindChild<wxCheckBox>(dialog, id);
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(on);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

void PickRadio(wxWindow* dialog, int id)
{
    auto* button = FindChild<wxRadioButton>(dialog, id);
    ASSERT_TRUE(button && button->IsEnabled()) << id;
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetInt(1);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void LoseFocus(wxWindow* dialog, int id)
{
    wxWindow* field = FindChild<wxWindow>(dialog, id);
    ASSERT_NE(field, nullptr) << id;
    wxFocusEvent event(wxEVT_KILL_FOCUS, id);
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
}

void SendMouse(wxWindow* window, wxEventType type, double x, double y, bool leftDown)
{
    wxMouseEvent event(type);
    event.m_x = int(x);
    event.m_y = int(y);
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

namespace {

// Mask 0xFF0000 gives shift 16 and mask 0xFF. A zero mask stays 0, which Channel reads as 0.
CScreenPixels::ChannelBits BitsOf(unsigned long mask)
{
    CScreenPixels::ChannelBits bits;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++bits.shift;
    }
    bits.mask = mask;
    return bits;
}

// Scales a channel to 0..255, rounding down: with a 5-bit mask of 31, 16 gives 16 * 255 / 31 = 131
// and 31 gives 255.
int Channel(unsigned long pixel, const CScreenPixels::ChannelBits& bits)
{
    return bits.mask ? int(((pixel >> bits.shift) & bits.mask) * 255 / bits.mask) : 0;
}

}  // namespace

bool TurnWheelAt(const wxPoint& screen, int notches)
{
    // The test extension of the server, as the toolkit's input simulator
    // reaches it (its headers are not installed).
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    // Looked up on the first call and kept until the process ends.
    static void* const library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    static const auto fake =
        library ? reinterpret_cast<FakeButton>(dlsym(library, "XTestFakeButtonEvent")) : FakeButton(nullptr);
    if (!fake)
        return false;
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    Display* display = wxGetX11Display();
    // Buttons 4 and 5 are the wheel's turns up and down.
    const unsigned int button = notches > 0 ? 4 : 5;
    // One press and release per notch: -3 clicks button 5 three times, 0 clicks nothing.
    for (int i = 0; i < std::abs(notches); ++i) {
        fake(display, button, True, 0);
        fake(display, button, False, 0);
    }
    XFlush(display);
    return true;
}

CScreenPixels::CScreenPixels(wxWindow* window)
{
    Display* display = wxGetX11Display();
    // Waits until the server has handled the drawing already sent, or the picture could miss it.
    XSync(display, False);
    // The screen's own pixels: at scale 2 a window unit is two of them.
    const int scale = std::max(1, int(std::lround(window->GetContentScaleFactor())));
    m_origin = window->GetScreenPosition() * scale;
    m_size = window->GetClientSize() * scale;
    // Read from the root window, so whatever covers the window is in the picture too.
    m_image = XGetImage(display, DefaultRootWindow(display), m_origin.x, m_origin.y, m_size.x, m_size.y, AllPlanes,
                        ZPixmap);
    // Without an image IsValid is false, and At must not be called.
    if (m_image) {
        m_red = BitsOf(m_image->red_mask);
        m_green = BitsOf(m_image->green_mask);
        m_blue = BitsOf(m_image->blue_mask);
    }
}

void MovePointerTo(wxWindow* window, const wxPoint& at)
{
    Display* display = wxGetX11Display();
    const int scale = std::max(1, int(std::lround(window->GetContentScaleFactor())));
    // Only the corner is scaled, since at is already in screen pixels: at scale 2 a corner of
    // (100, 50) and at (3, 4) give (203, 104).
    const wxPoint corner = window->ClientToScreen(wxPoint(0, 0)) * scale;
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, corner.x + at.x, corner.y + at.y);
    XSync(display, False);
}

CScreenPixels::~CScreenPixels()
{
    if (m_image)
        XDestroyImage(m_image);
}

// The point is not checked: x and y must lie within GetSize.
Rgb CScreenPixels::At(int x, int y) const
{
    // A screen of 24 or 32 bits in the machine's own byte order (what Xvfb
    // and desktops give) is read straight from the image's rows; the X
    // library's reader otherwise.
    constexpr int kOwnOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    unsigned long p = 0;
    if (m_image->bits_per_pixel == 32 && m_image->byte_order == kOwnOrder) {
        uint32_t word = 0;
        // Rows may be padded, so the step is bytes_per_line: with 400 of them, (3, 2) starts at
        // byte 812.
        std::memcpy(&word, m_image->data + size_t(y) * size_t(m_image->bytes_per_line) + size_t(x) * 4, 4);
        p = word;
    } else {
        p = XGetPixel(m_image, x, y);
    }
    return {Channel(p, m_red), Channel(p, m_green), Channel(p, m_blue)};
}

}  // namespace qlmtest
