#pragma once
// How the converter's workflow talks to the user: information, errors and
// yes/no questions. The window shows modal message boxes titled with the
// product name; the command line writes the same texts to standard error;
// tests record them. The workflow never opens a dialog itself.

#include <QString>

class IUserMessages {
public:
    virtual ~IUserMessages() = default;
    // An information box (the outcome of a conversion, an empty statement).
    virtual void ShowInformation(const QString& text) = 0;
    // An error box (the PDF engine could not read a file).
    virtual void ShowError(const QString& text) = 0;
    // A conversion went out: `text` says how many rows went where (and the
    // target's import hint); `folder`, when not empty, is the folder of the
    // written file, which the window offers to open. A front end without
    // that offer shows the text as information.
    virtual void ShowWritten(const QString& text, const QString& folder)
    {
        Q_UNUSED(folder);
        ShowInformation(text);
    }
    // A yes/no question; true for yes. A user who cannot answer (a
    // windowless run) answers `defaultAnswer`.
    virtual bool AskQuestion(const QString& text, bool defaultAnswer) = 0;
};

// The texts the workflow shows. They are the program's own words and stay
// exactly as they are.
namespace WorkflowMessages {

// A statement that yields no transactions (for example a scanned PDF) while
// page images are not read (recognition switched off).
inline constexpr const char* NoTextData
    = "I could not find any text data in this file. Please make sure it is not scanned PDF file, and it has "
      "transaction data.";
// A statement without text, its page images read where it has any: it is
// no matter of scanning any more.
inline constexpr const char* NoTextRecognised
    = "I could not find any text data in this file. Please make sure it has transaction data.";
// Amounts read from page images that stay doubtful: %1 the amounts with
// their pages ("1,234.56 (page 2), 99.10 (page 3)").
inline constexpr const char* DoubtfulAmounts
    = "These amounts were read from the page images and may be wrong: %1. Please check them against the "
      "statement.";
// A statement whose pages hold text in which no transaction table was
// recognised: the other engine reads the pages differently.
inline constexpr const char* NoTransactionTable
    = "I found text in this file, but no transaction table that I could recognise. Please try the other "
      "PDF Library.";
// A statement whose file is damaged (cut short, broken index): %1 the file,
// %2 what is wrong with it (pdffilecheck.h).
inline constexpr const char* DamagedFile
    = "%1: the file is damaged (%2). It was read as far as possible, and transactions may be missing; "
      "please check them against the statement.";
// After a conversion: %1 the number of rows, %2 the file. The language
// files replace these (TConversionText, converterworkflow.h).
inline constexpr const char* WrittenOne = "1 transaction written to %2.";
inline constexpr const char* WrittenMany = "%1 transactions written to %2.";
inline constexpr const char* CopiedOne = "1 transaction copied to the clipboard.";
inline constexpr const char* CopiedMany = "%1 transactions copied to the clipboard.";
// "Convert" with nothing to write.
inline constexpr const char* NothingLoaded = "There is nothing to convert yet: load a statement first.";
inline constexpr const char* NothingTicked
    = "No transaction is ticked, so nothing was written. Tick the rows to convert.";
// The writer could not write the file or fill the clipboard.
inline constexpr const char* CannotSave = "Cannot save to this file";

// Import hints shown after a successful write, per target.
inline constexpr const char* QuickBooksOnlineHint
    = "Open QB Online, Click Transactions, Import transactions, Import from other sources.";
inline constexpr const char* XeroHint = "Open Xero and import the CSV file.";
inline constexpr const char* ClipboardHint
    = "Switch to Excel or other spreadhseet software and click Paste or CTRL+V.";
inline constexpr const char* MintHint = "Copy the CSV file to your Mac, start Quicken 2015+ for Mac and "
                                        "choose File > Import > Mint.com (CSV)... "
                                        "to import it.";
inline constexpr const char* OfxHint
    = "In GnuCash choose File > Import > Import OFX/QFX...; in KMyMoney File > Import > OFX; in Moneydance, "
      "Banktivity or Money Manager Ex their OFX import. Transactions already imported are recognised by "
      "their ID.";
inline constexpr const char* QfxHint = "In Quicken choose File > File Import > Web Connect (.QFX) File... and "
                                       "pick the account to import into.";
inline constexpr const char* QifHint
    = "In the importing program choose the QIF import and, when asked for the date format, choose the same "
      "order as the output Date Format (MM/DD/YYYY unless you changed it).";
inline constexpr const char* CamtHint
    = "In GnuCash choose File > Import > Import using AqBanking... and the format CAMT.053 "
      "(camt_053_001_04); other banking programs read it as an ISO 20022 statement.";
inline constexpr const char* HledgerHint
    = "Add the journal to your books with \"include FILE\" in your main journal (hledger or Ledger), "
      "or run \"hledger -f FILE check\" to see it on its own.";
inline constexpr const char* BeancountHint
    = "Add the file to your ledger with \"include\" (remove its open directives if your ledger opens the "
      "accounts already), then run bean-check.";

// The status of a long parse: the page the engine reads and the count.
inline constexpr const char* PageOfPages = "page %1 of %2";

} // namespace WorkflowMessages
