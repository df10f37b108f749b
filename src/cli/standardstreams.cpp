#include "cli/standardstreams.h"

#include <QDir>
#include <QFile>

#include <cstdio>

#include <unistd.h>

bool IsStandardStream(const QString& argument)
{
    return argument == QLatin1StringView(kStandardStream);
}

QString StandardInputName()
{
    return QStringLiteral("standard input");
}

QString StandardOutputName()
{
    return QStringLiteral("standard output");
}

QString SaveStandardInput(const QString& folder, QString& why)
{
    if (isatty(STDIN_FILENO)) {
        why = QStringLiteral("is a terminal, not a PDF file");
        return {};
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be read");
        return {};
    }
    const QByteArray bytes = in.readAll();
    if (bytes.isEmpty()) {
        why = QStringLiteral("holds nothing");
        return {};
    }
    const QString path = QDir(folder).filePath(QStringLiteral("standard-input.pdf"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        why = QStringLiteral("could not be kept in a temporary file");
        return {};
    }
    return path;
}

bool CopyToStandardOutput(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    return out.flush() && std::fflush(stdout) == 0;
}
