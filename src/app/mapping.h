#pragma once
// Settling a transaction's payee and memo from the statement's raw texts,
// and rewriting payees and categories through the three mapping tables.
//
// The tables are restored when the main window is created and stored, after
// clean-up, when it closes; never while it is open. The mapped payee and
// category of a row are recomputed every time the row is refilled.

#include "app/mappingtable.h"
#include "recognition/recognitioncontext.h"

#include <vector>

class TParsedTransaction;
class TStorage;

// The two name options of the mapping page.
struct TNameOptions {
    // "Switch Payee and Memo": the statement's memo becomes the payee and
    // its name the memo.
    bool switchPayeeAndMemo = false;
    // "Duplicate Name as Memo when missing": a transaction without a name
    // takes its payee from the memo.
    bool duplicateNameAsMemo = true;
};

struct TMappingTables {
    TMappingTable payee;          // input payee -> output payee
    TMappingTable payeeCategory;  // input payee -> output category
    TMappingTable category;       // input category -> output category

    // Reads the three tables from `payeemapping`, `payeecategorymapping`
    // and `categorymapping`.
    void Load(const TStorage& storage);
    // Cleans the tables and writes them back.
    void Store(TStorage& storage);
    void Cleanup();
};

// Memo and payee from RawMemo, RawName and Reference2 (the first step of
// filling a row):
// - Memo is the memo text, or "Reference " + Reference2 when that is empty;
// - Payee is the name, else (with duplicateNameAsMemo) the payee extracted
//   from Memo, else empty.
void ApplyNamesAndMemo(TRecognitionContext& ctx, TParsedTransaction& t, const TNameOptions& options);

// Names and memo, then MappedPayee, MappedCategory and every split's
// MappedCategory from the tables.
void FillTransactionMapping(
    TRecognitionContext& ctx, TParsedTransaction& t, const TMappingTables& tables, const TNameOptions& options);

// After a file is loaded: cleans the tables, settles names and memo of every
// transaction and offers every new payee (in the payee and payee-to-category
// tables) and every new category (in the category table) as a row with an
// empty output, in sorted order (without regard to case).
void FillPayeeCategoryMapping(TRecognitionContext& ctx, const std::vector<TParsedTransaction*>& transactions,
    TMappingTables& tables, const TNameOptions& options);
