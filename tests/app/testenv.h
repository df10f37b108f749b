#pragma once
// Process-wide settings that app tests change and must put back: environment
// variables, XDG_CONFIG_HOME above all.

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

// Sets or removes environment variables and restores every one it touched
// when it goes out of scope.
class TEnvGuard {
public:
    TEnvGuard() = default;
    TEnvGuard(const TEnvGuard&) = delete;
    TEnvGuard& operator=(const TEnvGuard&) = delete;
    ~TEnvGuard()
    {
        for (auto it = FSaved.crbegin(); it != FSaved.crend(); ++it) {
            if (it->wasSet)
                qputenv(it->name.constData(), it->value);
            else
                qunsetenv(it->name.constData());
        }
    }
    void Set(const char* name, const QByteArray& value)
    {
        Remember(name);
        qputenv(name, value);
    }
    void Unset(const char* name)
    {
        Remember(name);
        qunsetenv(name);
    }

private:
    struct TSaved {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };
    void Remember(const char* name) { FSaved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)}); }
    QList<TSaved> FSaved;
};

// A fresh application-data folder: XDG_CONFIG_HOME points at a temporary
// folder for the life of the object.
class TConfigHome {
public:
    TConfigHome() { FEnv.Set("XDG_CONFIG_HOME", FDir.path().toUtf8()); }
    bool IsValid() const { return FDir.isValid(); }
    // The folder with a trailing "/".
    QString Folder() const { return FDir.path() + u'/'; }

private:
    QTemporaryDir FDir;
    TEnvGuard FEnv;
};
