#include "services/programmark.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <optional>

#if defined(__linux__)
#include <elf.h>
#endif

namespace {

#if defined(__linux__)

// A section table or a note beyond these sizes is not what our linker wrote.
constexpr quint64 kMaxSections = 4096;
constexpr quint64 kMaxNoteBytes = 4096;

template <typename T>
std::optional<T> ReadAt(QFile& file, quint64 offset)
{
    T value {};
    if (!file.seek(qint64(offset)) || file.read(reinterpret_cast<char*>(&value), sizeof value) != qint64(sizeof value))
        return std::nullopt;
    return value;
}

QByteArray ReadBytesAt(QFile& file, quint64 offset, quint64 size)
{
    if (!file.seek(qint64(offset)))
        return {};
    QByteArray bytes = file.read(qint64(size));
    return quint64(bytes.size()) == size ? bytes : QByteArray();
}

bool IsOurElf(const Elf64_Ehdr& header)
{
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64
        && header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_shentsize == sizeof(Elf64_Shdr)
        && header.e_shnum > 0 && header.e_shnum <= kMaxSections && header.e_shstrndx < header.e_shnum;
}

// The note's payload: owner, then the description, each padded to four bytes.
bool HoldsOurNote(const QByteArray& section)
{
    if (quint64(section.size()) < sizeof(Elf64_Nhdr))
        return false;
    Elf64_Nhdr note {};
    std::memcpy(&note, section.constData(), sizeof note);
    const QByteArray owner = QByteArray(kProgramNoteOwner) + '\0';
    if (note.n_type != kProgramNoteType || note.n_namesz != quint32(owner.size()))
        return false;
    if (sizeof note + note.n_namesz > quint64(section.size()))
        return false;
    return section.mid(sizeof note, note.n_namesz) == owner;
}

bool HasProgramNote(QFile& file)
{
    const auto header = ReadAt<Elf64_Ehdr>(file, 0);
    if (!header || !IsOurElf(*header))
        return false;
    const auto sectionAt = [&](quint64 index) {
        return ReadAt<Elf64_Shdr>(file, header->e_shoff + index * sizeof(Elf64_Shdr));
    };
    const auto names = sectionAt(header->e_shstrndx);
    if (!names || names->sh_size > quint64(file.size()))
        return false;
    const QByteArray nameTable = ReadBytesAt(file, names->sh_offset, names->sh_size);
    const QByteArray wanted = QByteArray(kProgramNoteSection) + '\0';
    for (quint64 i = 0; i < header->e_shnum; ++i) {
        const auto section = sectionAt(i);
        if (!section || section->sh_type != SHT_NOTE || section->sh_size > kMaxNoteBytes
            || section->sh_name >= quint64(nameTable.size()))
            continue;
        if (nameTable.mid(qsizetype(section->sh_name), wanted.size()) != wanted)
            continue;
        if (HoldsOurNote(ReadBytesAt(file, section->sh_offset, section->sh_size)))
            return true;
    }
    return false;
}

#endif

} // namespace

bool IsLedgerliftProgram(const QString& path)
{
#if defined(__linux__)
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && HasProgramNote(file);
#else
    // Other systems mark their executables their own way (a version
    // resource); until that is read, the install step replaces nothing.
    Q_UNUSED(path);
    return false;
#endif
}
