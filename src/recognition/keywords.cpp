/*
 * Turns quoted, comma-separated UTF-16 literals into keyword lists and hands them out by
 * reference. Each accessor keeps its list in a function-local static, so nothing is built before
 * it is first asked for. Wider lists are joined from narrower ones through the other accessors,
 * and an item changed in one literal therefore reaches the lists joined from it. These calls must
 * never form a circle, because re-entering a static that is still being initialised is undefined
 * behaviour.
 */
#include "recognition/matchhelper.h"

// The shared column-title vocabulary: the words banks print above the
// columns of a transaction table, in the languages the parser has met. Some
// items repeat and some can never match (see matchhelper.h); both are kept
// as they are, because the header decisions were tuned against exactly
// these lists. Items are written the way the statements spell them; the
// comparison ignores case, blanks and dots.

namespace {

// The kw delimiter lets the quotes stand unescaped, and adjacent pieces are joined into one
// string. The comma between two items on different lines is therefore part of the text: when a
// line is added at the end, the line before it needs a comma inside its literal. The accented,
// Cyrillic and Japanese items keep their meaning only if the compiler reads the source in the
// encoding it is saved in.
constexpr char16_t kDateHeaders[]
    = uR"kw("DATE","DATUM","POST","TRANS","TRAN","DIA","Data Mov","Data do",)kw"
      uR"kw("DATE OF TRANSACTION","POST DATE","EFF DATE","DATE OF","DATE OF TRANSACTION",)kw"
      uR"kw("OKFDATUM","COMPLETIONTIME","TRANSACTION DATE","POSTING DATE","DATE OF TRANSACTION",)kw"
      uR"kw("TRANSACTION DATE","ENTRY DATE","VALUEDATE","OKFDATUM","Dt balancete",)kw"
      uR"kw("Dt. movimento","DATA","DATE DE L'OPÉRATION","DATE D'INSCRIPTION","POSTED","DATEDE",)kw"
      uR"kw("EFFECTIVE","TRANS DATE","OKFDATUM","Дата","日付","TXN DATE","BOKFDATUM","FECHA",)kw"
      uR"kw("OKFDATUM","EFF DATE","DATE PAID","TRANSMMDD","RECEIVED BY US","DUE DATE",)kw"
      uR"kw("Dt. Contábil","DATE POSTED","Buchungsdatum","Valutadatum","VALUATIONDATE",)kw"
      uR"kw("FECHAPROC","FECHAVALOR","FECHATRANS","FECHAENTRADA","COMPLETIONTIME","Buchungstag","Value Dt","Txn Dt","Boekdatum","Data operazione","Fecha operación",)kw"
      uR"kw("Дата операции","Data operacji","Data księgowania")kw";

// Not just a cut-down DateHeaders: MMDD and EFFECT are items here and not there. No joined list
// draws on this one, so an item added here reaches DateHeadersShort alone.
constexpr char16_t kDateHeadersShort[]
    = uR"kw("DATE","DATUM","DIA","Data Mov","Data do","data","DATE DE","BOKFDATUM","OKFDATUM",)kw"
      uR"kw("EFF","TRANS","FECHA","MMDD","EFFECT","Txn","DtContábil","COMPLETIONTIME","Buchungstag","Boekdatum")kw";

// Not a subset of the short list: it drops EFF, EFFECT, TRANS and Txn, but adds TRANSACTION DATE,
// Data Valuta, TANGGAL, Buchungsdatum and Valutadatum.
constexpr char16_t kDateHeadersStrict[]
    = uR"kw("DATE","DATUM","DIA","Data Mov","Data do","DATE DE","BOKFDATUM","OKFDATUM",)kw"
      uR"kw("TRANSACTION DATE","Data Valuta","FECHA","MMDD","TANGGAL","Buchungsdatum",)kw"
      uR"kw("Valutadatum","COMPLETIONTIME","Buchungstag","Boekdatum")kw";

// Holds pieces of titles, such as OF TRANSACTION, beside whole ones. Wert is an amount title too
// when case is ignored, so finding it does not settle which kind of column it heads.
constexpr char16_t kDateWords[]
    = uR"kw("DATE","EFF","POST","TRANS","TRAN","OF TRANSACTION","POSTING","POSTED","Datum",)kw"
      uR"kw("transactie","boeking","DATE DE","EFFECTIVE","TXN","OPER","LIQ","BOOKED AND",)kw"
      uR"kw("OPERAZIONE","COMPLETION","Wert","Valuta")kw";

constexpr char16_t kAmountHeaders[]
    = uR"kw("AMOUNT","transaksiebedrag","Valor","Bedrag","MONTANT","TRANSACTION AMOUNT",)kw"
      uR"kw("BELOPP","Připsáno","Cantidad","TRANS AMOUNT","MONTANT","menge","wert","net",)kw"
      uR"kw("MUTASI","量","Betrag","USD","Movimento","Importe","Importo","Сумма","Сума","Kwota")kw";

// The singular PAYMENT is a debit title, while the plural PAYMENTS opens the credit list. DŽBITO,
// D_BITO and DBITO are DÉBITO with its accented letter replaced or lost; correcting them would
// only repeat DÉBITO and drop those spellings.
constexpr char16_t kDebitHeaders[]
    = uR"kw("CHARGES","DEBIT","WITHDRAWAL","WTHDRAWAL","WITHDRAWN","MONEY OUT","SUBTRACT",)kw"
      uR"kw("FROM YOUR","PAYMENT","Retrait","PAID OUT","Subtractions","DÉBIT","ChequesDebits",)kw"
      uR"kw("CHEQUE DEBIT","saídas","débitos","Débit","CARGOS","DEBIT AMOUNT","USCITE","DEBITS",)kw"
      uR"kw("MONTO DEL RETIRO","RETIRO","CHEQUE/DEBIT","DŽBITO","D_BITO","DBITO","AMOUNT DEBIT",)kw"
      uR"kw("Zahlung","zurücktreten","Расход","soll","Ausgabe","subtract","支払総額","DÉBITO",)kw"
      uR"kw("EXPENSE","saídas","Dare","Af","Withdrawal Amt","Cargo","Addebiti","Debet",)kw"
      uR"kw("Дебет","Списание","Списання","Obciążenia","Wypłaty")kw";

constexpr char16_t kCreditHeaders[]
    = uR"kw("PAYMENTS","CREDIT","DEPOSIT","MONEY IN","ADDED","ADDITION","TO YOUR","RECEIPT",)kw"
      uR"kw("Dépôt","PAID IN","CRÉDITO","DepositsCredits","DEPOSIT CREDIT","entrada","créditos",)kw"
      uR"kw("Crédit","CRÉDIT","ABONOS","CREDIT AMOUNT","ENTRATE","CREDITS","MONTO DEL DEPOSITO",)kw"
      uR"kw("DEPOSIT/CREDIT","Dépôt","entradas","Kredit","CRŽDITO","CR_DITO","CRDITO",)kw"
      uR"kw("Credit Amount","Amount credit","paid in","money in","Deposit","Приход",)kw"
      uR"kw("amount added","CRÉDITO","Avere","Bij","Haben","Deposit Amt","Abono","Accrediti",)kw"
      uR"kw("Кредит","Поступление","Надходження","Uznania","Wpłaty")kw";

// Followed by MemoHeadersShort.
constexpr char16_t kMemoHeaders[]
    = uR"kw("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION",)kw"
      uR"kw("TRANSACTION","beskrywing","HISTÓRICO","Histórico","PARTICULARS","Descrição",)kw"
      uR"kw("ACTIVITY DESCRIPTION","Payment type and details","Payments Credits",)kw"
      uR"kw("Purchases Cash Advances","Favorecido","DESCRIPTION DE L'OPÉRATION","Omschrijving",)kw"
      uR"kw("Libell","Destination","MERCHANT NAME OR TRANSACTION DESCRIPTION","eskrivning",)kw"
      uR"kw("TEXT","DESCRIZIONE","Popis transakce","Descripción","PAYMENT PURPOSE","ACTIVITY",)kw"
      uR"kw("Transaktion","TRANSACTION DESCRIPTION","DETAIL","ADDITIONAL","Lançamento",)kw"
      uR"kw("KETERANGAN","NOM","DESC","Buchungstext","Opération","Narration","Verwendungszweck","Concepto","Causale",)kw"
      uR"kw("Описание","Описание операции","Назначение платежа","Опис","Призначення платежу",)kw"
      uR"kw("Opis","Opis operacji","Tytuł")kw";

// MemoHeaders takes these in as well, so an item put here widens both memo lists, TableHeaders and
// AllHeaders, while one put only in kMemoHeaders does not reach TableHeaders.
constexpr char16_t kMemoHeadersShort[]
    = uR"kw("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION",)kw"
      uR"kw("TRANSACTION","beskrywing","eskrivning","HISTÓRICO","PARTICULARS",)kw"
      uR"kw("ACTIVITY DESCRIPTION","Payment type and details","Nome do","Favorecido","Libell",)kw"
      uR"kw("Merchant Name or Transaction Description","TEXT","DESCRIZIONE","Descripción",)kw"
      uR"kw("DESCRIPCION","ACTIVITY","DESCRIÇÃO","Transaktion","Lançamento","descrição","Narration","Verwendungszweck","Concepto","Causale","Omschrijving","Buchungstext")kw";

constexpr char16_t kCheckHeaders[]
    = uR"kw("CHECK","CHEQUE","SERIAL NO","SERIAL","SERIAL NO","Nr. Doc.","NUMBER","CHECK NO.",)kw"
      uR"kw("CHECK NUMBER","chkref","docnum","Schecknummer","Numéro de mouvement",)kw"
      uR"kw("Nœmero de Referencia","Nmero de Referencia","N_mero de Referencia","Dcto",)kw"
      uR"kw("Instrument No","DRAFTNUMBER","CK NUM","CHECKNBR","Chq Ref No","Chq No","Cheque No")kw";

constexpr char16_t kBalanceHeaders[]
    = uR"kw("BALANCE","SOLDE","saldo","RESULTING BALANCE","STATEMENT BALANCE","ANCIEN SOLDE",)kw"
      uR"kw("BOOKED BALANCE","NEWBALANCE","ACCOUNTBALANCE","Kontostand","Остаток","Баланс","Залишок")kw";

// TRANSACTION TYPE is also a reference title, so a match in AllHeaders alone cannot tell the two
// kinds apart.
constexpr char16_t kTypeHeaders[] = uR"kw("TRANSACTION TYPE","TYPE","GST TYPE")kw";

constexpr char16_t kReferenceHeaders[]
    = uR"kw("REF NUMBER","REFERENCE","ACCOUNT","DOCUMENTO","CPF CNPJ","Agência","Banco do",)kw"
      uR"kw("CPF dos","TRANSACTION ID","TRANSACTION TYPE","TicketNo","REF","FOREIGN SPEND",)kw"
      uR"kw("RECEIPT NO","Referencia","TRACEID")kw";

constexpr char16_t kCurrencyHeaders[] = uR"kw("CCY","Currency","MONEDA","DEVISE","Валюта")kw";

constexpr char16_t kInstrumentHeaders[]
    = uR"kw("INSTRUMENT","VALUE","ADDITIONAL","CCY","ITEM","FEE","CARD")kw";

// These phrases contain words that are titles elsewhere: PAYMENT DUE DATE holds the debit title
// PAYMENT and the date title DUE DATE, and Debit Card No. holds DEBIT.
constexpr char16_t kNotHeaderPhrases[]
    = uR"kw("Debit Card No.","vreemde valuta","in euro's","PAYMENT METHOD","PAYMENT DUE DATE")kw";

// Followed by NotHeaderPhrases.
constexpr char16_t kNoBreakPhrases[]
    = uR"kw("PAYMENT DUE DATE","STATEMENT CLOSING DATE","ACCOUNT NUMBER","PAYMENTINFORMATION")kw";

// Written in calendar order and in English only; the DIC that datesearch.cpp also accepts at the
// start of a date is not among them.
constexpr char16_t kMonthAbbreviations[]
    = uR"kw("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC")kw";

constexpr char16_t kAccountTitles[] = uR"kw("APACCOUNT","ACCOUNT")kw";

// Without a length, fromUtf16 reads up to the terminating zero. String literals carry one; an
// array filled unit by unit would have to add its own.
TKeywordList fromText(const char16_t* text)
{
    return TKeywordList(QString::fromUtf16(text));
}

} // namespace

