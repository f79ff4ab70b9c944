/*
 * Shows an alert request as a blocking dialog and reports which button ended it. runModal() picks
 * the window to attach to and sends requests with a text field to a hand-built dialog, the others
 * to QMessageBox. Both paths keep the buttons in a list in request order, and indexOf() turns the
 * clicked one into its position there, whatever order the platform draws them in.
 */
#include "platform/ui/MessageBoxAlerts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QMessageBox::Icon iconFor(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Warning:
        return QMessageBox::Warning;
    case AlertStyle::Informational:
        return QMessageBox::Information;
    case AlertStyle::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::Warning;
}

QStyle::StandardPixmap pixmapFor(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Warning:
        return QStyle::SP_MessageBoxWarning;
    case AlertStyle::Informational:
        return QStyle::SP_MessageBoxInformation;
    case AlertStyle::Critical:
        return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxWarning;
}

// An alert always has a button; without one it gets "OK".
QStringList buttonsOf(const AlertRequest& request)
{
    return request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
}

void makeModal(QWidget& dialog, QWidget* parent)
{
    // Window modality needs a window to block; without a parent the whole application is blocked
    // instead.
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

// Closing an alert without a button answers with the last button, the least committing choice.
int indexOf(const QList<QAbstractButton*>& buttons, const QAbstractButton* clicked)
{
    const auto index = buttons.indexOf(clicked);
    return index >= 0 ? int(index) : int(buttons.size()) - 1;
}

} // namespace

AlertResponse MessageBoxAlerts::runModal(const AlertRequest& request)
{
    // m_parent may be an inner widget, and it becomes null by itself once that widget is
    // destroyed.
    QWidget* parent = m_parent ? m_parent->window() : nullptr;
    return request.textField ? runTextFieldDialog(request, parent) : runMessageBox(request, parent);
}

AlertResponse MessageBoxAlerts::runMessageBox(const AlertRequest& request, QWidget* parent)
{
    QMessageBox box(parent);
    makeModal(box, parent);
    box.setIcon(iconFor(request.style));
    // With the default format Qt would guess, and a message containing tags could be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.message);
    box.setInformativeText(request.informativeText);
    // The informative text has a label of its own; it must not guess rich text either.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);

    QList<QAbstractButton*> buttons;
    // All buttons share one role, so the role cannot tell them apart; only the list position does.
    for (const QString& title : buttonsOf(request))
        buttons.append(box.addButton(title, QMessageBox::AcceptRole));
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    if (buttons.size() == 1)
        box.setEscapeButton(buttons.first());
    box.exec();
    return AlertResponse{indexOf(buttons, box.clickedButton()), QString()};
}

// Needs request.textField to be set, which runModal() checks. The widgets are freed together with
// the dialog, their parent.
AlertResponse MessageBoxAlerts::runTextFieldDialog(const AlertRequest& request, QWidget* parent)
{
    QDialog dialog(parent);
    makeModal(dialog, parent);
    dialog.setWindowTitle(QStringLiteral(" "));

    auto* icon = new QLabel(&dialog);
    const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    icon->setPixmap(dialog.style()->standardIcon(pixmapFor(request.style), nullptr, &dialog).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    auto* message = new QLabel(request.message, &dialog);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);

    auto* informative = new QLabel(request.informativeText, &dialog);
    informative->setTextFormat(Qt::PlainText);
    informative->setWordWrap(true);
    // Hidden when empty so that the layout leaves no gap.
    informative->setVisible(!request.informativeText.isEmpty());

    auto* field = new QLineEdit(*request.textField, &dialog);
    field->setPlaceholderText(request.textFieldPlaceholder);

    auto* box = new QDialogButtonBox(&dialog);
    QList<QAbstractButton*> buttons;
    for (const QString& title : buttonsOf(request))
        buttons.append(box->addButton(title, QDialogButtonBox::AcceptRole));
    auto* first = qobject_cast<QPushButton*>(buttons.first());
    // Enter in the text field presses this button.
    first->setDefault(true);
    first->setAutoDefault(true);

    // Stays null when the dialog is closed with Escape or from its window frame; with two buttons
    // indexOf() then answers 1.
    QAbstractButton* clicked = nullptr;
    // Listens to clicked, not accepted, because only clicked says which button it was.
    QObject::connect(box, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* button) {
        clicked = button;
        dialog.accept();
    });

    auto* texts = new QVBoxLayout;
    texts->addWidget(message);
    texts->addWidget(informative);
    texts->addWidget(field);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(box);

    field->setFocus();
    dialog.exec();
    // The text is returned whichever way the dialog ended, so the caller has to look at the index
    // before using it.
    return AlertResponse{indexOf(buttons, clicked), field->text()};
}
