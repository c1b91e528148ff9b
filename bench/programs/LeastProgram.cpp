// The least program on the toolkit, the measure the program's start-up is
// held against: a frame with a menu bar, a status bar and a client window
// that paints itself, and nothing else. With QLM_FIRST_PAINT_FD naming an
// open descriptor it writes one byte to it when its client window is first
// painted, as the program does for its main frame.
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <cstdlib>

#include <unistd.h>

namespace {

class Canvas : public wxWindow {
public:
    explicit Canvas(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        const char* named = std::getenv("QLM_FIRST_PAINT_FD");
        m_fd = named ? std::atoi(named) : -1;
        Bind(wxEVT_PAINT, &Canvas::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(GetClientRect());
        dc.DrawText(wxS("Least"), 10, 10);
        if (m_fd > 2) {
            const char byte = 'p';
            if (::write(m_fd, &byte, 1) < 0) {
                // Nobody is listening any more.
            }
            ::close(m_fd);
            m_fd = -1;
        }
    }
    int m_fd;
};

class LeastApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Least"), wxDefaultPosition, wxSize(1200, 900));
        auto* file = new wxMenu;
        file->Append(wxID_NEW);
        file->Append(wxID_OPEN);
        file->Append(wxID_SAVE);
        file->AppendSeparator();
        file->Append(wxID_EXIT);
        auto* edit = new wxMenu;
        edit->Append(wxID_UNDO);
        edit->Append(wxID_REDO);
        auto* help = new wxMenu;
        help->Append(wxID_ABOUT);
        auto* bar = new wxMenuBar;
        bar->Append(file, wxS("&File"));
        bar->Append(edit, wxS("&Edit"));
        bar->Append(help, wxS("&Help"));
        frame->SetMenuBar(bar);
        frame->CreateStatusBar();
        new Canvas(frame);
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(LeastApp);
