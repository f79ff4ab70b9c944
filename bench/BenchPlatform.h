/*
 * Gives benchmarks a platform whose secrets, alerts, sounds and workspace answer at once with
 * fixed results, while settings and scheduling are real. BenchPlatform owns the services, and
 * platform() hands them over together with the resources and an empty data folder. Its members are
 * built in declaration order, and some are made from earlier ones, so that order matters.
 */
#pragma once

// Platform services that do nothing, so a benchmark measures only the work it names.
#include "platform/Alerts.h"
#include "platform/FolderPhotoLibrary.h"
#include "platform/JsonSettings.h"
#include "platform/Notifier.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "platform/Sounds.h"
#include "platform/Workspace.h"

#include <QTemporaryDir>

class NoSecrets final : public SecretStore {
public:
    // Nothing is kept: a lookup still answers NotFound after an add that reported Success.
    SecretResult lookup(const QString&, const QString&) override { return {SecretStatus::NotFound, {}, 0, {}}; }
    SecretResult add(const QString&, const QString&, const QByteArray&) override
    {
        return {SecretStatus::Success, {}, 0, {}};
    }
    SecretResult remove(const QString&, const QString&) override { return {SecretStatus::NotFound, {}, 0, {}}; }
};

class NoAlerts final : public Alerts {
public:
    AlertResponse runModal(const AlertRequest&) override { return {}; }
};

class NoSounds final : public Sounds {
public:
    bool play(const QString&, double) override { return true; }
    void stop() override {}
};

class NoWorkspace final : public Workspace {
public:
    bool open(const QUrl&) override { return true; }
};

// Real settings in a temporary folder and the real scheduler; everything else quiet, no data folder.
struct BenchPlatform {
    // Declared before settings, which takes its file path from it; destruction runs in reverse, so
    // the folder goes after settings.
    QTemporaryDir folder;
    JsonSettings settings{folder.filePath(QStringLiteral("settings.json"))};
    NoSecrets secrets;
    QtScheduler scheduler;
    NoAlerts alerts;
    NoSounds sounds;
    // Built from settings and alerts, so it stays below both.
    FolderPhotoLibrary photos{settings, alerts, QStringLiteral("/nonexistent")};
    NoWorkspace workspace;
    Notifier notifier;

    Platform platform(const Resources& resources = Resources::standard())
    {
        return Platform{settings, secrets, scheduler, alerts, sounds, photos, workspace, notifier, resources,
                        DataFolder(std::nullopt)};
    }
};
