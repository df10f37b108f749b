#!/usr/bin/python3
"""Writes random but reproducible bank and card statements, each with the
transactions it prints, to measure the parser on layouts that nobody wrote a
test for.

    /usr/bin/python3 tests/data/generated/make_generated.py OUTDIR [--count N] [--first-seed S]

Statement k (1-based) is drawn from random.Random(S + k - 1) alone and named
gen-NNNN after its seed, so a statement can be rebuilt on its own and the same
seed always gives the same bytes (reportlab runs in its invariant mode; run it
with Debian's interpreter, which sees python3-reportlab). Defaults: 300
statements from seed 1.

For each statement OUTDIR receives
    gen-NNNN.pdf           the statement
    gen-NNNN.expected.csv  date,amount,description,check,balance: one line per
                           printed transaction, in printed order; ISO dates
                           (the period supplies the year where rows print
                           none); amounts signed in the account holder's
                           favour (card purchases, fees and interest negative,
                           payments and refunds positive); wrapped descriptions
                           joined by one blank; the check number where a check
                           column prints one; the running balance printed on
                           the row, in the holder's favour (banks only: a card
                           balance is the amount owed and is left empty)
and OUTDIR/manifest.tsv has one line per statement: name, date_order (what a
user would pick), year (the period's first year), opening and closing (the
printed balances, empty when none are printed; for cards the amount owed as a
negative number; for two-account files the first account's), kind,
transactions, verified, notes and features (key=value;... for every layout
choice: lang kind columns balance check dates rowyear period balances totals
order wrap pages titles sections accounts size ruled yearend). Draws that are
not features (font family, exact size, paper, wording) are listed in notes.

Every string drawn is kept inside the page margins and checked against every
other string and rule on its page, so a generated page never has overlapping
text: a layout that would overlap stops the run instead of being written.
"""

import argparse
import csv
import datetime as dt
import os
import random

from reportlab import rl_config

# Must be set before the canvas module is imported.
rl_config.invariant = 1

from reportlab.lib.pagesizes import A4, letter  # noqa: E402
from reportlab.pdfbase import pdfmetrics  # noqa: E402
from reportlab.pdfbase.ttfonts import TTFont  # noqa: E402
from reportlab.pdfgen import canvas  # noqa: E402

DEJAVU_DIR = "/usr/share/fonts/truetype/dejavu/"
FAMILIES = {
    "helvetica": ("Helvetica", "Helvetica-Bold"),
    "times": ("Times-Roman", "Times-Bold"),
    "courier": ("Courier", "Courier-Bold"),
    "dejavu": ("DejaVuSans", "DejaVuSans-Bold"),
}
MANIFEST_HEADER = ["name", "date_order", "year", "opening", "closing", "kind",
                   "transactions", "verified", "notes", "features"]
FEATURE_KEYS = ["lang", "kind", "columns", "balance", "check", "dates", "rowyear", "period",
                "balances", "totals", "order", "wrap", "pages", "titles", "sections",
                "accounts", "size", "ruled", "yearend"]


def register_fonts():
    if "DejaVuSans" not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont("DejaVuSans", DEJAVU_DIR + "DejaVuSans.ttf"))
        pdfmetrics.registerFont(TTFont("DejaVuSans-Bold", DEJAVU_DIR + "DejaVuSans-Bold.ttf"))


def text_width(text, font, size):
    return pdfmetrics.stringWidth(text, font, size)


# ---------------------------------------------------------------------------
# Wording. Each language lists what its banks commonly print; a statement
# picks one wording per slot and keeps it throughout.

EN_US = {
    "page": "letter", "dec": ".", "thou": ",", "indian": False, "scale": 1,
    "month_first": True, "sep": "/",
    "months": ["January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"],
    "months_short": ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                     "Nov", "Dec"],
    "long": "{M} {d}, {y}",
    "colon": ": ",
    "marks": ("CR", "DR"),
    "banks": ["Example Savings Bank", "First Sample National Bank", "Harbor City Bank",
              "Northfield Community Credit Union", "Maple Trust Bank"],
    "issuers": ["Example Card Services", "Harbor City Bank Card Services",
                "Sample Rewards Card"],
    "customers": ["JOHN Q SAMPLE", "JANE A DOE", "ALEX EXAMPLE", "MARIA L TESTER"],
    "streets": ["123 MAIN ST", "45 OAK AVENUE APT 2B", "789 ELM STREET", "16 HARBOR VIEW DR"],
    "cities": ["SPRINGFIELD, IL 62701", "RIVERTON, WY 82501", "LAKEWOOD, OH 44107"],
    "phones": ["1-800-555-{n4}", "1-888-555-{n4}", "(800) 555-{n4}"],
    "service": ["Customer Service: {phone}", "Questions? Call {phone}",
                "24-hour banking: {phone}"],
    "page_fmt": ["Page {p} of {n}", "Page {p} of {n}", "Page {p}/{n}"],
    "bank_title": ["Checking Account Statement", "Account Statement", "Statement of Account",
                   "Everyday Checking Statement"],
    "card_title": ["Credit Card Statement", "Card Account Statement", "Rewards Card Statement"],
    "period_label": ["Statement Period", "Statement period", "For the period"],
    "card_period_label": ["Billing Period", "Statement Period", "Billing Cycle"],
    "period_join": ["{a} to {b}", "{a} - {b}", "{a} through {b}"],
    "two_lines": [("From", "To"), ("Period beginning", "Period ending")],
    "stmt_date": ["Statement Date", "Statement Closing Date"],
    "card_stmt_date": ["Closing Date", "Statement Closing Date"],
    "account_no": ["Account Number", "Account number", "Account No."],
    "card_no": ["Account Number", "Card Number", "Account ending in"],
    "extra_ids": [],
    "col_date": ["Date", "Posting Date", "Date Posted"],
    "card_col_date": ["Date", "Trans. Date", "Post Date", "Transaction Date"],
    "col_desc": ["Description", "Transaction Description", "Details"],
    "card_col_desc": ["Description", "Merchant Name or Description", "Transaction Details"],
    "col_amount": ["Amount", "Amount ($)"],
    "col_dc": [("Withdrawals", "Deposits"), ("Debits", "Credits"),
               ("Withdrawals/Debits", "Deposits/Credits")],
    "card_col_dc": [("Charges", "Credits"), ("Debits", "Credits"), ("Purchases", "Payments")],
    "col_balance": ["Balance", "Daily Balance", "Running Balance"],
    "col_check": ["Check No.", "Check #", "Check"],
    "open_close": [("Beginning Balance", "Ending Balance"), ("Opening Balance", "Closing Balance"),
                   ("Previous Balance", "New Balance")],
    "card_open_close": [("Previous Balance", "New Balance"),
                        ("Previous Statement Balance", "New Balance Total")],
    "summary_title": ["ACCOUNT SUMMARY", "Account Summary", "Summary of Account Activity"],
    "summary_inout": [("Deposits and Additions", "Withdrawals and Subtractions"),
                      ("Total Deposits", "Total Withdrawals"), ("Credits", "Debits")],
    "card_summary": {"credits": "Payments, Credits", "purchases": "Purchases",
                     "fees": "Fees Charged", "interest": "Interest Charged",
                     "min": "Minimum Payment Due", "due": "Payment Due Date",
                     "limit": "Credit Limit"},
    "sec_in": ["DEPOSITS AND ADDITIONS", "Deposits and Other Credits", "Deposits"],
    "sec_out": ["WITHDRAWALS AND SUBTRACTIONS", "Withdrawals and Other Debits",
                "Electronic Withdrawals"],
    "sec_checks": ["CHECKS PAID", "Checks Paid"],
    "sec_single": ["TRANSACTION DETAIL", "Account Activity", "Transaction History"],
    "card_sec_credits": ["PAYMENTS AND OTHER CREDITS", "Payments and Credits"],
    "card_sec_purchases": ["PURCHASES", "Purchases and Adjustments"],
    "card_sec_fees": ["FEES AND INTEREST CHARGED", "Fees and Interest"],
    "card_sec_single": ["ACCOUNT ACTIVITY", "Transactions", "TRANSACTIONS"],
    "total_fmt": "Total {sec}",
    "total_lower": False,
    "total_single": [("Total Credits", "Total Debits", "Totals")],
    "continued": ["{sec} (continued)", "{sec} - continued"],
    "check_desc": ["CHECK", "Check"],
    "acct_types": (["Everyday Checking", "Premier Checking"], ["Savings", "Money Market Savings"]),
    "notices": ["Please examine this statement promptly and report any error within 60 days.",
                "Thank you for banking with us."],
    "persons": ["J SMITH", "A JOHNSON", "M GARCIA", "K NGUYEN"],
    "desc": {
        "salary": ["PAYROLL DEPOSIT ACME CORP", "DIRECT DEP NORTHWIND LLC PAYROLL",
                   "PAYROLL CONTOSO INC"],
        "transfer_in": ["ONLINE TRANSFER FROM SAVINGS", "TRANSFER FROM {p}",
                        "MOBILE CHECK DEPOSIT", "P2P PAYMENT FROM {p}"],
        "refund": ["REFUND HOME HARDWARE", "MERCHANT CREDIT GREENLEAF MARKET",
                   "TAX REFUND"],
        "cash_in": ["DEPOSIT", "BRANCH DEPOSIT", "ATM CASH DEPOSIT"],
        "interest": ["INTEREST PAYMENT", "INTEREST EARNED"],
        "purchase": ["DEBIT CARD PURCHASE SUNRISE CAFE", "POS PURCHASE GREENLEAF MARKET",
                     "GAS STATION #{n4}", "PHARMACY #{n4}", "HOME IMPROVEMENT STORE",
                     "RESTAURANT LA PALMA", "CITY PARKING GARAGE", "CORNER BAKERY",
                     "ONLINE BOOKSTORE", "MOVIE THEATER 8"],
        "bill": ["ELECTRIC CO AUTOPAY", "CITY WATER UTILITY", "WIRELESS PHONE BILL",
                 "AUTO INSURANCE PREMIUM", "STREAMING SUBSCRIPTION", "GYM MEMBERSHIP",
                 "STUDENT LOAN PAYMENT", "INTERNET SERVICE"],
        "atm": ["ATM WITHDRAWAL {n4} MAIN ST", "ATM CASH WITHDRAWAL", "NON-NETWORK ATM WITHDRAWAL"],
        "transfer_out": ["ONLINE TRANSFER TO SAVINGS", "TRANSFER TO {p}", "BILL PAY {p}"],
        "rent": ["MAPLE RIDGE APARTMENTS RENT", "MORTGAGE PAYMENT", "RENT PAYMENT"],
        "fee": ["MONTHLY SERVICE FEE", "OVERDRAFT FEE", "WIRE TRANSFER FEE"],
        "cpurchase": ["GREENLEAF MARKET #{n3}", "SUNRISE CAFE", "CITY CAB CO", "ONLINE BOOKSTORE",
                      "EXAMPLE AIR TICKET", "HOTEL BAYVIEW", "FUEL STOP {n4}",
                      "RESTAURANT LA PALMA", "ELECTRONICS OUTLET", "PHARMACY #{n4}",
                      "STREAMING SERVICE", "HARDWARE DEPOT", "PET SUPPLY BARN", "CINEMA 8",
                      "DEPARTMENT STORE", "COFFEE ROASTERS"],
        "payment": ["PAYMENT - THANK YOU", "ONLINE PAYMENT THANK YOU", "AUTOPAY PAYMENT"],
        "crefund": ["REFUND ELECTRONICS OUTLET", "RETURN DEPARTMENT STORE", "STATEMENT CREDIT"],
        "cfee": ["ANNUAL MEMBERSHIP FEE", "LATE PAYMENT FEE", "FOREIGN TRANSACTION FEE"],
        "cinterest": ["INTEREST CHARGE ON PURCHASES", "PURCHASE INTEREST CHARGE"],
    },
    "wrap_text": ["SPRINGFIELD IL", "ONLINE BANKING", "RECURRING PAYMENT", "VIA MOBILE APP",
                  "DEBIT CARD"],
    "wrap_number": ["REF {n}", "CARD {c}", "CONF# {n}", "TRACE {n}"],
    "wrap_date": ["CARD PURCHASE {t}", "POS {t}", "TRANSACTION DATE {t}"],
}

EN_GB = dict(EN_US, **{
    "page": "a4", "month_first": False, "long": "{d} {M} {y}",
    "banks": ["Example Building Society", "Sample Bank plc", "Northgate Bank"],
    "issuers": ["Sample Bank Credit Card", "Northgate Card Services"],
    "customers": ["MR JOHN SAMPLE", "MRS JANE DOE", "MS ALEX EXAMPLE"],
    "streets": ["12 HIGH STREET", "5 STATION ROAD", "FLAT 3, 40 QUEENS AVENUE"],
    "cities": ["EXAMPLETON AB1 2CD", "NEWTOWN ZX9 8YW"],
    "phones": ["0800 555 {n4}", "0345 555 {n4}"],
    "service": ["Call us on {phone}", "Customer services: {phone}"],
    "bank_title": ["Current Account Statement", "Statement of Account", "Your Statement"],
    "period_label": ["Statement period", "Period"],
    "card_period_label": ["Statement period"],
    "period_join": ["{a} to {b}", "{a} - {b}"],
    "two_lines": [("From", "To")],
    "stmt_date": ["Statement date", "Date of statement"],
    "card_stmt_date": ["Statement date"],
    "account_no": ["Account number", "Account No."],
    "extra_ids": ["Sort code {s2}-{s2}-{s2}"],
    "col_date": ["Date"],
    "card_col_date": ["Date", "Transaction date"],
    "col_desc": ["Description", "Payment type and details", "Details"],
    "col_amount": ["Amount", "Amount (£)"],
    "col_dc": [("Paid out", "Paid in"), ("Money out", "Money in"), ("Payments", "Receipts"),
               ("Debit", "Credit")],
    "card_col_dc": [("Debit", "Credit")],
    "col_balance": ["Balance"],
    "col_check": ["Cheque No.", "Chq No."],
    "open_close": [("Opening balance", "Closing balance"),
                   ("Balance brought forward", "Balance carried forward"),
                   ("Previous balance", "New balance")],
    "card_open_close": [("Previous balance", "New balance")],
    "summary_title": ["Account summary", "Your account summary"],
    "summary_inout": [("Money in", "Money out"), ("Payments in", "Payments out")],
    "card_summary": {"credits": "Payments and credits", "purchases": "Purchases",
                     "fees": "Fees", "interest": "Interest",
                     "min": "Minimum payment", "due": "Payment due by",
                     "limit": "Credit limit"},
    "sec_in": ["Money in", "Payments in"],
    "sec_out": ["Money out", "Payments out"],
    "sec_checks": ["Cheques paid"],
    "sec_single": ["Your transactions", "Account activity", "Transaction details"],
    "card_sec_credits": ["Payments and credits", "Payments received"],
    "card_sec_purchases": ["Your transactions", "Purchases"],
    "card_sec_fees": ["Interest and charges"],
    "card_sec_single": ["Your transactions", "Transactions"],
    "check_desc": ["CHEQUE"],
    "acct_types": (["Current Account", "Classic Account"], ["Instant Saver", "Savings Account"]),
    "notices": ["Please check this statement and tell us straight away about anything you "
                "do not recognise.", "Thank you for banking with us."],
    "persons": ["J SMITH", "A JONES", "R PATEL"],
    "desc": dict(EN_US["desc"], **{
        "salary": ["SALARY NORTHWIND LTD", "BANK GIRO CREDIT CONTOSO LTD"],
        "transfer_in": ["FASTER PAYMENT FROM {p}", "TRANSFER FROM SAVINGS"],
        "bill": ["DIRECT DEBIT COUNCIL TAX", "DD ENERGY SUPPLIER", "DD MOBILE PHONE",
                 "DD HOME INSURANCE", "TV LICENCE"],
        "purchase": ["CARD PAYMENT TO HIGH ST BAKERY", "CARD PAYMENT TO CORNER SHOP",
                     "CONTACTLESS CAFE NERO", "CARD PAYMENT PETROL STATION",
                     "CARD PAYMENT SUPERSTORE {n4}", "CHEMIST {n3}"],
        "rent": ["STANDING ORDER RENT", "MORTGAGE PAYMENT"],
        "transfer_out": ["FASTER PAYMENT TO {p}", "STANDING ORDER SAVINGS"],
        "atm": ["CASH MACHINE WITHDRAWAL", "CASH {n4} HIGH ST"],
        "fee": ["ACCOUNT FEE", "ARRANGED OVERDRAFT FEE"],
    }),
    "wrap_text": ["LONDON GB", "FASTER PAYMENT", "DIRECT DEBIT", "CONTACTLESS"],
})

