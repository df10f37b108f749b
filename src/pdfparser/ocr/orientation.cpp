/*
 * Finds out whether a scanned page lies on its side or upside down, and turns its pixels upright.
 * LooksTurned is a cheap test on words already read, DetectedTurn asks Tesseract for the angle,
 * and TurnedBack makes the rotated copy from an angle in that form. The detector is kept per
 * thread, so calls on different threads do not share one.
 */
#include "pdfparser/ocr/orientation.h"

#include "pdfparser/ocr/ocrword.h"
#include "pdfparser/ocr/tesseractreader.h"
#include "services/log/applog.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <tesseract/baseapi.h>

#include <memory>

namespace {

// This thread's orientation detector, null when the osd data is missing.
tesseract::TessBaseAPI* Detector()
{
    thread_local std::unique_ptr<tesseract::TessBaseAPI> api;
    thread_local bool tried = false;
    if (tried)
        return api.get();
    // Set before the attempt, so a failed set-up is remembered too: later calls on this thread
    // return null without trying or logging again.
    tried = true;
    const QString folder = TessdataFolder();
    if (!MissingOcrLanguages(QStringLiteral("osd"), folder).isEmpty()) {
        LogText("orientation detection off: no osd data in ", folder, " (package tesseract-ocr-osd)");
        return nullptr;
    }
    // Held to the end of the function, so only the set-up is serialised; later calls return above
    // without taking the lock.
    const std::lock_guard<std::mutex> hold(TesseractSetUpLock());
    auto made = std::make_unique<tesseract::TessBaseAPI>();
    made->SetVariable("debug_file", "/dev/null");
    const QByteArray path = QFile::encodeName(folder);
    if (made->Init(path.constData(), "osd", tesseract::OEM_TESSERACT_ONLY) != 0)
        return nullptr;
    made->SetVariable("debug_file", "/dev/null");
    made->SetPageSegMode(tesseract::PSM_OSD_ONLY);
    api = std::move(made);
    return api.get();
}

std::uint8_t At(const TGreyImage& image, int x, int y)
{
    return image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x)];
}

} // namespace

bool LooksTurned(const std::vector<TOcrWord>& words)
{
    // Too few words give no useful average, so such a page counts as suspect.
    if (static_cast<int>(words.size()) < kTurnedFewWords)
        return true;
    double sum = 0;
    for (const TOcrWord& w : words)
        sum += w.Confidence;
    return sum / static_cast<double>(words.size()) < kTurnedConfidence;
}

int DetectedTurn(const TGreyImage& image)
{
    tesseract::TessBaseAPI* api = image.Empty() ? nullptr : Detector();
    if (api == nullptr)
        return 0;
    api->SetImage(image.Pixels.data(), image.Width, image.Height, 1, image.Stride);
    api->SetSourceResolution(static_cast<int>(image.Dpi + 0.5));
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    const bool found = api->DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence);
    // Called before the early return as well, because the detector outlives this call and would
    // otherwise hold on to the page's data.
    api->Clear();
    // 0 stands for an upright page as well as for an unsure or failed detection, so in doubt the
    // page stays as it is.
    if (!found || confidence < kMinOrientationConfidence)
        return 0;
    LogText("page turned by ", degrees, " degrees (confidence ", confidence, ")");
    // Brings the angle into 0 to 359: -90 becomes 270.
    return ((degrees % 360) + 360) % 360;
}

TGreyImage TurnedBack(const TGreyImage& image, int degrees)
{
    // The angle has to be a multiple of 90, as the last branch of the switch below treats what is
    // neither 90 nor 180 as 270.
    const int turn = ((degrees % 360) + 360) % 360;
    if (turn == 0 || image.Empty())
        return image;
    TGreyImage out;
    const bool sideways = turn == 90 || turn == 270;
    out.Width = sideways ? image.Height : image.Width;
    out.Height = sideways ? image.Width : image.Height;
    // The copy has no padding at the row ends, while the input's rows may be longer than its
    // width; At steps by the input's own stride.
    out.Stride = out.Width;
    out.Dpi = image.Dpi;
    out.Pixels.resize(size_t(out.Width) * size_t(out.Height));
    for (int y = 0; y < out.Height; ++y) {
        std::uint8_t* row = out.Pixels.data() + size_t(y) * size_t(out.Width);
        for (int x = 0; x < out.Width; ++x) {
            // Counter-clockwise: the output's (x, y) comes from the input's
            // point turned clockwise.
            switch (turn) {
            case 90:
                // A 4 by 2 image becomes 2 by 4: output (0, 0) takes input (3, 0), the top right
                // corner, and output (1, 3) takes input (0, 1).
                row[x] = At(image, image.Width - 1 - y, x);
                break;
            case 180:
                row[x] = At(image, image.Width - 1 - x, image.Height - 1 - y);
                break;
            default:
                row[x] = At(image, y, image.Height - 1 - x);
                break;
            }
        }
    }
    return out;
}
