#include "render/gdiplus/PdfImage.h"

#include "support/PdfPageBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Gdiplus;

namespace {

TEST(PdfImage, ThePageHasTheSizeAskedAndHoldsTheImage)
{
    Bitmap bitmap(1500, 1500, PixelFormat32bppPARGB);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    std::string document;
    const PdfWriteResult result = WriteImagePdf(bitmap, 1500 * 72.0 / 300, 1500 * 72.0 / 300, document);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(document.substr(0, 5), "%PDF-");
    const auto box = qlmtest::PdfMediaBox(document);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (std::array<double, 4>{0, 0, 360, 360}));
    // One image, drawn once.
    EXPECT_NE(document.find("/Subtype /Image"), std::string::npos);
    EXPECT_NE(document.find("/Width 1500"), std::string::npos);
    EXPECT_EQ(document.find("/SMask"), std::string::npos);
}

TEST(PdfImage, PageSidesOutside3To14400PointsAreRefused)
{
    Bitmap bitmap(4, 4, PixelFormat32bppPARGB);
    const struct {
        double w, h;
        bool ok;
    } cases[] = {
        {3, 3, true},          {14400, 14400, true}, {0.24, 360, false},
        {360, 2.99, false},    {14400.5, 10, false}, {std::numeric_limits<double>::quiet_NaN(), 10, false},
    };
    for (const auto& c : cases) {
        std::string document = "left over";
        const PdfWriteResult result = WriteImagePdf(bitmap, c.w, c.h, document);
        EXPECT_EQ(result.ok, c.ok) << c.w << " x " << c.h;
        if (!c.ok) {
            EXPECT_TRUE(document.empty());
            EXPECT_EQ(result.status, -1);
            EXPECT_FALSE(result.reason.empty());
        }
    }
}

}  // namespace
