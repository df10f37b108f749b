#include "pdfparser/engines/mupdf/mupdfengine.h"

#include "pdfparser/engines/enginecoordinates.h"
#include "pdfparser/engines/mupdf/inkdevice.h"
#include "pdfparser/engines/mupdf/mupdfpixels.h"

#include "services/log/applog.h"

#include <QDir>
#include <QFile>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstring>

// MuPDF reports errors with fz_try/fz_catch, which are setjmp/longjmp: a
// longjmp skips C++ destructors. Every MuPDF call that can throw is therefore
// made inside one of the small functions of the first namespace below, whose
// frames hold nothing but plain pointers and a C buffer; they report failure
// through their result and the buffer, and the class turns that into an
// EPdfError outside any fz_try.

namespace {

constexpr size_t kMessageSize = 512;

struct TMuMessage {
    char Text[kMessageSize] = { 0 };
};

void KeepMessage(fz_context* ctx, TMuMessage* out)
{
    if (out == nullptr)
        return;
    const char* m = fz_caught_message(ctx);
    std::strncpy(out->Text, m != nullptr ? m : "", kMessageSize - 1);
    out->Text[kMessageSize - 1] = '\0';
}

// MuPDF's warnings and errors are diagnosis, not something to show: they go
// to the application log (off unless the user switched it on).
void LogMuPDFMessage(void*, const char* message)
{
    LogText("mupdf: ", QString::fromUtf8(message));
}

fz_context* NewContext()
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (ctx == nullptr)
        return nullptr;
    fz_set_warning_callback(ctx, LogMuPDFMessage, nullptr);
    fz_set_error_callback(ctx, LogMuPDFMessage, nullptr);
    return ctx;
}

// Opened as PDF whatever the file's name or first bytes say: the statement
// reader never needs MuPDF's other formats (XPS, EPUB, HTML, images), and
// leaving their readers out keeps untrusted input away from them.
fz_document* OpenDocument(fz_context* ctx, const char* path, TMuMessage* err)
{
    fz_document* volatile doc = nullptr;
    fz_try(ctx)
    {
        doc = &pdf_open_document(ctx, path)->super;
    }
    fz_catch(ctx)
    {
        KeepMessage(ctx, err);
        doc = nullptr;
    }
    return doc;
}

// 1 accepted, 0 refused, -1 error.
int AuthenticatePassword(fz_context* ctx, fz_document* doc, const char* password)
{
    volatile int result = -1;
    fz_try(ctx)
    {
        result = fz_authenticate_password(ctx, doc, password) != 0 ? 1 : 0;
    }
    fz_catch(ctx)
    {
        result = -1;
    }
    return result;
}

int CountPages(fz_context* ctx, fz_document* doc, TMuMessage* err)
{
    volatile int count = -1;
    fz_try(ctx)
    {
        count = fz_count_pages(ctx, doc);
    }
    fz_catch(ctx)
    {
        KeepMessage(ctx, err);
        count = -1;
    }
    return count;
}

// MuPDF 1.21 hands a page looked up through the page map (below) one
// reference to the page's object more than it ever drops: every page read
// that way stayed in memory until the process ended. The adapter drops that
// reference itself, and maps page trees only with the MuPDF version whose
// behaviour this was checked against (tests/pdfparser/mupdfpagetree_test.cpp
// under LeakSanitizer); other versions walk the tree.
#if FZ_VERSION_MAJOR == 1 && FZ_VERSION_MINOR == 21
constexpr bool kMapPageTrees = true;
#else
constexpr bool kMapPageTrees = false;
#endif

// Page trees are a few levels deep; a deeper one is not mapped.
constexpr int kMaxTreeDepth = 64;

