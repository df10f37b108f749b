#pragma once
// Hostile input files for the statement reader, made at test time so that
// no large or odd binary has to live in the repository: a small PDF writer
// (Helvetica text at given positions, one content stream per page, a correct
// cross-reference table), made-up statements of any length, one enormous
// text block, and the damaged forms of a good file (cut short, broken
// cross-reference table), random bytes and files that only pretend to be
// PDFs by their name.
//
// Everything here is deterministic: the same call gives the same bytes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <random>
#include <vector>

namespace HostilePdf {

// One piece of text shown at (x, y), PDF points from the bottom-left corner.
struct TShownText {
    double x = 0;
    double y = 0;
    double size = 10;
    QByteArray text; // WinAnsi (Latin-1) bytes
    bool bold = false;
};
using TPageTexts = std::vector<TShownText>;

// A PDF literal string: backslash and parentheses escaped.
inline QByteArray Literal(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '(';
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            out += '\\';
        out += c;
    }
    out += ')';
    return out;
}

inline QByteArray Number(double v)
{
    return QByteArray::number(v, 'f', 2);
}

inline QByteArray ContentStream(const TPageTexts& texts)
{
    QByteArray s;
    for (const TShownText& t : texts) {
        s += "BT /" + QByteArray(t.bold ? "F2 " : "F1 ") + Number(t.size) + " Tf 1 0 0 1 " + Number(t.x) + ' '
            + Number(t.y) + " Tm " + Literal(t.text) + " Tj ET\n";
    }
    return s;
}

