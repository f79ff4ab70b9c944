/*
 * Checks how the preferences panel reads stored settings when it opens and what it writes when its
 * controls are used. The MemorySettings store is filled before the panel is constructed, because
 * the initial control states and the missing per-sound defaults are settled at that point. The
 * tests then operate the controls and read the same store. A switch counts as on for the integer
 * 1, so a stored 2 appears unchecked and stays in the store until a click replaces it.
 */
#include "app/Preferences.h"
#include "platform/MemorySettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace {
// Opens a panel on a fresh store that holds the given volume, or no volume at all for nullopt.
// Store and panel end with the call, so the results leave as a string and an optional plain
// integer.
QString volumeShownFor(std::optional<SettingValue> stored, int* sliderValue = nullptr)
{
    MemorySettings settings;
    if (stored)
        settings.setValue(QStringLiteral("VolumeSound"), *stored);
    Preferences preferences(settings);
    if (sliderValue)
        *sliderValue = int(preferences.volumeSliderPosition());
    return preferences.volumeValueLabel()->text();
}
} // namespace

TEST(Preferences, StoredVolumeIsTruncatedAndClamped)
{
    struct Case {
        std::optional<SettingValue> stored;
        int slider;
        const char* label;
    };
    // 150 is clamped to 100 and -5 to 0. Text is read as a number and cut, so 37.9 gives 37 and
    // not 38. Text that is no number gives 0, while a missing value gives the default of 50.
    const Case cases[] = {
        {SettingValue(qint64(150)), 100, "100%"},
        {SettingValue(qint64(-5)), 0, "0%"},
        {SettingValue(QStringLiteral("37.9")), 37, "37%"},
        {std::nullopt, 50, "50%"},
        {SettingValue(QStringLiteral("loud")), 0, "0%"},
    };
    for (const auto& c : cases) {
        // The value -1 lies outside the slider's range, so a position that was not filled in
        // cannot match a case by accident.
        int slider = -1;
        EXPECT_EQ(volumeShownFor(c.stored, &slider), QString::fromLatin1(c.label));
        EXPECT_EQ(slider, c.slider);
    }
}

TEST(Preferences, MovingTheSliderSnapsAndStoresTheRoundedValue)
{
    MemorySettings settings;
    settings.setInteger(QStringLiteral("PlaySounds"), 1);
    Preferences preferences(settings);
    EXPECT_FALSE(settings.contains(QStringLiteral("VolumeSound"))) << "opening writes no volume";
    // Unlike reading a stored value, moving the slider rounds: 72.6 becomes 73. The slider snaps
    // to that number as well, so position, label and store agree.
    preferences.setVolumeSliderPosition(72.6);
    EXPECT_EQ(settings.integerValue(QStringLiteral("VolumeSound")), 73);
    EXPECT_DOUBLE_EQ(preferences.volumeSliderPosition(), 73.0);
    EXPECT_EQ(preferences.volumeValueLabel()->text(), QStringLiteral("73%"));
}

TEST(Preferences, PerSoundDefaultsAreRegisteredOnlyWhenAbsent)
{
    MemorySettings settings;
    // The first two keys hold integers and the third holds text. Presence alone keeps the default
    // of 1 from being written, whatever the value or its type.
    settings.setInteger(QStringLiteral("PlaySoundsCardFlip"), 0);
    settings.setInteger(QStringLiteral("PlaySoundsCardDone"), 2);
    settings.setText(QStringLiteral("PlaySoundsGameDone"), QStringLiteral("1"));
    Preferences preferences(settings);

    EXPECT_EQ(settings.integerValue(QStringLiteral("PlaySoundsCardFlip")), 0);
    EXPECT_FALSE(preferences.featureCheckbox(QStringLiteral("PlaySoundsCardFlip"))->isChecked());
    EXPECT_EQ(settings.integerValue(QStringLiteral("PlaySoundsCardDone")), 2);
    EXPECT_FALSE(preferences.featureCheckbox(QStringLiteral("PlaySoundsCardDone"))->isChecked());
    EXPECT_EQ(settings.textValue(QStringLiteral("PlaySoundsGameDone")), QStringLiteral("1")) << "a value of another type stays";
    EXPECT_EQ(settings.integerValue(QStringLiteral("PlaySoundsCardReset")), 1);
    EXPECT_TRUE(preferences.featureCheckbox(QStringLiteral("PlaySoundsCardReset"))->isChecked());
    for (const auto& feature : Preferences::soundFeatures())
        EXPECT_TRUE(settings.contains(QString::fromLatin1(feature.key))) << feature.key;
}

TEST(Preferences, MasterSwitchEnablesTheSoundControlsAndIsStored)
{
    MemorySettings settings;
    settings.setInteger(QStringLiteral("PlaySounds"), 0);
    Preferences preferences(settings);
    EXPECT_FALSE(preferences.volumeSlider()->isEnabled());
    for (const auto& feature : Preferences::soundFeatures())
        EXPECT_FALSE(preferences.featureCheckbox(QString::fromLatin1(feature.key))->isEnabled());
    // The colour is kept from the off state for a later comparison, so the test requires a visible
    // difference without fixing either colour.
    const QColor offColour = preferences.soundsSectionLabel()->palette().color(QPalette::WindowText);

    preferences.masterSoundCheckbox()->click();
    EXPECT_EQ(settings.integerValue(QStringLiteral("PlaySounds")), 1);
    EXPECT_TRUE(preferences.volumeSlider()->isEnabled());
    for (const auto& feature : Preferences::soundFeatures())
        EXPECT_TRUE(preferences.featureCheckbox(QString::fromLatin1(feature.key))->isEnabled());
    EXPECT_NE(preferences.soundsSectionLabel()->palette().color(QPalette::WindowText), offColour);

    // The per-sound values survive the master switch going off.
    preferences.featureCheckbox(QStringLiteral("PlaySoundsCardFlip"))->click();
    // The key was missing at the start and received its default of 1, so this click turns it to 0.
    // That 0 has to outlast the master switch.
    EXPECT_EQ(settings.integerValue(QStringLiteral("PlaySoundsCardFlip")), 0);
    preferences.masterSoundCheckbox()->click();
    EXPECT_EQ(settings.integerValue(QStringLiteral("PlaySounds")), 0);
    EXPECT_EQ(settings.integerValue(QStringLiteral("PlaySoundsCardFlip")), 0);
}

TEST(Preferences, FullScreenCheckboxStoresTheSwitch)
{
    MemorySettings settings;
    settings.setInteger(QStringLiteral("LaunchInFullscreen"), 2);
    Preferences preferences(settings);
    EXPECT_FALSE(preferences.launchFullscreenCheckbox()->isChecked());
    // The box starts unchecked, so the first click checks it and replaces the 2 with 1, and the
    // second writes 0.
    preferences.launchFullscreenCheckbox()->click();
    EXPECT_EQ(settings.integerValue(QStringLiteral("LaunchInFullscreen")), 1);
    preferences.launchFullscreenCheckbox()->click();
    EXPECT_EQ(settings.integerValue(QStringLiteral("LaunchInFullscreen")), 0);
}
