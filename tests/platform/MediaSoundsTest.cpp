/*
 * Checks which files a sound player accepts, using short tones that the fixture makes with the sox
 * command before each test. The first two tests call the player in this process and look at the
 * returned flag, not at whether anything is heard. The last one hands the work to the probe
 * program, so that the changed environment affects only that process.
 */
#include "platform/MediaSounds.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MediaSoundsTest : public ::testing::Test {
protected:
    // Makes 0.3 seconds of a 440 Hz mono sine in two formats, which sox picks from the file
    // extension. A sox that cannot be started gives a negative return code, so that also fails
    // here and the test body is not run.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"tone.wav", "tone.mp3"}) {
            const QString file = dir.filePath(QString::fromLatin1(name));
            const int rc = QProcess::execute(QStringLiteral("sox"),
                                             {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                              QStringLiteral("-c"), QStringLiteral("1"), file, QStringLiteral("synth"),
                                              QStringLiteral("0.3"), QStringLiteral("sine"), QStringLiteral("440")});
            ASSERT_EQ(rc, 0) << "sox could not make " << name;
        }
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(MediaSoundsTest, PlaysFilesOneAfterAnother)
{
    MediaSounds sounds;
    EXPECT_TRUE(sounds.play(file("tone.wav"), 0.5));
    EXPECT_TRUE(sounds.play(file("tone.mp3"), 2.0)) << "the second sound cuts the first off";
    QTest::qWait(100); // let the backend start; nothing waits for the sound to end
    EXPECT_TRUE(sounds.play(file("tone.wav"), -1.0));
    sounds.stop();
    sounds.stop();
}

TEST_F(MediaSoundsTest, RefusesWhatIsNoReadableFile)
{
    MediaSounds sounds;
    EXPECT_FALSE(sounds.play(file("missing.mp3"), 1.0));
    // A directory exists, so a check for mere existence would not refuse it.
    EXPECT_FALSE(sounds.play(dir.path(), 1.0));
    EXPECT_FALSE(sounds.play(QString(), 1.0));
    sounds.stop(); // nothing played yet
    EXPECT_TRUE(sounds.play(file("tone.mp3"), 1.0));
    EXPECT_FALSE(sounds.play(file("missing.mp3"), 1.0));
}

TEST_F(MediaSoundsTest, WithoutASoundServerNothingCrashes)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing creates this socket, and XDG_RUNTIME_DIR moves to the same directory so that no
    // default socket is found either.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir.filePath(QStringLiteral("no-server")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(PLATFORM_PROBE), {QStringLiteral("sound"), file("tone.mp3")});
    ASSERT_TRUE(probe.waitForFinished(60000)) << "playing without a sound server hung";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.exitCode(), 0);
    // The probe prints this before it enters its event loop, so play() must return true even
    // without a server; the exit checks cover the two seconds after it.
    EXPECT_EQ(probe.readAllStandardOutput(), QByteArray("played\n"));
}