EN_IN = dict(EN_GB, **{
    "indian": True, "scale": 40, "marks": ("Cr", "Dr"),
    "banks": ["Example Co-operative Bank Ltd.", "Sample Bank of Commerce"],
    "issuers": ["Sample Bank Credit Cards", "Example Card Services India"],
    "customers": ["MR RAHUL SHARMA", "MRS PRIYA IYER", "MR ARJUN MEHTA"],
    "streets": ["FLAT 402, SUNRISE APARTMENTS", "12 MG ROAD", "PLOT 7, SECTOR 15"],
    "cities": ["MUMBAI 400001", "BENGALURU 560001", "PUNE 411001"],
    "phones": ["1800 555 {n4}", "1860 555 {n4}"],
    "service": ["Customer Care: {phone}", "Phone Banking: {phone}"],
    "bank_title": ["Statement of Account", "Account Statement"],
    "period_label": ["Statement Period", "Period"],
    "period_join": ["{a} to {b}", "{a} To {b}"],
    "two_lines": [("Statement From", "To")],
    "account_no": ["Account No", "Account Number"],
    "extra_ids": ["IFSC EXMP000{n4}", "Cust ID {n}"],
    "col_date": ["Date", "Txn Date", "Tran Date"],
    "col_desc": ["Narration", "Particulars", "Description"],
    "col_amount": ["Amount", "Amount (INR)"],
    "col_dc": [("Withdrawal Amt.", "Deposit Amt."), ("Debit", "Credit"),
               ("Withdrawals", "Deposits")],
    "col_balance": ["Closing Balance", "Balance"],
    "col_check": ["Chq./Ref.No.", "Cheque No.", "Chq No"],
    "open_close": [("Opening Balance", "Closing Balance")],
    "card_open_close": [("Previous Balance", "Total Amount Due"),
                        ("Opening Balance", "Closing Balance")],
    "summary_title": ["Statement Summary", "Account Summary"],
    "summary_inout": [("Credits", "Debits"), ("Total Credits", "Total Debits")],
    "card_summary": {"credits": "Payments/Credits", "purchases": "Purchases/Debits",
                     "fees": "Fees & Charges", "interest": "Finance Charges",
                     "min": "Minimum Amount Due", "due": "Payment Due Date",
                     "limit": "Credit Limit"},
    "sec_in": ["Credits", "Deposits"],
    "sec_out": ["Debits", "Withdrawals"],
    "sec_checks": ["Cheques"],
    "sec_single": ["Transaction Details", "Account Statement"],
    "card_sec_single": ["Transaction Details", "Domestic Transactions"],
    "check_desc": ["CHQ PAID", "CHEQUE"],
    "acct_types": (["Savings Account", "Salary Account"], ["Fixed Deposit Account",
                                                          "Recurring Deposit"]),
    "persons": ["RAHUL K", "PRIYA S", "AMIT VERMA"],
    "desc": dict(EN_US["desc"], **{
        "salary": ["NEFT CR-ACME TECHNOLOGIES SALARY", "SALARY CONTOSO INDIA PVT LTD"],
        "transfer_in": ["IMPS P2A {p}", "NEFT CR-{p}", "UPI/{p}/RECEIVED"],
        "refund": ["REFUND ONLINE SHOPPING", "CASHBACK CREDIT"],
        "cash_in": ["CASH DEPOSIT BY SELF", "CASH DEP BRANCH"],
        "interest": ["INT.PD SAVINGS", "CREDIT INTEREST"],
        "purchase": ["POS SHARMA GENERAL STORES", "UPI/GROCERY MART/PAYMENT",
                     "POS FUEL STATION {n4}", "UPI/CHAI POINT", "ECOM BOOKSTORE"],
        "bill": ["ELECTRICITY BILL PAYMENT", "MOBILE RECHARGE", "BROADBAND BILL",
                 "LIC PREMIUM", "DTH RECHARGE"],
        "atm": ["ATM CASH WDL MG ROAD", "ATW-{n4}-CASH WITHDRAWAL"],
        "transfer_out": ["NEFT DR-{p}", "IMPS P2A {p}", "UPI/{p}/SENT"],
        "rent": ["RENT PAYMENT", "HOME LOAN EMI"],
        "fee": ["SMS ALERT CHARGES", "DEBIT CARD ANNUAL FEE", "MIN BAL CHARGES"],
    }),
    "wrap_text": ["MUMBAI IN", "NET BANKING", "UPI", "BRANCH"],
})

EN_AU = dict(EN_GB, **{
    "banks": ["Southern Example Bank", "Sample Mutual Bank"],
    "issuers": ["Southern Example Card Services"],
    "customers": ["MR JOHN CITIZEN", "MS JANE SAMPLE"],
    "streets": ["12 GEORGE STREET", "UNIT 4, 8 BEACH ROAD"],
    "cities": ["SYDNEY NSW 2000", "MELBOURNE VIC 3000", "PERTH WA 6000"],
    "phones": ["13 22 {n2}", "1300 555 {n3}"],
    "service": ["Enquiries: {phone}", "Call {phone}"],
    "bank_title": ["Statement", "Transaction Account Statement", "Everyday Account Statement"],
    "extra_ids": ["BSB {n3}-{n3}"],
    "col_amount": ["Amount", "Amount ($)"],
    "col_desc": ["Transaction details", "Description", "Transaction"],
    "col_dc": [("Debit", "Credit"), ("Withdrawals", "Deposits"), ("Debits", "Credits")],
    "open_close": [("Opening balance", "Closing balance")],
    "card_open_close": [("Opening balance", "Closing balance")],
    "sec_single": ["Transaction details", "Your transactions"],
    "acct_types": (["Everyday Account", "Access Account"], ["Online Saver", "Savings Account"]),
    "persons": ["J CITIZEN", "M NGUYEN"],
    "desc": dict(EN_GB["desc"], **{
        "salary": ["SALARY NORTHWIND PTY LTD", "PAY CONTOSO AUSTRALIA"],
        "transfer_in": ["TRANSFER FROM {p}", "DIRECT CREDIT {p}"],
        "purchase": ["EFTPOS PURCHASE CORNER DELI", "VISA PURCHASE SURF SHOP",
                     "EFTPOS SERVO {n4}", "CAFE ON THE BEACH", "BOTTLE SHOP {n3}"],
        "bill": ["BPAY ELECTRICITY", "BPAY WATER RATES", "DIRECT DEBIT HEALTH FUND",
                 "MOBILE PLAN"],
        "transfer_out": ["TRANSFER TO {p}", "OSKO PAYMENT {p}"],
    }),
    "wrap_text": ["SYDNEY AU", "INTERNET BANKING", "CARD 4{n3}"],
})

DE = {
    "page": "a4", "dec": ",", "thou": ".", "indian": False, "scale": 1,
    "month_first": False, "sep": ".",
    "months": ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
               "September", "Oktober", "November", "Dezember"],
    "months_short": ["Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt",
                     "Nov", "Dez"],
    "long": "{d}. {M} {y}",
    "colon": ": ",
    "marks": ("H", "S"),
    "banks": ["Beispielbank", "Musterbank AG", "Beispiel-Sparkasse",
              "Genossenschaftsbank Musterstadt eG"],
    "issuers": ["Beispiel Kreditkarten", "Musterbank Kreditkarte"],
    "customers": ["Max Mustermann", "Erika Musterfrau", "Dr. Hans Beispiel"],
    "streets": ["Musterstraße 12", "Beispielweg 5", "Am Markt 3a"],
    "cities": ["10115 Berlin", "80331 München", "50667 Köln"],
    "phones": ["+49 69 1234 {n4}", "0800 123 {n4}"],
    "service": ["Service-Hotline: {phone}", "Fragen? {phone}"],
    "page_fmt": ["Seite {p} von {n}", "Blatt {p}/{n}"],
    "bank_title": ["Kontoauszug", "Kontoauszug Girokonto", "Umsatzübersicht"],
    "card_title": ["Kreditkartenabrechnung", "Abrechnung Ihrer Kreditkarte"],
    "period_label": ["Zeitraum", "Abrechnungszeitraum", "Auszugszeitraum"],
    "card_period_label": ["Abrechnungszeitraum"],
    "period_join": ["{a} bis {b}", "vom {a} bis {b}", "{a} - {b}"],
    "two_lines": [("vom", "bis")],
    "stmt_date": ["Auszugsdatum", "Erstellt am"],
    "card_stmt_date": ["Abrechnungsdatum"],
    "account_no": ["Kontonummer", "IBAN", "Konto"],
    "card_no": ["Kartennummer"],
    "extra_ids": ["BIC EXMPDEFFXXX"],
    "col_date": ["Datum", "Buchungstag", "Buchung"],
    "card_col_date": ["Datum", "Belegdatum"],
    "col_desc": ["Verwendungszweck", "Buchungstext", "Vorgang", "Erläuterung"],
    "card_col_desc": ["Beschreibung", "Umsatz"],
    "col_amount": ["Betrag", "Betrag (EUR)", "Umsatz"],
    "col_dc": [("Soll", "Haben"), ("Belastung", "Gutschrift"), ("Ausgang", "Eingang")],
    "card_col_dc": [("Belastung", "Gutschrift")],
    "col_balance": ["Saldo", "Kontostand"],
    "col_check": ["Beleg-Nr.", "Scheck-Nr."],
    "open_close": [("Alter Kontostand", "Neuer Kontostand"), ("Anfangssaldo", "Endsaldo"),
                   ("Kontostand am {a}", "Kontostand am {b}")],
    "card_open_close": [("Saldo Vormonat", "Neuer Saldo"),
                        ("Saldo der letzten Abrechnung", "Neuer Saldo")],
    "summary_title": ["Übersicht", "Kontoübersicht"],
    "summary_inout": [("Summe Gutschriften", "Summe Belastungen"), ("Eingänge", "Ausgänge")],
    "card_summary": {"credits": "Zahlungen/Gutschriften", "purchases": "Umsätze",
                     "fees": "Gebühren", "interest": "Zinsen", "min": "Mindestbetrag",
                     "due": "Abbuchung am", "limit": "Verfügungsrahmen"},
    "sec_in": ["Gutschriften", "Eingänge", "Zahlungseingänge"],
    "sec_out": ["Belastungen", "Ausgänge", "Lastschriften und Überweisungen"],
    "sec_checks": ["Schecks"],
    "sec_single": ["Umsätze", "Kontobewegungen", "Buchungen"],
    "card_sec_credits": ["Zahlungen und Gutschriften"],
    "card_sec_purchases": ["Umsätze", "Kartenumsätze"],
    "card_sec_fees": ["Gebühren und Zinsen"],
    "card_sec_single": ["Umsätze", "Kartenumsätze"],
    "total_fmt": "Summe {sec}",
    "total_lower": False,
    "total_single": [("Summe Gutschriften", "Summe Belastungen", "Summe")],
    "continued": ["{sec} (Fortsetzung)"],
    "check_desc": ["Scheck"],
    "acct_types": (["Girokonto", "Privatgirokonto"], ["Tagesgeldkonto", "Sparkonto"]),
    "notices": ["Bitte prüfen Sie diesen Kontoauszug. Einwendungen sind innerhalb von sechs "
                "Wochen zu erheben.", "Guthaben sind als Einlagen gesichert."],
    "persons": ["Max Mustermann", "Erika Schmidt", "Jonas Weber"],
    "desc": {
        "salary": ["Gehalt Musterfirma GmbH", "Lohn/Gehalt Beispiel AG", "Gehalt {mon}"],
        "transfer_in": ["Gutschrift Überweisung {p}", "Überweisung von {p}", "Kindergeld"],
        "refund": ["Erstattung Krankenkasse", "Rückerstattung Versandhaus"],
        "cash_in": ["Bareinzahlung", "Einzahlung Automat"],
        "interest": ["Zinsgutschrift", "Habenzinsen"],
        "purchase": ["Kartenzahlung Supermarkt", "Kartenzahlung Bäckerei Schmidt",
                     "Tankstelle Nord", "Apotheke am Markt", "Drogerie Rossi", "Baumarkt Süd",
                     "Restaurant Zur Linde", "Fahrkarte Verkehrsbetriebe"],
        "bill": ["Lastschrift Stadtwerke Beispielstadt", "Versicherung Beispiel AG",
                 "Mobilfunk Rechnung", "Rundfunkbeitrag", "Strom Abschlag"],
        "atm": ["Bargeldauszahlung Geldautomat", "Auszahlung GA {n4}"],
        "transfer_out": ["Dauerauftrag Sparplan", "Überweisung an {p}", "Dauerauftrag Miete"],
        "rent": ["Miete Wohnung", "Miete {mon}"],
        "fee": ["Kontoführungsgebühr", "Entgelt Kontoführung", "Gebühr Überweisung"],
        "cpurchase": ["Supermarkt Frischemarkt", "Tankstelle Nord", "Online-Versandhandel",
                      "Hotel Seeblick", "Restaurant Zur Linde", "Buchhandlung am Platz",
                      "Elektronikmarkt", "Beispiel Air Flugticket", "Parkhaus Zentrum",
                      "Kino am Ring"],
        "payment": ["Zahlung - Vielen Dank", "Lastschrifteinzug Kartenabrechnung",
                    "Ausgleich Kartenkonto"],
        "crefund": ["Gutschrift Elektronikmarkt", "Erstattung Online-Versandhandel"],
        "cfee": ["Jahresgebühr", "Auslandseinsatzentgelt", "Bargeldgebühr"],
        "cinterest": ["Sollzinsen", "Zinsen für Teilzahlung"],
    },
    "wrap_text": ["SEPA-Lastschrift", "Onlinebanking", "Berlin DE", "Kartenzahlung"],
    "wrap_number": ["Ref. {n}", "Mandatsref. {n}", "Karte {c}", "Kunden-Nr. {n}"],
    "wrap_date": ["Kartenzahlung vom {t}", "Umsatz vom {t}"],
}

