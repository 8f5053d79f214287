/*
 * Gives every window the same frame, font and buttons. windowFlags and setUp prepare the window,
 * button makes push buttons that never act as the default, and buttonRow centres them at the foot.
 */
#include "ui/widgets/DialogKit.h"

#include "ui/widgets/WindowFont.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace dialogkit {

Qt::WindowFlags windowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void setUp(QWidget &window, const char *name, const QString &caption)
{
    window.setObjectName(QLatin1String(name));
    window.setWindowTitle(caption);
    window.setFont(windowFont());
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QIcon &glyph)
{
    auto *button = new QPushButton(glyph, caption, parent);
    button->setObjectName(QLatin1String(name));
    // Without this a focused button would become the default, and Enter would press it instead of
    // moving to the next field.
    button->setAutoDefault(false);
    return button;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QStyle::StandardPixmap glyph)
{
    return button(parent, name, caption, parent->style()->standardIcon(glyph));
}

QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    // The equal stretches on both sides keep the buttons centred however wide the dialog is.
    row->addStretch(1);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

} // namespace dialogkit
