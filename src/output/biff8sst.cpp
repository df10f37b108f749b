// The shared string table (SST) and its index (EXTSST).

#include "output/biff8records.h"
#include "output/biff8workbook.h"

#include <algorithm>

using namespace Biff8;

namespace {

// Strings per EXTSST bucket: at least 8, and no more than this many buckets.
constexpr quint32 kMinStringsPerBucket = 8;
constexpr quint32 kMaxBuckets = 128;
// cch (2 bytes) and the option byte: never split from the first character.
constexpr int kStringHeader = 3;

// Appends record bodies to the stream, starting a CONTINUE record whenever
// the current one is full.
class TContinuedRecord {
public:
    TContinuedRecord(QByteArray& stream, quint16 number)
        : FStream(stream)
        , FNumber(number)
    {
    }
    QByteArray& body() { return FBody; }
    int room() const { return kMaxRecordData - static_cast<int>(FBody.size()); }
    void next()
    {
        flush();
        FNumber = RecContinue;
    }
    void flush()
    {
        putRecord(FStream, FNumber, FBody);
        FBody.clear();
    }
    // Absolute stream position of the next body byte, and its offset from
    // the start of its record.
    quint32 streamPos() const { return static_cast<quint32>(FStream.size() + kRecordHeader + FBody.size()); }
    quint16 recordOffset() const { return static_cast<quint16>(kRecordHeader + FBody.size()); }

private:
    QByteArray& FStream;
    quint16 FNumber;
    QByteArray FBody;
};

struct TBucket {
    quint32 streamPos;
    quint16 recordOffset;
};

void writeString(TContinuedRecord& rec, const QString& s)
{
    const bool compressed = isCompressible(s);
    const int charSize = compressed ? 1 : 2;
    put16(rec.body(), static_cast<quint16>(s.size()));
    put8(rec.body(), compressed ? 0x00 : 0x01);
    QStringView rest(s);
    while (!rest.isEmpty()) {
        const int fit = rec.room() / charSize;
        if (fit == 0) {
            // The rest continues in a new record that repeats the option byte.
            rec.next();
            put8(rec.body(), compressed ? 0x00 : 0x01);
            continue;
        }
        const qsizetype n = std::min<qsizetype>(fit, rest.size());
        putChars(rec.body(), rest.left(n), compressed);
        rest = rest.mid(n);
    }
}

} // namespace

quint32 TBiff8SharedStrings::Add(const QString& s)
{
    ++FReferences;
    auto it = FIndex.constFind(s);
    if (it != FIndex.constEnd())
        return it.value();
    const quint32 index = Count();
    FStrings.append(s);
    FIndex.insert(s, index);
    return index;
}

void TBiff8SharedStrings::Write(QByteArray& stream) const
{
    const quint32 perBucket = std::max(kMinStringsPerBucket, (Count() + kMaxBuckets - 1) / kMaxBuckets);
    std::vector<TBucket> buckets;
    TContinuedRecord rec(stream, RecSST);
    put32(rec.body(), FReferences);
    put32(rec.body(), Count());
    for (quint32 i = 0; i < Count(); ++i) {
        const QString& s = FStrings[static_cast<qsizetype>(i)];
        const int firstChar = s.isEmpty() ? 0 : (isCompressible(s) ? 1 : 2);
        if (rec.room() < kStringHeader + firstChar)
            rec.next();
        if (i % perBucket == 0)
            buckets.push_back({ rec.streamPos(), rec.recordOffset() });
        writeString(rec, s);
    }
    rec.flush();

    QByteArray ext;
    put16(ext, static_cast<quint16>(perBucket));
    for (const TBucket& b : buckets) {
        put32(ext, b.streamPos);
        put16(ext, b.recordOffset);
        put16(ext, 0);
    }
    putRecord(stream, RecExtSST, ext);
}