// A Letter-sized PDF with one page per entry of `pages`; the standard
// Helvetica fonts need no embedded font program. Object numbers: 1 catalog,
// 2 page tree, 3 and 4 the fonts, then a page and its content per page.
// A PDF file of the objects `bodies`, numbered from 1 in order, with its
// cross-reference table; object 1 is the catalogue.
inline QByteArray PdfOfObjects(const std::vector<QByteArray>& bodies)
{
    QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    for (const QByteArray& body : bodies) {
        offsets.push_back(out.size());
        out += QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(qsizetype(offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size() + 1))
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

inline QByteArray BuildPdf(const std::vector<TPageTexts>& pages)
{
    std::vector<QByteArray> objects;
    const auto object = [&objects](const QByteArray& body) { objects.push_back(body); };
    QByteArray kids;
    for (size_t i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(qsizetype(5 + 2 * i)) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object(
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qsizetype(pages.size())) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
    for (size_t i = 0; i < pages.size(); ++i) {
        const QByteArray content = ContentStream(pages[i]);
        object(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 4 0 R "
            ">> >> /Contents "
            + QByteArray::number(qsizetype(6 + 2 * i)) + " 0 R >>");
        object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    return PdfOfObjects(objects);
}

// Width of a text of digits, ".", "," and "-" in Helvetica: enough to set
// amounts flush right.
inline double AmountWidth(const QByteArray& text, double size)
{
    double em = 0;
    for (char c : text)
        em += (c >= '0' && c <= '9') ? 0.556 : (c == '-' ? 0.333 : 0.278);
    return em * size;
}

inline QByteArray Money(double v)
{
    return QByteArray::number(v, 'f', 2);
}

// The rows a made-up statement page carries.
inline constexpr int kRowsPerPage = 40;

// A made-up bank statement of `pageCount` Letter pages, each with the bank's
// name, "Page n of N", the column titles Date, Description, Amount, Balance
// and kRowsPerPage rows dated in 2024 (day and month at most 28 and 12, so
// no date is ambiguous). Amounts alternate between money out and money in.
inline QByteArray Statement(int pageCount)
{
    static const char* const kWords[] = { "Coffee", "shop", "Main", "Street", "Salary", "ACME", "Rent",
        "payment", "Groceries", "Transfer", "savings", "Fuel", "Phone", "bill", "Refund", "Pharmacy" };
    std::vector<TPageTexts> pages;
    pages.reserve(size_t(pageCount));
    double balance = 10000;
    int n = 0;
    for (int page = 1; page <= pageCount; ++page) {
        TPageTexts t;
        t.push_back({ 72, 740, 14, "Hostile Example Bank", true });
        t.push_back(
            { 460, 740, 9, "Page " + QByteArray::number(page) + " of " + QByteArray::number(pageCount) });
        t.push_back({ 72, 700, 10, "Date", true });
        t.push_back({ 150, 700, 10, "Description", true });
        t.push_back({ 390, 700, 10, "Amount", true });
        t.push_back({ 490, 700, 10, "Balance", true });
        double y = 700;
        for (int r = 0; r < kRowsPerPage; ++r, ++n) {
            y -= 15;
            const double amount = (n % 2 == 0 ? -1 : 1) * (10 + (n * 37) % 900 + (n % 100) / 100.0);
            balance += amount;
            const QByteArray date = QByteArray::number(1 + (n / 28) % 12).rightJustified(2, '0') + '/'
                + QByteArray::number(1 + n % 28).rightJustified(2, '0') + "/2024";
            const QByteArray memo = QByteArray(kWords[n % 16]) + ' ' + kWords[(n * 7 + 3) % 16];
            t.push_back({ 72, y, 10, date });
            t.push_back({ 150, y, 10, memo });
            t.push_back({ 430 - AmountWidth(Money(amount), 10), y, 10, Money(amount) });
            t.push_back({ 530 - AmountWidth(Money(balance), 10), y, 10, Money(balance) });
        }
        pages.push_back(std::move(t));
    }
    return BuildPdf(pages);
}

// How a long text block lies on its page.
enum class TBlockShape {
    OneLine, // one text show at a size of 1 point, running far off the page
    FillsThePage, // lines of 600 characters at 2 points, one block covering the page
};

// One page holding a block of `length` characters: with `statementWords` a
// running text of dates, words and amounts under the column titles of a
// statement (what the recognisers and the row assembly look at), otherwise
// one unbroken word.
inline QByteArray LongTextBlock(int length, bool statementWords, TBlockShape shape = TBlockShape::OneLine)
{
    static const QByteArray kPhrase = "01/15/2024 Coffee shop Main Street -12.34 1,234.56 ";
    constexpr qsizetype kLineLength = 600;
    QByteArray text;
    text.reserve(length);
    while (text.size() < length) {
        if (statementWords)
            text += kPhrase;
        else
            text += char('A' + text.size() % 26);
    }
    text.truncate(length);
    TPageTexts page;
    if (statementWords)
        page.push_back({ 20, 770, 10, "Date Description Amount Balance", true });
    if (shape == TBlockShape::OneLine) {
        page.push_back({ 20, 680, 1, text });
    } else {
        double y = 760;
        for (qsizetype i = 0; i < text.size(); i += kLineLength, y -= 2.4)
            page.push_back({ 10, y, 2, text.mid(i, kLineLength) });
    }
    return BuildPdf({ page });
}

// A statement page with one row whose description is `lines` lines of 40
// tiny words each, every word shown on its own: one cell of thousands of
// pieces for the row assembly to join.
inline QByteArray ManyPiecesInOneCell(int lines)
{
    TPageTexts page { { 20, 770, 10, "Date", true }, { 100, 770, 10, "Description", true },
        { 520, 770, 10, "Amount", true }, { 20, 755, 10, "01/15/2024" }, { 520, 755, 10, "12.34" } };
    double y = 755;
    int n = 0;
    for (int l = 0; l < lines; ++l, y -= 2.4) {
        for (double x = 100; x < 500; x += 10, ++n)
            page.push_back({ x, y, 2, "w" + QByteArray(1, char('a' + n % 26)) });
    }
    return BuildPdf({ page });
}

// The first `fraction` of `pdf`: a download that stopped half-way.
inline QByteArray Truncated(const QByteArray& pdf, double fraction)
{
    return pdf.left(qsizetype(double(pdf.size()) * fraction));
}

// `pdf` with every offset of its cross-reference table and the startxref
// value pointing elsewhere; the objects themselves are intact.
inline QByteArray BrokenCrossReference(const QByteArray& pdf)
{
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    if (xref < 0)
        return pdf;
    QByteArray tail = pdf.mid(xref);
    for (qsizetype i = 0; i + 20 <= tail.size(); ++i) {
        if (tail.mid(i + 10, 9) == " 00000 n ")
            tail.replace(i, 10, QByteArray::number(qsizetype(1234567 + i)).rightJustified(10, '0'));
    }
    const qsizetype start = tail.lastIndexOf("startxref\n");
    if (start >= 0) {
        const qsizetype from = start + 10;
        const qsizetype end = tail.indexOf('\n', from);
        tail.replace(from, end - from, "999999");
    }
    return pdf.left(xref) + tail;
}

inline QByteArray RandomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = char(rng() & 0xFF);
    return out;
}

// Files that are no PDF at all, whatever their name says.
inline QByteArray HtmlPage()
{
    return "<!DOCTYPE html>\n<html><head><title>Statement</title></head>\n<body><p>Your statement is "
           "ready. Please log in to download it.</p></body></html>\n";
}

inline QByteArray PngHeader()
{
    // The eight signature bytes and an IHDR chunk of a 1x1 image, then
    // nothing: enough for a reader that sniffs the first bytes.
    return QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000000010000000108060000001F15C489");
}

inline QByteArray ZipArchive()
{
    // An empty ZIP archive (an XLSX or DOCX file starts the same way).
    return QByteArray::fromHex("504B0506000000000000000000000000000000000000");
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// One page of `width` × `height` points whose content `content` may draw
// the 2 × 2 grey image /Im (a page of images, no text: what a scan looks
// like to the engines) and show text in Helvetica /F1.
inline QByteArray ImagePagePdf(double width, double height, const QByteArray& content)
{
    std::vector<QByteArray> objects;
    const auto object = [&objects](const QByteArray& body) { objects.push_back(body); };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(width) + ' ' + Number(height)
        + "] /Resources << /XObject << /Im 5 0 R >> /Font << /F1 6 0 R >> >> /Contents 4 0 R >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
    object("<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 "
           "/Length 4 >>\nstream\n\x20\xE0\xE0\x20\nendstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    return PdfOfObjects(objects);
}

// The image drawn over the whole page of `width` × `height` points.
inline QByteArray PageFilledWithImage(double width, double height)
{
    return ImagePagePdf(width, height, "q " + Number(width) + " 0 0 " + Number(height) + " 0 0 cm /Im Do Q");
}

// A Letter page strewn with `count` images of a tenth of a point each, like
// a page whose every glyph is an image of its own.
inline QByteArray ManyTinyImages(int count)
{
    QByteArray content;
    content.reserve(qsizetype(count) * 40);
    for (int i = 0; i < count; ++i) {
        const int column = i % 500;
        const int row = i / 500;
        content += "q 0.1 0 0 0.1 " + Number(36 + column * 1.08) + ' ' + Number(750 - row * 3.5) + " cm /Im Do Q\n";
    }
    return ImagePagePdf(612, 792, content);
}

} // namespace HostilePdf
