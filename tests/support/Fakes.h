#pragma once

#include "platform/Alerts.h"
#include "platform/Notifier.h"
#include "platform/PhotoLibrary.h"
#include "platform/SecretStore.h"
#include "platform/Sounds.h"
#include "platform/Workspace.h"

#include <QHash>
#include <QList>
#include <QUrl>

#include <deque>
#include <functional>

// Records alerts and answers them from a queue (button 0 when the queue is empty).
class FakeAlerts final : public Alerts {
public:
    AlertResponse runModal(const AlertRequest& request) override
    {
        shown.append(request);
        // Runs after the request is recorded and before the answer is picked, so the callback can
        // inspect the dialog's moment and still queue the answer for it.
        if (onShow)
            onShow(request);
        if (answers.empty())
            return {};
        AlertResponse r = answers.front();
        answers.pop_front();
        return r;
    }
    QList<AlertRequest> shown;
    std::deque<AlertResponse> answers;
    std::function<void(const AlertRequest&)> onShow;
};

// Records what would be played.
class FakeSounds final : public Sounds {
public:
    struct Played {
        QString filePath;
        double volume;
        bool operator==(const Played&) const = default;
    };
    bool play(const QString& filePath, double volume) override
    {
        // Recorded even when playable is false, so a test sees the attempt as well as the refusal.
        played.append({filePath, volume});
        return playable;
    }
    void stop() override { ++stops; }
    QList<Played> played;
    bool playable = true;
    int stops = 0;
};

// Records each URL, also when succeeds is false and the caller is told that opening failed.
class FakeWorkspace final : public Workspace {
public:
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return succeeds;
    }
    QList<QUrl> opened;
    bool succeeds = true;
};

// An in-memory secret store with failure injection.
class MemorySecretStore final : public SecretStore {
public:
    SecretResult lookup(const QString& service, const QString& account) override
    {
        if (failLookup)
            return {SecretStatus::Error, {}, -1, QStringLiteral("lookup refused")};
        const auto it = items.constFind(keyOf(service, account));
        if (it == items.cend())
            return {SecretStatus::NotFound, {}, 0, {}};
        return {SecretStatus::Success, *it, 0, {}};
    }
    SecretResult add(const QString& service, const QString& account, const QByteArray& secret) override
    {
        // Counts attempts, including those that are refused or meet a duplicate.
        ++adds;
        if (failAdd)
            return {SecretStatus::Error, {}, -1, QStringLiteral("add refused")};
        const QString key = keyOf(service, account);
        // An existing secret is left as it is; replacing one takes a remove first.
        if (items.contains(key))
            return {SecretStatus::Duplicate, {}, 0, {}};
        items.insert(key, secret);
        return {SecretStatus::Success, {}, 0, {}};
    }
    SecretResult remove(const QString& service, const QString& account) override
    {
        ++removes;
        if (failRemove)
            return {SecretStatus::Error, {}, -1, QStringLiteral("delete refused")};
        // Removing an absent key reports NotFound and not an error, which callers can tell apart
        // by status.
        return items.remove(keyOf(service, account)) ? SecretResult{SecretStatus::Success, {}, 0, {}}
                                                     : SecretResult{SecretStatus::NotFound, {}, 0, {}};
    }
    // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share the
    // key "abc".
    static QString keyOf(const QString& service, const QString& account) { return service + QLatin1Char('\n') + account; }

    QHash<QString, QByteArray> items;
    bool failLookup = false;
    bool failAdd = false;
    bool failRemove = false;
    int adds = 0;
    int removes = 0;
};