// The pages under a node of the page tree, counted as MuPDF's map fills
// them: a page counts one, a node its kids. -1 when the tree is no tree
// MuPDF can map (a cycle, an object that is neither page nor node, deeper
// than kMaxTreeDepth, more than `limit` pages). Throws MuPDF errors: call
// inside fz_try.
int CountTreePages(fz_context* ctx, pdf_obj* node, pdf_cycle_list* up, int limit, int depth)
{
    pdf_obj* type = pdf_dict_get(ctx, node, PDF_NAME(Type));
    if (pdf_name_eq(ctx, type, PDF_NAME(Page)))
        return 1;
    pdf_cycle_list cycle;
    if (!pdf_name_eq(ctx, type, PDF_NAME(Pages)) || depth > kMaxTreeDepth || pdf_cycle(ctx, &cycle, up, node))
        return -1;
    pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    const int n = pdf_array_len(ctx, kids);
    int pages = 0;
    for (int i = 0; i < n; ++i) {
        const int below = CountTreePages(ctx, pdf_array_get(ctx, kids, i), &cycle, limit - pages, depth + 1);
        if (below < 0 || below > limit - pages)
            return -1;
        pages += below;
    }
    return pages;
}

// Keeps the page tree as a map, so that loading page n does not walk the
// tree from its root: a statement of thousands of pages in one flat list of
// kids made every page's lookup walk that list (quadratic in the page
// count). Only a tree whose pages add up to its count is mapped: MuPDF
// leaves the slots of missing pages in its map unset, while the walk skips
// a missing page and keeps the others' numbers. False when not mapped.
bool LoadPageTree(fz_context* ctx, fz_document* doc)
{
    pdf_document* pdf = pdf_document_from_fz_document(ctx, doc);
    volatile bool loaded = false;
    fz_try(ctx)
    {
        const int count = fz_count_pages(ctx, doc);
        pdf_obj* root = pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/Pages");
        if (count > 0 && CountTreePages(ctx, root, nullptr, count, 0) == count) {
            pdf_load_page_tree(ctx, pdf);
            loaded = true;
        }
    }
    fz_catch(ctx)
    {
        // A map begun before the error would be used half-filled.
        if (pdf->fwd_page_map != nullptr)
            pdf_drop_page_tree(ctx, pdf);
        loaded = false;
    }
    return loaded;
}

// The page object the map names for page `index`, with a reference of its
// own; null when the map has no such page. Throws MuPDF errors: call inside
// fz_try.
pdf_obj* MappedPageObject(fz_context* ctx, fz_document* doc, int index)
{
    pdf_document* pdf = pdf_document_from_fz_document(ctx, doc);
    if (pdf == nullptr || pdf->fwd_page_map == nullptr || index < 0 || index >= pdf->map_page_count)
        return nullptr;
    return pdf_load_object(ctx, pdf, pdf->fwd_page_map[index]);
}

// `mapped`: the page tree is mapped, see kMapPageTrees. The map's extra
// reference (above) is taken when MuPDF looks the page up, before the page
// is read; a page that then fails to load (a cycle in its parents, say)
// drops its own reference but not that one. So the object is held here
// across the load and whatever the load left on it beyond the page's own
// reference is dropped, on success and on failure alike.
fz_page* LoadPage(fz_context* ctx, fz_document* doc, int index, bool mapped, fz_rect* bounds, TMuMessage* err)
{
    fz_page* volatile page = nullptr;
    pdf_obj* volatile held = nullptr;
    volatile int before = 0;
    fz_try(ctx)
    {
        if (mapped) {
            held = MappedPageObject(ctx, doc, index);
            before = pdf_obj_refs(ctx, held);
        }
        page = fz_load_page(ctx, doc, index);
        if (mapped)
            pdf_drop_obj(ctx, reinterpret_cast<pdf_page*>(page)->obj);
        *bounds = fz_bound_page(ctx, page);
    }
    fz_catch(ctx)
    {
        KeepMessage(ctx, err);
        if (page != nullptr)
            fz_drop_page(ctx, page);
        page = nullptr;
        // Only the failed load's reference: pdf_obj_refs is at `before` or
        // one above it here.
        if (held != nullptr && pdf_obj_refs(ctx, held) > before)
            pdf_drop_obj(ctx, held);
    }
    // pdf_drop_obj does not throw.
    pdf_drop_obj(ctx, held);
    return page;
}

fz_stext_options TextOptions()
{
    fz_stext_options options;
    std::memset(&options, 0, sizeof options);
    // Ligatures expanded, any blank turned into a space, and blanks added
    // where a producer positioned words without space characters.
    options.flags = 0;
    return options;
}

