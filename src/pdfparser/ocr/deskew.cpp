/*
 * Measures a page's tilt on a black-and-white copy and turns the grey page itself when the measure
 * is sure enough. The pixels go into a Leptonica image, through the tilt search and the rotation,
 * and back into the caller's image. Each early return leaves that image untouched and Turned
 * false, though the angle and confidence are reported once found.
 */
#include "pdfparser/ocr/deskew.h"

#include "services/log/applog.h"

#include <allheaders.h>

#include <cmath>
#include <memory>

namespace {

// Dark ink is what Leptonica's binarisation of a scan keeps.
constexpr int kInkThreshold = 130;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

struct TPixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using TPix = std::unique_ptr<PIX, TPixDeleter>;

// Copied pixel by pixel, since Leptonica packs bytes into 32-bit words, whose byte order a plain
// row copy would get wrong on little-endian machines. Null when the allocation fails.
TPix ToPix(const TGreyImage& image)
{
    TPix pix(pixCreate(image.Width, image.Height, 8));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < image.Height; ++y) {
        l_uint32* line = data + size_t(y) * size_t(wpl);
        const std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
        for (int x = 0; x < image.Width; ++x)
            SET_DATA_BYTE(line, x, row[x]);
    }
    return pix;
}

// Expects 8 bits per pixel. Stride becomes the width, so any row padding is gone and old pointers
// into Pixels no longer hold.
void FromPix(PIX* pix, TGreyImage& image)
{
    const int width = static_cast<int>(pixGetWidth(pix));
    const int height = static_cast<int>(pixGetHeight(pix));
    image.Width = width;
    image.Height = height;
    image.Stride = width;
    image.Pixels.assign(size_t(width) * size_t(height), 255);
    const l_uint32* data = pixGetData(pix);
    const int wpl = pixGetWpl(pix);
    for (int y = 0; y < height; ++y) {
        const l_uint32* line = data + size_t(y) * size_t(wpl);
        std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint8_t>(GET_DATA_BYTE(line, x));
    }
}

// Leptonica's sweep and search at twice pixFindSkew's resolution; the
// same range (7 degrees either way) and the same least step.
constexpr int kFineSweepReduction = 2;
constexpr int kFineSearchReduction = 1;
constexpr double kSweepRangeDegrees = 7.0;
constexpr double kSweepStepDegrees = 1.0;
constexpr double kLeastSearchStepDegrees = 0.01;

// Whether a second, finer measure of `ink`'s tilt agrees with `angle`.
bool FinerMeasureAgrees(PIX* ink, double angle)
{
    // A failed search counts as disagreement. For an angle of 2.0, a second measure of 2.2 agrees
    // and 2.3 does not.
    l_float32 again = 0;
    l_float32 confidence = 0;
    if (pixFindSkewSweepAndSearch(ink, &again, &confidence, kFineSweepReduction, kFineSearchReduction,
            static_cast<l_float32>(kSweepRangeDegrees), static_cast<l_float32>(kSweepStepDegrees),
            static_cast<l_float32>(kLeastSearchStepDegrees))
        != 0)
        return false;
    return confidence >= kMinAgreeingConfidence && std::abs(again - angle) <= kAgreeingDegrees;
}

} // namespace

TSkew Deskew(TGreyImage& image)
{
    TSkew skew;
    if (image.Empty())
        return skew;
    TPix grey = ToPix(image);
    if (!grey)
        return skew;
    TPix ink(pixThresholdToBinary(grey.get(), kInkThreshold));
    l_float32 angle = 0;
    l_float32 confidence = 0;
    if (!ink || pixFindSkew(ink.get(), &angle, &confidence) != 0)
        return skew;
    skew.Degrees = angle;
    skew.Confidence = confidence;
    if (std::abs(angle) < kMinDeskewDegrees || confidence < kMinAgreeingConfidence)
        return skew;
    // Confidence from 2 up to 3 needs the second measure; from 3 on the first one is enough.
    if (confidence < kMinDeskewConfidence && !FinerMeasureAgrees(ink.get(), angle))
        return skew;
    // pixRotate takes radians, so 2 degrees go in as about 0.035. The zero width and height keep
    // the page at its size.
    TPix straight(pixRotate(grey.get(), static_cast<l_float32>(angle * kRadiansPerDegree), L_ROTATE_AREA_MAP,
        L_BRING_IN_WHITE, 0, 0));
    if (!straight)
        return skew;
    FromPix(straight.get(), image);
    skew.Turned = true;
    return skew;
}
