#pragma once
// Could a piece of page text name a currency? The cheap first test of the
// printed-currency count (app/statementrecords.cpp), which reads the raw
// pieces only where this says yes; the parse keeps every piece it says yes
// to (pageafterparse.h).

#include <QStringView>

// Could the expression of the printed currencies (a three-letter code such
// as "EUR" standing alone, or a sign such as "€" or "R$") match in `text`,
// upper-cased? Most texts of a statement are plain ASCII without a "$" and
// without a code: in such a text a code can only match as a whole run of
// three letters (nothing in A-Z before or after it), and every sign needs
// "$" or a character outside ASCII. True also for some texts the
// expression then does not match.
bool MayNameCurrency(QStringView text);