fz_stext_page* NewTextPage(fz_context* ctx, fz_page* page, TMuMessage* err)
{
    const fz_stext_options options = TextOptions();
    fz_stext_page* volatile text = nullptr;
    fz_try(ctx)
    {
        text = fz_new_stext_page_from_page(ctx, page, &options);
    }
    fz_catch(ctx)
    {
        KeepMessage(ctx, err);
        text = nullptr;
    }
    return text;
}

// The page's structured text as NewTextPage reads it, and in the same run
// of the page's content its ink survey (inkdevice.h). The text is read from
// the content alone, the survey also from the annotations and form fields,
// which are therefore run after the text is done, into the survey only.
// `surveyed` is set when the survey is whole and `ink` holds it; it is not
// when anything failed, and the caller surveys the page alone as before.
// Null when the text cannot be read, with the reason in `err`; an error of
// the annotations alone leaves the text.
fz_stext_page* NewTextPageWithInk(
    fz_context* ctx, fz_page* page, double pageArea, TPageInk* ink, bool* surveyed, TMuMessage* err)
{
    const fz_stext_options options = TextOptions();
    fz_stext_page* volatile text = nullptr;
    fz_device* volatile textDevice = nullptr;
    fz_device* volatile inkDevice = nullptr;
    volatile bool textDone = false;
    *surveyed = false;
    fz_try(ctx)
    {
        text = fz_new_stext_page(ctx, fz_bound_page(ctx, page));
        textDevice = fz_new_stext_device(ctx, text, &options);
        inkDevice = NewInkDevice(ctx, textDevice, pageArea);
        fz_run_page_contents(ctx, page, inkDevice, fz_identity, nullptr);
        fz_close_device(ctx, textDevice);
        textDone = true;
        if (!TextFailed(inkDevice)) {
            DetachText(inkDevice);
            fz_run_page_annots(ctx, page, inkDevice, fz_identity, nullptr);
            fz_run_page_widgets(ctx, page, inkDevice, fz_identity, nullptr);
            fz_close_device(ctx, inkDevice);
            *ink = CountedInk(inkDevice);
            *surveyed = true;
        }
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, inkDevice);
        fz_drop_device(ctx, textDevice);
    }
    fz_catch(ctx)
    {
        *surveyed = false;
        if (!textDone) {
            KeepMessage(ctx, err);
            fz_drop_stext_page(ctx, text);
            text = nullptr;
        }
    }
    return text;
}

} // namespace

namespace {

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

char32_t ValidCode(int c)
{
    if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    return static_cast<char32_t>(c);
}

TPointF64 Shifted(fz_point p, const fz_rect& bounds)
{
    return { ClampedCoordinate(p.x - bounds.x0), ClampedCoordinate(p.y - bounds.y0) };
}

// One engine line as glyphs, corners relative to the page's upper-left
// corner.
std::vector<TGlyph> LineGlyphs(const fz_stext_line* line, const fz_rect& bounds)
{
    std::vector<TGlyph> glyphs;
    for (const fz_stext_char* ch = line->first_char; ch != nullptr; ch = ch->next) {
        TGlyph g;
        g.Code = ValidCode(ch->c);
        g.UL = Shifted(ch->quad.ul, bounds);
        g.UR = Shifted(ch->quad.ur, bounds);
        g.LL = Shifted(ch->quad.ll, bounds);
        g.LR = Shifted(ch->quad.lr, bounds);
        g.Size = ClampedCoordinate(ch->size);
        glyphs.push_back(g);
    }
    return glyphs;
}

// The text blocks of a finished structured-text page, in the engine's
// reading order. Walking the finished structure calls nothing that can
// throw.
std::vector<TTextBlock> PageBlocks(const fz_stext_page* text, const fz_rect& bounds, double height)
{
    std::vector<TTextBlock> blocks;
    for (const fz_stext_block* b = text->first_block; b != nullptr; b = b->next) {
        if (b->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (const fz_stext_line* line = b->u.t.first_line; line != nullptr; line = line->next) {
            std::vector<TTextBlock> cut
                = SplitLineIntoBlocks(LineGlyphs(line, bounds), { line->dir.x, line->dir.y }, height);
            for (TTextBlock& block : cut)
                blocks.push_back(std::move(block));
        }
    }
    return blocks;
}

} // namespace

struct TMuPDFDocument::TImpl {
    fz_context* Ctx = nullptr;
    fz_document* Doc = nullptr;
    fz_page* Page = nullptr;
    fz_rect Bounds { 0, 0, 0, 0 };
    bool PageTreeTried = false;
    bool PageTreeLoaded = false;

