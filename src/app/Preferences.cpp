/*
 * Builds the preference controls, fills them from the settings and writes each later change
 * straight back. The controls must exist before loading starts, and the order of connecting
 * matters: the feature boxes are wired while being built and so are filled with their signals
 * blocked, while the other controls are wired after they have been filled. The volume slider runs
 * in fractions of a percent, but each move is snapped to a whole percent, which is what gets
 * stored and shown.
 */
#include "app/Preferences.h"

#include "app/DashboardStyle.h"

#include "platform/Localization.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The switches are written as 1 or 0, and on loading only exactly 1 counts as on.
const QString kPlaySounds = QStringLiteral("PlaySounds");
const QString kVolume = QStringLiteral("VolumeSound");
const QString kLaunchFullscreen = QStringLiteral("LaunchInFullscreen");

// Halves away from zero.
int roundedVolume(double value)
{
    return int(std::lround(value));
}

// A stored volume as a number: integers as they are, texts parsed; anything else or unparsable is 0.
double storedNumber(const Settings& settings, const QString& key)
{
    if (const auto integer = settings.integerValue(key))
        return double(*integer);
    if (const auto text = settings.textValue(key)) {
        bool ok = false;
        const double parsed = text->trimmed().toDouble(&ok);
        return ok && std::isfinite(parsed) ? parsed : 0.0;
    }
    return 0.0;
}
} // namespace

const QList<Preferences::SoundFeature>& Preferences::soundFeatures()
{
    // Built on the first call and shared from then on. The order here is the order of the
    // checkboxes, and the first text of an entry is both its settings key and its checkbox's
    // object name.
    static const QList<SoundFeature> features{
        {"PlaySoundsCardFlip", "preferences_sound_card_flip"},
        {"PlaySoundsCardReset", "preferences_sound_card_reset"},
        {"PlaySoundsCardDone", "preferences_sound_card_done"},
        {"PlaySoundsNextRound", "preferences_sound_next_round"},
        {"PlaySoundsGameDone", "preferences_sound_game_done"},
        {"PlaySoundsMessageReceived", "preferences_sound_message_received"},
        {"PlaySoundsAchievement", "preferences_sound_achievement"},
        {"PlaySoundsRematchRequest", "preferences_sound_rematch_request"},
    };
    return features;
}

Preferences::Preferences(Settings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    buildUI();
    loadSettings();
}

void Preferences::buildUI()
{
    setWindowTitle(Localization::text("settings_title"));
    resize(460, 360);

    m_titleLabel = new QLabel(Localization::text("settings_title"), this);
    m_titleLabel->setFont(DashboardStyle::pointFont(22, QFont::DemiBold));
    m_masterSoundCheckbox = new QCheckBox(Localization::text("preferences_play_sounds"), this);
    m_masterSoundCheckbox->setFont(DashboardStyle::pointFont(13, QFont::DemiBold));
    m_soundsSectionLabel = new QLabel(Localization::text("preferences_sound_features"), this);
    m_soundsSectionLabel->setFont(DashboardStyle::pointFont(13, QFont::Medium));
    m_volumeTitleLabel = new QLabel(Localization::text("preferences_volume"), this);
    m_volumeTitleLabel->setFont(DashboardStyle::pointFont(13, QFont::Medium));
    m_volumeValueLabel = new QLabel(this);
    m_volumeValueLabel->setFont(DashboardStyle::pointFont(13, QFont::Normal));
    m_volumeValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_volumeValueLabel->setFixedWidth(48);
    m_volumeSlider = new QSlider(Qt::Horizontal, this);
    // One percent is 100 slider steps, so the range is 0 to 10000 and an arrow key moves by one
    // whole percent.
    m_volumeSlider->setRange(0, 100 * sliderScale);
    m_volumeSlider->setTickPosition(QSlider::TicksBelow);
    m_volumeSlider->setTickInterval(10 * sliderScale); // eleven marks
    m_volumeSlider->setSingleStep(sliderScale);
    m_volumeSlider->setPageStep(10 * sliderScale);
    m_volumeSlider->setValue(50 * sliderScale);
    m_volumeSlider->setFixedWidth(190);
    m_launchFullscreenCheckbox = new QCheckBox(Localization::text("preferences_launch_fullscreen"), this);

    auto* featureStack = new QVBoxLayout;
    featureStack->setSpacing(8);
    for (const auto& feature : soundFeatures()) {
        auto* box = new QCheckBox(Localization::text(feature.titleKey), this);
        const QString key = QString::fromLatin1(feature.key);
        // The object name carries the settings key to featureSoundChanged, which has only the box
        // to go by.
        box->setObjectName(key);
        m_featureCheckboxes.insert(key, box);
        featureStack->addWidget(box, 0, Qt::AlignLeft);
        connect(box, &QCheckBox::toggled, this, [this, box] { featureSoundChanged(box); });
    }

    auto* volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(12);
    volumeRow->addWidget(m_volumeTitleLabel);
    volumeRow->addWidget(m_volumeSlider);
    volumeRow->addWidget(m_volumeValueLabel);
    volumeRow->addStretch(1);

    auto* fullscreenRow = new QHBoxLayout;
    fullscreenRow->setSpacing(12);
    fullscreenRow->addWidget(m_launchFullscreenCheckbox);
    fullscreenRow->addStretch(1);

    auto* contentStack = new QVBoxLayout(this);
    contentStack->setContentsMargins(20, 20, 20, 20);
    contentStack->setSpacing(16);
    contentStack->addWidget(m_titleLabel, 0, Qt::AlignLeft);
    contentStack->addWidget(m_masterSoundCheckbox, 0, Qt::AlignLeft);
    contentStack->addWidget(m_soundsSectionLabel, 0, Qt::AlignLeft);
    contentStack->addLayout(featureStack);
    contentStack->addLayout(volumeRow);
    contentStack->addLayout(fullscreenRow);
    contentStack->addStretch(1);
}

