// Drawing a statement page for the window's preview, with either engine:
// the page's size at the resolution asked for, ink where the page prints
// text, and an empty image with a reason for what cannot be drawn.

#include "extractor_fixture.h"

#include "pdfparser/extraction/pagerender.h"
#include "pdfparser/extraction/pdflibraries.h"

#include <algorithm>

namespace {

class PageRender : public ::testing::TestWithParam<int> { };

// Dark pixels of the image.
int Ink(const TPageImage& image)
{
    int dark = 0;
    for (std::size_t i = 0; i + 2 < image.Rgb.size(); i += 3)
        dark += (image.Rgb[i] + image.Rgb[i + 1] + image.Rgb[i + 2]) / 3 < 100 ? 1 : 0;
    return dark;
}

TEST_P(PageRender, APageIsDrawnAtTheResolutionAskedFor)
{
    const auto engine = std::uint8_t(GetParam());
    QString error;
    const TPageImage small = RenderStatementPage(engine, FixturePath("multipage.pdf"), 2, 36, &error);
    ASSERT_FALSE(small.Empty()) << error.toStdString();
    const TPageImage large = RenderStatementPage(engine, FixturePath("multipage.pdf"), 2, 72, &error);
    ASSERT_FALSE(large.Empty()) << error.toStdString();
    EXPECT_EQ(large.Rgb.size(), std::size_t(large.Width) * std::size_t(large.Height) * 3);
    EXPECT_NEAR(large.Width, small.Width * 2, 2);
    EXPECT_NEAR(large.Height, small.Height * 2, 2);
    // At 72 dpi a pixel is a point: a Letter or A4 page, either way up.
    EXPECT_GT(std::min(large.Width, large.Height), 580);
    EXPECT_LT(std::min(large.Width, large.Height), 620);
    EXPECT_GT(std::max(large.Width, large.Height), 780);
    EXPECT_LT(std::max(large.Width, large.Height), 850);
    EXPECT_GT(Ink(large), 20) << "the page's text is drawn";
}

TEST_P(PageRender, WhatCannotBeDrawnIsEmptyWithAReason)
{
    const auto engine = std::uint8_t(GetParam());
    const char* files[] = { "protected.pdf", "bad_random.pdf" };
    for (const char* name : files) {
        QString error;
        EXPECT_TRUE(RenderStatementPage(engine, FixturePath(name), 1, 72, &error).Empty()) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    QString error;
    EXPECT_TRUE(RenderStatementPage(engine, FixturePath("multipage.pdf"), 99, 72, &error).Empty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(RenderStatementPage(engine, FixturePath("multipage.pdf"), 1, 0, &error).Empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PageRender, ::testing::Values(kMuPDFLibrary, kPopplerLibrary),
    [](const ::testing::TestParamInfo<int>& info) {
        return info.param == kMuPDFLibrary ? std::string("MuPDF") : std::string("Poppler");
    });

} // namespace
