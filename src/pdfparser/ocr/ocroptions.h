#pragma once
// When and how pages are read from their image: the user's choice (the
// setting, or --ocr and --ocr-lang for one run) as the extraction gets it.

#include <QString>

#include <functional>
#include <optional>

enum class TOcrMode {
    // Recognise the pages whose text layer is missing or unusable.
    Auto,
    // Recognise every page, whatever its text layer.
    Always,
    // Never recognise: a page without text stays without text.
    Never,
};

struct TOcrOptions {
    TOcrMode Mode = TOcrMode::Auto;
    // Tesseract language names joined by "+", the statement's language
    // first ("deu+eng").
    QString Languages = QStringLiteral("eng");
    // A page whose only text is invisible (the layer an earlier recognition
    // left under its image) keeps that layer instead of being read again.
    bool KeepEmbeddedLayer = false;
    // Called with the page's number before a page is read from its image
    // (about 2 s each), so that a window can let pending events run.
    std::function<void(int page)> PageProgress;
    // Asked while a page is read from its image, on whichever thread reads
    // it (the page workers too), so it must be safe to call from any
    // thread; true ends the reading early and the part read is dropped.
    std::function<bool()> Cancelled;
};

// "auto", "always", "never" (case ignored); nullopt for anything else.
std::optional<TOcrMode> OcrModeFromName(const QString& name);
QString OcrModeName(TOcrMode mode);

// True for one or more language names of letters, digits and "_" (as the
// data packages name them: "eng", "chi_sim") joined by "+".
bool IsOcrLanguageList(const QString& languages);

// The recognition languages for a user-interface language (a QLocale name
// or code: "de", "de_DE", "pt-BR"): its Tesseract language followed by
// English, which statements mix in ("deu+eng"); just "eng" for English and
// for languages without a data package the setup installs.
QString DefaultOcrLanguages(const QString& interfaceLanguage);
