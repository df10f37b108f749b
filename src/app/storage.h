#pragma once
// Settings storage: a typed wrapper over one INI file with the single
// section `main`.
//
// Files are UTF-8. Every write goes to disk at once: the whole file is
// written to a temporary file in the same folder, synced and renamed over
// the old one, so a crash or a full disk never leaves a half-written file.
// Before each change the file is read again, so two running copies of the
// program sharing a file lose nothing of each other's: the last writer wins
// per key.
//
// Without an assigned file every read answers the caller's default and every
// write does nothing. Failures (unreadable file, folder that cannot be
// created, disk full) are not reported to the user; the settings are then
// simply not kept. Used from one thread at a time.

#include "app/settingskeys.h"

#include <QString>
#include <QStringList>
#include <memory>

class TStorage {
public:
    TStorage();
    // Writes out what a failed write left pending.
    ~TStorage();
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    // Closes the current file (writing out anything pending) and opens the
    // named one. A missing file reads as empty and is created by the first
    // write.
    void AssignFile(const QString& aFileName);
    QString FileName() const { return FIniFileName; }
    // The folder of the file, with a trailing separator; empty without a file.
    QString StorageFolder() const;

    QString ReadString(const QString& key, const QString& aDefault) const;
    // Line breaks in `value` become blanks: a line break would end the value
    // in the file and turn the rest into a key of its own.
    void WriteString(const QString& key, const QString& value);
    // Decimal, 32-bit signed; anything else reads as the default.
    int ReadInteger(const QString& key, int aDefault) const;
    void WriteInteger(const QString& key, int value);
    // Written as "1"/"0"; any integer other than 0 reads as true, a value
    // that is not an integer reads as the default.
    bool ReadBoolean(const QString& key, bool aDefault) const;
    void WriteBoolean(const QString& key, bool value);
    // A date as a day count (days since 30 December 1899), stored as
    // "yyyy-MM-dd" whatever the regional settings; the time of day is dropped.
    double ReadDate(const QString& key, double aDefault) const;
    void WriteDate(const QString& key, double value);
    // Stored with "." as decimal separator and as few digits as read back
    // exactly; a value that is not a finite number reads as the default.
    double ReadFloat(const QString& key, double aDefault) const;
    void WriteFloat(const QString& key, double value);

    // Clears `list` and fills it from the stored items; items that read as
    // empty are skipped. Without a file the list stays unchanged.
    void ReadStringList(const QString& key, QStringList& list) const;
    // Stores the count under `key` (an empty list deletes it) and the items
    // in the section "main_" + key, replacing any earlier items.
    void WriteStringList(const QString& key, const QStringList& list);

    void DeleteValue(const QString& key);
    bool ValueStored(const QString& key) const;

    // Writes out what an earlier failed write left pending. True when
    // nothing is pending afterwards (also without a file).
    bool Flush();
    // Writes out anything pending and reads the file again.
    void Reload();

    // The same through the declared keys of settingskeys.h.
    QString Read(SettingsKeys::TTextKey k) const { return ReadString(QString::fromLatin1(k.name), QString::fromUtf8(k.defaultValue)); }
    int Read(SettingsKeys::TIntKey k) const { return ReadInteger(QString::fromLatin1(k.name), k.defaultValue); }
    bool Read(SettingsKeys::TBoolKey k) const { return ReadBoolean(QString::fromLatin1(k.name), k.defaultValue); }
    void Read(SettingsKeys::TListKey k, QStringList& list) const { ReadStringList(QString::fromLatin1(k.name), list); }
    void Write(SettingsKeys::TTextKey k, const QString& v) { WriteString(QString::fromLatin1(k.name), v); }
    void Write(SettingsKeys::TIntKey k, int v) { WriteInteger(QString::fromLatin1(k.name), v); }
    void Write(SettingsKeys::TBoolKey k, bool v) { WriteBoolean(QString::fromLatin1(k.name), v); }
    void Write(SettingsKeys::TListKey k, const QStringList& v) { WriteStringList(QString::fromLatin1(k.name), v); }

    // Set when the file could not be read as settings (NUL bytes, text that
    // is not UTF-8, or not INI): it was moved aside to a name the text
    // gives, so that no write replaces the user's settings, and the storage
    // starts empty. When it could not be moved, nothing is written to it.
    // Returns the text once, then empty.
    QString TakeUnreadableNote();

private:
    struct TIni;

    void LoadFromDisk();
    void SetAside();
    bool SaveToDisk();
    // Applies one change: re-reads the file unless a failed write is
    // pending, applies `change` and writes the file out.
    template <class F>
    void Change(F&& change);

    QString FIniFileName;
    std::unique_ptr<TIni> FIni;
    bool FPending = false;  // memory holds changes the disk does not
    bool FWriteBlocked = false;  // an unreadable file that could not be moved aside
    QString FUnreadableNote;
};

// The section that holds every value.
inline constexpr const char* kMainSection = "main";
// Lists keep their items in this prefix followed by the list's key.
inline constexpr const char* kListSectionPrefix = "main_";

// The maker's name: the subfolder of the settings files and the company
// file "quillmark.ini".
inline constexpr const char* kCompanyFolderName = "Quillmark";
inline constexpr const char* kCompanyFileName = "quillmark.ini";

// The folder of the settings files: $XDG_CONFIG_HOME, else ~/.config, with a
// trailing separator; empty when the system names none (no home folder),
// and then InitStorages assigns no files.
QString ApplicationDataFolder();
// Places the product file appName + ".ini" and the company file and assigns
// them to AppStorage() and CompanyStorage(). Each file found directly in the
// application-data folder stays there (files of older versions); otherwise
// it lives in the subfolder "Quillmark", created when missing.
void InitStorages(const QString& appName);

// The two process-wide storages, created on first use and never replaced;
// they are written out when the process ends.
TStorage& AppStorage();
TStorage& CompanyStorage();
