#pragma once
// One word as the recognition read it, in the pixels of the image it was
// read from (origin top-left).

#include <QString>

struct TOcrWord {
    QString Text;
    // The box of the word's ink.
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // The line's baseline under the word's middle, and the line's number on
    // the page (words of one line share it).
    double Baseline = 0;
    int Line = 0;
    // The font size Tesseract estimated, in points; 0 when unknown.
    double PointSize = 0;
    // 0..100.
    double Confidence = 0;
    // The lowest confidence of the word's digits (0..100; 100 without
    // digits): one unsure digit in a sure word is an unsure amount.
    double DigitConfidence = 100;
};
