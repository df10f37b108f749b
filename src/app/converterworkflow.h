#pragma once
// TConverterWorkflow: the converter's main window without the widgets.
//
// It holds the loaded transactions, the rows of the review grid (order and
// ticks), the options of the window (input date order, year, engine,
// target, output date format, name options) and the mapping state, and it
// carries out what the window's controls ask for: loading and parsing PDF
// statements, rebuilding and refilling the rows, changing the year or the
// date interpretation, ticking, flipping signs, sorting, converting and
// storing the settings. The window (gui/) shows it and forwards the user's
// actions; the command line drives the same object without a display; the
// tests drive it directly.
//
// Ownership: the workflow owns every loaded transaction, in load order
// (Transactions()), from the moment a parse hands them over until
// ClearListView frees them all; ClearListView is the only place that frees
// transactions. A row refers to its transaction and carries its tick and
// cells; rows and transactions are the same set after every rebuild.
// Transactions belong to accounts of the process-wide account registry.
//
// The user is reached only through IUserMessages (information, errors) and
// IConverterWorkflowListener (what changed); dialogs stay with the caller:
// Browse hands in the chosen files, Convert asks a callback for the output
// name, and a protected PDF asks the password callback.
//
// Long parses: the parser reports progress through the progress callback
// (the window lets pending events run from it), and the workflow reports
// progress between files too. With SetParsesInBackground the statement is
// parsed on a worker thread while this thread runs its event loop, page
// progress is reported, and CancelParse stops the parse and puts back what
// the rows held before the load. While a parse runs the workflow is busy and
// refuses every action that would clear or reload the rows (they answer
// false or TConvertOutcome::Refused); ticking, signs and sorting stay
// available.
//
// Every statement is read in a recognition context of its own, made from the
// settings (StartContext: the regional settings, today, the year box and the
// input date order), so statements loaded together are read as each would
// be alone. Process-wide state it sets: the view and output date formats of
// the output layouts. Every call on the user-interface thread; a batch's
// statements may be parsed ahead on worker threads (AppendFiles), which
// hand their results to that thread in load order.
//
// The implementation is split by concern:
//   converterworkflow.cpp           construction, rows, ticks, signs, sorting
//   converterworkflow_load.cpp      parsing and loading files, rebuilding rows
//   converterworkflow_options.cpp   year, date formats, engine, target, names
//   converterworkflow_save.cpp      convert, SaveCSV and the import hints
//   converterworkflow_settings.cpp  settings read at creation, written at close
//   outputnaming.cpp                proposed output names and date formats

#include "app/exportmemory.h"
#include "app/changehistory.h"
#include "app/mapping.h"
#include "app/mappingaccounts.h"
#include "app/outputnaming.h"
#include "app/rowedit.h"
#include "app/statementbalances.h"
#include "app/statementrecords.h"
#include "app/usermessages.h"
#include "app/workflowlistener.h"
#include "app/workflowoutput.h"
#include "output/exportbatch.h"
#include "output/outputtargets.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/ocr/ocroptions.h"
#include "recognition/recognitioncontext.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <unordered_set>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class IClipboardSink;
class TParsedTransaction;
class TStatementPrefetch;
struct TParsedStatement;
struct TParseRequest;
class TStorage;

// One row of the review grid.
struct TTransactionRow {
    // Owned by the workflow's transaction list; never null.
    TParsedTransaction* transaction = nullptr;
    bool ticked = true;
    // What the user turned: the amount (double-click or "Change + / -") and
    // the splits ("Change + / -"). A re-read of the statement turns them
    // again, so the user's work survives it.
    bool amountTurned = false;
    bool splitsTurned = false;
    // The transaction was written to a statement format before (the memory
    // of exported transactions, exportmemory.h).
    bool exported = false;
    // The screen-view texts, one per column of Header().
    QStringList cells;
    // Its amount was read from a page image and stayed doubtful.
    bool doubtful = false;
    // The statement the row comes from (its path); empty when not known.
    QString file;
};

