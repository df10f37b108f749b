/*
 * Picks whether a page is recognised, with the reason for the log, by tests in a fixed order: the
 * user's Never and Always first, then visible glyphs, invisible ones and images, the first that
 * fits deciding.
 */
#include "pdfparser/ocr/pagedecision.h"

namespace {

TPageDecision Decision(bool recognise, const char* reason)
{
    return { recognise, QString::fromLatin1(reason) };
}

bool MayHoldImage(const TPageInk& ink)
{
    return !ink.Complete || ink.Images > 0;
}

} // namespace

TPageDecision DecidePage(const TPageInk& ink, const TOcrOptions& options)
{
    if (options.Mode == TOcrMode::Never)
        return Decision(false, "recognition switched off");
    if (options.Mode == TOcrMode::Always)
        return Decision(true, "recognition asked for every page");
    const int visible = ink.VisibleGlyphs;
    // Below, this only words the reason; it does not change the decision.
    const bool readable = visible > 0 && ink.UnreadableGlyphs <= visible * kMaxUnreadableShare;
    if (ReadableTextLayer(ink))
        return Decision(false, "text layer");
    if (visible > 0) {
        if (!MayHoldImage(ink))
            return Decision(false, readable ? "short text layer, no image" : "unreadable text layer, no image");
        return Decision(true, readable ? "short text layer over an image" : "unreadable text layer");
    }
    // No glyph is visible from here on, so the invisible ones are the page's whole text.
    if (ink.InvisibleGlyphs > 0)
        return options.KeepEmbeddedLayer ? Decision(false, "invisible text layer kept")
                                         : Decision(true, "invisible text layer only");
    if (MayHoldImage(ink))
        return Decision(true, "no text");
    return Decision(false, "blank page");
}
