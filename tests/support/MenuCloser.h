// Closes each popup menu a window shows as soon as it opens, so that the
// modal popup returns to the test; records the ids of the menu's items and
// which of them were enabled when it opened.
#pragma once

#include <wx/menu.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <functional>
#include <vector>

namespace qlmtest {

class MenuCloser {
public:
    explicit MenuCloser(wxWindow* window) : m_window(window)
    {
        m_window->Bind(wxEVT_MENU_OPEN, &MenuCloser::OnOpen, this);
    }
    ~MenuCloser() { m_window->Unbind(wxEVT_MENU_OPEN, &MenuCloser::OnOpen, this); }
    MenuCloser(const MenuCloser&) = delete;
    MenuCloser& operator=(const MenuCloser&) = delete;

    std::vector<int> shownIds;
    std::vector<int> enabledIds;
    int opened = 0;
    // Called as each menu opens, before it is closed.
    std::function<void()> onOpen;

private:
    void OnOpen(wxMenuEvent& event)
    {
        wxMenu* menu = event.GetMenu();
        if (!menu)
            return;
        ++opened;
        if (onOpen)
            onOpen();
        for (size_t i = 0; i < menu->GetMenuItemCount(); ++i) {
            const wxMenuItem* item = menu->FindItemByPosition(i);
            shownIds.push_back(item->GetId());
            if (!item->IsSeparator() && item->IsEnabled())
                enabledIds.push_back(item->GetId());
        }
        // The toolkit's own call that hides a popup menu.
        using Popdown = void (*)(void*);
        if (auto popdown = reinterpret_cast<Popdown>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown")))
            popdown(menu->m_menu);
    }
    wxWindow* m_window;
};

}  // namespace qlmtest
