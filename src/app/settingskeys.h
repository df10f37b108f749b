#pragma once
// Every key of the two settings files, with its type and default, in one
// place. Stored files depend on these spellings: never rename a key (note
// `csvoutpudateformat`, which lacks the "t" of "output" and must stay so).
//
// Product file `Ledgerlift.ini` and company file "quillmark.ini", both with
// the single section `main`; lists keep their items in "main_" + key.

namespace SettingsKeys {

struct TTextKey {
    const char* name;
    const char* defaultValue;
};
struct TIntKey {
    const char* name;
    int defaultValue;
};
struct TBoolKey {
    const char* name;
    bool defaultValue;
};
// A list of texts: the count under the key, the items in "main_" + key.
struct TListKey {
    const char* name;
};
// A key whose default is the window's laid-out state or the translator's
// current language; the reader passes that value as the default.
struct TKeyWithRuntimeDefault {
    const char* name;
};

// --- Product file ---------------------------------------------------------

// User-interface language; default: the translator's current language.
inline constexpr TKeyWithRuntimeDefault Language{"language"};
// Last input and output files; a missing file is ignored at start.
inline constexpr TTextKey LoadPath{"loadpath", ""};
inline constexpr TTextKey SavePath{"savepath", ""};

// Mapping tables, each a list of input "=" output lines.
inline constexpr TListKey PayeeMapping{"payeemapping"};
inline constexpr TListKey PayeeCategoryMapping{"payeecategorymapping"};
inline constexpr TListKey CategoryMapping{"categorymapping"};
// The PDFs loaded most recently, newest first (File > "Recent Files").
inline constexpr TListKey RecentFiles{"recentfiles"};
// Heights of the payee and category mapping tables in pixels, as laid out.
inline constexpr TIntKey PayeeMappingHeight{"PayeeMapping.height", 135};
inline constexpr TIntKey CategoryMappingHeight{"CategoryMapping.height", 107};
// The window's page preview: shown, and under the grid (else beside it).
inline constexpr TBoolKey PreviewShown{"previewshown", true};
inline constexpr TBoolKey PreviewBelow{"previewbelow", false};

// "Parse as is" of the CSV input panel.
inline constexpr TBoolKey NoBodyDetection{"nobodydetection", false};
// "Charges/Withdrawals" of the CSV input panel: 0 Negative, 1 Positive.
inline constexpr TIntKey CreditCardSwitch{"creditcardswitch", 0};
// Input date order: "M/D/Y", "D/M/Y" or "Y/M/D"; anything else means the first.
inline constexpr TTextKey InputDateFormat{"inputdateformat", "M/D/Y"};
// "Duplicate Name as Memo when missing".
inline constexpr TBoolKey PayeeMemoDuplicate{"payeememoduplicate", true};
// Display name of the output target; an unknown name means the first target.
inline constexpr TTextKey CsvTarget{"csvtarget", "Regular CSV"};
// Output date format, free text. Spelled without the "t" on purpose.
inline constexpr TTextKey CsvOutputDateFormat{"csvoutpudateformat", "YYYY-MM-DD"};
// Encoding of the delimited targets: "ANSI" (the legacy code page of the
// user's locale, UTF-8 with a byte-order mark when a character has no place
// in it) or "UTF-8" (always UTF-8, no byte-order mark).
inline constexpr TTextKey CsvEncoding{"csvencoding", "ANSI"};
// The Regular CSV target writes a field that begins with "=", "+", "-" or
// "@" and is not a number with a leading apostrophe, so that a spreadsheet
// does not run it as a formula (the other delimited targets always do).
inline constexpr TBoolKey CsvFormulaGuard{"csvformulaguard", true};
// Rows whose transactions were written to a statement format before (the
// memory of exported transactions) start unticked.
inline constexpr TBoolKey ExportedUnticked{"exportedunticked", true};
// The statement formats' values where the statement gives none: the
// currency (ISO 4217), OFX's BANKID (routing number), QFX's <ORG>, <FID>
// and <INTU.BID>. Read only; set them in the file.
inline constexpr TTextKey ExportCurrency{"exportcurrency", "USD"};
inline constexpr TTextKey OfxBankId{"ofxbankid", ""};
inline constexpr TTextKey QfxOrganisation{"qfxorg", ""};
inline constexpr TTextKey QfxOrganisationId{"qfxfid", ""};
inline constexpr TTextKey QfxIntuBid{"qfxintubid", ""};
// Display name of the PDF engine; an unknown name means the first engine.
inline constexpr TTextKey PdfLib{"pdflib", "MuPDF"};
// When pages are read from their image: "auto" (pages without a usable
// text layer), "always" or "never"; anything else means "auto".
inline constexpr TTextKey Ocr{"ocr", "auto"};
// Recognition languages, Tesseract names joined by "+" ("deu+eng");
// default: from the user-interface language.
inline constexpr TKeyWithRuntimeDefault OcrLanguages{"ocrlang"};
// A page whose only text is an invisible layer keeps it instead of being
// read again from its image.
inline constexpr TBoolKey OcrKeepLayer{"ocrkeeplayer", false};
// Grid date format: "MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD" or "DD.MM.YYYY".
inline constexpr TTextKey ShowDates{"showdates", "MM/DD/YYYY"};
// Day of the first start as a decimal day number (days since 30 December
// 1899); empty until the first start has run.
inline constexpr TTextKey Installed{"installed", ""};
// "Open After Save": false when the file has no such key, although the option
// is laid out ticked.
inline constexpr TBoolKey OpenAfterSave{"OpenAfterSave", false};
// CSV mapping profile name; deleted when "[auto]" is selected.
inline constexpr TTextKey CurrentProfile{"CurrentProfile", ""};
// Main window placement in pixels; defaults are the laid-out geometry.
inline constexpr TKeyWithRuntimeDefault FormTop{"formtop"};
inline constexpr TKeyWithRuntimeDefault FormLeft{"formleft"};
inline constexpr TKeyWithRuntimeDefault FormWidth{"formwidth"};
inline constexpr TKeyWithRuntimeDefault FormHeight{"formheight"};
// Written at close for reference, never read.
inline constexpr TBoolKey Maximized{"Maximized", false};

// Addresses of the maker's services. A key that is present overrides the
// compiled default; present but empty switches that service off. The
// other addresses default to the base address plus a fixed path (myapp.cpp).
inline constexpr TTextKey ServiceBaseUrl{"ServiceBaseURL", ""};
inline constexpr TTextKey VersionUrl{"VersionURL", ""};
inline constexpr TTextKey DownloadUrl{"DownloadURL", ""};
inline constexpr TTextKey DownloadWebUrl{"DownloadWebURL", ""};
inline constexpr TTextKey ManualUrl{"ManualURL", ""};
inline constexpr TTextKey ActivateUrl{"ActivateURL", ""};
inline constexpr TTextKey TranslateUrl{"TranslateURL", ""};

// --- Company file -----------------------------------------------------------

// Installation identifier: 32 upper-case hexadecimal digits, generated when
// missing.
inline constexpr TTextKey Cin{"cin", ""};

} // namespace SettingsKeys
