#include "gui/pagepreview.h"

#include "pdfparser/extraction/pagerender.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

// The page at zoom 1: about a screen's own resolution.
constexpr double kBaseDpi = 96.0;
constexpr double kUnitsPerInch = 300.0;
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 6.0;

} // namespace

// The drawn page with the rows' areas over it.
class TPageCanvas : public QWidget {
public:
    explicit TPageCanvas(TPagePreview* owner)
        : QWidget(owner)
        , FOwner(owner)
    {
        setObjectName(QStringLiteral("PreviewCanvas"));
    }
    void SetImage(const QImage& image)
    {
        FImage = image;
        setFixedSize(image.isNull() ? QSize(0, 0) : image.size());
        update();
    }
    const QImage& Image() const { return FImage; }
    // Areas in pixels, the highlighted one first (or none).
    void SetAreas(std::vector<std::pair<int, QRect>> areas, int current)
    {
        FAreas = std::move(areas);
        FCurrent = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, FImage);
        for (const auto& [row, area] : FAreas) {
            if (row == FCurrent) {
                p.fillRect(area, QColor(255, 200, 0, 90));
                p.setPen(QPen(QColor(220, 120, 0), 2));
            } else {
                p.setPen(QPen(QColor(0, 120, 215, 110), 1, Qt::DotLine));
            }
            p.drawRect(area);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        for (const auto& [row, area] : FAreas) {
            if (area.contains(event->position().toPoint())) {
                emit FOwner->RowClicked(row);
                return;
            }
        }
    }

private:
    TPagePreview* FOwner;
    QImage FImage;
    std::vector<std::pair<int, QRect>> FAreas;
    int FCurrent = -1;
};

// What a drawing thread hands back: posted to the pane while it lives.
struct TPagePreview::TMailbox {
    std::mutex lock;
    TPagePreview* pane = nullptr;
};

TPagePreview::TPagePreview(QWidget* parent)
    : QWidget(parent)
    , FMailbox(std::make_shared<TMailbox>())
{
    setObjectName(QStringLiteral("PagePreview"));
    FMailbox->pane = this;
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    FZoomOut = new QToolButton(this);
    FZoomOut->setObjectName(QStringLiteral("btZoomOut"));
    FZoomOut->setText(QStringLiteral("\u2212"));
    FZoomOut->setToolTip(QStringLiteral("Zoom out"));
    FZoomIn = new QToolButton(this);
    FZoomIn->setObjectName(QStringLiteral("btZoomIn"));
    FZoomIn->setText(QStringLiteral("+"));
    FZoomIn->setToolTip(QStringLiteral("Zoom in"));
    FBelow = new QToolButton(this);
    FBelow->setObjectName(QStringLiteral("btPreviewBelow"));
    FBelow->setText(QStringLiteral("Below the grid"));
    FBelow->setCheckable(true);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("laPreviewStatus"));
    bar->addWidget(FZoomOut);
    bar->addWidget(FZoomIn);
    bar->addWidget(FStatus, 1);
    bar->addWidget(FBelow);
    box->addLayout(bar);
    FScroll = new QScrollArea(this);
    FCanvas = new TPageCanvas(this);
    FScroll->setWidget(FCanvas);
    FScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FScroll->setBackgroundRole(QPalette::Dark);
    box->addWidget(FScroll, 1);
    connect(FZoomIn, &QToolButton::clicked, this, &TPagePreview::ZoomIn);
    connect(FZoomOut, &QToolButton::clicked, this, &TPagePreview::ZoomOut);
}

TPagePreview::~TPagePreview()
{
    // A drawing that ends from now on finds no pane to post to.
    const std::lock_guard<std::mutex> hold(FMailbox->lock);
    FMailbox->pane = nullptr;
}

double TPagePreview::PixelsPerUnit() const
{
    return kBaseDpi * FZoom / kUnitsPerInch;
}

QString TPagePreview::Key() const
{
    return QStringLiteral("%1|%2|%3|%4").arg(FFile).arg(FEngine).arg(FPage).arg(FZoom);
}