void Preferences::loadSettings()
{
    m_masterSoundCheckbox->setChecked(m_settings.integer(kPlaySounds) == 1);
    m_launchFullscreenCheckbox->setChecked(m_settings.integer(kLaunchFullscreen) == 1);

    // Only a missing key gives 50, and that default is not stored. A stored "72.9" is cut to 72
    // and 150 is limited to 100, while unreadable text counts as 0.
    double volume = 50;
    if (m_settings.contains(kVolume))
        volume = std::clamp(std::trunc(storedNumber(m_settings, kVolume)), 0.0, 100.0);
    m_volumeSlider->setValue(int(volume) * sliderScale);

    // The defaults have to be written before the boxes are read, so that a feature without a
    // stored value comes up ticked.
    registerDefaultFeatureValuesIfNeeded();
    loadFeatureCheckboxStates();
    // No signal has reached the handlers yet, so the label and the enabled states are brought up
    // to date by hand.
    updateVolumeLabel();
    updateSoundUIState();

    // Connected after filling, so loading writes nothing but the registered defaults.
    connect(m_masterSoundCheckbox, &QCheckBox::toggled, this, &Preferences::playSoundsChanged);
    connect(m_launchFullscreenCheckbox, &QCheckBox::toggled, this, &Preferences::launchFullscreenChanged);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &Preferences::volumeSliderChanged);
}

void Preferences::registerDefaultFeatureValuesIfNeeded()
{
    for (const auto& feature : soundFeatures()) {
        const QString key = QString::fromLatin1(feature.key);
        // A stored 0 counts as present, so a feature the user switched off stays off.
        if (!m_settings.contains(key))
            m_settings.setInteger(key, 1);
    }
}

void Preferences::loadFeatureCheckboxStates()
{
    for (auto it = m_featureCheckboxes.cbegin(); it != m_featureCheckboxes.cend(); ++it) {
        // The box is already connected to featureSoundChanged, so ticking it unblocked would write
        // the value just read back to the settings.
        const QSignalBlocker blocker(it.value());
        it.value()->setChecked(m_settings.integer(it.key()) == 1);
    }
}

void Preferences::updateVolumeLabel()
{
    m_volumeValueLabel->setText(QStringLiteral("%1%").arg(roundedVolume(volumeSliderPosition())));
}

// Switching the master sound off greys the volume and feature controls but leaves their ticks,
// position and stored values alone, so switching it on again brings back the same choices.
void Preferences::updateSoundUIState()
{
    const bool on = m_masterSoundCheckbox->isChecked();
    m_volumeSlider->setEnabled(on);
    for (QCheckBox* box : std::as_const(m_featureCheckboxes))
        box->setEnabled(on);
    QPalette palette = m_soundsSectionLabel->palette();
    const QPalette::ColorGroup group = on ? QPalette::Active : QPalette::Disabled;
    const QColor colour = on ? palette.color(QPalette::Active, QPalette::PlaceholderText)
                             : palette.color(group, QPalette::WindowText);
    palette.setColor(QPalette::WindowText, colour);
    m_soundsSectionLabel->setPalette(palette);
}

void Preferences::playSoundsChanged()
{
    m_settings.setInteger(kPlaySounds, m_masterSoundCheckbox->isChecked() ? 1 : 0);
    updateSoundUIState();
}

void Preferences::featureSoundChanged(QCheckBox* sender)
{
    const QString key = sender->objectName();
    // The object name is the settings key, so without one there is nowhere to store the state.
    if (key.isEmpty())
        return;
    m_settings.setInteger(key, sender->isChecked() ? 1 : 0);
}

// Snaps the slider to the nearest whole percent: raw 7240 is 72.4, rounds to 72 and puts the
// slider at 7200, while 7250 goes to 7300.
void Preferences::volumeSliderChanged()
{
    const int volume = roundedVolume(volumeSliderPosition());
    {
        // Moving the slider from its own handler would emit valueChanged and enter this method
        // again.
        const QSignalBlocker blocker(m_volumeSlider);
        m_volumeSlider->setValue(volume * sliderScale);
    }
    m_settings.setInteger(kVolume, volume);
    updateVolumeLabel();
}

void Preferences::launchFullscreenChanged()
{
    m_settings.setInteger(kLaunchFullscreen, m_launchFullscreenCheckbox->isChecked() ? 1 : 0);
}

void Preferences::setVolumeSliderPosition(double value)
{
    // 72.4 becomes raw 7240. If that changes the value, volumeSliderChanged runs before setValue
    // returns, so volumeSliderPosition then reports 72.
    m_volumeSlider->setValue(int(std::lround(value * sliderScale)));
}

double Preferences::volumeSliderPosition() const
{
    return double(m_volumeSlider->value()) / sliderScale;
}

void Preferences::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // This widget may sit inside another window, and the title set while building reaches only the
    // widget itself. By the time it is shown, the window that holds it is known.
    if (window())
        window()->setWindowTitle(Localization::text("settings_title"));
}
