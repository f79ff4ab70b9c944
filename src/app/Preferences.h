#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;
class Settings;

// The preferences window's content: sound switches, volume and the full-screen start.
// Every change is stored at once; the controls read the settings once, when built.
class Preferences final : public QWidget {
    Q_OBJECT
public:
    struct SoundFeature {
        const char* key;
        const char* titleKey;
    };
    static const QList<SoundFeature>& soundFeatures();

    explicit Preferences(Settings& settings, QWidget* parent = nullptr);

    // The slider works in hundredths so that it can stand between whole values, as a dragged slider does.
    static constexpr int sliderScale = 100;
    void setVolumeSliderPosition(double value); // moves the slider as a drag would (tests use it)
    double volumeSliderPosition() const;

    QCheckBox* masterSoundCheckbox() const { return m_masterSoundCheckbox; }
    QCheckBox* launchFullscreenCheckbox() const { return m_launchFullscreenCheckbox; }
    QCheckBox* featureCheckbox(const QString& key) const { return m_featureCheckboxes.value(key); }
    QSlider* volumeSlider() const { return m_volumeSlider; }
    QLabel* volumeValueLabel() const { return m_volumeValueLabel; }
    QLabel* soundsSectionLabel() const { return m_soundsSectionLabel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUI();
    void loadSettings();
    void registerDefaultFeatureValuesIfNeeded();
    void loadFeatureCheckboxStates();
    void updateVolumeLabel();
    void updateSoundUIState();

    void playSoundsChanged();
    void featureSoundChanged(QCheckBox* sender);
    void volumeSliderChanged();
    void launchFullscreenChanged();

    Settings& m_settings;
    QLabel* m_titleLabel = nullptr;
    QCheckBox* m_masterSoundCheckbox = nullptr;
    QLabel* m_soundsSectionLabel = nullptr;
    QLabel* m_volumeTitleLabel = nullptr;
    QLabel* m_volumeValueLabel = nullptr;
    QSlider* m_volumeSlider = nullptr;
    QCheckBox* m_launchFullscreenCheckbox = nullptr;
    QHash<QString, QCheckBox*> m_featureCheckboxes;
};