FR = dict(DE, **{
    "sep": "/", "thou": " ",
    "months": ["janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août",
               "septembre", "octobre", "novembre", "décembre"],
    "months_short": ["janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.",
                     "oct.", "nov.", "déc."],
    "long": "{d} {M} {y}",
    "colon": " : ",
    "marks": ("CR", "DR"),
    "banks": ["Banque Exemple", "Crédit Exemple", "Banque du Modèle"],
    "issuers": ["Carte Exemple", "Banque Exemple - Cartes"],
    "customers": ["M. Jean Dupont", "Mme Marie Martin", "M. Luc Bernard"],
    "streets": ["12 rue de l'Exemple", "5 avenue des Tilleuls", "3 place du Marché"],
    "cities": ["75001 Paris", "69002 Lyon", "33000 Bordeaux"],
    "phones": ["01 23 45 {n2} {n2}", "09 69 32 {n2} {n2}"],
    "service": ["Service clients : {phone}", "Votre conseiller : {phone}"],
    "page_fmt": ["Page {p} / {n}", "Page {p} sur {n}"],
    "bank_title": ["Relevé de compte", "Relevé de compte courant", "Extrait de compte"],
    "card_title": ["Relevé de carte", "Relevé de votre carte de crédit"],
    "period_label": ["Période", "Relevé"],
    "card_period_label": ["Période"],
    "period_join": ["du {a} au {b}", "{a} - {b}", "{a} au {b}"],
    "two_lines": [("Du", "Au")],
    "stmt_date": ["Date d'arrêté", "Édité le", "Date du relevé"],
    "card_stmt_date": ["Date du relevé"],
    "account_no": ["N° de compte", "Numéro de compte", "IBAN"],
    "card_no": ["N° de carte", "Carte n°"],
    "extra_ids": ["BIC EXMPFRPP"],
    "col_date": ["Date", "Date opération", "Date opé."],
    "card_col_date": ["Date", "Date opération"],
    "col_desc": ["Libellé", "Nature des opérations", "Opérations"],
    "card_col_desc": ["Libellé", "Commerçant"],
    "col_amount": ["Montant", "Montant (EUR)"],
    "col_dc": [("Débit", "Crédit"), ("Débit (€)", "Crédit (€)")],
    "card_col_dc": [("Débit", "Crédit")],
    "col_balance": ["Solde"],
    "col_check": ["N° chèque", "Chèque"],
    "open_close": [("Ancien solde", "Nouveau solde"), ("Solde au {a}", "Solde au {b}"),
                   ("Solde précédent", "Solde final")],
    "card_open_close": [("Solde précédent", "Nouveau solde"), ("Ancien solde", "Montant dû")],
    "summary_title": ["Synthèse", "Récapitulatif"],
    "summary_inout": [("Total des crédits", "Total des débits"), ("Crédits", "Débits")],
    "card_summary": {"credits": "Paiements et remboursements", "purchases": "Achats",
                     "fees": "Frais", "interest": "Intérêts", "min": "Paiement minimum",
                     "due": "Date de prélèvement", "limit": "Plafond"},
    "sec_in": ["Crédits", "Opérations au crédit"],
    "sec_out": ["Débits", "Opérations au débit"],
    "sec_checks": ["Chèques"],
    "sec_single": ["Opérations", "Détail des opérations", "Vos opérations"],
    "card_sec_credits": ["Paiements et remboursements"],
    "card_sec_purchases": ["Achats", "Vos achats"],
    "card_sec_fees": ["Frais et intérêts"],
    "card_sec_single": ["Opérations", "Détail des opérations"],
    "total_fmt": "Total {sec}",
    "total_lower": True,
    "total_single": [("Total crédits", "Total débits", "Total des opérations")],
    "continued": ["{sec} (suite)"],
    "check_desc": ["CHEQUE"],
    "acct_types": (["Compte courant", "Compte de dépôt"], ["Livret d'épargne",
                                                          "Compte sur livret"]),
    "notices": ["Sauf erreur ou omission. Vérifiez votre relevé dès réception.",
                "Merci de votre confiance."],
    "persons": ["M. DUPONT", "MME MARTIN", "M. LEROY"],
    "desc": {
        "salary": ["VIREMENT SALAIRE SOCIETE EXEMPLE", "VIR SEPA SALAIRE {mon}"],
        "transfer_in": ["VIR SEPA RECU DE {p}", "VIREMENT DE {p}", "REMISE DE CHEQUE"],
        "refund": ["REMBOURSEMENT MUTUELLE", "AVOIR BOUTIQUE DU CENTRE"],
        "cash_in": ["VERSEMENT ESPECES", "DEPOT ESPECES"],
        "interest": ["INTERETS CREDITEURS", "INTERETS LIVRET"],
        "purchase": ["CB SUPERMARCHE DU CENTRE", "CB BOULANGERIE MARTIN",
                     "CB PHARMACIE DU MARCHE", "CB STATION SERVICE", "CB LIBRAIRIE DES ARTS",
                     "CB RESTAURANT LE PETIT ZINC", "PAIEMENT CB PARKING GARE"],
        "bill": ["PRLV SEPA FOURNISSEUR ENERGIE", "PRLV ASSURANCE HABITATION",
                 "PRLV OPERATEUR MOBILE", "PRLV SEPA EAU DE LA VILLE"],
        "atm": ["RETRAIT DAB", "RETRAIT DAB {n4}"],
        "transfer_out": ["VIR PERMANENT EPARGNE", "VIREMENT A {p}"],
        "rent": ["LOYER", "PRLV LOYER {mon}"],
        "fee": ["FRAIS DE TENUE DE COMPTE", "COTISATION CARTE", "COMMISSION D'INTERVENTION"],
        "cpurchase": ["SUPERMARCHE DU CENTRE", "RESTAURANT LE PETIT ZINC",
                      "LIBRAIRIE DES ARTS", "HOTEL DU LAC", "BILLET DE TRAIN",
                      "STATION SERVICE", "PARKING GARE", "PHARMACIE DU MARCHE"],
        "payment": ["PAIEMENT MERCI", "PRELEVEMENT MENSUEL CARTE"],
        "crefund": ["REMBOURSEMENT ACHAT", "AVOIR HOTEL DU LAC"],
        "cfee": ["COTISATION ANNUELLE CARTE", "FRAIS DE PAIEMENT A L'ETRANGER"],
        "cinterest": ["INTERETS DEBITEURS"],
    },
    "wrap_text": ["PARIS FR", "PRELEVEMENT SEPA", "PAIEMENT PAR CARTE", "VIREMENT EN LIGNE"],
    "wrap_number": ["REF {n}", "CARTE X{c}", "N° {n}"],
    "wrap_date": ["CARTE DU {t}", "PAIEMENT DU {t}"],
})

ES = dict(FR, **{
    "thou": ".", "colon": ": ",
    "months": ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
               "septiembre", "octubre", "noviembre", "diciembre"],
    "months_short": ["ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct",
                     "nov", "dic"],
    "long": "{d} de {M} de {y}",
    "banks": ["Banco Ejemplo", "Caja de Ahorros Ejemplo", "Banco del Modelo"],
    "issuers": ["Tarjetas Ejemplo"],
    "customers": ["D. Juan García López", "Dña. María Pérez Ruiz"],
    "streets": ["Calle Mayor 10, 2º B", "Avenida del Ejemplo 5"],
    "cities": ["28013 Madrid", "08001 Barcelona", "41001 Sevilla"],
    "phones": ["900 555 {n3}", "+34 91 555 {n2} {n2}"],
    "service": ["Atención al cliente: {phone}"],
    "page_fmt": ["Página {p} de {n}", "Pág. {p}/{n}"],
    "bank_title": ["Extracto de cuenta", "Extracto de movimientos", "Extracto mensual"],
    "card_title": ["Extracto de tarjeta de crédito", "Extracto de tarjeta"],
    "period_label": ["Periodo", "Período"],
    "card_period_label": ["Periodo de liquidación"],
    "period_join": ["del {a} al {b}", "{a} - {b}", "desde {a} hasta {b}"],
    "two_lines": [("Desde", "Hasta")],
    "stmt_date": ["Fecha de emisión", "Fecha del extracto"],
    "card_stmt_date": ["Fecha de liquidación"],
    "account_no": ["Número de cuenta", "IBAN", "Cuenta"],
    "card_no": ["Número de tarjeta", "Tarjeta"],
    "extra_ids": [],
    "col_date": ["Fecha", "Fecha operación", "F. Operación"],
    "card_col_date": ["Fecha", "Fecha operación"],
    "col_desc": ["Concepto", "Descripción", "Movimiento"],
    "card_col_desc": ["Comercio", "Concepto"],
    "col_amount": ["Importe", "Importe (EUR)"],
    "col_dc": [("Cargo", "Abono"), ("Debe", "Haber"), ("Cargos", "Abonos")],
    "card_col_dc": [("Cargo", "Abono")],
    "col_balance": ["Saldo"],
    "col_check": ["Nº cheque", "Cheque"],
    "open_close": [("Saldo anterior", "Saldo final"), ("Saldo inicial", "Saldo final"),
                   ("Saldo a {a}", "Saldo a {b}")],
    "card_open_close": [("Saldo anterior", "Nuevo saldo"), ("Deuda anterior", "Total a pagar")],
    "summary_title": ["Resumen", "Resumen del periodo"],
    "summary_inout": [("Total abonos", "Total cargos"), ("Ingresos", "Gastos")],
    "card_summary": {"credits": "Pagos y abonos", "purchases": "Compras",
                     "fees": "Comisiones", "interest": "Intereses", "min": "Pago mínimo",
                     "due": "Fecha de cargo", "limit": "Límite de crédito"},
    "sec_in": ["Abonos", "Ingresos"],
    "sec_out": ["Cargos", "Pagos y cargos"],
    "sec_checks": ["Cheques"],
    "sec_single": ["Movimientos", "Detalle de movimientos"],
    "card_sec_credits": ["Pagos y abonos"],
    "card_sec_purchases": ["Compras", "Operaciones"],
    "card_sec_fees": ["Comisiones e intereses"],
    "card_sec_single": ["Movimientos", "Operaciones del periodo"],
    "total_fmt": "Total {sec}",
    "total_single": [("Total abonos", "Total cargos", "Totales")],
    "continued": ["{sec} (continuación)"],
    "check_desc": ["CHEQUE"],
    "acct_types": (["Cuenta corriente", "Cuenta nómina"], ["Cuenta de ahorro"]),
    "notices": ["Compruebe los movimientos de este extracto y comuníquenos cualquier "
                "discrepancia."],
    "persons": ["J. GARCIA", "M. LOPEZ", "A. MARTIN"],
    "desc": {
        "salary": ["NOMINA EMPRESA EJEMPLO SL", "ABONO NOMINA {mon}"],
        "transfer_in": ["TRANSFERENCIA RECIBIDA DE {p}", "TRANSF. DE {p}"],
        "refund": ["DEVOLUCION COMPRA", "DEVOLUCION RECIBO"],
        "cash_in": ["INGRESO EN EFECTIVO", "INGRESO CAJERO"],
        "interest": ["ABONO INTERESES", "LIQUIDACION INTERESES"],
        "purchase": ["COMPRA TARJ. SUPERMERCADO EL SOL", "COMPRA FARMACIA CENTRAL",
                     "GASOLINERA NORTE", "RESTAURANTE CASA PEPE", "COMPRA LIBRERIA CENTRAL",
                     "PANADERIA LA ESPIGA"],
        "bill": ["RECIBO LUZ COMPAÑIA ELECTRICA", "RECIBO AGUA", "RECIBO SEGURO HOGAR",
                 "RECIBO TELEFONO MOVIL", "RECIBO GAS"],
        "atm": ["REINTEGRO CAJERO", "REINTEGRO CAJERO {n4}"],
        "transfer_out": ["TRANSFERENCIA EMITIDA", "TRANSF. A {p}"],
        "rent": ["ALQUILER VIVIENDA", "RECIBO HIPOTECA"],
        "fee": ["COMISION MANTENIMIENTO", "COMISION TRANSFERENCIA"],
        "cpurchase": ["SUPERMERCADO EL SOL", "RESTAURANTE CASA PEPE", "GASOLINERA NORTE",
                      "LIBRERIA CENTRAL", "HOTEL PLAYA", "BILLETE DE TREN",
                      "FARMACIA CENTRAL", "TIENDA DE ROPA"],
        "payment": ["PAGO RECIBIDO GRACIAS", "PAGO DE TARJETA"],
        "crefund": ["ABONO DEVOLUCION", "DEVOLUCION TIENDA DE ROPA"],
        "cfee": ["CUOTA ANUAL TARJETA", "COMISION CAMBIO DIVISA"],
        "cinterest": ["INTERESES", "INTERESES APLAZAMIENTO"],
    },
    "wrap_text": ["MADRID ES", "RECIBO DOMICILIADO", "BANCA ONLINE"],
    "wrap_number": ["REF. {n}", "TARJETA {c}", "Nº OPERACION {n}"],
    "wrap_date": ["OPERACION {t}", "FECHA {t}"],
})

