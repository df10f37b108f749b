#pragma once
// What the text recognition of one file tells its reader: how many pages
// were read from their image, and the amounts it is unsure of.

#include "pdfparser/ocr/amountreread.h"

#include <vector>

struct TOcrFindings {
    int RecognisedPages = 0;
    std::vector<TDoubtfulAmount> Doubtful;
};
