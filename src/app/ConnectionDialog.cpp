/*
 * A modal dialog whose connection-text field is the value every caller reads. The builder below it
 * has a provider combo that switches stacked pages for an SQLite file or a PostgreSQL host, port,
 * database and user. buildText writes these into the field, and readIntoBuilder parses the field
 * back into them before each real showing. ask() either shows the dialog, or, while the static
 * script is active, fills the field from a queued answer. The script state is one function-local
 * static shared by every instance and every static method: script() resets it, scriptNewDatabase()
 * appends to it, and unscript() clears it.
 */
#include "ConnectionDialog.h"

#include "platform/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// One queued answer: the text put into the field and whether the new-database box is then ticked.
struct ScriptedAnswer {
    QString text;
    bool newDatabase = false;
};
// active decides whether ask() shows anything. asked counts every ask(), scripted or not. failures
// collects the failure label's text at each scripted ask().
struct Script {
    bool active = false;
    QList<ScriptedAnswer> answers;
    int asked = 0;
    QStringList failures;
};
// A function-local static, so the state exists on first use and is the same for every dialog and
// every static call.
Script& scriptState() {
    static Script s;
    return s;
}

// The page indices are also the combo indices, because the combo's items are added in the same
// order and currentIndexChanged sets the stacked page directly. buildText and readIntoBuilder
// compare the combo index with these.
constexpr int kSqlitePage = 0;
constexpr int kPostgresPage = 1;
// Used when the text gives no port or one that does not parse to a positive number.
constexpr int kDefaultPostgresPort = 5432;
} // namespace

