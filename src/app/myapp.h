#pragma once
// The application descriptor: name, version, caption, installation
// identifier and the addresses of the maker's services.
//
// Service addresses are configuration, resolved once at start from three
// places, the first that has a value winning:
//   1. the environment variable of the address (tests point it at a local
//      server), e.g. LEDGERLIFT_ACTIVATE_URL;
//   2. the product settings file, e.g. the key `ActivateURL` in `main`;
//   3. the base address plus the service's fixed path, where the base comes
//      from LEDGERLIFT_SERVICE_BASE_URL, the key `ServiceBaseURL`, or the
//      value compiled in (CMake option LEDGERLIFT_SERVICE_BASE_URL).
// A variable or key that is present but empty counts as a value: an empty
// address switches that service off.

#include <QString>

class TStorage;

// The product's name, also the name of its settings file.
inline constexpr const char* kProductName = "Ledgerlift";
// Local name of the downloaded update archive.
inline constexpr const char* kSetupFileName = "Ledgerlift.zip";
// Distribution suffix file beside the executable; only the start of its
// first line counts.
inline constexpr const char* kOriginFileName = "origin.txt";
inline constexpr int kOriginMaxLength = 50;

// One service address: its environment variable, its key in the product
// file and its path below the base address.
struct TServiceAddress {
    const char* envName;
    const char* keyName;
    const char* pathBelowBase;
};

class TMyApp {
public:
    // Name "Ledgerlift", the version compiled in plus the suffix of
    // "origin.txt" beside the running executable (when there is a running
    // application object), addresses from the environment and the compiled
    // base address.
    TMyApp();

    QString Name;
    QString Version;
    QString Language;
    QString MachineID;
    QString VersionURL;
    QString DownloadURL;
    QString DownloadWebURL;
    QString SetupFileName;
    QString ManualURL;
    QString ActivateURL;
    // Where a finished translation is submitted.
    QString TranslateURL;

    // Keeps the two storages (not owned).
    void InitStorage(TStorage* appStorage, TStorage* companyStorage);
    // Reads `cin` from the company storage, making a new one when it is
    // empty, and resolves the service addresses with the product storage.
    void LoadFromStorage();
    // A new installation identifier: 32 upper-case hexadecimal digits from
    // a random GUID, written to the company storage at once.
    void SetMachineID();
    // "Ledgerlift (0.1.0)": the window caption and application title.
    QString Caption() const;

    // The version compiled into the program.
    static QString BuildVersion();
    // `fileVersion`, followed by "-" and the start of the first line of
    // "origin.txt" in `executableFolder` when that file exists and its
    // line is not blank.
    static QString ComposeVersion(const QString& fileVersion, const QString& executableFolder);
    // Resolves every address as described at the top; `appStorage` may be
    // null (no settings file yet).
    void ResolveServiceAddresses(const TStorage* appStorage);

private:
    TStorage* FAppStorage = nullptr;
    TStorage* FCompanyStorage = nullptr;
};

// The process-wide descriptor, created on first use.
TMyApp& MyApp();
