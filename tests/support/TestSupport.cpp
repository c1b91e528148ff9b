#include "support/TestSupport.h"

#include <wx/dialog.h>

namespace qlmtest {

void GdiplusEnvironment::SetUp()
{
    ASSERT_EQ(Gdiplus::EnsureStartup(), Gdiplus::Ok);
}

int DialogAnswerHook::Enter(wxDialog* dialog)
{
    m_titles.push_back(dialog ? dialog->GetTitle() : wxString());
    return m_answer;
}

Gdiplus::ARGB PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

}  // namespace qlmtest
