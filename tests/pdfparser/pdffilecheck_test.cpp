// The quick check of a PDF file's cross-reference index: sound files of
// every producer the tests have pass, files cut short or with a broken index
// are told apart.

#include "pdfparser/engines/pdffilecheck.h"

#include "common/hostilepdf.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace HostilePdf;

// Lets EXPECT_STREQ print a state's name when a check fails. The switch has no default, so a
// compiler that checks enum switches can point out a state added later; "?" is returned for a
// value outside the four.
const char* StateName(TPdfFileState s)
{
    switch (s) {
    case TPdfFileState::Sound:
        return "Sound";
    case TPdfFileState::Unreadable:
        return "Unreadable";
    case TPdfFileState::NoEnd:
        return "NoEnd";
    case TPdfFileState::BrokenIndex:
        return "BrokenIndex";
    }
    return "?";
}

// `pdf` with one more object and an update section after it, as a program
// that edits a PDF in place appends them.
QByteArray WithUpdate(const QByteArray& pdf, const QByteArray& eol)
{
    // "startxref\n" is 10 bytes long, so start is the first digit of the offset. The last
    // occurrence counts, as each update appends its own; the old offset becomes /Prev below.
    const qsizetype start = pdf.lastIndexOf("startxref\n") + 10;
    const QByteArray previous = pdf.mid(start, pdf.indexOf('\n', start) - start);
    QByteArray out = pdf;
    const qsizetype object = out.size();
    out += "99 0 obj\n(added later)\nendobj\n";
    const qsizetype xref = out.size();
    // Two subsections: object 0, then object 99. An entry is 18 characters plus the line end,
    // which makes 20 bytes with CR LF and 19 with a bare LF.
    out += "xref" + eol + "0 1" + eol + "0000000000 65535 f" + eol + "99 1" + eol
        + QByteArray::number(object).rightJustified(10, '0') + " 00000 n" + eol;
    out += "trailer\n<< /Size 100 /Root 1 0 R /Prev " + previous + " >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A file whose index is a cross-reference stream (PDF 1.5 and later).
QByteArray WithIndexStream()
{
    QByteArray out = "%PDF-1.5\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    const qsizetype stream = out.size();
    // With /Length 0 the stream holds no entries, so startxref and the object it points at are all
    // the index there is.
    out += "2 0 obj\n<< /Type /XRef /Size 3 /W [1 2 1] /Length 0 >>\nstream\n\nendstream\nendobj\n";
    out += "startxref\n" + QByteArray::number(stream) + "\n%%EOF\n";
    return out;
}

// Where the classic table's entry of object `number` starts (20 bytes each).
qsizetype EntryOf(const QByteArray& pdf, int number)
{
    // The newline in front keeps "startxref\n" from matching. " 65535 f \n" ends entry 0 and is 10
    // bytes long, so adding 10 gives the entry of object 1; that of object 7 starts 6 * 20 = 120
    // bytes further on.
    const qsizetype table = pdf.lastIndexOf("\nxref\n");
    return pdf.indexOf(" 65535 f \n", table) + 10 + qsizetype(number - 1) * 20;
}

// `pdf` with the offset of object `number` moved by `by` bytes.
QByteArray WithEntryMoved(const QByteArray& pdf, int number, int by)
{
    QByteArray out = pdf;
    const qsizetype entry = EntryOf(out, number);
    // The digits are padded back to ten, so the file keeps its length and the other offsets stay
    // right: 0000000123 moved by 5 becomes 0000000128.
    const qint64 offset = out.mid(entry, 10).toLongLong() + by;
    out.replace(entry, 10, QByteArray::number(offset).rightJustified(10, '0'));
    return out;
}

// `pdf` with the entry of object `number` giving the offset of `other`.
QByteArray WithEntryOf(const QByteArray& pdf, int number, int other)
{
    QByteArray out = pdf;
    out.replace(EntryOf(out, number), 10, pdf.mid(EntryOf(pdf, other), 10));
    return out;
}

QByteArray WithStartxref(const QByteArray& pdf, const QByteArray& value)
{
    const qsizetype from = pdf.lastIndexOf("startxref\n") + 10;
    QByteArray out = pdf;
    // The text replaced lies after the table, so a longer or shorter value shifts no object. Any
    // text is accepted, which lets a case write "x".
    out.replace(from, out.indexOf('\n', from) - from, value);
    return out;
}

struct Case {
    const char* what;
    QByteArray bytes;
    TPdfFileState expected;
};

class PdfFileCheck : public ::testing::Test {
protected:
    TPdfFileState Check(const QByteArray& bytes)
    {
        const QString path = FDir.filePath(QStringLiteral("f.pdf"));
        EXPECT_TRUE(WriteFile(path, bytes));
        return CheckPdfFile(path);
    }
    QTemporaryDir FDir;
};

TEST_F(PdfFileCheck, TellsDamagedFilesFromSoundOnes)
{
    const QByteArray good = Statement(3);
    // Offset of the line end before the table: the table itself starts at xref + 1, and
    // good.left(xref) drops it whole.
    const qsizetype xref = good.lastIndexOf("\nxref\n");
    // The cases on object 7 mark the limits: an offset 1 byte early lands on the blank before the
    // object and passes, one 5 bytes late misses its start and fails, and the offset of object 6
    // leads to an object with the wrong number and fails too.
    const Case cases[] = {
        { "generated statement", good, TPdfFileState::Sound },
        { "one page", Statement(1), TPdfFileState::Sound },
        { "update appended", WithUpdate(good, "\n"), TPdfFileState::Sound },
        { "update appended, CR LF entries", WithUpdate(good, "\r\n"), TPdfFileState::Sound },
        { "cross-reference stream", WithIndexStream(), TPdfFileState::Sound },
        { "startxref one blank before the table", WithStartxref(good, QByteArray::number(xref)),
            TPdfFileState::Sound },
        { "garbage after the end", good + RandomBytes(300, 1), TPdfFileState::Sound },
        { "cut in half", Truncated(good, 0.5), TPdfFileState::NoEnd },
        { "cut before the table", good.left(xref), TPdfFileState::NoEnd },
        { "random bytes", RandomBytes(4096, 3), TPdfFileState::NoEnd },
        { "every offset wrong", BrokenCrossReference(good), TPdfFileState::BrokenIndex },
        { "one offset 5 bytes off", WithEntryMoved(good, 7, 5), TPdfFileState::BrokenIndex },
        { "an entry pointing at another object", WithEntryOf(good, 7, 6), TPdfFileState::BrokenIndex },
        { "an entry pointing at the blank before its object", WithEntryMoved(good, 7, -1),
            TPdfFileState::Sound },
        { "startxref past the end", WithStartxref(good, "99999999"), TPdfFileState::BrokenIndex },
        { "startxref without a number", WithStartxref(good, "x"), TPdfFileState::BrokenIndex },
        { "startxref into a page", WithStartxref(good, "400"), TPdfFileState::BrokenIndex },
        { "table cut after its first entries",
            good.left(xref + 60) + "\nstartxref\n" + QByteArray::number(xref + 1),
            TPdfFileState::BrokenIndex },
        { "empty", QByteArray(), TPdfFileState::Unreadable },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(StateName(Check(c.bytes)), StateName(c.expected)) << c.what;
}

TEST(PdfFileCheckBytes, NeverReadsBeforeTheData)
{
    // A few bytes at the start of a page whose page before cannot be read,
    // as a small file mapped into memory lies: a search that looked before
    // the first byte crashed here (found by the fuzzer).
    const long page = sysconf(_SC_PAGESIZE);
    // Two pages, with the data at the start of the second. Once the first is PROT_NONE, reading
    // the byte before data faults instead of returning something by luck.
    void* area = mmap(nullptr, size_t(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    char* data = static_cast<char*>(area) + page;
    ASSERT_EQ(mprotect(area, size_t(page), PROT_NONE), 0);
    // "startxre" is the keyword less its last letter, so a search can begin to match and run out
    // of data. A short piece overwrites only the front of a longer one, but the view ends at the
    // piece's own length.
    for (const QByteArray& bytes : { QByteArray("*.nary\n"), QByteArray("s"), QByteArray("startxre") }) {
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
        EXPECT_EQ(CheckPdfBytes(QByteArrayView(data, bytes.size())), TPdfFileState::NoEnd)
            << bytes.constData();
    }
    // An empty view is NoEnd, unlike an empty file, which CheckPdfFile calls Unreadable.
    EXPECT_EQ(CheckPdfBytes(QByteArrayView(data, 0)), TPdfFileState::NoEnd);
    munmap(area, size_t(2 * page));
}

TEST_F(PdfFileCheck, AMissingFileIsUnreadable)
{
    EXPECT_EQ(CheckPdfFile(FDir.filePath(QStringLiteral("missing.pdf"))), TPdfFileState::Unreadable);
    EXPECT_EQ(CheckPdfFile(FDir.path()), TPdfFileState::Unreadable) << "a folder";
}

TEST_F(PdfFileCheck, EverySoundFixtureOfTheRepositoryPasses)
{
    // Files of reportlab, the fixtures' own writer and the sample statement.
    int checked = 0;
    for (const char* folder : { LEDGERLIFT_TEST_DATA, LEDGERLIFT_SOURCE_DIR "/samples" }) {
        QDirIterator it(QString::fromUtf8(folder), { QStringLiteral("*.pdf") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Damaged on purpose; TheDamagedFixturesAreDamaged checks four files with this prefix.
            if (QFileInfo(path).fileName().startsWith(QStringLiteral("bad_")))
                continue;
            EXPECT_STREQ(StateName(CheckPdfFile(path)), "Sound") << path.toStdString();
            ++checked;
        }
    }
    // A folder without PDF files would let the loop pass without checking one; this bound catches
    // that.
    EXPECT_GT(checked, 10);
}

TEST_F(PdfFileCheck, TheDamagedFixturesAreDamaged)
{
    // The file with the broken table keeps its end and fails only in the index; the truncated and
    // the random one fail earlier, at the search for the end.
    const QString folder = QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/");
    EXPECT_STREQ(StateName(CheckPdfFile(folder + "bad_truncated.pdf")), "NoEnd");
    EXPECT_STREQ(StateName(CheckPdfFile(folder + "bad_broken_xref.pdf")), "BrokenIndex");
    EXPECT_STREQ(StateName(CheckPdfFile(folder + "bad_random.pdf")), "NoEnd");
    EXPECT_STREQ(StateName(CheckPdfFile(folder + "bad_empty.pdf")), "Unreadable");
}

TEST(PdfFileStateText, SaysWhatIsWrong)
{
    // A sound file has an empty text, so the text alone tells whether there is damage to report.
    EXPECT_TRUE(PdfFileStateText(TPdfFileState::Sound).isEmpty());
    EXPECT_EQ(PdfFileStateText(TPdfFileState::NoEnd), QStringLiteral("its end is missing"));
    EXPECT_EQ(
        PdfFileStateText(TPdfFileState::BrokenIndex), QStringLiteral("its cross-reference table is broken"));
}

} // namespace
