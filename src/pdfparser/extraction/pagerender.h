#pragma once
// One page of a statement drawn by the engine that read it, for the
// window's preview. Safe to call on any thread: each call opens the
// document for itself.

#include "pdfparser/engines/pageimage.h"

#include <QString>

#include <cstdint>

// Page `page` (1-based) of `fileName` drawn by engine `engine` (the index of
// pdflibraries.h) at `dpi` pixels per inch. Empty when the file or page
// cannot be drawn (a protected file among them: the preview never asks for
// a password); `error` then says why.
TPageImage RenderStatementPage(
    std::uint8_t engine, const QString& fileName, int page, double dpi, QString* error = nullptr);
