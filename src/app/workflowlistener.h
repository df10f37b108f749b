#pragma once
// What the converter's workflow tells the window that shows it. Every
// notification has an empty default, so a front end that shows nothing (the
// command line, a test) need not implement any of them.

#include "app/mappingaccounts.h"

#include <QString>

#include <vector>

class IConverterWorkflowListener {
public:
    virtual ~IConverterWorkflowListener() = default;

    // The rows are replaced as a whole (cleared, rebuilt or re-sorted). The
    // two calls bracket the change: a grid model resets between them.
    virtual void RowsAboutToBeReset() { }
    virtual void RowsReset() { }
    // Rows `first`..`last` (0-based, inclusive) changed their cells or ticks.
    virtual void RowsChanged(int /*first*/, int /*last*/) { }

    // The balance check lines (TConverterWorkflow::BalanceChecks) changed.
    virtual void BalanceChecksChanged() { }

    // The account mapping panel lost all its groups (the grid was cleared).
    virtual void AccountMappingCleared() { }
    // Groups to add to the account mapping panel, in order.
    virtual void AccountSlotsAdded(const std::vector<TAccountSlot>& /*added*/) { }
    // The mapping tables got rows for new payees and categories.
    virtual void MappingTablesChanged() { }

    // A file was loaded (its transactions, if any, are in the rows); the
    // window clears its help hint.
    virtual void FileLoaded(const QString& /*path*/) { }
    // The workflow changed an option by itself: the file name while loading
    // several files, the output date format after a target change.
    virtual void OptionsChanged() { }

    // A parse starts (true) or ends (false). While busy the workflow refuses
    // every action that would clear or reload the rows; the window shows
    // the hourglass and disables those actions.
    virtual void BusyChanged(bool /*busy*/) { }

    // A file was written and "Open After Save" is ticked: open it with the
    // program associated with it.
    virtual void OpenDocument(const QString& /*path*/) { }
};
