#pragma once
// The MuPDF device that surveys a page's ink (engines/pagepixels.h): it
// counts the glyphs (visible, invisible, unreadable) and the images the
// page's content draws, and draws nothing. Private to the adapter.
//
// It may also hand every text call on to a second device, the structured
// text one, so that the page's content is interpreted once for both the
// text and the survey: the interpreter makes the same calls whichever device
// it runs into, as neither of these two asks it for anything (no tiles
// kept, no hints), so each sees what it would have seen alone.
//
// The functions that take a context throw MuPDF errors: call them inside
// fz_try, from frames that hold nothing with a destructor.

#include "pdfparser/engines/pagepixels.h"

struct fz_context;
struct fz_device;

// A new survey device for a page of `pageArea` square points, handing text
// on to `text` when it is not null (the caller keeps and closes `text`).
// Drop it with fz_drop_device.
fz_device* NewInkDevice(fz_context* ctx, fz_device* text, double pageArea);

// Stops handing text on: what runs after this is only surveyed.
void DetachText(fz_device* dev);

// The device that took the text failed on some call (the error went on to
// the interpreter); the survey then may have missed what came after.
bool TextFailed(const fz_device* dev);

// What the device counted so far, as a complete survey.
TPageInk CountedInk(const fz_device* dev);
