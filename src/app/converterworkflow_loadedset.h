#pragma once
// What a load may replace, kept from its start until it ends so that a
// cancelled load can put it back (converterworkflow_cancel.cpp).

#include "app/converterworkflow.h"
#include "model/parsedtransaction.h"

struct TConverterWorkflow::TLoadedSet {
    TWorkflowOptions options;
    TMappingTables mappingTables;
    TAccountMapping accountMapping;
    std::vector<TAccountSlot> shownSlots;
    std::unique_ptr<TRecognitionContext> descriptions;
    bool yearSet = false;
    TChangeHistory history;
    std::unordered_map<const TParsedTransaction*, unsigned> edited;
    // The rows refer to transactions of the list below (when set aside) or
    // of the first `transactionCount` of the workflow's list.
    std::vector<TTransactionRow> rows;
    std::size_t transactionCount = 0;
    std::size_t statementCount = 0;
    std::size_t statementRecordCount = 0;
    // The rows read from page images whose amounts stayed doubtful.
    std::unordered_set<const TParsedTransaction*> doubtful;
    qsizetype loadedFileCount = 0;
    qsizetype incompleteCount = 0;
    // Set by ClearListView during the load.
    bool setAside = false;
    TTransactionList transactions;
    std::vector<TLoadedStatement> statements;
    std::vector<TStatementRecord> statementRecords;
    QStringList loadedFiles;
    QStringList incompleteFiles;
};
