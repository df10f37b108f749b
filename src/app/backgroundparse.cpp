#include "app/backgroundparse.h"

#include "model/accountregistry.h"
#include "model/parsedaccount.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>

#include <exception>
#include <memory>
#include <optional>
#include <thread>

namespace {

// What the worker hands back; the registry is declared before the
// statement, so that the statement's transactions leave their accounts
// before the accounts go.
struct TBackgroundResult {
    std::unique_ptr<TAccountRegistry> accounts = std::make_unique<TAccountRegistry>();
    std::optional<TParsedStatement> statement;
    std::exception_ptr error;
};

} // namespace

TParsedStatement ParseInBackground(const TParseRequest& request, const TRecognitionContext& start,
    const std::atomic<bool>& cancel, const TBackgroundPageProgress& progress)
{
    // Lives on the calling thread: what the worker posts runs there.
    QObject home;
    QEventLoop loop;
    TParseRequest r = request;
    r.Progress = {};
    r.Visual = {};
    r.Cancelled = [&cancel] { return cancel.load(); };
    if (request.Password) {
        r.Password = [&home, ask = request.Password](const QString& fileName) {
            std::optional<QString> answer;
            QMetaObject::invokeMethod(
                &home, [&answer, &ask, &fileName] { answer = ask(fileName); }, Qt::BlockingQueuedConnection);
            return answer;
        };
    }
    if (progress) {
        r.PageProgress = [&home, progress](int page, int count) {
            QMetaObject::invokeMethod(
                &home, [progress, page, count] { progress(page, count); }, Qt::QueuedConnection);
        };
    }

    TBackgroundResult result;
    std::thread worker([&] {
        {
            const TScopedAccountRegistry scope(*result.accounts);
            try {
                result.statement = ParseStatement(r, start);
            } catch (...) {
                result.error = std::current_exception();
            }
        }
        QMetaObject::invokeMethod(
            &home, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    // Page reports posted after the quit would find `home` gone.
    QCoreApplication::removePostedEvents(&home);
    if (result.error)
        std::rethrow_exception(result.error);
    Accounts().AdoptFrom(*result.accounts);
    return std::move(*result.statement);
}
