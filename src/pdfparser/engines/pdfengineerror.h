#pragma once
// The error the PDF engine adapters raise when a document or one of its pages
// cannot be read. The message is meant for the user: it names the file and
// says in words what went wrong; it never contains a password.
//
// Engine-specific failures (MuPDF's setjmp-based errors, Poppler's null
// results) are turned into this type at the adapter's edge, so nothing above
// the adapters knows which engine failed or how it reports failure.

#include <QString>

#include <stdexcept>

class EPdfError : public std::runtime_error {
public:
    explicit EPdfError(const QString& message)
        : std::runtime_error(message.toStdString())
        , FMessage(message)
    {
    }

    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};
