#pragma once
// The statement's period, settled before any row is dated.
//
// Dates printed without a year take the year that puts them inside the
// statement's period, so the period must be known before the walk reaches
// the first row, wherever the statement prints it. One look over every page
// collects the evidence, strongest first:
//   1. a period printed anywhere ("03/01/2023 - 03/31/2023", "from ... to
//      ...", "February 1, 2022 to" over "February 28, 2022", "vom ... bis
//      ...", two full dates alone on a line weeks apart), before or after
//      the tables; the one printed most often wins;
//   2. the statement date beside or under its label (statementdate.h);
//   3. a full date printed alone in the head or foot of most pages;
//   4. the dates of rows that print their year.
// Words that merely mention a year ("customer since 2009", "interest paid in
// 2023") are no evidence: every piece of evidence is a full date. A single
// date (2 and 3) stands for the half year either side of it, as a row
// listed on a statement lies before its date or shortly after its first day.
//
// The look reads dates in the statement's context and leaves nothing of
// that reading behind (TDateHelper::RestoreLearning); only the settled
// period and its year are put into the context.

#include "pdfparser/elements/page.h"
#include "recognition/recognitioncontext.h"

enum class TPeriodSource {
    None,
    PrintedPeriod,
    StatementDate,
    PageHeaderDate,
    RowYears,
};

struct TStatementPeriod {
    // Day counts of the first and last day; 0 when unknown.
    double From = 0;
    double To = 0;
    TPeriodSource Source = TPeriodSource::None;

    bool Known() const { return Source != TPeriodSource::None; }
    // A period the statement prints, as opposed to one inferred from a
    // single date or from the rows: only such a period is checked against
    // the rows.
    bool Printed() const { return Source == TPeriodSource::PrintedPeriod; }
};

// A single date stands for this many days before and after it.
inline constexpr double kAnchorDaysBefore = 182;
inline constexpr double kAnchorDaysAfter = 183;
// A printed period spans at least and at most this many days; shorter ranges
// are two dates of one row, longer ones terms of a product.
inline constexpr double kPeriodMinSpanDays = 6;
inline constexpr double kPeriodMaxSpanDays = 400;

// The evidence on `pages`, read in `ctx`, whose learnt state it leaves as it
// was.
TStatementPeriod FindStatementPeriod(TRecognitionContext& ctx, const TPageList& pages);

// FindStatementPeriod, then, when the statement tells its period, the
// period and the year of its last day put into `ctx` (the year of dates
// read before the period decides). Returns the period.
TStatementPeriod SettleStatementPeriod(TRecognitionContext& ctx, const TPageList& pages);

// The name of `source` for the log.
const char* PeriodSourceName(TPeriodSource source);