// The window's options, as the controls show them.
struct TWorkflowOptions {
    // The file box (`edFileName`): the current statement's path, empty when
    // the box is empty or shows its placeholder.
    QString fileName;
    // "Input Dates:": "M/D/Y", "D/M/Y" or "Y/M/D".
    QString inputDateFormat;
    // "Set year if missing:".
    int year = 0;
    // "PDF Library:": index in PDFLibraries().
    int pdfLibrary = 0;
    // "Target": index in TargetNames().
    TCSVTarget csvTarget = 0;
    // "Date Format:" of the output, free text.
    QString outputDateFormat;
    // The grid's date format: one of ShowDateFormats().
    QString showDates;
    TNameOptions names;
    bool openAfterSave = false;
    // The delimited targets are written in UTF-8 whatever the locale.
    bool utf8Output = false;
    // The Regular CSV target guards its fields against formulas.
    bool guardRegularCsv = true;
    // Rows already exported start unticked.
    bool untickExported = true;
    // The statement formats' values that the statement itself may not give
    // (currency, BANKID, QFX's institution); the QIF date order follows the
    // output date format.
    TExportOptions exportOptions;
    // Values of the CSV input panel, which the window does not show; kept so
    // that they survive a session.
    bool noBodyDetection = false;
    int creditCardSwitch = 0;
    // The selected CSV mapping profile; empty or "[auto]" for none.
    QString currentProfile;
    // When and in which languages pages are read from their image.
    TOcrOptions ocr;
};

// The window's own state that the settings keep.
struct TWindowState {
    // Position and size; `placed` is false until restored or set.
    bool placed = false;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    // Heights of the payee and category mapping tables, in pixels.
    int payeeMappingHeight = 0;
    int categoryMappingHeight = 0;
    // The page preview: shown, and under the grid rather than beside it.
    bool previewShown = true;
    bool previewBelow = false;
};

// Where the open dialog starts and which name it shows.
struct TOpenProposal {
    QString folder;
    QString fileName;
};

// What ParsePDFFile made of a file.
enum class TParseOutcome {
    Loaded, // transactions were appended
    NoTransactions, // the file was read but held none
    Damaged, // the file is damaged: what the engine could read was appended
             // and a message naming the file was shown
    EngineError, // the PDF engine could not read it; an error was shown
    Refused, // a parse was already running
    Cancelled, // the user cancelled the parse (CancelParse): nothing appended
};

// What a conversion did.
enum class TConvertOutcome {
    NothingToConvert, // no ticked row: nothing written, nothing shown
    Cancelled, // the user cancelled the save dialog
    Failed, // "Cannot save to this file" was shown
    Written, // written (the import hint, if any, was shown)
    Refused, // a parse was running
};

// The texts of a conversion's outcome that a language file may replace
// (WorkflowMessages in usermessages.h has the English ones).
enum class TConversionText { WrittenOne, WrittenMany, CopiedOne, CopiedMany, NothingLoaded, NothingTicked };

// Progress of a long operation: a stage number and its name (the parser's
// stages; kWorkflowStageNextFile between files). The window lets pending
// events run; nothing is shown.
using TWorkflowProgressCallback = std::function<void(int stage, const QString& text)>;
inline constexpr int kWorkflowStageNextFile = 100;
// A parse in the background reads page n of N: the text is "page n of N".
inline constexpr int kWorkflowStagePage = 101;

// Asks for the output file: answers the chosen path, or nothing when the
// user cancelled. The platform asks before overwriting.
using TSaveFileChooser = std::function<std::optional<QString>(const TSaveProposal& proposal)>;

class TConverterWorkflow {
public:
    // `output` defaults to the output layer itself.
    explicit TConverterWorkflow(IUserMessages& messages, std::unique_ptr<IWorkflowOutput> output = {});
    // Frees every transaction.
    ~TConverterWorkflow();
    TConverterWorkflow(const TConverterWorkflow&) = delete;
    TConverterWorkflow& operator=(const TConverterWorkflow&) = delete;

