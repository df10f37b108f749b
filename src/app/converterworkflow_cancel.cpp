// A cancelled load puts back what the rows held before it began.
//
// A load (Browse, Enter in the file box, a re-read after an option change,
// files appended) may clear the rows and parse several statements before
// the user cancels the one it is reading. What it may change is kept from
// its start: copies of what it changes in place (options, mapping tables,
// the account mapping, the check lines, the rows with their ticks and
// order), and the transactions and statements themselves, which ClearListView
// sets aside during the load instead of freeing them. A load that ends
// without being cancelled frees what was set aside; a cancelled one frees
// what it read and puts the rest back.

#include "app/converterworkflow.h"
#include "app/converterworkflow_loadedset.h"

#include "model/parsedtransaction.h"

void TConverterWorkflow::CancelParse()
{
    if (FBusy)
        FCancelRequested = true;
}

bool TConverterWorkflow::Cancellable(const std::function<bool()>& load)
{
    if (FAside)
        return load();
    auto before = std::make_unique<TLoadedSet>();
    before->options = FOptions;
    before->mappingTables = FMappingTables;
    before->accountMapping = FAccountMapping;
    before->shownSlots = FShownSlots;
    if (FDescriptions)
        before->descriptions = std::make_unique<TRecognitionContext>(*FDescriptions);
    before->yearSet = FYearSet;
    before->rows = FRows;
    before->history = FHistory;
    before->edited = FEdited;
    before->transactionCount = FTransactions.size();
    before->statementCount = FStatements.size();
    before->statementRecordCount = FStatementRecords.size();
    before->doubtful = FDoubtful;
    before->loadedFileCount = FLoadedFiles.size();
    before->incompleteCount = FIncompleteFiles.size();
    FAside = std::move(before);
    FCancelled = false;
    const bool loaded = load();
    before = std::move(FAside);
    if (!FCancelled)
        return loaded;
    FCancelled = false;
    PutBack(*before);
    return false;
}

bool TConverterWorkflow::SetAsideRows()
{
    if (!FAside || FAside->setAside)
        return false;
    FAside->setAside = true;
    FAside->transactions = std::move(FTransactions);
    FAside->statements = std::move(FStatements);
    FAside->statementRecords = std::move(FStatementRecords);
    FAside->loadedFiles = std::move(FLoadedFiles);
    FAside->incompleteFiles = std::move(FIncompleteFiles);
    ClearLoadedLists();
    return true;
}

void TConverterWorkflow::ClearLoadedLists()
{
    FTransactions.clear();
    FStatements.clear();
    FStatementRecords.clear();
    FDoubtful.clear();
    FLoadedFiles.clear();
    FIncompleteFiles.clear();
}

void TConverterWorkflow::PutBack(TLoadedSet& before)
{
    ResetRows([this, &before] {
        FRows.clear();
        if (before.setAside) {
            FTransactions = std::move(before.transactions);
            FStatements = std::move(before.statements);
            FStatementRecords = std::move(before.statementRecords);
            FLoadedFiles = std::move(before.loadedFiles);
            FIncompleteFiles = std::move(before.incompleteFiles);
        } else {
            FTransactions.resize(before.transactionCount);
            FStatements.resize(before.statementCount);
            FStatementRecords.resize(before.statementRecordCount);
            FLoadedFiles.resize(before.loadedFileCount);
            FIncompleteFiles.resize(before.incompleteCount);
        }
        FRows = std::move(before.rows);
        FDoubtful = std::move(before.doubtful);
    });
    FOptions = before.options;
    FMappingTables = before.mappingTables;
    FAccountMapping = before.accountMapping;
    FShownSlots = before.shownSlots;
    FDescriptions = std::move(before.descriptions);
    FYearSet = before.yearSet;
    // Changes made to the rows during the load (ticks) go with it.
    FHistory = std::move(before.history);
    FEdited = std::move(before.edited);
    // The check lines and totals of the rows put back (this notifies).
    RecheckBalances();
    if (!FListener)
        return;
    FListener->AccountMappingCleared();
    if (!FShownSlots.empty())
        FListener->AccountSlotsAdded(FShownSlots);
    FListener->MappingTablesChanged();
    FListener->OptionsChanged();
}
