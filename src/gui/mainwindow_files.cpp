// Several statements in one grid: the "File" column (hidden while one file
// is loaded), taking one statement out of the set, PDFs dropped on the
// window and the recent-files menu; and the grid's context menu (edit,
// undo, redo, remove the statement).

#include "gui/mainwindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

namespace {

// The local PDF files among `mime`'s addresses, in their order.
QStringList DroppedPdfs(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) && QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

} // namespace

void TfmMain::ShowFileColumn()
{
    lvImport->setColumnHidden(FWorkflow->FileColumn(), FWorkflow->StatementFiles().size() < 2);
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!FBusy && !DroppedPdfs(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedPdfs(event->mimeData());
    if (FBusy || files.isEmpty())
        return;
    event->acceptProposedAction();
    AddFiles(files);
}

void TfmMain::AddFiles(const QStringList& files)
{
    if (FBusy)
        return;
    FWorkflow->AddFiles(files);
    ShowOptions();
}

void TfmMain::RemoveStatementOfRow(int row)
{
    if (FBusy || row < 0 || row >= FWorkflow->RowCount())
        return;
    FWorkflow->RemoveStatement(FWorkflow->Row(row).file);
    ShowOptions();
}

void TfmMain::FillRecentMenu()
{
    mnRecent->clear();
    for (const QString& path : FWorkflow->RecentFiles()) {
        // A file moved away since is not offered.
        if (!QFileInfo(path).isFile())
            continue;
        QAction* item = mnRecent->addAction(QFileInfo(path).fileName(), this, [this, path] {
            if (FBusy)
                return;
            FWorkflow->LoadFiles({ path });
            ShowOptions();
        });
        item->setToolTip(path);
        item->setEnabled(!FBusy);
    }
    mnRecent->setEnabled(!mnRecent->isEmpty());
}

void TfmMain::ShowRefusedEdit(const QModelIndex& index, const QString& why)
{
    const QRect cell = lvImport->visualRect(index);
    QToolTip::showText(lvImport->viewport()->mapToGlobal(cell.bottomLeft()), why, lvImport->viewport(), cell);
}

void TfmMain::GridContextMenu(const QPoint& at)
{
    const QModelIndex index = lvImport->indexAt(at);
    if (!index.isValid())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnGrid"));
    AddGridMenuItems(menu, index);
    menu.exec(lvImport->viewport()->mapToGlobal(at));
    // The shortcuts work whatever the menu showed.
    FUndo->setEnabled(true);
    FRedo->setEnabled(true);
}

void TfmMain::AddGridMenuItems(QMenu& menu, const QModelIndex& index)
{
    const int row = index.row();
    const QPersistentModelIndex cell(index);
    QAction* edit = menu.addAction(FTexts.EditCell, this, [this, cell] {
        // Once the menu has gone and given the focus back: an editor opened
        // before would lose it and close.
        QTimer::singleShot(0, this, [this, cell] {
            if (!cell.isValid())
                return;
            lvImport->setCurrentIndex(cell);
            lvImport->edit(cell);
        });
    });
    edit->setObjectName(QStringLiteral("mnEditCell"));
    edit->setShortcut(QKeySequence(Qt::Key_F2));
    edit->setEnabled(!FBusy && (index.flags() & Qt::ItemIsEditable));
    FUndo->setEnabled(FWorkflow->CanUndo());
    FRedo->setEnabled(FWorkflow->CanRedo());
    menu.addAction(FUndo);
    menu.addAction(FRedo);
    menu.addSeparator();
    const QString file = QFileInfo(FWorkflow->Row(row).file).fileName();
    QAction* remove
        = menu.addAction(FTexts.RemoveStatement.arg(file), this, [this, row] { RemoveStatementOfRow(row); });
    remove->setObjectName(QStringLiteral("mnRemoveStatement"));
    remove->setEnabled(!FBusy && !file.isEmpty());
}
