#pragma once
// The sections and numbered keys of the language files that this program's
// windows read. Every embedded language file carries every key listed here.

#include <QList>
#include <QtGlobal>

namespace LanguageKeys {

inline constexpr const char* kMainSection = "TfmMain";
inline constexpr const char* kSelfUpdateSection = "TfmSelfUpdate";
inline constexpr const char* kSelfTranslateSection = "TfmSelfTranslate";
// Key 1 the translator's name, key 2 a contact address; no window shows them.
inline constexpr const char* kCreditsSection = "credits";
inline constexpr quint16 kCreditsTranslator = 1;
inline constexpr quint16 kCreditsContact = 2;

// Main window: controls and menus.
inline constexpr quint16 kMainBrowse = 10003;
inline constexpr quint16 kMainTransactionsPage = 10015;
inline constexpr quint16 kMainFileMenu = 10029;
inline constexpr quint16 kMainLoad = 10030;
inline constexpr quint16 kMainSave = 10031;
inline constexpr quint16 kMainExit = 10032;
inline constexpr quint16 kMainEditMenu = 10033;
inline constexpr quint16 kMainLanguageMenu = 10036;
inline constexpr quint16 kMainAddEditTranslation = 10037;
inline constexpr quint16 kMainHelp = 10038;
inline constexpr quint16 kMainAbout = 10039;
inline constexpr quint16 kMainOnlineHelp = 10040;
inline constexpr quint16 kMainOpenDialogTitle = 10043;
inline constexpr quint16 kMainSaveDialogTitle = 10044;
inline constexpr quint16 kMainCheckForUpdates = 10046;
inline constexpr quint16 kMainSubmitTranslation = 10048;
inline constexpr quint16 kMainCannotSave = 10063;
inline constexpr quint16 kMainAllFiles = 10066;
inline constexpr quint16 kMainOpenAfterSave = 10084;
inline constexpr quint16 kMainChangeSign = 10205;
inline constexpr quint16 kMainFileNamePlaceholder = 10211;
inline constexpr quint16 kMainMappingPage = 10411;
inline constexpr quint16 kMainInputDates = 10422;
inline constexpr quint16 kMainYearIfMissing = 10423;
inline constexpr quint16 kMainDuplicatePayeeMemo = 10434;
inline constexpr quint16 kMainConvert = 10436;
inline constexpr quint16 kMainOpenMappingFolder = 10437;
// The labels of the output column and the selection panel.
inline constexpr quint16 kMainMapAccounts = 10500;
inline constexpr quint16 kMainAccountNameLabel = 10501;
inline constexpr quint16 kMainAccountTypeLabel = 10502;
inline constexpr quint16 kMainTarget = 10503;
inline constexpr quint16 kMainDateFormat = 10504;
inline constexpr quint16 kMainSwitchPayeeMemo = 10505;
inline constexpr quint16 kMainPDFLibrary = 10506;
inline constexpr quint16 kMainCheck = 10507;
inline constexpr quint16 kMainUncheck = 10508;
// The button of the confirmation after a conversion that opens the folder.
inline constexpr quint16 kMainOpenFolder = 10509;
// The outcome of "Convert": written (one, several), copied to the
// clipboard (one, several), nothing loaded, nothing ticked.
inline constexpr quint16 kMainWrittenOne = 10540;
inline constexpr quint16 kMainWrittenMany = 10541;
inline constexpr quint16 kMainCopiedOne = 10542;
inline constexpr quint16 kMainCopiedMany = 10543;
inline constexpr quint16 kMainNothingLoaded = 10544;
inline constexpr quint16 kMainNothingTicked = 10545;
// The review tools: Cancel of a parse, File > "Recent Files", the grid's
// menu (remove a statement, edit, undo, redo), the page preview's switch
// and its place.
inline constexpr quint16 kMainCancelParse = 10546;
inline constexpr quint16 kMainRecentFiles = 10547;
inline constexpr quint16 kMainRemoveStatement = 10548;
inline constexpr quint16 kMainEditCell = 10549;
inline constexpr quint16 kMainUndo = 10550;
inline constexpr quint16 kMainRedo = 10551;
inline constexpr quint16 kMainPagePreview = 10552;
inline constexpr quint16 kMainPreviewBelow = 10553;
// The switch that reads pages without a usable text layer from their image,
// and its tool tip.
inline constexpr quint16 kMainReadScanned = 10554;
inline constexpr quint16 kMainReadScannedTip = 10555;
// The target names by target number: key kMainTargetNameFirst + number.
// The keys up to kMainTargetNameLast are kept for targets; the language
// files carry those of the targets there are.
inline constexpr quint16 kMainTargetNameFirst = 10510;
inline constexpr quint16 kMainTargetNameLast = 10539;
inline constexpr int kMainTargetNamesInFiles = 14;

// Main window: the keys of the column captions of the screen and output
// views, and of the help hints (10461 is the default hint).
inline const QList<quint16>& MainColumnKeys()
{
    static const QList<quint16> keys { 10017, 10018, 10019, 10022, 10053, 10062, 10064, 10067, 10068, 10069,
        10070, 10071, 10073, 10074, 10075, 10076, 10077, 10078, 10079, 10080, 10081, 10082, 10424, 10425,
        10426, 10427, 10428, 10429, 10430, 10431 };
    return keys;
}
inline const QList<quint16>& MainHintKeys()
{
    static const QList<quint16> keys { 10439, 10440, 10441, 10442, 10443, 10444, 10445, 10447, 10450, 10451,
        10452, 10453, 10454, 10455, 10456, 10457, 10458, 10459, 10460, 10461 };
    return keys;
}
inline constexpr quint16 kMainDefaultHint = 10461;

// Update offer window. 31006 and 31007 are accepted and change nothing.
inline constexpr quint16 kUpdateTitle = 31001;
inline constexpr quint16 kUpdateNewVersion = 31002; // "%s" is the version
inline constexpr quint16 kUpdateDetails = 31003;
inline constexpr quint16 kUpdateNow = 31004;
inline constexpr quint16 kUpdateLater = 31005;
inline constexpr quint16 kUpdateDownloading = 31006;
inline constexpr quint16 kUpdateFailed = 31007;

// Translation editor.
inline constexpr quint16 kEditorTitle = 32001;
inline constexpr quint16 kEditorCreateNew = 32002;
inline constexpr quint16 kEditorEditExisting = 32003;
inline constexpr quint16 kEditorBasedOn = 32004;
inline constexpr quint16 kEditorTranslationLabel = 32005;
inline constexpr quint16 kEditorSaveDialogTitle = 32006;
inline constexpr quint16 kEditorLoad = 32007;
inline constexpr quint16 kEditorOriginalColumn = 32008;
inline constexpr quint16 kEditorTranslationColumn = 32009;
inline constexpr quint16 kEditorSave = 32010;
inline constexpr quint16 kEditorSaveFailed = 32011;
inline constexpr quint16 kEditorReceivedResponse = 32012;
inline constexpr quint16 kEditorSendFailed = 32013; // "%s" the file, then "%s" the address
inline constexpr quint16 kEditorSendQuestion = 32014;

// Every key a section must carry.
QList<quint16> MainKeys();
QList<quint16> SelfUpdateKeys();
QList<quint16> SelfTranslateKeys();

} // namespace LanguageKeys
