/*
 * Drives modal alerts from inside their own event loop. Since runModal() comes back only once the
 * alert is answered, each test first registers a check with whenAlertShows(), then fills an
 * AlertRequest and calls runModal(). The check runs from a timer during that call, inspects the
 * widgets and presses a button or key, which lets the call return. The response is compared
 * afterwards; its index is the button's position in the request.
 */
#include "platform/ui/MessageBoxAlerts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the check on the alert once it is up, then the check presses a button.
void whenAlertShows(std::function<void(QWidget&)> check)
{
    // The application owns the timer, so it is freed at exit even if no alert ever shows up.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check = std::move(check)] {
        if (QWidget* alert = QApplication::activeModalWidget()) {
            // Stopping before the check runs keeps a later tick from running it twice on the same
            // alert. The deletion has to be deferred, because deleting the timer here would
            // destroy the lambda, and the check it holds, while both are still running.
            poll->deleteLater();
            poll->stop();
            check(*alert);
        }
    });
    poll->start(10);
}

QPushButton* button(QWidget& alert, const QString& title)
{
    // Titles are compared exactly and the first match wins; nullptr means that no button has this
    // title.
    for (QPushButton* b : alert.findChildren<QPushButton*>())
        if (b->text() == title)
            return b;
    return nullptr;
}

} // namespace

TEST(MessageBoxAlerts, ShowsPlainTextWarningAndAnswersThePressedButton)
{
    MessageBoxAlerts alerts;
    bool checked = false;
    whenAlertShows([&](QWidget& alert) {
        auto* box = qobject_cast<QMessageBox*>(&alert);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        int textLabels = 0;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            // The label that holds the icon has no text and must not count toward the two expected
            // below.
            if (label->text().isEmpty())
                continue;
            ++textLabels;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
        EXPECT_EQ(textLabels, 2) << "message and informative text";
        EXPECT_EQ(box->defaultButton(), button(alert, QStringLiteral("Join")));
        checked = true;
        button(alert, QStringLiteral("Cancel"))->click();
    });
    AlertRequest request;
    request.message = QStringLiteral("<b>Room</b> from a player");
    request.informativeText = QStringLiteral("<img src=x>");
    request.buttons = {QStringLiteral("Join"), QStringLiteral("Cancel")};
    // Index 1 is "Cancel", the second entry of request.buttons.
    EXPECT_EQ(alerts.runModal(request).buttonIndex, 1);
    EXPECT_TRUE(checked);
}

TEST(MessageBoxAlerts, IsWindowModalOverItsWindow)
{
    QWidget window;
    window.show();
    // The alerts get a child widget, while the check expects the top-level window around it as the
    // parent.
    auto* inner = new QWidget(&window);
    MessageBoxAlerts alerts(inner);
    whenAlertShows([&](QWidget& alert) {
        EXPECT_EQ(alert.windowModality(), Qt::WindowModal);
        EXPECT_EQ(alert.parentWidget(), &window);
        button(alert, QStringLiteral("ok"))->click();
    });
    AlertRequest request;
    request.message = QStringLiteral("Hi");
    request.buttons = {QStringLiteral("ok")};
    EXPECT_EQ(alerts.runModal(request), (AlertResponse{0, QString()}));
}

TEST(MessageBoxAlerts, TextFieldAlertReturnsTheTypedText)
{
    struct Case {
        const char* press;
        int index;
    };
    // The typed text must come back with either button: "Cancel" gives index 1 together with "Bob
    // <i>", so a caller has to look at the index to tell whether the input was confirmed.
    for (const Case& c : {Case{"Save", 0}, Case{"Cancel", 1}}) {
        MessageBoxAlerts alerts;
        whenAlertShows([&](QWidget& alert) {
            auto* field = alert.findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), QStringLiteral("Anna"));
            EXPECT_EQ(field->placeholderText(), QStringLiteral("Name"));
            for (QLabel* label : alert.findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue; // the icon
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            }
            // With everything selected, the keystrokes replace "Anna" wherever the cursor stood.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("Bob <i>"));
            button(alert, QString::fromLatin1(c.press))->click();
        });
        AlertRequest request;
        request.message = QStringLiteral("Your name");
        request.buttons = {QStringLiteral("Save"), QStringLiteral("Cancel")};
        request.textField = QStringLiteral("Anna");
        request.textFieldPlaceholder = QStringLiteral("Name");
        EXPECT_EQ(alerts.runModal(request), (AlertResponse{c.index, QStringLiteral("Bob <i>")})) << c.press;
    }
}

TEST(MessageBoxAlerts, EnterPressesTheFirstButton)
{
    MessageBoxAlerts alerts;
    // The key goes to the text field, not to a button, so index 0 shows that the alert turns it
    // into a press of "Join".
    whenAlertShows([](QWidget& alert) { QTest::keyClick(alert.findChild<QLineEdit*>(), Qt::Key_Return); });
    AlertRequest request;
    request.message = QStringLiteral("Invite code");
    request.buttons = {QStringLiteral("Join"), QStringLiteral("Cancel")};
    request.textField = QStringLiteral("ABC");
    EXPECT_EQ(alerts.runModal(request), (AlertResponse{0, QStringLiteral("ABC")}));
}