    TImpl() = default;
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;
    ~TImpl()
    {
        DropPage();
        // pdf_drop_page_tree only frees the map; it cannot throw.
        if (PageTreeLoaded)
            pdf_drop_page_tree(Ctx, pdf_document_from_fz_document(Ctx, Doc));
        if (Doc != nullptr)
            fz_drop_document(Ctx, Doc);
        if (Ctx != nullptr)
            fz_drop_context(Ctx);
    }

    void DropPage()
    {
        if (Page != nullptr)
            fz_drop_page(Ctx, Page);
        Page = nullptr;
        Bounds = fz_rect { 0, 0, 0, 0 };
    }
};

TMuPDFDocument::TMuPDFDocument(const QString& fileName)
    : FFileName(fileName)
    , FImpl(std::make_unique<TImpl>())
{
    FImpl->Ctx = NewContext();
    if (FImpl->Ctx == nullptr)
        throw EPdfError(QStringLiteral("Cannot load PDF document \"%1\": the MuPDF engine could not start.")
                            .arg(Shown(fileName)));
    TMuMessage err;
    const QByteArray path = QFile::encodeName(fileName);
    FImpl->Doc = OpenDocument(FImpl->Ctx, path.constData(), &err);
    if (FImpl->Doc == nullptr)
        throw EPdfError(QStringLiteral("Cannot load PDF document \"%1\": the file is damaged or is not a PDF "
                                       "file (%2).")
                            .arg(Shown(fileName), QString::fromUtf8(err.Text)));
}

TMuPDFDocument::~TMuPDFDocument() = default;

bool TMuPDFDocument::NeedsPassword() const
{
    // fz_needs_password only reads the document's state; it does not throw.
    return fz_needs_password(FImpl->Ctx, FImpl->Doc) != 0;
}

bool TMuPDFDocument::Authenticate(const QString& password)
{
    const QByteArray utf8 = password.toUtf8();
    return AuthenticatePassword(FImpl->Ctx, FImpl->Doc, utf8.constData()) == 1;
}

int TMuPDFDocument::PageCount() const
{
    TMuMessage err;
    const int count = CountPages(FImpl->Ctx, FImpl->Doc, &err);
    if (count < 0)
        throw EPdfError(QStringLiteral("Cannot read the pages of PDF document \"%1\" (%2).")
                            .arg(Shown(FFileName), QString::fromUtf8(err.Text)));
    return count;
}

bool TMuPDFDocument::FindPage(int number, QString* error)
{
    FImpl->DropPage();
    // After the password, which the map's objects may need.
    if (kMapPageTrees && !FImpl->PageTreeTried) {
        FImpl->PageTreeTried = true;
        FImpl->PageTreeLoaded = LoadPageTree(FImpl->Ctx, FImpl->Doc);
    }
    TMuMessage err;
    fz_rect bounds { 0, 0, 0, 0 };
    FImpl->Page = LoadPage(FImpl->Ctx, FImpl->Doc, number - 1, FImpl->PageTreeLoaded, &bounds, &err);
    if (FImpl->Page == nullptr) {
        if (error != nullptr)
            *error = QString::fromUtf8(err.Text);
        return false;
    }
    FImpl->Bounds = bounds;
    return true;
}

double TMuPDFDocument::PageWidth() const
{
    return ClampedCoordinate(FImpl->Bounds.x1 - FImpl->Bounds.x0);
}

double TMuPDFDocument::PageHeight() const
{
    return ClampedCoordinate(FImpl->Bounds.y1 - FImpl->Bounds.y0);
}

std::vector<TTextBlock> TMuPDFDocument::ExtractTextBlocks()
{
    if (FImpl->Page == nullptr)
        throw EPdfError(QStringLiteral("No page of PDF document \"%1\" is loaded.").arg(Shown(FFileName)));
    TMuMessage err;
    fz_context* ctx = FImpl->Ctx;
    const auto drop = [ctx](fz_stext_page* p) { fz_drop_stext_page(ctx, p); };
    std::unique_ptr<fz_stext_page, decltype(drop)> text(NewTextPage(ctx, FImpl->Page, &err), drop);
    if (!text)
        throw EPdfError(QStringLiteral("Cannot read the text of PDF document \"%1\" (%2).")
                            .arg(Shown(FFileName), QString::fromUtf8(err.Text)));
    return PageBlocks(text.get(), FImpl->Bounds, PageHeight());
}

std::vector<TTextBlock> TMuPDFDocument::ExtractTextBlocksAndInk(TPageInk& ink)
{
    if (FImpl->Page == nullptr) {
        ink = SurveyInk();
        return ExtractTextBlocks();
    }
    TMuMessage err;
    fz_context* ctx = FImpl->Ctx;
    const auto drop = [ctx](fz_stext_page* p) { fz_drop_stext_page(ctx, p); };
    bool surveyed = false;
    std::unique_ptr<fz_stext_page, decltype(drop)> text(
        NewTextPageWithInk(ctx, FImpl->Page, PageWidth() * PageHeight(), &ink, &surveyed, &err), drop);
    // A run that failed anywhere may have cut the survey short; the page is
    // then surveyed alone, as SurveyInk surveys it.
    if (!surveyed)
        ink = SurveyInk();
    if (!text)
        throw EPdfError(QStringLiteral("Cannot read the text of PDF document \"%1\" (%2).")
                            .arg(Shown(FFileName), QString::fromUtf8(err.Text)));
    return PageBlocks(text.get(), FImpl->Bounds, PageHeight());
}

TPageInk TMuPDFDocument::SurveyInk()
{
    TPageInk ink;
    QString error;
    if (FImpl->Page == nullptr
        || !SurveyMuPDFPage(FImpl->Ctx, FImpl->Page, PageWidth() * PageHeight(), ink, error)) {
        LogText("page survey failed: ", error);
        ink = TPageInk {};
        ink.Complete = false;
    }
    return ink;
}

TGreyImage TMuPDFDocument::RenderGrey(double dpi)
{
    QString error = QStringLiteral("no page is loaded");
    TGreyImage image;
    if (FImpl->Page != nullptr)
        image = RenderMuPDFPage(FImpl->Ctx, FImpl->Page, dpi, error);
    if (image.Empty())
        throw EPdfError(QStringLiteral("Cannot draw a page of PDF document \"%1\" (%2).").arg(Shown(FFileName), error));
    return image;
}

TPageImage TMuPDFDocument::RenderPage(double scale)
{
    TPageImage image;
    if (FImpl->Page == nullptr || scale <= 0)
        return image;
    fz_context* ctx = FImpl->Ctx;
    TMuMessage err;
    fz_pixmap* volatile pix = nullptr;
    fz_try(ctx)
    {
        pix = fz_new_pixmap_from_page(ctx, FImpl->Page, fz_scale(float(scale), float(scale)), fz_device_rgb(ctx), 0);
    }
    fz_catch(ctx)
    {
        KeepMessage(ctx, &err);
        pix = nullptr;
    }
    if (pix == nullptr) {
        LogText("page not drawn:", QString::fromUtf8(err.Text));
        return image;
    }
    // Reading a finished pixmap calls nothing that can throw.
    const int width = fz_pixmap_width(ctx, pix);
    const int height = fz_pixmap_height(ctx, pix);
    const int components = fz_pixmap_components(ctx, pix);
    const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pix);
    const unsigned char* samples = fz_pixmap_samples(ctx, pix);
    if (components == 3 && width > 0 && height > 0) {
        image.Width = width;
        image.Height = height;
        image.Rgb.resize(std::size_t(width) * std::size_t(height) * 3);
        for (int y = 0; y < height; ++y)
            std::memcpy(image.Rgb.data() + std::size_t(y) * std::size_t(width) * 3, samples + y * stride,
                std::size_t(width) * 3);
    }
    fz_drop_pixmap(ctx, pix);
    return image;
}
