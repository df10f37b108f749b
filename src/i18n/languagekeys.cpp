#include "i18n/languagekeys.h"

namespace LanguageKeys {

QList<quint16> MainKeys()
{
    QList<quint16> keys { kMainBrowse, kMainTransactionsPage, kMainFileMenu, kMainLoad, kMainSave, kMainExit,
        kMainEditMenu, kMainLanguageMenu, kMainAddEditTranslation, kMainHelp, kMainAbout, kMainOnlineHelp,
        kMainOpenDialogTitle, kMainSaveDialogTitle, kMainCheckForUpdates, kMainSubmitTranslation,
        kMainCannotSave, kMainAllFiles, kMainOpenAfterSave, kMainChangeSign, kMainFileNamePlaceholder,
        kMainMappingPage, kMainInputDates, kMainYearIfMissing, kMainDuplicatePayeeMemo, kMainConvert,
        kMainOpenMappingFolder, kMainMapAccounts, kMainAccountNameLabel, kMainAccountTypeLabel, kMainTarget,
        kMainDateFormat, kMainSwitchPayeeMemo, kMainPDFLibrary, kMainCheck, kMainUncheck, kMainOpenFolder, kMainWrittenOne,
        kMainWrittenMany, kMainCopiedOne, kMainCopiedMany, kMainNothingLoaded, kMainNothingTicked,
        kMainCancelParse, kMainRecentFiles, kMainRemoveStatement, kMainEditCell, kMainUndo, kMainRedo,
        kMainPagePreview, kMainPreviewBelow, kMainReadScanned, kMainReadScannedTip };
    for (int i = 0; i < kMainTargetNamesInFiles; ++i)
        keys << quint16(kMainTargetNameFirst + i);
    keys += MainColumnKeys();
    keys += MainHintKeys();
    return keys;
}

QList<quint16> SelfUpdateKeys()
{
    return { kUpdateTitle, kUpdateNewVersion, kUpdateDetails, kUpdateNow, kUpdateLater, kUpdateDownloading,
        kUpdateFailed };
}

QList<quint16> SelfTranslateKeys()
{
    return { kEditorTitle, kEditorCreateNew, kEditorEditExisting, kEditorBasedOn, kEditorTranslationLabel,
        kEditorSaveDialogTitle, kEditorLoad, kEditorOriginalColumn, kEditorTranslationColumn, kEditorSave,
        kEditorSaveFailed, kEditorReceivedResponse, kEditorSendFailed, kEditorSendQuestion };
}

} // namespace LanguageKeys