void TPagePreview::ShowPage(
    const QString& file, std::uint8_t engine, int page, std::vector<TRowBox> boxes, int current)
{
    FFile = file;
    FEngine = engine;
    FPage = page;
    FBoxes = std::move(boxes);
    FCurrent = current;
    Request();
}

void TPagePreview::Clear()
{
    FFile.clear();
    FPage = 0;
    FBoxes.clear();
    FCurrent = -1;
    FCache.clear();
    FCanvas->SetImage(QImage());
    FCanvas->SetAreas({}, -1);
    FStatus->clear();
}

void TPagePreview::ZoomIn()
{
    FZoom = std::min(kMaxZoom, FZoom * kZoomStep);
    Request();
}

void TPagePreview::ZoomOut()
{
    FZoom = std::max(kMinZoom, FZoom / kZoomStep);
    Request();
}

void TPagePreview::Request()
{
    if (FFile.isEmpty() || FPage <= 0)
        return;
    const QString key = Key();
    // Only the page in view is kept.
    for (auto it = FCache.begin(); it != FCache.end();) {
        if (it.key() == key)
            ++it;
        else
            it = FCache.erase(it);
    }
    if (FCache.contains(key)) {
        Present();
        return;
    }
    FStatus->setText(QStringLiteral("page %1 \u2026").arg(FPage));
    const double dpi = kBaseDpi * FZoom;
    QThreadPool::globalInstance()->start(
        [mailbox = FMailbox, key, file = FFile, engine = FEngine, page = FPage, dpi] {
            QString error;
            const TPageImage drawn = RenderStatementPage(engine, file, page, dpi, &error);
            QImage image;
            if (!drawn.Empty())
                image = QImage(
                    drawn.Rgb.data(), drawn.Width, drawn.Height, drawn.Width * 3, QImage::Format_RGB888)
                            .copy();
            const std::lock_guard<std::mutex> hold(mailbox->lock);
            if (mailbox->pane) {
                QMetaObject::invokeMethod(
                    mailbox->pane,
                    [pane = mailbox->pane, key, image, error] { pane->Arrived(key, image, error); },
                    Qt::QueuedConnection);
            }
        });
}

void TPagePreview::Arrived(const QString& key, const QImage& image, const QString& error)
{
    // A page asked for before the one now wanted.
    if (key != Key())
        return;
    if (image.isNull()) {
        FCanvas->SetImage(QImage());
        FCanvas->SetAreas({}, -1);
        FStatus->setText(QStringLiteral("The page cannot be shown: %1").arg(error));
        return;
    }
    FCache.insert(key, image);
    Present();
}

QRect TPagePreview::AreaOf(int row) const
{
    const double f = PixelsPerUnit();
    for (const TRowBox& b : FBoxes) {
        if (b.row != row)
            continue;
        // A little room around the text, so the mark does not cover it.
        return QRectF(b.units.left() * f, b.units.top() * f, b.units.width() * f, b.units.height() * f)
            .toAlignedRect()
            .adjusted(-3, -2, 3, 2);
    }
    return {};
}

void TPagePreview::Present()
{
    const QImage& image = FCache.value(Key());
    FCanvas->SetImage(image);
    std::vector<std::pair<int, QRect>> areas;
    for (const TRowBox& b : FBoxes)
        areas.emplace_back(b.row, AreaOf(b.row));
    FCanvas->SetAreas(std::move(areas), FCurrent);
    FStatus->setText(QStringLiteral("page %1").arg(FPage));
    const QRect current = AreaOf(FCurrent);
    if (!current.isEmpty())
        // The row's start in view, and the row a third down from the top.
        FScroll->ensureVisible(current.left(), current.center().y(), 20, FScroll->viewport()->height() / 3);
}

bool TPagePreview::IsDrawn() const
{
    return !FCanvas->Image().isNull() && FCache.contains(Key());
}

QRect TPagePreview::HighlightArea() const
{
    return IsDrawn() ? AreaOf(FCurrent) : QRect();
}

QWidget* TPagePreview::Canvas() const
{
    return FCanvas;
}
