#pragma once
// A recognised word as Tesseract reports it: its ink box, baseline, line,
// size and confidence, in pixels of a 300 dpi page.

#include "pdfparser/ocr/ocrword.h"

#include <QString>

inline TOcrWord OcrWord(const char* text, int left, int top, int right, int bottom, double baseline, int line,
    double points = 10, double confidence = 95)
{
    TOcrWord w;
    w.Text = QString::fromUtf8(text);
    w.Left = left;
    w.Top = top;
    w.Right = right;
    w.Bottom = bottom;
    w.Baseline = baseline;
    w.Line = line;
    w.PointSize = points;
    w.Confidence = confidence;
    return w;
}
