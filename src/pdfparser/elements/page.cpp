#include "pdfparser/elements/page.h"

// TPage is plain data: its lists own their contents, so the destructor that
// the compiler writes frees every piece, element and line. This file keeps
// the type's translation unit for the layer's build.