    // --- Connections (none is owned; all may be null) -----------------------
    void SetListener(IConverterWorkflowListener* listener) { FListener = listener; }
    void SetPasswordCallback(TPDFPasswordCallback callback) { FPasswordCallback = std::move(callback); }
    void SetProgressCallback(TWorkflowProgressCallback callback) { FProgress = std::move(callback); }
    // Where the Clipboard target puts its text; without one it fails.
    void SetClipboard(IClipboardSink* clipboard) { FClipboard = clipboard; }
    // Whether the rows' screen texts (TTransactionRow::cells) are made; a
    // run without a grid to show them turns this off (sorting by a column
    // then finds every cell empty). On by default.
    void SetMakesCells(bool on) { FMakesCells = on; }
    // Whether a statement is parsed on a worker thread while this thread
    // runs its event loop (backgroundparse.h; needs a QCoreApplication),
    // telling the progress callback each page (kWorkflowStagePage). Off by
    // default: the parse runs on the calling thread.
    void SetParsesInBackground(bool on) { FParsesInBackground = on; }
    // While a parse in the background runs: stops it. The load, re-read or
    // append it belongs to ends, and the rows, options, mapping tables and
    // account mapping are put back as they were before it began (see
    // TLoadedSet); it answers false. No effect otherwise.
    void CancelParse();
    // While a parse in the background runs: the page the engine reads and
    // the page count (0 and 0 before the first page is told).
    int ParsePage() const { return FParsePage; }
    int ParsePageCount() const { return FParsePageCount; }

    // --- Creation and close (converterworkflow_settings.cpp) ---------------
    // The non-visual part of creating the main window: places the settings
    // files, reads the settings (ReadSettings), sets the year box to this
    // year, gives the application descriptor its storages and
    // loads it, runs the first-run test and creates the profiles folder.
    // Answers whether this is the first run.
    bool StartUp();
    // Reads every setting of the main window from `app`, in the order the
    // window applies them; `profilesFolder` is where CSV mapping profiles
    // live (empty: none). Unknown stored values fall back to the first item.
    void ReadSettings(const TStorage& app, const QString& profilesFolder);
    void ReadStoredChoices(const TStorage& app);
    void ReadOcrChoices(const TStorage& app);
    // Writes the settings at close, in their fixed order, then the mapping
    // tables and their heights, then the grid date format.
    void StoreSettings(TStorage& app);
    // The stored user-interface language (empty: none stored); the window
    // switches the translator to it.
    const QString& StoredLanguage() const { return FStoredLanguage; }
    // The folder "CSV Mappings" beside the company settings file, with a
    // trailing separator; empty before StartUp or without settings files.
    const QString& ProfilesFolder() const { return FProfilesFolder; }

    // --- Options (converterworkflow_options.cpp) ---------------------------
    const TWorkflowOptions& Options() const { return FOptions; }
    // The file box's text (empty for none); no loading.
    void SetFileName(const QString& path) { FOptions.fileName = path; }
    // Changing the input date order or the engine re-parses every statement
    // loaded since the rows were last cleared, in load order; a row found
    // again (same file, description and amount) keeps its tick and the
    // signs the user turned, and a year set with SetYear stays set.
    // False when refused because a parse runs; the option is then unchanged.
    bool SetInputDateFormat(const QString& format);
    bool SetPDFLibrary(int index);
    // The recognition of page images: the mode re-parses as the engine
    // does; the languages apply from the next statement read.
    bool SetOcrMode(TOcrMode mode);
    void SetOcrLanguages(const QString& languages) { FOptions.ocr.Languages = languages; }
    // Sets the year box (where the next statement starts) and moves every
    // transaction to `year` (AdjustYear); ticks, signs and the row order
    // stay as the user left them. The year is kept within YearRange.
    bool SetYear(int year);
    // The grid's date format; refills every row.
    void SetShowDates(const QString& format);
    // Picks a target and adjusts the output date format (outputnaming.h).
    void SetCSVTarget(TCSVTarget target);
    void SetOutputDateFormat(const QString& format) { FOptions.outputDateFormat = format; }
    // The two name options rebuild the rows when there are transactions.
    void SetSwitchPayeeMemo(bool on);
    void SetDuplicatePayeeMemo(bool on);
    void SetOpenAfterSave(bool on) { FOptions.openAfterSave = on; }
    void SetNoBodyDetection(bool on) { FOptions.noBodyDetection = on; }
    void SetCreditCardSwitch(int value) { FOptions.creditCardSwitch = value; }
    void SetCurrentProfile(const QString& name) { FOptions.currentProfile = name; }