IT = dict(ES, **{
    "months": ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
               "settembre", "ottobre", "novembre", "dicembre"],
    "months_short": ["gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott",
                     "nov", "dic"],
    "long": "{d} {M} {y}",
    "banks": ["Banca Esempio", "Cassa di Risparmio Esempio", "Banca del Modello"],
    "issuers": ["Carta Esempio"],
    "customers": ["Sig. Mario Rossi", "Sig.ra Anna Bianchi"],
    "streets": ["Via Roma 10", "Corso Italia 25", "Piazza Garibaldi 3"],
    "cities": ["00184 Roma", "20121 Milano", "10121 Torino"],
    "phones": ["800 555 {n3}", "+39 02 5555 {n4}"],
    "service": ["Servizio clienti: {phone}", "Numero verde {phone}"],
    "page_fmt": ["Pagina {p} di {n}", "Pag. {p}/{n}"],
    "bank_title": ["Estratto conto", "Estratto conto corrente", "Lista movimenti"],
    "card_title": ["Estratto conto carta di credito", "Estratto conto carta"],
    "period_label": ["Periodo", "Periodo di riferimento"],
    "card_period_label": ["Periodo"],
    "period_join": ["dal {a} al {b}", "{a} - {b}"],
    "two_lines": [("Dal", "Al")],
    "stmt_date": ["Data estratto", "Data di emissione"],
    "card_stmt_date": ["Data estratto"],
    "account_no": ["Numero conto", "Conto corrente n.", "IBAN"],
    "card_no": ["Numero carta", "Carta n."],
    "col_date": ["Data", "Data contabile", "Data operazione"],
    "card_col_date": ["Data", "Data operazione"],
    "col_desc": ["Descrizione", "Causale", "Descrizione operazione"],
    "card_col_desc": ["Descrizione", "Esercente"],
    "col_amount": ["Importo", "Importo (EUR)"],
    "col_dc": [("Dare", "Avere"), ("Addebiti", "Accrediti"), ("Uscite", "Entrate")],
    "card_col_dc": [("Addebiti", "Accrediti")],
    "col_balance": ["Saldo"],
    "col_check": ["N. assegno", "Assegno"],
    "open_close": [("Saldo iniziale", "Saldo finale"),
                   ("Saldo precedente", "Saldo contabile finale"),
                   ("Saldo al {a}", "Saldo al {b}")],
    "card_open_close": [("Saldo precedente", "Nuovo saldo"),
                        ("Saldo precedente", "Totale da pagare")],
    "summary_title": ["Riepilogo", "Riepilogo del conto"],
    "summary_inout": [("Totale accrediti", "Totale addebiti"), ("Entrate", "Uscite")],
    "card_summary": {"credits": "Pagamenti e accrediti", "purchases": "Acquisti",
                     "fees": "Commissioni", "interest": "Interessi", "min": "Pagamento minimo",
                     "due": "Data di addebito", "limit": "Fido"},
    "sec_in": ["Accrediti", "Entrate"],
    "sec_out": ["Addebiti", "Uscite"],
    "sec_checks": ["Assegni"],
    "sec_single": ["Movimenti", "Elenco movimenti", "Dettaglio movimenti"],
    "card_sec_credits": ["Pagamenti e accrediti"],
    "card_sec_purchases": ["Acquisti", "Operazioni"],
    "card_sec_fees": ["Commissioni e interessi"],
    "card_sec_single": ["Movimenti", "Operazioni"],
    "total_fmt": "Totale {sec}",
    "total_single": [("Totale accrediti", "Totale addebiti", "Totali")],
    "continued": ["{sec} (segue)"],
    "check_desc": ["ASSEGNO"],
    "acct_types": (["Conto corrente"], ["Conto deposito", "Libretto di risparmio"]),
    "notices": ["Trascorsi 60 giorni dal ricevimento senza opposizione scritta, l'estratto "
                "conto si intende approvato."],
    "persons": ["ROSSI MARIO", "BIANCHI ANNA", "VERDI LUCA"],
    "desc": {
        "salary": ["ACCREDITO STIPENDIO DITTA ESEMPIO SRL", "STIPENDIO {mon}"],
        "transfer_in": ["BONIFICO A VOSTRO FAVORE DA {p}", "BONIFICO DA {p}"],
        "refund": ["RIMBORSO", "STORNO PAGAMENTO"],
        "cash_in": ["VERSAMENTO CONTANTI", "VERSAMENTO ASSEGNI"],
        "interest": ["INTERESSI CREDITORI", "COMPETENZE DI CHIUSURA"],
        "purchase": ["PAGAMENTO POS SUPERMERCATO DEL CORSO", "PAGAMENTO POS FARMACIA",
                     "PAGAMENTO POS CARBURANTE", "PAGAMENTO POS RISTORANTE DA MARIO",
                     "PAGAMENTO POS LIBRERIA"],
        "bill": ["ADDEBITO SDD ENERGIA ELETTRICA", "ADDEBITO UTENZA TELEFONICA",
                 "ADDEBITO SDD ASSICURAZIONE AUTO", "ADDEBITO SDD GAS"],
        "atm": ["PRELIEVO BANCOMAT", "PRELIEVO CONTANTI ATM {n4}"],
        "transfer_out": ["BONIFICO DISPOSTO A {p}", "GIROCONTO RISPARMIO"],
        "rent": ["AFFITTO", "RATA MUTUO"],
        "fee": ["CANONE MENSILE CONTO", "IMPOSTA DI BOLLO", "COMMISSIONI BONIFICO"],
        "cpurchase": ["SUPERMERCATO DEL CORSO", "RISTORANTE DA MARIO",
                      "DISTRIBUTORE CARBURANTE", "LIBRERIA CENTRALE", "ALBERGO BELVEDERE",
                      "BIGLIETTO TRENO", "FARMACIA SAN MARCO", "ABBIGLIAMENTO MODA"],
        "payment": ["PAGAMENTO RICEVUTO GRAZIE", "ADDEBITO SALDO CARTA"],
        "crefund": ["STORNO ACQUISTO", "RIMBORSO ALBERGO BELVEDERE"],
        "cfee": ["QUOTA ANNUALE CARTA", "COMMISSIONE VALUTA ESTERA"],
        "cinterest": ["INTERESSI", "INTERESSI RATEIZZAZIONE"],
    },
    "wrap_text": ["MILANO IT", "ADDEBITO DIRETTO", "HOME BANKING"],
    "wrap_number": ["RIF. {n}", "CARTA {c}", "CRO {n}"],
    "wrap_date": ["OPERAZIONE DEL {t}", "DEL {t}"],
})

NL = dict(ES, **{
    "sep": "-",
    "months": ["januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus",
               "september", "oktober", "november", "december"],
    "months_short": ["jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt",
                     "nov", "dec"],
    "long": "{d} {M} {y}",
    "banks": ["Voorbeeldbank", "Bank Voorbeeld N.V."],
    "issuers": ["Voorbeeld Creditcards"],
    "customers": ["Dhr. J. Jansen", "Mevr. A. de Vries"],
    "streets": ["Voorbeeldstraat 12", "Kerkweg 5"],
    "cities": ["1011 AB Amsterdam", "3511 CD Utrecht"],
    "phones": ["020 555 {n4}", "+31 20 555 {n4}"],
    "service": ["Klantenservice: {phone}"],
    "page_fmt": ["Pagina {p} van {n}", "Blad {p} van {n}"],
    "bank_title": ["Rekeningafschrift", "Afschrift", "Overzicht bij- en afschrijvingen"],
    "card_title": ["Creditcardoverzicht", "Maandoverzicht creditcard"],
    "period_label": ["Periode", "Overzicht over de periode"],
    "card_period_label": ["Periode"],
    "period_join": ["{a} t/m {b}", "van {a} tot en met {b}", "{a} - {b}"],
    "two_lines": [("Van", "Tot en met")],
    "stmt_date": ["Datum afschrift", "Aanmaakdatum"],
    "card_stmt_date": ["Datum overzicht"],
    "account_no": ["Rekeningnummer", "IBAN"],
    "card_no": ["Kaartnummer", "Creditcardnummer"],
    "col_date": ["Datum", "Boekdatum", "Boekingsdatum"],
    "card_col_date": ["Datum", "Transactiedatum"],
    "col_desc": ["Omschrijving", "Naam / Omschrijving", "Mededelingen"],
    "card_col_desc": ["Omschrijving"],
    "col_amount": ["Bedrag", "Bedrag (EUR)"],
    "col_dc": [("Af", "Bij"), ("Afschrijving", "Bijschrijving"), ("Debet", "Credit")],
    "card_col_dc": [("Debet", "Credit")],
    "col_balance": ["Saldo"],
    "col_check": ["Volgnr."],
    "open_close": [("Beginsaldo", "Eindsaldo"), ("Vorig saldo", "Nieuw saldo"),
                   ("Saldo per {a}", "Saldo per {b}")],
    "card_open_close": [("Vorig saldo", "Nieuw saldo"),
                        ("Saldo vorig overzicht", "Totaal verschuldigd")],
    "summary_title": ["Overzicht", "Samenvatting"],
    "summary_inout": [("Totaal bij", "Totaal af"), ("Bijschrijvingen", "Afschrijvingen")],
    "card_summary": {"credits": "Betalingen", "purchases": "Aankopen", "fees": "Kosten",
                     "interest": "Rente", "min": "Minimaal te betalen",
                     "due": "Wordt afgeschreven op", "limit": "Bestedingslimiet"},
    "sec_in": ["Bijschrijvingen", "Ontvangsten"],
    "sec_out": ["Afschrijvingen", "Betalingen"],
    "sec_checks": ["Cheques"],
    "sec_single": ["Transacties", "Mutaties", "Af- en bijschrijvingen"],
    "card_sec_credits": ["Betalingen en creditboekingen"],
    "card_sec_purchases": ["Aankopen", "Uw transacties"],
    "card_sec_fees": ["Kosten en rente"],
    "card_sec_single": ["Transacties"],
    "total_fmt": "Totaal {sec}",
    "total_single": [("Totaal bij", "Totaal af", "Totaal")],
    "continued": ["{sec} (vervolg)"],
    "check_desc": ["CHEQUE"],
    "acct_types": (["Betaalrekening", "Privérekening"], ["Spaarrekening"]),
    "notices": ["Controleer dit overzicht. Bij vragen kunt u contact opnemen met de "
                "klantenservice."],
    "persons": ["J. JANSEN", "A. DE VRIES", "P. BAKKER"],
    "desc": {
        "salary": ["SALARIS VOORBEELD BV", "SALARIS {mon}"],
        "transfer_in": ["OVERBOEKING VAN {p}", "TERUGBETALING {p}"],
        "refund": ["TERUGGAAF", "RETOUR WEBWINKEL"],
        "cash_in": ["STORTING", "STORTING GELDAUTOMAAT"],
        "interest": ["RENTE", "RENTEBIJSCHRIJVING"],
        "purchase": ["BETAALAUTOMAAT SUPERMARKT DE HOEK", "BAKKERIJ DE KORENAAR",
                     "APOTHEEK CENTRUM", "TANKSTATION NOORD", "BOEKHANDEL", "RESTAURANT HET PLEIN"],
        "bill": ["INCASSO ENERGIELEVERANCIER", "INCASSO ZORGVERZEKERING",
                 "TELEFOONABONNEMENT", "GEMEENTELIJKE BELASTINGEN", "WATERSCHAP"],
        "atm": ["GELDAUTOMAAT", "GELDOPNAME {n4}"],
        "transfer_out": ["OVERBOEKING SPAARREKENING", "OVERBOEKING NAAR {p}"],
        "rent": ["HUUR", "HUUR {mon}"],
        "fee": ["KOSTEN BETAALPAKKET", "KOSTEN PASSEN"],
        "cpurchase": ["SUPERMARKT DE HOEK", "RESTAURANT HET PLEIN", "TANKSTATION",
                      "BOEKHANDEL", "HOTEL AAN ZEE", "TREINKAARTJE", "APOTHEEK",
                      "KLEDINGWINKEL"],
        "payment": ["BETALING ONTVANGEN DANK U", "INCASSO CREDITCARD"],
        "crefund": ["TERUGBETALING", "CREDITERING KLEDINGWINKEL"],
        "cfee": ["JAARLIJKSE KOSTEN", "WISSELKOERSOPSLAG"],
        "cinterest": ["RENTE"],
    },
    "wrap_text": ["AMSTERDAM NL", "INCASSO", "INTERNETBANKIEREN"],
    "wrap_number": ["KENMERK {n}", "PAS {c}", "MACHTIGING {n}"],
    "wrap_date": ["BETAALD OP {t}", "DATUM {t}"],
})

PT = dict(ES, **{
    "months": ["janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto",
               "setembro", "outubro", "novembro", "dezembro"],
    "months_short": ["jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out",
                     "nov", "dez"],
    "long": "{d} de {M} de {y}",
    "banks": ["Banco Exemplo", "Caixa Exemplo"],
    "issuers": ["Cartão Exemplo"],
    "customers": ["Sr. João Silva", "Sra. Maria Santos"],
    "streets": ["Rua do Exemplo, 12", "Avenida da Liberdade, 100"],
    "cities": ["1250-096 Lisboa", "4000-123 Porto"],
    "phones": ["+351 21 555 {n4}", "800 555 {n3}"],
    "service": ["Linha de apoio: {phone}"],
    "page_fmt": ["Página {p} de {n}", "Pág. {p}/{n}"],
    "bank_title": ["Extrato de conta", "Extrato integrado", "Extrato de conta à ordem"],
    "card_title": ["Extrato do cartão de crédito", "Extrato de cartão"],
    "period_label": ["Período", "Período do extrato"],
    "card_period_label": ["Período"],
    "period_join": ["de {a} a {b}", "{a} - {b}", "{a} a {b}"],
    "two_lines": [("Data de início", "Data de fim")],
    "stmt_date": ["Data de emissão", "Data do extrato"],
    "card_stmt_date": ["Data do extrato"],
    "account_no": ["Número de conta", "Conta n.º", "IBAN"],
    "card_no": ["Número do cartão", "Cartão n.º"],
    "col_date": ["Data", "Data mov.", "Data lanç."],
    "card_col_date": ["Data", "Data mov."],
    "col_desc": ["Descrição", "Descritivo", "Movimento"],
    "card_col_desc": ["Descrição", "Estabelecimento"],
    "col_amount": ["Montante", "Valor", "Montante (EUR)"],
    "col_dc": [("Débito", "Crédito"), ("Débitos", "Créditos")],
    "card_col_dc": [("Débito", "Crédito")],
    "col_balance": ["Saldo", "Saldo contabilístico"],
    "col_check": ["N.º cheque", "Cheque"],
    "open_close": [("Saldo inicial", "Saldo final"), ("Saldo anterior", "Saldo atual"),
                   ("Saldo em {a}", "Saldo em {b}")],
    "card_open_close": [("Saldo anterior", "Novo saldo"), ("Saldo anterior", "Total em dívida")],
    "summary_title": ["Resumo", "Resumo do período"],
    "summary_inout": [("Total de créditos", "Total de débitos"), ("Entradas", "Saídas")],
    "card_summary": {"credits": "Pagamentos e créditos", "purchases": "Compras",
                     "fees": "Comissões", "interest": "Juros", "min": "Pagamento mínimo",
                     "due": "Data limite de pagamento", "limit": "Limite de crédito"},
    "sec_in": ["Créditos", "Entradas"],
    "sec_out": ["Débitos", "Saídas"],
    "sec_checks": ["Cheques"],
    "sec_single": ["Movimentos", "Movimentos da conta", "Detalhe de movimentos"],
    "card_sec_credits": ["Pagamentos e créditos"],
    "card_sec_purchases": ["Compras", "Movimentos"],
    "card_sec_fees": ["Comissões e juros"],
    "card_sec_single": ["Movimentos"],
    "total_fmt": "Total {sec}",
    "total_single": [("Total de créditos", "Total de débitos", "Totais")],
    "continued": ["{sec} (continuação)"],
    "check_desc": ["CHEQUE"],
    "acct_types": (["Conta à ordem", "Conta corrente"], ["Conta poupança"]),
    "notices": ["Verifique este extrato e comunique-nos qualquer divergência no prazo de "
                "30 dias."],
    "persons": ["JOAO SILVA", "MARIA SANTOS", "RUI COSTA"],
    "desc": {
        "salary": ["VENCIMENTO EMPRESA EXEMPLO LDA", "ORDENADO {mon}"],
        "transfer_in": ["TRANSFERENCIA RECEBIDA {p}", "TRF DE {p}"],
        "refund": ["REEMBOLSO", "DEVOLUCAO COMPRA"],
        "cash_in": ["DEPOSITO NUMERARIO", "DEPOSITO ATM"],
        "interest": ["JUROS CREDORES", "JUROS DEPOSITO"],
        "purchase": ["COMPRA SUPERMERCADO CENTRAL", "COMPRA FARMACIA CENTRAL",
                     "COMBUSTIVEL POSTO NORTE", "RESTAURANTE O PATEO", "PASTELARIA DOCE"],
        "bill": ["DEBITO DIRETO ELETRICIDADE", "PAGAMENTO SERVICOS AGUA", "TELECOMUNICACOES",
                 "SEGURO AUTOMOVEL"],
        "atm": ["LEVANTAMENTO ATM", "LEVANTAMENTO {n4}"],
        "transfer_out": ["TRANSFERENCIA ENVIADA", "TRF PARA {p}"],
        "rent": ["RENDA CASA", "PRESTACAO CREDITO HABITACAO"],
        "fee": ["COMISSAO MANUTENCAO CONTA", "IMPOSTO DO SELO"],
        "cpurchase": ["SUPERMERCADO CENTRAL", "RESTAURANTE O PATEO", "POSTO COMBUSTIVEL",
                      "LIVRARIA", "HOTEL MAR AZUL", "BILHETE COMBOIO", "FARMACIA",
                      "LOJA DE ROUPA"],
        "payment": ["PAGAMENTO RECEBIDO OBRIGADO", "DEBITO EM CONTA CARTAO"],
        "crefund": ["DEVOLUCAO COMPRA", "ESTORNO"],
        "cfee": ["ANUIDADE CARTAO", "COMISSAO CAMBIAL"],
        "cinterest": ["JUROS"],
    },
    "wrap_text": ["LISBOA PT", "DEBITO DIRETO", "HOMEBANKING"],
    "wrap_number": ["REF {n}", "CARTAO {c}", "ENT {n}"],
    "wrap_date": ["COMPRA {t}", "DATA {t}"],
})

