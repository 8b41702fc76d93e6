#pragma once

// The program with the card system's menu shown, as a site with card readers runs it, and
// the steps the card screens' tests take through their controls.

#include "ProgramFixture.h"

#include "platform/SiteSettings.h"
#include "platform/ui/ScreenRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

struct CardScreens : ProgramFixture {
    explicit CardScreens(const std::function<void(WeighingRoot&)>& before = {})
        : ProgramFixture([&](WeighingRoot& r) {
              SiteSettings::setValue(QStringLiteral("cards/menu"), QStringLiteral("true"));
              if (before) before(r);
          }) {}

    // The screen opened from its menu entry, as the operator opens it.
    template <typename Screen> Screen* open(const char* menuEntry) {
        find<QAction>(menuEntry)->trigger();
        auto* screen = ScreenRegistry::find<Screen>();
        if (!QTest::qWaitForWindowActive(screen)) qWarning("screen not active");
        settle();
        Messages::clearShown();
        return screen;
    }
    // Types over an edit's text as the operator does, and stays in it.
    static void type(QWidget* screen, const char* edit, const QString& text) {
        auto* e = on<QLineEdit>(screen, edit);
        e->setFocus(Qt::TabFocusReason);
        settle();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        typeText(e, text);
        settle();
    }
    // Types and leaves the field with Enter, so its exit step runs.
    void typeAndLeave(QWidget* screen, const char* edit, const QString& text) {
        typeAndEnter(on(screen, edit), text);
    }
    QString text(QWidget* screen, const char* edit) const {
        return on<QLineEdit>(screen, edit)->text();
    }
};
