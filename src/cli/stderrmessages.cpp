// Messages of a windowless conversion on standard error.

#include "cli/stderrmessages.h"

void TStderrMessages::WriteLine(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), FStream);
    std::fputc('\n', FStream);
    std::fflush(FStream);
}

void TStderrMessages::ShowInformation(const QString& text)
{
    WriteLine(text);
}

void TStderrMessages::ShowError(const QString& text)
{
    ++FErrors;
    if (FSubject.isEmpty() || text.contains(FSubject))
        WriteLine(text);
    else
        WriteLine(FSubject + QStringLiteral(": ") + text);
}

bool TStderrMessages::AskQuestion(const QString& text, bool defaultAnswer)
{
    // Nobody answers in a windowless run: say what was decided.
    WriteLine(text + (defaultAnswer ? QStringLiteral(" [yes]") : QStringLiteral(" [no]")));
    return defaultAnswer;
}
