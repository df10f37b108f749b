// The install step's test of the file it is about to replace: only a file
// carrying this program's ELF note passes.

#include "clitest.h"

#include "services/programmark.h"

#include <QFileInfo>

#include <functional>

namespace {

class ProgramMarkTest : public TCliTest { };

// A copy of the built program with `change` applied to its bytes.
QString ChangedCopy(const QString& path, const std::function<void(QByteArray&)>& change)
{
    QByteArray bytes = ReadBytes(QStringLiteral(LEDGERLIFT_PROGRAM));
    change(bytes);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

TEST_F(ProgramMarkTest, OnlyTheBuiltProgramCarriesTheMark)
{
    WriteFile(Path(QStringLiteral("script")), QStringLiteral("#!/bin/sh\nexit 0\n"));
    const QString renamedOwner = ChangedCopy(Path(QStringLiteral("renamed-owner")), [](QByteArray& b) {
        const qsizetype at = b.indexOf(QByteArray("Ledgerlift\0\0statements", 22));
        if (at >= 0)
            b[at] = 'X';
    });
    const QString cutShort = ChangedCopy(Path(QStringLiteral("cut-short")), [](QByteArray& b) { b.truncate(b.size() / 2); });
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        { QStringLiteral(LEDGERLIFT_PROGRAM), true },
        { ChangedCopy(Path(QStringLiteral("copy")), [](QByteArray&) {}), true },
        // Another executable of ours, built without the program's entry.
        { QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), false },
        { QStringLiteral("/bin/sh"), false },
        { Path(QStringLiteral("script")), false },
        { renamedOwner, false },
        { cutShort, false },
        { Path(QStringLiteral("missing")), false },
        { Path(QString()), false },
        { QString(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLedgerliftProgram(c.path), c.expected) << c.path.toStdString();
}

} // namespace
