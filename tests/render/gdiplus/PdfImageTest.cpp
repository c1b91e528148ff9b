/*
 * Writes PDF documents into a string in memory and checks them by searching their text and by
 * reading page boxes and page counts. WriteImagePdf makes a page for one bitmap in a single call.
 * PdfPages takes the string at construction, then BeginPage, the paints for that page, and Finish,
 * whose result says whether a document came out. In the refusals tested here the string ends up
 * empty, with a reason in the result where that is checked.
 */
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
    // 1500 pixels at 300 to the inch are 5 inches, and at 72 points to the inch that makes the 360
    // points expected of each side.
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
    // Both limits are themselves allowed, and one bad side is enough to refuse the page. NaN
    // compares false with everything, so a plain "below 3 or above 14400" test would let it
    // through.
    const struct {
        double w, h;
        bool ok;
    } cases[] = {
        {3, 3, true},          {14400, 14400, true}, {0.24, 360, false},
        {360, 2.99, false},    {14400.5, 10, false}, {std::numeric_limits<double>::quiet_NaN(), 10, false},
    };
    for (const auto& c : cases) {
        // The string starts filled, so finding it empty shows that the refusal cleared it.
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

// Pages of their own sizes, each in units of its own: the first page's box,
// one page object a page, and the bitmaps as painted at their places.
TEST(PdfPages, EachPageHasItsSizeAndTheBitmapsPaintedOnIt)
{
    Bitmap bitmap(20, 10, PixelFormat32bppPARGB);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    std::string document = "left over";
    PdfPages pages(document);
    EXPECT_TRUE(document.empty());
    EXPECT_FALSE(pages.PaintBitmap(bitmap, 0, 0, 20, 10, 1, 1)) << "no page begun";
    // One unit is 0.72 points here, so the page of 288 x 216 points measures 400 x 300 units.
    ASSERT_TRUE(pages.BeginPage(288, 216, 72.0 / 100, 72.0 / 100));
    EXPECT_TRUE(pages.PaintBitmap(bitmap, 10, 10, 20, 10, 2, 2));
    // A refused paint does not spoil the document: Finish still succeeds below, unlike after a
    // refused page.
    EXPECT_FALSE(pages.PaintBitmap(bitmap, 10, 10, 0, 10, 2, 2)) << "a part of no width";
    ASSERT_TRUE(pages.BeginPage(216, 288, 72.0 / 100, 72.0 / 100));
    EXPECT_TRUE(pages.PaintBitmap(bitmap, 0, 0, 20, 10, 1, 1));
    const PdfWriteResult result = pages.Finish();
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(document.substr(0, 5), "%PDF-");
    EXPECT_EQ(qlmtest::PdfPageCount(document), 2);
    const auto box = qlmtest::PdfMediaBox(document);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (std::array<double, 4>{0, 0, 288, 216}));
    // The box read above is the first page's, so the second page's is looked up as text, spacing
    // included.
    EXPECT_NE(document.find("/MediaBox [ 0 0 216 288 ]"), std::string::npos);
}

TEST(PdfPages, ARefusedPageOrNoPageLeavesNoDocument)
{
    const struct {
        const char* name;
        double w, h, unit;
    } refused[] = {
        {"page too small", 2.9, 100, 1},
        {"page too large", 100, 14401, 1},
        {"no unit", 100, 100, 0},
        {"unit no number", 100, 100, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        std::string document;
        PdfPages pages(document);
        // A good page comes first, so the refusal has to discard a document already begun.
        ASSERT_TRUE(pages.BeginPage(100, 100, 1, 1));
        EXPECT_FALSE(pages.BeginPage(c.w, c.h, c.unit, c.unit));
        // Once refused, the document stays refused.
        EXPECT_FALSE(pages.BeginPage(100, 100, 1, 1));
        const PdfWriteResult result = pages.Finish();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.status, -1);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_TRUE(document.empty());
    }
    std::string document;
    PdfPages none(document);
    const PdfWriteResult result = none.Finish();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(document.empty());
}

}  // namespace
