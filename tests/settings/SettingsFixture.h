#pragma once

// The program started as for an operator, with the settings screen opened from the main
// screen's menu and active. Its controls are found by name; the tables are read back over a
// connection of the test's own.

#include "ProgramFixture.h"

#include "core/ServiceCode.h"
#include "data/DataRootSetup.h"
#include "platform/Connection.h"
#include "scale/ui/IndicatorDisplay.h"
#include "settings/TFormGenAyar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

struct SettingsScreen : ProgramFixture, ScreenControls {
    using ProgramFixture::on;
    using ScreenControls::on;

    explicit SettingsScreen(const std::function<void(WeighingRoot&)>& before = {})
        : ProgramFixture(before) {
        screen = ScreenRegistry::find<TFormGenAyar>();
        form->MenuGenAyarClick();
        if (!QTest::qWaitForWindowActive(screen)) qWarning("settings screen not active");
        settle();
        Messages::clearShown();
    }

    // A click of the mouse where the control can be seen (a check box or radio button on
    // its mark); a hidden group's button is pressed as its click would.
    void clickOn(const char* name) {
        auto* button = on<QAbstractButton>(name);
        if (!button->isVisible())
            button->click();
        else if (qobject_cast<QPushButton*>(button))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        settle();
    }
    void enterCode(const QString& code) {
        on<QLineEdit>("EditKod1")->setText(code);
        clickOn("BitBtn1");
    }
    QString challenge() const { return on<QLineEdit>("EditHata1")->text(); }
    QString derivedCode() const {
        return ServiceCode::derived(SiteSettings::serviceKey().toUtf8(), challenge(), Clock::now());
    }
    void unlockSerialSettings() { enterCode(derivedCode()); }
    bool serialSettingsOpen() const { return on("GroupBoxComport")->isEnabled(); }

    // An item chosen in a list the way the keyboard chooses it, so the list's handler runs.
    void choose(const char* list, const QString& item) {
        auto* box = on<QComboBox>(list);
        const int index = box->findText(item);
        if (index < 0) qFatal("%s has no item %s", list, qPrintable(item));
        box->setFocus();
        box->setCurrentIndex(index - 1);
        QTest::keyClick(box, Qt::Key_Down);
        settle();
    }
    QStringList shownInLists(const QString& suffix) const {
        QStringList shown;
        for (const char* name : {"CBoxPortNr", "CBoxBaudRate", "CBoxDataBit", "CBoxStopBit",
                                 "CBoxParity", "CBoxMsgL", "CBoxStartFrom", "CBoxTake", "CBoxFind"})
            shown
                << on<QComboBox>((QByteArray(name) + suffix.toLatin1()).constData())->currentText();
        return shown;
    }

    // Closes the settings screen and opens it again from the menu.
    void reopen() {
        screen->close();
        settle();
        form->MenuGenAyarClick();
        if (!QTest::qWaitForWindowActive(screen)) qWarning("settings screen not active");
        settle();
    }

    // Every row of a table, one line each, values joined by "|".
    QString table(const QString& name) const {
        Connection c(QStringLiteral("settings-fixture"));
        c.open(DataRootSetup::defaultWorkingConnectionText());
        QSqlQuery q = c.query(QStringLiteral("SELECT * FROM \"%1\"").arg(name));
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    static const QStringList& settingsTables() {
        static const QStringList tables = {"FisBaslik",  "Comm",        "Comm2",    "DamgaTarih",
                                           "Yazici",     "ManuelTarti", "Irsaliye", "KodTarti",
                                           "TartiEkran", "TartiEkran2", "FisNo"};
        return tables;
    }
    QMap<QString, QString> snapshot() const {
        QMap<QString, QString> all;
        for (const QString& name : settingsTables())
            all.insert(name, table(name));
        return all;
    }
};
