#pragma once
// The password of a protected PDF in a windowless conversion: the
// environment variable LEDGERLIFT_PDF_PASSWORD when it is set, otherwise a
// prompt on the terminal with echo off - but only when standard input and
// standard error are a terminal, so an unattended run never waits. The
// password is never logged or printed.

#include "pdfparser/extraction/pdfextractor.h"

// Name of the environment variable that holds the password.
inline constexpr const char* kPdfPasswordVariable = "LEDGERLIFT_PDF_PASSWORD";

// A callback for TConverterWorkflow::SetPasswordCallback.
TPDFPasswordCallback TerminalPasswordCallback();
