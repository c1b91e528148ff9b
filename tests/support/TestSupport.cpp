#include "support/TestSupport.h"

#include <wx/dialog.h>

#include <cmath>

namespace Gdiplus {

void PrintTo(const PointF& p, std::ostream* os)
{
    *os << "(" << p.X << ", " << p.Y << ")";
}

}  // namespace Gdiplus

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

::testing::AssertionResult PointNear(const Gdiplus::PointF& actual, const Gdiplus::PointF& expected, double tolerance)
{
    if (std::fabs(double(actual.X) - expected.X) <= tolerance && std::fabs(double(actual.Y) - expected.Y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ") is not within " << tolerance
                                         << " of (" << expected.X << ", " << expected.Y << ")";
}

Gdiplus::ARGB PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

}  // namespace qlmtest
