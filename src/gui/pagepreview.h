#pragma once
// TPagePreview: the statement page of the selected row, beside or under the
// grid, drawn by the engine that read the statement, with the row's source
// area highlighted and the other rows of the page outlined. A click on an
// outlined area asks for its row (RowClicked). Zoom in and out with the
// pane's buttons.
//
// Pages are drawn on the thread pool; the pane shows the last page asked
// for when it arrives (an older one arriving late is dropped). Only the page
// in view is kept: showing another page frees the one before.

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QToolButton;
class TPageCanvas;

class TPagePreview : public QWidget {
    Q_OBJECT
public:
    // A row's area on the page, in page units (300 per inch).
    struct TRowBox {
        int row = -1;
        QRect units;
    };

    explicit TPagePreview(QWidget* parent = nullptr);
    ~TPagePreview() override;

    // Shows page `page` of `file` as engine `engine` draws it, `boxes` the
    // rows printed on it, `current` the row to highlight and scroll to.
    void ShowPage(
        const QString& file, std::uint8_t engine, int page, std::vector<TRowBox> boxes, int current);
    // Nothing to show (no row selected, or a row without a page).
    void Clear();
    void ZoomIn();
    void ZoomOut();
    double Zoom() const { return FZoom; }

    // What the pane shows, for the window and its tests.
    int Page() const { return FPage; }
    bool IsDrawn() const;
    // The highlighted area in the canvas's pixels; empty when none.
    QRect HighlightArea() const;
    QRect AreaOf(int row) const;
    QWidget* Canvas() const;
    QToolButton* BelowButton() const { return FBelow; }

signals:
    void RowClicked(int row);

private:
    struct TMailbox;
    QString Key() const;
    void Request();
    void Arrived(const QString& key, const QImage& image, const QString& error);
    void Present();
    double PixelsPerUnit() const;

    std::shared_ptr<TMailbox> FMailbox;
    QScrollArea* FScroll = nullptr;
    TPageCanvas* FCanvas = nullptr;
    QLabel* FStatus = nullptr;
    QToolButton* FZoomIn = nullptr;
    QToolButton* FZoomOut = nullptr;
    QToolButton* FBelow = nullptr;
    QString FFile;
    std::uint8_t FEngine = 0;
    int FPage = 0;
    std::vector<TRowBox> FBoxes;
    int FCurrent = -1;
    double FZoom = 1.0;
    // The page in view, by Key(); at most one entry.
    QHash<QString, QImage> FCache;
};