LANGS = {"en-US": EN_US, "en-GB": EN_GB, "en-IN": EN_IN, "en-AU": EN_AU, "de": DE, "fr": FR,
         "es": ES, "it": IT, "nl": NL, "pt": PT}
LANG_WEIGHTS = {"en-US": 22, "en-GB": 10, "en-IN": 8, "en-AU": 8, "de": 11, "fr": 10,
                "es": 8, "it": 8, "nl": 7, "pt": 8}

# How often each language's banks print each date style.
DATE_WEIGHTS = {
    "en-US": {"numeric-slash": 55, "month-name": 25, "numeric-dash": 7, "iso": 8, "numeric-dot": 5},
    "en-GB": {"numeric-slash": 45, "month-name": 40, "numeric-dash": 5, "iso": 5, "numeric-dot": 5},
    "en-IN": {"numeric-slash": 35, "numeric-dash": 25, "month-name": 25, "numeric-dot": 5, "iso": 10},
    "en-AU": {"numeric-slash": 45, "month-name": 45, "iso": 5, "numeric-dash": 5},
    "de": {"numeric-dot": 75, "iso": 10, "numeric-slash": 5, "numeric-dash": 5, "month-name": 5},
    "fr": {"numeric-slash": 75, "numeric-dot": 5, "numeric-dash": 5, "month-name": 10, "iso": 5},
    "es": {"numeric-slash": 70, "numeric-dash": 10, "numeric-dot": 5, "month-name": 10, "iso": 5},
    "it": {"numeric-slash": 60, "numeric-dot": 10, "numeric-dash": 15, "month-name": 10, "iso": 5},
    "nl": {"numeric-dash": 60, "numeric-slash": 10, "numeric-dot": 5, "month-name": 20, "iso": 5},
    "pt": {"numeric-slash": 40, "numeric-dash": 25, "numeric-dot": 10, "month-name": 10, "iso": 15},
}
CHECK_RATE = {"en-US": 0.35, "en-GB": 0.2, "en-IN": 0.25, "en-AU": 0.15, "de": 0.08, "fr": 0.25,
              "es": 0.15, "it": 0.2, "nl": 0.0, "pt": 0.2}

# Amount ranges in cents, before the language's currency scale.
RANGES = {
    "salary": (120000, 650000), "transfer_in": (5000, 250000), "refund": (500, 25000),
    "cash_in": (5000, 150000), "interest": (1, 2500), "purchase": (250, 25000),
    "bill": (2500, 30000), "atm": (2000, 40000), "transfer_out": (2500, 200000),
    "rent": (70000, 260000), "fee": (100, 3500), "check": (1500, 150000),
    "cpurchase": (150, 80000), "payment": (5000, 300000), "crefund": (500, 20000),
    "cfee": (2500, 9900), "cinterest": (100, 8000),
}
MONEY_IN = {"salary", "transfer_in", "refund", "cash_in", "interest", "payment", "crefund"}


def weighted(rng, table):
    keys = list(table)
    return rng.choices(keys, weights=[table[k] for k in keys])[0]


def fill(rng, lg, template, when=None):
    """Expands the number and name placeholders of a description template."""
    out = template
    while "{" in out:
        start = out.index("{")
        end = out.index("}", start)
        key = out[start + 1:end]
        if key == "p":
            val = rng.choice(lg["persons"])
        elif key == "mon":
            val = lg["months"][(when or dt.date(2024, 1, 1)).month - 1].upper()
        elif key == "n":
            val = str(rng.randint(10000, 999999999))
        elif key == "c":
            val = "%04d" % rng.randint(0, 9999)
        elif key == "s2":
            val = "%02d" % rng.randint(10, 99)
        elif key.startswith("n"):
            digits = int(key[1:])
            val = str(rng.randint(10 ** (digits - 1), 10 ** digits - 1))
        else:
            raise ValueError(template)
        out = out[:start] + val + out[end + 1:]
    return out


# ---------------------------------------------------------------------------
# Numbers and dates as the statement prints them.

def group_digits(n, sep, indian):
    s = str(n)
    if len(s) <= 3:
        return s
    pieces = [s[-3:]]
    s = s[:-3]
    size = 2 if indian else 3
    while s:
        pieces.insert(0, s[-size:])
        s = s[:-size]
    return sep.join(pieces)