    // The items of the option lists.
    static const QStringList& InputDateFormats(); // "M/D/Y", "D/M/Y", "Y/M/D"
    static const QStringList& ShowDateFormats(); // "MM/DD/YYYY", ...
    static const QStringList& OutputDateFormats(); // "YYYY-MM-DD", ...
    static QStringList PDFLibraries();
    QStringList TargetNames() const;
    // The year box's range: 1900 to the current year + 100.
    static int MinYear();
    static int MaxYear();

    TWindowState& WindowState() { return FWindowState; }

    // --- Loading (converterworkflow_load.cpp) ------------------------------
    // Parses one PDF with the current year, input date order and engine and
    // appends its transactions to Transactions(); never clears. With
    // `clearbeforeparse`, a file without transactions shows the "could not
    // find any text data" message after the file's name. An engine error
    // (unreadable or protected file) shows an error naming the file and
    // appends nothing. A file whose end is missing or whose index is broken
    // (pdfparser/engines/pdffilecheck.h) is read as far as the engine can
    // and shows an error naming the file: rows may be missing.
    TParseOutcome ParsePDFFile(const QString& aFileName, bool clearbeforeparse);
    // Loads one file: a PDF that exists is parsed; then, in every case but an
    // engine error, the mapping tables are offered the new payees and
    // categories, the rows are rebuilt and the account mapping extended.
    // False after an engine error or when refused.
    bool LoadInputFile(const QString& path);
    // Browse with files chosen: clears the rows, then loads each file in
    // order, putting it into the file box first. Stops at an engine error
    // (the files loaded before it stay). False then, or when refused.
    bool LoadFiles(const QStringList& files);
    // The command line: loads each existing file in order into the same
    // rows, without clearing; names of missing files are skipped. Stops at
    // an engine error and answers false: the caller then writes nothing.
    // With `jobs` other than 1 the statements after the current one are
    // parsed ahead on that many threads (0: one per core); the result is
    // the same as loading them one after the other (statementprefetch.h).
    // The rows and mapping tables are rebuilt once, after the last file.
    bool AppendFiles(const QStringList& files, int jobs = 1);
    // Enter in the file box with `text`: an existing file replaces the rows
    // (true); anything else answers false and the caller opens the dialog.
    bool EnterFileName(const QString& text);
    // Where the open dialog starts, for the text of the file box (empty for
    // the placeholder): the folder last loaded from (or of the stored
    // `loadpath`), else the text's folder when it exists, else the Downloads
    // folder; the name is the text's file name, or for an empty box the
    // stored `loadpath`'s.
    TOpenProposal ProposeOpenDialog(const QString& fileBoxText) const;