namespace Keywords {

const TKeywordList& DateHeaders()
{
    // Built on the first call, and the language makes simultaneous first calls wait for one
    // initialisation. The reference stays valid until statics are destroyed at exit, so callers
    // may keep it. The other accessors work alike.
    static const TKeywordList list = fromText(kDateHeaders);
    return list;
}

const TKeywordList& DateHeadersShort()
{
    static const TKeywordList list = fromText(kDateHeadersShort);
    return list;
}

const TKeywordList& DateHeadersStrict()
{
    static const TKeywordList list = fromText(kDateHeadersStrict);
    return list;
}

const TKeywordList& DateWords()
{
    static const TKeywordList list = fromText(kDateWords);
    return list;
}

const TKeywordList& AmountHeaders()
{
    static const TKeywordList list = fromText(kAmountHeaders);
    return list;
}

const TKeywordList& DebitHeaders()
{
    static const TKeywordList list = fromText(kDebitHeaders);
    return list;
}

const TKeywordList& CreditHeaders()
{
    static const TKeywordList list = fromText(kCreditHeaders);
    return list;
}

const TKeywordList& MemoHeaders()
{
    // This part is static too, so the pointer given to concat stays valid after the call. The
    // short list adds titles the long literal lacks, such as Nome do and the unaccented
    // DESCRIPCION.
    static const TKeywordList own = fromText(kMemoHeaders);
    static const TKeywordList list = TKeywordList::concat({ &own, &MemoHeadersShort() });
    return list;
}

const TKeywordList& MemoHeadersShort()
{
    static const TKeywordList list = fromText(kMemoHeadersShort);
    return list;
}

const TKeywordList& CheckHeaders()
{
    static const TKeywordList list = fromText(kCheckHeaders);
    return list;
}

const TKeywordList& BalanceHeaders()
{
    static const TKeywordList list = fromText(kBalanceHeaders);
    return list;
}

const TKeywordList& TypeHeaders()
{
    static const TKeywordList list = fromText(kTypeHeaders);
    return list;
}

const TKeywordList& ReferenceHeaders()
{
    static const TKeywordList list = fromText(kReferenceHeaders);
    return list;
}

const TKeywordList& CurrencyHeaders()
{
    static const TKeywordList list = fromText(kCurrencyHeaders);
    return list;
}

const TKeywordList& InstrumentHeaders()
{
    static const TKeywordList list = fromText(kInstrumentHeaders);
    return list;
}

const TKeywordList& NotHeaderPhrases()
{
    static const TKeywordList list = fromText(kNotHeaderPhrases);
    return list;
}

const TKeywordList& NoBreakPhrases()
{
    // PAYMENT DUE DATE is in both parts, so deleting it from one literal does not take it out of
    // the joined list.
    static const TKeywordList own = fromText(kNoBreakPhrases);
    static const TKeywordList list = TKeywordList::concat({ &own, &NotHeaderPhrases() });
    return list;
}

const TKeywordList& MonthAbbreviations()
{
    static const TKeywordList list = fromText(kMonthAbbreviations);
    return list;
}

const TKeywordList& DebitCreditHeaders()
{
    static const TKeywordList list = TKeywordList::concat({ &DebitHeaders(), &CreditHeaders() });
    return list;
}

const TKeywordList& MoneyHeaders()
{
    static const TKeywordList list = TKeywordList::concat({ &DebitCreditHeaders(), &AmountHeaders() });
    return list;
}

const TKeywordList& TableHeaders()
{
    // Takes the short memo list and leaves out the check, balance, reference, currency and
    // instrument lists. It is still no subset of AllHeaders: DateWords goes in here but not there,
    // so OPER and LIQ are items of this list and not of the larger one.
    static const TKeywordList list = TKeywordList::concat({ &DateHeaders(), &DateWords(), &AmountHeaders(),
        &DebitCreditHeaders(), &MemoHeadersShort(), &TypeHeaders() });
    return list;
}

const TKeywordList& AllHeaders()
{
    // ACCOUNT already arrives with ReferenceHeaders; APACCOUNT is the title this part adds.
    static const TKeywordList accountTitles = fromText(kAccountTitles);
    static const TKeywordList list = TKeywordList::concat(
        { &DateHeaders(), &MoneyHeaders(), &CheckHeaders(), &MemoHeaders(), &TypeHeaders(), &BalanceHeaders(),
            &ReferenceHeaders(), &accountTitles, &CurrencyHeaders(), &InstrumentHeaders() });
    return list;
}

} // namespace Keywords