def number(cents, lg):
    cents = abs(cents)
    return group_digits(cents // 100, lg["thou"], lg["indian"]) + lg["dec"] + "%02d" % (cents % 100)


def plain_cents(cents):
    sign = "-" if cents < 0 else ""
    return "%s%d.%02d" % (sign, abs(cents) // 100, abs(cents) % 100)


class DateStyle:
    def __init__(self, style, sep, month_first, year, trailing_dot=False, upper=False,
                 month_sep=" "):
        self.style = style          # numeric, iso, month
        self.sep = sep
        self.month_first = month_first
        self.year = year            # 0 (none), 2 or 4 digits
        self.trailing_dot = trailing_dot
        self.upper = upper
        self.month_sep = month_sep

    def order(self):
        if self.style == "iso":
            return "Y/M/D"
        return "M/D/Y" if self.month_first else "D/M/Y"

    def format(self, d, lg):
        if self.style == "iso":
            return d.isoformat()
        if self.style == "numeric":
            pieces = ["%02d" % d.month, "%02d" % d.day] if self.month_first else \
                ["%02d" % d.day, "%02d" % d.month]
            if self.year == 4:
                pieces.append(str(d.year))
            elif self.year == 2:
                pieces.append("%02d" % (d.year % 100))
            s = self.sep.join(pieces)
            if self.trailing_dot and not self.year:
                s += "."
            return s
        mon = lg["months_short"][d.month - 1]
        if self.upper:
            mon = mon.upper()
        day = "%02d" % d.day
        if self.month_first:
            s = mon + " " + day
            return s + ", " + str(d.year) if self.year else s
        s = day + self.month_sep + mon
        if self.year == 4:
            s += self.month_sep + str(d.year)
        elif self.year == 2:
            s += self.month_sep + "%02d" % (d.year % 100)
        return s


def long_date(d, lg):
    return lg["long"].format(M=lg["months"][d.month - 1], d=d.day, y=d.year)


# ---------------------------------------------------------------------------
# Drawing: every page is a list of operations, checked for overlaps before
# anything reaches the canvas.

class Fonts:
    def __init__(self, family):
        self.regular, self.bold = FAMILIES[family]


ACCENTED_CAPS = set("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ")


def text_box(op):
    _, x, y, font, size, text, align = op
    w = text_width(text, font, size)
    x0 = x if align == "L" else x - w
    top = 0.92 if any(ch in ACCENTED_CAPS for ch in text) else 0.75
    return (x0, x0 + w, y - 0.22 * size, y + top * size)


def check_page(ops, page_w, page_h, where):
    """Refuses a page whose strings overlap each other or a rule, or leave the page."""
    boxes = [text_box(op) for op in ops if op[0] == "t"]
    for (x0, x1, y0, y1) in boxes:
        if x0 < 18 or x1 > page_w - 18 or y0 < 18 or y1 > page_h - 18:
            raise AssertionError("%s: text outside the margins at %.1f,%.1f" % (where, x0, y0))
    order = sorted(range(len(boxes)), key=lambda i: boxes[i][2])
    for n, i in enumerate(order):
        a = boxes[i]
        for j in order[n + 1:]:
            b = boxes[j]
            if b[2] >= a[3]:
                break
            if min(a[1], b[1]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[2], b[2]) > 0.3:
                ti = [op for op in ops if op[0] == "t"]
                raise AssertionError("%s: %r overlaps %r" % (where, ti[i][5], ti[j][5]))
    for op in ops:
        if op[0] != "l":
            continue
        _, lx0, ly0, lx1, ly1, _ = op
        for (x0, x1, y0, y1) in boxes:
            if ly0 == ly1:
                if y0 + 0.3 < ly0 < y1 - 0.3 and min(x1, max(lx0, lx1)) - max(x0, min(lx0, lx1)) > 0.5:
                    raise AssertionError("%s: rule crosses text" % where)
            elif lx0 == lx1:
                if x0 + 0.3 < lx0 < x1 - 0.3 and min(y1, max(ly0, ly1)) - max(y0, min(ly0, ly1)) > 0.3:
                    raise AssertionError("%s: rule crosses text" % where)


def fit(text, font, size, room):
    """Shortens text at a word (or, failing that, a letter) so it fits in room points."""
    room += 0.01    # a column exactly as wide as its widest cell must keep that cell whole
    if text_width(text, font, size) <= room:
        return text
    words = text.split(" ")
    while len(words) > 1:
        words.pop()
        cand = " ".join(words)
        if text_width(cand, font, size) <= room:
            return cand
    cand = words[0]
    while cand and text_width(cand, font, size) > room:
        cand = cand[:-1]
    return cand


class Element:
    """A slice of the page body that pagination moves as one piece."""

    def __init__(self, kind, height, ops, keep=False, table=None):
        self.kind = kind        # heading, title, row, total, summary, text, spacer
        self.height = height
        self.ops = ops          # y relative to the element's top
        self.keep = keep        # never end a page right after this element
        self.table = table

    def placed(self, top):
        out = []
        for op in self.ops:
            if op[0] == "t":
                out.append(("t", op[1], top + op[2]) + op[3:])
            else:
                out.append(("l", op[1], top + op[2], op[3], top + op[4], op[5]))
        return out


# ---------------------------------------------------------------------------
# The statement itself.

class Row:
    def __init__(self, date, cents, cat):
        self.date = date
        self.cents = cents          # in the holder's favour
        self.cat = cat
        self.desc1 = ""
        self.desc2 = ""
        self.check = ""
        self.balance = None         # bank: holder's balance; card: amount owed


class Account:
    def __init__(self):
        self.rows = []
        self.opening = 0            # bank: holder's balance; card: amount owed
        self.closing = 0
        self.number = ""
        self.type_name = ""


class Generator:
    def __init__(self, seed):
        self.seed = seed
        self.rng = random.Random(seed)
        self.narrow = False

    # -- draws ------------------------------------------------------------
    def draw(self):
        r = self.rng
        f = {}
        f["lang"] = weighted(r, LANG_WEIGHTS)
        lg = self.lg = LANGS[f["lang"]]
        f["kind"] = "card" if r.random() < 0.35 else "bank"
        card = f["kind"] == "card"
        if card:
            cw = {"signed": 30, "debit-credit": 12, "credit-debit": 5, "marks": 25,
                  "trailing-minus": 13, "parentheses": 15}
        else:
            cw = {"signed": 25, "debit-credit": 25, "credit-debit": 10, "marks": 15,
                  "trailing-minus": 12, "parentheses": 13}
            if f["lang"] == "de":
                cw.update({"marks": 28, "trailing-minus": 18})
            elif f["lang"] in ("fr", "es", "it", "pt", "en-IN"):
                cw.update({"debit-credit": 38})
        f["columns"] = weighted(r, cw)
        f["sections"] = "split" if r.random() < 0.35 else "single"
        if f["sections"] == "split":
            # A running balance only means something in one date-ordered table.
            f["balance"] = "none"
        else:
            f["balance"] = "running" if r.random() < (0.15 if card else 0.62) else "none"
        f["check"] = "yes" if (not card and r.random() < CHECK_RATE[f["lang"]]) else "no"
        f["dates"] = weighted(r, DATE_WEIGHTS[f["lang"]])
        f["rowyear"] = "yes" if (f["dates"] == "iso" or r.random() < 0.6) else "no"
        f["period"] = weighted(r, {"top": 30, "after": 15, "box": 25, "header": 15,
                                   "two-lines": 15})
        f["balances"] = weighted(r, {"before": 45, "after": 25, "none": 30})
        f["totals"] = "yes" if r.random() < 0.4 else "no"
        f["order"] = "newest" if r.random() < 0.25 else "oldest"
        f["wrap"] = weighted(r, {"none": 40, "text": 20, "number": 20, "date": 20})
        f["pages"] = weighted(r, {1: 45, 2: 35, 3: 20})
        f["titles"] = "repeated" if r.random() < 0.6 else "once"
        f["accounts"] = 2 if (not card and r.random() < 0.12) else 1
        f["size"] = weighted(r, {"small": 25, "normal": 50, "large": 25})
        f["ruled"] = "yes" if r.random() < 0.45 else "no"
        f["yearend"] = "yes" if r.random() < 0.15 else "no"
        self.f = f

        # Draws that shape the page but are not counted as features.
        self.family = weighted(r, {"helvetica": 65, "dejavu": 15, "times": 12, "courier": 8})
        self.fonts = Fonts(self.family)
        self.size = {"small": r.choice([8, 8.5]), "normal": r.choice([9, 9.5, 10]),
                     "large": r.choice([10.5, 11])}[f["size"]]
        self.lead = r.choice([1.3, 1.4, 1.5, 1.6]) if f["ruled"] == "no" else r.choice([1.45, 1.6])
        self.rule_style = r.choice(["lines", "header", "grid"])
        self.pagesize = letter if lg["page"] == "letter" else A4
        if f["lang"] == "en-IN" and r.random() < 0.3:
            self.pagesize = letter
        self.margin = r.choice([36, 42, 48, 54])
        self.gap = r.choice([10, 14, 18, 24])
        self.period_dates = "long" if (f["dates"] == "month-name" or r.random() < 0.35) else "numeric"
        self.card_credit_minus = r.random() < (0.85 if f["lang"].startswith("en") else 0.5)
        self.card_dr_mark = r.random() < 0.3
        self.check_after_desc = f["lang"] == "en-IN" or r.random() < 0.15
        self.pagenum_in_header = r.random() < 0.4
        self.cont_heading = r.random() < 0.5
        self.notice = r.random() < 0.5
        self.wrap_rate = r.uniform(0.25, 0.6)

        # Date style of the rows.
        sep = {"numeric-slash": "/", "numeric-dot": ".", "numeric-dash": "-"}.get(f["dates"], "")
        month_first = lg["month_first"]
        if f["dates"] == "iso":
            self.ds = DateStyle("iso", "-", False, 4)
        elif f["dates"] == "month-name":
            month_sep = "-" if (f["lang"] == "en-IN" and r.random() < 0.5) else " "
            year = 0
            if f["rowyear"] == "yes":
                year = 2 if (month_sep == "-" and r.random() < 0.5) else 4
            upper = f["lang"].startswith("en") and r.random() < 0.4
            self.ds = DateStyle("month", " ", month_first, year, upper=upper, month_sep=month_sep)
        else:
            year = 0
            if f["rowyear"] == "yes":
                year = 2 if r.random() < 0.3 else 4
            trailing = f["lang"] == "de" and sep == "." and r.random() < 0.5
            self.ds = DateStyle("numeric", sep, month_first, year, trailing_dot=trailing)
        if self.period_dates == "long":
            self.pds = None
        elif f["dates"] == "iso":
            self.pds = DateStyle("iso", "-", False, 4)
        else:
            self.pds = DateStyle("numeric", sep or lg["sep"], month_first, 4)

        # Wording, fixed for the whole statement.
        p = lambda key: r.choice(lg[("card_" + key) if card and ("card_" + key) in lg else key])
        self.w = {
            "bank": r.choice(lg["issuers"] if card else lg["banks"]),
            "title": r.choice(lg["card_title"] if card else lg["bank_title"]),
            "period_label": p("period_label"),
            "period_join": r.choice(lg["period_join"]),
            "two_lines": r.choice(lg["two_lines"]),
            "two_lines_split": r.random() < 0.5,
            "stmt_date": p("stmt_date"),
            "account_no": r.choice(lg["card_no"] if card else lg["account_no"]),
            "col_date": p("col_date"),
            "col_desc": p("col_desc"),
            "col_amount": r.choice(lg["col_amount"]),
            "col_dc": p("col_dc"),
            "col_balance": r.choice(lg["col_balance"]),
            "col_check": r.choice(lg["col_check"]),
            "open_close": p("open_close"),
            "summary_title": r.choice(lg["summary_title"]),
            "summary_inout": r.choice(lg["summary_inout"]),
            "total_single": r.choice(lg["total_single"]),
            "continued": r.choice(lg["continued"]),
            "check_desc": r.choice(lg["check_desc"]),
            "page_fmt": r.choice(lg["page_fmt"]),
            "service": r.choice(lg["service"]).format(phone=fill(r, lg, r.choice(lg["phones"]))),
            "customer": [r.choice(lg["customers"]), r.choice(lg["streets"]), r.choice(lg["cities"])],
            "extra_ids": [fill(r, lg, t) for t in lg["extra_ids"] if r.random() < 0.7],
            "sec": {k: r.choice(lg[k]) for k in ("sec_in", "sec_out", "sec_checks", "sec_single",
                                                  "card_sec_credits", "card_sec_purchases",
                                                  "card_sec_fees", "card_sec_single")},
            "notice": r.choice(lg["notices"]),
        }

    # -- money and dates ---------------------------------------------------
    def make_period(self):
        r = self.rng
        year = r.randint(2019, 2025)
        if self.f["yearend"] == "yes":
            day = r.randint(2, 28)
            start = dt.date(year, 12, day)
            end = dt.date(year + 1, 1, day - 1)
        elif r.random() < 0.5:
            month = r.randint(1, 12)
            start = dt.date(year, month, 1)
            nxt = dt.date(year + (month == 12), month % 12 + 1, 1)
            end = nxt - dt.timedelta(days=1)
        else:
            month = r.randint(1, 11)
            day = r.randint(2, 28)
            start = dt.date(year, month, day)
            end = dt.date(year, month + 1, day - 1)
        self.start, self.end = start, end
        self.stmt_date = end + dt.timedelta(days=r.randint(0, 4))
        self.due_date = end + dt.timedelta(days=r.randint(20, 25))

    def amount(self, cat):
        r = self.rng
        lo, hi = RANGES[cat]
        scale = self.lg["scale"]
        if cat == "atm":
            cents = r.randint(1, 20) * 2000
        elif cat in ("rent", "salary") and r.random() < 0.4:
            cents = r.randint(lo // 5000, hi // 5000) * 5000
        else:
            # Small amounts are far more common than large ones.
            cents = int(lo + (hi - lo) * r.random() ** 2.2)
        cents *= scale
        if scale > 1 and r.random() < 0.5:
            cents = cents // 100 * 100
        return max(cents, 1)

    def dates(self, n):
        span = (self.end - self.start).days
        days = sorted(self.rng.randint(0, span) for _ in range(n))
        if self.f["yearend"] == "yes" and n >= 2:
            dec = (dt.date(self.start.year, 12, 31) - self.start).days
            days[0] = self.rng.randint(0, dec)
            days[-1] = self.rng.randint(dec + 1, span)
            days.sort()
        return [self.start + dt.timedelta(days=d) for d in days]

    def bank_rows(self, n, savings):
        r = self.rng
        if savings:
            cats = [weighted(r, {"transfer_in": 50, "interest": 15, "transfer_out": 35})
                    for _ in range(n)]
        else:
            cats = []
            for _ in range(n):
                if r.random() < 0.27:
                    cats.append(weighted(r, {"salary": 40, "transfer_in": 30, "refund": 15,
                                             "cash_in": 10, "interest": 5}))
                else:
                    w = {"purchase": 45, "bill": 20, "atm": 10, "transfer_out": 10, "rent": 5,
                         "fee": 5}
                    if self.f["check"] == "yes":
                        w["check"] = 18
                    cats.append(weighted(r, w))
            if not any(c in MONEY_IN for c in cats):
                cats[0] = "salary"
            if all(c in MONEY_IN for c in cats):
                cats[-1] = "purchase"
            if self.f["check"] == "yes" and "check" not in cats:
                cats[-1 if cats[-1] != "salary" else 0] = "check"
        rows = [Row(d, 0, c) for d, c in zip(self.dates(n), cats)]
        pay_limit = 2 if self.f["lang"] == "en-US" else 1
        salaries = [row for row in rows if row.cat == "salary"]
        for row in salaries[pay_limit:]:
            row.cat = "transfer_in"
        salary = self.amount("salary")
        employer = fill(r, self.lg, r.choice(self.lg["desc"]["salary"]), self.start)
        check_no = r.randint(100, 9000)
        for row in rows:
            cents = salary if row.cat == "salary" else self.amount(row.cat)
            row.cents = cents if row.cat in MONEY_IN else -cents
            if row.cat == "check":
                check_no += r.choice([1, 1, 1, 2, 3])
                row.check = str(check_no)
                row.desc1 = self.w["check_desc"]
            elif row.cat == "salary":
                row.desc1 = employer
            else:
                row.desc1 = fill(r, self.lg, r.choice(self.lg["desc"][row.cat]), row.date)
        return rows

    def card_rows(self, n, opening_owed):
        r = self.rng
        cats = [weighted(r, {"cpurchase": 74, "payment": 10, "crefund": 6, "cfee": 4,
                             "cinterest": 6}) for _ in range(n)]
        if opening_owed > 0 and "payment" not in cats:
            cats[r.randrange(n)] = "payment"
        # Rarely more than two payments in one cycle.
        seen = 0
        for k, cat in enumerate(cats):
            if cat == "payment":
                seen += 1
                if seen > 2:
                    cats[k] = "cpurchase"
        if not any(c in MONEY_IN for c in cats):
            cats[0] = "crefund"
        if all(c in MONEY_IN for c in cats):
            cats[-1] = "cpurchase"
        rows = [Row(d, 0, c) for d, c in zip(self.dates(n), cats)]
        for row in rows:
            if row.cat == "cinterest":
                row.date = self.end     # interest is charged when the cycle closes
        rows.sort(key=lambda x: x.date)
        owed = opening_owed
        for row in rows:
            cents = self.amount(row.cat)
            if row.cat == "payment":
                # Nobody pays much more than they owe.
                cents = min(cents, max(owed, 2500))
                if r.random() < 0.3 and owed > 0:
                    cents = owed
            row.cents = cents if row.cat in MONEY_IN else -cents
            owed -= row.cents
            row.desc1 = fill(r, self.lg, r.choice(self.lg["desc"][row.cat]), row.date)
        return rows

    def wrap_rows(self, rows):
        r = self.rng
        mode = self.f["wrap"]
        if mode == "none":
            return
        lg = self.lg
        picked = [row for row in rows if r.random() < self.wrap_rate]
        if not picked:
            picked = [r.choice(rows)]
        for row in picked:
            if mode == "text":
                row.desc2 = fill(r, lg, r.choice(lg["wrap_text"]))
            elif mode == "number":
                row.desc2 = fill(r, lg, r.choice(lg["wrap_number"]))
            else:
                when = row.date - dt.timedelta(days=r.randint(0, 3))
                sep = self.ds.sep if self.ds.style == "numeric" else lg["sep"]
                dm = (when.month, when.day) if lg["month_first"] else (when.day, when.month)
                token = "%02d%s%02d" % (dm[0], sep, dm[1])
                row.desc2 = r.choice(lg["wrap_date"]).format(t=token)

    def make_accounts(self):
        r = self.rng
        card = self.f["kind"] == "card"
        n = r.randint(5, 40)
        counts = [n]
        if self.f["accounts"] == 2:
            n = max(n, 6)
            first = max(3, round(n * r.uniform(0.5, 0.75)))
            counts = [first, max(3, n - first)]
        self.accounts = []
        for k, count in enumerate(counts):
            a = Account()
            scale = self.lg["scale"]
            if card:
                a.opening = 0 if r.random() < 0.15 else r.randint(2000, 400000) * scale
                a.rows = self.card_rows(count, a.opening)
                a.number = "XXXX XXXX XXXX %04d" % r.randint(0, 9999)
                if self.w["account_no"].endswith(" in"):
                    a.number = "%04d" % r.randint(0, 9999)
                bal = a.opening
                for row in a.rows:
                    bal -= row.cents
                    row.balance = bal
            else:
                a.opening = r.randint(10000, 1500000) * scale
                if r.random() < 0.05:
                    a.opening = -r.randint(1000, 50000) * scale
                a.rows = self.bank_rows(count, savings=(k == 1))
                a.number = self.account_number()
                bal = a.opening
                for row in a.rows:
                    bal += row.cents
                    row.balance = bal
            a.closing = bal
            a.type_name = r.choice(self.lg["acct_types"][min(k, 1)])
            self.wrap_rows(a.rows)
            self.accounts.append(a)

    def account_number(self):
        r = self.rng
        lang = self.f["lang"]
        label = self.w["account_no"]
        if label == "IBAN":
            cc = {"de": "DE", "fr": "FR", "es": "ES", "it": "IT", "nl": "NL", "pt": "PT"}[lang]
            if lang == "nl":
                return "NL%02d EXMP %04d %04d %02d" % (r.randint(10, 99), r.randint(0, 9999),
                                                       r.randint(0, 9999), r.randint(0, 99))
            groups = " ".join("%04d" % r.randint(0, 9999) for _ in range(4))
            return "%s%02d %s %02d" % (cc, r.randint(10, 99), groups, r.randint(0, 99))
        if lang == "en-US":
            return r.choice(["%012d" % r.randint(0, 10 ** 12 - 1),
                             "XXXXXX%04d" % r.randint(0, 9999)])
        if lang == "en-IN":
            return "%014d" % r.randint(0, 10 ** 14 - 1)
        if lang in ("en-GB", "en-AU"):
            return "%08d" % r.randint(0, 10 ** 8 - 1)
        return "%010d" % r.randint(0, 10 ** 10 - 1)

    # -- printed cells -----------------------------------------------------
    def amount_cell(self, cents):
        """(main, suffix) for the one-column styles: the suffix hangs right of the column."""
        lg = self.lg
        style = self.f["columns"]
        num = number(cents, lg)
        if style == "marks":
            credit, debit = lg["marks"]
            if cents > 0:
                return num, credit
            if self.f["kind"] == "card" and not self.card_dr_mark:
                return num, ""
            return num, debit
        if self.f["kind"] == "card" and self.card_credit_minus:
            neg = cents > 0     # the card's own view: payments lower what is owed
        else:
            neg = cents < 0
        if not neg:
            return num, ""
        if style == "signed":
            return "-" + num, ""
        if style == "trailing-minus":
            return num, "-"
        if style == "parentheses":
            return "(" + num, ")"
        raise ValueError(style)

    def balance_cell(self, value):
        """A printed balance: the holder's balance for banks, the amount owed for cards."""
        lg = self.lg
        num = number(value, lg)
        style = self.f["columns"]
        if self.f["kind"] == "card":
            if value >= 0:
                return num, ""
            neg_mark = lg["marks"][0]
        else:
            neg_mark = lg["marks"][1]
        if style == "marks":
            if self.f["kind"] == "bank":
                return num, (lg["marks"][0] if value >= 0 else lg["marks"][1])
            return num, neg_mark
        if value >= 0:
            return num, ""
        if style == "trailing-minus":
            return num, "-"
        if style == "parentheses":
            return "(" + num, ")"
        return "-" + num, ""

    def summary_cell(self, value):
        main, suffix = self.balance_cell(value)
        return main + suffix if suffix in ("", "-", ")") else main + " " + suffix

    # -- layout ------------------------------------------------------------
    def band_baseline(self, top, line=0):
        s, step = self.size, self.size * self.lead
        return top - line * step - step / 2 - 0.255 * s

    def build_tables(self):
        """Returns per account the list of tables: (heading, rows, section key)."""
        card = self.f["kind"] == "card"
        result = []
        for a in self.accounts:
            tables = []
            if self.f["sections"] == "single":
                key = "card_sec_single" if card else "sec_single"
                tables.append((self.w["sec"][key], list(a.rows), "single"))
            elif card:
                groups = [("card_sec_credits", [x for x in a.rows if x.cents > 0]),
                          ("card_sec_purchases", [x for x in a.rows if x.cat == "cpurchase"]),
                          ("card_sec_fees", [x for x in a.rows if x.cat in ("cfee", "cinterest")])]
                for key, rows in groups:
                    if rows:
                        tables.append((self.w["sec"][key], rows, key))
            else:
                groups = [("sec_in", [x for x in a.rows if x.cents > 0]),
                          ("sec_out", [x for x in a.rows if x.cents < 0 and x.cat != "check"]),
                          ("sec_checks", [x for x in a.rows if x.cat == "check"])]
                for key, rows in groups:
                    if rows:
                        tables.append((self.w["sec"][key], rows, key))
            if self.f["order"] == "newest":
                tables = [(h, list(reversed(rows)), k) for h, rows, k in tables]
            result.append(tables)
        self.tables = result

    def column_grid(self):
        """Shared x positions for every table, wide enough for every cell."""
        if self.try_grid(self.gap * self.size / 9.0):
            return
        # Too crowded: the shortest titles the language has, and tighter gaps.
        card = self.f["kind"] == "card"
        for key in ("col_date", "col_desc", "col_amount", "col_balance", "col_check", "col_dc"):
            options = self.lg[("card_" + key) if card and ("card_" + key) in self.lg else key]
            self.w[key] = min(options, key=lambda t: len("".join(t)))
        self.narrow = True
        if not self.try_grid(6 * self.size / 9.0):
            raise AssertionError("no room for descriptions")

    def try_grid(self, gap):
        fs = self.fonts
        s = self.size
        lg = self.lg
        style = self.f["columns"]
        all_rows = [row for a in self.accounts for row in a.rows]
        cols = []       # (key, align, title)
        cols.append(("date", "L", self.w["col_date"]))
        has_check = self.f["check"] == "yes"
        if has_check and not self.check_after_desc:
            cols.append(("check", "L", self.w["col_check"]))
        cols.append(("desc", "L", self.w["col_desc"]))
        if has_check and self.check_after_desc:
            cols.append(("check", "L", self.w["col_check"]))
        debit_t, credit_t = self.w["col_dc"]
        if style == "debit-credit":
            cols += [("debit", "R", debit_t), ("credit", "R", credit_t)]
        elif style == "credit-debit":
            cols += [("credit", "R", credit_t), ("debit", "R", debit_t)]
        else:
            cols.append(("amount", "R", self.w["col_amount"]))
        if self.f["balance"] == "running":
            cols.append(("balance", "R", self.w["col_balance"]))

        # Widest printed value per column, totals included.
        cells = {"amount": [], "debit": [], "credit": [], "balance": []}
        for row in all_rows:
            if style in ("debit-credit", "credit-debit"):
                cells["debit" if row.cents < 0 else "credit"].append((number(row.cents, lg), ""))
            else:
                cells["amount"].append(self.amount_cell(row.cents))
            if row.balance is not None:
                cells["balance"].append(self.balance_cell(row.balance))
        for a in self.accounts:
            tin = sum(x.cents for x in a.rows if x.cents > 0)
            tout = sum(x.cents for x in a.rows if x.cents < 0)
            cells["credit"].append((number(tin, lg), ""))
            cells["debit"].append((number(tout, lg), ""))
            if style not in ("debit-credit", "credit-debit"):
                cells["amount"] += [self.amount_cell(tin), self.amount_cell(tout)]
        reg, bold = fs.regular, fs.bold
        grid = {}
        for key, align, title in cols:
            title_w = text_width(title, bold, s)
            if align == "R":
                vals = cells[key] or [("0", "")]
                main_w = max(text_width(m, bold, s) for m, _ in vals)
                suf_w = max(text_width(x, bold, s) for _, x in vals)
                if suf_w:
                    suf_w += max(self.suffix_offset(x) for _, x in vals)
                grid[key] = {"align": "R", "title": title, "main_w": main_w, "suf_w": suf_w,
                             "title_w": title_w}
            else:
                if key == "date":
                    vals = [self.ds.format(row.date, lg) for row in all_rows]
                elif key == "check":
                    vals = [row.check for row in all_rows if row.check]
                else:
                    vals = []
                w = max([text_width(v, reg, s) for v in vals] + [title_w])
                grid[key] = {"align": "L", "title": title, "w": w}
        left, right = self.margin, self.pagesize[0] - self.margin
        # Right-aligned columns, from the right edge inwards.
        x = right
        for key, align, title in reversed(cols):
            c = grid[key]
            if align != "R":
                break
            c["anchor"] = x - c["suf_w"]
            c["x0"] = min(c["anchor"] - c["main_w"], x - c["title_w"])
            c["x1"] = x
            x = c["x0"] - gap
        desc_right = x
        x = left
        for key, align, title in cols:
            c = grid[key]
            if align != "L":
                break
            c["x0"] = x
            if key == "desc":
                c["x1"] = None
                break
            c["x1"] = x + c["w"]
            x = c["x1"] + gap
        if self.check_after_desc and has_check:
            c = grid["check"]
            c["x1"] = desc_right
            c["x0"] = desc_right - c["w"]
            desc_right = c["x0"] - gap
            grid["check"] = c
        grid["desc"]["x1"] = desc_right
        room = desc_right - grid["desc"]["x0"]
        if room < max(90, grid["desc"]["w"]):
            return False
        self.cols = cols
        self.grid = grid
        self.col_gap = gap
        return True

    def rules_for(self, top, height, first=False, last=False, title=False):
        """Rules for one band of a ruled table (lines live on band edges only)."""
        if self.f["ruled"] == "no":
            return []
        left, right = self.margin, self.pagesize[0] - self.margin
        ops = []
        w = 0.5
        st = self.rule_style
        if title or first and st != "lines":
            ops.append(("l", left, 0, right, 0, w))
        if title:
            ops.append(("l", left, -height, right, -height, w))
        elif st == "lines":
            ops.append(("l", left, -height, right, -height, 0.3))
        if last and st != "lines":
            ops.append(("l", left, -height, right, -height, w))
        if st == "grid":
            prev = None
            for key, _, _ in self.cols:
                c = self.grid[key]
                if prev is not None:
                    xm = (prev["x1"] + c["x0"]) / 2.0
                    ops.append(("l", xm, 0, xm, -height, 0.3))
                prev = c
        return ops

    def suffix_offset(self, suffix):
        # A mark stands one blank after the amount; a minus or bracket touches it.
        return 0.3 * self.size if suffix[:1].isalpha() else 0

    def cell_ops(self, key, text, font, baseline_dy, suffix=""):
        c = self.grid[key]
        s = self.size
        ops = []
        if c["align"] == "L":
            room = c["x1"] - c["x0"]
            text = fit(text, font, s, room)
            if text:
                ops.append(("t", c["x0"], baseline_dy, font, s, text, "L"))
            return ops, text
        ops.append(("t", c["anchor"], baseline_dy, font, s, text, "R"))
        if suffix:
            ops.append(("t", c["anchor"] + self.suffix_offset(suffix), baseline_dy, font, s,
                        suffix, "L"))
        return ops, text

    def title_element(self, table_id, rows):
        s, step = self.size, self.size * self.lead
        bold = self.fonts.bold
        ops = []
        b = self.band_baseline(0)
        present = self.present_columns(rows)
        for key, align, title in self.cols:
            if key not in present:
                continue
            c = self.grid[key]
            if align == "L":
                ops.append(("t", c["x0"], b, bold, s, title, "L"))
            else:
                ops.append(("t", c["x1"], b, bold, s, title, "R"))
        ops += self.rules_for(0, step, title=True)
        return Element("title", step, ops, keep=True, table=table_id)

    def present_columns(self, rows):
        keys = {"date", "desc"}
        for key, _, _ in self.cols:
            if key in ("amount", "balance"):
                keys.add(key)
        for row in rows:
            if row.check:
                keys.add("check")
            if row.cents < 0:
                keys.add("debit")
            if row.cents > 0:
                keys.add("credit")
        if self.f["sections"] == "single":
            keys |= {"debit", "credit"}
            if self.f["check"] == "yes":
                keys.add("check")
        return keys

    def row_element(self, row, table_id, last):
        step = self.size * self.lead
        reg = self.fonts.regular
        lines = 2 if row.desc2 else 1
        height = step * lines
        b = self.band_baseline(0)
        ops = []
        o, _ = self.cell_ops("date", self.ds.format(row.date, self.lg), reg, b)
        ops += o
        if row.check:
            o, _ = self.cell_ops("check", row.check, reg, b)
            ops += o
        o, d1 = self.cell_ops("desc", row.desc1, reg, b)
        ops += o
        printed = d1
        if row.desc2:
            o, d2 = self.cell_ops("desc", row.desc2, reg, self.band_baseline(0, 1))
            ops += o
            printed = (d1 + " " + d2) if d2 else d1
        style = self.f["columns"]
        if style in ("debit-credit", "credit-debit"):
            key = "debit" if row.cents < 0 else "credit"
            o, _ = self.cell_ops(key, number(row.cents, self.lg), reg, b)
        else:
            main, suf = self.amount_cell(row.cents)
            o, _ = self.cell_ops("amount", main, reg, b, suf)
        ops += o
        if self.f["balance"] == "running":
            main, suf = self.balance_cell(row.balance)
            o, _ = self.cell_ops("balance", main, reg, b, suf)
            ops += o
        ops += self.rules_for(0, height, last=last)
        row.printed_desc = printed
        return Element("row", height, ops, table=table_id)

    def total_elements(self, rows, section, table_id):
        """Total lines under a table; never transactions."""
        s, step = self.size, self.size * self.lead
        bold = self.fonts.bold
        lg = self.lg
        style = self.f["columns"]
        tin = sum(x.cents for x in rows if x.cents > 0)
        tout = sum(x.cents for x in rows if x.cents < 0)
        label_room = self.grid["desc"]["x1"] - self.margin
        lines = []
        if section == "single":
            t_in, t_out, t_both = self.w["total_single"]
            if style in ("debit-credit", "credit-debit"):
                lines.append((t_both, [("debit", number(tout, lg), ""),
                                       ("credit", number(tin, lg), "")]))
            else:
                lines.append((t_in, [("amount",) + self.amount_cell(tin)]))
                lines.append((t_out, [("amount",) + self.amount_cell(tout)]))
        else:
            sec = self.current_heading
            if lg["total_lower"]:
                sec = sec.lower()
            elif sec.isupper():
                sec = sec.title()
            label = lg["total_fmt"].format(sec=sec)
            if text_width(label, bold, s) > label_room:
                label = lg["total_fmt"].format(sec="").strip()
            value = tin if tin else tout
            if style in ("debit-credit", "credit-debit"):
                cells = [("credit" if value > 0 else "debit", number(value, lg), "")]
            else:
                cells = [("amount",) + self.amount_cell(value)]
            lines.append((label, cells))
        out = []
        for n, (label, cells) in enumerate(lines):
            b = self.band_baseline(0)
            ops = [("t", self.margin, b, bold, s, fit(label, bold, s, label_room), "L")]
            for key, main, suf in cells:
                o, _ = self.cell_ops(key, main, bold, b, suf)
                ops += o
            if n == 0 and self.f["ruled"] == "yes":
                left, right = self.margin, self.pagesize[0] - self.margin
                ops.append(("l", left, 0, right, 0, 0.5))
            out.append(Element("total", step, ops, keep=(n < len(lines) - 1), table=table_id))
        return out

    def heading_element(self, text, size_up=1.0, keep=True):
        s = self.size + size_up
        bold = self.fonts.bold
        room = self.pagesize[0] - 2 * self.margin
        text = fit(text, bold, s, room)
        height = s * 1.9
        return Element("heading", height, [("t", self.margin, -s * 1.3, bold, s, text, "L")],
                       keep=keep)

    def spacer(self, h):
        return Element("spacer", h, [])

    def text_lines(self, texts, keep=False, font=None, size=None):
        s = size or self.size
        font = font or self.fonts.regular
        step = s * 1.35
        room = self.pagesize[0] - 2 * self.margin
        lines = []
        for t in texts:
            words = t.split(" ")
            cur = ""
            for wd in words:
                cand = (cur + " " + wd).strip()
                if text_width(cand, font, s) <= room or not cur:
                    cur = cand
                else:
                    lines.append(cur)
                    cur = wd
            lines.append(cur)
        ops = [("t", self.margin, -step * (i + 0.75), font, s, fit(t, font, s, room), "L")
               for i, t in enumerate(lines)]
        return Element("text", step * len(lines) + s * 0.4, ops, keep=keep)

    def pair_lines(self, pairs, title=None):
        """A label/value block (balances summary), drawn as one unbreakable piece."""
        s = self.size
        reg, bold = self.fonts.regular, self.fonts.bold
        step = s * 1.4
        label_w = max(text_width(a, reg, s) for a, _ in pairs)
        value_w = max(text_width(b, reg, s) for _, b in pairs)
        right = min(self.pagesize[0] - self.margin, self.margin + label_w + 30 + value_w + 40)
        ops = []
        y = 0
        if title:
            ops.append(("t", self.margin, -s * 1.3, bold, s + 0.5, title, "L"))
            y = -s * 1.9
        for label, value in pairs:
            y -= step
            ops.append(("t", self.margin, y + 0.3 * s, reg, s, label, "L"))
            ops.append(("t", right, y + 0.3 * s, reg, s, value, "R"))
        return Element("summary", -y + s * 0.6, ops)

    def fmt_period_date(self, d):
        return long_date(d, self.lg) if self.pds is None else self.pds.format(d, self.lg)

    def period_texts(self):
        """(label, value) of the period and of the statement date."""
        a, b = self.fmt_period_date(self.start), self.fmt_period_date(self.end)
        value = self.w["period_join"].format(a=a, b=b)
        return (self.w["period_label"], value), (self.w["stmt_date"],
                                                 self.fmt_period_date(self.stmt_date))

    def joined(self, label, value):
        sep = " " if value[:1].isalpha() and value[:1].islower() else self.lg["colon"]
        return label + sep + value

    def summary_element(self, a):
        lg = self.lg
        card = self.f["kind"] == "card"
        start_label, end_label = self.w["open_close"]
        start_label = start_label.format(a=self.fmt_period_date(self.start - dt.timedelta(days=1)))
        end_label = end_label.format(b=self.fmt_period_date(self.end))
        tin = sum(x.cents for x in a.rows if x.cents > 0)
        tout = -sum(x.cents for x in a.rows if x.cents < 0)
        if card:
            cs = lg["card_summary"]
            fees = -sum(x.cents for x in a.rows if x.cat == "cfee")
            interest = -sum(x.cents for x in a.rows if x.cat == "cinterest")
            purchases = -sum(x.cents for x in a.rows if x.cat == "cpurchase")
            minimum = min(max(a.closing, 0), max(2500 * lg["scale"], a.closing // 50))
            limit = max(500000, (a.closing // 100000 + 2) * 100000) * lg["scale"]
            pairs = [(start_label, self.summary_cell(a.opening)),
                     (cs["credits"], "-" + number(tin, lg)),
                     (cs["purchases"], "+" + number(purchases, lg)),
                     (cs["fees"], "+" + number(fees, lg)),
                     (cs["interest"], "+" + number(interest, lg)),
                     (end_label, self.summary_cell(a.closing)),
                     (cs["min"], number(minimum, lg)),
                     (cs["due"], self.fmt_period_date(self.due_date)),
                     (cs["limit"], number(limit, lg))]
        else:
            t_in, t_out = self.w["summary_inout"]
            out_text = number(tout, lg)
            if self.f["columns"] == "signed":
                out_text = "-" + out_text
            pairs = [(start_label, self.summary_cell(a.opening)),
                     (t_in, number(tin, lg)),
                     (t_out, out_text),
                     (end_label, self.summary_cell(a.closing))]
        return self.pair_lines(pairs, title=self.w["summary_title"])

    def body_elements(self):
        els = []
        self.cont_info = {}
        for k, (a, tables) in enumerate(zip(self.accounts, self.tables)):
            if self.f["accounts"] == 2:
                els.append(self.heading_element(
                    "%s - %s %s" % (a.type_name, self.w["account_no"], a.number), size_up=2))
            if self.f["balances"] == "before":
                els.append(self.summary_element(a))
                els.append(self.spacer(self.size))
            for t, (heading, rows, section) in enumerate(tables):
                table_id = (k, t)
                self.current_heading = heading
                els.append(self.heading_element(heading))
                els.append(self.title_element(table_id, rows))
                self.cont_info[table_id] = (heading, rows)
                for n, row in enumerate(rows):
                    els.append(self.row_element(row, table_id, last=(n == len(rows) - 1)))
                if self.f["totals"] == "yes":
                    els += self.total_elements(rows, section, table_id)
                els.append(self.spacer(self.size * 1.2))
            if self.f["balances"] == "after":
                els.append(self.summary_element(a))
                els.append(self.spacer(self.size))
        if self.f["period"] == "after":
            (pl, pv), (sl, sv) = self.period_texts()
            els.append(self.text_lines([self.joined(pl, pv), self.joined(sl, sv)]))
        if self.notice:
            els.append(self.spacer(self.size))
            els.append(self.text_lines([self.w["notice"]], size=max(7, self.size - 1)))
        return els

    def continuation(self, table_id):
        heading, rows = self.cont_info[table_id]
        out = []
        if self.cont_heading:
            out.append(self.heading_element(self.w["continued"].format(sec=heading)))
        out.append(self.title_element(table_id, rows))
        return out

    def paginate(self, els, cap_first, cap_rest, target):
        """Splits the body into pages, spreading it over about `target` pages."""
        pages = []
        i = 0
        n = len(els)
        remaining = sum(e.height for e in els)
        while i < n:
            cap = cap_first if not pages else cap_rest
            page = []       # (element, taken from els)
            used = 0.0
            if (pages and self.f["titles"] == "repeated" and els[i].kind in ("row", "total")
                    and els[i - 1].table == els[i].table):
                for ce in self.continuation(els[i].table):
                    page.append((ce, False))
                    used += ce.height
            content = 0.0
            pages_left = max(1, target - len(pages))
            share = remaining / pages_left
            while i < n:
                e = els[i]
                if not page and e.kind == "spacer":
                    remaining -= e.height
                    i += 1
                    continue
                if used + e.height > cap:
                    break
                if pages_left > 1 and content >= share and not els[i - 1].keep:
                    break
                page.append((e, True))
                used += e.height
                content += e.height
                remaining -= e.height
                i += 1
            while i < n and page and page[-1][1] and page[-1][0].keep:
                e, _ = page.pop()
                i -= 1
                remaining += e.height
            if not any(taken and e.kind != "spacer" for e, taken in page):
                if i >= n:
                    break       # only trailing space was left
                raise OverflowError("nothing fits on the page")
            pages.append([e for e, _ in page])
        return pages

    # -- page furniture ----------------------------------------------------
    def letterhead(self, top):
        """First-page head: bank, title, customer, account and wherever the period goes."""
        W = self.pagesize[0]
        left, right = self.margin, W - self.margin
        s = self.size
        reg, bold = self.fonts.regular, self.fonts.bold
        f = self.f
        ops = []
        name_size = self.rng.choice([14, 15, 16, 18])
        title_size = self.rng.choice([11, 12, 13])
        y = top - name_size
        ops.append(("t", left, y, bold, name_size, self.w["bank"], "L"))
        name_w = text_width(self.w["bank"], bold, name_size)
        title_w = text_width(self.w["title"], bold, title_size)
        if name_w + title_w + 30 < right - left:
            ops.append(("t", right, y, bold, title_size, self.w["title"], "R"))
            y -= name_size * 1.1
        else:
            y -= title_size * 1.6
            ops.append(("t", left, y, bold, title_size, self.w["title"], "L"))
            y -= title_size * 0.8
        (pl, pv), (sl, sv) = self.period_texts()
        period_line = self.joined(pl, pv)
        date_line = self.joined(sl, sv)
        fs = s + 0.5
        if f["period"] == "top":
            y -= fs * 1.5
            if text_width(period_line + date_line, reg, fs) + 30 < right - left:
                ops.append(("t", left, y, reg, fs, period_line, "L"))
                ops.append(("t", right, y, reg, fs, date_line, "R"))
            else:
                ops.append(("t", left, y, reg, fs, period_line, "L"))
                y -= fs * 1.4
                ops.append(("t", left, y, reg, fs, date_line, "L"))
        y -= s * 2.2
        # Left column: the customer's address.
        ly = y
        left_w = 0
        for line in self.w["customer"]:
            ops.append(("t", left, ly, reg, s, line, "L"))
            left_w = max(left_w, text_width(line, reg, s))
            ly -= s * 1.35
        # Right column: account details, the box or the period on two lines.
        account = self.accounts[0]
        acct_label = self.w["account_no"]
        acct_text = (acct_label + " " + account.number if acct_label.endswith(" in")
                     else self.joined(acct_label, account.number))
        ry = y
        if f["period"] == "box":
            rows = []
            if f["accounts"] == 1:
                rows.append((acct_label, account.number))
            rows += [(sl, sv), (pl, pv)]
            if f["kind"] == "card":
                rows.append((self.lg["card_summary"]["due"], self.fmt_period_date(self.due_date)))
            lw = max(text_width(a, bold, s) for a, _ in rows)
            vw = max(text_width(b, reg, s) for _, b in rows)
            box_w = lw + vw + 24
            x0 = right - box_w
            if x0 < left + 16:
                raise AssertionError("box wider than the page")
            if x0 < left + left_w + 16:
                # No room beside the address: the box goes under it.
                ry = ly - s * 0.5
            step = s * 1.5
            box_top = ry + s * 1.1
            yy = box_top
            ops.append(("l", x0, box_top, right, box_top, 0.6))
            for label, value in rows:
                yy -= step
                base = yy + (step - 0.97 * s) / 2 + 0.22 * s
                ops.append(("t", x0 + 6, base, bold, s, label, "L"))
                ops.append(("t", right - 6, base, reg, s, value, "R"))
                if self.rng.random() < 0.5 or (label, value) == rows[-1]:
                    ops.append(("l", x0, yy, right, yy, 0.4 if (label, value) != rows[-1] else 0.6))
            ops.append(("l", x0, box_top, x0, yy, 0.6))
            ops.append(("l", right, box_top, right, yy, 0.6))
            ry = yy - s
        else:
            lines = []
            if f["accounts"] == 1:
                lines.append(acct_text)
                if f["kind"] == "bank":
                    lines += self.w["extra_ids"]
            if f["period"] == "two-lines":
                first, second = self.w["two_lines"]
                if self.w["two_lines_split"]:
                    lines.append(first + " " + self.fmt_period_date(self.start))
                    lines.append(second + " " + self.fmt_period_date(self.end))
                else:
                    lines.append(pl + self.lg["colon"].rstrip())
                    lines.append(pv)
                lines.append(date_line)
            if f["kind"] == "card":
                lines.append(self.joined(self.lg["card_summary"]["due"],
                                         self.fmt_period_date(self.due_date)))
            if any(text_width(line, reg, s) + left_w + 20 > right - left for line in lines):
                # Too wide to stand beside the address: the details go under it.
                ry = ly - s * 0.3
            for line in lines:
                ops.append(("t", right, ry, reg, s, line, "R"))
                ry -= s * 1.35
        return ops, min(ly, ry) - s * 1.5

    def page_ops(self, page_no, page_count):
        W, H = self.pagesize
        left, right = self.margin, W - self.margin
        small = max(7, self.size - 1.5)
        reg = self.fonts.regular
        ops = []
        page_text = self.w["page_fmt"].format(p=page_no, n=page_count)
        y1 = H - 30
        if page_no > 1 or self.f["period"] == "header":
            ops.append(("t", left, y1, reg, small, self.w["bank"], "L"))
            if page_no > 1 and self.f["accounts"] == 1:
                acct = self.accounts[0].number
                x = left + text_width(self.w["bank"], reg, small) + 24
                ops.append(("t", x, y1, reg, small, acct, "L"))
        if self.pagenum_in_header:
            ops.append(("t", right, y1, reg, small, page_text, "R"))
        if self.f["period"] == "header":
            (pl, pv), (sl, sv) = self.period_texts()
            ops.append(("t", left, y1 - small * 1.5, reg, small, self.joined(pl, pv), "L"))
            if self.header_split:
                ops.append(("t", left, y1 - small * 3, reg, small, self.joined(sl, sv), "L"))
            else:
                ops.append(("t", right, y1 - small * 1.5, reg, small, self.joined(sl, sv), "R"))
        ops.append(("t", left, 28, reg, small, self.w["service"], "L"))
        if not self.pagenum_in_header:
            ops.append(("t", right, 28, reg, small, page_text, "R"))
        return ops

    # -- the whole statement -------------------------------------------------
    def build(self):
        self.draw()
        self.make_period()
        self.make_accounts()
        W, H = self.pagesize
        head_bottom = H - 44
        self.header_split = False
        if self.f["period"] == "header":
            small = max(7, self.size - 1.5)
            (pl, pv), (sl, sv) = self.period_texts()
            wide = text_width(self.joined(pl, pv) + self.joined(sl, sv), self.fonts.regular, small)
            self.header_split = wide + 30 > W - 2 * self.margin
            head_bottom -= 12 + (small * 1.5 if self.header_split else 0)
        for attempt in range(6):
            self.build_tables()
            self.column_grid()
            els = self.body_elements()
            lh_ops, body_top1 = self.letterhead(head_bottom)
            bottom = 46
            try:
                pages = self.paginate(els, body_top1 - bottom, head_bottom - bottom,
                                      self.f["pages"])
            except OverflowError:
                pages = None
            if pages is not None and len(pages) <= 3:
                break
            # Too much for three pages: drop the last rows and lay out again.
            for a in self.accounts:
                keep = max(3, int(len(a.rows) * 0.8))
                a.rows = a.rows[:keep]
                a.closing = a.rows[-1].balance
        else:
            raise AssertionError("statement does not fit on three pages")
        self.f["pages"] = len(pages)
        out_pages = []
        for p, page in enumerate(pages):
            ops = self.page_ops(p + 1, len(pages))
            y = body_top1 if p == 0 else head_bottom
            if p == 0:
                ops += lh_ops
            for e in page:
                ops += e.placed(y)
                y -= e.height
            check_page(ops, W, H, "gen-%04d page %d" % (self.seed, p + 1))
            out_pages.append(ops)
        self.out_pages = out_pages
        return self

    # -- outputs ---------------------------------------------------------------
    def expected_rows(self):
        card = self.f["kind"] == "card"
        out = []
        for tables in self.tables:
            for _, rows, _ in tables:
                for row in rows:
                    bal = ""
                    if not card and self.f["balance"] == "running":
                        bal = plain_cents(row.balance)
                    out.append([row.date.isoformat(), plain_cents(row.cents), row.printed_desc,
                                row.check, bal])
        return out

    def manifest_row(self, name):
        f = self.f
        card = f["kind"] == "card"
        first = self.accounts[0]
        opening = closing = ""
        if f["balances"] != "none":
            opening = plain_cents(-first.opening if card else first.opening)
            closing = plain_cents(-first.closing if card else first.closing)
        count = sum(len(a.rows) for a in self.accounts)
        notes = ["%s %s, %d rows on %d page%s" % (f["lang"], f["kind"], count, f["pages"],
                                                 "s" if f["pages"] > 1 else ""),
                 "font %s %gpt" % (self.family, self.size),
                 "paper %s" % ("letter" if self.pagesize == letter else "A4"),
                 "dates like %s" % self.ds.format(self.start, self.lg),
                 "period dates %s" % self.period_dates]
        if f["ruled"] == "yes":
            notes.append("rules %s" % self.rule_style)
        if self.narrow:
            notes.append("narrow columns")
        if card:
            notes.append("payments printed %s" % ("as the negative side" if self.card_credit_minus
                                                  else "unsigned, purchases as negative"))
        if f["accounts"] == 2:
            second = self.accounts[1]
            notes.append("second account opening %s closing %s" % (plain_cents(second.opening),
                                                                   plain_cents(second.closing)))
        if f["check"] == "yes":
            notes.append("check column %s description" % ("after" if self.check_after_desc
                                                          else "before"))
        features = ";".join("%s=%s" % (k, f[k]) for k in FEATURE_KEYS)
        return [name, self.ds.order(), str(self.start.year), opening, closing, f["kind"],
                str(count), "generated", "; ".join(notes), features]

    def write_pdf(self, path):
        c = canvas.Canvas(path + ".tmp", pagesize=self.pagesize, invariant=1, pageCompression=0)
        c.setTitle(os.path.basename(path)[:-4])
        c.setAuthor("Ledgerlift tests")
        c.setCreator("make_generated.py")
        for ops in self.out_pages:
            for op in ops:
                if op[0] == "t":
                    _, x, y, font, size, text, align = op
                    c.setFont(font, size)
                    if align == "L":
                        c.drawString(x, y, text)
                    else:
                        c.drawRightString(x, y, text)
                else:
                    _, x0, y0, x1, y1, w = op
                    c.setLineWidth(w)
                    c.line(x0, y0, x1, y1)
            c.showPage()
        c.save()
        os.replace(path + ".tmp", path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("outdir")
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--first-seed", type=int, default=1)
    args = ap.parse_args()
    register_fonts()
    os.makedirs(args.outdir, exist_ok=True)
    manifest = [MANIFEST_HEADER]
    for k in range(args.count):
        seed = args.first_seed + k
        name = "gen-%04d" % seed
        g = Generator(seed).build()
        g.write_pdf(os.path.join(args.outdir, name + ".pdf"))
        with open(os.path.join(args.outdir, name + ".expected.csv"), "w", newline="",
                  encoding="utf-8") as fh:
            w = csv.writer(fh, lineterminator="\n")
            w.writerow(["date", "amount", "description", "check", "balance"])
            w.writerows(g.expected_rows())
        manifest.append(g.manifest_row(name))
    with open(os.path.join(args.outdir, "manifest.tsv"), "w", encoding="utf-8") as fh:
        for line in manifest:
            fh.write("\t".join(x.replace("\t", " ") for x in line) + "\n")


if __name__ == "__main__":
    main()