    // Adds `files` to the loaded set (a drop on the window): the PDFs among
    // them are loaded after the statements there, and the rows there keep
    // their ticks and turned signs; the rows are then in load order. False
    // when refused, cancelled or stopped by an engine error (the files
    // before it stay).
    bool AddFiles(const QStringList& files);
    // Takes the statement read from `file` out of the set: its rows, its
    // check line and its accounts' groups go, the other rows keep their
    // order, ticks and signs and are numbered again from 1 in load order.
    // False when refused or when no loaded statement has that file.
    bool RemoveStatement(const QString& file);
    // Where a row was printed, for the page preview: its statement's file,
    // the engine that read it, the page and the row's box
    // (TParsedTransaction::TSource). Nothing for a row without a page.
    struct TRowPlace {
        QString file;
        std::uint8_t engine = 0;
        int page = 0;
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;
    };
    std::optional<TRowPlace> PlaceOfRow(int row) const;
    // The rows (0-based) printed on page `page` of `file` with a box.
    std::vector<int> RowsOnPage(const QString& file, int page) const;
    // The files of the statements that gave rows, in load order.
    QStringList StatementFiles() const;
    // The grid's column after the screen view's ones: the row's file.
    int FileColumn() const { return int(Header().size()); }
    // The PDFs loaded most recently, newest first, at most kRecentFilesLimit;
    // read from and stored in the settings (`recentfiles`).
    const QStringList& RecentFiles() const { return FRecentFiles; }
    static constexpr int kRecentFilesLimit = 8;

    // Frees every transaction and empties the rows and the account mapping
    // (during a load that may be cancelled the transactions are set aside
    // until the load ends, then freed). False when refused.
    bool ClearListView();
    // Rebuilds the rows from Transactions() in load order, numbering each
    // transaction's Row from 1, filling and ticking every row (during
    // AddFiles the rows there keep their ticks and turned signs).
    void UpdateTransactionsView();
    // Applies the mappings to the row's transaction and refreshes its cells.
    void FillTransactionListItem(int row);
    // FillTransactionListItem for every row.
    void RepopulateItems();

    // --- Rows (converterworkflow.cpp) --------------------------------------
    const std::vector<std::unique_ptr<TParsedTransaction>>& Transactions() const { return FTransactions; }
    // One line per statement loaded since the list was last cleared: its
    // file name and what the check of its printed balances against the
    // transactions found says ("Balances check: OK", the difference and the
    // first row that breaks, or "no balances found"), followed, for a
    // statement of several accounts, by one such line per account. The
    // check is of the rows as they now are, the unticked ones left out: it
    // is made again after every tick, sign, year or re-read, and emptied
    // when the rows are cleared. Never blocks a load.
    const QStringList& BalanceChecks() const { return FBalanceChecks; }
    // Each account of the loaded statements against its ticked rows, from
    // the same check as BalanceChecks (statementbalances.h); made again
    // with it.
    const std::vector<TAccountTotals>& AccountTotals() const { return FAccountTotals; }
    // The ticked rows: how many, the money in (positive amounts), the money
    // out (negative amounts, as a magnitude) and the net.
    struct TTickedTotals {
        int count = 0;
        double moneyIn = 0;
        double moneyOut = 0;
        double net = 0;
    };
    TTickedTotals TickedTotals() const;
    // The row (0-based) that shows `t`; -1 when none does.
    int RowOf(const TParsedTransaction* t) const;
    // The statements loaded since the list was last cleared that were not
    // read in full: damaged files and files without any transaction. A
    // windowless run ends with its own exit code when there is one.
    const QStringList& IncompleteFiles() const { return FIncompleteFiles; }
    int RowCount() const { return int(FRows.size()); }
    const TTransactionRow& Row(int i) const { return FRows.at(size_t(i)); }
    const std::vector<TTransactionRow>& Rows() const { return FRows; }
    QStringList Header() const;
    QStringList RightColumns() const;
    // Ticks or unticks rows ("Check", "Uncheck", a click on a check box).
    void SetTicked(int row, bool ticked);
    void SetTicked(const std::vector<int>& rows, bool ticked);
    // Double-click: negates the row's amount (not its splits).
    void FlipSign(int row);
    // "Change + / -": negates the amounts of the rows and of their splits.
    void ChangeSigns(const std::vector<int>& rows);
    // Re-sorts the rows by column `column` of Header() (FileColumn(): by
    // the file's name): by value for row
    // number, date, amount, withdrawal and deposit, by cell text otherwise.
    // A stable sort, so equal rows keep their order.
    void SortRows(int column, bool ascending);

