#pragma once
// Shared pieces of the converter workflow tests: a recorder of the messages
// the user would see, a recorder of what the window would be told, fixture
// paths, and a test base that sets the process-wide state the workflow
// touches (regional settings, the clock, the date recogniser, the account
// registry, the output formats) and puts it back afterwards.

#include "common/testcontext.h"
#include "app/converterworkflow.h"
#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "output/parsedtransactionview.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// GoogleTest prints texts and lists of texts readably.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

// Every message box the workflow would show, in order.
class TRecordingMessages : public IUserMessages {
public:
    struct TMessage {
        char kind; // 'i' information, 'e' error, 'q' question
        QString text;
    };
    void ShowInformation(const QString& text) override { FAll.push_back({ 'i', text }); }
    void ShowError(const QString& text) override { FAll.push_back({ 'e', text }); }
    bool AskQuestion(const QString& text, bool defaultAnswer) override
    {
        FAll.push_back({ 'q', text });
        return defaultAnswer;
    }
    const std::vector<TMessage>& All() const { return FAll; }
    void Clear() { FAll.clear(); }

private:
    std::vector<TMessage> FAll;
};

// What the window would be told.
class TRecordingListener : public IConverterWorkflowListener {
public:
    void RowsAboutToBeReset() override { ++resetsStarted; }
    void RowsReset() override { ++resets; }
    void RowsChanged(int first, int last) override { changed.push_back({ first, last }); }
    void AccountMappingCleared() override { ++accountClears; }
    void AccountSlotsAdded(const std::vector<TAccountSlot>& added) override
    {
        for (const TAccountSlot& s : added)
            slotCaptions << s.caption;
    }
    void FileLoaded(const QString& path) override { loaded << path; }
    void OptionsChanged() override { ++optionChanges; }
    void BusyChanged(bool busy) override { busyStates.push_back(busy); }
    void OpenDocument(const QString& path) override { opened << path; }

    int resetsStarted = 0;
    int resets = 0;
    std::vector<std::pair<int, int>> changed;
    int accountClears = 0;
    QStringList slotCaptions;
    QStringList loaded;
    int optionChanges = 0;
    std::vector<bool> busyStates;
    QStringList opened;
};

inline QString PdfFixture(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/") + QString::fromLatin1(name);
}

inline QString WorkflowFixture(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/workflow/") + QString::fromLatin1(name);
}

// The day the tests' clock answers: the current year is 2025.
inline QDate TestToday()
{
    return QDate(2025, 6, 15);
}

class WorkflowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSavedRegional = Regional();
        Accounts().Clear();
        SetRegional(TRegionalSettings::english());
        SetClock(std::make_shared<TFixedClock>(TestToday()));
        ResetTestContext();
        TParsedTransactionView::RestoreDefaultFormats();
        workflow = std::make_unique<TConverterWorkflow>(messages);
        workflow->SetListener(&listener);
    }

    void TearDown() override
    {
        workflow.reset();
        Accounts().Clear();
        SetRegional(FSavedRegional);
        SetClock(nullptr);
        ResetTestContext();
        TParsedTransactionView::RestoreDefaultFormats();
    }

    // The memo as read (RawMemo) of every row, in row order.
    QStringList Memos() const
    {
        QStringList list;
        for (const TTransactionRow& r : workflow->Rows())
            list << r.transaction->RawMemo();
        return list;
    }

    // Dates of every row as ISO texts, in row order.
    QStringList Dates() const
    {
        QStringList list;
        for (const TTransactionRow& r : workflow->Rows())
            list << TDateHelper::ToQDate(r.transaction->Date()).toString(Qt::ISODate);
        return list;
    }

    // Amounts of every row, in row order.
    std::vector<double> Amounts() const
    {
        std::vector<double> list;
        for (const TTransactionRow& r : workflow->Rows())
            list.push_back(r.transaction->Amount());
        return list;
    }

    TRecordingMessages messages;
    TRecordingListener listener;
    std::unique_ptr<TConverterWorkflow> workflow;

private:
    TRegionalSettings FSavedRegional;
};
