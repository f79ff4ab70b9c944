/*
 * Checks which sound effects the model asks for, at what volume and in what order, by reading the
 * requests the fake sound player records. Tests start with all switches on and all files present,
 * then change one thing at a time. Settings changed after the game was made take effect at the
 * next sound. The record grows until it is cleared, so tests that count single effects clear it
 * first.
 */
#include "model/ModelTestSupport.h"

using namespace std::chrono_literals;

using SoundEffects = ModelTest;

TEST_F(SoundEffects, AnEffectPlaysOnlyWhenBothSwitchesAreExactlyOne)
{
    enableAllSounds();
    MemoryGame& g = makeGame();
    struct Case {
        // No value stands for a setting that is not stored at all.
        std::optional<qint64> master, effect;
        bool plays;
    };
    // A 2 counts as off just like a 0, so the switches are not read as "anything but zero".
    const Case cases[] = {
        {1, 1, true}, {1, 2, false}, {1, 0, false}, {0, 1, false}, {2, 1, false}, {std::nullopt, 1, false}, {1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : {std::pair{"PlaySounds", c.master}, std::pair{"PlaySoundsCardFlip", c.effect}}) {
            // All cases run on one game and one store, so an absent value must be removed actively
            // or the previous case's would remain.
            if (value)
                tp.settings.setInteger(QString::fromLatin1(key), *value);
            else
                tp.settings.remove(QString::fromLatin1(key));
        }
        tp.sounds.played.clear();
        g.playCardFlipSound();
        EXPECT_EQ(tp.sounds.played.size(), c.plays ? 1 : 0) << c.master.value_or(-1) << "/" << c.effect.value_or(-1);
    }
}

TEST_F(SoundEffects, EachEffectHasItsFileSwitchAndClampedVolume)
{
    enableAllSounds();
    MemoryGame& g = makeGame();
    struct Case {
        // A pointer to the member function lets one loop call every effect.
        void (MemoryGame::*play)();
        const char* file;
        const char* key;
    };
    const Case cases[] = {
        {&MemoryGame::playCardFlipSound, "card_flip", "PlaySoundsCardFlip"},
        {&MemoryGame::playCardDoneSound, "card_done", "PlaySoundsCardDone"},
        {&MemoryGame::playCardResetSound, "card_reset", "PlaySoundsCardReset"},
        {&MemoryGame::playDoneSound, "done", "PlaySoundsGameDone"},
        {&MemoryGame::playRematchRequestSound, "revanche_request", "PlaySoundsRematchRequest"},
        {&MemoryGame::playMessageReceivedSound, "message_received", "PlaySoundsMessageReceived"},
        {&MemoryGame::playAchievementSound, "got_achievement", "PlaySoundsAchievement"},
    };
    for (const Case& c : cases) {
        tp.sounds.played.clear();
        (g.*c.play)();
        ASSERT_EQ(tp.sounds.played.size(), 1) << c.file;
        EXPECT_EQ(tp.sounds.played[0].filePath, resources.filePath(QStringLiteral("Sounds/%1.mp3").arg(QLatin1String(c.file))));
        EXPECT_DOUBLE_EQ(tp.sounds.played[0].volume, 0.5);
        // Only this effect's switch goes off, so the second call must add nothing. It stays off
        // for the remaining cases, which still play and so depend on their own switches.
        tp.settings.setInteger(QString::fromLatin1(c.key), 0);
        (g.*c.play)();
        EXPECT_EQ(tp.sounds.played.size(), 1) << c.key;
    }

    // The loop above left this switch off.
    tp.settings.setInteger(QStringLiteral("PlaySoundsCardFlip"), 1);
    // The stored percentage is limited to 0 to 100 and divided by 100: 150 becomes 1.0, -20
    // becomes 0.0 and 7 becomes 0.07.
    for (const auto& [stored, volume] : {std::pair<qint64, double>{150, 1.0}, {-20, 0.0}, {50, 0.5}, {100, 1.0}, {7, 0.07}}) {
        tp.settings.setInteger(QStringLiteral("VolumeSound"), stored);
        tp.sounds.played.clear();
        g.playCardFlipSound();
        // Volume zero still reaches the player; silence is not the same as a switched-off effect.
        ASSERT_EQ(tp.sounds.played.size(), 1);
        EXPECT_DOUBLE_EQ(tp.sounds.played[0].volume, volume) << stored;
    }
    // Read as a number: a text holding one counts, anything else (or nothing) is silence.
    struct Stored {
        std::optional<QString> text;
        double volume;
    };
    // Spaces around the number are ignored and fractions kept. The text "inf" would convert to a
    // double, but it is not a usable volume and ends as silence.
    const Stored stored[] = {{QStringLiteral(" 75.5 "), 0.755}, {QStringLiteral("loud"), 0.0}, {QStringLiteral("inf"), 0.0}, {std::nullopt, 0.0}};
    for (const Stored& c : stored) {
        if (c.text)
            tp.settings.setText(QStringLiteral("VolumeSound"), *c.text);
        else
            tp.settings.remove(QStringLiteral("VolumeSound"));
        tp.sounds.played.clear();
        g.playCardFlipSound();
        ASSERT_EQ(tp.sounds.played.size(), 1);
        EXPECT_DOUBLE_EQ(tp.sounds.played[0].volume, c.volume) << c.text.value_or(QStringLiteral("absent")).toStdString();
    }
}

