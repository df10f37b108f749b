#include "output/stderrcapture.h"

#include <cstdio>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#define LEDGERLIFT_CAPTURE_STDERR 1
#endif

namespace {

// A library's error report is a line or two; more is not kept.
constexpr qsizetype kMaxCapturedBytes = 8 * 1024;

} // namespace

TStandardErrorCapture::TStandardErrorCapture()
{
#if defined(LEDGERLIFT_CAPTURE_STDERR)
    std::FILE* file = std::tmpfile();
    if (!file)
        return;
    FCaptureDescriptor = ::dup(::fileno(file));
    std::fclose(file); // the duplicate keeps the anonymous file open
    if (FCaptureDescriptor < 0)
        return;
    std::fflush(stderr);
    FSavedDescriptor = ::dup(STDERR_FILENO);
    if (FSavedDescriptor < 0 || ::dup2(FCaptureDescriptor, STDERR_FILENO) < 0) {
        if (FSavedDescriptor >= 0)
            ::close(FSavedDescriptor);
        ::close(FCaptureDescriptor);
        FSavedDescriptor = FCaptureDescriptor = -1;
    }
#endif
}

TStandardErrorCapture::~TStandardErrorCapture()
{
    Take();
}

QByteArray TStandardErrorCapture::Take()
{
    QByteArray captured;
#if defined(LEDGERLIFT_CAPTURE_STDERR)
    if (FSavedDescriptor < 0)
        return captured;
    std::fflush(stderr);
    ::dup2(FSavedDescriptor, STDERR_FILENO);
    ::close(FSavedDescriptor);
    FSavedDescriptor = -1;
    if (::lseek(FCaptureDescriptor, 0, SEEK_SET) == 0) {
        captured.resize(kMaxCapturedBytes);
        const ssize_t n = ::read(FCaptureDescriptor, captured.data(), size_t(kMaxCapturedBytes));
        captured.resize(n > 0 ? qsizetype(n) : 0);
    }
    ::close(FCaptureDescriptor);
    FCaptureDescriptor = -1;
#endif
    return captured;
}
