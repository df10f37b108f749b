#pragma once
// Shared set-up for the table tests (tables, header search, row assembly):
// the positioned-text fixture (English settings, 14 December 2026, a fresh
// date recogniser) plus a log that keeps its lines, and builders for
// hand-made pages, headers and rows.

#include "pdfparser/tables/completetable.h"
#include "services/log/applog.h"
#include "textelement_fixture.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class TableTest : public TextElementTest {
protected:
    void SetUp() override
    {
        TextElementTest::SetUp();
        FLog = std::make_shared<TStringListLogSink>();
        FSavedSink = SetLogSink(FLog);
    }
    void TearDown() override
    {
        SetLogSink(FSavedSink);
        TextElementTest::TearDown();
    }

    // Was `line` logged? Lines start with the time and ":".
    bool Logged(const QString& line) const
    {
        for (const QString& logged : FLog->Lines()) {
            if (logged.endsWith(u':' + line))
                return true;
        }
        return false;
    }

    std::shared_ptr<TStringListLogSink> FLog;

private:
    std::shared_ptr<TLogSink> FSavedSink;
};

// A piece of a hand-made table page, written as one row of a case table:
// { "Date", 100, 100, 80 } is text, top, left, width (height 20, the small
// print of a statement's table). The fields follow TBox's order and the
// piece becomes an element only through Put, by name.
struct TPiece {
    const char* value;
    int top;
    int left;
    int width;
    int height = 20;
};

// Appends the pieces to page.Texts in the order given.
inline std::vector<TTextElement*> AddPieces(TPage& page, const std::vector<TPiece>& pieces)
{
    std::vector<TTextElement*> added;
    for (const TPiece& p : pieces)
        added.push_back(Put(page, QString::fromUtf8(p.value),
            { .top = p.top, .left = p.left, .width = p.width, .height = p.height }));
    return added;
}

// Adds the elements to `line` in order.
inline void AddAll(TLine& line, const std::vector<TTextElement*>& elements)
{
    for (TTextElement* e : elements)
        line.AddText(e);
}

// The values of a line's elements in order, as one string "a|b|c" for
// readable failure messages.
inline std::string Joined(const TLine& line)
{
    QStringList values;
    for (const TTextElement* e : line.Texts)
        values.append(e->Value());
    return values.join(u'|').toStdString();
}

// The values of the header titles that the line's cells were assigned to.
inline std::string AssignedTitles(const TLine& line)
{
    QStringList values;
    for (const TTextElement* e : line.Texts)
        values.append(e->HeaderElement ? e->HeaderElement->Value() : QStringLiteral("-"));
    return values.join(u'|').toStdString();
}
