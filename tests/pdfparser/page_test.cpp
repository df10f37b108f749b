// Who owns what on a page: the page owns its pieces, merged elements and
// lines; lines and header references never own. Run under the sanitizer
// build, these tests also show that nothing leaks and nothing is freed twice.

#include "pdfparser/elements/page.h"
#include "common/testcontext.h"

#include "textelement_fixture.h"

#include <type_traits>
#include <utility>

namespace {

class PageOwnership : public TextElementTest { };

// A page as the extractor leaves it: two raw pieces grouped into one line and
// one merged element; the merged element is then split by the parser and its
// parts assigned to a header element of the same page.
std::unique_ptr<TPage> SamplePage()
{
    auto page = MakePage(1, QStringLiteral("statement.pdf"));
    PutChar(*page, QStringLiteral("Coffee"), { .top = 100, .left = 100, .width = 60, .height = 20 });
    PutChar(*page, QStringLiteral("shop"), { .top = 100, .left = 170, .width = 40, .height = 20 });
    auto line = std::make_unique<TLine>();
    for (const auto& piece : page->Chars)
        line->AddText(piece.get());
    line->LineNumber = 1;
    page->Lines.push_back(std::move(line));
    Put(*page, QStringLiteral("Coffee shop"), { .top = 100, .left = 100, .width = 110, .height = 20 });
    TTextElement::BreakIt(page->Texts[0].get(), 0, *page);
    page->Texts[1]->HeaderElement = page->Texts[0].get();
    return page;
}

TEST_F(PageOwnership, CreatedEmpty)
{
    const TPage page(Ctx());
    EXPECT_EQ(page.Number, 0);
    EXPECT_EQ(page.Width, 0);
    EXPECT_EQ(page.Height, 0);
    EXPECT_TRUE(page.Filename.isEmpty());
    EXPECT_TRUE(page.Texts.empty());
    EXPECT_TRUE(page.Chars.empty());
    EXPECT_TRUE(page.Lines.empty());
}

TEST_F(PageOwnership, PagesMoveButDoNotCopy)
{
    static_assert(!std::is_copy_constructible_v<TPage>);
    static_assert(!std::is_copy_assignable_v<TPage>);
    static_assert(std::is_nothrow_move_constructible_v<TPage>);

    std::unique_ptr<TPage> original = SamplePage();
    TTextElement* piece = original->Chars[0].get();
    TTextElement* merged = original->Texts[0].get();
    TPage moved = std::move(*original);
    original.reset();
    ASSERT_EQ(moved.Lines.size(), 1u);
    EXPECT_EQ(moved.Lines[0]->Texts[0], piece) << "lines still refer to the pieces";
    EXPECT_EQ(moved.Chars[0]->Value().toStdString(), "Coffee");
    EXPECT_EQ(moved.Texts[1]->HeaderElement, merged);
    EXPECT_EQ(moved.Texts[1]->Value().toStdString(), "shop");
}

TEST_F(PageOwnership, LinesDoNotOwnTheirElements)
{
    std::unique_ptr<TPage> page = SamplePage();
    TTextElement* piece = page->Chars[1].get();
    page->Lines.clear();
    EXPECT_EQ(piece->Value().toStdString(), "shop") << "destroying a line leaves its elements";
    EXPECT_EQ(page->Chars.size(), 2u);
}

TEST_F(PageOwnership, SplitPartsBelongToThePage)
{
    std::unique_ptr<TPage> page = SamplePage();
    ASSERT_EQ(Values(*page), QStringList({ "Coffee", "shop" }));
    for (const auto& e : page->Texts) {
        for (const auto& piece : page->Chars)
            EXPECT_NE(e.get(), piece.get()) << "merged elements and raw pieces are distinct objects";
    }
}

TEST_F(PageOwnership, PageListFreesEverything)
{
    TPageList pages;
    for (int n = 1; n <= 3; ++n) {
        pages.push_back(SamplePage());
        pages.back()->Number = n;
    }
    TPageList kept = std::move(pages);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2]->Number, 3);
    kept.clear(); // the sanitizer build reports any leak or double free here
    EXPECT_TRUE(kept.empty());
}

} // namespace
