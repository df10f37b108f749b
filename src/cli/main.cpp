// The program's entry. The windowless conversion and the window arrive in
// later layers; until then the program says what it is and what it will do.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ledgerlift"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEDGERLIFT_VERSION));
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    out << "Ledgerlift " << LEDGERLIFT_VERSION << "\n";
    if (args.isEmpty()) {
        out << "Usage: ledgerlift [FILE.pdf ...] [OUTPUT.csv]\n";
        return 0;
    }
    out << "Statements to convert:\n";
    for (const QString& a : args)
        out << "  " << a << "\n";
    out << "This build has no statement parser yet: it lists the statements it would\n"
           "convert and writes nothing.\n";
    return 0;
}
