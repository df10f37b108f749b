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

} // namespace WorkflowMessages
