#!/usr/bin/python3
"""Reads an OFX or QFX file with ofxparse and prints what it found, one line
per item, tab-separated:

    account ACCOUNT_ID ROUTING TYPE CURRENCY BALANCE
    transaction FITID YYYY-MM-DD AMOUNT TYPE

Exit 2 when ofxparse is missing, 1 when it cannot read the file."""

import sys

try:
    import ofxparse
except ImportError:
    sys.exit(2)

try:
    with open(sys.argv[1], "rb") as f:
        ofx = ofxparse.OfxParser.parse(f)
except Exception as e:  # the reader's own complaint is the test's message
    print("error", e)
    sys.exit(1)

for account in ofx.accounts:
    s = account.statement
    print("\t".join(["account", account.account_id or "", account.routing_number or "", str(account.type),
                     (s.currency or "").upper(), str(s.balance)]))
    for t in s.transactions:
        print("\t".join(["transaction", t.id, t.date.strftime("%Y-%m-%d"), str(t.amount), t.type]))
