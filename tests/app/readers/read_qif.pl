#!/usr/bin/perl
# Reads a QIF file with Finance::QIF and prints one line per record,
# tab-separated: "account NAME TYPE" or "transaction DATE AMOUNT PAYEE".
# Exit 2 when Finance::QIF is missing.
use strict;
use warnings;

eval { require Finance::QIF; 1 } or exit 2;
# The file has CR LF line ends, as QIF files from banks do; the reader
# finds that out itself.
my $qif = Finance::QIF->new(file => $ARGV[0], autodetect => 1);
while (my $r = $qif->next) {
    if ($r->{header} eq 'Account') {
        print join("\t", 'account', $r->{name} // '', $r->{type} // ''), "\n";
    } else {
        print join("\t", 'transaction', $r->{date} // '', $r->{transaction} // '', $r->{payee} // ''), "\n";
    }
}