TEST_F(SoundEffects, AGameSoundsItsTurnsButNeverANewRound)
{
    enableAllSounds();
    // Six pictures make six pairs a round, so two rounds have 12 pairs.
    writeDeck(QStringLiteral("Kids"), 6);
    useDeck(QStringLiteral("Kids"));
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 2);
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    g.startNewGame();
    missOnce();
    // One call for each round, as clearBoard stops when the round changes.
    clearBoard();
    clearBoard();
    ASSERT_TRUE(g.gameCompleted());
    QStringList names;
    for (const FakeSounds::Played& p : tp.sounds.played) {
        const QString name = QFileInfo(p.filePath).baseName();
        if (name != QLatin1String("got_achievement")) // first games unlock achievements
            names.append(name);
    }
    // The miss gives two flips and a reset; the fourth sound is the first card of the next pair.
    EXPECT_EQ(names.mid(0, 4), (QStringList{QStringLiteral("card_flip"), QStringLiteral("card_flip"), QStringLiteral("card_reset"),
                                           QStringLiteral("card_flip")}));
    EXPECT_EQ(names.count(QStringLiteral("card_done")), 12);
    // Two flips for each of the 12 pairs and two for the miss.
    EXPECT_EQ(names.count(QStringLiteral("card_flip")), 26);
    EXPECT_EQ(names.count(QStringLiteral("done")), 1);
    EXPECT_EQ(names.last(), QStringLiteral("done"));
    // Its switch is on and its file exists, so the model itself does not ask for it.
    EXPECT_FALSE(names.contains(QStringLiteral("card_next_round")));
}

TEST_F(SoundEffects, AMissingOrUnplayableFileIsOnlyAConsoleLine)
{
    enableAllSounds();
    QFile::remove(resources.filePath(QStringLiteral("Sounds/done.mp3")));
    writeDeck(QStringLiteral("Kids"), 6);
    useDeck(QStringLiteral("Kids"));
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    g.startNewGame();
    {
        // The inner scope ends this capture before the second one below begins, since both use the
        // same static pointer.
        ConsoleCapture console;
        clearBoard();
        // The last match asks for the missing file. Other lines may be logged along the way, so
        // only this one is looked for.
        EXPECT_TRUE(console.lines().contains(QStringLiteral("Sounddatei Sounds/done.mp3 nicht gefunden")));
    }
    // The missing sound must not keep the game from finishing.
    EXPECT_TRUE(g.gameCompleted());
    EXPECT_FALSE(tp.sounds.played.isEmpty());
    EXPECT_NE(QFileInfo(tp.sounds.played.last().filePath).baseName(), QStringLiteral("done"));

    // Now the file is there but the player refuses it, which takes a different path to a different
    // message.
    tp.sounds.playable = false;
    ConsoleCapture console;
    g.playCardResetSound();
    ASSERT_EQ(console.lines().size(), 1);
    // Only the beginning is compared, which leaves the reason after the colon open.
    EXPECT_TRUE(console.lines()[0].startsWith(QStringLiteral("Fehler beim Abspielen von Sounds/card_reset.mp3: ")));
}