    // --- Corrections and undo (converterworkflow_history.cpp) --------------
    // The field a column of Header() shows when the user may correct it:
    // the date, the description, the amount, the check number.
    std::optional<TEditField> EditFieldOfColumn(int column) const;
    // What an editor of that field of row `row` starts with.
    QString EditText(int row, TEditField field) const;
    // Corrects `field` of row `row` with the text the user typed, read with
    // the statement's recognisers (rowedit.h): a date keeps the row's year
    // when typed without one. Answers why the text was refused (nothing
    // changes then), empty when the row took it. The field is marked
    // edited (IsEdited) until the change is undone.
    QString EditRow(int row, TEditField field, const QString& typed);
    bool IsEdited(int row, TEditField field) const;
    // Every correction, tick, sign turned and year change since the rows
    // were last loaded can be undone, and what was undone made again; a
    // new change drops what was undone. Loading, re-reading or removing a
    // statement starts afresh. False when there is nothing to undo (redo)
    // or a parse runs.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return FHistory.CanUndo(); }
    bool CanRedo() const { return FHistory.CanRedo(); }

    // --- Year (converterworkflow_options.cpp) ------------------------------
    // Gives every transaction's date the year `newyear`, month and day kept
    // (29 February becomes 28 February in a common year; transactions
    // without a date keep none), sets the statement year, refills every row
    // in place.
    void AdjustYear(int newyear);

    // --- Converting (converterworkflow_save.cpp) ---------------------------
    // The ticked rows' transactions in row order.
    std::vector<const TParsedTransaction*> PrepareTransactionList() const;
    // Writes `list` with the selected target to `aFileName` (ignored for
    // the Clipboard target), then shows "Cannot save to this file" or the
    // target's import hint. True when written.
    bool SaveCSV(const std::vector<const TParsedTransaction*>& list, const QString& aFileName);
    // "Convert": sets the output date format; without ticked rows says so
    // (nothing loaded, or nothing ticked) and stops; the Clipboard target
    // writes at once; otherwise asks `chooseFile` with the proposed name,
    // forces the target's extension, writes, confirms how many rows went
    // where (with the import hint, IUserMessages::ShowWritten), opens the
    // file when "Open After Save" is ticked, and memorises the account
    // mapping.
    TConvertOutcome Convert(const TSaveFileChooser& chooseFile);
    // A windowless conversion into `outputPath`: the output date format, the
    // ticked rows (all of them after loading), the selected target whatever
    // the extension; nothing is memorised.
    TConvertOutcome ConvertToFile(const QString& outputPath);
    // The last file written or the stored `savepath` (empty: none).
    const QString& SavePath() const { return FSavePath; }
    // The translated text of "Cannot save to this file" (the window's
    // language file, key 10063); empty restores the English text.
    void SetCannotSaveText(const QString& text) { FCannotSaveText = text; }
    // The translated text of one outcome of "Convert"; empty restores the
    // English text.
    void SetConversionText(TConversionText which, const QString& text) { FConversionTexts[int(which)] = text; }
    QString ConversionText(TConversionText which) const;

    // --- Export memory (converterworkflow_export.cpp) ------------------------
    // Where the memory of exported transactions lives; empty: the default
    // file in the data folder. Takes effect before the next use.
    void SetExportMemoryPath(const QString& path);
    void SetUntickExported(bool on) { FOptions.untickExported = on; }
    void SetExportOptions(const TExportOptions& options) { FOptions.exportOptions = options; }
    // The rows marked as exported.
    int ExportedRowCount() const;
    // Unticks every row marked as exported (the command line skips them);
    // answers how many.
    int UntickExportedRows();
    // Ticks every row (--include-exported).
    void TickAllRows();
    // `list` grouped by the statement each row came from, with its facts.
    TExportBatch ExportBatch(const std::vector<const TParsedTransaction*>& list) const;

