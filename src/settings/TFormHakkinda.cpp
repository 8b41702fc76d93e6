/*
 * Builds the about screen as one centred column: the program name in bold, "Sürüm" followed by the
 * version the application reports, and a Tamam button that closes the window.
 */
#include "TFormHakkinda.h"

#include "platform/ui/HandlerKit.h"
#include "platform/ui/ScreenLifecycle.h"
#include "platform/ui/ScreenLook.h"
#include "platform/ui/ScreenRegistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormHakkinda::TFormHakkinda(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormHakkinda"));
    setWindowTitle(QStringLiteral("Program Hakkında"));
    // The screen is attached to the shared lifecycle with no handlers of its own.
    ScreenLifecycle::attach(this, {});
    auto* name = new QLabel(QStringLiteral("<b>Kantar Tartım Programı</b>"), this);
    name->setObjectName(QStringLiteral("LabelProgram"));
    auto* version =
        new QLabel(QStringLiteral("Sürüm %1").arg(QCoreApplication::applicationVersion()), this);
    version->setObjectName(QStringLiteral("LabelSurum"));
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("BitBtnTamam"));
    HandlerKit::enterPresses(ok);
    // Closing goes through QWidget::close, so a press of Tamam ends the screen the same way the
    // window's own close does.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}
