#pragma once
// Shared set-up for the statement parser and emission tests: English
// regional settings, a fixed day (14 December 2026), a fresh date recogniser
// with "m/d/y" preferred, an empty account registry and a log that keeps its
// lines; all restored afterwards. Plus builders for hand-made lines and
// tables (pages and elements come from common/pagebuilder.h) and a reader
// for the fixtures' expected.csv.

#include "common/csvsplit.h"
#include "common/knownrecognitionstate.h"
#include "common/pagebuilder.h"
#include "model/accountregistry.h"
#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/parsedstatement.h"
#include "pdfparser/tables/completetable.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"
#include "services/log/applog.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

class ParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FKnown.emplace();
        TDateHelper::SetPreferredDateFormat(Ctx(), QStringLiteral("m/d/y"));
        Accounts().Clear();
        FLog = std::make_shared<TStringListLogSink>();
        FSavedSink = SetLogSink(FLog);
    }
    void TearDown() override
    {
        SetLogSink(FSavedSink);
        Accounts().Clear();
        FKnown.reset();
    }

    const QStringList& LogLines() const { return FLog->Lines(); }
    // Does a log line end with `text` (LogText lines start with the time)?
    bool LogHasLine(const QString& text) const
    {
        for (const QString& line : FLog->Lines()) {
            if (line == text || line.endsWith(QLatin1Char(':') + text))
                return true;
        }
        return false;
    }

    // The day count of a calendar day at 13:00, as the date recogniser gives it.
    static double Day(int y, int m, int d) { return TDateHelper::DayCount(QDate(y, m, d)) + 13.0 / 24.0; }
    static QDate DateOf(double day) { return TDateHelper::ToQDate(day); }

private:
    std::optional<TKnownRecognitionState> FKnown;
    std::shared_ptr<TStringListLogSink> FLog;
    std::shared_ptr<TLogSink> FSavedSink;
};

template <typename Param>
class ParserTestWithParam : public ParserTest, public ::testing::WithParamInterface<Param> {
};

// Parses `path` with `engine`, starting from the test's context (so what a
// test set in Ctx(), the year box or the date order, is what the parse
// starts from).
inline TParsedStatement ParseFile(const QString& path, int engine, TPDFPasswordCallback password = {})
{
    TParseRequest request;
    request.FileName = path;
    request.PDFLibrary = static_cast<std::uint8_t>(engine);
    request.Password = std::move(password);
    return ParseStatement(request, Ctx());
}

// --- hand-made pages ----------------------------------------------------------
// MakePage, Put and Values come from common/pagebuilder.h.

// Puts the cells of one printed line at the given lefts (empty cells skipped),
// each as wide as its text and one line (40 units) high.
inline void PutLine(TPage& page, int top, const std::vector<std::pair<int, QString>>& cells)
{
    for (const auto& [left, value] : cells) {
        if (!value.isEmpty())
            Put(page, value, { .top = top, .left = left });
    }
}

// --- hand-made tables -----------------------------------------------------------

// A table whose header has `titles` and whose rows have the given cells, cell
// k under title k (an empty text gives an empty cell). All elements are
// owned by the table.
inline std::unique_ptr<TCompleteTable> MakeTable(const QStringList& titles, const std::vector<QStringList>& rows)
{
    auto table = std::make_unique<TCompleteTable>(Ctx());
    const int width = 200;
    for (int k = 0; k < titles.size(); ++k)
        table->Header.AddText(
            PutMadeUp(*table, titles[k], { .top = 100, .left = 100 + k * 300, .width = width }));
    int top = 160;
    for (const QStringList& cells : rows) {
        auto row = std::make_unique<TLine>();
        for (int k = 0; k < cells.size(); ++k) {
            row->AddText(PutMadeUp(*table, cells[k],
                { .top = top, .left = 100 + k * 300, .width = cells[k].isEmpty() ? 1 : width }));
        }
        table->AddLine(std::move(row));
        top += 60;
    }
    return table;
}

// --- expected transactions --------------------------------------------------

struct TExpectedRow {
    QString Date;
    QString Amount;
    QString Description;
    QString Check;
    QString Balance;
    // The label of the account the row is filed under; "Default" when the
    // file has no account column.
    QString Account;
};

inline std::vector<TExpectedRow> ReadExpected(const QString& path)
{
    std::vector<TExpectedRow> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const std::vector<QStringList> records = SplitCsv(QString::fromUtf8(file.readAll()));
    for (size_t i = 1; i < records.size(); ++i) { // after the header
        QStringList f = records[i];
        while (f.size() < 6)
            f.append(QString());
        rows.push_back({ f[0], f[1], f[2], f[3], f[4], f[5].isEmpty() ? QStringLiteral("Default") : f[5] });
    }
    return rows;
}

// A transaction in the form of expected.csv.
inline TExpectedRow AsRow(const TParsedTransaction& t)
{
    const QDate date = TDateHelper::ToQDate(t.Date());
    return { date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
        QString::number(t.Amount(), 'f', 2), t.RawMemo(), t.CheckNum(),
        t.Balance() != 0 ? QString::number(t.Balance(), 'f', 2) : QString(),
        t.Account() ? t.Account()->AccountLabel() : QString() };
}

inline QString Describe(const TExpectedRow& r)
{
    return QStringList { r.Date, r.Amount, r.Description, r.Check, r.Balance }.join(u',');
}