    // --- Mapping -------------------------------------------------------------
    // The three tables, for the window's editors.
    TMappingTables& MappingTables() { return FMappingTables; }
    // Focus left a mapping table: refill every row.
    void PayeeMappingExit() { RepopulateItems(); }
    const TAccountMapping& AccountMapping() const { return FAccountMapping; }
    // The number box of an account's group now reads `text`.
    void MappingAccountChange(TParsedAccount* account, const QString& text);

    bool IsBusy() const { return FBusy; }

private:
    // What a load may replace, kept from its start until it ends so that a
    // cancelled load can put it back (converterworkflow_cancel.cpp).
    struct TLoadedSet;
    // Runs `load` (a load, re-read or append) so that CancelParse during it
    // puts back what was there before; answers `load`'s answer, false when
    // cancelled.
    bool Cancellable(const std::function<bool()>& load);
    void PutBack(TLoadedSet& before);
    // ClearListView during a cancellable load: the rows go aside, not away.
    // Empties the lists a load fills (transactions, statements, their
    // export records and doubtful marks, loaded and incomplete files).
    void ClearLoadedLists();
    bool SetAsideRows();
    TParsedStatement ParseRequested(const TParseRequest& request);

    // converterworkflow_load.cpp
    // `rebuildRows` false leaves the mapping tables and the rows to the
    // caller (RebuildMappingAndRows), which loads more files first.
    bool LoadOneFile(const QString& path, bool rebuildRows = true);
    bool AppendNow(const QStringList& files, int jobs);
    // The file of each transaction, in load order (the statements' files
    // over their ranges of the list).
    QStringList RowFiles() const;
    void RebuildMappingAndRows();
    std::unique_ptr<TStatementPrefetch> StartPrefetch(const QStringList& files, int jobs) const;
    // What a statement is parsed with: the engine and the recognition
    // choices of the options (the prompt and progress are the caller's).
    TParseRequest StatementRequest(const QString& fileName) const;
    bool Reparse();
    // What the user did to one row (its tick, the signs turned), by the
    // row's key (file, description, amount); rows alike pair up in order.
    struct TUserWork {
        bool ticked = true;
        bool amountTurned = false;
        bool splitsTurned = false;
    };
    using TUserWorkByKey = std::map<QString, std::deque<TUserWork>>;
    TUserWorkByKey CollectUserWork() const;
    void RestoreUserWork(TUserWorkByKey& work);
    // The balance check lines made again from the rows as they are.
    void RecheckBalances();
    void FillRow(TTransactionRow& row);
    void UpdateAccountMapping();
    std::vector<TParsedTransaction*> TransactionPointers() const;
    void Progress(int stage, const QString& text);
    void SetBusy(bool busy);
    // What a statement is read in: the application's regional settings and
    // today, the year box and the input date order.
    TRecognitionContext StartContext() const;
    // What the rows' descriptions are read in (payee extraction): the
    // context the last statement was read in, as it left it; the start
    // context before any statement.
    TRecognitionContext& DescriptionContext();

    // converterworkflow_export.cpp
    TExportMemory& Memory();
    // The export memory's key of each statement's account.
    QString AccountKeyOf(const TStatementRecord& record) const;
    // Marks the rows whose transactions the memory holds (and unticks them
    // when untickExported is set).
    void MarkExportedRows();
    void RememberExported(const TExportBatch& batch);
    void ReportMemoryFailure();

    // converterworkflow_save.cpp
    void ShowImportHint(TCSVTarget target);
    const char* ImportHint(TCSVTarget target) const;
    QString WrittenText(std::size_t count, const QString& fileName, const char* hint) const;
    bool WriteList(const std::vector<const TParsedTransaction*>& list, const QString& aFileName);
    bool SaveStatements(const std::vector<const TParsedTransaction*>& list, const QString& aFileName);
    void ApplyOutputDateFormat();

