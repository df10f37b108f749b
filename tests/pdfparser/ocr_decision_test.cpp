// The per-page choice between a page's text layer and its image, the
// recognition settings' values, and the resolution a page is drawn at.

#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/ocr/ocroptions.h"
#include "pdfparser/ocr/pagedecision.h"
#include "pdfparser/ocr/pagerecognition.h"

#include <gtest/gtest.h>

namespace {

// Builds a survey by hand, so that DecidePage can be tested without a PDF or an engine. One image
// or more is taken to cover the whole page (ImageCover 1.0); ImageDpi keeps its default.
// `complete` false stands for an engine that cannot tell whether the page has images.
TPageInk Ink(int visible, int invisible, int unreadable, int images, bool complete = true)
{
    TPageInk ink;
    ink.VisibleGlyphs = visible;
    ink.InvisibleGlyphs = invisible;
    ink.UnreadableGlyphs = unreadable;
    ink.Images = images;
    ink.ImageCover = images > 0 ? 1.0 : 0.0;
    ink.Complete = complete;
    return ink;
}

// One row: the survey and both settings go into DecidePage, and `recognise` is the answer
// expected. The two invisible-layer rows differ in keepLayer alone, which turns the answer from
// true to false.
struct TDecisionCase {
    const char* name;
    TPageInk ink;
    TOcrMode mode;
    bool keepLayer;
    bool recognise;
};

// The rows hold the limits from both sides. Unreadable glyphs count as part of the visible ones:
// 600 of 900 (two thirds) send the page to recognition, 200 of 800 (a quarter) do not. Twelve
// visible glyphs are too few over an image but enough without one. With an incomplete survey, zero
// images does not mean a blank page, so a page with nothing known is recognised.
TEST(OcrDecision, EachKindOfPageGoesItsWay)
{
    const TDecisionCase cases[] = {
        // A good text layer is never recognised, image or not.
        { "text layer", Ink(900, 0, 0, 0), TOcrMode::Auto, false, false },
        { "text layer over a logo", Ink(900, 0, 3, 2), TOcrMode::Auto, false, false },
        { "text layer and an invisible one", Ink(900, 900, 0, 1), TOcrMode::Auto, false, false },
        { "text layer, engine without images", Ink(900, 0, 0, 0, false), TOcrMode::Auto, false, false },
        // A scan with a stamped page number.
        { "short text over an image", Ink(12, 0, 0, 1), TOcrMode::Auto, false, true },
        { "short text, no image", Ink(12, 0, 0, 0), TOcrMode::Auto, false, false },
        // A font without a character map.
        { "unreadable text layer over an image", Ink(900, 0, 600, 1), TOcrMode::Auto, false, true },
        { "unreadable text layer, engine cannot tell", Ink(900, 0, 600, 0, false), TOcrMode::Auto, false, true },
        { "a quarter unreadable is still text", Ink(800, 0, 200, 1), TOcrMode::Auto, false, false },
        // An earlier recognition's invisible layer.
        { "invisible layer only", Ink(0, 700, 0, 1), TOcrMode::Auto, false, true },
        { "invisible layer kept", Ink(0, 700, 0, 1), TOcrMode::Auto, true, false },
        { "scan without text", Ink(0, 0, 0, 1), TOcrMode::Auto, false, true },
        { "nothing known, engine cannot see images", Ink(0, 0, 0, 0, false), TOcrMode::Auto, false, true },
        { "blank page", Ink(0, 0, 0, 0), TOcrMode::Auto, false, false },
        { "always, text layer", Ink(900, 0, 0, 0), TOcrMode::Always, false, true },
        { "never, scan", Ink(0, 0, 0, 1), TOcrMode::Never, false, false },
    };
    for (const TDecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOcrOptions options;
        options.Mode = c.mode;
        options.KeepEmbeddedLayer = c.keepLayer;
        const TPageDecision d = DecidePage(c.ink, options);
        EXPECT_EQ(d.Recognise, c.recognise) << d.Reason.toStdString();
        // A reason is due for either answer, also when the page is left as it is.
        EXPECT_FALSE(d.Reason.isEmpty());
    }
}

// Names are read without regard to case or surrounding spaces. Anything else, the empty string
// included, gives nullopt and not a default mode, so the caller can tell a bad setting from a
// valid one.
TEST(OcrOptions, ModesByNameAndBack)
{
    EXPECT_EQ(OcrModeFromName(QStringLiteral("auto")), TOcrMode::Auto);
    EXPECT_EQ(OcrModeFromName(QStringLiteral(" ALWAYS ")), TOcrMode::Always);
    EXPECT_EQ(OcrModeFromName(QStringLiteral("Never")), TOcrMode::Never);
    EXPECT_EQ(OcrModeFromName(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(OcrModeFromName(QStringLiteral("1")), std::nullopt);
    // Each mode's written name must read back as the same mode.
    for (TOcrMode m : { TOcrMode::Auto, TOcrMode::Always, TOcrMode::Never })
        EXPECT_EQ(OcrModeFromName(OcrModeName(m)), m);
}

// Every part between the pluses must be a name by itself, so a leading, trailing or doubled plus
// fails for its empty part. An underscore is allowed inside a name, a single letter is too short.
TEST(OcrOptions, LanguageListsAreNamesJoinedByPlus)
{
    for (const char* good : { "eng", "deu+eng", "chi_sim", "osd+eng+fra" })
        EXPECT_TRUE(IsOcrLanguageList(QLatin1String(good))) << good;
    // Nothing that could reach Tesseract as a path or an option.
    for (const char* bad : { "", "+", "eng+", "+eng", "../eng", "eng/x", "eng deu", "e", "-l eng", "eng++deu" })
        EXPECT_FALSE(IsOcrLanguageList(QLatin1String(bad))) << bad;
}

// Only the language before "_" or "-" counts, and English is added as the second language. English
// itself gives "eng" once, as do languages without an entry, an empty name and "C".
TEST(OcrOptions, TheInterfaceLanguageGivesTheDefault)
{
    const std::pair<const char*, const char*> cases[] = {
        { "de", "deu+eng" }, { "de_AT", "deu+eng" }, { "pt-BR", "por+eng" }, { "pl", "pol+eng" },
        { "nl_BE", "nld+eng" }, { "fr", "fra+eng" }, { "es", "spa+eng" }, { "it", "ita+eng" },
        { "en_US", "eng" }, { "ja", "eng" }, { "", "eng" }, { "C", "eng" },
    };
    for (const auto& [ui, expected] : cases)
        EXPECT_EQ(DefaultOcrLanguages(QLatin1String(ui)), QLatin1String(expected)) << ui;
}

// Letter: 2550 × 3300 page units.
constexpr int kLetterWidth = 2550;
// Page units are 300 to the inch: 8.5 × 300 = 2550 and 11 × 300 = 3300.
constexpr int kLetterHeight = 3300;

// The image's own resolution is used between kMinOcrDpi and 300: 200 stays, 72 is raised to the
// floor, 600 is cut to 300. Without a known image resolution the result is 300.
TEST(OcrDpi, ThreeHundredOrTheImagesOwnDownToTheFloor)
{
    TPageInk ink;
    EXPECT_DOUBLE_EQ(OcrDpi(ink, kLetterWidth, kLetterHeight, 1, QStringLiteral("a.pdf")), 300);
    ink.ImageDpi = 200;
    EXPECT_DOUBLE_EQ(OcrDpi(ink, kLetterWidth, kLetterHeight, 1, QStringLiteral("a.pdf")), 200);
    ink.ImageDpi = 72;
    EXPECT_DOUBLE_EQ(OcrDpi(ink, kLetterWidth, kLetterHeight, 1, QStringLiteral("a.pdf")), kMinOcrDpi);
    // A fine scan is read at 300, not at its own 600.
    ink.ImageDpi = 600;
    EXPECT_DOUBLE_EQ(OcrDpi(ink, kLetterWidth, kLetterHeight, 1, QStringLiteral("a.pdf")), 300);
}

TEST(OcrDpi, ALargePageIsDrawnCoarserToFitThePixelLimit)
{
    // 30 × 30 inches: 81 million pixels at 300 dpi.
    const double dpi = OcrDpi(TPageInk {}, 9000, 9000, 1, QStringLiteral("a.pdf"));
    EXPECT_LT(dpi, 300);
    EXPECT_GE(dpi, kMinOcrDpi);
    // The sides are 9000 / 300 = 30 inches, so 30 × dpi is the pixels along one side. The factor
    // leaves room for floating-point rounding.
    EXPECT_LE(30.0 * dpi * 30.0 * dpi, kMaxOcrPixels * 1.0001);
}

TEST(OcrDpi, APageTooLargeEvenAtTheFloorIsRefusedNamingFileAndPage)
{
    try {
        // 60000 units are 200 inches, the "200.0" looked for in the message. The call must throw:
        // if it returns, FAIL ends the test.
        OcrDpi(TPageInk {}, 60000, 60000, 3, QStringLiteral("big.pdf"));
        FAIL() << "no error";
    } catch (const EPdfError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("big.pdf"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("page 3"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("200.0"))) << e.Message().toStdString();
    }
}

TEST(OcrInk, ABlankNoisyPageHasNoInkATextPageHas)
{
    TGreyImage page;
    page.Width = 1000;
    page.Height = 1000;
    // Rows are four bytes longer than the page is wide, so pixels have to be addressed by Stride,
    // not by Width.
    page.Stride = 1004;
    page.Pixels.assign(size_t(page.Stride) * 1000, 255);
    // Paper grey with noise, never as dark as ink.
    for (size_t i = 0; i < page.Pixels.size(); ++i)
        page.Pixels[i] = std::uint8_t(200 + (i * 7919) % 56);
    // The noise runs from 200 to 255, since the remainder is at most 55.
    EXPECT_LT(InkShare(page), kMinInkShare);
    // One line of text: 600 × 30 pixels, a third of them ink.
    for (int y = 100; y < 130; ++y)
        for (int x = 100; x < 700; x += 3)
            page.Pixels[size_t(y) * size_t(page.Stride) + size_t(x)] = 10;
    // Every third pixel of 600 gives 200 a row, over 30 rows 6000 dark pixels in a million: 0.6
    // percent must already be enough.
    EXPECT_GT(InkShare(page), kMinInkShare);
    // An image without pixels has a share of 0, not the result of a division by zero.
    EXPECT_EQ(InkShare(TGreyImage {}), 0);
}

// Too small a page gives 0 as a sign not to draw it, where too large a page throws. One short side
// is enough: 10 units are a thirtieth of an inch, even at full Letter width. A page one inch
// square is still drawn.
TEST(OcrDpi, APageTooSmallForAWordIsNotDrawn)
{
    EXPECT_EQ(OcrDpi(TPageInk {}, 1, 1, 1, QStringLiteral("a.pdf")), 0);
    EXPECT_EQ(OcrDpi(TPageInk {}, kLetterWidth, 10, 1, QStringLiteral("a.pdf")), 0);
    EXPECT_GT(OcrDpi(TPageInk {}, 300, 300, 1, QStringLiteral("a.pdf")), 0);
}

} // namespace