// Object names let controls be found by name with findChild. The failure label starts hidden and
// is shown only when setFailure gets a non-empty reason.
ConnectionDialog::ConnectionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConnectionDialog"));
    setWindowTitle(QStringLiteral("Veri Baglantısı"));
    setModal(true);

    connectionString = new QLineEdit(this);
    connectionString->setObjectName(QStringLiteral("ConnectionString"));
    connectionString->setMinimumWidth(520);

    failureLabel = new QLabel(this);
    failureLabel->setObjectName(QStringLiteral("LabelHata"));
    failureLabel->setWordWrap(true);
    failureLabel->hide();

    newDatabase = new QCheckBox(QStringLiteral("Yeni veritabanı oluştur"), this);
    newDatabase->setObjectName(QStringLiteral("CheckYeniVeritabani"));

    provider = new QComboBox(this);
    provider->setObjectName(QStringLiteral("Provider"));
    provider->addItems({QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")});

    auto* sqlitePage = new QWidget(this);
    sqliteFile = new QLineEdit(sqlitePage);
    sqliteFile->setObjectName(QStringLiteral("SQLiteFile"));
    auto* browse = new QPushButton(QStringLiteral("Gözat..."), sqlitePage);
    browse->setObjectName(QStringLiteral("BtnGozat"));
    auto* sqliteRow = new QHBoxLayout;
    sqliteRow->addWidget(sqliteFile, 1);
    sqliteRow->addWidget(browse);
    auto* sqliteForm = new QFormLayout(sqlitePage);
    sqliteForm->setContentsMargins(0, 0, 0, 0);
    sqliteForm->addRow(QStringLiteral("Veritabanı dosyası:"), sqliteRow);

    auto* postgresPage = new QWidget(this);
    pgHost = new QLineEdit(postgresPage);
    pgHost->setObjectName(QStringLiteral("PgHost"));
    pgPort = new QSpinBox(postgresPage);
    pgPort->setObjectName(QStringLiteral("PgPort"));
    pgPort->setRange(1, 65535);
    pgPort->setValue(kDefaultPostgresPort);
    pgDatabase = new QLineEdit(postgresPage);
    pgDatabase->setObjectName(QStringLiteral("PgDatabase"));
    pgUser = new QLineEdit(postgresPage);
    pgUser->setObjectName(QStringLiteral("PgUser"));
    auto* postgresForm = new QFormLayout(postgresPage);
    postgresForm->setContentsMargins(0, 0, 0, 0);
    postgresForm->addRow(QStringLiteral("Sunucu:"), pgHost);
    postgresForm->addRow(QStringLiteral("Port:"), pgPort);
    postgresForm->addRow(QStringLiteral("Veritabanı:"), pgDatabase);
    postgresForm->addRow(QStringLiteral("Kullanıcı:"), pgUser);

    providerPages = new QStackedWidget(this);
    providerPages->insertWidget(kSqlitePage, sqlitePage);
    providerPages->insertWidget(kPostgresPage, postgresPage);

    auto* build = new QPushButton(QStringLiteral("Bağlantı Metnini Oluştur"), this);
    build->setObjectName(QStringLiteral("BtnOlustur"));

    auto* builder = new QGroupBox(QStringLiteral("Bağlantı oluşturucu"), this);
    auto* builderLayout = new QVBoxLayout(builder);
    auto* providerForm = new QFormLayout;
    providerForm->addRow(QStringLiteral("Veri sağlayıcısı:"), provider);
    builderLayout->addLayout(providerForm);
    builderLayout->addWidget(providerPages);
    builderLayout->addWidget(build, 0, Qt::AlignRight);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(failureLabel);
    layout->addWidget(new QLabel(QStringLiteral("Bağlantı metni:"), this));
    layout->addWidget(connectionString);
    layout->addWidget(newDatabase);
    layout->addWidget(builder);
    layout->addWidget(buttons);

    // This keeps the visible builder page in step with the chosen provider.
    connect(provider, &QComboBox::currentIndexChanged, providerPages,
            &QStackedWidget::setCurrentIndex);
    connect(browse, &QPushButton::clicked, this, &ConnectionDialog::browseSqliteFile);
    connect(build, &QPushButton::clicked, this, &ConnectionDialog::buildText);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The box is cleared before either branch, so a retry never inherits a tick. The unscripted branch
// ignores exec()'s result, so OK and Cancel both return whatever the field holds.
QString ConnectionDialog::ask() {
    Script& s = scriptState();
    ++s.asked;
    newDatabase->setChecked(false);
    if (s.active) {
        // The failure is recorded before the answer is applied, so it is the reason shown for this
        // asking.
        s.failures.append(failure());
        if (!s.answers.isEmpty()) {
            // Answers are taken first in, first out. With an empty queue the field keeps its
            // earlier text.
            const ScriptedAnswer answer = s.answers.takeFirst();
            setConnectionText(answer.text);
            newDatabase->setChecked(answer.newDatabase);
        }
        return connectionText();
    }
    // The builder is refilled from the field so it shows what the text already says, not the last
    // builder choice.
    readIntoBuilder(connectionText());
    exec();
    return connectionText();
}

QString ConnectionDialog::connectionText() const {
    return connectionString->text();
}

void ConnectionDialog::setConnectionText(const QString& text) {
    connectionString->setText(text);
}

bool ConnectionDialog::newDatabaseChosen() const {
    return newDatabase->isChecked();
}

void ConnectionDialog::setFailure(const QString& reason) {
    failureLabel->setText(reason);
    failureLabel->setVisible(!reason.isEmpty());
}

QString ConnectionDialog::failure() const {
    return failureLabel->text();
}

// Replaces the queue, pairs each text with an unticked box, and zeroes the count and the failures.
// Call it before scriptNewDatabase, which only appends.
void ConnectionDialog::script(const QStringList& texts) {
    scriptState().active = true;
    scriptState().answers.clear();
    for (const QString& text : texts)
        scriptState().answers.append({text, false});
    scriptState().asked = 0;
    scriptState().failures.clear();
}

// Appends without resetting anything, so it adds to whatever queue and count are already there.
void ConnectionDialog::scriptNewDatabase(const QString& text) {
    scriptState().active = true;
    scriptState().answers.append({text, true});
}

// Assigning a fresh Script resets active to false along with the queue, the count and the
// failures.
void ConnectionDialog::unscript() {
    scriptState() = Script{};
}

int ConnectionDialog::askedCount() {
    return scriptState().asked;
}

QStringList ConnectionDialog::shownFailures() {
    return scriptState().failures;
}

// For example, SQLite file " /data/t.db " gives "Provider=SQLite;Data Source=/data/t.db;". Host
// "srv", port 5432, database "tarti" and user "kantar" give "Provider=PostgreSQL;Data
// Source=srv:5432/tarti;User ID=kantar". Each chained arg() fills the lowest remaining marker: %1,
// then %2, then %3 and %4 together.
void ConnectionDialog::buildText() {
    // The closing ";" makes the data source the second of three segments, which the status
    // bar shows.
    if (provider->currentIndex() == kSqlitePage) {
        connectionString->setText(
            QStringLiteral("Provider=SQLite;Data Source=%1;").arg(sqliteFile->text().trimmed()));
        return;
    }
    connectionString->setText(QStringLiteral("Provider=PostgreSQL;Data Source=%1:%2/%3;User ID=%4")
                                  .arg(pgHost->text().trimmed())
                                  .arg(pgPort->value())
                                  .arg(pgDatabase->text().trimmed(), pgUser->text().trimmed()));
}

// A cancelled file dialog returns an empty name and leaves everything as it was. Choosing an
// existing file does not untick a box that is already ticked. Any pick rewrites the whole
// connection field through buildText, replacing typed text.
void ConnectionDialog::browseSqliteFile() {
    // A file that does not exist yet may be chosen for a new database; choosing one ticks
    // "new database", which still asks before anything is created.
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Veritabanı Dosyası"), sqliteFile->text(),
        QStringLiteral("SQLite veritabanı (*.db *.sqlite);;Tüm dosyalar (*)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) return;
    // Only a path that does not exist yet ticks the box.
    if (!QFileInfo::exists(file)) newDatabase->setChecked(true);
    sqliteFile->setText(file);
    buildText();
}

// Text that Connection::isPostgres does not recognise goes to the SQLite page, with the whole Data
// Source taken as the file.
void ConnectionDialog::readIntoBuilder(const QString& text) {
    const QString source = Connection::segment(text, QStringLiteral("Data Source"));
    if (!Connection::isPostgres(text)) {
        provider->setCurrentIndex(kSqlitePage);
        sqliteFile->setText(source);
        return;
    }
    provider->setCurrentIndex(kPostgresPage);
    // For "srv:6543/tarti", hostPort is "srv:6543", the host is "srv", the port is 6543 and the
    // database is "tarti". For "srv/tarti" the port section is empty, toInt gives 0, and the
    // default 5432 is used.
    const QString hostPort = source.section(QLatin1Char('/'), 0, 0);
    pgHost->setText(hostPort.section(QLatin1Char(':'), 0, 0));
    const int port = hostPort.section(QLatin1Char(':'), 1, 1).toInt();
    pgPort->setValue(port > 0 ? port : kDefaultPostgresPort);
    // Section 1 runs to the end of the string, so later slashes stay in the name: "srv/a/b" gives
    // the database "a/b".
    pgDatabase->setText(source.section(QLatin1Char('/'), 1));
    pgUser->setText(Connection::segment(text, QStringLiteral("User ID")));
}