    // converterworkflow_history.cpp
    using TTicks = std::vector<std::pair<TParsedTransaction*, bool>>;
    void ApplyTicks(const TTicks& ticks);
    void ApplyFlip(const std::vector<TParsedTransaction*>& turned, bool splits);
    struct TFieldValue {
        double number = 0;
        QString text;
        unsigned edited = 0; // the row's edited fields, one bit each
    };
    TFieldValue FieldValue(const TParsedTransaction& t, TEditField field) const;
    void ApplyEdit(TParsedTransaction* t, TEditField field, const TFieldValue& value);
    // The year box, whether the user set it, and every dated row's date.
    struct TYearState {
        int year = 0;
        bool yearSet = false;
        std::vector<std::pair<TParsedTransaction*, double>> dates;
        std::shared_ptr<TRecognitionContext> descriptions;
    };
    TYearState YearState();
    void ApplyYearState(const TYearState& state);
    std::unordered_map<const TParsedTransaction*, int> RowIndex() const;

    // converterworkflow.cpp
    void NotifyRowsChanged(const std::vector<int>& rows);
    void ResetRows(const std::function<void()>& change);

    IUserMessages& FMessages;
    std::unique_ptr<IWorkflowOutput> FOutput;
    IConverterWorkflowListener* FListener = nullptr;
    IClipboardSink* FClipboard = nullptr;
    TPDFPasswordCallback FPasswordCallback;
    TWorkflowProgressCallback FProgress;
    // While AppendFiles loads a batch: the parses made ahead; null otherwise.
    TStatementPrefetch* FPrefetch = nullptr;

    TTransactionList FTransactions;
    std::vector<TStatementRecord> FStatementRecords;
    std::unique_ptr<TExportMemory> FMemory;
    QString FMemoryPath;
    bool FMemoryFailureShown = false;
    std::unique_ptr<TRecognitionContext> FDescriptions;
    QStringList FBalanceChecks;
    std::vector<TAccountTotals> FAccountTotals;
    // The statements loaded since the rows were last cleared, in load
    // order, with what their balance checks need.
    std::vector<TLoadedStatement> FStatements;
    // The files loaded since then (also those without transactions), for a
    // re-read of all of them.
    QStringList FLoadedFiles;
    // The user set a year since the rows were last cleared: a re-read
    // moves the rows to it again.
    bool FYearSet = false;
    QStringList FIncompleteFiles;
    QStringList FRecentFiles;
    std::vector<TTransactionRow> FRows;
    // The transactions whose amount the recognition stayed unsure of.
    std::unordered_set<const TParsedTransaction*> FDoubtful;
    TWorkflowOptions FOptions;
    TWindowState FWindowState;
    TMappingTables FMappingTables;
    TAccountMapping FAccountMapping;

    QString FStoredLanguage;
    QString FProfilesFolder;
    QString FOpenFolder; // where the open dialog starts; empty: not yet known
    QString FOpenName; // the name it shows when the file box is empty
    QString FSavePath;
    QString FCannotSaveText; // empty: the English text
    std::map<int, QString> FConversionTexts; // by TConversionText; empty: English
    bool FBusy = false;
    bool FMakesCells = true;
    bool FParsesInBackground = false;
    // AddFiles: the rebuild keeps the ticks and signs of the rows there.
    bool FKeepRowWork = false;
    std::atomic<bool> FCancelRequested = false;
    bool FCancelled = false;
    int FParsePage = 0;
    int FParsePageCount = 0;
    std::unique_ptr<TLoadedSet> FAside;
    // The account groups told to the listener since the rows were last
    // cleared, so that a cancelled load can show them again.
    std::vector<TAccountSlot> FShownSlots;
    TChangeHistory FHistory;
    // The fields the user corrected, by transaction (TFieldValue::edited).
    std::unordered_map<const TParsedTransaction*, unsigned> FEdited;
};

// `t`'s date moved to `year`, month and day kept (29 February becomes
// 28 February in a common year); a transaction without a date keeps none.
void MoveTransactionToYear(TParsedTransaction& t, int year);
